// The editors and the browser lie wholly on the smallest screen, in every state they can take,
// with the system's fonts, and show their controls whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "editorwindow.h"
#include "support/files.h"
#include "support/screenfit.h"
#include "tools/frminst.h"
#include "tools/frmpaths.h"
#include "tools/pkgbrowserform.h"
#include "tools/shadereditorform.h"
#include "tools/shaderpackages.h"

namespace quenby {
namespace {

using test::LiesWholeOnSmallScreen;

// Handling one event can post others, such as the layout requests that follow showing or hiding a
// widget, so several passes run before a size is read.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Shows `window` and checks it as it opens.
void ShowOnSmallScreen(QWidget& window) {
  window.show();
  Settle();
  EXPECT_TRUE(LiesWholeOnSmallScreen(window)) << "at its start";
}

TEST(EditorsOnTheSmallScreen, TheInstEditorFitsWithEitherKindOfEntry) {
  // Declared before the window and so destroyed after it, which keeps it there while the window is
  // torn down.
  test::RecordingDialogs dialogs;
  TFrmInst window;
  const test::EditorWindow controls{window};
  ShowOnSmallScreen(window);
  for (const char* add : {"miAddSimple", "miAddCoordinate"}) {
    SCOPED_TRACE(add);
    dialogs.answers = {TModalResult::Yes};  // the texts typed into the other entry go
    controls.Trigger(add);
    Settle();
    EXPECT_TRUE(LiesWholeOnSmallScreen(window));
  }
}

TEST(EditorsOnTheSmallScreen, ThePathsEditorFitsForEveryTypeOfPath) {
  test::RecordingDialogs dialogs;
  TFrmPaths window;
  const test::EditorWindow controls{window};
  ShowOnSmallScreen(window);
  // The window is kept for all three types, and each is checked with cbSeparate off and on: six
  // checks after the one at the start.
  for (const char* add : {"miAddPoint", "miAddLine", "miAddStrip"}) {
    SCOPED_TRACE(add);
    controls.Trigger(add);
    controls.Click("btnAddPoint");
    for (const bool separated : {false, true}) {
      controls.Check("cbSeparate", separated);
      Settle();
      EXPECT_TRUE(LiesWholeOnSmallScreen(window)) << separated;
    }
  }
}

// The shader editor, open on a package of one byte and one float shader.
class ShaderEditorOnTheSmallScreen : public testing::Test {
 protected:
  ShaderEditorOnTheSmallScreen() {
    const std::vector<test::SByteShaderBytes> bytes = {
        {"road", {200, 100, 50, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, 20.0f}};
    const std::vector<test::SFloatShaderBytes> floats = {
        {"wall", {0.3f, 0.5f, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0.7f}};
    // Both packages hold the same one-quad body and differ only in their shaders entry. The paths
    // are set by the member initialisers, which run before this body.
    test::WriteBytes(byteFile_, test::Package({{"H", test::QuadBodyPayload()},
                                               {"shaders", test::ByteShadersPayload(bytes)}}));
    test::WriteBytes(floatFile_, test::Package({{"H", test::QuadBodyPayload()},
                                                {"shaders", test::FloatShadersPayload(floats)}}));
  }
  // Opens `file` in the editor and runs `look` while it is shown.
  void WhileOpen(const AnsiString& file, const std::function<void()>& look) {
    bool looked = false;
    // Queued before EditFile, which holds the call until done closes the editor: the timer fires
    // from the event loop that runs meanwhile.
    QTimer::singleShot(0, [&] {
      Settle();
      look();
      looked = true;
      editor_.done(QDialog::Accepted);
    });
    editor_.EditFile(file);
    // Fails if EditFile came back without an event loop having run, when none of the checks in
    // look would have been made.
    EXPECT_TRUE(looked);
  }
  void Select(int row) { editor_.findChild<QListWidget*>("lbShaders")->setCurrentRow(row); }

  // The order matters: the paths are built from dir_, and editor_ comes last so that the directory
  // and the dialogs outlive it.
  test::TempDir dir_;
  AnsiString byteFile_ = dir_ / "byte.pkg";
  AnsiString floatFile_ = dir_ / "float.pkg";
  test::ScriptedDialogs dialogs_;
  TFrmShaderEditor editor_;
};

TEST_F(ShaderEditorOnTheSmallScreen, FitsWithoutAndWithEitherKindOfShader) {
  // One editor opens both files in turn, so the float shader is checked in a form that has already
  // shown the byte shader.
  for (const AnsiString& file : {byteFile_, floatFile_}) {
    SCOPED_TRACE(file);
    WhileOpen(file, [&] {
      EXPECT_TRUE(LiesWholeOnSmallScreen(editor_)) << "nothing selected";
      Select(0);
      Settle();
      EXPECT_TRUE(LiesWholeOnSmallScreen(editor_)) << "a shader selected";
    });
  }
}

TEST(BrowserOnTheSmallScreen, FitsAtItsStartOnEveryPage) {
  test::ScriptedDialogs dialogs;
  TFrmPKGBrowser window;
  window.show();
  Settle();
  auto* pages = window.findChild<QTabWidget*>("pageControl");
  ASSERT_NE(pages, nullptr);
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    Settle();
    EXPECT_TRUE(LiesWholeOnSmallScreen(window)) << pages->tabText(page).toStdString();
  }
  // The loop sees the size at which the window opens; this makes sure that its minimum does not
  // exceed the screen either.
  EXPECT_TRUE(test::FitsSmallScreen(window.minimumSize(), "its least size"));
}

}  // namespace
}  // namespace quenby

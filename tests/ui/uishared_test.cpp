#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/exceptions.h"
#include "support/activewindow.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/qtdialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

TEST(QtNameFilters, PatternsMatchAnyLetterCase) {
  const QStringList filters = QtNameFilters("PSDL File (*.psdl)|*.psdl|All files (*.*)|*.*");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], "PSDL File (*.[pP][sS][dD][lL])");
  EXPECT_EQ(filters[1], "All files (*.*)");
  EXPECT_EQ(QtNameFilters("Textures|*.tga;*.jpg")[0], "Textures (*.[tT][gG][aA] *.[jJ][pP][gG])");
}

TEST(Guarded, ShowsAnEscapingExceptionAndGoesOn) {
  test::ScriptedDialogs dialogs;
  EXPECT_FALSE(Guarded([] { throw EFOpenError("Cannot open file \"x\""); }));
  EXPECT_FALSE(Guarded([] { throw 42; }));
  EXPECT_TRUE(Guarded([] {}));
  EXPECT_EQ(dialogs.messages, (std::vector<AnsiString>{"Cannot open file \"x\"", ""}));
}

TEST(QtText, EightBitTextRoundTrips) {
  AnsiString all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(FromQt(ToQt(all)), all);
}

TEST(FileDialogs, DefaultExtensionIsAdded) {
  test::ScriptedDialogs dialogs;
  dialogs.files = {"/tmp/city", "/tmp/city.psdl"};
  SFileDialog request;
  request.DefaultExt = ".psdl";
  AnsiString file;
  ASSERT_TRUE(SaveFileDialog(request, file));
  EXPECT_EQ(file, "/tmp/city.psdl");
  ASSERT_TRUE(SaveFileDialog(request, file));
  EXPECT_EQ(file, "/tmp/city.psdl");
  EXPECT_FALSE(SaveFileDialog(request, file));
}

// A box raised while a modal window waits must sit on that window: on another one it would
// bring that one to the front and hide the waiting window behind it.
TEST(QtDialogs, BoxesBelongToTheModalWindowThatWaits) {
  QWidget main;
  main.show();
  test::Activate(main);
  QDialog waiting(&main);
  waiting.setModal(true);
  waiting.show();
  // Before the window manager has made it the active window.
  EXPECT_EQ(DialogParent(), &waiting);
  waiting.hide();
  EXPECT_NE(DialogParent(), &waiting);
}

TEST(QtDialogs, BoxesShowTheirWholeCaption) {
  const QString program = QApplication::applicationName();
  QApplication::setApplicationName("Quenby by Orrin");
  TQtDialogs dialogs;
  AnsiString value = "vpcop";
  const std::vector<std::function<void()>> boxes = {
      [&] {
        EXPECT_FALSE(dialogs.InputQuery("Police car name", "Type object name for COP1:", value));
      },
      [&] { dialogs.ShowMessage("Done"); },
      [&] { dialogs.MessageDlg("Go?", TMsgDlgType::Confirmation, TMsgDlgButtons::YesNo); },
  };
  for (const auto& box : boxes) {
    int width = 0;
    int caption = 0;
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!shown) return;
      width = shown->width();
      caption = shown->fontMetrics().horizontalAdvance(shown->windowTitle());
      shown->reject();
    });
    box();
    ASSERT_GT(caption, 0);
    // The caption, and beside it the icon and the buttons of the title bar.
    EXPECT_GE(width, caption + 100);
  }
  EXPECT_EQ(value, "vpcop");
  QApplication::setApplicationName(program);
}

}  // namespace
}  // namespace quenby

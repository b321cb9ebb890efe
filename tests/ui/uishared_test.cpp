#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "support/activewindow.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/qtdialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

constexpr int kFolderReadMs = 5000;

// What a file dialog shows: the descriptions of its filters and the names that the first filter
// lets through in `folder`, once it lists `expected` of them or time runs out.
struct SShownFileDialog {
  std::vector<std::string> Descriptions;
  std::vector<std::string> Names;
};

SShownFileDialog ShownFileDialog(const AnsiString& filter, const AnsiString& folder, int expected) {
  SShownFileDialog shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
      for (int i = 0; i < types->count(); ++i)
        shown.Descriptions.push_back(types->itemText(i).toStdString());
    // The dialog reads the folder on a thread of its own.
    if (auto* files = dialog->findChild<QFileSystemModel*>()) {
      const QModelIndex at = files->index(PathToQt(folder));
      QElapsedTimer clock;
      clock.start();
      while (files->rowCount(at) < expected && clock.elapsed() < kFolderReadMs)
        QApplication::processEvents(QEventLoop::AllEvents, kFolderReadMs);
      for (int row = 0; row < files->rowCount(at); ++row)
        shown.Names.push_back(files->fileName(files->index(row, 0, at)).toStdString());
      std::sort(shown.Names.begin(), shown.Names.end());
    }
    dialog->reject();
  });
  SFileDialog request;
  request.Filter = filter;
  request.InitialDir = folder;
  std::vector<AnsiString> chosen;
  TQtDialogs().OpenFile(request, chosen);
  return shown;
}

// Game files come with names in every case; the dialog lists them all under the filter texts
// the windows pass, as the user knows them.
TEST(FileDialogs, ShowTheFiltersAsPassedAndListNamesInAnyCase) {
  test::TempDir folder;
  for (const char* name : {"TOWN.INST", "city.inst", "TOWN.PSDL", "BRICK.TGA", "road.jpg"})
    test::WriteText(folder / name, "");
  struct SCase {
    const char* Filter;
    std::vector<std::string> Descriptions;
    std::vector<std::string> Names;
  };
  const std::vector<SCase> cases = {
      {"INST File (*.inst)|*.inst|All files (*.*)|*.*",
       {"INST File (*.inst)", "All files (*.*)"},
       {"TOWN.INST", "city.inst"}},
      {"PSDL File|*.psdl", {"PSDL File"}, {"TOWN.PSDL"}},
      {"Textures|*.tga;*.jpg", {"Textures"}, {"BRICK.TGA", "road.jpg"}},
  };
  for (const SCase& c : cases) {
    const SShownFileDialog shown =
        ShownFileDialog(c.Filter, folder.Path(), static_cast<int>(c.Names.size()));
    EXPECT_EQ(shown.Descriptions, c.Descriptions) << c.Filter;
    EXPECT_EQ(shown.Names, c.Names) << c.Filter;
  }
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

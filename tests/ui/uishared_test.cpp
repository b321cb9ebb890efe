#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/paths.h"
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

// What the user met in a save dialog: the questions it asked, how often it waited for a name,
// and what it gave.
struct SSaveDialogRun {
  std::vector<std::string> Questions;
  int Turns = 0;
  bool Saved = false;
  AnsiString File;
};

// Runs the program's save dialog on `folder` for `request`: the user types `typed` and saves,
// answers each question with the next of `answers`, and cancels the dialog once it waits for a
// name again with no answer left to give.
SSaveDialogRun RunSaveDialog(SFileDialog request, const AnsiString& folder, const QString& typed,
                             std::deque<QMessageBox::StandardButton> answers) {
  SSaveDialogRun run;
  bool saving = false;
  QTimer user;
  user.setInterval(10);
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      run.Questions.push_back(box->text().toStdString());
      const QMessageBox::StandardButton answer =
          answers.empty() ? QMessageBox::No : answers.front();
      if (!answers.empty()) answers.pop_front();
      saving = false;
      box->button(answer)->click();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog || !dialog->isVisible() || saving) return;
    if (run.Turns++ > 0 && answers.empty()) {
      dialog->reject();
      return;
    }
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
      dialog->reject();
      return;
    }
    name->setText(typed);
    // Queued, as the Save button's click: the question runs its own event loop.
    saving = true;
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  user.start();
  request.InitialDir = folder;
  run.Saved = TQtDialogs().SaveFile(request, run.File);
  return run;
}

// The dialog asks before it gives a file that exists, under the name with the default
// extension, also when the file's name differs in letter case; a No returns to it.
TEST(FileDialogs, SaveAsksBeforeItGivesAFileThatExists) {
  test::TempDir folder;
  const auto question = [](const std::string& name) {
    return name + " already exists.\nDo you want to replace it?";
  };
  struct SCase {
    const char* Existing;
    const char* Typed;
    std::deque<QMessageBox::StandardButton> Answers;
    std::vector<std::string> Questions;
    int Turns;
    bool Saved;
    const char* File;
  };
  const std::vector<SCase> cases = {
      {"town.psdl",
       "town",
       {QMessageBox::No, QMessageBox::Yes},
       {question("town.psdl"), question("town.psdl")},
       2,
       true,
       "town.psdl"},
      {"TOWN.PSDL", "town", {QMessageBox::No}, {question("TOWN.PSDL")}, 2, false, ""},
      {"TOWN.PSDL", "Town.psdl", {QMessageBox::Yes}, {question("TOWN.PSDL")}, 1, true, "Town.psdl"},
      {"town.psdl", "other", {}, {}, 1, true, "other.psdl"},
  };
  SFileDialog request;
  request.Filter = "PSDL File (*.psdl)|*.psdl";
  request.DefaultExt = ".psdl";
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.Existing) + " typed as " + c.Typed);
    for (const AnsiString& name : folder.Names()) DeleteFile(folder / name);
    test::WriteText(folder / c.Existing, "");
    const SSaveDialogRun run = RunSaveDialog(request, folder.Path(), c.Typed, c.Answers);
    EXPECT_EQ(run.Questions, c.Questions);
    EXPECT_EQ(run.Turns, c.Turns);
    EXPECT_EQ(run.Saved, c.Saved);
    EXPECT_EQ(run.File, c.Saved ? folder / c.File : AnsiString());
  }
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

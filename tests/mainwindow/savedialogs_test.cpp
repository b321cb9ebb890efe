// Every save dialog of the kit, given a file that exists: it asks before the file is replaced; a
// No leaves the file as it was and writes nothing, a Yes lets the command replace it.
#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "builder/genbaifixture.h"
#include "builder/windows/baisettingsform.h"
#include "builder/windows/frm3ds.h"
#include "builder/windows/zipform.h"
#include "mainwindowfixture.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/sampletown.h"
#include "testtown.h"
#include "tools/frminst.h"
#include "tools/frmpaths.h"
#include "tools/pkgbrowserform.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using test::Bytes;

// Upper limit for Browse to wait for its file. A hit returns at once, so only a run in which the
// file never appears spends the full ten seconds.
constexpr int kFolderListingMs = 10000;
// Pause between two looks for the settings window, which is not yet there when the timer starts.
constexpr int kAnswerMs = 10;

// Holds the town on disk and the helpers that work the windows. The windows stay the same through
// the whole table, so each case queues its own answers in `dialogs` before it runs a command.
class SaveDialogs : public test::MainWindow {
 protected:
  // Finds the child by type and object name. Qt ignores click() on a disabled button, so whatever
  // enables the button must have happened before.
  template <class T>
  static void Press(QWidget& form, const char* name) {
    test::Child<T>(form, name)->click();
  }
  // Menu entries are actions and not widgets, so they are triggered instead of clicked.
  static void Trigger(QWidget& form, const char* name) {
    test::Child<QAction>(form, name)->trigger();
  }
  // Chooses `file` in the file browser's list once the list shows its folder.
  static void Browse(const AnsiString& file) {
    // The folder is set first; its rows may arrive only while events are processed, hence the
    // polling below.
    FrmPKGBrowser->SetDirectory(ExtractFileDir(file));
    auto* list = test::Child<QListView>(*FrmPKGBrowser, "FileListBox");
    const QString name = PathToQt(ExtractFileName(file));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kFolderListingMs) {
      const QAbstractItemModel& model = *list->model();
      // Rows are counted under the list's root index, since the view shows the children of that
      // index and not the top of the model.
      for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
        const QModelIndex at = model.index(row, 0, list->rootIndex());
        if (at.data().toString() != name) continue;
        list->setCurrentIndex(at);
        return;
      }
      // Lets the model deliver its rows; the short sleep after it keeps the wait from using a
      // whole processor core.
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // FAIL() returns from this helper alone, so the calling case still goes on, with the failure
    // recorded.
    FAIL() << "the browser does not list " << file;
  }

  // Must stay declared before `game`, whose initialiser reads it.
  test::TTestTown town;
  const AnsiString game = town / "game";
};

TEST_F(SaveDialogs, EachAsksBeforeReplacingAFileNoKeepsItYesReplacesIt) {
  const test::STownFiles scene = test::WriteSampleTown(game);
  // The import window's target lies here, and the loop writes the older file to it before that
  // command has run.
  ForceDirectories(game + "/city");
  OpenCity(town.PSDLFile());
  test::WriteTownPSDL(town / "city/second.psdl");
  test::WriteText(town / "roads.txt", test::kTownText);

  // One command and the answers it needs. Prepare runs once, while Run is called twice, first with
  // No and then with Yes, so Run must be repeatable.
  struct SCase {
    const char* Command;
    AnsiString Target;
    std::function<void()> Prepare;  // once, before the command is given twice
    AnsiString Opened;              // chosen each time in a dialog before the save dialog
    std::function<void()> Run;      // the command, with its windows' other answers
  };
  // Returns a callback instead of choosing at once, so the menu command is not given while the
  // table is being built.
  const auto choose = [this](const char* item) { return [this, item] { Choose(item); }; };
  // The cases share one town folder and run from top to bottom; no two of them have the same
  // target.
  const SCase cases[] = {
      {"Save INST As", town / "city/other.inst", {}, {}, choose("miSaveAsINSTFile")},
      {"Save PROPS As", town / "city/other.pathset", {}, {}, choose("miSavePropsAs")},
      {"Save AIMAP As", town / "race/other.aimap", {}, {}, choose("miSaveAimapAs")},
      {"Export to ASE", town / "city/town.ase", {}, {}, choose("miExportASE")},
      {"Generate BAI from TXT",
       town / "city/text.bai",
       {},
       town / "roads.txt",
       choose("miGenBaiTXT")},
      {"Generate BAI from PSDL",
       town / "city/layout.bai",
       {},
       town.PSDLFile(),
       [&] {
         // The settings window, shown once the route map's file is chosen, is answered OK.
         QTimer settings;
         // Ticks that come before the window is shown do nothing. The timer is local, so the
         // window has to be answered before Choose returns.
         QObject::connect(&settings, &QTimer::timeout, [] {
           if (FrmBaiSettings->isVisible()) FrmBaiSettings->accept();
         });
         // Started before the command, because the ticks must arrive while Choose is still
         // running.
         settings.start(kAnswerMs);
         Choose("miGenBaiPSDL");
       }},
      {"Merge PSDL, Save",
       town / "city/merged.psdl",
       [&] {
         // The answer is queued before the command that opens the file dialog.
         dialogs.files.push_back(town / "city/second.psdl");
         Choose("miMergePSDL");
       },
       {},
       [&] { Control<QPushButton>("btnSave")->click(); }},
      {"Make AR archive", town / "city.ar", {}, town / "city", choose("miMakeAR")},
      {"Import window, Make a city",
       game + "/city/town.psdl",
       [&] {
         dialogs.files.push_back(scene.scene);
         Press<QPushButton>(*Frm3DS, "btnOpen");
         test::Child<QLineEdit>(*Frm3DS, "edtPrefix")->setText("ab");
       },
       {},
       [&] { Press<QPushButton>(*Frm3DS, "btnMake"); }},
      {"INST editor, Save As",
       town / "city/edited.inst",
       [&] {
         dialogs.files.push_back(town.InstFile());
         Trigger(*FrmInst, "miOpenINST");
       },
       {},
       [&] { Trigger(*FrmInst, "miSaveAsINST"); }},
      {"Path-set editor, Save As",
       town / "city/edited.pathset",
       [&] {
         dialogs.files.push_back(town.PropsFile());
         Trigger(*FrmPaths, "miOpen");
       },
       {},
       [&] { Trigger(*FrmPaths, "miSaveAs"); }},
      {"File browser, Export to ASE",
       town / "geometry/box.ase",
       [&] { Browse(town / "geometry/box.pkg"); },
       {},
       [&] { Press<QPushButton>(*FrmPKGBrowser, "btnExport"); }},
      {"File browser, Convert to PKG",
       game + "/converted.pkg",
       [&] { Browse(scene.scene); },
       {},
       [&] {
         // Assigned and not appended, so both runs of the command start with exactly one answer.
         dialogs.inputs = {"1"};
         Press<QPushButton>(*FrmPKGBrowser, "btnConvert");
       }},
  };
  const Bytes older = {'o', 'l', 'd', 'e', 'r'};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Command);
    // The target must exist before the save dialog names it, or there would be nothing to ask
    // about.
    test::WriteBytes(c.Target, older);
    if (c.Prepare) c.Prepare();
    // Takes away the messages of Prepare, so that the check below looks at those of the command.
    TakeMessages();
    // Searches for the question with this target's own path; other messages of the same run do not
    // disturb the result.
    const auto asked = [&] {
      const std::vector<AnsiString> messages = TakeMessages();
      return std::find(messages.begin(), messages.end(), test::ReplaceQuestion(c.Target)) !=
             messages.end();
    };

    // No returns to the dialog, which the user then cancels.
    if (!c.Opened.empty()) dialogs.files.push_back(c.Opened);
    // Queued after the file to open, in the order in which the command shows its dialogs.
    dialogs.files.push_back(c.Target);
    dialogs.answers = {TModalResult::No};
    c.Run();
    EXPECT_TRUE(asked());
    EXPECT_EQ(test::ReadBytes(c.Target), older);
    // An empty queue shows that the command got as far as its save dialog. It also leaves no file
    // for the dialog that comes back after No.
    EXPECT_TRUE(dialogs.files.empty());

    if (!c.Opened.empty()) dialogs.files.push_back(c.Opened);
    dialogs.files.push_back(c.Target);
    dialogs.answers = {TModalResult::Yes};
    c.Run();
    EXPECT_TRUE(asked());
    const Bytes written = test::ReadBytes(c.Target);
    // Both checks are needed: an emptied file would also differ from the older bytes.
    EXPECT_FALSE(written.empty());
    EXPECT_NE(written, older);
  }
}

}  // namespace
}  // namespace quenby

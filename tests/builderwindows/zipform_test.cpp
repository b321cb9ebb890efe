/*
 * Drives the archive window with scripted dialogs and compares what the user would see with what
 * lands on disk. The tests load the answers first, then call MakeArchive or MakeArchiveFromDir,
 * and afterwards read the outcome, the recorded messages, the child widgets and the archive. The
 * call does not return while the window stays open, so a run that is stopped or fails needs
 * CloseWhen set up beforehand. Between them the tests cover success, cancelling, replacing an
 * older archive, stopping and a failed write.
 */
#include "builder/windows/zipform.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "builder/gamefolder.h"
#include "builder/ziparchive.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/formchildren.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::kPackedNames;

// Closes `form` as its user would once `ready` holds, checking every few milliseconds while
// the window's own loop runs.
void CloseWhen(QDialog& form, std::function<bool()> ready) {
  // The form owns the timer, so a timer whose condition never holds still goes away with the form.
  auto* timer = new QTimer(&form);
  timer->setInterval(5);
  // The form is also the context of the connection, so the slot cannot run once the form is gone.
  // The timer stops before the close, so no further tick can close the form a second time, and it
  // goes by deleteLater because it is still emitting its own signal here.
  QObject::connect(timer, &QTimer::timeout, &form, [timer, &form, ready = std::move(ready)] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    form.close();
  });
  timer->start();
}

// Splitting keeps empty pieces, so a line break at the end of the console would give an empty last
// line, and an empty console gives one empty string.
QStringList ConsoleLines(const TFrmZIP& form) {
  return test::Child<QPlainTextEdit>(form, "mmConsole")->toPlainText().split(QLatin1Char('\n'));
}

// Compares whole messages; a text that is only part of a message does not count.
bool HasMessage(const test::ScriptedDialogs& dialogs, const AnsiString& text) {
  return std::find(dialogs.messages.begin(), dialogs.messages.end(), text) !=
         dialogs.messages.end();
}

TEST(ArchiveWindow, FromTheMenuPacksTheChosenFolderAndClosesWithTheSuccessMessage) {
  test::SGameFolder game;
  test::TempDir out;
  test::ScriptedDialogs dialogs;
  // One list answers both dialogs in turn: first the folder to pack, then the archive. The archive
  // name has no extension, and the file checked below is mycity.ar, so the window has to add it.
  dialogs.files = {game.Base(), out / "mycity"};
  TFrmZIP form;
  EXPECT_EQ(form.windowTitle(), "Making AR Achive");
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

  EXPECT_EQ(form.MakeArchive("/opt/quenby"), TArchiveOutcome::Created);
  EXPECT_FALSE(form.isVisible());
  // The prompt of the folder dialog is recorded among the messages, ahead of the success message.
  EXPECT_EQ(dialogs.messages, (std::vector<AnsiString>{"Select directory contains city",
                                                       "AR archive was successful created."}));
  EXPECT_EQ(dialogs.folderStarts, std::vector<AnsiString>{"/opt/quenby"});
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs.fileRequests[0].Filter, "AR Archive (*.ar)|*.ar");
  // The save dialog opens in the folder just chosen, not in the one passed to MakeArchive.
  EXPECT_EQ(dialogs.fileRequests[0].InitialDir, game.Base());

  test::ExpectWholeFolderStored(test::ReadZip(out / "mycity.ar"), game);
  // The console shows one line for each packed file, in packing order and without its folder,
  // between an opening and a closing line.
  QStringList expected{"Create AR file..."};
  for (const auto& name : kPackedNames)
    expected << "Processing: " + QString::fromStdString(ExtractFileName(name));
  expected << "Operation completed.";
  EXPECT_EQ(ConsoleLines(form), expected);
  EXPECT_EQ(test::Child<QLabel>(form, "lblFileName")->text(), "mycity.cinfo");
  EXPECT_EQ(test::Child<QProgressBar>(form, "pbProcess")->value(), 100);
  EXPECT_FALSE(test::Child<QPushButton>(form, "btnStop")->isEnabled());

  // The next use starts where the last folder was chosen; cancelling ends it.
  EXPECT_EQ(form.MakeArchive("/opt/quenby"), TArchiveOutcome::Cancelled);
  // The call passed /opt/quenby again, yet the dialog started in game.Base(): the remembered
  // folder wins over the argument.
  EXPECT_EQ(dialogs.folderStarts.back(), game.Base());
}

TEST(ArchiveWindow, FromTheBuilderAsksBeforeReplacingAndShowsNoSuccessMessage) {
  test::TempDir game, out;  // a folder without any data folder
  test::WriteText(out / "city.ar", "older archive");
  test::ScriptedDialogs dialogs;
  // The path is given twice because the first question is answered with No and the dialog then
  // needs another choice. Both choices belong to a single file request.
  dialogs.files = {out / "city.ar", out / "city.ar"};
  dialogs.answers = {TModalResult::No, TModalResult::Yes};
  TFrmZIP form;
  EXPECT_EQ(form.MakeArchiveFromDir(game.Path()), TArchiveOutcome::Created);

  // The dialog's two questions, the No returning to it, and no success message.
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>(2, test::ReplaceQuestion(out / "city.ar")));
  EXPECT_EQ(dialogs.fileRequests.size(), 1u);
  // An empty archive: its end record alone.
  EXPECT_EQ(test::ReadBytes(out / "city.ar"),
            test::ByteBuilder().Text("PK\x05\x06").Repeat(0, 18).bytes());
  EXPECT_FALSE(form.isVisible());
}

TEST(ArchiveWindow, StopKeepsTheWindowOpenWithAValidArchiveOfWhatWasStored) {
  test::SGameFolder game;
  test::TempDir out;
  test::ScriptedDialogs dialogs;
  dialogs.files = {out / "mycity.ar"};
  TFrmZIP form;
  auto* console = test::Child<QPlainTextEdit>(form, "mmConsole");
  bool refusedClose = false;
  // Runs in the middle of packing, whenever the console gains text. Once Stopping is set it does
  // nothing, so the lines written after the click do not click again.
  QObject::connect(console, &QPlainTextEdit::textChanged, &form, [&] {
    if (form.Stopping || !console->toPlainText().endsWith("Processing: ab_PH1.pkg")) return;
    form.close();  // refused while the archive is open
    refusedClose = form.isVisible();
    test::Child<QPushButton>(form, "btnStop")->click();
  });
  // Has to be set up before the call below, which comes back only after the window is closed.
  CloseWhen(form, [&] { return HasMessage(dialogs, "Operation terminated by user."); });
  EXPECT_EQ(form.MakeArchiveFromDir(game.Base()), TArchiveOutcome::Stopped);

  EXPECT_TRUE(refusedClose);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Operation terminated by user."});
  // The archive holds the first five names of the packing order without a gap, and it still reads
  // as a valid zip.
  EXPECT_EQ(test::ZipNames(test::ReadZip(out / "mycity.ar")),
            std::vector<std::string>(kPackedNames.begin(), kPackedNames.begin() + 5));
  // A stopped run ends its console with the same line as a full one; the outcome and the message
  // tell the two apart.
  EXPECT_EQ(ConsoleLines(form).back(), "Operation completed.");
  EXPECT_FALSE(form.isVisible());
}

TEST(ArchiveWindow, AFailedWriteShowsTheErrorKeepsTheOlderArchiveAndLetsTheWindowClose) {
  test::SGameFolder game;
  test::TempDir out;
  test::WriteText(out / "mycity.ar", "older archive");
  test::ScriptedDialogs dialogs;
  dialogs.files = {out / "mycity.ar"};
  dialogs.answers = {TModalResult::Yes};
  TFrmZIP form;
  // The first message is the question about replacing the archive, the second the error, so the
  // window is closed only after the error was shown.
  CloseWhen(form, [&] { return dialogs.messages.size() == 2; });
  // Declared outside the block so that the write failure has ended before the checks below run.
  TArchiveOutcome outcome;
  {
    const TScopedWriteFailure failure(50);
    outcome = form.MakeArchiveFromDir(game.Base());
  }
  EXPECT_EQ(outcome, TArchiveOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_TRUE(Contains(dialogs.messages[1], "Cannot write file")) << dialogs.messages[1];
  EXPECT_FALSE(ConsoleLines(form).contains("Operation completed."));
  EXPECT_FALSE(test::Child<QPushButton>(form, "btnStop")->isEnabled());
  EXPECT_FALSE(form.zfZip.Active());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(test::ReadText(out / "mycity.ar"), "older archive");
  // The older archive is the sole file left, so the failed attempt leaves no partial file beside
  // it.
  EXPECT_EQ(out.Names(), std::vector<AnsiString>{"mycity.ar"});
}

}  // namespace
}  // namespace quenby

/*
 * Drives the window that creates the folders and starter files of a new city, reaching its
 * controls by object name and answering its dialogs from a script. The first two tests cover the
 * paths shown at start and after browsing. The fixture then chooses a temporary folder as
 * workspace through the Browse button, and its tests press Create and compare the console, the
 * messages and the files on disk. A scripted answer has to be queued before the click that opens
 * its dialog, because the click runs the handler at once.
 */
#include "builder/windows/citystructureform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "builder/newcityfiles.h"
#include "model/textureimage.h"
#include "support/files.h"
#include "support/formchildren.h"
#include "support/scripted_dialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

// Sends one key press per character, so the edit reports a change after each letter as it does for
// a user. The key code is 0 because a line edit inserts the event's text. Delivery is synchronous:
// the window has reacted by the time this returns.
void Type(QWidget* edit, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

// An empty console gives a list of one empty string, not an empty list.
QStringList ConsoleLines(const TFrmCityStructure& form) {
  return test::Child<QPlainTextEdit>(form, "mmConsole")->toPlainText().split(QLatin1Char('\n'));
}

TEST(CityStructureWindow, StartsAtTheProgramFolderAndFollowsTheDirectoryName) {
  TFrmCityStructure form("/opt/quenby");
  EXPECT_EQ(form.windowTitle(), "Creating City Directories Structure");
  // The folder was passed without a closing slash; the window adds one, so names can be appended
  // to WorkPath directly.
  EXPECT_EQ(form.WorkPath, "/opt/quenby/");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtWorkPath")->text(), PathToQt("/opt/quenby/"));
  EXPECT_FALSE(test::Child<QLineEdit>(form, "edtWorkPath")->isEnabled());
  EXPECT_TRUE(test::Child<QLineEdit>(form, "edtWorkPath")->isReadOnly());
  EXPECT_FALSE(test::Child<QLineEdit>(form, "edtCityPath")->isEnabled());
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityDirName")->text(), "My first city");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityPath")->text(),
            PathToQt("/opt/quenby/My first city"));
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtBaseName")->text(), "mycity");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityName")->text(), "My First City");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityDirName")->maxLength(), 32);
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtBaseName")->maxLength(), 32);
  EXPECT_TRUE(test::Child<QPlainTextEdit>(form, "mmConsole")->isReadOnly());
  EXPECT_TRUE(test::Child<QPushButton>(form, "btnCreate")->isDefault());

  // Every keystroke in the directory name shows in the city path; the base name does not.
  test::Child<QLineEdit>(form, "edtCityDirName")->clear();
  Type(test::Child<QLineEdit>(form, "edtCityDirName"), "ab");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityPath")->text(), PathToQt("/opt/quenby/ab"));
  // Deleting counts as an edit too: the path falls back from ab to a.
  test::Child<QLineEdit>(form, "edtCityDirName")->backspace();
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityPath")->text(), PathToQt("/opt/quenby/a"));
  Type(test::Child<QLineEdit>(form, "edtBaseName"), "x");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityPath")->text(), PathToQt("/opt/quenby/a"));
}

TEST(CityStructureWindow, BrowseChangesTheWorkspaceForTheRun) {
  test::ScriptedDialogs dialogs;
  dialogs.files = {"/data/cities"};
  // This folder already ends in a slash, and the dialog's start folder below shows that no second
  // one is added.
  TFrmCityStructure form("/opt/quenby/");
  test::Child<QPushButton>(form, "btnBrowse")->click();
  // The script records the folder dialog's title among the messages.
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Select directory for workspace"});
  EXPECT_EQ(dialogs.folderStarts, std::vector<AnsiString>{"/opt/quenby/"});
  EXPECT_EQ(form.WorkPath, "/data/cities/");
  EXPECT_EQ(test::Child<QLineEdit>(form, "edtCityPath")->text(),
            PathToQt("/data/cities/My first city"));

  // The single scripted folder was used up by the first click, so this dialog returns without a
  // choice.
  test::Child<QPushButton>(form, "btnBrowse")->click();  // cancelled: nothing changes
  EXPECT_EQ(dialogs.folderStarts.back(), "/data/cities/");
  EXPECT_EQ(form.WorkPath, "/data/cities/");
}

// Bright pixels (any component above half) of a decoded image within a rectangle.
int BrightPixels(const TImageBuffer& image, int width, QRect area) {
  int count = 0;
  // QRect's bottom() and right() are the last row and column inside it, hence <=. A height of 19
  // from y = 0 covers rows 0 to 18. Nothing is clipped, so the rectangle must lie within the
  // image.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const std::uint8_t* p = image.get() + (y * width + x) * kImageBytesPerPixel;
      // JPEG compression leaves faint noise around letters on black; the threshold at half
      // brightness keeps it out of the count.
      if (p[0] > 128 || p[1] > 128 || p[2] > 128) ++count;
    }
  return count;
}

// The window with a fresh workspace chosen through "&Browse".
class CityStructureInWorkspace : public testing::Test {
 protected:
  // The members are built before this body runs, so the script and the window both exist here. The
  // messages are cleared at the end because browsing records its dialog title, and the tests
  // expect to see only what Create shows.
  CityStructureInWorkspace() {
    dialogs.files = {dir.Path()};
    test::Child<QPushButton>(form, "btnBrowse")->click();
    dialogs.messages.clear();
  }
  // The order matters: the dialog script is in place before the window is built, and destruction
  // runs backwards, so the window goes before the script and the folder.
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  TFrmCityStructure form{"/opt/quenby"};
};

TEST_F(CityStructureInWorkspace, CreatesTheCityWithEveryStarterFileAndItsTitleImage) {
  test::Child<QLineEdit>(form, "edtCityDirName")->setText("Harbour Town");
  test::Child<QLineEdit>(form, "edtBaseName")->setText("harbour");
  test::Child<QLineEdit>(form, "edtCityName")->setText("Harbour Town by Night");
  // This text is missing from the lines expected below, so Create has to empty the console before
  // it writes.
  test::Child<QPlainTextEdit>(form, "mmConsole")->setPlainText("old lines");
  test::Child<QPushButton>(form, "btnCreate")->click();

  EXPECT_EQ(ConsoleLines(form),
            (QStringList{"Creating base directory...", "Creating subdirectories...",
                         "Creating PSDL file...", "Creating AIMAP...", "Creating SKY...",
                         "Creating CINFO...", "Creating ROAM Image...", "", "Done"}));
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"City structure was created sucessful"});
  const AnsiString city = dir / "Harbour Town/";
  test::ExpectNewCityFiles(city, "harbour", "Harbour Town by Night");

  test::ScriptedDialogs quiet;  // a decoding error would show here
  int width = 0, height = 0;
  const TImageBuffer image = LoadJPEGFile(city + "jpg/harbour_roam.jpg", width, height);
  ASSERT_TRUE(image);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  // The name in the top band from (20, 20), the credit in the bottom band from (20, 460), and
  // black everywhere else.
  EXPECT_GT(BrightPixels(image, width, QRect(20, 20, 600, 60)), 500);
  EXPECT_GT(BrightPixels(image, width, QRect(20, 460, 300, 20)), 100);
  EXPECT_EQ(BrightPixels(image, width, QRect(0, 0, 640, 19)), 0);
  EXPECT_EQ(BrightPixels(image, width, QRect(0, 0, 19, 480)), 0);
  // This covers rows 90 to 449, between the two bands of text. Rows 80 to 89 are left unchecked as
  // a margin under the name.
  EXPECT_EQ(BrightPixels(image, width, QRect(0, 90, 640, 360)), 0);
  EXPECT_EQ(BrightPixels(image, width, QRect(330, 455, 310, 25)), 0);
  EXPECT_TRUE(quiet.messages.empty());
}

TEST_F(CityStructureInWorkspace, AFailureShowsTheErrorAndNeitherDoneNorSuccess) {
  // The slash makes the base name unusable as a file name. It is refused before the first step, so
  // the console is empty and the workspace holds no folder.
  test::Child<QLineEdit>(form, "edtBaseName")->setText("city/mine");
  test::Child<QPushButton>(form, "btnCreate")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(Contains(dialogs.messages[0], "city/mine")) << dialogs.messages[0];
  EXPECT_TRUE(test::Child<QPlainTextEdit>(form, "mmConsole")->toPlainText().isEmpty());
  EXPECT_TRUE(dir.Names().empty());

  // A plain file where the "tune" folder belongs.
  dialogs.messages.clear();
  // The directory name was not touched, so the city goes to the window's default, My first city.
  // That folder may exist already; the run fails only when it reaches tune.
  ForceDirectories(dir / "My first city");
  test::WriteText(dir / "My first city/tune", "");
  test::Child<QLineEdit>(form, "edtBaseName")->setText("mycity");
  test::Child<QPushButton>(form, "btnCreate")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(Contains(dialogs.messages[0], "tune")) << dialogs.messages[0];
  // The console keeps the steps that were begun, and the last line shows where the run stopped.
  EXPECT_EQ(ConsoleLines(form),
            (QStringList{"Creating base directory...", "Creating subdirectories..."}));
}

}  // namespace
}  // namespace quenby

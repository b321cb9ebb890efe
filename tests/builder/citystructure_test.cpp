/*
 * Creates new city folders with CreateCityStructure in temporary directories and checks the
 * console lines, the starter files and the call that makes the title image. The image writer is
 * passed in, so SImageSpy or a throwing function can take its place and no real picture is drawn.
 * The steps run in a fixed order with the image last, and kAllSteps is the reference for it.
 * Failure tests compare the console with the first part of that list, which shows the step where
 * the command stopped.
 */
#include "builder/citystructure.h"

#include <gtest/gtest.h>

#include <optional>

#include "builder/newcityfiles.h"
#include "builder/safename.h"
#include "platform/files.h"
#include "support/recording_progress.h"

namespace quenby {
namespace {

// Order matters: the failure test takes the first entries as its expected output. The blank line
// is a message of its own and comes before "Done".
const std::vector<AnsiString> kAllSteps = {"Creating base directory...",
                                           "Creating subdirectories...",
                                           "Creating PSDL file...",
                                           "Creating AIMAP...",
                                           "Creating SKY...",
                                           "Creating CINFO...",
                                           "Creating ROAM Image...",
                                           "",
                                           "Done"};

// A title image writer that records where it was asked to write and writes a marker there.
struct SImageSpy {
  std::vector<std::pair<AnsiString, AnsiString>> calls;
  TRoamImageWriter Writer() {
    // The function keeps a pointer to this spy, so the spy must outlive the command that uses it.
    return [this](const AnsiString& path, const AnsiString& cityName) {
      calls.emplace_back(path, cityName);
      test::WriteText(path, "image");
    };
  }
};

TEST(CreateCityStructure, MakesEveryFolderAndStarterFileInOrder) {
  test::TempDir dir;
  test::RecordingProgress console;
  SImageSpy image;
  // No trailing separator: one is added.
  CreateCityStructure({dir / "My first city", "mycity", "My First City"}, &console, image.Writer());
  EXPECT_EQ(console.texts, kAllSteps);
  const AnsiString city = dir / "My first city/";
  test::ExpectNewCityFiles(city, "mycity", "My First City");
  ASSERT_EQ(image.calls.size(), 1u);
  // Both sides are normalized, so a different style of separator does not count as a different
  // path.
  EXPECT_EQ(NormalizePath(image.calls[0].first), NormalizePath(city + "jpg/mycity_roam.jpg"));
  EXPECT_EQ(image.calls[0].second, "My First City");
  EXPECT_EQ(ListFolder(city + "city/mycity", "*.*", TListKind::Both).size(), 0u);
}

TEST(CreateCityStructure, ReplacesStarterFilesAndKeepsOtherFiles) {
  test::TempDir dir;
  const AnsiString city = dir / "town/";
  SImageSpy image;
  CreateCityStructure({city, "town", "Old Name"}, nullptr, image.Writer());
  // A starter file edited by hand is not protected: the next run with the same base name writes it
  // anew, as ExpectNewCityFiles confirms below. The two files after it are not starter files and
  // must survive.
  test::WriteText(city + "city/town.sky", "changed by hand");
  test::WriteText(city + "city/town.inst", "built objects");
  test::WriteText(city + "tune/other.cinfo", "another city");

  // A base name of 32 characters, the longest the window takes, in the same folder.
  const std::string longBase(32, 'b');
  CreateCityStructure({city, "town", "New Name"}, nullptr, image.Writer());
  CreateCityStructure({city, longBase, "Long"}, nullptr, image.Writer());
  test::ExpectNewCityFiles(city, "town", "New Name");
  test::ExpectNewCityFiles(city, longBase, "Long");
  EXPECT_TRUE(FileExists(city + "jpg/" + longBase + "_roam.jpg"));
  EXPECT_EQ(test::ReadText(city + "city/town.inst"), "built objects");
  EXPECT_EQ(test::ReadText(city + "tune/other.cinfo"), "another city");
}

TEST(CreateCityStructure, RefusesBaseNamesThatAreNoFileNamesBeforeMakingAnything) {
  for (const char* base : {"", "..", "a\\b", "a/b", "c:x"}) {
    test::TempDir dir;
    test::RecordingProgress console;
    SImageSpy image;
    EXPECT_THROW(CreateCityStructure({dir / "city", base, "X"}, &console, image.Writer()),
                 EUnsafeName)
        << base;
    // An empty console and an empty folder together show that the name is checked before the first
    // step is announced.
    EXPECT_TRUE(console.texts.empty()) << base;
    EXPECT_TRUE(dir.Names().empty()) << base;
  }
}

// A failure stops the command at its step, raising, and never reaches "Done"; what was made
// before stays.
TEST(CreateCityStructure, AFailedStepEndsTheCommandWithoutDone) {
  struct SCase {
    const char* blocker;  // a plain file where the step needs a folder, or nothing
    // Bytes that may be written before writing fails; a negative value injects no failure.
    std::int64_t writeBudget;
    // Counts the failing step too, since a step is announced before its work starts.
    std::size_t stepsShown;
  };
  // With a file at tune the base folder succeeds and the subfolders fail, after 2 lines. With 10
  // bytes allowed the folders are made, and the first file, the layout, runs out of budget in step
  // 3.
  for (const SCase& c : {SCase{"", -1, 1}, SCase{"tune", -1, 2}, SCase{nullptr, 10, 3}}) {
    test::TempDir dir;
    const AnsiString city = dir / "c/";
    if (c.blocker && *c.blocker) {
      ForceDirectories(city);
      test::WriteText(city + c.blocker, "a file");
    } else if (c.blocker) {
      test::WriteText(dir / "c", "a file");
    }
    test::RecordingProgress console;
    SImageSpy image;
    {
      // The optional lets only some cases inject a failure, and ends it with the block, before the
      // results are checked.
      std::optional<TScopedWriteFailure> failure;
      if (c.writeBudget >= 0) failure.emplace(c.writeBudget);
      EXPECT_THROW(CreateCityStructure({city, "b", "X"}, &console, image.Writer()), EFCreateError);
    }
    EXPECT_EQ(console.texts,
              std::vector<AnsiString>(kAllSteps.begin(), kAllSteps.begin() + c.stepsShown));
    EXPECT_TRUE(image.calls.empty());
  }
}

TEST(CreateCityStructure, AFailedImageLeavesTheTextFilesWritten) {
  test::TempDir dir;
  test::RecordingProgress console;
  const TRoamImageWriter failing = [](const AnsiString& path, const AnsiString&) {
    throw EFCreateError("Cannot create file \"" + path + "\"");
  };
  EXPECT_THROW(CreateCityStructure({dir / "c", "b", "X"}, &console, failing), EFCreateError);
  EXPECT_EQ(console.texts.back(), "Creating ROAM Image...");
  // Nothing is rolled back: the files of the earlier steps stay complete when the last step
  // raises.
  test::ExpectNewCityFiles(dir / "c/", "b", "X");
}

}  // namespace
}  // namespace quenby

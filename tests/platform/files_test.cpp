/*
 * Checks path handling, folder listings, file streams, safe saving and file times against real
 * files in temporary folders. Paths may mix both slashes and differ in case from the names on
 * disk, so many tests create a file under one spelling and look it up under another. The save
 * tests check that a target changes only after a successful Commit. Some tests need a file system
 * that keeps names apart when only their case differs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/savefile.h"
#include "support/files.h"

namespace quenby {
namespace {

namespace fs = std::filesystem;

// Works on the text alone; the folders need not exist. A ".." with nothing before it to cancel is
// kept, as in "../x". A dot in a folder name is not an extension, so "x.y/city" gains ".bak" at
// its end.
TEST(Paths, ResolvesDotDotByText) {
  EXPECT_EQ(NormalizePath("city\\..\\bound\\a.bnd"), "bound/a.bnd");
  EXPECT_EQ(NormalizePath("/a/b/../../c"), "/c");
  EXPECT_EQ(NormalizePath("../x"), "../x");
  EXPECT_EQ(ExtractFilePath("city\\x.psdl"), "city\\");
  EXPECT_EQ(ExtractFileName("a/b\\c.tga"), "c.tga");
  EXPECT_EQ(ExtractFileExt("a.b/c"), "");
  EXPECT_EQ(ChangeFileExt("x/city.psdl", ".bak"), "x/city.bak");
  EXPECT_EQ(ChangeFileExt("x.y/city", ".bak"), "x.y/city.bak");
}

// Besides resolving "..", the shown form drops "." steps and doubled separators but keeps a
// separator at the end.
TEST(Paths, ShownPathsResolveTheGameStepsInTheSystemsSeparators) {
  struct SCase {
    const char* Path;
    const char* Shown;  // with '/' for the system's separator
  };
  const SCase cases[] = {
      {"/games/My City/city/..\\geometry\\garbage.pkg", "/games/My City/geometry/garbage.pkg"},
      {"/games/city/..\\geometry\\", "/games/geometry/"},
      {"/games/city/../race/town\\roam.aimap_p", "/games/race/town/roam.aimap_p"},
      {"C:\\Games\\city\\.\\town.psdl", "C:/Games/city/town.psdl"},
      {"/a//b/", "/a/b/"},
      {"../x", "../x"},
      {"town.inst", "town.inst"},
      {"", ""},
  };
  // The separator is a wide character on Windows, hence the cast. The expected text is converted
  // to it so that one table serves both systems.
  const char native = static_cast<char>(fs::path::preferred_separator);
  for (const SCase& c : cases)
    EXPECT_EQ(ToDisplayPath(c.Path), ReplaceChar(c.Shown, '/', native)) << c.Path;
}

// There is no "geometry" folder here, so the second lookup works only because ".." is resolved in
// the text before the disk is searched.
TEST(Paths, FindsNamesIgnoringCaseFolderByFolder) {
  test::TempDir dir;
  fs::create_directories(dir / "City/Texture");
  test::WriteText(dir / "City/Texture/Road.TGA", "x");
  EXPECT_TRUE(FileExists(dir.Path() + "\\city\\texture\\road.tga"));
  EXPECT_TRUE(FileExists(dir.Path() + "/geometry/../CITY/TEXTURE/ROAD.tga"));
  // A last part that does not exist keeps the spelling given, but the folder before it takes its
  // real one, so a new file lands in the existing "City".
  EXPECT_EQ(ResolvePath(dir / "city/new.txt"), dir / "City/new.txt");
  EXPECT_TRUE(DirectoryExists(dir / "CITY"));
  EXPECT_FALSE(FileExists(dir / "city/texture/other.tga"));
}

// The mask "*.*" also takes names without a dot, so "noext" makes the fourth. A mask must cover
// the whole name, which is why "road.tgax" fails.
TEST(Paths, ListingsAreInNameOrderAndMatchMasks) {
  test::TempDir dir;
  for (const char* name : {"b.TGA", "a.tga", "noext", "C.tex"}) test::WriteText(dir / name, "");
  EXPECT_EQ(ListFolder(dir.Path(), "*.tga"), (std::vector<AnsiString>{"a.tga", "b.TGA"}));
  EXPECT_EQ(ListFolder(dir.Path(), "*.*").size(), 4u);
  EXPECT_TRUE(MatchesMask("road-0001.tga", "*-0001.TGA"));
  EXPECT_FALSE(MatchesMask("road.tgax", "*.tga"));
  // A new file shows although the folder was listed before.
  test::WriteText(dir / "d.tga", "");
  EXPECT_EQ(ListFolder(dir.Path(), "*.tga").size(), 3u);
}

// Two names that differ only in case stand side by side, and a lookup with no exact match takes
// the first in listing order. Saving "b.pkg" therefore adds no fifth name, and once "B.pkg" is
// deleted the same lookup must move on to "b.PKG". A stale listing would still give the deleted
// file.
TEST(Paths, ListingsFollowTheToolKitsOwnChanges) {
  test::TempDir dir;
  for (const char* name : {"B.pkg", "b.PKG"}) test::WriteText(dir / name, "");
  EXPECT_EQ(ListFolder(dir.Path(), "*.*"), (std::vector<AnsiString>{"B.pkg", "b.PKG"}));
  // Files this tool kit creates, replaces, renames and deletes, each found again ignoring case.
  for (const char* name : {"c.pkg", "A.pkg", "b.pkg"}) {
    TSaveFile save(dir / name);
    save.OpenOrThrow();
    ASSERT_TRUE(save.Commit());
  }
  EXPECT_EQ(ListFolder(dir.Path(), "*.*"),
            (std::vector<AnsiString>{"A.pkg", "B.pkg", "b.PKG", "c.pkg"}));
  EXPECT_EQ(ResolvePath(dir / "C.PKG"), dir / "c.pkg");
  EXPECT_EQ(ResolvePath(dir / "b.pkg"), dir / "B.pkg");
  ASSERT_TRUE(DeleteFile(dir / "B.pkg"));
  EXPECT_EQ(ResolvePath(dir / "b.pkg"), dir / "b.PKG");
  ASSERT_TRUE(RenameFile(dir / "a.pkg", dir / "d.pkg"));
  ASSERT_TRUE(CreateDir(dir / "Sub"));
  EXPECT_EQ(ListFolder(dir.Path(), "*.*", TListKind::Both),
            (std::vector<AnsiString>{"b.PKG", "c.pkg", "d.pkg", "Sub"}));
  EXPECT_TRUE(DirectoryExists(dir / "sub"));
  // A change by another program is still seen.
  test::WriteText(dir / "E.pkg", "");
  EXPECT_EQ(ResolvePath(dir / "e.pkg"), dir / "E.pkg");
}

// A plain rename on POSIX systems silently replaces the target, so RenameFile has to refuse an
// existing one itself.
TEST(Paths, RenameNeverReplaces) {
  test::TempDir dir;
  test::WriteText(dir / "a", "A");
  test::WriteText(dir / "b", "B");
  EXPECT_FALSE(RenameFile(dir / "a", dir / "b"));
  EXPECT_EQ(test::ReadText(dir / "b"), "B");
  EXPECT_TRUE(RenameFile(dir / "a", dir / "c"));
}

TEST(TFileStream, ReadsWritesAndSeeks) {
  test::TempDir dir;
  {
    TFileStream out(dir / "f.bin", TOpenMode::Create);
    EXPECT_EQ(out.Write("abcdef", 6), 6);
    // Writing in the middle overwrites one byte and leaves the length at 6.
    out.Seek(1, TSeekOrigin::Begin);
    EXPECT_EQ(out.Write("X", 1), 1);
    out.Seek(0, TSeekOrigin::End);
    EXPECT_TRUE(out.Close());
  }
  TFileStream in(dir / "F.BIN", TOpenMode::Read);
  EXPECT_EQ(in.Size(), 6);
  // The zeros end the string for the comparison below, as the read asks for 8 bytes and gets 6.
  char buf[8] = {};
  EXPECT_EQ(in.Read(buf, 8), 6);
  EXPECT_STREQ(buf, "aXcdef");
  EXPECT_FALSE(in.CanRead(1));
  EXPECT_THROW(TFileStream(dir / "none", TOpenMode::Read), EFOpenError);
}

// New contents stay apart from the target until Commit. A failed write makes Commit return false,
// and a save that ends without Commit is dropped; either way the old text stays and no extra file
// is left in the folder.
TEST(TSaveFile, ReplacesOnlyOnSuccess) {
  test::TempDir dir;
  test::WriteText(dir / "target", "old");
  {
    TSaveFile save(dir / "target");
    ASSERT_TRUE(save.Open());
    // Lets two bytes through and then fails, so the write of three reports 2. It ends with this
    // block, and the later saves write normally.
    TScopedWriteFailure fail(2);
    EXPECT_EQ(FileWrite(save.Handle(), "new", 3), 2);
    EXPECT_EQ(fail.Written(), 2);
    EXPECT_FALSE(save.Commit());
  }
  EXPECT_EQ(test::ReadText(dir / "target"), "old");
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"target"});
  {
    TSaveFile abandoned(dir / "target");
    ASSERT_TRUE(abandoned.Open());
    FileWrite(abandoned.Handle(), "zz", 2);
  }
  EXPECT_EQ(test::ReadText(dir / "target"), "old");
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"target"});
  // Saving under another case must replace "target", not create a second file beside it.
  TSaveFile save(dir / "TARGET");
  ASSERT_TRUE(save.Open());
  EXPECT_EQ(FileWrite(save.Handle(), "new", 3), 3);
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(test::ReadText(dir / "target"), "new");
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"target"});
}

// Open reports the failure by its result and OpenOrThrow by an exception.
TEST(TSaveFile, RefusesAFolderThatDoesNotExist) {
  test::TempDir dir;
  TSaveFile save(dir / "no/such/file");
  EXPECT_FALSE(save.Open());
  EXPECT_THROW(save.OpenOrThrow(), EFCreateError);
}

TEST(FileModifiedTime, GivesTheLocalTimeOfTheLastWrite) {
  test::TempDir dir;
  test::WriteText(dir / "Stamp.txt", "x");
  // Set by hand to a local time the clock cannot reach by accident.
  std::tm wanted{};
  wanted.tm_year = 2003 - 1900;
  wanted.tm_mon = 4;
  wanted.tm_mday = 17;
  wanted.tm_hour = 13;
  wanted.tm_min = 45;
  wanted.tm_sec = 10;
  // A negative value lets mktime work out whether daylight saving applies, so the hour stays 13 in
  // whatever zone the test runs.
  wanted.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&wanted);
  // The standard library needs the exact name and its own file clock, so the time is converted
  // first. FileModifiedTime below is given another case on purpose.
  std::filesystem::last_write_time(
      dir / "Stamp.txt",
      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds)));

  std::tm local{};
  ASSERT_TRUE(FileModifiedTime(dir / "stamp.TXT", local));
  EXPECT_EQ(local.tm_year, 2003 - 1900);
  EXPECT_EQ(local.tm_mon, 4);
  EXPECT_EQ(local.tm_mday, 17);
  EXPECT_EQ(local.tm_hour, 13);
  EXPECT_EQ(local.tm_min, 45);
  EXPECT_EQ(local.tm_sec, 10);
  EXPECT_FALSE(FileModifiedTime(dir / "missing.txt", local));
}

}  // namespace
}  // namespace quenby

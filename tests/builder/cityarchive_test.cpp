/*
 * Packs small game folders with PackCityArchive and checks the archive's contents, the progress
 * reported and what is left in the output folder. Contents are read back with test::ReadZip or
 * compared as raw bytes. SRecorder is both the listener and the holder of the stop flag, so a test
 * can end a run from inside a callback. Tests of failed writes and refusals put an older archive
 * in place where its survival matters, and look for stray files beside it. ArchiveBaseFolder,
 * which derives a folder from a path, is checked with a table of paths.
 */
#include "builder/cityarchive.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "builder/gamefolder.h"
#include "builder/ziparchive.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/files.h"

namespace quenby {
namespace {

// Records what the packer reports and stops it when a chosen file comes up.
struct SRecorder : IArchiveProgress {
  void OverallProgress(double percent) override { percents.push_back(percent); }
  // Raising the flag here works only because the tests hand progress.stop itself to the packer,
  // which has to notice the change while it runs.
  void FileProgress(const AnsiString& fileName) override {
    files.push_back(ExtractFileName(fileName));
    if (!stopAt.empty() && ExtractFileName(fileName) == stopAt) stop = true;
  }
  std::vector<double> percents;
  std::vector<AnsiString> files;
  AnsiString stopAt;
  bool stop = false;
};

// std::tm counts years from 1900 and months from 0, so year 2006 and month 4 go in as 106 and 3.
void SetLocalTime(const AnsiString& path, int year, int month, int day, int hour, int minute,
                  int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime decide whether daylight saving applied; 0 would put summer times
  // an hour off in zones that use it.
  local.tm_isdst = -1;
  std::filesystem::last_write_time(
      path, std::chrono::file_clock::from_sys(
                std::chrono::system_clock::from_time_t(std::mktime(&local))));
}

using test::AllBytes;
using test::kPackedNames;
using test::SGameFolder;

TEST(PackCityArchive, StoresTheDataFoldersInOrderWithSlashedNames) {
  SGameFolder game;
  // Set before packing, so that the time and date in the first header are known values.
  SetLocalTime(game.dir / "anim/walk.anim", 2006, 4, 26, 12, 30, 20);
  test::TempDir out;
  TZipForge zip;
  SRecorder progress;
  ASSERT_TRUE(PackCityArchive(zip, game.Base(), out / "mycity.ar", &progress, progress.stop));
  EXPECT_FALSE(zip.Active());
  EXPECT_EQ(zip.EntryCount(), 8);

  const auto entries = test::ReadZip(out / "mycity.ar");
  test::ExpectWholeFolderStored(entries, game);
  EXPECT_EQ(entries[2].Data, AllBytes());

  // The first local header, field by field.
  const std::string data = "anim data", name = "anim/walk.anim";
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  test::ByteBuilder header;
  header.Text("PK\x03\x04").U16(20).U16(0).U16(0);
  // ZIP keeps local time in two 16-bit fields, with seconds halved. 12:30:20 gives 24576 + 960 +
  // 10 = 25546, and the date gives 13312 + 128 + 26 = 13466. An odd number of seconds would lose
  // one, so the test uses 20.
  header.U16((12 << 11) | (30 << 5) | (20 / 2)).U16(((2006 - 1980) << 9) | (4 << 5) | 26);
  // Both sizes are 9, the length of "anim data", because the entry is stored without compression.
  // The last 0 says that no extra field stands between name and data.
  header.U32(crc).U32(9).U32(9).U16(static_cast<std::uint16_t>(name.size())).U16(0);
  header.Text(name).Text(data);
  const test::Bytes archive = test::ReadBytes(out / "mycity.ar");
  ASSERT_GE(archive.size(), header.bytes().size());
  EXPECT_EQ(test::Bytes(archive.begin(), archive.begin() + header.bytes().size()), header.bytes());
  EXPECT_EQ(out.Names(), std::vector<AnsiString>{"mycity.ar"});

  std::vector<AnsiString> announced;
  for (const auto& n : kPackedNames) announced.push_back(ExtractFileName(n));
  EXPECT_EQ(progress.files, announced);
  ASSERT_FALSE(progress.percents.empty());
  EXPECT_EQ(progress.percents.front(), 0);
  EXPECT_EQ(progress.percents.back(), 100);
  // Equal neighbours pass this check: a percentage may repeat but not fall.
  EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
}

TEST(PackCityArchive, AFolderWithoutDataFoldersGivesAnEmptyValidArchive) {
  test::TempDir game, out;
  test::WriteText(game / "readme.txt", "not packed");
  TZipForge zip;
  const bool stop = false;
  ASSERT_TRUE(PackCityArchive(zip, game.Path(), out / "empty.ar", nullptr, stop));
  // Only the end record: no entries, a directory of 0 bytes at offset 0, no comment. (minizip's
  // own reader does not look for an end record at offset 0, so it is checked by its bytes.)
  EXPECT_EQ(test::ReadBytes(out / "empty.ar"),
            test::ByteBuilder().Text("PK\x05\x06").Repeat(0, 18).bytes());
}

TEST(PackCityArchive, AStopKeepsEveryStoredFileWholeAndTheArchiveValid) {
  SGameFolder game;
  // A file of several megabytes, so the stop arrives while it is being stored.
  std::string big(3 * 1024 * 1024 + 17, '\0');
  // 7 is odd, so the pattern takes all 256 byte values before it repeats. A lost or shifted piece
  // shows up in the comparison unless the shift is a multiple of 256.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  test::WriteText(game.dir / "geometry/ab_PH1.pkg", big);
  test::TempDir out;
  TZipForge zip;
  SRecorder progress;
  progress.stopAt = "ab_PH1.pkg";
  // The recorder raises the flag when the big file is announced. The result is false, yet the file
  // in progress is finished and the archive is closed properly.
  EXPECT_FALSE(PackCityArchive(zip, game.Base(), out / "stopped.ar", &progress, progress.stop));
  EXPECT_FALSE(zip.Active());

  const auto entries = test::ReadZip(out / "stopped.ar");
  // Five names: the four files before the big one, and the big one itself.
  EXPECT_EQ(test::ZipNames(entries),
            std::vector<std::string>(kPackedNames.begin(), kPackedNames.begin() + 5));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[4].Data, big);
  EXPECT_EQ(progress.files.back(), "ab_PH1.pkg");
}

TEST(PackCityArchive, AFailedWriteKeepsTheOlderArchiveAndClosesTheNewOne) {
  SGameFolder game;
  test::TempDir out;
  // An undisturbed run measures the full archive size, which bounds the loop below. The probe is
  // then deleted, or it would show up in the folder listings.
  const std::int64_t whole = [&] {
    TZipForge zip;
    const bool stop = false;
    PackCityArchive(zip, game.Base(), out / "probe.ar", nullptr, stop);
    return FileSizeOf(out / "probe.ar");
  }();
  DeleteFile(out / "probe.ar");
  test::WriteText(out / "mycity.ar", "older archive");

  // Failing at every byte: in the headers, in the files' data, in the central directory and in
  // the end record.
  for (std::int64_t budget = 0; budget < whole; ++budget) {
    TZipForge zip;
    const bool stop = false;
    {
      // The failure lasts only for this inner block; the checks after it run with normal writing.
      const TScopedWriteFailure failure(budget);
      EXPECT_THROW(PackCityArchive(zip, game.Base(), out / "mycity.ar", nullptr, stop),
                   EFCreateError)
          << budget;
    }
    EXPECT_FALSE(zip.Active()) << budget;
    EXPECT_EQ(test::ReadText(out / "mycity.ar"), "older archive") << budget;
    EXPECT_EQ(out.Names(), std::vector<AnsiString>{"mycity.ar"}) << budget;
  }
}

TEST(PackCityArchive, NeverPacksTheArchiveItself) {
  SGameFolder game;
  test::WriteText(game.dir / "city/mycity.ar", "older archive");
  TZipForge zip;
  const bool stop = false;
  // The target is spelled CITY while the folder on disk is city. Both must lead to the same file,
  // so comparing the two paths letter by letter would not keep the old archive out of the new one.
  ASSERT_TRUE(PackCityArchive(zip, game.Base(), game.dir / "CITY/mycity.ar", nullptr, stop));
  EXPECT_EQ(test::ZipNames(test::ReadZip(game.dir / "city/mycity.ar")), kPackedNames);
}

TEST(PackCityArchive, RefusesWhatAnArchiveWithoutZip64CannotHoldBeforeWriting) {
  SGameFolder game;
  test::TempDir out;
  test::WriteText(out / "mycity.ar", "older archive");
  {
    // A sparse file of 4 GB: nothing of it is read before the refusal.
    TFileStream huge(game.dir / "texture/huge.tex", TOpenMode::Create);
    // One byte written at this offset makes the file one byte longer than kZipMaxOffset.
    huge.Seek(kZipMaxOffset, TSeekOrigin::Begin);
    ASSERT_EQ(huge.Write("x", 1), 1);
  }
  TZipForge zip;
  SRecorder progress;
  try {
    PackCityArchive(zip, game.Base(), out / "mycity.ar", &progress, progress.stop);
    ADD_FAILURE() << "no refusal";
  } catch (const EFormatLimit& e) {
    EXPECT_TRUE(Contains(e.Message(), "texture/huge.tex")) << e.Message();
    EXPECT_TRUE(Contains(e.Message(), "4 GB")) << e.Message();
  }
  // No file was announced, so the size check comes before the first file is packed.
  EXPECT_TRUE(progress.files.empty());
  EXPECT_FALSE(zip.Active());
  EXPECT_EQ(test::ReadText(out / "mycity.ar"), "older archive");
  EXPECT_EQ(out.Names(), std::vector<AnsiString>{"mycity.ar"});
}

TEST(PackCityArchive, RefusesMoreFilesThanAnArchiveWithoutZip64Counts) {
  test::TempDir game, out;
  ForceDirectories(game / "tune");
  // The loop includes its upper bound, which gives one file too many. Names are five hex digits
  // from 00000, so with a limit of 65,534 the surplus file is number 65534, or 0FFFE, the one the
  // message must name.
  for (std::int64_t i = 0; i <= kZipMaxEntries; ++i)
    test::WriteText(game / ("tune/" + IntToHex(static_cast<unsigned long long>(i), 5)), "");
  TZipForge zip;
  const bool stop = false;
  try {
    PackCityArchive(zip, game.Path(), out / "mycity.ar", nullptr, stop);
    ADD_FAILURE() << "no refusal";
  } catch (const EFormatLimit& e) {
    EXPECT_TRUE(Contains(e.Message(), "tune/0FFFE")) << e.Message();
    EXPECT_TRUE(Contains(e.Message(), "65,534 files")) << e.Message();
  }
  EXPECT_TRUE(out.Names().empty());
}

TEST(PackCityArchive, ALinkBackUpIsRefusedInsteadOfFollowedForever) {
  SGameFolder game;
  // Following the link would lead from city/mycity/loop back to city, and from there to
  // mycity/loop again without end.
  std::filesystem::create_directory_symlink(game.dir / "city", game.dir / "city/mycity/loop");
  test::TempDir out;
  TZipForge zip;
  const bool stop = false;
  EXPECT_THROW(PackCityArchive(zip, game.Base(), out / "mycity.ar", nullptr, stop), EFileError);
  EXPECT_TRUE(out.Names().empty());
}

TEST(ArchiveBaseFolder, IsTheFolderAboveTheLastCityFolderElseTheParent) {
  // The folder name is matched whole and without regard to case: cityscape does not count and
  // falls back to the parent. With two city folders the last one decides, and a root keeps its
  // separator, as in "/city/" giving "/".
  const std::vector<std::pair<AnsiString, AnsiString>> cases = {
      {"D:\\Game\\city\\", "D:\\Game"},
      {"D:\\Game\\City", "D:\\Game"},
      {"/home/me/game/CITY/", "/home/me/game"},
      {"D:\\city\\Game\\city\\", "D:\\city\\Game"},
      {"D:\\Game\\city\\town\\", "D:\\Game"},
      {"D:\\Game\\cityscape\\", "D:\\Game"},
      {"D:\\Game\\maps\\", "D:\\Game"},
      {"/city/", "/"},
      {"D:\\city\\", "D:\\"},
  };
  for (const auto& [dir, base] : cases) EXPECT_EQ(ArchiveBaseFolder(dir), base) << dir;
}

}  // namespace
}  // namespace quenby

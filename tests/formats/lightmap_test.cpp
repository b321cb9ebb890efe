/*
 * Saves light maps into a temporary folder and compares the raw bytes on disk, so the layout is
 * checked without a reader. A second test makes writing fail and looks for the untouched old file.
 */
#include "formats/lightmap.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/files.h"

namespace quenby {
namespace {

TEST(CLigthMap, IsWrittenAsMagicCountPlusOneHeaderByteAndEntries) {
  test::TempDir dir;
  CLigthMap map;
  ASSERT_TRUE(map.SaveToFile(dir / "city.lmap"));
  EXPECT_EQ(test::ReadBytes(dir / "city.lmap"),
            (test::Bytes{0x4C, 0x4D, 0x50, 0x30, 0x01, 0x00, 0x00, 0x00, 0xCD}));

  // Saving over a longer file leaves only the new bytes.
  test::WriteBytes(dir / "city.lmap", test::Bytes(100, 0xAA));
  map.AddDefaultBlocks(2);
  ASSERT_TRUE(map.SaveToFile(dir / "city.lmap"));
  EXPECT_EQ(test::ReadBytes(dir / "city.lmap"),
            (test::Bytes{0x4C, 0x4D, 0x50, 0x30, 0x03, 0x00, 0x00, 0x00, 0xCD, 0xF5, 0xFE, 0xFF,
                         0xFF, 0xF5, 0xFE, 0xFF, 0xFF}));

  map.Clear();
  map.Add(std::make_unique<CBlockLighting>(CBlockLighting{{1, 2, 3, 4}}));
  // One given entry and nine defaults make ten, so the stored count is 11 and the length 4 + 4 + 1
  // + 10 * 4 = 49 bytes.
  map.AddDefaultBlocks(9);
  ASSERT_TRUE(map.SaveToFile(dir / "city.lmap"));
  const test::Bytes bytes = test::ReadBytes(dir / "city.lmap");
  ASSERT_EQ(bytes.size(), 49u);
  EXPECT_EQ(bytes[4], 11);
  EXPECT_EQ(test::Bytes(bytes.begin() + 9, bytes.begin() + 13), (test::Bytes{1, 2, 3, 4}));
  EXPECT_EQ(map.Get(0)->Values[3], 4);
}

TEST(CLigthMap, AFailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "city.lmap", {1, 2, 3});
  CLigthMap map;
  map.AddDefaultBlocks(3);
  {
    TScopedWriteFailure fail(12);
    EXPECT_FALSE(map.SaveToFile(dir / "city.lmap"));
  }
  EXPECT_EQ(test::ReadBytes(dir / "city.lmap"), (test::Bytes{1, 2, 3}));
  // The sole name shows that the failed save left no partial file beside the old one.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"city.lmap"});
}

}  // namespace
}  // namespace quenby

/*
 * Checks that CTERFile reads its binary form, turns it into text and copes with files whose counts
 * don't fit their size. Header and SampleTer build the bytes field by field, and the tests write
 * them to a temporary folder, load them and look at the lists that were filled. The number of
 * things is not stored as such: it follows from the bytes left between the offsets and the tables
 * at the end.
 */
#include "formats/terfile.h"

#include <gtest/gtest.h>

#include "support/bytefiles.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

ByteBuilder Header(std::uint32_t polygons, std::uint32_t floats, std::uint32_t lists) {
  ByteBuilder b;
  // The byte 0xFE is read back as a signed value, -2.
  b.F32(1.5f).U32(polygons).U32(floats).U8(0xFE);
  b.F32(10).F32(20).F32(0.25f);
  b.I32(-7).I32(0).I32(70000).U32(lists).U32(99);
  // Three points of three floats: 0 1 2 is the center, 3 4 5 the minimum and 6 7 8 the maximum.
  // They end the header at 81 bytes.
  for (int i = 0; i < 9; ++i) b.F32(static_cast<float>(i));
  return b;
}

// Two offsets, two things, one StuffIndices and one Stuff record.
Bytes SampleTer() {
  ByteBuilder b = Header(1, 1, 2);
  b.U16(12).U16(65535).U16(3).U16(4);
  b.I32(1).I32(2).I32(3).I32(-4);
  b.F32(0.5f).F32(-1).F32(0).F32(0.1f);
  return b;
}

// Header, two offsets of 2 bytes, one StuffIndices record and one Stuff record of 16 bytes each:
// 117 in all.
constexpr std::size_t kSampleWithoutThings = 81 + 4 + 16 + 16;

TEST(CTERFile, ReadsTheFileFormAndDumpsIt) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.ter", SampleTer());
  CTERFile ter;
  ASSERT_TRUE(ter.LoadFromFile(dir / "a.ter"));
  EXPECT_EQ(ter.UnknownChar, -2);
  EXPECT_EQ(ter.BoxMax, CVertex3D(6, 7, 8));
  const std::vector<AnsiString> expected = {
      "Version: 1,5",
      "Polygons: 1",
      "Floats: 1",
      "Unknown char: -2",
      "Box width: 10",
      "Box height: 20",
      "Box depth: 0,25",
      "Unknown0: -7",
      "Unknown1: 0",
      "Unknown2: 70000",
      "Lists: 2",
      "Thing List Total: 99",
      "Box center: 0 1 2",
      "Box min: 3 4 5",
      "Box max: 6 7 8",
      "  Things offset[0]: 12",
      "  Things offset[1]: 65535",
      "  Thing[0]: 3",
      "  Thing[1]: 4",
      "  StuffIndices[0]: 1 2 3 -4",
      "  Stuff[0]: 0,5 -1 0 0,100000001490116",
  };
  // The dump follows the decimal separator, so 0.25 becomes 0,25. It is set after loading because
  // it matters to the text alone.
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(ter.ToText().Lines(), expected);
}

TEST(CTERFile, ThingsTakeTheRoomLeftBeforeTheTables) {
  // In the 105 byte case, 81 for the header, 4 for offsets and 16 for the table leave 4 bytes,
  // hence two things. When the tables can't fit, loading fails, but what was read stays: 119 bytes
  // after the header give 59 things.
  const struct {
    const char* what;
    Bytes bytes;
    bool read;
    int offsets, things, stuffIndices;
  } cases[] = {
      {"no lists", Header(0, 0, 0), true, 0, 0, 0},
      {"101 bytes", ByteBuilder(Header(1, 0, 2)).U32(0).Repeat(1, 16), true, 2, 0, 1},
      {"105 bytes", ByteBuilder(Header(1, 0, 2)).U32(0).U32(0).Repeat(1, 16), true, 2, 2, 1},
      {"an odd byte left", ByteBuilder(Header(0, 0, 0)).U8(5), true, 0, 0, 0},
      {"1000 polygons in 200 bytes", ByteBuilder(Header(1000, 0, 0)).Repeat(0, 119), false, 0, 59,
       0},
      {"lists beyond the file", ByteBuilder(Header(0, 0, 0xFFFFFFFF)).U16(1), false, 1, 0, 0},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(dir / "t.ter", c.bytes);
    CTERFile ter;
    EXPECT_EQ(ter.LoadFromFile(dir / "t.ter"), c.read);
    EXPECT_EQ(ter.ThingsOffsets.Count(), c.offsets);
    EXPECT_EQ(ter.Things.Count(), c.things);
    EXPECT_EQ(ter.StuffIndices.Count(), c.stuffIndices);
  }
  CTERFile ter;
  EXPECT_FALSE(ter.LoadFromFile(dir / "missing.ter"));
}

TEST(CTERFile, SurvivesTruncationAtEveryByte) {
  test::ForEachTruncation(SampleTer(), [](const AnsiString& path, std::size_t n) {
    CTERFile ter;
    // Short of the tables the file fails; past them the things shrink to fit.
    EXPECT_EQ(ter.LoadFromFile(path), n >= kSampleWithoutThings);
    if (n >= kSampleWithoutThings) {
      // Integer division drops an odd byte: 118 bytes still give no thing, 119 give one and the
      // full 121 give two.
      EXPECT_EQ(ter.Things.Count(), static_cast<int>(n - kSampleWithoutThings) / 2);
    }
  });
}

}  // namespace
}  // namespace quenby

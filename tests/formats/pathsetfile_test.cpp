/*
 * Builds path set files byte by byte, loads them into CPathset to check the objects, and saves
 * sets back to compare the bytes. TwoPaths is the shared input and TwoPathsWritten its expected
 * output; they differ because saving recomputes a field. Two results are kept apart: LoadFromFile
 * tells whether the announced paths were read, ReadWhole whether the file held exactly those.
 * Later tests cover point access, merging of paths, and reading a centre of gravity from text.
 */
#include "formats/pathsetfile.h"

#include <gtest/gtest.h>

#include "formats/bangercg.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/files.h"

namespace quenby {
namespace {

// Two paths: "tree01", one point, type 0; "bench", two points, type 1, spacing 8. The stored
// Unknown1 values (7 and 1) are not the ones written back.
test::Bytes TwoPaths(const std::string& magic = "PTH1") {
  test::ByteBuilder b;
  b.Text(magic).I32(2).I32(0x55);
  // A path record is a 32-byte name, the point count and Unknown1, then 16 bytes a point, then
  // type, spacing and a 16-bit value.
  b.Padded("tree01", 32).I32(1).I32(7);
  b.I32(9).F32(1.5f).F32(0).F32(-2.25f);
  b.U8(0).U8(0).U16(0xBEEF);
  b.Padded("bench", 32).I32(2).I32(1);
  b.I32(0).F32(1).F32(2).F32(3);
  b.I32(0).F32(4).F32(5).F32(6);
  b.U8(1).U8(8).U16(0);
  return b.bytes();
}
constexpr std::size_t kHeaderEnd = 12;
// 44 is the fixed part of a path, 40 bytes before the points and 4 after them; with one 16-byte
// point the first path ends at 12 + 44 + 16 = 72.
constexpr std::size_t kFirstPathEnd = kHeaderEnd + 44 + 16;

// TwoPaths as this system writes it back.
test::Bytes TwoPathsWritten() {
  test::Bytes bytes = TwoPaths();
  // Just the low byte of the 7, at offset 12 + 36 = 48, has to change; the second path already
  // stores 1 for its two points.
  bytes[kHeaderEnd + 36] = 0;  // Unknown1 of the first path := 1 - 1
  return bytes;
}

// Takes the set by non-const reference because saving rewrites Unknown1 in the paths it holds.
test::Bytes SaveBytes(CPathset& set) {
  test::TempDir dir;
  EXPECT_TRUE(set.SaveToFile(dir / "out.pathset"));
  return test::ReadBytes(dir / "out.pathset");
}

std::unique_ptr<CPoint> NewPoint(float x, float y, float z) {
  auto p = std::make_unique<CPoint>();
  p->X = x;
  p->Y = y;
  p->Z = z;
  return p;
}

TEST(CPathset, ReadsHandWrittenPathsAndWritesThemBack) {
  test::TempDir dir;
  // A foreign magic still loads and is kept in Magic, yet the save below writes "PTH1".
  test::WriteBytes(dir / "props.pathset", TwoPaths("XXXX"));
  CPathset set;
  ASSERT_TRUE(set.LoadFromFile(dir / "props.pathset"));
  EXPECT_TRUE(set.ReadWhole());
  EXPECT_EQ(set.Magic, "XXXX");
  EXPECT_EQ(set.Unknown, 0x55);
  ASSERT_EQ(set.Count(), 2);
  const CPath& tree = *set.Get(0);
  EXPECT_EQ(tree.ToText(), "tree01:1:single");
  EXPECT_EQ(tree.Unknown1, 7);
  EXPECT_EQ(tree.Unknown3, 0xBEEF);
  EXPECT_EQ(tree.Get(0)->Unknown, 9);
  EXPECT_EQ(tree.Get(0)->ToText(), "1.5000; 0.0000; -2.2500; 9");
  const CPath& bench = *set.Get(1);
  EXPECT_EQ(bench.ToText(), "bench:2:directed");
  EXPECT_EQ(bench.Spacing, 8);
  EXPECT_EQ(bench.Get(1)->Z, 6);
  EXPECT_EQ(set.IndexOfName("bench"), 1);
  EXPECT_EQ(set.IndexOfName("Bench"), -1);

  // Written with "PTH1" and Unknown1 = points - 1.
  EXPECT_EQ(SaveBytes(set), TwoPathsWritten());
  // tree refers into the set, so it sees the value that the save stored: 1 point - 1 = 0.
  EXPECT_EQ(tree.Unknown1, 0);
}

TEST(CPathset, NewSetsAndEmptyPathsHaveTheirFileForm) {
  CPathset set;
  EXPECT_EQ(SaveBytes(set), test::ByteBuilder().Text("PTH1").I32(0).I32(0x90).bytes());
  auto path = std::make_unique<CPath>(kPathLineStrip);
  path->SetName(AnsiString(32, 'n'));  // fills the field: no zero
  // The 42 does not reach the file: an empty path stores 0 - 1 = -1.
  path->Unknown1 = 42;
  set.Add(std::move(path));
  test::ByteBuilder expected;
  expected.Text("PTH1").I32(1).I32(0x90).Text(AnsiString(32, 'n')).I32(0).I32(-1);
  expected.U8(2).U8(0).U16(0);
  EXPECT_EQ(SaveBytes(set), expected.bytes());
  EXPECT_EQ(set.Get(0)->Name(), AnsiString(32, 'n'));
  EXPECT_EQ(set.Get(0)->ToText(), AnsiString(32, 'n') + ":0:strips");
}

TEST(CPathset, TruncationAtEveryByteKeepsTheWholePathsBeforeIt) {
  const test::Bytes full = TwoPaths();
  test::TempDir dir;
  for (std::size_t size = 0; size <= full.size(); ++size) {
    SCOPED_TRACE(size);
    test::WriteBytes(dir / "cut.pathset", test::Bytes(full.begin(), full.begin() + size));
    CPathset set;
    EXPECT_EQ(set.LoadFromFile(dir / "cut.pathset"), size == full.size());
    EXPECT_EQ(set.ReadWhole(), size == full.size());
    // The full file has 148 bytes. Cuts at 0 to 71 keep no path, 72 to 147 keep the first, and 148
    // gives both; a path that was read in part is not added.
    EXPECT_EQ(set.Count(), size == full.size() ? 2 : size >= kFirstPathEnd ? 1 : 0);
  }
}

// Paths read before the damage stay: in the first case one complete empty path follows the huge
// count and is kept, while in the others the damage lies in the header or the first path, so
// nothing is. The point count 0x10000000 times 16 bytes is 2^32, which is 0 in 32-bit arithmetic,
// so a size check done that way would miss it.
TEST(CPathset, CountsTheFileCannotHoldAreDamage) {
  const struct {
    const char* what;
    test::Bytes bytes;
    int paths;
  } cases[] = {
      {"path count far beyond the file",
       test::ByteBuilder()
           .Text("PTH1")
           .I32(0x7FFFFFFF)
           .I32(0)
           .Padded("a", 32)
           .I32(0)
           .I32(-1)
           .U8(0)
           .U8(0)
           .U16(0),
       1},
      {"negative path count", test::ByteBuilder().Text("PTH1").I32(-1).I32(0), 0},
      {"point count far beyond the file",
       test::ByteBuilder()
           .Text("PTH1")
           .I32(1)
           .I32(0)
           .Padded("a", 32)
           .I32(0x10000000)
           .I32(0)
           .Repeat(0, 64),
       0},
      {"negative point count",
       test::ByteBuilder()
           .Text("PTH1")
           .I32(1)
           .I32(0)
           .Padded("a", 32)
           .I32(-5)
           .I32(0)
           .U8(0)
           .U8(0)
           .U16(0),
       0},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(dir / "bad.pathset", c.bytes);
    CPathset set;
    EXPECT_FALSE(set.LoadFromFile(dir / "bad.pathset"));
    EXPECT_FALSE(set.ReadWhole());
    EXPECT_EQ(set.Count(), c.paths);
  }
}

TEST(CPathset, LoadingAppendsAndBytesAfterTheLastPathAreNotWhole) {
  test::TempDir dir;
  test::Bytes trailing = TwoPaths();
  trailing.push_back(0);
  test::WriteBytes(dir / "trailing.pathset", trailing);
  test::WriteBytes(dir / "props.pathset", TwoPaths());
  CPathset set;
  EXPECT_TRUE(set.LoadFromFile(dir / "trailing.pathset"));
  // Both announced paths were read, hence the true above, but a save would lose the extra byte.
  EXPECT_FALSE(set.ReadWhole());
  EXPECT_TRUE(set.LoadFromFile(dir / "props.pathset"));
  // ReadWhole speaks of the latest load alone, although the four paths now come from two files.
  EXPECT_TRUE(set.ReadWhole());
  EXPECT_EQ(set.Count(), 4);
  EXPECT_FALSE(set.LoadFromFile(dir / "missing.pathset"));
  EXPECT_FALSE(set.ReadWhole());
  EXPECT_EQ(set.Count(), 4);
  set.Clear();
  // Clear also resets the failure left by the missing file.
  EXPECT_TRUE(set.ReadWhole());
  EXPECT_EQ(set.Count(), 0);
}

TEST(CPathset, AFailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "props.pathset", TwoPaths());
  CPathset set;
  {
    TScopedWriteFailure fail(11);
    EXPECT_FALSE(set.SaveToFile(dir / "props.pathset"));
  }
  EXPECT_EQ(test::ReadBytes(dir / "props.pathset"), TwoPaths());
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"props.pathset"});
}

TEST(CPath, NamesOverThirtyTwoCharactersAreRefused) {
  CPath path;
  path.SetName("lamp");
  EXPECT_THROW(path.SetName(AnsiString(33, 'x')), EFormatLimit);
  EXPECT_EQ(path.Name(), "lamp");
  path.SetName("ab");  // a shorter name leaves no trace of the longer one
  EXPECT_EQ(path.Name(), "ab");
}

TEST(CPath, PointAccessAndDirections) {
  CPath path(kPathLines);
  EXPECT_THROW(path.Get(0), EListError);
  // AddDirected appends two points, the given one and a second one unit away along the heading.
  // Heading 0 steps to X + 1, and -90 to Z + 1.
  path.AddDirected(NewPoint(10, 0, 5), 0);
  path.AddDirected(NewPoint(10, 0, 5), -90);
  ASSERT_EQ(path.Count(), 4);
  EXPECT_FLOAT_EQ(path.Get(1)->X, 11);
  EXPECT_FLOAT_EQ(path.Get(1)->Z, 5);
  EXPECT_FLOAT_EQ(path.Get(3)->X, 10);
  EXPECT_FLOAT_EQ(path.Get(3)->Z, 6);
  // Past the end: the last point, for a line strip's last segment.
  EXPECT_EQ(path.Get(4), path.Get(3));
  EXPECT_EQ(path.Get(100), path.Get(3));
  EXPECT_THROW(path.Get(-1), EListError);
  // Get falls back to the last point for an index past the end, but Delete refuses it.
  EXPECT_FALSE(path.Delete(4));
  path.Exchange(0, 1);
  EXPECT_FLOAT_EQ(path.Get(0)->X, 11);
  EXPECT_TRUE(path.Delete(0));
  EXPECT_EQ(path.Count(), 3);

  const CPoint origin;
  const struct {
    float x, z, heading;
  } cases[] = {{0, 1, -90}, {-1, 0, -180}, {0, 0, 90}, {1, 0, 0}, {1, -1, 45}};
  // Headings turn from +X towards -Z, so (1, -1) is 45 and (0, 1) is -90. Straight back gives
  // -180, not 180, and coincident points give 90.
  for (const auto& c : cases) {
    CPoint to;
    to.X = c.x;
    to.Z = c.z;
    EXPECT_NEAR(GetAngleBetween(origin, to), c.heading, 1e-4) << c.x << ", " << c.z;
  }
}

TEST(CPoint, TextKeepsTheUsersDecimalSeparator) {
  CPoint p;
  p.X = 1.5f;
  p.Z = -2.25f;
  EXPECT_EQ(p.ToText(), "1.5000; 0.0000; -2.2500; 0");
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(p.ToText(), "1,5000; 0,0000; -2,2500; 0");
}

// Paths for merging: name, type, spacing, points.
std::unique_ptr<CPath> MergePath(const char* name, std::uint8_t type, std::uint8_t spacing,
                                 int points, float firstX) {
  auto path = std::make_unique<CPath>(type);
  path->SetName(name);
  path->Spacing = spacing;
  for (int i = 0; i < points; ++i) path->Add(NewPoint(firstX + i, 0, 0));
  return path;
}

TEST(CPathset, MergeJoinsPathsOfOneModelIntoTheFirst) {
  CPathset set;
  set.Add(MergePath("A", kPathLines, 0, 2, 0));
  set.Add(MergePath("B", kPathPoints, 0, 1, 0));
  set.Add(MergePath("A", kPathLines, 0, 4, 10));
  set.Add(MergePath("A", kPathPoints, 0, 1, 0));  // other type: left alone
  set.Add(MergePath("A", kPathLines, 3, 1, 0));   // other spacing: kept apart
  set.Add(MergePath("A", kPathLines, 0, 1, 20));
  // Paths 2 and 5 match path 0 in name, type and spacing. Their points are appended in order, 2 +
  // 4 + 1 = 7, and both paths are then removed from the set.
  EXPECT_EQ(set.MergeDuplicates(kPathLines), 2);
  ASSERT_EQ(set.Count(), 4);
  EXPECT_EQ(set.Get(0)->ToText(), "A:7:directed");
  const float xs[] = {0, 1, 10, 11, 12, 13, 20};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(set.Get(0)->Get(i)->X, xs[i]);
  EXPECT_EQ(set.Get(1)->ToText(), "B:1:single");
  EXPECT_EQ(set.Get(2)->ToText(), "A:1:single");
  EXPECT_EQ(set.Get(3)->Spacing, 3);
  EXPECT_EQ(set.MergeDuplicates(kPathLines), 0);
  EXPECT_FALSE(set.Delete(4));
}

TEST(CPathset, MergeComparesTheWholeNameField) {
  // Three directed "lamp" paths; the second holds other bytes after its name's zero.
  test::ByteBuilder b;
  b.Text("PTH1").I32(3).I32(0x90);
  using namespace std::string_literals;
  // The s suffix keeps the embedded zero and the bytes after it; a plain literal would end at
  // "lamp".
  for (const std::string& field : {"lamp"s, "lamp\0old"s, "lamp"s}) {
    b.Padded(field, 32).I32(1).I32(0);
    b.I32(0).F32(1).F32(0).F32(0);
    b.U8(kPathLines).U8(0).U16(0);
  }
  test::TempDir dir;
  test::WriteBytes(dir / "props.pathset", b.bytes());
  CPathset set;
  ASSERT_TRUE(set.LoadFromFile(dir / "props.pathset"));
  ASSERT_EQ(set.Get(1)->Name(), "lamp");
  // The second path also reads as "lamp", but its field differs behind the zero, so just the third
  // joins the first.
  EXPECT_EQ(set.MergeDuplicates(kPathLines), 1);
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Get(0)->Count(), 2);
  EXPECT_EQ(set.Get(1)->Count(), 1);
}

// --- the centre of gravity of a prop's tuning file ---

TEST(ReadBangerCG, TakesTheFirstCgLineInEveryLocale) {
  // Coordinates are stored one at a time, so reading may stop with some of them set: "CG 4 x 6"
  // keeps the 4, and the 6 after the bad number is not taken.
  const struct {
    const char* text;
    float x, y, z;
  } cases[] = {
      {"mass 10\r\n  CG 0.0 0.5 0.1\r\n", 0, 0.5f, 0.1f},
      {"Size 1 1 1\nCG\t1.5\t-2\t3\nCG 9 9 9\n", 1.5f, -2, 3},
      {"cg: 1 2 3\n", 0, 0, 0},  // the number text begins with a blank
      {"CG 4 5\n", 4, 5, 0},     // converted coordinates are kept
      {"CG 4 x 6\n", 4, 0, 0},   // a bad number ends the reading
      {"no centre here\n", 0, 0, 0},
      {"", 0, 0, 0},
  };
  test::TempDir dir;
  // The tuning text uses a decimal point, so the comma locale must not alter the numbers read from
  // it.
  for (const char separator : {'.', ','}) {
    test::ScopedDecimalSeparator locale(separator);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << separator << " " << c.text);
      test::WriteText(dir / "prop.dgBangerData", c.text);
      const CPoint cg = ReadBangerCG(dir / "prop.dgBangerData");
      EXPECT_FLOAT_EQ(cg.X, c.x);
      EXPECT_FLOAT_EQ(cg.Y, c.y);
      EXPECT_FLOAT_EQ(cg.Z, c.z);
      EXPECT_EQ(cg.Unknown, 0);
    }
  }
  const CPoint missing = ReadBangerCG(dir / "missing.dgBangerData");
  EXPECT_EQ(missing.X + missing.Y + missing.Z, 0);
}

TEST(ParseXYZ, RaisesForATextWithoutThreeNumbers) {
  float x = 0, y = 0, z = 0;
  ParseXYZ("1 2.5 -3", x, y, z);
  EXPECT_EQ(z, -3);
  EXPECT_THROW(ParseXYZ("1 2", x, y, z), EConvertError);
  EXPECT_THROW(ParseXYZ("1 2 3 4", x, y, z), EConvertError);
}

}  // namespace
}  // namespace quenby

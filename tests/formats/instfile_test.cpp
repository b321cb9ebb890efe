/*
 * Checks the list of placed objects and its binary file, in which entries of two kinds follow each
 * other without a count. One flag byte gives both the kind and the length of the stored name, and
 * the kind decides whether 5 or 12 floats follow. Loading appends and returns the new total, or -1
 * if the file cannot be opened; ReadWhole then tells whether the last load reached a clean end.
 * The remaining tests cover names, headings, equality and saving.
 */
#include "formats/instfile.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/files.h"

namespace quenby {
namespace {

// Header bytes of an entry with a zero-terminated name.
test::ByteBuilder& EntryHeader(test::ByteBuilder& b, std::uint16_t block, std::uint16_t mods,
                               bool simple, const std::string& name) {
  // The length includes the closing zero and fills the low seven bits; the top bit, 0x80, marks a
  // simple entry. A simple "a" gives 0x80 | 2 = 0x82.
  const auto length = static_cast<std::uint8_t>(name.size() + 1);
  return b.U16(block).U16(mods).U8((simple ? 0x80 : 0) | length).Text(name).U8(0);
}

// A simple entry "a" (block 3) followed by a coordinate entry "pole" (block 1).
test::Bytes TwoEntries() {
  test::ByteBuilder b;
  // The floats of a simple entry are AxisX, AxisZ, X, Y and Z.
  EntryHeader(b, 3, 0x0100, true, "a").F32(0.5f).F32(-0.5f).F32(10).F32(2).F32(-3);
  EntryHeader(b, 1, 0x1234, false, "pole");
  // The twelve floats are the X, Y and Z axes and the origin, three each, so the origin gets 10,
  // 11 and 12.
  for (int i = 1; i <= 12; ++i) b.F32(static_cast<float>(i));
  return b.bytes();
}
// Two 16-bit numbers, the flag byte, "a" and its zero make 7 bytes; five floats add 20.
constexpr std::size_t kFirstEntryEnd = 7 + 20;

test::Bytes SaveBytes(const CInst& inst) {
  test::TempDir dir;
  EXPECT_TRUE(inst.SaveToFile(dir / "out.inst"));
  return test::ReadBytes(dir / "out.inst");
}

TEST(CInst, ReadsHandWrittenEntriesAndWritesThemBackUnchanged) {
  test::TempDir dir;
  test::WriteBytes(dir / "city.inst", TwoEntries());
  CInst inst;
  ASSERT_EQ(inst.LoadFromFile(dir / "city.inst"), 2);
  EXPECT_TRUE(inst.ReadWhole());

  ASSERT_TRUE(inst.Get(0)->IsSimple());
  const auto& simple = static_cast<const CInstSimpleComponent&>(*inst.Get(0));
  EXPECT_EQ(simple.Header.BlockIndex, 3);
  EXPECT_EQ(simple.Header.Flags(), 0x82);
  EXPECT_EQ(simple.Header.PackageName(), "a");
  // The text form shows the block one lower than it is stored, 3 as 2, and the second number as
  // four hex digits.
  EXPECT_EQ(simple.ToText(), "a:2:0100:Simple");
  EXPECT_EQ(simple.AxisX, 0.5f);
  EXPECT_EQ(simple.AxisZ, -0.5f);
  EXPECT_EQ(simple.X, 10);
  EXPECT_EQ(simple.Y, 2);
  EXPECT_EQ(simple.Z, -3);

  ASSERT_FALSE(inst.Get(1)->IsSimple());
  const auto& frame = static_cast<const CInstCoordinateComponent&>(*inst.Get(1));
  EXPECT_EQ(frame.ToText(), "pole:0:1234:Coordinate");
  EXPECT_EQ(frame.XAxis, CVertex3D(1, 2, 3));
  EXPECT_EQ(frame.ZAxis, CVertex3D(7, 8, 9));
  EXPECT_EQ(frame.Origin, CVertex3D(10, 11, 12));

  EXPECT_EQ(SaveBytes(inst), TwoEntries());
  EXPECT_EQ(inst.IndexOfName("pole"), 1);
  // Names are matched with their case.
  EXPECT_EQ(inst.IndexOfName("POLE"), -1);
}

TEST(CInst, NewEntriesAreWrittenInTheFileForm) {
  CInst inst;
  auto simple = std::make_unique<CInstSimpleComponent>();
  simple->Header.BlockIndex = 3;
  simple->Header.SetPackageName("a");
  inst.Add(std::move(simple));
  inst.Add(std::make_unique<CInstCoordinateComponent>());  // no name: no name bytes
  test::ByteBuilder expected;
  // A new simple entry has 0x0100 in its second field and an AxisX of 1, with the other floats at
  // 0.
  expected.U16(3).U16(0x0100).U8(0x82).Text("a").U8(0).F32(1).F32(0).F32(0).F32(0).F32(0);
  // The block starts at 1. Without a name the flag byte is 0, not 1: not even a closing zero is
  // written.
  expected.U16(1).U16(0x0100).U8(0x00).Repeat(0, 48);
  EXPECT_EQ(SaveBytes(inst), expected.bytes());
}

TEST(CInst, TruncationAtEveryByteKeepsTheWholeEntriesBeforeIt) {
  const test::Bytes full = TwoEntries();
  test::TempDir dir;
  for (std::size_t size = 0; size <= full.size(); ++size) {
    SCOPED_TRACE(size);
    test::WriteBytes(dir / "cut.inst", test::Bytes(full.begin(), full.begin() + size));
    CInst inst;
    // The first entry ends at byte 27 and the whole file at 85, so sizes from 27 to 84 give one
    // entry.
    const int expected = size == full.size() ? 2 : size >= kFirstEntryEnd ? 1 : 0;
    EXPECT_EQ(inst.LoadFromFile(dir / "cut.inst"), expected);
    // With no count in the file, a cut exactly between two entries looks like a complete file, and
    // so does an empty one.
    EXPECT_EQ(inst.ReadWhole(), size == 0 || size == kFirstEntryEnd || size == full.size());
  }
}

TEST(CInst, LoadingAppendsAndReportsFilesThatCannotBeOpened) {
  test::TempDir dir;
  test::WriteBytes(dir / "city.inst", TwoEntries());
  test::WriteBytes(dir / "empty.inst", {});
  CInst inst;
  EXPECT_EQ(inst.LoadFromFile(dir / "city.inst"), 2);
  // The result is the total in the list, so an empty file gives 2 again rather than 0.
  EXPECT_EQ(inst.LoadFromFile(dir / "empty.inst"), 2);
  EXPECT_TRUE(inst.ReadWhole());
  EXPECT_EQ(inst.LoadFromFile(dir / "city.inst"), 4);
  // A file that cannot be opened clears ReadWhole but leaves the four entries in place.
  EXPECT_EQ(inst.LoadFromFile(dir / "missing.inst"), -1);
  EXPECT_FALSE(inst.ReadWhole());
  EXPECT_EQ(inst.Count(), 4);
  inst.Clear();
  EXPECT_TRUE(inst.ReadWhole());
  EXPECT_EQ(inst.Count(), 0);
}

TEST(CInst, ReaderCanTurnCoordinateEntriesIntoSimpleOnes) {
  test::TempDir dir;
  test::WriteBytes(dir / "city.inst", TwoEntries());
  // With false, coordinate entries are turned into simple ones while loading.
  CInst inst(false);
  ASSERT_EQ(inst.LoadFromFile(dir / "city.inst"), 2);
  ASSERT_TRUE(inst.Get(1)->IsSimple());
  const auto& converted = static_cast<const CInstSimpleComponent&>(*inst.Get(1));
  EXPECT_EQ(converted.ToText(), "pole:0:1234:Simple");
  // The simple bit is added to the length of "pole" with its zero: 0x80 | 5.
  EXPECT_EQ(converted.Header.Flags(), 0x85);
  EXPECT_EQ(converted.X, 10);
  EXPECT_EQ(converted.Z, 12);
  float scale = 0, heading = 0;
  converted.GetScaleAngle(scale, heading);
  // Only the origin is carried over. The frame's axes are dropped, and the entry has the scale and
  // heading of a new one.
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(heading, 0);
}

TEST(CInst, OddStoredNamesSurviveAReadWriteAndACopy) {
  // A name whose bytes hold no zero, and one with bytes after its zero.
  test::ByteBuilder b;
  b.U16(1).U16(0).U8(0x83).Text("abc").Repeat(0, 20);
  // The length is 4, for x, a zero, y and z. The name reads as "x", but all four bytes have to be
  // kept for the file to be written back unchanged.
  b.U16(1).U16(0).U8(0x84).Text("x").U8(0).Text("yz").Repeat(0, 20);
  test::TempDir dir;
  test::WriteBytes(dir / "odd.inst", b);
  CInst inst;
  ASSERT_EQ(inst.LoadFromFile(dir / "odd.inst"), 2);
  EXPECT_EQ(inst.Get(0)->Header.PackageName(), "abc");
  EXPECT_EQ(inst.Get(1)->Header.PackageName(), "x");
  EXPECT_EQ(SaveBytes(inst), b.bytes());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(inst.Get(i)->Clone()->Equals(*inst.Get(i)));
}

TEST(CInstComponentHeader, NamesAreCountedInTheFlagsAndRefusedWhenTooLong) {
  CInstSimpleComponent simple;
  simple.Header.SetPackageName("tenletters");
  // Ten letters and the closing zero make 11, or 0x0B, joined with the simple bit.
  EXPECT_EQ(simple.Header.Flags(), 0x8B);
  CInstCoordinateComponent frame;
  frame.Header.SetPackageName(AnsiString(126, 'n'));
  EXPECT_EQ(frame.Header.Flags(), 0x7F);
  try {
    // With its zero this name would need 128, which no longer fits in seven bits and would set the
    // bit for the kind.
    frame.Header.SetPackageName(AnsiString(127, 'm'));
    FAIL() << "a name of 127 characters was accepted";
  } catch (const EFormatLimit& e) {
    EXPECT_NE(e.Message().find("126"), std::string::npos);
  }
  // The refused name must leave the earlier one and its flags untouched.
  EXPECT_EQ(frame.Header.PackageName(), AnsiString(126, 'n'));
  EXPECT_EQ(frame.Header.Flags(), 0x7F);

  // Assigning keeps the target's kind.
  simple.Header.Assign(frame.Header);
  // The length 0x7F comes from the source and the bit 0x80 stays from the target.
  EXPECT_EQ(simple.Header.Flags(), 0xFF);
  EXPECT_TRUE(simple.IsSimple());
}

TEST(CInstSimpleComponent, HeadingAndScaleFollowTheAxis) {
  const struct {
    // The scale is the length of the axis, and the heading turns against its angle: (0, 2) gives 2
    // and -90. For (-1, -1) the result is -225 rather than the equal 135, and an axis of no length
    // gives 90.
    float axisX, axisZ, scale, heading;
  } cases[] = {
      {1, 1, 1.41421f, -45},    {0, 2, 2, -90},   {0, 0, 0, 90},
      {-1, -1, 1.41421f, -225}, {-1, 0, 1, -180}, {1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.axisX << ", " << c.axisZ);
    CInstSimpleComponent entry;
    entry.AxisX = c.axisX;
    entry.AxisZ = c.axisZ;
    float scale = -1, heading = -1;
    entry.GetScaleAngle(scale, heading);
    EXPECT_NEAR(scale, c.scale, 1e-5);
    EXPECT_NEAR(heading, c.heading, 1e-4);
  }
  CInstSimpleComponent entry;
  // The way back: AxisX is 2 * cos(-90) = 0 and AxisZ is -2 * sin(-90) = 2.
  entry.SetScaleAngle(2, -90);
  EXPECT_NEAR(entry.AxisX, 0, 1e-6);
  EXPECT_NEAR(entry.AxisZ, 2, 1e-6);
  entry.SetScaleAngle(3, 30);
  float scale = 0, heading = 0;
  entry.GetScaleAngle(scale, heading);
  EXPECT_NEAR(scale, 3, 1e-5);
  EXPECT_NEAR(heading, 30, 1e-4);
}

TEST(CInstComponent, EqualityAllowsATenThousandthAndCopiesAreEqual) {
  CInstSimpleComponent a;
  a.Header.SetPackageName("tree");
  const auto near = a.Clone();
  // Half of the allowed 0.0001, while the step of 0.001 below is ten times as much.
  static_cast<CInstSimpleComponent&>(*near).X += 0.00005f;
  const auto far = a.Clone();
  static_cast<CInstSimpleComponent&>(*far).X += 0.001f;
  EXPECT_TRUE(a.Equals(*near));
  EXPECT_FALSE(a.Equals(*far));

  CInstCoordinateComponent frame;
  frame.Header.SetPackageName("tree");
  frame.Origin = CVertex3D(1, 2, 3);
  frame.YAxis = CVertex3D(0, 1, 0);
  const auto copy = frame.Clone();
  EXPECT_TRUE(copy->Equals(frame));
  EXPECT_EQ(static_cast<CInstCoordinateComponent&>(*copy).Origin, CVertex3D(1, 2, 3));
  // Same name and numbers, other kind.
  EXPECT_FALSE(a.Equals(frame));
  EXPECT_FALSE(frame.Equals(a));
}

TEST(CInst, ListOperationsGuardTheirIndex) {
  CInst inst;
  inst.Add(std::make_unique<CInstSimpleComponent>());
  // Delete answers a bad index with false, but Get raises for one.
  EXPECT_FALSE(inst.Delete(1));
  EXPECT_FALSE(inst.Delete(-1));
  EXPECT_THROW(inst.Get(1), EListError);
  EXPECT_TRUE(inst.Delete(0));
  EXPECT_EQ(inst.Count(), 0);
}

TEST(CInst, AFailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "city.inst", TwoEntries());
  CInst inst;
  inst.Add(std::make_unique<CInstSimpleComponent>());
  {
    TScopedWriteFailure fail(10);
    EXPECT_FALSE(inst.SaveToFile(dir / "city.inst"));
  }
  // The old file is unchanged and, as the next check shows, alone in its folder.
  EXPECT_EQ(test::ReadBytes(dir / "city.inst"), TwoEntries());
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"city.inst"});
  // A folder that does not exist gives false here, not an exception.
  EXPECT_FALSE(inst.SaveToFile(dir / "no such folder/city.inst"));
}

}  // namespace
}  // namespace quenby

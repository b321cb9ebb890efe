/*
 * Checks the reader that picks road and intersection blocks out of a network text and skips the
 * rest. A block starts at a line that opens with its keyword, and keyed lines inside it fill the
 * fields. Loading appends to the lists, and a block that raises is not added, while the blocks
 * before it stay. Numbers use a decimal point under any locale.
 */
#include "formats/baitxt.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "support/files.h"

namespace quenby {
namespace {

// One road and one intersection in the form the road-network export writes.
constexpr char kNetwork[] =
    "nRoads: 1\r\n"
    "nIntersections: 1\r\n"
    "nBlocks: 4\r\n"
    "\r\n"
    "Road 3 {\r\n"
    "  Blocks: 1 2\r\n"
    "  Settings: 0 0.0 15.0\r\n"
    "  RightLanes: 1\r\n"
    "  EndIntersection: 2\r\n"
    "  EndSettings: 52685 1 0\r\n"
    "  EndTrafficLight: 1.0 0.0 5.0\r\n"
    "                   2.0 0.0 5.0\r\n"
    "\r\n"
    "  StartTrafficLight: -1 0 -2.5\r\n"
    "                     -3 0\t-4\r\n"
    "  Sections: 1\r\n"
    "    0 0 0\r\n"
    "    1 0 0\r\n"
    "    2 0 0\r\n"
    "    3.25 0.5 -1\r\n"
    "}\r\n"
    "\r\n"
    "   Road 4 {\r\n"
    "  EndIntersection: 9\r\n"
    "}\r\n"
    "Intersection 0 {\r\n"
    "  Block: 2\r\n"
    "  Center: -10.5 0.0 3.25\r\n"
    "  Roads: 1 1\r\n"
    "}\r\n";

TEST(CBAITxt, PicksRoadsAndIntersectionsOutOfTheTextInEveryLocale) {
  test::TempDir dir;
  test::WriteText(dir / "city_bai.txt", kNetwork);
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    test::ScopedDecimalSeparator locale(separator);
    CBAITxt bai;
    bai.LoadFromFile(dir / "city_bai.txt");
    ASSERT_EQ(bai.Roads.Count(), 1);  // "   Road 4" with leading blanks starts nothing
    const CBAITxtRoad& road = *bai.Roads[0];
    // Still 2: the 9 stands in the indented block that was passed over, so it must not reach this
    // road either.
    EXPECT_EQ(road.EndIntersection, 2);
    // The block has no such line, so the field keeps its default.
    EXPECT_EQ(road.StartIntersection, 0);
    // A traffic light takes two points: the first stands on the line of the key, the second on the
    // line after it.
    EXPECT_EQ(road.EndTrafficLight[0].X, 1);
    EXPECT_EQ(road.EndTrafficLight[1].X, 2);
    EXPECT_EQ(road.EndTrafficLight[1].Z, 5);
    EXPECT_EQ(road.StartTrafficLight[0].Z, -2.5f);
    // This line separates its numbers with a blank and a tab, and its values have no decimals.
    EXPECT_EQ(road.StartTrafficLight[1].Z, -4);
    // The count is 1 but four points are read, as a section here takes four lines.
    ASSERT_EQ(road.Sections.Count(), 4);
    EXPECT_EQ(road.Sections[3]->X, 3.25f);
    EXPECT_EQ(road.Sections[3]->Y, 0.5f);
    ASSERT_EQ(bai.Intersections.Count(), 1);
    EXPECT_EQ(bai.Intersections[0]->X, -10.5f);
    EXPECT_EQ(bai.Intersections[0]->Z, 3.25f);

    bai.LoadFromFile(dir / "city_bai.txt");  // appends
    EXPECT_EQ(bai.Roads.Count(), 2);
    EXPECT_EQ(bai.Intersections.Count(), 2);
  }
}

// The text before the number is skipped, and a line without a number gives 0. From the number on
// the rest of the line has to convert, so the brace after the 2 raises.
TEST(ParseBaiInt, TakesTheNumberFromItsFirstDigitOrSign) {
  EXPECT_EQ(ParseBaiInt("  EndIntersection: -1"), -1);
  EXPECT_EQ(ParseBaiInt("  Sections: 12"), 12);
  EXPECT_EQ(ParseBaiInt("  EndIntersection:"), 0);
  EXPECT_THROW(ParseBaiInt("  EndIntersection: 2 {"), EConvertError);
}

TEST(CBAITxt, DamagedBlocksRaiseAndKeepWhatWasReadBefore) {
  const struct {
    const char* text;
    int roads;
  } cases[] = {
      {"Road 1 {\n}\nRoad 2 {\n  EndTrafficLight: 1 2\n  3 4 5\n}\n", 1},  // two numbers
      {"Road 1 {\n}\nRoad 2 {\n  EndTrafficLight: 1 2 3\n", 1},            // no second line
      {"Road 1 {\n  Sections: 1000000000\n  1 2 3\n  4 5 6\n", 0},         // count beyond the text
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteText(dir / "bad_bai.txt", c.text);
    CBAITxt bai;
    // The huge count has just two lines behind it. At four lines a section it would ask for
    // 4000000000, more than a 32-bit int can hold, so the reader has to stop at the end of the
    // text.
    EXPECT_THROW(bai.LoadFromFile(dir / "bad_bai.txt"), Exception);
    // The block in which the error occurs is not counted: two cases keep Road 1, and the last
    // keeps nothing.
    EXPECT_EQ(bai.Roads.Count(), c.roads);
  }
  // A block that never closes ends with the file.
  test::WriteText(dir / "open_bai.txt", "Intersection 1 {\n  Center: 1 2 3\n");
  CBAITxt bai;
  bai.LoadFromFile(dir / "open_bai.txt");
  ASSERT_EQ(bai.Intersections.Count(), 1);
  EXPECT_EQ(bai.Intersections[0]->Y, 2);
  EXPECT_THROW(bai.LoadFromFile(dir / "missing_bai.txt"), EFOpenError);
}

}  // namespace
}  // namespace quenby

/*
 * Compiles small road networks with GenerateBai and checks what ends up on disk: the bytes of the
 * route map, the log and the names in the folder. CompileText writes a text into a temporary
 * folder, runs the compile and collects the results; DecodeRouteMap turns the bytes into fields,
 * which are compared with values worked out by hand. The later tests make the output, the input or
 * the log fail and check which files are left. The expected values rest on the numbers in
 * kTownText, so a change there has to be carried over here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "builder/genbai.h"
#include "genbaifixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "routemapdecoder.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::CompileText;
using test::DecodedRoad;
using test::DecodeRouteMap;

constexpr std::uint32_t kPattern = 0xCDCDCDCDu;

// EXPECT_FLOAT_EQ allows 4 units in the last place, because results of divisions and square roots,
// such as 2/3 or -0.8, need not match a literal bit for bit.
void ExpectPoint(const CVertex3D& actual, float x, float y, float z) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.z, z);
}

// ASSERT_EQ leaves just this function, which keeps the loop from indexing past the end of
// expected; the calling test goes on with its next check.
void ExpectPoints(const std::vector<CVertex3D>& actual, const std::vector<CVertex3D>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(actual[i], expected[i].x, expected[i].y, expected[i].z);
  }
}

// The words depend on the lanes of one side: the roads below have 3 x (lanes + 1) zeros, then 2 x
// (4 - lanes) patterns. One lane gives 6 and 6, two lanes 9 and 4, no lane 3 and 8, four lanes 15
// and 0.
std::vector<std::uint32_t> Unknown(int zeros, int patterns) {
  std::vector<std::uint32_t> words(zeros, 0);
  words.insert(words.end(), patterns, kPattern);
  return words;
}

// The text numbers roads and intersections from 1 and the route map from 0, so the indices
// expected here are one lower than in kTownText. The text's 0 for a dead end becomes -1.
TEST(GenerateBai, CompilesATownIntoARouteMapReadBackFieldByField) {
  test::TempDir dir;
  const auto outcome = CompileText(dir, test::kTownText);
  ASSERT_TRUE(outcome.ok) << outcome.LastLogLine();
  EXPECT_EQ(outcome.LastLogLine(), "Done, good luck!");

  // 8 + roads (200 + 2B + 144 S + 16 (L + R) S + 4 (L + R)) + intersections (18 + 4 n)
  // + 4 + two block tables (2 + (blocks + 1) x (2 + 2 x roads)).
  const std::size_t roadBytes =
      (200 + 2 + 432 + 96 + 8) + (200 + 2 + 144 + 32 + 8) + (200 + 4 + 288 + 160 + 20);
  // Intersection 1 lists one road (18 + 4), the other two list two each (18 + 8).
  const std::size_t intersectionBytes = 22 + 26 + 26;
  // With 6 blocks and 3 roads a table takes 2 + 7 x 8 = 58 bytes; the whole is 8 + 1796 + 74 + 4 +
  // 116 = 1998 bytes.
  EXPECT_EQ(outcome.routeMap.size(), 8 + roadBytes + intersectionBytes + 4 + 2 * (2 + 7 * 8));

  const auto map = DecodeRouteMap(outcome.routeMap);
  ASSERT_TRUE(map.whole);
  EXPECT_EQ(map.magic, "CAI1");
  EXPECT_EQ(map.intersectionCount, 3);
  ASSERT_EQ(map.roadCount, 3);

  {
    SCOPED_TRACE("road 1: three sections, one lane each way");
    const DecodedRoad& road = map.roads[0];
    EXPECT_EQ(road.index, 0);
    EXPECT_EQ(road.sectionCount, 3);
    EXPECT_EQ(road.blocks, (std::vector<std::uint16_t>{2}));
    EXPECT_EQ(road.settings0, 0);
    EXPECT_EQ(road.settings1, 0.0f);
    EXPECT_EQ(road.settings2, 15.0f);
    EXPECT_EQ(road.right.lanes, 1);
    EXPECT_EQ(road.right.unknown0, 1);
    // Curbs 6 apart: the left lane a third of the way from the left curb, the right lane two
    // thirds; right lanes run from the last section back to the first.
    ExpectPoints(road.left.lanesVertices[0], {{0, 0, 1}, {4, 0, 4}, {8, 0, 7}});
    ExpectPoints(road.right.lanesVertices[0], {{8, 0, 5}, {4, 0, 2}, {0, 0, -1}});
    // Every step is (4, 0, 3) long: 5.
    EXPECT_EQ(road.left.lanesDistances[0], (std::vector<float>{0, 5, 10}));
    // Distances add up in the order of the vertices, so the right lane's 0 belongs to the last
    // section, at x = 8.
    EXPECT_EQ(road.right.lanesDistances[0], (std::vector<float>{0, 5, 10}));
    EXPECT_EQ(road.right.distance, (std::vector<float>{0, 5, 10}));
    EXPECT_EQ(road.left.distance, (std::vector<float>{0, 5, 10}));
    EXPECT_EQ(road.centralDistance, (std::vector<float>{0, 5, 10}));
    // Sidewalk centres: midway in x and z, at the outer edge's height.
    ExpectPoints(road.right.sidewalkCenter, {{0, 0.25f, -4}, {4, 0.25f, -1}, {8, 0.25f, 2}});
    ExpectPoints(road.left.sidewalkCenter, {{0, 0.25f, 4}, {4, 0.25f, 7}, {8, 0.25f, 10}});
    ExpectPoints(road.right.curb, {{0, 0, -3}, {4, 0, 0}, {8, 0, 3}});
    ExpectPoints(road.left.outerEdge, {{0, 0.25f, 5}, {4, 0.25f, 8}, {8, 0.25f, 11}});
    ExpectPoints(road.center, {{0, 0, 0}, {4, 0, 3}, {8, 0, 6}});
    // Unit vector from the centre to the right curb: (0, 0, -3) brought to length 1.
    ExpectPoints(road.xOrientation, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    ExpectPoints(road.yOrientation, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    // Back along the road; at section 0 towards intersection 1 at (-4, 0, -3).
    ExpectPoints(road.zOrientation, {{-0.8f, 0, -0.6f}, {-0.8f, 0, -0.6f}, {-0.8f, 0, -0.6f}});
    // The x orientation turned a quarter about y: (x, y, z) becomes (-z, y, x), so (0, 0, -1)
    // gives (1, 0, 0).
    ExpectPoints(road.zOrientationFromX, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(road.right.unknown, Unknown(6, 6));
    EXPECT_EQ(road.left.unknown, Unknown(6, 6));
    EXPECT_EQ(road.end.intersection, 1);
    EXPECT_EQ(road.end.settings0, 52685);
    EXPECT_EQ(road.end.settings1, 1u);
    EXPECT_EQ(road.end.settings2, 1u);
    EXPECT_EQ(road.end.trafficLight, (std::array<float, 6>{4, 0.25f, -2, 8, 0.25f, 1}));
    EXPECT_EQ(road.start.intersection, 0);
    EXPECT_EQ(road.start.trafficLight, (std::array<float, 6>{4, 0.25f, 8, 0, 0.25f, 5}));
  }
  {
    SCOPED_TRACE("road 2: one section, two right lanes and none on the left");
    const DecodedRoad& road = map.roads[1];
    EXPECT_EQ(road.index, 1);
    EXPECT_EQ(road.left.lanes, 0);
    ASSERT_EQ(road.right.lanes, 2);
    // Curbs at x = 12 (left, y 1) and 15 (right, y 0): three steps of 1.
    ExpectPoints(road.right.lanesVertices[0], {{13, 2.0f / 3, 14}});
    // Right lane k lies (left lanes + k + 1) steps from the left curb, here 2 steps: x = 12 + 2
    // and y = 1 - 2/3.
    ExpectPoints(road.right.lanesVertices[1], {{14, 1.0f / 3, 14}});
    EXPECT_TRUE(road.left.lanesVertices.empty());
    EXPECT_EQ(road.right.lanesDistances[1], (std::vector<float>{0}));
    EXPECT_EQ(road.centralDistance, (std::vector<float>{0}));
    ExpectPoints(road.center, {{13.5f, 0.5f, 14}});  // the centre line averages the height
    ExpectPoints(road.right.sidewalkCenter, {{15.5f, 0.2f, 14}});
    ExpectPoints(road.left.sidewalkCenter, {{11.5f, 1.2f, 14}});
    const float norm = std::sqrt(2.5f);
    // From the centre (13.5, 0.5, 14) to the right curb (15, 0, 14) is (1.5, -0.5, 0), of length
    // sqrt(2.25 + 0.25). The road's cross slope stays in the vector.
    ExpectPoints(road.xOrientation, {{1.5f / norm, -0.5f / norm, 0}});
    ExpectPoints(road.zOrientationFromX, {{0, -0.5f / norm, 1.5f / norm}});
    // From the section's centre to intersection 2 at (13.5, 0.5, 8).
    ExpectPoints(road.zOrientation, {{0, 0, -1}});
    EXPECT_EQ(road.right.unknown, Unknown(9, 4));
    EXPECT_EQ(road.left.unknown, Unknown(3, 8));
    EXPECT_EQ(road.end.intersection, 2);
    EXPECT_EQ(road.start.intersection, 1);
  }
  {
    SCOPED_TRACE("road 3: from a dead end, four right lanes and one left");
    const DecodedRoad& road = map.roads[2];
    EXPECT_EQ(road.blocks, (std::vector<std::uint16_t>{6, 5}));
    EXPECT_EQ(road.settings0, 2);
    EXPECT_EQ(road.settings1, 0.5f);
    EXPECT_EQ(road.settings2, 20.0f);
    EXPECT_EQ(road.right.trams, 1);
    EXPECT_EQ(road.right.trains, 2);
    EXPECT_EQ(road.right.unknown0, 3);
    EXPECT_EQ(road.right.unknown1, 4);
    EXPECT_EQ(road.left.trams, 5);
    EXPECT_EQ(road.left.trains, 6);
    EXPECT_EQ(road.left.unknown0, 7);
    EXPECT_EQ(road.left.unknown1, 8);
    ASSERT_EQ(road.right.lanes, 4);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const float z = 24.0f - static_cast<float>(k);  // 6 steps of 1 from the left curb at 26
      ExpectPoints(road.right.lanesVertices[k], {{28, 0, z}, {20, 0, z}});
      EXPECT_EQ(road.right.lanesDistances[k], (std::vector<float>{0, 8}));
    }
    ExpectPoints(road.left.lanesVertices[0], {{20, 0, 25}, {28, 0, 25}});
    EXPECT_EQ(road.right.unknown, Unknown(15, 0));
    EXPECT_EQ(road.left.unknown, Unknown(6, 6));
    // No start intersection: section 0 looks back the way section 1 does.
    ExpectPoints(road.zOrientation, {{-1, 0, 0}, {-1, 0, 0}});
    EXPECT_EQ(road.start.intersection, -1);
    EXPECT_EQ(road.end.intersection, 2);
  }

  ASSERT_EQ(map.intersections.size(), 3u);
  EXPECT_EQ(map.intersections[1].index, 1);
  EXPECT_EQ(map.intersections[1].block, 3);
  ExpectPoint(map.intersections[1].center, 13.5f, 0.5f, 8);
  // The order of the text is kept: "Roads: 2 2 1" is a count of 2, then roads 2 and 1, stored as 1
  // and 0.
  EXPECT_EQ(map.intersections[1].roads, (std::vector<std::uint32_t>{1, 0}));
  EXPECT_EQ(map.intersections[2].roads, (std::vector<std::uint32_t>{2, 1}));

  EXPECT_EQ(map.blockEntryCount, 8u);  // "nBlocks: 6" + 2
  // One 0 word for the first entry, then 7 entries of a road count and 3 road indices: 1 + 7 x 4 =
  // 29 words, the 58 bytes of the size check.
  std::vector<std::uint16_t> table{0};
  for (int entry = 0; entry < 7; ++entry) table.insert(table.end(), {3, 0, 1, 2});
  EXPECT_EQ(map.blockTables[0], table);
  EXPECT_EQ(map.blockTables[1], table);
}

// Both compiles use one folder because the log quotes the full paths. The comma stays set until
// the end of the test, so the first compile has to come before it.
TEST(GenerateBai, WritesTheSameRouteMapAndLogInEveryLocale) {
  test::TempDir dir;
  const auto withPoint = CompileText(dir, test::kTownText);
  test::ScopedDecimalSeparator comma(',');
  const auto withComma = CompileText(dir, test::kTownText);
  ASSERT_TRUE(withComma.ok);
  EXPECT_EQ(withComma.routeMap, withPoint.routeMap);
  EXPECT_EQ(withComma.log, withPoint.log);
}

TEST(GenerateBai, BlockTablesListEveryRoadInEveryEntryButTheFirst) {
  // No blocks in the layout still gives the two extra entries: 0, then one entry of all roads.
  std::string text = test::kTownText;
  text.replace(text.find("nBlocks: 6"), 10, "nBlocks: 0");
  test::TempDir dir;
  const auto outcome = CompileText(dir, text);
  ASSERT_TRUE(outcome.ok);
  // The route map ends with the 4-byte entry count and two tables of 2 + 1 x 8 = 10 bytes.
  const test::Bytes tail(outcome.routeMap.end() - 4 - 2 * 10, outcome.routeMap.end());
  const test::Bytes expected =
      test::ByteBuilder().U32(2).U16(0).U16(3).U16(0).U16(1).U16(2).U16(0).U16(3).U16(0).U16(1).U16(
          2);
  EXPECT_EQ(tail, expected);
}

// The first compile serves to measure the log. Both outputs are then overwritten with old
// contents, so that any change made by the failing compile shows.
TEST(GenerateBai, AFailedWriteAnswersFalseAndKeepsTheOldRouteMap) {
  test::TempDir dir;
  const auto first = CompileText(dir, test::kTownText);
  ASSERT_TRUE(first.ok);
  const test::Bytes old{'o', 'l', 'd'};
  test::WriteBytes(dir / "town.bai", old);
  test::WriteText(dir / "town_log.txt", "old log");

  // Enough for the log up to "Writing ..." and 100 bytes of the route map.
  std::size_t logBytes = 0;
  // The last line, "Done, good luck!", is left out because it follows the route map; the 2 is for
  // the line end. The second compile has the same paths, so its log is as long up to there.
  for (std::size_t i = 0; i + 1 < first.log.size(); ++i) logBytes += first.log[i].size() + 2;
  {
    // The town's route map takes 1998 bytes, so 100 run out in the middle of it. The enclosing
    // block ends the failure before the files are read back.
    TScopedWriteFailure failure(static_cast<std::int64_t>(logBytes) + 100);
    EXPECT_FALSE(GenerateBai(dir / "town_bai.txt", dir / "town.bai", dir / "town_log.txt"));
  }
  EXPECT_EQ(test::ReadBytes(dir / "town.bai"), old);
  EXPECT_EQ(test::ReadText(dir / "town_log.txt"), "old log");
  EXPECT_EQ(dir.Names(), (std::vector<AnsiString>{"town.bai", "town_bai.txt", "town_log.txt"}));
}

TEST(GenerateBai, ARouteMapThatCannotBeCreatedOrPutInPlaceIsLogged) {
  struct Case {
    const char* name;
    const char* output;  // inside the test folder
    const char* logLine;
  };
  const Case cases[] = {
      {"missing folder", "no/such/town.bai", "Couldn't create output file"},
      {"a folder in the way", "folder.bai", "Couldn't write output file; the old one is kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    ASSERT_TRUE(CreateDir(dir / "folder.bai"));
    // A file inside keeps the folder from being empty, so neither a rename onto it nor a plain
    // removal can clear the way.
    test::WriteText(dir / "folder.bai/keep.txt", "x");
    test::WriteText(dir / "town_bai.txt", test::kTownText);
    EXPECT_FALSE(GenerateBai(dir / "town_bai.txt", dir / c.output, dir / "town_log.txt"));
    const auto log = test::SplitLines(test::ReadText(dir / "town_log.txt"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), c.logLine);
    // Everything was computed before the output was tried.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Calculating splines, distances and orientation matrices..."),
              log.end());
    // A temporary file left behind would add a name to this list.
    EXPECT_EQ(dir.Names(), (std::vector<AnsiString>{"folder.bai", "town_bai.txt", "town_log.txt"}));
  }
}

TEST(GenerateBai, AnInputThatCannotBeOpenedLeavesTheOldLogAlone) {
  test::TempDir dir;
  test::WriteText(dir / "town_log.txt", "old log");
  EXPECT_FALSE(GenerateBai(dir / "missing_bai.txt", dir / "town.bai", dir / "town_log.txt"));
  EXPECT_FALSE(GenerateBai("", dir / "town.bai", dir / "town_log.txt"));
  EXPECT_EQ(test::ReadText(dir / "town_log.txt"), "old log");
  EXPECT_FALSE(FileExists(dir / "town.bai"));
  // Nor is a compile without a log.
  test::WriteText(dir / "town_bai.txt", test::kTownText);
  // The input exists by now, so the empty log name is what makes this compile fail; CompileBai
  // answers 0 for that.
  EXPECT_EQ(CompileBai((dir / "town_bai.txt").c_str(), (dir / "town.bai").c_str(), ""), 0);
  EXPECT_FALSE(FileExists(dir / "town.bai"));
}

}  // namespace
}  // namespace quenby

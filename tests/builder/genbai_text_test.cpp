/*
 * Feeds texts to GenerateBai and checks how they are read: which layouts compile to the same route
 * map, which are refused and for what reason, and what the log says line by line. Cases are made
 * by cutting or replacing pieces of kTownText and kLaneText and compiled through CompileText in a
 * temporary folder. A text with words in it that is refused leaves its reason on the last but one
 * log line and "Error in input file" on the last, and no new route map. BaiSizeError is also
 * called directly, on a map filled in by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "builder/genbai.h"
#include "builder/genbaimap.h"
#include "builder/genbaiwriter.h"
#include "genbaifixture.h"
#include "platform/paths.h"
#include "routemapdecoder.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::CompileText;

// One road of two sections between one intersection and a dead end, small enough to follow
// every log line by hand.
constexpr char kLaneText[] =
    "nRoads: 1\r\n"
    "nIntersections: 1\r\n"
    "nBlocks: 10\r\n"
    "\r\n"
    "Road 1 {\r\n"
    "  Blocks: 1 3\r\n"
    "  Settings: 0 0.0 15.0\r\n"
    "  RightLanes: 1\r\n"
    "  RightTrams: 0\r\n"
    "  RightTrains: 0\r\n"
    "  RightUnknown0: 1\r\n"
    "  RightUnknown1: 0\r\n"
    "  LeftLanes: 1\r\n"
    "  LeftTrams: 0\r\n"
    "  LeftTrains: 0\r\n"
    "  LeftUnknown0: 1\r\n"
    "  LeftUnknown1: 0\r\n"
    "  EndIntersection: 0\r\n"
    "  EndSettings: 52685 1 0\r\n"
    "  EndTrafficLight: 1000000 0 0.5\r\n"
    "                   2 0 1\r\n"
    "  StartIntersection: 1\r\n"
    "  StartSettings: 52685 1 1\r\n"
    "  StartTrafficLight: 0 0 0\r\n"
    "                     0 0 -1\r\n"
    "  Sections: 2\r\n"
    "    0 0.25 -2\r\n"
    "    0 0 -1\r\n"
    "    0 0 2\r\n"
    "    0 0.25 3\r\n"
    "    4 0.25 1\r\n"
    "    4 0 2\r\n"
    "    4 0 5\r\n"
    "    4 0.25 6\r\n"
    "}\r\n"
    "\r\n"
    "Intersection 1 {\r\n"
    "  Block: 4\r\n"
    "  Center: -3 0 -3.5\r\n"
    "  Roads: 1 1\r\n"
    "}\r\n";

// Compares the whole log, so a change to a label, a tab or the order of the steps has to be made
// here as well.
TEST(GenerateBai, LogsEveryValueReadAndComputed) {
  test::TempDir dir;
  const auto outcome = CompileText(dir, kLaneText);
  ASSERT_TRUE(outcome.ok);
  // Some values differ from the text. "nBlocks: 10" is logged as 12, with the two extra block
  // table entries; road and intersection numbers are logged one lower, so the dead end's 0 shows
  // as an unsigned 4294967295; 1000000 is printed with six significant digits as 1e+06. Right
  // lanes run backwards, so "R1,S1,RLn1" is the point at the last section: curbs at z = 2 and 5,
  // three steps of 1, right lane at 3. The "(nu)" line is the vector from the centre to the right
  // curb before it is brought to length 1.
  const std::vector<std::string> expected{
      "Brackwater BAI compiler by Dunmere. Version: 2004-10-15.",
      "",
      "Reading '" + (dir / "town_bai.txt") + "'...",
      "",
      "Header",
      " Roads\t\t: 1",
      " Intersections\t: 1",
      " PSDL Blocks\t: 12",
      "",
      "Road 1",
      " Blocks\t\t\t: 1 { 3 }",
      " Settings\t\t: 0, 0, 15",
      " RightLanes\t\t: 1",
      " RightTrams\t\t: 0",
      " RightTrains\t\t: 0",
      " RightUnknown0\t\t: 1",
      " RightUnknown1\t\t: 0",
      " LeftLanes\t\t: 1",
      " LeftTrams\t\t: 0",
      " LeftTrains\t\t: 0",
      " LeftUnknown0\t\t: 1",
      " LeftUnknown1\t\t: 0",
      " EndIntersection\t: 4294967295",
      " EndSettings\t\t: 52685, 1, 0",
      " EndTrafficLight\t: 1e+06, 0, 0.5 Orientation: 2, 0, 1",
      " StartIntersection\t: 0",
      " StartSettings\t\t: 52685, 1, 1",
      " StartTrafficLight\t: 0, 0, 0 Orientation: 0, 0, -1",
      " Sections\t\t: 2\t{ 0, 0.25, -2",
      "\t\t\t\t  0, 0, -1",
      "\t\t\t\t  0, 0, 2",
      "\t\t\t\t  0, 0.25, 3",
      "\t\t\t\t  4, 0.25, 1",
      "\t\t\t\t  4, 0, 2",
      "\t\t\t\t  4, 0, 5",
      "\t\t\t\t  4, 0.25, 6",
      "\t\t\t\t  }",
      "",
      "Intersection 1",
      " Block\t: 4",
      " Center\t: -3, 0, -3.5",
      " Roads\t: 1 { 0 }",
      "",
      "Calculating splines, distances and orientation matrices...",
      " bai.roads[0].right.unknown[3] = 0",
      " bai.roads[0].left.unknown[3] = 0",
      " R1,S1,RSwC\t: 0,\t0.25,\t-1.5",
      " R1,S1,LSwC\t: 0,\t0.25,\t2.5",
      " R1,S1,Cntr\t: 0,\t0,\t0.5",
      " R1,S1,RLn1\t: 4,\t0,\t3",
      " [0].right.lanesDistances[0][0] = 0",
      " R1,S1,LLn1\t: 0,\t0,\t1",
      " [0].left.lanesDistances[0][0] = 0",
      " [0].right.distance[0] = 0",
      " [0].left.distance[0] = 0",
      " [0].centralDistance[0] = 0",
      " bai.roads[0].xOrientation[0] (nu)\t: 0,\t0,\t-1.5",
      " bai.roads[0].xOrientation[0]\t: 0,\t0,\t-1",
      " bai.roads[0].zOrientation[0]\t: -0.6,\t0,\t-0.8",
      " R1,S2,RSwC\t: 4,\t0.25,\t1.5",
      " R1,S2,LSwC\t: 4,\t0.25,\t5.5",
      " R1,S2,Cntr\t: 4,\t0,\t3.5",
      " R1,S2,RLn1\t: 0,\t0,\t0",
      " [0].right.lanesDistances[0][1] = 5",
      " R1,S2,LLn1\t: 4,\t0,\t4",
      " [0].left.lanesDistances[0][1] = 5",
      " [0].right.distance[1] = 5",
      " [0].left.distance[1] = 5",
      " [0].centralDistance[1] = 5",
      " bai.roads[0].xOrientation[1] (nu)\t: 0,\t0,\t-1.5",
      " bai.roads[0].xOrientation[1]\t: 0,\t0,\t-1",
      " bai.roads[0].zOrientation[1]\t: -0.8,\t0,\t-0.6",
      "",
      "Writing '" + (dir / "town.bai") + "'...",
      "Done, good luck!",
  };
  EXPECT_EQ(outcome.log, expected);
}

// The town's road bodies and the rest, to put them together in other orders.
struct TownParts {
  // header, the three roads in order and intersections, joined again, give kTownText unchanged;
  // roads[0] holds "Road 1".
  std::string header, roads[3], intersections;
};

// Each part runs up to the start of the next one, blank lines included. The lengths are
// differences of positions, so this relies on the town listing its roads in the order 1, 2, 3 with
// the intersections after them.
TownParts SplitTown() {
  const std::string& town = test::kTownText;
  TownParts parts;
  const auto road = [&](int n) { return town.find("Road " + std::to_string(n) + " {"); };
  parts.header = town.substr(0, road(1));
  parts.roads[0] = town.substr(road(1), road(2) - road(1));
  parts.roads[1] = town.substr(road(2), road(3) - road(2));
  const auto intersections = town.find("Intersection 1 {");
  parts.roads[2] = town.substr(road(3), intersections - road(3));
  parts.intersections = town.substr(intersections);
  return parts;
}

// Changes the first match and no other, so "  RightTrams: 0" means road 1's line. If from is
// absent the test fails: otherwise an edit to kTownText could leave a case compiling the unchanged
// text unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, as an empty string matches at every position and the loop would
// not end.
std::string ReplacedEverywhere(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Each variant must give the same bytes as the plain town, which also proves that the extra or
// earlier values in it were dropped.
TEST(GenerateBai, ReadsTheTextByKeywordWhateverItsOrderAndLayout) {
  const TownParts parts = SplitTown();
  const std::string& town = test::kTownText;
  struct Case {
    const char* name;
    std::string text;
  };
  // Where a case adds a wrong value, the right one follows it: 7 lanes before 2, 99 blocks before
  // 6. In the repeated count, intersection 2 is first given with block 9; the second
  // "nIntersections:" discards that, and the town's own block 3 is compiled. In the last case the
  // unreadable "x" ends the reading after everything needed has been read, so the count of 6
  // stands.
  const Case cases[] = {
      {"roads by number, not by place",
       parts.header + parts.roads[2] + parts.intersections + parts.roads[0] + parts.roads[1]},
      {"LF line ends and tabs",
       ReplacedEverywhere(ReplacedEverywhere(town, "\r\n", "\n"), "  ", "\t")},
      {"a repeated keyword keeps its last value",
       Replaced(town, "  RightLanes: 2\r\n", "  RightLanes: 7\r\n  RightLanes: 2\r\n")},
      {"unknown words skipped with their numbers",
       Replaced(Replaced(town, "  Settings: 0 0.0 15.0\r\n",
                         "  Curvature: 3 4.5\r\n  Settings: 0 0.0 15.0\r\n"),
                "nBlocks:", "Comment: 12 nBlocks:")},
      {"keywords in another order",
       Replaced(Replaced(town, "  Blocks: 1 4\r\n", ""), "    11 1.2 14\r\n",
                "    11 1.2 14\r\n  Blocks: 1 4\r\n")},
      {"the last body without its brace", town.substr(0, town.rfind("}"))},
      {"a repeated count replaces the first",
       Replaced(town, "nBlocks: 6", "nBlocks: 99") + "nBlocks: 6\r\n"},
      {"a repeated intersection count starts them afresh",
       Replaced(town, "Intersection 1 {",
                "Intersection 2 { Block: 9 Center: 1 1 1 Roads: 0 }\r\nnIntersections: 3\r\n"
                "Intersection 1 {")},
      {"an unreadable number ends the text", town + "nBlocks: x\r\n"},
  };
  test::TempDir dir;
  const auto reference = CompileText(dir, town);
  ASSERT_TRUE(reference.ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that a route map from an earlier case cannot pass for this one's.
    test::TempDir caseDir;
    const auto outcome = CompileText(caseDir, c.text);
    EXPECT_TRUE(outcome.ok) << outcome.LastLogLine();
    // Logs are not compared, since they quote the folder and the values as read.
    EXPECT_EQ(outcome.routeMap, reference.routeMap);
  }
}

// Each case breaks the town in one place and names the exact reason expected in the log.
TEST(GenerateBai, RefusesATextThatIsNotAWholeNetworkAndKeepsTheOldRouteMap) {
  const std::string& town = test::kTownText;
  // If the marker is absent, find gives npos and the whole text comes back.
  const auto upTo = [&](const std::string& marker) { return town.substr(0, town.find(marker)); };
  struct Case {
    std::string text;
    std::string reason;
  };
  // Keywords match exactly, so "Road2" and "nBlocks" without its colon are unknown words that are
  // skipped, and the error is the missing road or count. Road numbers run from 1 to the count,
  // while a road may also start at intersection 0, a dead end. An unreadable number ends the text
  // where it stands: of "13,5 0,5 8" just the 13 can be read, so intersection 2 is left without a
  // centre and the reason tells both facts.
  const Case cases[] = {
      {Replaced(town, "nRoads:", "nroads:"),
       "The text begins with 'nroads:' in place of 'nRoads:'"},
      {Replaced(town, "nRoads: 3", "nRoads: three"),
       "The road count after 'nRoads:' cannot be read"},
      {Replaced(town, "Road 2 {", "Road 4 {"), "Road 4 is outside the 3 roads of 'nRoads:'"},
      {Replaced(town, "Road 2 {", "Road 0 {"), "Road 0 is outside the 3 roads of 'nRoads:'"},
      {Replaced(town, "Road 2 {", "Road 1 {"), "Road 1 is defined twice"},
      {Replaced(town, "Road 2 {", "Road2 {"), "Road 2 is not defined"},
      {Replaced(town, "  RightTrams: 0\r\n", ""), "Road 1 gives no 'RightTrams:'"},
      {Replaced(town, "    8 0.25 11\r\n", "    8 0.25 11\r\n  LeftLanes: 1\r\n"),
       "Road 1 gives 'LeftLanes:' after 'Sections:'"},
      {Replaced(town, "StartIntersection: 2", "StartIntersection: 4"),
       "Road 2 starts at intersection 4, beyond the 3 intersections"},
      {Replaced(town, "Intersection 3 {", "Intersection 5 {"),
       "Intersection 5 is outside the 3 intersections of 'nIntersections:'"},
      {Replaced(upTo("Intersection 1 {"), "nIntersections: 3\r\n", ""),
       "The text gives no 'nIntersections:'"},
      {Replaced(town, "nBlocks: 6", "nBlocks 6"), "The text gives no 'nBlocks:'"},
      {Replaced(town, "nBlocks: 6", "nBlocks: 65536"),
       "'nBlocks:' 65536 is more than the 65535 blocks that 16-bit block numbers count"},
      {upTo("Intersection 3 {"), "Intersection 3 is not defined"},
      {Replaced(town, "Center: 13.5 0.5 8", "Center: 13,5 0,5 8"),
       "Intersection 2 gives no 'Center:' (the text ends at the numbers after 'Center:', which "
       "cannot be read)"},
      {Replaced(town, "EndIntersection: 2", "EndIntersection: -1"),
       "Road 1 gives no 'EndIntersection:' (the text ends at the numbers after "
       "'EndIntersection:', which cannot be read)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    test::TempDir dir;
    const test::Bytes old{'o', 'l', 'd'};
    // CompileText returns whatever lies at the output path, so getting these bytes back shows that
    // the refused compile left the file alone.
    test::WriteBytes(dir / "town.bai", old);
    const auto outcome = CompileText(dir, c.text);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.routeMap, old);
    // Without two lines, size() - 2 below would wrap around to a huge index.
    ASSERT_GE(outcome.log.size(), 2u);
    EXPECT_EQ(outcome.log[outcome.log.size() - 2], c.reason);
    EXPECT_EQ(outcome.log.back(), "Error in input file");
  }
}

// At 16 bytes for each lane and section, 131070 lanes over 1100 sections need 2306832000 bytes,
// more than 2147483647, although the text itself is short. Both ends are dead ends, so no
// intersection is needed.
TEST(GenerateBai, RefusesLanesTimesSectionsBeyondAnyRouteMap) {
  std::string text =
      "nRoads: 1 nIntersections: 0 nBlocks: 0\r\n"
      "Road 1 { Blocks: 0 Settings: 0 0 15 RightLanes: 65535 RightTrams: 0 RightTrains: 0 "
      "RightUnknown0: 0 RightUnknown1: 0 LeftLanes: 65535 LeftTrams: 0 LeftTrains: 0 "
      "LeftUnknown0: 0 LeftUnknown1: 0 EndIntersection: 0 EndSettings: 0 0 0 "
      "EndTrafficLight: 0 0 0 0 0 0 StartIntersection: 0 StartSettings: 0 0 0 "
      "StartTrafficLight: 0 0 0 0 0 0 Sections: 1100\r\n";
  // A section is four points: outer edge and curb on the right, then curb and outer edge on the
  // left.
  for (int p = 0; p < 1100 * 4; ++p) text += "0 0 0\r\n";
  text += "}\r\n";
  test::TempDir dir;
  const auto outcome = CompileText(dir, text);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.routeMap.empty());
  ASSERT_GE(outcome.log.size(), 2u);
  EXPECT_EQ(outcome.log[outcome.log.size() - 2],
            "Road 1: 65535 + 65535 lanes over 1100 sections are more than a route map of "
            "2147483647 bytes holds");
  EXPECT_EQ(outcome.log.back(), "Error in input file");
}

// Fills in just the counts that the size depends on. The total is the two tables plus 8 + 4 bytes
// and 200 for each of the 20000 empty roads: 5243142148 + 4000012 = 5247142160.
TEST(BaiSizeError, NamesBlockTablesTooLargeForARouteMap) {
  SBaiMap map;
  map.roadCount = 20000;
  map.roads.resize(map.roadCount);
  map.blockEntryCount = 65535 + 2;
  // Two tables of 2 + 65536 x (2 + 2 x 20000) bytes.
  EXPECT_EQ(BaiSizeError(map),
            "The route map would be 5247142160 bytes, more than the 2147483647 that it may have "
            "(its two block tables of 20000 roads in 65537 entries take 5243142148)");
  // Now the tables take 2 x (2 + 1001 x 40002) = 80084008 bytes, which fits; an empty string means
  // no error.
  map.blockEntryCount = 1000 + 2;
  EXPECT_EQ(BaiSizeError(map), "");
}

// A text without a single word stops before the "Reading" line and gets no "Error in input file"
// either, unlike the other refusals.
TEST(GenerateBai, AnEmptyTextFailsWithOnlyTheBanner) {
  for (const char* text : {"", " \r\n\t\r\n"}) {
    test::TempDir dir;
    const auto outcome = CompileText(dir, text);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.routeMap.empty());
    EXPECT_EQ(outcome.log, (std::vector<std::string>{
                               "Brackwater BAI compiler by Dunmere. Version: 2004-10-15.", ""}));
  }
}

// Tries each length from nothing to the full text. A cut must never give a half-filled route map:
// either it decodes whole with its one road, or there is none.
TEST(GenerateBai, ATextCutAtAnyByteCompilesOrIsRefused) {
  const std::string text = kLaneText;
  test::TempDir dir;
  int compiled = 0;
  for (std::size_t size = 0; size <= text.size(); ++size) {
    SCOPED_TRACE(size);
    // A refused compile keeps an older route map, so one left from another length would be
    // mistaken for this one's output.
    DeleteFile(dir / "town.bai");
    const auto outcome = CompileText(dir, text.substr(0, size));
    if (outcome.ok) {
      ++compiled;
      const auto map = test::DecodeRouteMap(outcome.routeMap);
      EXPECT_TRUE(map.whole);
      EXPECT_EQ(map.roadCount, 1);
    } else {
      EXPECT_TRUE(outcome.routeMap.empty());
      ASSERT_FALSE(outcome.log.empty());
      // Two lines are the banner and its blank line, the log of the empty text at size 0.
      const bool banner = outcome.log.size() == 2;
      EXPECT_TRUE(banner || outcome.LastLogLine() == "Error in input file")
          << outcome.LastLogLine();
    }
  }
  // Cut anywhere from the end of the last road number on, the text is whole.
  EXPECT_EQ(compiled, static_cast<int>(text.size() - text.rfind("1 1") - 2));
}

}  // namespace
}  // namespace quenby

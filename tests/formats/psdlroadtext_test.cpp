/*
 * Checks the road text that ExportRoadText writes for a layout, along with the intersection lookup
 * AddRoadToIntersection. Most tests build a layout with AddTwoIntersections or
 * AddRoadsAtOneIntersection, run it through Export, which writes to a temporary folder and reads
 * the lines back, and compare either the whole text or the lines with one prefix. Exporting also
 * changes the layout: roads are recorded in the Roads list of the intersection blocks, which is
 * why the layout is passed by non-const reference. The remaining tests cover failures, where
 * neither a new file nor a changed old one may be left behind.
 */
#include <gtest/gtest.h>

#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/stringlist.h"
#include "support/files.h"
#include "support/psdl_layouts.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;
using Lines = std::vector<AnsiString>;

// Names for the three bool arguments of ExportRoadText, in their order. A call passes the negated
// name for the opposite choice, so !kDeadEnds leaves dead ends out.
constexpr bool kDeadEnds = true;
constexpr bool kWithoutSidewalks = true;
constexpr bool kByBlockType = true;

// Two intersections (blocks 0 and 2) on the vertices 0-3 and 4-7, and between them block 1,
// a road with sidewalks from vertex 0 to vertex 7.
void AddTwoIntersections(CPSDL& layout) {
  for (float z : {1.25f, 11.75f})
    for (float x : {0.5f, 1.5f, 2.5f, 3.5f}) layout.Vertices.Emplace(x, 0.0f, z);
  // Raises one vertex by a value a float can't hold exactly. It shows in the text as
  // 0.100000001490116, and a quarter of it as the height of the second intersection's center.
  layout.Vertices[6]->y = 0.1f;
  AddBlock(layout, BlockType::Intersection, {0, 1, 2, 3});
  CPSDLBlock& road = AddBlock(layout, BlockType::Road, {});
  // Eight references make two rows of four, which the text reports as two sections. The first and
  // the last reference, 0 and 7, decide which intersections the road touches.
  AddAttribute<CAttribute_000x>(road, AttributeId::RoadWithSidewalks, {0, 1, 2, 3, 4, 5, 6, 7});
  AddBlock(layout, BlockType::Intersection, {4, 5, 6, 7});
}

Lines Export(CPSDL& layout, bool deadEnds, bool withoutSidewalks, bool byBlockType,
             bool* result = nullptr) {
  TempDir dir;
  const AnsiString path = dir / "city_bai.txt";
  const bool written = layout.ExportRoadText(path, deadEnds, withoutSidewalks, byBlockType);
  if (result) *result = written;
  TStringList text;
  // The lines are read while dir is still in scope, since the file lives in that temporary folder.
  text.LoadFromFile(path);
  return text.Lines();
}

const Lines kLanes = {"",
                      "  RightLanes: 1",
                      "  RightTrams: 0",
                      "  RightTrains: 0",
                      "  RightUnknown0: 1",
                      "  RightUnknown1: 0",
                      "",
                      "  LeftLanes: 1",
                      "  LeftTrams: 0",
                      "  LeftTrains: 0",
                      "  LeftUnknown0: 1",
                      "  LeftUnknown1: 0",
                      ""};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Roads, intersections and blocks are numbered from 1 here, and lists begin with their length:
// "Blocks: 1 2" is one block, the one at index 1. A center is the mean of the perimeter points, so
// x is (0.5 + 1.5 + 2.5 + 3.5) / 4 = 2. The end lights stand on vertices 6 and 7, the start lights
// on vertices 1 and 0.
const Lines kTwoIntersectionsText = Join({
    {"nRoads: 1", "nIntersections: 2", "nBlocks: 3", "",  //
     "Road 1 {", "  Blocks: 1 2", "  Settings: 0 0.0 15.0"},
    kLanes,
    {"  EndIntersection: 2",
     "  EndSettings: 52685 1 0",
     "  EndTrafficLight: 2.5 0.100000001490116 11.75",
     "                   3.5 0 11.75",
     "",
     "  StartIntersection: 1",
     "  StartSettings: 52685 1 0",
     "  StartTrafficLight: 1.5 0 1.25",
     "                     0.5 0 1.25",
     "",
     "  Sections: 2",
     "    0.5 0 1.25",
     "    1.5 0 1.25",
     "    2.5 0 1.25",
     "    3.5 0 1.25",
     "    0.5 0 11.75",
     "    1.5 0 11.75",
     "    2.5 0.100000001490116 11.75",
     "    3.5 0 11.75",
     "}",
     "",
     "Intersection 1 {",
     "  Block: 1",
     "  Center: 2 0 1.25",
     "  Roads: 1 1",
     "}",
     "",
     "Intersection 2 {",
     "  Block: 3",
     "  Center: 2 0.025000000372529 11.75",
     "  Roads: 1 1",
     "}",
     ""},
});

TEST(ExportRoadText, WritesRoadsAndIntersectionsTheSameInEveryLocale) {
  for (char separator : {'.', ','}) {
    // Under a decimal comma the file must still use points, so one expected text serves both
    // passes.
    ScopedDecimalSeparator locale(separator);
    CPSDL layout;
    AddTwoIntersections(layout);
    bool result = false;
    EXPECT_EQ(Export(layout, !kDeadEnds, !kWithoutSidewalks, kByBlockType, &result),
              kTwoIntersectionsText)
        << separator;
    EXPECT_TRUE(result);
    ASSERT_EQ(layout.Blocks[2]->Roads.Count(), 1);
    EXPECT_EQ(layout.Blocks[2]->Roads[0]->Position, 3);  // vertex 7 is its fourth point
  }
}

TEST(ExportRoadText, TheFileEndsEveryLineWithCarriageReturnAndLineFeed) {
  TempDir dir;
  CPSDL layout;
  AddBlock(layout, BlockType::Ground, {});
  // Without a road the call returns false but still writes the file: the three counts and an empty
  // line.
  EXPECT_FALSE(
      layout.ExportRoadText(dir / "x_bai.txt", kDeadEnds, kWithoutSidewalks, kByBlockType));
  EXPECT_EQ(ReadText(dir / "x_bai.txt"), "nRoads: 0\r\nnIntersections: 0\r\nnBlocks: 1\r\n\r\n");
}

TEST(ExportRoadText, RoadsWithoutSidewalksMirrorTheirEndsAndDoubleTheirPoints) {
  CPSDL layout;
  AddTwoIntersections(layout);
  layout.Blocks[1]->Attributes.Clear();
  AddAttribute<CAttribute_001x>(*layout.Blocks[1], AttributeId::RoadWithoutSidewalks, {0, 1, 4, 7});

  // A strip without sidewalks is no road unless the caller asks for such strips.
  EXPECT_EQ(Export(layout, kDeadEnds, !kWithoutSidewalks, kByBlockType)[0], "nRoads: 0");
  const Lines lines = Export(layout, !kDeadEnds, kWithoutSidewalks, kByBlockType);
  // Skips 20 lines: four of file head, three that open the road and the 13 of kLanes.
  const Lines road(lines.begin() + 20, lines.begin() + 40);
  // Rows hold two points here. Each light pair is the row's outer point and its partner mirrored
  // through it: 2 * 3.5 - 0.5 = 6.5 at the end and 2 * 0.5 - 1.5 = -0.5 at the start. Writing each
  // point twice gives a section the four points that a road with sidewalks has.
  EXPECT_EQ(road, (Lines{"  EndIntersection: 2",
                         "  EndSettings: 52685 1 0",
                         "  EndTrafficLight: 3.5 0 11.75",
                         "                   6.5 0 11.75",  // 0.5 mirrored through 3.5
                         "",
                         "  StartIntersection: 1",
                         "  StartSettings: 52685 1 0",
                         "  StartTrafficLight: 0.5 0 1.25",
                         "                     -0.5 0 1.25",
                         "",
                         "  Sections: 2",
                         "    0.5 0 1.25",
                         "    0.5 0 1.25",
                         "    1.5 0 1.25",
                         "    1.5 0 1.25",
                         "    0.5 0 11.75",
                         "    0.5 0 11.75",
                         "    3.5 0 11.75",
                         "    3.5 0 11.75",
                         "}"}));
}

// An intersection (block 0) with the perimeter vertices 0-9, and one road block per entry of
// `roads`, each a road with sidewalks from the given start to the given end vertex. Vertices
// from 20 on lie on no intersection.
void AddRoadsAtOneIntersection(CPSDL& layout, const std::vector<std::pair<int, int>>& roads) {
  // The x of each vertex equals its number, so a coordinate in the text tells which vertex was
  // used.
  for (int v = 0; v < 30; ++v) layout.Vertices.Emplace(static_cast<float>(v), 0.0f, 0.0f);
  AddBlock(layout, BlockType::Intersection, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  for (const auto& [start, end] : roads) {
    CPSDLBlock& block = AddBlock(layout, BlockType::Road, {});
    AddAttribute<CAttribute_000x>(block, AttributeId::RoadWithSidewalks,
                                  {static_cast<std::uint16_t>(start), 25, 26, 27, 28, 29, 24,
                                   static_cast<std::uint16_t>(end)});
  }
}

Lines LinesStartingWith(const Lines& lines, const AnsiString& prefix) {
  Lines found;
  for (const AnsiString& line : lines)
    if (StartsWith(line, prefix)) found.push_back(line);
  return found;
}

TEST(ExportRoadText, RoadListsRunByDescendingPerimeterPositionAndSettingsNameTheirPlace) {
  CPSDL layout;
  AddRoadsAtOneIntersection(layout, {{4, 20}, {9, 21}, {2, 22}});
  const Lines lines = Export(layout, kDeadEnds, !kWithoutSidewalks, kByBlockType);
  // The first number is the length. The starts lie at perimeter positions 4, 9 and 2, so the
  // descending order is road 2, road 1, road 3. The last number of StartSettings is the road's
  // place in that list, counted from 0: 1 for road 1, 0 for road 2 and 2 for road 3.
  EXPECT_EQ(LinesStartingWith(lines, "  Roads: "), (Lines{"  Roads: 3 2 1 3"}));
  EXPECT_EQ(LinesStartingWith(lines, "  StartSettings: "),
            (Lines{"  StartSettings: 52685 1 1", "  StartSettings: 52685 1 0",
                   "  StartSettings: 52685 1 2"}));
  // A dead end keeps intersection 0 and its settings 0.
  EXPECT_EQ(LinesStartingWith(lines, "  EndIntersection: "), Lines(3, "  EndIntersection: 0"));
  EXPECT_EQ(LinesStartingWith(lines, "  EndSettings: "), Lines(3, "  EndSettings: 52685 1 0"));
}

TEST(ExportRoadText, DeadEndsAreLeftOutUnlessAsked) {
  CPSDL layout;
  AddRoadsAtOneIntersection(layout, {{4, 20}, {2, 3}});
  const Lines lines = Export(layout, !kDeadEnds, !kWithoutSidewalks, kByBlockType);
  EXPECT_EQ(lines[0], "nRoads: 1");
  // The dead end takes no road number: the road in block index 2 becomes road 1 and names its
  // block as 3.
  EXPECT_EQ(LinesStartingWith(lines, "  Blocks: "), (Lines{"  Blocks: 1 3"}));
  // Both ends of road 1 lie on this intersection, so it is listed twice, once for vertex 3 and
  // once for vertex 2.
  EXPECT_EQ(LinesStartingWith(lines, "  Roads: "), (Lines{"  Roads: 2 1 1"}));
  EXPECT_EQ(layout.Blocks[0]->Roads.Count(), 2);
}

TEST(ExportRoadText, ARoadWithBothEndsOnOneIntersectionTakesThePlaceFoundFromTheEnd) {
  CPSDL layout;
  AddRoadsAtOneIntersection(layout, {{1, 3}, {5, 20}});
  const Lines lines = Export(layout, kDeadEnds, !kWithoutSidewalks, kByBlockType);
  // By descending position the entries are road 2 at 5, then road 1 at 3 and at 1. Both ends of
  // road 1 report place 1, the first match, although its start on vertex 1 is the entry at place
  // 2.
  EXPECT_EQ(LinesStartingWith(lines, "  Roads: "), (Lines{"  Roads: 3 2 1 1"}));
  // Road 1 is the second entry from the end at both of its ends; road 2, a dead end, the first.
  EXPECT_EQ(LinesStartingWith(lines, "  EndSettings: "),
            (Lines{"  EndSettings: 52685 1 1", "  EndSettings: 52685 1 0"}));
  EXPECT_EQ(LinesStartingWith(lines, "  StartSettings: "),
            (Lines{"  StartSettings: 52685 1 1", "  StartSettings: 52685 1 0"}));
}

TEST(ExportRoadText, OnlyTheFirstQualifyingCountedStripOfABlockIsARoad) {
  CPSDL layout;
  AddRoadsAtOneIntersection(layout, {});
  CPSDLBlock& block = AddBlock(layout, BlockType::Road, {});
  AddAttribute<CAttribute_000x>(block, 0x02, {1, 20, 21, 22, 23, 24, 25, 2});  // fixed count
  AddAttribute<CAttribute_000x>(block, AttributeId::RoadWithSidewalks, {20, 21, 22, 23});  // no end
  AddAttribute<CAttribute_000x>(block, AttributeId::RoadWithSidewalks, {3, 21, 22, 4});
  AddAttribute<CAttribute_000x>(block, AttributeId::RoadWithSidewalks, {5, 21, 22, 6});
  AddAttribute<CAttribute_000x>(block, AttributeId::RoadWithSidewalks, {7});  // no row
  const Lines lines = Export(layout, kDeadEnds, kWithoutSidewalks, kByBlockType);
  // Two of the strips, {3, 21, 22, 4} and {5, 21, 22, 6}, have both ends on the intersection, yet
  // the block counts as one road.
  EXPECT_EQ(lines[0], "nRoads: 1");
  // The first light point is the second reference of the first row, vertex 21, whose x is 21.
  EXPECT_EQ(LinesStartingWith(lines, "  StartTrafficLight: "),
            (Lines{"  StartTrafficLight: 21 0 0"}));
}

TEST(ExportRoadText, IntersectionsAreFoundByTypeOrByCrosswalk) {
  CPSDL layout;
  AddTwoIntersections(layout);
  // Block 0 is no longer an intersection by type, but the crosswalk added next still marks it as
  // one when types are not used.
  layout.BlockTypes[0]->Value = BlockType::Ground;
  AddAttribute<CAttribute_0024>(*layout.Blocks[0], AttributeId::Crosswalk, {0, 1, 2, 3});
  AddAttribute<CAttribute_0024>(*layout.Blocks[2], AttributeId::Crosswalk, {4, 5, 6, 7});

  CPSDL byType;
  AddTwoIntersections(byType);
  byType.BlockTypes[0]->Value = BlockType::Ground;
  // Dead ends have to be allowed here: with block 0 gone as an intersection, the road's start
  // leads nowhere and is written as 0. Block 2 becomes intersection 1, because numbers count
  // intersections and not blocks.
  const Lines typed = Export(byType, kDeadEnds, !kWithoutSidewalks, kByBlockType);
  EXPECT_EQ(LinesStartingWith(typed, "nIntersections: "), (Lines{"nIntersections: 1"}));
  EXPECT_EQ(LinesStartingWith(typed, "  EndIntersection: "), (Lines{"  EndIntersection: 1"}));
  EXPECT_EQ(LinesStartingWith(typed, "  StartIntersection: "), (Lines{"  StartIntersection: 0"}));

  const Lines crossed = Export(layout, !kDeadEnds, !kWithoutSidewalks, !kByBlockType);
  EXPECT_EQ(crossed[1], "nIntersections: 2");
  EXPECT_EQ(LinesStartingWith(crossed, "  Block: "), (Lines{"  Block: 1", "  Block: 3"}));
}

TEST(ExportRoadText, AMissingBlockTypeStopsBeforeAnythingChanges) {
  ScriptedDialogs dialogs;
  TempDir dir;
  CPSDL layout;
  AddTwoIntersections(layout);
  // Leaves two types for three blocks, so index 2 is out of bounds.
  layout.BlockTypes.Delete(2);
  // The types are needed even though intersections are looked up by crosswalk in this call. The
  // throw has to come before the file is created and before any road is recorded, as the checks
  // below show.
  EXPECT_THROW(
      layout.ExportRoadText(dir / "x_bai.txt", kDeadEnds, kWithoutSidewalks, !kByBlockType),
      EListError);
  EXPECT_EQ(dialogs.messages, (Lines{"BlockTypes index of bound 2 of 2"}));
  EXPECT_FALSE(FileExists(dir / "x_bai.txt"));
  EXPECT_EQ(layout.Blocks[0]->Roads.Count(), 0);
}

TEST(ExportRoadText, RefusesMoreBlocksThanSixteenBitRoadNumbersCount) {
  TempDir dir;
  CPSDL layout;
  // The <= adds one block more than the limit allows.
  for (int b = 0; b <= kMaxLayoutBlocks; ++b) AddBlock(layout, BlockType::Ground, {});
  EXPECT_THROW(layout.ExportRoadText(dir / "x_bai.txt", kDeadEnds, kWithoutSidewalks, kByBlockType),
               EFormatLimit);
  EXPECT_FALSE(FileExists(dir / "x_bai.txt"));
}

TEST(ExportRoadText, AFileThatCannotBeWrittenRaisesAndTheOldOneStays) {
  TempDir dir;
  WriteText(dir / "x_bai.txt", "old");
  CPSDL layout;
  AddTwoIntersections(layout);
  EXPECT_THROW(
      layout.ExportRoadText(dir / "missing/x_bai.txt", kDeadEnds, kWithoutSidewalks, kByBlockType),
      EFCreateError);
  // Declared after the first call, so the failure acts on the second one alone. That call targets
  // an existing file, whose old content must survive a write that breaks off.
  TScopedWriteFailure failure(10);
  EXPECT_THROW(layout.ExportRoadText(dir / "x_bai.txt", kDeadEnds, kWithoutSidewalks, kByBlockType),
               EFCreateError);
  EXPECT_EQ(ReadText(dir / "x_bai.txt"), "old");
}

TEST(AddRoadToIntersection, NumbersOnlyIntersectionBlocksAndRecordsWhenAsked) {
  CPSDL layout;
  AddBlock(layout, BlockType::Ground, {5});
  AddBlock(layout, BlockType::Intersection, {1, 2});
  CPSDLBlock& third = AddBlock(layout, BlockType::Intersection, {3, 5});
  AddAttribute<CAttribute_0024>(third, AttributeId::Crosswalk, {3, 5, 3, 5});

  // Block 0 also holds vertex 5 but is no intersection, so it is neither matched nor counted. {1,
  // 2} is intersection 1 and the third block is 2. With the last argument false the number is
  // returned and nothing is recorded.
  EXPECT_EQ(layout.AddRoadToIntersection(5, 7, kByBlockType, false), 2);
  EXPECT_EQ(third.Roads.Count(), 0);
  EXPECT_EQ(layout.AddRoadToIntersection(5, 7, kByBlockType, true), 2);
  ASSERT_EQ(third.Roads.Count(), 1);
  EXPECT_EQ(third.Roads[0]->Road, 7);
  EXPECT_EQ(third.Roads[0]->Position, 1);
  // By crosswalk the third block is the only intersection, so the same vertex now gives 1.
  EXPECT_EQ(layout.AddRoadToIntersection(5, 8, !kByBlockType, false), 1);
  // No intersection holds vertex 9, and the answer is 0 even when recording is asked for.
  EXPECT_EQ(layout.AddRoadToIntersection(9, 8, kByBlockType, true), 0);
}

}  // namespace
}  // namespace quenby

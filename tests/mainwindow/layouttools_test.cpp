// Removing blocks by texture: which blocks go, what the blocks that stay keep, and how their
// neighbours are renumbered.
#include "mainwindow/layouttools.h"

#include <gtest/gtest.h>

#include "support/psdl_layouts.h"

namespace quenby {
namespace {

using test::Perimeter;
using test::PerimeterOf;

// Five blocks in a row, each a square whose sides it shares with the blocks beside it, each
// painted with one texture (by its texture attribute), with types 10, 11, ..., prop rules 20,
// 21, ... and a block path naming blocks 1 and 3.
//   textures: 0 "Road_A", 1 "GRASS", 2 "road_b"
//   blocks:   0 GRASS, 1 GRASS, 2 Road_A, 3 road_b, 4 texture 7 and texture -1 (none of them)
void BuildRow(CPSDL& layout) {
  for (const char* name : {"Road_A", "GRASS", "road_b"}) layout.Textures.Emplace(AnsiString(name));
  const int textures[] = {1, 1, 0, 2, 7};
  for (int b = 0; b < 5; ++b) {
    const auto v = [b](int k) { return static_cast<std::uint16_t>(2 * b + k); };
    CPSDLBlock& block =
        test::AddBlock(layout, static_cast<std::uint8_t>(10 + b), {v(0), v(2), v(3), v(1)});
    layout.PropRules.Last()->Value = static_cast<char>(20 + b);
    test::AddAttribute<CAttribute_0050_51>(block, AttributeId::Texture, {})
        .SetTextureIndex(textures[b]);
    // The sides shared with the blocks before and after.
    if (b > 0) block.Perimeters[3]->Neighbour = static_cast<std::uint16_t>(b);
    if (b < 4) block.Perimeters[1]->Neighbour = static_cast<std::uint16_t>(b + 2);
  }
  test::AddAttribute<CAttribute_0050_51>(*layout.Blocks[4], AttributeId::Texture, {}).Value = 0;
  layout.BlockPaths.Emplace()->Blocks0 = {1, 3, 0, 0};
}

class RemovingBlocks : public testing::Test {
 protected:
  void SetUp() override { BuildRow(layout); }

  std::vector<int> Types() const {
    std::vector<int> types;
    for (const CChar* t : layout.BlockTypes) types.push_back(t->Value);
    return types;
  }
  std::vector<int> PropRules() const {
    std::vector<int> rules;
    for (const CChar* r : layout.PropRules) rules.push_back(r->Value);
    return rules;
  }

  CPSDL layout;
};

TEST_F(RemovingBlocks, RemovesEveryBlockWhoseTextureNameContainsTheText) {
  struct SCase {
    const char* Text;
    int Removed;
    std::vector<int> Types;  // of the blocks that stay, in order
  };
  const SCase cases[] = {
      {"grass", 2, {12, 13, 14}},     // two neighbours in a row: none is skipped
      {"ROAD", 2, {10, 11, 14}},      // letter case does not count
      {"_", 2, {10, 11, 14}},         // part of a name
      {"", 0, {10, 11, 12, 13, 14}},  // an empty text is contained nowhere
      {"tree", 0, {10, 11, 12, 13, 14}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Text);
    layout.Clear();
    BuildRow(layout);
    EXPECT_EQ(RemoveBlocksUsingTexture(layout, c.Text), c.Removed);
    EXPECT_EQ(Types(), c.Types);
    ASSERT_EQ(layout.Blocks.Count(), static_cast<int>(c.Types.size()));
    // Each block keeps its own prop rule.
    std::vector<int> rules;
    for (int type : c.Types) rules.push_back(type + 10);
    EXPECT_EQ(PropRules(), rules);
  }
}

TEST_F(RemovingBlocks, ATextureAttributeThatNamesNoTextureMatchesNothing) {
  // "r" is in every texture name; block 4 names texture 7 of three and texture -1.
  EXPECT_FALSE(BlockUsesTexture(layout, *layout.Blocks[4], "r"));
  EXPECT_TRUE(BlockUsesTexture(layout, *layout.Blocks[3], "r"));
  EXPECT_EQ(RemoveBlocksUsingTexture(layout, "r"), 4);
  EXPECT_EQ(Types(), (std::vector<int>{14}));
}

TEST_F(RemovingBlocks, NeighboursOfTheBlocksThatStayNameTheSameBlocksOrNone) {
  // A neighbour field past the blocks names no block and must go on naming none.
  layout.Blocks[4]->Perimeters[0]->Neighbour = 9;
  ASSERT_EQ(RemoveBlocksUsingTexture(layout, "Road_A"), 1);  // block 2
  // Old blocks 0 1 3 4 are now 0 1 2 3.
  EXPECT_EQ(PerimeterOf(*layout.Blocks[0]), (Perimeter{{0, 0}, {2, 2}, {3, 0}, {1, 0}}));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[1]), (Perimeter{{2, 0}, {4, 0}, {5, 0}, {3, 1}}));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[2]), (Perimeter{{6, 0}, {8, 4}, {9, 0}, {7, 0}}));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[3]), (Perimeter{{8, 8}, {10, 0}, {11, 0}, {9, 3}}));
  for (int b = 0; b < layout.Blocks.Count(); ++b)
    for (const CPSDLPerimeterPoint* p : layout.Blocks[b]->Perimeters)
      EXPECT_TRUE(p->Neighbour == kNoNeighbour || p->Neighbour - 1 != b);
  // Block paths keep their values.
  EXPECT_EQ(layout.BlockPaths[0]->Blocks0, (std::array<std::uint16_t, 4>{1, 3, 0, 0}));
}

TEST_F(RemovingBlocks, ShortTypeAndRuleListsLoseOnlyTheEntriesTheyHave) {
  layout.BlockTypes.Delete(4);
  layout.BlockTypes.Delete(3);
  EXPECT_EQ(RemoveBlocksUsingTexture(layout, "road"), 2);  // blocks 2 and 3
  EXPECT_EQ(Types(), (std::vector<int>{10, 11}));
  EXPECT_EQ(PropRules(), (std::vector<int>{20, 21, 24}));
}

}  // namespace
}  // namespace quenby

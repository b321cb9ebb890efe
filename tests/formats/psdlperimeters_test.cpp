/*
 * Checks how a layout's block perimeters gain neighbours and how intersection perimeters are built
 * out of sidewalks. The neighbour tests state expected points for small layouts, then compare
 * CalcPerimeterNeighbours with the slow walk in ComparingNeighbours on a larger one, using the
 * Describe text of both layouts. The sidewalk tests go from the parts to the whole: SidewalkChain
 * turns an attribute into a vertex chain, IsJoinedByCrosswalk and ChainSidewalks put chains in
 * order, and BuildIntersectionPerimeters appends the result to a block.
 */
#include <gtest/gtest.h>

#include <random>

#include "formats/psdlfile.h"
#include "formats/psdlsidewalks.h"
#include "platform/exceptions.h"
#include "support/psdl_layouts.h"
#include "support/recording_progress.h"

namespace quenby {
namespace {

using namespace test;
using Chains = std::vector<TSidewalkChain>;
using Groups = std::vector<TCrosswalkGroup>;

// The plain neighbour walk: every point is offered to every earlier block.
void ComparingNeighbours(CPSDL& layout) {
  for (int i = 0; i < layout.Blocks.Count(); ++i) {
    CPSDLBlock& block = *layout.Blocks[i];
    for (int j = 0; j < block.Perimeters.Count(); ++j) {
      // The vertex is copied because SetNeighbour may insert points into the perimeter being
      // walked. When it returns true, j moves on by one, so that it stays on the original point
      // and the inserted ones are not walked again.
      const std::uint16_t vertex = block.Perimeters[j]->Vertex;
      for (int k = 0; k < i; ++k)
        if (layout.Blocks[k]->SetNeighbourAtVertex(vertex, i) && block.SetNeighbour(j, vertex, k))
          ++j;
    }
  }
}

TEST(CalcPerimeterNeighbours, LinksBlocksThroughSharedVerticesOnly) {
  CPSDL apart;
  AddBlock(apart, BlockType::Ground, {0, 1, 2});
  AddBlock(apart, BlockType::Ground, {3, 4, 5});
  const auto before = Describe(apart);
  apart.CalcPerimeterNeighbours();
  EXPECT_EQ(Describe(apart), before);

  CPSDL sharing;
  AddBlock(sharing, BlockType::Ground, {0, 1, 2, 3});
  AddBlock(sharing, BlockType::Ground, {4, 2, 1, 5});
  RecordingProgress progress;
  sharing.CalcPerimeterNeighbours(&progress);
  // A neighbour is stored as the block's index plus one, and 0 means none: vertices 1 and 2 name
  // block 1 as 2 here, and block 0 as 1 in the other perimeter.
  EXPECT_EQ(PerimeterOf(*sharing.Blocks[0]), (Perimeter{{0, 0}, {1, 2}, {2, 2}, {3, 0}}));
  EXPECT_EQ(PerimeterOf(*sharing.Blocks[1]), (Perimeter{{4, 0}, {2, 1}, {1, 1}, {5, 0}}));
  EXPECT_EQ(progress.texts, (std::vector<AnsiString>{"Calculating perimeters in block 0 of 2",
                                                     "Calculating perimeters in block 1 of 2"}));
}

TEST(CalcPerimeterNeighbours, AVertexOfThreeBlocksInsertsPointsBeforeTakenOnes) {
  CPSDL layout;
  AddBlock(layout, BlockType::Ground, {0, 9});
  AddBlock(layout, BlockType::Ground, {9, 1});
  AddBlock(layout, BlockType::Ground, {2, 9});
  layout.CalcPerimeterNeighbours();
  // Block 0's point on 9 is taken by block 1, so block 2 gets a point inserted before it; block
  // 2's own point takes block 0, and a further point before it names block 1.
  EXPECT_EQ(PerimeterOf(*layout.Blocks[0]), (Perimeter{{0, 0}, {9, 3}, {9, 2}}));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[1]), (Perimeter{{9, 3}, {9, 1}, {1, 0}}));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[2]), (Perimeter{{2, 0}, {9, 2}, {9, 1}}));
}

TEST(CalcPerimeterNeighbours, MatchesComparingEveryEarlierBlockAlsoWhenRunTwice) {
  CPSDL fast, slow;
  for (CPSDL* layout : {&fast, &slow}) {
    AddBlockGrid(*layout, 6, 5);
    // Random blocks over a few vertices: repeats within a perimeter, shared and lone vertices.
    std::mt19937 random(7);
    // The generator is seeded anew for each layout, so both receive the same blocks and a
    // difference can come only from the two walks.
    std::uniform_int_distribution<int> vertex(0, 60), size(1, 7);
    for (int b = 0; b < 40; ++b) {
      std::vector<std::uint16_t> perimeter;
      for (int n = size(random); n > 0; --n)
        perimeter.push_back(static_cast<std::uint16_t>(vertex(random)));
      AddBlock(*layout, BlockType::Ground, perimeter);
    }
  }
  // The second run starts from perimeters that already hold neighbours and inserted points, so the
  // walks must also agree on that state.
  for (int run = 0; run < 2; ++run) {
    fast.CalcPerimeterNeighbours();
    ComparingNeighbours(slow);
    EXPECT_EQ(Describe(fast), Describe(slow)) << "run " << run;
  }
}

TEST(CalcPerimeterNeighbours, RefusesMoreBlocksThanANeighbourNumbers) {
  CPSDL layout;
  // One block over the limit. Every block lies on vertex 0, so any linking done before the throw
  // would show up in block 0 as a neighbour or an extra point.
  for (int b = 0; b < kMaxLayoutBlocks + 1; ++b) layout.Blocks.Emplace()->Perimeters.Emplace(0, 0);
  EXPECT_THROW(layout.CalcPerimeterNeighbours(), EFormatLimit);
  EXPECT_EQ(layout.Blocks[0]->Perimeters.Count(), 1);
  EXPECT_EQ(layout.Blocks[0]->Perimeters[0]->Neighbour, kNoNeighbour);
}

// ---- intersection perimeters ----

TEST(SidewalkChain, OuterVerticesInPerimeterOrder) {
  struct Case {
    std::vector<std::uint16_t> refs;
    TSidewalkChain chain;
  };
  // References come in rows of two. The chain takes the first reference, then the second of each
  // row, then the one next to last: 10 to 15 gives 10, then 11 13 15, then 14. With three
  // references the one next to last is 11, which therefore appears twice.
  const Case cases[] = {
      {{10, 11}, {10, 11, 10}},
      {{10, 11, 12, 13, 14, 15}, {10, 11, 13, 15, 14}},
      {{10, 11, 12}, {10, 11, 11}},
      {{10}, {}},  // no row: nothing to outline
      {{}, {}},
  };
  for (const Case& c : cases) {
    CAttribute_0008x sidewalk(AttributeId::Sidewalk);
    for (std::uint16_t r : c.refs) sidewalk.AddRef(r);
    EXPECT_EQ(SidewalkChain(sidewalk), c.chain) << c.refs.size() << " references";
  }
}

TEST(IsJoinedByCrosswalk, NeedsExactlyTwoReferencesOnTheEnds) {
  const Groups groups = {{1, 2, 3, 4}, {7, 8, 7, 8}};
  EXPECT_TRUE(IsJoinedByCrosswalk(groups, 1, 4));
  EXPECT_TRUE(IsJoinedByCrosswalk(groups, 3, 2));
  EXPECT_FALSE(IsJoinedByCrosswalk(groups, 1, 9));  // one reference only
  EXPECT_FALSE(IsJoinedByCrosswalk(groups, 7, 8));  // four references
  // A single end is enough if the group holds it twice: 5 counts two references and 9 none.
  EXPECT_TRUE(IsJoinedByCrosswalk({{5, 5, 6, 6}}, 5, 9));
  EXPECT_FALSE(IsJoinedByCrosswalk({}, 1, 2));
}

TEST(ChainSidewalks, PutsTheJoinedChainNext) {
  // Chain {1, 2} ends on 2, which the first group ties to 3, so {3, 4} moves up behind it. From 4
  // the second group leads to 7, so {7, 8} follows and {5, 6} drops to the end.
  Chains chains = {{1, 2}, {5, 6}, {3, 4}, {7, 8}};
  ChainSidewalks(chains, {{2, 3, 20, 21}, {4, 7, 22, 23}});
  EXPECT_EQ(chains, (Chains{{1, 2}, {3, 4}, {7, 8}, {5, 6}}));

  Chains unjoined = {{1, 2}, {3, 4}};
  ChainSidewalks(unjoined, {});
  EXPECT_EQ(unjoined, (Chains{{1, 2}, {3, 4}}));
}

TEST(BuildIntersectionPerimeters, AppendsChainedSidewalksToBlocksWithACrosswalk) {
  CPSDL layout;
  CPSDLBlock& crossing = AddBlock(layout, BlockType::Intersection, {99});
  crossing.Perimeters[0]->Neighbour = 4;
  AddAttribute<CAttribute_0008x>(crossing, 0x0A, {1, 2, 3, 4});               // chain 1 2 4 3
  AddAttribute<CAttribute_0008x>(crossing, AttributeId::Sidewalk, {20, 21});  // 20 21 20
  AddAttribute<CAttribute_0008x>(crossing, AttributeId::Sidewalk, {9});       // no row
  // This crosswalk ties vertex 3, the end of the first chain, to vertex 10, the start of the last
  // one. That is why 10 11 13 15 14 comes before 20 21 20 in the result, although its attribute
  // was added later. The point on 99 stays in front and keeps its neighbour 4.
  AddAttribute<CAttribute_0024>(crossing, AttributeId::Crosswalk, {3, 30, 31, 10});
  AddAttribute<CAttribute_0008x>(crossing, 0x0B, {10, 11, 12, 13, 14, 15});  // 10 11 13 15 14
  // Has a sidewalk but no crosswalk, so its perimeter must stay as it is.
  CPSDLBlock& plain = AddBlock(layout, BlockType::Ground, {5});
  AddAttribute<CAttribute_0008x>(plain, AttributeId::Sidewalk, {1, 2});

  layout.BuildIntersectionPerimeters();
  EXPECT_EQ(PerimeterOf(crossing), (Perimeter{{99, 4},
                                              {1, 0},
                                              {2, 0},
                                              {4, 0},
                                              {3, 0},
                                              {10, 0},
                                              {11, 0},
                                              {13, 0},
                                              {15, 0},
                                              {14, 0},
                                              {20, 0},
                                              {21, 0},
                                              {20, 0}}));
  EXPECT_EQ(PerimeterOf(plain), (Perimeter{{5, 0}}));
}

}  // namespace
}  // namespace quenby

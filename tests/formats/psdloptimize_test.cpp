/*
 * Checks the merging of near-equal vertices and the grid that finds them. OptimizeVertices walks
 * the vertices in order, keeps a vertex unless a kept one lies near it, and then moves the blocks'
 * points and references to the new numbers. Its result is compared with PairwiseOptimizeVertices,
 * a plain walk used as the reference, and CVertexGrid with a linear scan over the kept points. The
 * lowest index has to win in each, so order matters as much as distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "formats/psdlfile.h"
#include "formats/psdlsidewalks.h"
#include "formats/vertexgrid.h"
#include "platform/exceptions.h"
#include "support/psdl_layouts.h"
#include "support/recording_progress.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;

// ---- OptimizeVertices ----

TEST(OptimizeVertices, MergesOnlyWhenCloserThanATenthOnEveryAxisInDoublePrecision) {
  // Nearness is judged on each axis by itself, not by the length of the difference: 0.09 on all
  // three axes merges although the points are about 0.156 apart.
  struct Case {
    const char* name;
    CVertex3D a, b;
    bool merged;
  };
  const Case cases[] = {
      {"0.09 on each axis", {1, 2, 3}, {1.09f, 2.09f, 3.09f}, true},
      {"0.11 on one axis", {1, 2, 3}, {1.11f, 2, 3}, false},
      {"0.1f apart is just over 0.1", {0, 0, 0}, {0.1f, 0, 0}, false},
      // 0.1f - 1.6e-9 lies below 0.1 in double precision, yet rounds to 0.1f in float.
      {"just under 0.1 in double", {1.6e-9f, 0, 0}, {0.1f, 0, 0}, true},
      {"just over 0.1 in double", {1e-9f, 0, 0}, {0.1f, 0, 0}, false},
      {"negative side", {-5, 7, 0}, {-5.0999f, 7, 0.0999f}, true},
  };
  for (const Case& c : cases) {
    CPSDL layout;
    layout.Vertices.Emplace(c.a);
    layout.Vertices.Emplace(c.b);
    EXPECT_EQ(layout.OptimizeVertices(), c.merged ? 1 : 0) << c.name;
    EXPECT_EQ(layout.Vertices.Count(), c.merged ? 1 : 2) << c.name;
    // The layout and the free function must give the same answer, since the grid test below uses
    // the function to work out what it expects.
    EXPECT_EQ(IsWithinMergeDistance(c.a, c.b), c.merged) << c.name;
  }
}

TEST(OptimizeVertices, LowestKeptIndexWinsAndReferencesFollow) {
  CPSDL layout;
  layout.Vertices.Emplace(0.0f, 0.0f, 0.0f);
  layout.Vertices.Emplace(0.15f, 0.0f, 0.0f);
  layout.Vertices.Emplace(0.075f, 0.0f, 0.0f);  // near both: goes to vertex 0
  layout.Vertices.Emplace(9.0f, 0.0f, 0.0f);    // kept, moves down to index 2
  layout.Vertices.Emplace(0.16f, 0.0f, 0.0f);   // near vertex 1 only
  // The old numbers 0 to 4 map to 0, 1, 0, 2, 1, so the perimeter 4, 3, 2, 1, 0 becomes 1, 2, 0,
  // 1, 0. Vertex 4 is also within 0.085 of vertex 2, but that one was merged away, and only kept
  // vertices are compared.
  CPSDLBlock& block = AddBlock(layout, BlockType::Ground, {4, 3, 2, 1, 0});
  AddAttribute<CAttribute_003x>(block, AttributeId::TriangleFan, {0, 1, 2, 3, 4});

  EXPECT_EQ(layout.OptimizeVertices(), 2);
  ASSERT_EQ(layout.Vertices.Count(), 3);
  EXPECT_EQ(*layout.Vertices[1], CVertex3D(0.15f, 0, 0));
  EXPECT_EQ(*layout.Vertices[2], CVertex3D(9, 0, 0));
  EXPECT_EQ(PerimeterOf(block), (Perimeter{{1, 0}, {2, 0}, {0, 0}, {1, 0}, {0, 0}}));
  EXPECT_EQ(RefsOf(*block.Attributes[0]), (Refs{0, 1, 0, 2, 1}));
}

TEST(OptimizeVertices, WithoutDuplicatesNothingChanges) {
  CPSDL layout;
  AddBlockGrid(layout, 3, 2);
  const std::vector<AnsiString> before = Describe(layout);
  EXPECT_EQ(layout.OptimizeVertices(), 0);
  EXPECT_EQ(Describe(layout), before);
}

TEST(OptimizeVertices, MatchesThePairwiseWalkOnClusteredInput) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    CPSDL fast, pairwise;
    AddClusteredVertices(fast, 3000, seed);
    // The same seed gives both layouts the same vertices, so differences in the result come from
    // the two ways of merging.
    AddClusteredVertices(pairwise, 3000, seed);
    const int removed = PairwiseOptimizeVertices(pairwise);
    // Without enough duplicates the comparison would pass while proving little, so too few of them
    // stop the test.
    ASSERT_GT(removed, 300) << "the input must hold many duplicates";
    EXPECT_EQ(fast.OptimizeVertices(), removed) << seed;
    EXPECT_EQ(Describe(fast), Describe(pairwise)) << seed;
  }
}

TEST(OptimizeVertices, MatchesThePairwiseWalkAroundCellBorders) {
  // Points on and beside the multiples of 1/8 and 0.1 where a grid search could miss a
  // neighbour in the next cell.
  CPSDL fast, pairwise;
  const float borders[] = {0.0f, 0.125f, -0.125f, 0.25f, 0.1f, -0.1f, 100.0f, 12.375f};
  // The offsets stay within about a tenth of each border, so pairs fall on both sides of it at
  // distances just below and just above the limit.
  const float offsets[] = {-0.0999f, -0.05f, -1e-6f, 0.0f, 1e-6f, 0.05f, 0.0999f, 0.1f};
  for (float border : borders)
    for (float dx : offsets)
      for (float dz : {0.0f, 0.07f})
        for (CPSDL* layout : {&fast, &pairwise})
          layout->Vertices.Emplace(border + dx, border - dx, dz + border);
  CPSDLBlock& block = AddBlock(fast, BlockType::Ground, {});
  CPSDLBlock& same = AddBlock(pairwise, BlockType::Ground, {});
  // One point for each vertex, so the renumbering of every vertex is put to use and not merely the
  // list of those that remain.
  for (int v = 0; v < fast.Vertices.Count(); ++v) {
    block.Perimeters.Emplace(static_cast<std::uint16_t>(v), kNoNeighbour);
    same.Perimeters.Emplace(static_cast<std::uint16_t>(v), kNoNeighbour);
  }
  const int removed = PairwiseOptimizeVertices(pairwise);
  EXPECT_GT(removed, 0);
  EXPECT_EQ(fast.OptimizeVertices(), removed);
  EXPECT_EQ(Describe(fast), Describe(pairwise));
}

TEST(OptimizeVertices, ReportsItsWalkAndTheBlocksItFixes) {
  CPSDL layout;
  for (int i = 0; i < 101; ++i) layout.Vertices.Emplace(static_cast<float>(i), 0.0f, 0.0f);
  // The insertion pushes the vertex at x = 100 from index 100 to 101. The copy then merges into
  // vertex 0 and the pushed vertex returns to index 100, which is why the points 100 and 101 end
  // as 0 and 100.
  layout.Vertices.Insert(100, std::make_unique<CVertex3D>(0.0f, 0.0f, 0.0f));  // a copy of 0
  AddBlock(layout, BlockType::Ground, {100, 101});
  RecordingProgress progress;
  EXPECT_EQ(layout.OptimizeVertices(&progress), 1);
  // Position 100 is reported twice: once with the copy, which goes, and once more with the
  // vertex after it, counted among one vertex fewer.
  EXPECT_EQ(progress.texts, (std::vector<AnsiString>{
                                "Searching for duplicated vertexs...",
                                "Searching for duplicated vertexs (0 of 102)...",
                                "Searching for duplicated vertexs (100 of 102)...",
                                "Searching for duplicated vertexs (100 of 101)...",
                                "Fixing vertexs index...",
                                "Fix vertexs index (0 of 1)...",
                            }));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[0]), (Perimeter{{0, 0}, {100, 0}}));
}

TEST(OptimizeVertices, RefusesMoreVerticesThanItsWalkCounts) {
  ScriptedDialogs dialogs;
  CPSDL layout;
  // All these vertices coincide, so any walk at all would remove some. A layout of this size can
  // still be stored; it is only the merging that declines, with one message and a result of 0.
  for (int i = 0; i < 0x10000; ++i) layout.Vertices.Emplace(0.0f, 0.0f, 0.0f);
  AddBlock(layout, BlockType::Ground, {0, 1});
  EXPECT_EQ(layout.OptimizeVertices(), 0);
  EXPECT_EQ(layout.Vertices.Count(), 0x10000);
  EXPECT_EQ(PerimeterOf(*layout.Blocks[0]), (Perimeter{{0, 0}, {1, 0}}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(Contains(dialogs.messages[0], "65536 vertices")) << dialogs.messages[0];
}

TEST(OptimizeVertices, ReferencesOutsideTheVerticesAreReportedAndKept) {
  ScriptedDialogs dialogs;
  CPSDL layout;
  layout.Vertices.Emplace(0.0f, 0.0f, 0.0f);
  layout.Vertices.Emplace(0.0f, 0.0f, 0.0f);
  CPSDLBlock& block = AddBlock(layout, BlockType::Ground, {1, 7});
  AddAttribute<CAttribute_0024>(block, AttributeId::Crosswalk, {1, 7, 0, 1});
  // The count in the message, 2, is the number of vertices before merging, which is the length of
  // the map. Reference 7 is reported once, for the attribute; the perimeter point with the same
  // number is kept without a message.
  EXPECT_EQ(layout.OptimizeVertices(), 1);
  EXPECT_EQ(RefsOf(*block.Attributes[0]), (Refs{0, 7, 0, 0}));
  EXPECT_EQ(PerimeterOf(block), (Perimeter{{0, 0}, {7, 0}}));
  EXPECT_EQ(dialogs.messages, (std::vector<AnsiString>{"Index error 7 of 2"}));
}

TEST(CVertexGrid, FindsTheLowestNearVertexAlsoFarOutAndGrowsBeyondItsEstimate) {
  // Far coordinates beyond the packed cell range share their outermost cells; at 262144 a float
  // step is 1/32, so near but different points exist there too.
  const float far = 262143.5f;
  std::mt19937 random(5);
  // Steps of 1/32 on x and y and 1/16 on z are exact in a float even far out. Up to 3 steps
  // (0.09375) count as near on x and y, but just one (0.0625) on z, so the points give both near
  // and distant pairs.
  std::uniform_int_distribution<int> step(-12, 12);
  std::vector<CVertex3D> points;
  for (int i = 0; i < 3000; ++i) {
    const float base = (i % 3 == 0) ? -far : (i % 3 == 1) ? far : 0.0f;
    points.emplace_back(base + step(random) / 32.0f, step(random) / 32.0f,
                        base + step(random) / 16.0f);
  }
  // Infinity minus infinity is not a number, so even two equal points out there have no usable
  // distance. The grid must cope with such values when it picks a cell and still agree with the
  // scan.
  const float inf = std::numeric_limits<float>::infinity();
  points.emplace_back(std::nanf(""), 0.0f, 0.0f);
  points.emplace_back(inf, 0.0f, 0.0f);
  points.emplace_back(inf, 0.0f, 0.0f);

  // An estimate of 0 forces the grid to grow while points are being added.
  CVertexGrid grid(0);
  std::vector<CVertex3D> kept;
  for (const CVertex3D& point : points) {
    int expected = -1;
    // Stops at the first hit, which is the lowest index. The grid numbers its vertices in the
    // order of Add, so every point added must also go into the list for the two to stay in step.
    for (int k = 0; k < static_cast<int>(kept.size()) && expected < 0; ++k)
      if (IsWithinMergeDistance(kept[k], point)) expected = k;
    ASSERT_EQ(grid.FindNear(point), expected) << point.ToText();
    if (expected >= 0) continue;
    grid.Add(point);
    kept.push_back(point);
  }
  EXPECT_GT(kept.size(), 300u);
}

TEST(CVertexGrid, HoldsNoMoreVerticesThanItsSlotsName) {
  CVertexGrid grid(CVertexGrid::kMaxVertices);
  for (int i = 0; i < CVertexGrid::kMaxVertices; ++i)
    grid.Add(CVertex3D(static_cast<float>(i), 0, 0));
  // The coordinate equals the index, so a point 0.05 beyond 65534 has one near vertex and shows
  // that the high indexes come back undamaged. The next Add goes past the limit and must throw
  // instead of wrapping.
  EXPECT_EQ(grid.FindNear(CVertex3D(65534.05f, 0, 0)), 65534);
  EXPECT_THROW(grid.Add(CVertex3D()), EFormatLimit);
}

}  // namespace
}  // namespace quenby

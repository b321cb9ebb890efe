// The street layout of the sample town, generated from its 3DS scene as the city builder reads
// it: which blocks there are, which touch, and how the intersections' perimeters run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "builder/genbai.h"
#include "builder/psdlgenerator.h"
#include "support/sampletown.h"
#include "support/scene3dsreading.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;

class SampleTownLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    const STownFiles files = WriteSampleTown(dir.Path(), 2);
    LoadSceneForBuild(files.scene, scene);
    for (const CMesh* mesh : scene.Meshes)
      if (IsStreetMesh(mesh->Name())) streetVertices += mesh->VertexCount();
    removed = CreatePSDLFromScene(layout, scene);
  }

  static bool IsStreetMesh(const AnsiString& name) {
    for (const char* prefix : {"IS", "CW", "SW", "GT"})
      if (StartsWith(name, prefix)) return true;
    return name == "ROAD" || name == "ROADS" || name == "SIDE" || name == "GROUND";
  }

  // The block whose perimeter's bounds hold (x, z) strictly inside; -1 when none or several.
  int BlockAt(float x, float z) const {
    int found = -1;
    for (int b = 0; b < layout.Blocks.Count(); ++b) {
      float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
      for (const CPSDLPerimeterPoint* p : layout.Blocks[b]->Perimeters) {
        const CVertex3D& v = *layout.Vertices[p->Vertex];
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
      }
      if (x <= minX || x >= maxX || z <= minZ || z >= maxZ) continue;
      if (found >= 0) return -1;
      found = b;
    }
    return found;
  }
  int BlockAt(STownPoint p) const { return BlockAt(p.x, p.z); }

  std::set<int> NeighboursOf(int block) const {
    std::set<int> neighbours;
    for (const CPSDLPerimeterPoint* p : layout.Blocks[block]->Perimeters)
      if (p->Neighbour != kNoNeighbour) neighbours.insert(p->Neighbour - 1);
    return neighbours;
  }

  // The texture that the block's first attribute switches to.
  AnsiString TextureOf(int block) const {
    const auto* texture =
        dynamic_cast<const CAttribute_0050_51*>(layout.Blocks[block]->Attributes[0]);
    if (!texture) return "(no texture)";
    return layout.Textures[texture->GetTextureIndex()]->ToString();
  }

  std::vector<int> Ids(int block) const {
    std::vector<int> ids;
    for (const CAttribute* a : layout.Blocks[block]->Attributes) ids.push_back(a->Id);
    return ids;
  }

  TempDir dir;
  C3DModel scene;
  CPSDL layout;
  int streetVertices = 0;
  int removed = 0;
};

// Intersections I(column, row); streets between them; dead ends; plots P(column, row).
STownPoint I(int column, int row) { return IntersectionCentre(column, row); }
STownPoint Between(STownPoint a, STownPoint b) { return {(a.x + b.x) / 2, (a.z + b.z) / 2}; }
STownPoint P(int column, int row) { return PlotCentre(column, row); }
// The middle of the dead end that leaves intersection `from` by (dx, dz) quarter turns.
STownPoint DeadEnd(STownPoint from, float dx, float dz) {
  const float along = town::kHalfIntersection + town::kSection / 2;
  return {from.x + dx * along, from.z + dz * along};
}

TEST_F(SampleTownLayout, HasEveryStreetPieceAsItsBlock) {
  EXPECT_EQ(layout.Blocks.Count(), 27);
  std::multiset<int> types;
  for (const CChar* type : layout.BlockTypes) types.insert(type->Value);
  EXPECT_EQ(types.count(BlockType::Intersection), 4u);
  EXPECT_EQ(types.count(BlockType::Road), 14u);  // 12 streets, the road and the footpath
  EXPECT_EQ(types.count(BlockType::Ground), 9u);
  EXPECT_EQ(layout.PropRules.Count(), 27);

  // Each intersection: its texture, four crosswalks, six surface triangles, four sidewalks.
  const std::vector<int> intersection = {0x50, 0x24, 0x24, 0x24, 0x24, 0x29, 0x29, 0x29,
                                         0x29, 0x29, 0x29, 0x08, 0x08, 0x08, 0x08};
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 2; ++row) {
      const int block = BlockAt(I(column, row));
      ASSERT_GE(block, 0);
      EXPECT_EQ(Ids(block), intersection);
      EXPECT_EQ(TextureOf(block), "asphalt");
    }
  // Streets and dead ends: five rows of four.
  for (STownPoint street : {Between(I(0, 0), I(1, 0)), Between(I(1, 0), I(1, 1)),
                            DeadEnd(I(0, 0), 0, -1), DeadEnd(I(1, 1), 1, 0)}) {
    const int block = BlockAt(street);
    ASSERT_GE(block, 0);
    EXPECT_EQ(Ids(block), (std::vector<int>{0x50, 0x00}));
    EXPECT_EQ(layout.Blocks[block]->Attributes[1]->RefCount(), 20);
    EXPECT_EQ(TextureOf(block), "road");
  }
  // The rows of a street lie across it, 10 apart, from one intersection to the other.
  const CAttribute& street = *layout.Blocks[BlockAt(Between(I(0, 0), I(1, 0)))]->Attributes[1];
  const float z = I(0, 0).z;
  for (int row = 0; row < 5; ++row) {
    const float x = I(1, 0).x - town::kHalfIntersection - town::kRowStep * static_cast<float>(row);
    const std::vector<float> across = {z + 8, z + 5, z - 5, z - 8};
    for (int k = 0; k < 4; ++k) {
      const CVertex3D& v = *layout.Vertices[street.Ref(4 * row + k)];
      EXPECT_EQ(v.x, x) << row << " " << k;
      EXPECT_EQ(v.z, across[k]) << row << " " << k;
    }
  }
  // The road out of town and its footpath: five rows of two.
  const STownPoint outOfTown = DeadEnd(I(1, 0), 1, 0);
  const int road = BlockAt(outOfTown.x + town::kSection, outOfTown.z);
  const int footpath = BlockAt(outOfTown.x + town::kSection, outOfTown.z - 6.5f);
  ASSERT_GE(road, 0);
  ASSERT_GE(footpath, 0);
  EXPECT_EQ(Ids(road), (std::vector<int>{0x50, 0x10}));
  EXPECT_EQ(layout.Blocks[road]->Attributes[1]->RefCount(), 10);
  EXPECT_EQ(Ids(footpath), (std::vector<int>{0x50, 0x08}));
  EXPECT_EQ(TextureOf(footpath), "sidewalk");
  // Plots: 4 x 4 squares of two triangles each.
  for (int column = 0; column <= 2; ++column)
    for (int row = 0; row <= 2; ++row) {
      const int block = BlockAt(P(column, row));
      ASSERT_GE(block, 0);
      EXPECT_EQ(Ids(block).size(), 33u);
      EXPECT_EQ(TextureOf(block), IsPark(column, row) ? "grass" : "pavement");
    }
}

TEST_F(SampleTownLayout, NeighboursAreTheBlocksThatTouch) {
  const STownPoint i00 = I(0, 0), i10 = I(1, 0), i01 = I(0, 1), i11 = I(1, 1);
  const STownPoint east = Between(i00, i10), south = Between(i00, i01);
  const STownPoint eastOfI10 = DeadEnd(i10, 1, 0);
  const STownPoint road{eastOfI10.x + town::kSection, eastOfI10.z};
  const STownPoint footpath{road.x, road.z - 6.5f};
  struct SCase {
    STownPoint block;
    std::vector<STownPoint> neighbours;
  };
  const std::vector<SCase> cases = {
      // An intersection: its four arms and the four plots at its corners.
      {i00,
       {east, south, DeadEnd(i00, 0, -1), DeadEnd(i00, -1, 0), P(0, 0), P(1, 0), P(0, 1), P(1, 1)}},
      // A street: its two intersections, the plots on either side, and the four streets that
      // meet its ends' corners.
      {east,
       {i00, i10, P(1, 0), P(1, 1), DeadEnd(i00, 0, -1), south, DeadEnd(i10, 0, -1),
        Between(i10, i11)}},
      // A dead end: its intersection, its plots, and the streets at the intersection's corners.
      {DeadEnd(i00, 0, -1), {i00, P(0, 0), P(1, 0), DeadEnd(i00, -1, 0), east}},
      // The dead end that goes on out of town as a road with a footpath.
      {eastOfI10, {i10, P(2, 0), P(2, 1), DeadEnd(i10, 0, -1), Between(i10, i11), road, footpath}},
      {road, {eastOfI10, footpath}},
      {footpath, {eastOfI10, road, P(2, 0)}},
      // The middle plot touches the four intersections and the four streets round it.
      {P(1, 1), {i00, i10, i01, i11, east, south, Between(i10, i11), Between(i01, i11)}},
      // A park on the town's edge: open on its west side.
      {P(0, 1), {i00, i01, south, DeadEnd(i00, -1, 0), DeadEnd(i01, -1, 0)}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "block at " << c.block.x << ", " << c.block.z);
    const int block = BlockAt(c.block);
    ASSERT_GE(block, 0);
    std::set<int> expected;
    for (STownPoint n : c.neighbours) {
      ASSERT_GE(BlockAt(n), 0);
      expected.insert(BlockAt(n));
    }
    EXPECT_EQ(NeighboursOf(block), expected);
  }

  // Each neighbour named at a point really has that point's vertex on its own perimeter.
  for (int b = 0; b < layout.Blocks.Count(); ++b)
    for (const CPSDLPerimeterPoint* p : layout.Blocks[b]->Perimeters) {
      if (p->Neighbour == kNoNeighbour) continue;
      EXPECT_GE(layout.Blocks[p->Neighbour - 1]->FindPerimeterVertex(p->Vertex), 0);
    }
}

TEST_F(SampleTownLayout, IntersectionPerimetersRunRoundTheirSidewalksAndCrosswalks) {
  // Corner by corner, anticlockwise seen from above: the curb point on the arm, the corner
  // sidewalk's further point, the corner, the curb point on the next arm.
  const float h = town::kHalfIntersection, c = town::kCurb, m = town::kCornerPoint;
  const std::vector<STownPoint> outline = {{h, -c},  {h, -m},  {h, -h}, {c, -h}, {-c, -h}, {-m, -h},
                                           {-h, -h}, {-h, -c}, {-h, c}, {-h, m}, {-h, h},  {-c, h},
                                           {c, h},   {m, h},   {h, h},  {h, c}};
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 2; ++row) {
      const STownPoint centre = I(column, row);
      const CPSDLBlock& block = *layout.Blocks[BlockAt(centre)];
      // Points inserted for further neighbours repeat the vertex before them.
      std::vector<int> vertices;
      for (const CPSDLPerimeterPoint* p : block.Perimeters)
        if (vertices.empty() || vertices.back() != p->Vertex) vertices.push_back(p->Vertex);
      ASSERT_EQ(vertices.size(), outline.size());
      for (std::size_t k = 0; k < outline.size(); ++k) {
        const CVertex3D& v = *layout.Vertices[vertices[k]];
        EXPECT_EQ(v.x, centre.x + outline[k].x) << k;
        EXPECT_EQ(v.z, centre.z + outline[k].z) << k;
        EXPECT_EQ(v.y, 0) << k;
      }
    }
}

TEST_F(SampleTownLayout, SharedPointsBecomeOneVertex) {
  EXPECT_EQ(removed, streetVertices - layout.Vertices.Count());
  EXPECT_GT(removed, 0);
  // No two vertices that are left lie within 0.1 of each other.
  std::set<std::pair<long, long>> cells;
  for (const CVertex3D* v : layout.Vertices)
    EXPECT_TRUE(cells.insert({std::lround(v->x * 2), std::lround(v->z * 2)}).second) << v->ToText();
}

TEST_F(SampleTownLayout, RoadNetworkTextCompilesIntoARouteMap) {
  const AnsiString text = dir / "town_bai.txt";
  ASSERT_TRUE(layout.ExportRoadText(text, true, false, false));
  const std::string written = ReadText(text);
  EXPECT_EQ(written.rfind("nRoads: 12\r\nnIntersections: 4\r\nnBlocks: 27\r\n", 0), 0u)
      << written.substr(0, 60);
  EXPECT_TRUE(GenerateBai(text, dir / "town.bai", dir / "town_log.txt"));
}

}  // namespace
}  // namespace quenby

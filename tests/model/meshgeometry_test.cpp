#include "model/meshgeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/mesh_fixtures.h"
#include "model/model3d.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::MakeMesh;
using test::UnitSquare;

TEST(CMeshContainsPointXZ, UnitSquareHoldsItsInsideAndOutline) {
  const auto square = UnitSquare();
  struct Case {
    CVertex point;
    bool inside;
  } cases[] = {
      {{0.5f, 0, 0.5f}, true},    {{0.25f, 0, 0.25f}, true}, {{0.5f, 0, 0}, true},
      {{1, 0, 1}, true},          {{1.5f, 0, 0.5f}, false},  {{0.5f, 0, -0.1f}, false},
      {{0.5f, 5, 0.5f}, false},  // above the square: rejected by the 3D distance test
      {{0.5f, 0.2f, 0.5f}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(square->ContainsPointXZ(c.point), c.inside)
        << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST(CMeshContainsPointXZ, WallsAreNeverHit) {
  // A vertical quad at x = 0.5: seen from above it is a line.
  auto wall =
      MakeMesh({{0.5f, 0, 0}, {0.5f, 1, 0}, {0.5f, 1, 1}, {0.5f, 0, 1}}, {{0, 1, 2}, {0, 2, 3}});
  EXPECT_FALSE(wall->ContainsPointXZ(CVertex(0.5f, 0.5f, 0.5f)));
  EXPECT_FALSE(wall->ContainsPointXZ(CVertex(0.5f, 0, 0)));
}

TEST(PointInTriangleXZ, SidesAndLargest) {
  const CVertex a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
  EXPECT_TRUE(SameSideXZ(CVertex(0.1f, 0, 0.1f), a, b, c));
  EXPECT_FALSE(SameSideXZ(CVertex(2, 0, 2), a, b, c));
  EXPECT_TRUE(SameSideXZ(CVertex(1, 0, 1), a, b, c));  // on the line b-c
  EXPECT_TRUE(PointInTriangleXZ(CVertex(1, 0, 1), a, b, c));
  EXPECT_FALSE(PointInTriangleXZ(CVertex(1.1f, 0, 1.1f), a, b, c));
  EXPECT_EQ(MaxOf3(3, 1, 2), 3);
  EXPECT_EQ(MaxOf3(1, 3, 2), 3);
  EXPECT_EQ(MaxOf3(1, 2, 3), 3);
  EXPECT_EQ(MaxOf3(3, 3, 1), 3);
}

TEST(C3DModelFindMeshAt, AnswersTheFirstMeshUnderThePoint) {
  C3DModel model;
  EXPECT_EQ(model.FindMeshAt(CVertex(0.5f, 0, 0.5f)), -1);
  model.Meshes.Add(MakeMesh({{5, 0, 5}, {6, 0, 5}, {6, 0, 6}}, {{0, 1, 2}}));
  model.Meshes.Add(UnitSquare("a"));
  model.Meshes.Add(UnitSquare("b"));
  // Placement is not applied: street-layout meshes hold layout coordinates.
  model.Meshes[1]->Transformation.SetPosition(100, 0, 0);
  EXPECT_EQ(model.FindMeshAt(CVertex(0.5f, 0, 0.5f)), 1);
  EXPECT_EQ(model.FindMeshAt(CVertex(5.9f, 0, 5.1f)), 0);
  EXPECT_EQ(model.FindMeshAt(CVertex(3, 0, 3)), -1);
}

TEST(C3DModelFindNearestMesh, MeasuresFromPlacementsAndInstances) {
  C3DModel model;
  EXPECT_EQ(model.FindNearestMesh(CVertex(), kNearestByPosition), -1);
  model.Meshes.Add(UnitSquare("left"));
  model.Meshes.Add(UnitSquare("right"));
  model.Meshes[0]->Transformation.SetPosition(-2, 0, 0);
  model.Meshes[1]->Transformation.SetPosition(2, 0, 0);
  // Equal distances: the earlier mesh.
  EXPECT_EQ(model.FindNearestMesh(CVertex(0, 0, 0), kNearestByPosition), 0);
  EXPECT_EQ(model.FindNearestMesh(CVertex(1.5f, 0, 0), kNearestByPosition), 1);
  EXPECT_EQ(model.FindNearestMesh(CVertex(1.5f, 0, 0), 3), -1);
  // By vertex: (0.9, 0, 0) lies 1.1 from the right square's corner (2, 0, 0) and 1.9 from the
  // left square's corner (-1, 0, 0).
  EXPECT_EQ(model.FindNearestMesh(CVertex(0.9f, 0, 0), kNearestByVertex), 1);
  EXPECT_EQ(model.FindNearestMesh(CVertex(-1.5f, 0, 0.5f), kNearestContaining), 0);
  EXPECT_EQ(model.FindNearestMesh(CVertex(0, 0, 0.5f), kNearestContaining), -1);

  // Three instances of a far mesh: the second one is nearest.
  model.Meshes.Add(UnitSquare("props"));
  CMesh* props = model.Meshes.Last();
  props->Transformation.SetPosition(0, 0, 0);  // not used once instances exist
  for (float x : {50.0f, 10.0f, 70.0f}) props->Instances.Emplace()->SetPosition(x, 0, 0);
  EXPECT_EQ(model.FindNearestMesh(CVertex(10, 0, 0), kNearestByPosition), 2);
  EXPECT_EQ(model.FindNearestMesh(CVertex(10.5f, 0, 0.5f), kNearestContaining), 2);
  EXPECT_EQ(model.FindNearestMesh(CVertex(0, 0, 0), kNearestByPosition), 0);
}

TEST(CMesh, NearestVertexDistance) {
  CMesh empty;
  EXPECT_EQ(empty.GetNearestVertexDistance(CVertex()), 10000.0f);
  EXPECT_EQ(UnitSquare()->GetNearestVertexDistance(CVertex(1, 3, 1)), 3);
}

TEST(Triangles, CornersCentreAndArea) {
  auto mesh = MakeMesh({{0, 0, 0}, {3, 0, 0}, {0, 0, 4}}, {{0, 1, 2}, {0, 1, 1}});
  mesh->Center = CVertex(10, 1, 0);
  STriangle t = mesh->GetFaceTriangle(0);
  EXPECT_EQ(std::tuple(t.b.x, t.b.y, t.c.z), std::tuple(13.0f, 1.0f, 4.0f));
  EXPECT_EQ(t.center.x, 0);
  const CVertex centre = CalcTriangleCenter(t);
  EXPECT_FLOAT_EQ(centre.x, 11);
  EXPECT_FLOAT_EQ(t.center.z, 4.0f / 3);
  EXPECT_FLOAT_EQ(CalcTriangleArea(t), 6);

  // Degenerate: two equal corners, three corners on a line; never NaN.
  EXPECT_EQ(CalcTriangleArea(mesh->GetFaceTriangle(1)), 0);
  STriangle line{{0, 0, 0}, {0.1f, 0.2f, 0.3f}, {0.3f, 0.6f, 0.9f}, {}};
  EXPECT_EQ(CalcTriangleArea(line), 0);
  EXPECT_THROW(mesh->GetFaceTriangle(2), EListError);
}

TEST(CMesh, NeighboursAndOppositeVertex) {
  // A strip of two quads: 0-1-2 along the bottom, 3-4-5 along the top.
  auto strip = MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}},
                        {{0, 3, 1}, {1, 3, 4}, {1, 4, 2}, {2, 4, 5}});
  EXPECT_EQ(strip->GetAdjacentVertices(1), (std::vector<int>{0, 3, 3, 4, 4, 2}));
  EXPECT_EQ(strip->GetAdjacentVertices(9), std::vector<int>{});
  // Across the edge 1-4 from 3 lies 2.
  EXPECT_EQ(strip->FindOppositeVertex(1, 4, 3), 2);
  EXPECT_EQ(strip->FindOppositeVertex(2, 5, 4), -1);
}

TEST(CMeshPerimeter, QuadGivesItsFourOutlineEdgesInLoopOrder) {
  const TEdgeList loop = UnitSquare()->GetPerimeter(0);
  EXPECT_EQ(loop, (TEdgeList{{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}}));
  EXPECT_EQ(EdgeListToText({{0, 1, 1}, {1, 2, 1}}, 10), "10->11 11->12 ");
  EXPECT_EQ(EdgeListToText({}, 10), "");
}

TEST(CMeshPerimeter, FlipsEdgesToContinueTheChain) {
  // Faces wound against each other: the outline edges come in both directions.
  auto mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 2}, {3, 2, 0}});
  EXPECT_EQ(mesh->GetPerimeter(0), (TEdgeList{{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}}));
}

// A 4 x 1 rectangle facing up: 0 (0,0,0), 1 (4,0,0), 2 (4,0,1), 3 (0,0,1), and an unused
// vertex 4 (2,0,0) halfway along the long side 0-1. Unrotated, its loop starts at 3:
// 3 -> 2 (long), 2 -> 1 (short), 1 -> 0 (long), 0 -> 3 (short).
std::unique_ptr<CMesh> Rectangle() {
  return MakeMesh({{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {0, 0, 1}, {2, 0, 0}}, {{3, 2, 0}, {0, 2, 1}},
                  "rect");
}

TEST(CMeshPerimeter, SideArgumentRotatesTheLoopToAFittingCorner) {
  const auto rect = Rectangle();
  const TEdgeList plain = rect->GetPerimeter(0);
  ASSERT_EQ(plain, (TEdgeList{{3, 2, 1}, {2, 1, 1}, {1, 0, 1}, {0, 3, 1}}));
  // Every corner is square and turns the expected way, so side 2 starts where the loop does.
  EXPECT_EQ(rect->GetPerimeter(2), plain);
  // Side 4 also wants the edge before the start at least as long as the one after it: the
  // corner at 3 (short before, long after) fails and the loop starts at 2.
  EXPECT_EQ(rect->GetPerimeter(4), (TEdgeList{{2, 1, 1}, {1, 0, 1}, {0, 3, 1}, {3, 2, 1}}));
  // The same rectangle facing down turns the other way at every corner: no start is found.
  auto down = MakeMesh({{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {0, 0, 1}}, {{3, 0, 2}, {0, 1, 2}});
  EXPECT_EQ(down->GetPerimeter(2), down->GetPerimeter(0));
}

TEST(CMeshPerimeter, CornerTests) {
  const auto rect = Rectangle();
  EXPECT_TRUE(rect->IsPerimeterStartCorner({0, 3, 1}, {3, 2, 1}, 2));
  EXPECT_FALSE(rect->IsPerimeterStartCorner({0, 3, 1}, {3, 2, 1}, 4));  // 1 >= 4 fails
  EXPECT_TRUE(rect->IsPerimeterEndCorner({0, 3, 1}, {3, 2, 1}, 4));
  EXPECT_TRUE(rect->IsPerimeterStartCorner({3, 2, 1}, {2, 1, 1}, 4));
  EXPECT_FALSE(rect->IsPerimeterEndCorner({3, 2, 1}, {2, 1, 1}, 4));
  // A corner turning the other way, and a straight one.
  EXPECT_FALSE(rect->IsPerimeterStartCorner({2, 3, 1}, {3, 0, 1}, 2));
  EXPECT_FALSE(rect->IsPerimeterStartCorner({0, 4, 1}, {4, 1, 1}, 2));
}

TEST(CMeshPerimeter, OpenOutlineIsReportedOnceAndKeepsItsTail) {
  test::ScriptedDialogs dialogs;
  // Two separate triangles: the chain closes the first loop and then cannot go on.
  auto islands = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 0, 0}, {6, 0, 0}, {5, 0, 1}},
                          {{0, 1, 2}, {3, 4, 5}}, "lot");
  const TEdgeList loop = islands->GetPerimeter(0);
  EXPECT_EQ(loop, (TEdgeList{{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {3, 4, 1}, {4, 5, 1}, {5, 3, 1}}));
  EXPECT_EQ(dialogs.messages,
            std::vector<AnsiString>{
                "ERROR! Incorrect geometry in lot, perimeters error!\nPoint number 0 from 6"});
}

TEST(CMeshPerimeter, SideOneAndEmptyMeshes) {
  CMesh empty;
  EXPECT_TRUE(empty.GetPerimeter(4).empty());
  // Side 1 tests the start and the end on the same corner.
  EXPECT_EQ(UnitSquare()->GetPerimeter(1).size(), 4u);
}

}  // namespace
}  // namespace quenby

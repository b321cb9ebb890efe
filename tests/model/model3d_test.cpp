/*
 * Checks the in-memory model (vertices, meshes, placements, materials and colours) against results
 * worked out by hand. Mesh cases typically build a small mesh with MakeMesh, run an operation on
 * it and compare the positions and face corners left behind, read out through Positions and
 * FaceCorners. Several cases run operations one after another on the same object, so later
 * expectations build on the state that earlier calls left. Where an error is shown to the user,
 * ScriptedDialogs records the message text for comparison.
 */
#include "model/model3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/color.h"
#include "model/mesh_fixtures.h"
#include "platform/random.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::FaceCorners;
using test::MakeMesh;
using test::TCorners;
using test::UV;

// Flattens the vertex list to x, y, z triples in list order, so that one vector comparison covers
// both the coordinates and the vertex numbering. Normals and mapping are not part of it and need
// their own checks.
std::vector<float> Positions(const CMesh& mesh) {
  std::vector<float> xyz;
  for (const CVertex* v : mesh.Vertices()) xyz.insert(xyz.end(), {v->x, v->y, v->z});
  return xyz;
}

TEST(CMesh, NamesItsVertexListSoThatAnIndexErrorNamesTheMesh) {
  test::ScriptedDialogs dialogs;
  CMesh mesh("box");
  EXPECT_EQ(mesh.Vertices().Name, "Object:box vertex");
  EXPECT_EQ(mesh.LinkIndex, -1);
  EXPECT_EQ(mesh.Transformation.RotationAxis, kAxisY);
  mesh.Vertices().Emplace(1, 2, 3);
  // Corners 0 and 1 both name the only vertex, while corner 2 names vertex 5, which does not
  // exist. Creating such a face is accepted; the error comes when the corner is looked up.
  mesh.Faces.Emplace(0, 0, 5);
  EXPECT_EQ(mesh.GetFaceVertex(0, 1).y, 2);
  EXPECT_THROW(mesh.GetFaceVertex(0, 2), EListError);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Object:box vertex index of bound 5 of 1"});
  // Here the corner number itself is out of range, since a face has corners 0 to 2. This throws
  // the same exception type as a bad vertex index.
  EXPECT_THROW(mesh.GetFaceVertex(0, 3), EListError);
}

// Clone adds its argument to the material numbers so that they fit a list where the copied
// materials start later: with 3, material 0 becomes 3 and 1 becomes 4. A face without material
// must stay without one, so kNoMaterial is not shifted.
TEST(CMesh, CloneCopiesGeometryAndPlacementAndMovesMaterials) {
  auto mesh = MakeMesh({UV(1, 2, 3, 0.5f, 0.25f), {4, 5, 6}, {7, 8, 9}},
                       {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}}, "crate");
  // The source gets values that differ from the defaults, so a field that reads as its default in
  // the copy was left behind by Clone. This applies to normals, sphere colour, link index, centre
  // and instances.
  mesh->Vertices()[0]->nx = 1;
  mesh->Faces[0]->material = 0;
  mesh->Faces[1]->material = 1;
  mesh->Center = CVertex(9, 9, 9);
  mesh->ShowSphere = true;
  mesh->SphereRadius = 2.5f;
  mesh->SphereColor = 1;
  mesh->LinkIndex = 4;
  mesh->Transformation.SetPosition(1, 2, 3);
  mesh->Transformation.RotationAngle = 45;
  mesh->Transformation.UseMatrix = true;
  mesh->Transformation.Label = "Base:";
  mesh->Instances.Emplace();

  auto copy = mesh->Clone(3);
  EXPECT_EQ(copy->Name(), "crate");
  EXPECT_EQ(copy->Vertices().Name, "Object:crate vertex");
  // The copy owns a separate vertex list, unlike a mesh set up with ShareVertices, so editing one
  // does not move the other.
  EXPECT_FALSE(copy->SharesVerticesWith(*mesh));
  EXPECT_EQ(Positions(*copy), Positions(*mesh));
  EXPECT_EQ(copy->Vertices()[0]->u, 0.5f);
  EXPECT_EQ(copy->Vertices()[0]->v, 0.25f);
  EXPECT_EQ(copy->Vertices()[0]->nx, 0);
  EXPECT_EQ(FaceCorners(*copy), FaceCorners(*mesh));
  EXPECT_EQ(copy->Faces[0]->material, 3);
  EXPECT_EQ(copy->Faces[1]->material, 4);
  EXPECT_EQ(copy->Faces[2]->material, kNoMaterial);
  EXPECT_TRUE(copy->ShowSphere);
  EXPECT_EQ(copy->SphereRadius, 2.5f);
  EXPECT_EQ(copy->SphereColor, 0);
  EXPECT_EQ(copy->LinkIndex, -1);
  EXPECT_EQ(copy->Center.x, 0);
  EXPECT_TRUE(copy->Instances.Empty());
  EXPECT_EQ(copy->Transformation.Matrix, mesh->Transformation.Matrix);
  EXPECT_EQ(copy->Transformation.RotationAngle, 45);
  EXPECT_TRUE(copy->Transformation.UseMatrix);
  EXPECT_EQ(copy->Transformation.Label, "Base:");
}

TEST(C3DModel, MergeMeshesAppendsInOrderWithOrWithoutVertices) {
  // A single mesh passes through the merge as it is: still one mesh with its one vertex.
  C3DModel single;
  single.Meshes.Add(MakeMesh({{0, 0, 0}}, {{0, 0, 0}}));
  single.MergeMeshes(true);
  EXPECT_EQ(single.Meshes.Count(), 1);
  EXPECT_EQ(single.Meshes[0]->VertexCount(), 1);

  C3DModel model;
  model.Meshes.Add(MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}));
  model.Meshes.Add(MakeMesh({{5, 0, 0}, {6, 0, 0}, {5, 0, 1}}, {{2, 1, 0}}));
  model.Meshes.Add(MakeMesh({{9, 9, 9}}, {{0, 0, 0}}));
  model.Meshes[1]->Faces[0]->material = 7;
  model.MergeMeshes(true);
  ASSERT_EQ(model.Meshes.Count(), 1);
  const CMesh& merged = *model.Meshes[0];
  EXPECT_EQ(merged.VertexCount(), 7);
  EXPECT_EQ(merged.Vertices()[3]->x, 5);
  // Face corners are raised by the number of vertices merged before them. The second mesh starts
  // at 3, so {2, 1, 0} becomes {5, 4, 3}; the third starts at 6, so {0, 0, 0} becomes {6, 6, 6}.
  // Material numbers are carried over unshifted.
  EXPECT_EQ(FaceCorners(merged), (std::vector<TCorners>{{0, 1, 2}, {5, 4, 3}, {6, 6, 6}}));
  EXPECT_EQ(merged.Faces[1]->material, 7);

  // Street-layout scenes share one vertex list, so the faces keep their numbers.
  C3DModel layout;
  layout.Meshes.Add(MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {{0, 1, 2}}));
  layout.Meshes.Emplace("1:BLOCK_99")->ShareVertices(*layout.Meshes[0]);
  layout.Meshes[1]->Faces.Emplace(2, 1, 3);
  // With false no vertices are appended and no corner is raised. Passing true for meshes that
  // share a list would duplicate the four vertices, so the argument has to match how the meshes
  // hold them.
  layout.MergeMeshes(false);
  ASSERT_EQ(layout.Meshes.Count(), 1);
  EXPECT_EQ(layout.Meshes[0]->VertexCount(), 4);
  EXPECT_EQ(FaceCorners(*layout.Meshes[0]), (std::vector<TCorners>{{0, 1, 2}, {2, 1, 3}}));
}

TEST(CMesh, SharedVertexListOutlivesTheMeshThatMadeIt) {
  C3DModel layout;
  layout.Meshes.Add(MakeMesh({{1, 2, 3}}, {}));
  layout.Meshes.Emplace()->ShareVertices(*layout.Meshes[0]);
  // The vertex is appended through the second mesh and shows up in the first, because both refer
  // to one list.
  layout.Meshes[1]->AddOffsetVertex(0, 1, 0, 0);
  EXPECT_EQ(layout.Meshes[0]->VertexCount(), 2);
  layout.Meshes.Delete(0);
  // After the deletion the second mesh has moved to index 0. Its list must still be alive, and
  // vertex 1 holds 1 + 1 = 2 in x.
  EXPECT_EQ(layout.Meshes[0]->Vertex(1).x, 2);
}

// x and z are averaged, (0 + 4 + 2) / 3 = 2 for both axes, while y takes the minimum, 1. The
// centre is then subtracted from the vertices, so (0, 2, 0) becomes (-2, 1, -2). The earlier
// centre of 100 is overwritten and plays no part in the result.
TEST(CMesh, CalcCenterTakesAverageXZAndLowestY) {
  auto mesh = MakeMesh({{0, 2, 0}, {4, 1, 2}, {2, 6, 4}}, {});
  mesh->Center = CVertex(100, 100, 100);
  mesh->CalcCenter();
  EXPECT_EQ(mesh->Center.x, 2);
  EXPECT_EQ(mesh->Center.y, 1);
  EXPECT_EQ(mesh->Center.z, 2);
  EXPECT_EQ(Positions(*mesh), (std::vector<float>{-2, 1, -2, 2, 0, 0, 0, 5, 2}));

  CMesh empty;
  empty.Center = CVertex(5, 5, 5);
  // Without vertices there is nothing to average; the centre must come out as zero instead of
  // keeping the old 5 or dividing by zero.
  empty.CalcCenter();
  EXPECT_EQ(empty.Center.x, 0);
  EXPECT_EQ(empty.Center.y, 0);
  EXPECT_EQ(empty.Center.z, 0);

  mesh->CenterY();  // half of the largest |y|, 5
  // The shift of 2.5 is added to the centre left by CalcCenter, 1 + 2.5, and taken off the
  // vertices, 5 - 2.5. Centre plus vertex therefore stays at 6.
  EXPECT_EQ(mesh->Center.y, 3.5f);
  EXPECT_EQ(mesh->Vertices()[2]->y, 2.5f);
}

// Vertices are stored relative to the centre, so they move by old centre minus new. For x that is
// 1 + 10 - 12 = -1, and the sum of centre and vertex stays 11.
TEST(CMesh, SetCenterKeepsTheWorldPlaceOnlyWhenStored) {
  auto mesh = MakeMesh({{1, 1, 1}}, {});
  mesh->Center = CVertex(10, 0, 0);
  mesh->SetCenter(CVertex(12, 0, 3), true);
  EXPECT_EQ(Positions(*mesh), (std::vector<float>{-1, 1, -2}));
  EXPECT_EQ(mesh->Center.x, 12);
  // With false the vertices are rebased to the given centre, -1 + 12 - 0 = 11, but Center keeps
  // 12. The sum is then no longer the old world place, which a caller has to allow for.
  mesh->SetCenter(CVertex(0, 0, 0), false);
  EXPECT_EQ(Positions(*mesh), (std::vector<float>{11, 1, 1}));
  EXPECT_EQ(mesh->Center.x, 12);
}

TEST(CMesh, CalcNormalsAveragesFaceNormalsWithoutNormalisingAgain) {
  // Two faces meeting at a right angle along the edge 0-1; vertex 4 is used by none; face 2 is
  // flat.
  auto mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {7, 7, 7}},
                       {{0, 2, 1}, {0, 1, 3}, {0, 1, 1}});
  // A stale normal on the unused vertex shows that normals are cleared before summing, and that a
  // vertex with no faces ends at zero and not at NaN.
  mesh->Vertices()[4]->nx = 9;
  mesh->CalcNormals();
  const CFace& ground = *mesh->Faces[0];
  EXPECT_EQ(std::tuple(ground.nx, ground.ny, ground.nz), std::tuple(0.0f, 1.0f, 0.0f));
  const CFace& wall = *mesh->Faces[1];
  EXPECT_EQ(std::tuple(wall.nx, wall.ny, wall.nz), std::tuple(0.0f, 0.0f, 1.0f));
  const CFace& flat = *mesh->Faces[2];
  EXPECT_EQ(std::tuple(flat.nx, flat.ny, flat.nz), std::tuple(0.0f, 0.0f, 0.0f));
  // Vertex 0 and 1: three faces each (the flat face names 1 twice but counts once).
  const CVertex& v1 = *mesh->Vertices()[1];
  // The sum of the three face normals is (0, 1, 1), divided by 3 faces. The flat face adds nothing
  // to the sum yet still counts in the divisor, and the result is shorter than a unit vector.
  EXPECT_FLOAT_EQ(v1.ny, 1.0f / 3);
  EXPECT_FLOAT_EQ(v1.nz, 1.0f / 3);
  const CVertex& v2 = *mesh->Vertices()[2];
  EXPECT_EQ(std::tuple(v2.nx, v2.ny, v2.nz), std::tuple(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(mesh->Vertices()[4]->nx, 0);
}

// Vertex 3 matches vertex 0, because -0.0 equals 0.0 when compared as numbers, and vertex 4
// matches vertex 1. Vertex 2 is 0.0001 away and stays separate, so there is no tolerance.
TEST(CMesh, MergeDuplicateVerticesMergesOnlyEqualPositions) {
  auto mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 0.0001f}, {-0.0f, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                       {{3, 4, 5}, {2, 1, 0}});
  EXPECT_EQ(mesh->MergeDuplicateVertices(), 2);
  // Merging only redirects corners to the first equal vertex; the list keeps its six entries.
  // RemoveUnusedVertices has to follow to drop 3 and 4, which renumbers vertex 5 to 3.
  EXPECT_EQ(mesh->VertexCount(), 6);
  EXPECT_EQ(FaceCorners(*mesh), (std::vector<TCorners>{{0, 1, 5}, {2, 1, 0}}));
  EXPECT_EQ(mesh->RemoveUnusedVertices(), 2);
  EXPECT_EQ(mesh->VertexCount(), 4);
  EXPECT_EQ(FaceCorners(*mesh), (std::vector<TCorners>{{0, 1, 3}, {2, 1, 0}}));
  EXPECT_EQ(Positions(*mesh), (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0, 0.0001f, 0, 0, 1}));
}

TEST(CMesh, RemoveUnusedVerticesReportsCornersOutsideTheList) {
  test::ScriptedDialogs dialogs;
  auto mesh =
      MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{3, 1, 3}, {1, 3, 7}, {-1, 1, 3}});
  // Vertices 1 and 3 are used and become 0 and 1. The bad corners 7 and -1 are reported with face
  // and corner number, then kept unchanged, so the result can still hold faces that must not be
  // looked up.
  EXPECT_EQ(mesh->RemoveUnusedVertices(), 2);
  EXPECT_EQ(dialogs.messages, (std::vector<AnsiString>{"Invalide face (1) index (2): 7",
                                                       "Invalide face (2) index (0): -1"}));
  EXPECT_EQ(Positions(*mesh), (std::vector<float>{1, 0, 0, 3, 0, 0}));
  EXPECT_EQ(FaceCorners(*mesh), (std::vector<TCorners>{{1, 0, 1}, {0, 1, 7}, {-1, 0, 1}}));
}

// Faces are equal only if their corners match in the same order, so {1, 2, 0} survives beside {0,
// 1, 2}. The first copy stays, with its material. The return value is 0 even though two faces
// went, so it cannot serve as a count.
TEST(CMesh, RemoveDuplicateFacesKeepsRotationsAndAnswersZero) {
  auto mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                       {{0, 1, 2}, {1, 2, 0}, {0, 1, 2}, {2, 1, 0}, {1, 2, 0}});
  mesh->Faces[0]->material = 4;
  EXPECT_EQ(mesh->RemoveDuplicateFaces(), 0);
  EXPECT_EQ(FaceCorners(*mesh), (std::vector<TCorners>{{0, 1, 2}, {1, 2, 0}, {2, 1, 0}}));
  EXPECT_EQ(mesh->Faces[0]->material, 4);
}

TEST(CMesh, SizesAndExtent) {
  CMesh empty;
  EXPECT_EQ(empty.GetSize().x, 0);
  EXPECT_EQ(empty.GetBaseSize().y, 0);
  C3DModel model;
  EXPECT_EQ(model.GetMaxExtent(), 0);
  model.Meshes.Emplace();
  EXPECT_EQ(model.GetMaxExtent(), 0);

  model.Meshes.Add(MakeMesh({{1, -3, 0.5f}, {-2, 1, 0}}, {}));
  const CVertex size = model.Meshes[1]->GetSize();
  // The size is twice the largest absolute coordinate on each axis, measured about the origin: x
  // gives 2 * 2, y gives 2 * 3. It is not maximum minus minimum, which would be 3 and 4.
  EXPECT_EQ(std::tuple(size.x, size.y, size.z), std::tuple(4.0f, 6.0f, 1.0f));
  const CVertex base = model.Meshes[1]->GetBaseSize();
  // The base size leaves y undoubled, 3 instead of 6.
  EXPECT_EQ(std::tuple(base.x, base.y, base.z), std::tuple(4.0f, 3.0f, 1.0f));
  EXPECT_EQ(model.GetMaxExtent(), 3);
  model.Scale(2);
  EXPECT_EQ(model.GetMaxExtent(), 6);
}

TEST(CMesh, AddOffsetVertexCopiesTheMapping) {
  auto mesh = MakeMesh({UV(1, 2, 3, 0.5f, 0.75f)}, {});
  mesh->Vertices()[0]->ny = 1;
  EXPECT_EQ(mesh->AddOffsetVertex(0, 0, 0.15f, 0), 1);
  const CVertex& raised = *mesh->Vertices()[1];
  // The new vertex takes position and mapping from its source but not the normal: ny is 0 although
  // the source has 1. The returned number is the place of the new vertex at the end of the list.
  EXPECT_EQ(std::tuple(raised.x, raised.y, raised.z, raised.u, raised.v, raised.ny),
            std::tuple(1.0f, 2.15f, 3.0f, 0.5f, 0.75f, 0.0f));
  EXPECT_EQ(mesh->AddOffsetVertexUV(1, 1, 0, 0, 3, 4), 2);
  EXPECT_EQ(std::tuple(mesh->Vertex(2).x, mesh->Vertex(2).u, mesh->Vertex(2).v),
            std::tuple(2.0f, 3.0f, 4.0f));
}

// The model remembers where it was last moved to and shifts placements by the difference. Going to
// 10 adds 10 to x, and going back to 0 subtracts it, which restores the original position.
TEST(C3DModel, MoveToShiftsPlacementsByTheChangeOnly) {
  C3DModel model;
  CMesh* mesh = model.Meshes.Emplace();
  mesh->Transformation.SetPosition(1.5f, 2, -3);
  model.MoveTo(10, 0, 0);
  EXPECT_EQ(mesh->Transformation.Position.x, 11.5f);
  EXPECT_EQ(mesh->Transformation.Matrix[12], 1.5f);  // the matrix is not moved
  model.MoveTo(0, 0, 0);
  EXPECT_EQ(std::tuple(mesh->Transformation.Position.x, mesh->Transformation.Position.y,
                       mesh->Transformation.Position.z),
            std::tuple(1.5f, 2.0f, -3.0f));
  EXPECT_EQ(model.X, 0);
}

TEST(C3DModel, TextureNamesAreLowerCaseInMaterialOrder) {
  C3DModel model;
  model.Materials.Emplace()->Texture = "Road01.TGA";
  model.Materials.Emplace();
  model.Materials.Emplace()->Texture = "WALL";
  // The untextured material yields an empty line instead of being skipped, so a line number
  // remains equal to the material number.
  EXPECT_EQ(model.GetTextureNames().Lines(), (std::vector<AnsiString>{"road01.tga", "", "wall"}));
  const CMaterial& fresh = *model.Materials[1];
  EXPECT_EQ(fresh.Diffuse, kWhite);
  EXPECT_EQ(fresh.Shine, 0);
}

TEST(CTransformation, ConvertsObjectListEntries) {
  CTransformation placement;
  placement.Move(1, 2, 3);
  // Elements 12 to 14 of the matrix hold the translation, and Move updates them together with the
  // position.
  EXPECT_EQ(placement.Matrix[14], 3);
  placement.RotationAxis = kAxisX;
  placement.UseMatrix = true;

  CInstSimpleComponent simple;
  simple.AxisX = 0;
  simple.AxisZ = 2;
  simple.X = 5;
  simple.Y = 6;
  simple.Z = 7;
  placement.FromSimpleComponent(simple);
  EXPECT_EQ(std::tuple(placement.Position.x, placement.Position.y, placement.Position.z),
            std::tuple(5.0f, 6.0f, 7.0f));
  // Scale and angle are both read from the (AxisX, AxisZ) pair. Its length is 2, and pointing
  // along positive z means -90 degrees, so the angle runs opposite to the sign of AxisZ.
  EXPECT_FLOAT_EQ(placement.XZScale, 2);
  EXPECT_FLOAT_EQ(placement.RotationAngle, -90);
  EXPECT_FALSE(placement.UseMatrix);
  EXPECT_EQ(placement.RotationAxis, kAxisX);
  placement.MulScale(1.5f);
  placement.Rotate(45);
  CInstSimpleComponent written;
  placement.ToSimpleComponent(written);
  EXPECT_EQ(written.X, 5);
  // The scale is now 2 * 1.5 = 3 and the angle -90 + 45 = -45. Writing back reverses the sign
  // again, which makes AxisZ positive.
  EXPECT_NEAR(written.AxisX, 3 * std::cos(45 * 3.14159265f / 180), 1e-5);
  EXPECT_NEAR(written.AxisZ, 3 * std::sin(45 * 3.14159265f / 180), 1e-5);

  CInstCoordinateComponent coordinate;
  coordinate.XAxis = {1, 2, 3};
  coordinate.YAxis = {4, 5, 6};
  coordinate.ZAxis = {7, 8, 9};
  coordinate.Origin = {10, 11, 12};
  placement.FromCoordinateComponent(coordinate);
  EXPECT_TRUE(placement.UseMatrix);
  // The three axes and the origin fill four groups of four, with 0, 0, 0 and 1 in the last places.
  // UseMatrix is switched on here, whereas the simple form switched it off.
  EXPECT_EQ(placement.Matrix,
            (std::array<float, 16>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}));
  EXPECT_EQ(placement.Position.y, 11);
  placement.Move(1, 0, 0);
  CInstCoordinateComponent back;
  placement.ToCoordinateComponent(back);
  EXPECT_EQ(back.XAxis, CVertex3D(1, 2, 3));
  EXPECT_EQ(back.ZAxis, CVertex3D(7, 8, 9));
  // Move changed only the origin, 10 + 1 = 11; the axes come back as they went in.
  EXPECT_EQ(back.Origin, CVertex3D(11, 11, 12));
}

TEST(CVertex, VectorOperations) {
  CVertex a = UV(1, 2, 3, 5, 6), b(4, 6, 3);
  CVertex d;
  d.Sub(b, a);
  EXPECT_EQ(std::tuple(d.x, d.y, d.z, d.u), std::tuple(3.0f, 4.0f, 0.0f, 0.0f));
  EXPECT_EQ(d.Length(), 5);
  d.Normalize();
  EXPECT_FLOAT_EQ(d.x, 0.6f);
  CVertex zero;
  // The length is zero here, so normalising must leave the vector alone instead of dividing.
  zero.Normalize();
  EXPECT_EQ(zero.x, 0);
  EXPECT_FALSE(std::isnan(zero.x));

  a.Add(b);
  EXPECT_EQ(std::tuple(a.x, a.u), std::tuple(5.0f, 5.0f));
  a.SetXYZ(CVertex3D(1, 2, 3));
  a.AddVertex3D(CVertex3D(1, 1, 1));
  EXPECT_EQ(std::tuple(a.x, a.y, a.z, a.v), std::tuple(2.0f, 3.0f, 4.0f, 6.0f));
  a.SwapYZ();
  a.NegateXZ();
  // The swap turns (2, 3, 4) into (2, 4, 3), then x and z change sign.
  EXPECT_EQ(std::tuple(a.x, a.y, a.z), std::tuple(-2.0f, 4.0f, -3.0f));

  const CVertex cross = CrossProduct(CVertex(1, 0, 0), CVertex(0, 0, 1));
  EXPECT_EQ(std::tuple(cross.x, cross.y, cross.z), std::tuple(0.0f, -1.0f, 0.0f));
  // The full product would be (2, -1, 3); the third argument keeps y and leaves x and z at zero.
  const CVertex yOnly = CrossProduct(CVertex(1, 2, 0), CVertex(0, 3, 1), true);
  EXPECT_EQ(std::tuple(yOnly.x, yOnly.y, yOnly.z), std::tuple(0.0f, -1.0f, 0.0f));
  EXPECT_EQ(DotProduct(CVertex(1, 2, 3), CVertex(4, 5, 6)), 32);

  auto moved = UV(1, 1, 1, 0.5f, 0.25f).CloneOffset(1, 2, 3);
  EXPECT_EQ(std::tuple(moved->x, moved->z, moved->u, moved->v),
            std::tuple(2.0f, 4.0f, 0.5f, 0.25f));
}

// The result tells whether the point moved. A step equal to the remaining distance is allowed and
// lands on the target, 4 + 6 = 10; at the target, or with a negative step, the point stays put.
TEST(CVertex, MovePointTowardsStopsShortOfTheTarget) {
  CVertex a(0, 0, 0);
  const CVertex b(0, 0, 10);
  EXPECT_TRUE(MovePointTowards(a, b, 4));
  EXPECT_EQ(a.z, 4);
  EXPECT_TRUE(MovePointTowards(a, b, 6));
  EXPECT_EQ(a.z, 10);
  EXPECT_FALSE(MovePointTowards(a, b, 0.5f));
  EXPECT_EQ(a.z, 10);
  CVertex c(0, 0, 5);
  EXPECT_FALSE(MovePointTowards(c, b, -1));
  EXPECT_EQ(c.z, 5);
}

TEST(TextForms, UseFixedDecimalsAndAlwaysAPoint) {
  for (char separator : {'.', ','}) {
    test::ScopedDecimalSeparator locale(separator);
    // The two vector forms differ only in their separator, tab here and space below. Neither may
    // pick up the comma of the locale.
    EXPECT_EQ(VectorToText(CVertex(1.5f, -2, 0.25f)), "1.5000\t-2.0000\t0.2500");
    EXPECT_EQ(VertexToText(CVertex(1.5f, -2, 0.25f)), "1.5000 -2.0000 0.2500");
  }
  EXPECT_EQ(FaceIndicesToText(CFace(3, 14, 159)), "3   14   159");
}

TEST(Colors, RandomColorDrawsRedGreenBlueInOrder) {
  RandomSeed(42);
  // Initialisers in one declaration run from left to right, so these draws follow the order red,
  // green, blue. Seeding again with 42 lets RandomColor repeat them; the remainder of 101 gives 0
  // to 100, scaled to 0 to 1.
  const int red = RandomDraw() % 101, green = RandomDraw() % 101, blue = RandomDraw() % 101;
  RandomSeed(42);
  TColor4 colour = {9, 9, 9, 0.5f};
  RandomColor(colour);
  EXPECT_FLOAT_EQ(colour[0], red * 0.01f);
  EXPECT_FLOAT_EQ(colour[1], green * 0.01f);
  EXPECT_FLOAT_EQ(colour[2], blue * 0.01f);
  // RandomColor writes three components and leaves the fourth as the caller set it.
  EXPECT_EQ(colour[3], 0.5f);

  const std::uint8_t bytes[4] = {255, 0, 51, 255};
  ColorFromBytes(colour, bytes);
  // Bytes are divided by 255, so 51 gives 0.2, and the fourth component is taken from the bytes
  // too.
  EXPECT_EQ(colour, (TColor4{1, 0, 0.2f, 1}));
  TColor4 copy{};
  CopyColor(copy, colour);
  EXPECT_EQ(copy, colour);
}

}  // namespace
}  // namespace quenby

/*
 * Checks how the records of a town become 3D scenes: model packages, props, placed objects,
 * decals, police cars and roads. The package, props, object, police and road tests each create
 * their own TTestTown and read its files, while the decal and placement tests make their paths in
 * memory. The builders add a mesh for each record, even one with nothing to draw, so the checks
 * address meshes by record index. The two placement tests run AddPropsInstances through
 * Placements, which reduces the instances to values that ExpectPlacements can compare.
 */
#include "mainwindow/layerscenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mainwindow/layermodels.h"
#include "platform/paths.h"
#include "testtown.h"

namespace quenby {
namespace {

using test::TownPath;

TEST(CLayerModels, EachPackageIsReadOnceAndLaterRecordsGetCopies) {
  test::TTestTown town;
  C3DModel scene;
  CLayerModels models(scene, town.CityDir(), TNameCase::Exact);
  EXPECT_TRUE(models.Add("box"));
  // Set before the second Add, so that the y of 2 checked below shows that a copy also takes over
  // the transformation the first mesh has by then.
  scene.Meshes[0]->Transformation.SetPosition(1, 2, 3);
  // The file is gone: a second record of the same model can only be a copy of the first.
  ASSERT_TRUE(DeleteFile(town / "geometry/box.pkg"));
  // False means that no package was read, not that nothing was added: the scene still gains a
  // mesh.
  EXPECT_FALSE(models.Add("box"));
  ASSERT_EQ(scene.Meshes.Count(), 2);
  EXPECT_EQ(scene.Meshes[1]->Name(), "H (box)");
  EXPECT_EQ(scene.Meshes[1]->VertexCount(), 8);
  EXPECT_TRUE(scene.Meshes[1]->SharesVerticesWith(*scene.Meshes[0]));
  EXPECT_EQ(scene.Meshes[1]->FaceCount(), scene.Meshes[0]->FaceCount());
  EXPECT_EQ(scene.Meshes[1]->Transformation.Position.y, 2);
  EXPECT_EQ(models.Report().Count(), 0);
}

TEST(CLayerModels, NamesCompareExactlyOrIgnoringCase) {
  test::TTestTown town;
  C3DModel exact;
  CLayerModels exactModels(exact, town.CityDir(), TNameCase::Exact);
  exactModels.Add("lamp");
  EXPECT_TRUE(exactModels.Add("LAMP"));  // read again: the folder lookup ignores case
  EXPECT_EQ(exact.Meshes[1]->Name(), "H (LAMP)");

  C3DModel any;
  CLayerModels anyModels(any, town.CityDir(), TNameCase::Ignore);
  anyModels.Add("lamp");
  // Ignoring case, "LAMP" is a copy of "lamp" and so keeps the first spelling in its mesh name,
  // where the exact comparison above gave "H (LAMP)".
  EXPECT_FALSE(anyModels.Add("LAMP"));
  EXPECT_EQ(any.Meshes[1]->Name(), "H (lamp)");
}

TEST(CLayerModels, PackagesWithoutMeshBecomeEmptyMeshesAndReportLines) {
  test::TTestTown town;
  // The file exists but ends after six bytes, so it is reported as unreadable, unlike "ghost",
  // which is not found at all.
  test::WriteBytes(town / "geometry/broken.pkg", {'P', 'K', 'G', '3', 'F', 'I'});
  C3DModel scene;
  CLayerModels models(scene, town.CityDir(), TNameCase::Exact);
  EXPECT_TRUE(models.Add("ghost"));
  EXPECT_TRUE(models.Add("broken"));
  // A failed name is remembered too: the second "ghost" adds an empty mesh but no report line,
  // which is why three meshes go with two lines.
  EXPECT_FALSE(models.Add("ghost"));
  ASSERT_EQ(scene.Meshes.Count(), 3);
  EXPECT_EQ(scene.Meshes[0]->Name(), " (ghost)");
  EXPECT_EQ(scene.Meshes[0]->VertexCount(), 0);
  EXPECT_EQ(scene.Meshes[2]->Name(), " (ghost)");
  const TStringList expected = {
      "ghost - not found in " + ToDisplayPath(town.CityDir() + "..\\geometry"),
      "broken - cannot read"};
  EXPECT_EQ(models.Report().Lines(), expected.Lines());
  EXPECT_EQ(IncorrectPackagesText(models.Report()),
            "Incorrect pkg files:\n  " + expected[0] + "\n  " + expected[1]);
  EXPECT_EQ(IncorrectPackagesText(TStringList()), "");
}

struct SPlacement {
  const char* Label;
  float X, Z, Angle;
};

// Copies the values out while the local mesh still exists. Label points to a string literal, so it
// stays valid after the mesh is gone.
std::vector<SPlacement> Placements(const CPath& path) {
  CMesh mesh;
  // AddPropsInstances lowers the budget it is given, so each call starts with a full one and no
  // case depends on the cases before it.
  int budget = kMaxGeneratedProps;
  AddPropsInstances(path, mesh, budget);
  std::vector<SPlacement> placements;
  for (const CTransformation* t : mesh.Instances)
    placements.push_back({t->Label == kBasePlacement ? "Base:" : "Auto:", t->Position.x,
                          t->Position.z, t->RotationAngle});
  return placements;
}

void ExpectPlacements(const std::vector<SPlacement>& actual,
                      const std::vector<SPlacement>& expected) {
  // Stops this helper before the loop could index past the shorter list; the caller's loop still
  // goes on with its next case.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("placement " + std::to_string(i));
    EXPECT_STREQ(actual[i].Label, expected[i].Label);
    EXPECT_NEAR(actual[i].X, expected[i].X, 1e-4);
    EXPECT_NEAR(actual[i].Z, expected[i].Z, 1e-4);
    EXPECT_NEAR(actual[i].Angle, expected[i].Angle, 1e-3);
  }
}

TEST(AddPropsInstances, PlacementsFollowThePathType) {
  struct SCase {
    const char* Name;
    std::unique_ptr<CPath> Path;
    std::vector<SPlacement> Expected;
  };
  // In the spaced strip the step is 4 x 0.25 = 1, so a segment of 2.5 gets props at 1 and 2, and 3
  // would lie past its end. The last point of a strip has no next point and is expected at 90
  // degrees, like the odd point that pairs with itself.
  SCase cases[] = {
      {"single: each point, not turned",
       TownPath("p", kPathPoints, {{1, 0, 2}, {3, 0, 4}}),
       {{"Base:", 1, 2, 0}, {"Base:", 3, 4, 0}}},
      {"directed: pairs, the odd last point pairing with itself",
       TownPath("p", kPathLines, {{0, 0, 0}, {0, 0, -1}, {5, 0, 5}}),
       {{"Base:", 0, 0, GetAngleBetween(CPoint{0, 0, 0, 0}, CPoint{0, 0, 0, -1})},
        {"Base:", 5, 5, 90}}},
      {"strips without spacing: the points only",
       TownPath("p", kPathLineStrip, {{0, 0, 0}, {2.5f, 0, 0}}, 0),
       {{"Base:", 0, 0, 0}, {"Base:", 2.5f, 0, 90}}},
      {"strips: a prop every Spacing x 0.25 up to the next point",
       TownPath("p", kPathLineStrip, {{0, 0, 0}, {2.5f, 0, 0}}, 4),
       {{"Base:", 0, 0, 0}, {"Auto:", 1, 0, 0}, {"Auto:", 2, 0, 0}, {"Base:", 2.5f, 0, 90}}},
      {"other types: none", TownPath("p", 3, {{0, 0, 0}, {1, 0, 0}}), {}},
      {"no points", TownPath("p", kPathLineStrip, {}, 4), {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectPlacements(Placements(*c.Path), c.Expected);
  }
}

TEST(AddPropsInstances, DamagedStripsEndWithBoundedPlacements) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct SCase {
    const char* Name;
    std::unique_ptr<CPath> Path;
  };
  // With Spacing 1 the step is 0.25, so a length of 1e9 would ask for 4e9 props. Near 1e9
  // neighbouring floats are 64 apart, so adding 0.25 to such a position does not move it.
  // Comparisons with NaN are false, so a distance test alone cannot be relied on to end the strip.
  SCase cases[] = {
      {"absurd length", TownPath("p", kPathLineStrip, {{0, 0, 0}, {1e9f, 0, 0}}, 1)},
      {"not a number", TownPath("p", kPathLineStrip, {{0, 0, 0}, {nan, 0, 0}}, 1)},
      {"infinite", TownPath("p", kPathLineStrip, {{0, 0, 0}, {inf, 0, 0}}, 1)},
      {"too far out for the step",
       TownPath("p", kPathLineStrip, {{1e9f, 0, 0}, {1e9f + 1e3f, 0, 0}}, 1)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The one segment may yield at most kMaxSegmentProps generated props; the 2 are the strip's
    // own points.
    EXPECT_LE(Placements(*c.Path).size(), static_cast<std::size_t>(kMaxSegmentProps + 2));
  }
  // The layer's budget is shared by its paths.
  CMesh mesh;
  int budget = 3;
  // The step is 1 over a length of 100, far more props than the budget of 3. The two base
  // placements do not count against the budget, which gives five instances and leaves nothing for
  // a following path.
  AddPropsInstances(*TownPath("p", kPathLineStrip, {{0, 0, 0}, {100, 0, 0}}, 4), mesh, budget);
  EXPECT_EQ(mesh.Instances.Count(), 2 + 3);
  EXPECT_EQ(budget, 0);
}

TEST(BuildPropsScene, ModelsStandAtTheirCentreOfGravityWithOneInstancePerPlacement) {
  test::TTestTown town;
  CPathset props;
  ASSERT_TRUE(props.LoadFromFile(town.PropsFile()));
  C3DModel scene;
  // The builder must clear the scene first: a mesh that stayed would make the count four and shift
  // the indices below.
  scene.Meshes.Emplace("left over");
  TStringList report;
  BuildPropsScene(props, scene, town.CityDir(), report);
  ASSERT_EQ(scene.Meshes.Count(), 3);
  EXPECT_EQ(scene.Meshes[0]->Name(), "H (lamp)");
  EXPECT_EQ(scene.Meshes[0]->Transformation.Position.y, 1.5f);
  EXPECT_EQ(scene.Meshes[1]->Transformation.Position.y, 1.5f);  // a copy of the first lamp
  EXPECT_EQ(scene.Meshes[2]->Transformation.Position.y, 0);     // no tuning file
  // The second lamp has its own mesh and its own instances, although its model is a copy of the
  // first.
  EXPECT_EQ(scene.Meshes[0]->Instances.Count(), 2);
  EXPECT_EQ(scene.Meshes[1]->Instances.Count(), 1);
  EXPECT_EQ(scene.Meshes[2]->Instances.Count(), 4);
  EXPECT_EQ(report.Count(), 0);
}

TEST(BuildInstScene, EntriesArePlacedByTheirKind) {
  test::TTestTown town;
  CInst inst;
  ASSERT_EQ(inst.LoadFromFile(town.InstFile()), 4);
  C3DModel scene;
  TStringList report;
  BuildInstScene(inst, scene, town.CityDir(), report);
  ASSERT_EQ(scene.Meshes.Count(), 4);
  const CTransformation& simple = scene.Meshes[1]->Transformation;
  EXPECT_FALSE(simple.UseMatrix);
  EXPECT_EQ(simple.Position.x, test::TownObject(1).x);
  EXPECT_NEAR(simple.RotationAngle, 30, 1e-4);
  const CTransformation& coordinate = scene.Meshes[2]->Transformation;
  EXPECT_TRUE(coordinate.UseMatrix);
  // Element 12 holds the x translation, as in OpenGL's column-major matrices.
  EXPECT_EQ(coordinate.Matrix[12], test::TownObject(2).x);
  // The object without a package keeps its place as an empty mesh, so mesh and object indices stay
  // equal; the one report line is for it.
  EXPECT_EQ(scene.Meshes[3]->Name(), " (ghost)");
  EXPECT_EQ(report.Count(), 1);
}

TEST(BuildDecalsScene, PointPairsBecomeStripsOfTwoFacesPerStep) {
  CPathset decals;
  // Points 0 and 1 are the two sides of the strip's start. The third has no partner and serves as
  // both sides of the end, which makes four vertices.
  decals.Add(TownPath("Stripe", kPathPoints, {{0, 0, 0}, {1, 0, 0}, {0, 0, 5}}));
  decals.Add(TownPath("STRIPE", kPathPoints, {{7, 0, 7}}));
  decals.Add(TownPath("Arrow", kPathPoints, {{0, 0, 0}, {1, 0, 0}}));
  C3DModel scene;
  BuildDecalsScene(decals, scene);
  ASSERT_EQ(scene.Meshes.Count(), 3);
  ASSERT_EQ(scene.Materials.Count(), 2);  // "stripe" is shared
  EXPECT_EQ(scene.Materials[0]->Texture, "stripe");
  const CMesh& stripe = *scene.Meshes[0];
  EXPECT_EQ(stripe.Name(), "stripe");
  ASSERT_EQ(stripe.VertexCount(), 4);  // the third point twice
  EXPECT_EQ(stripe.Vertex(3).z, 5);
  // The texture's u runs across the strip, from one point of a pair to the other, and v runs along
  // it from pair to pair.
  EXPECT_EQ(stripe.Vertex(1).u, 1);
  EXPECT_EQ(stripe.Vertex(2).v, 1);
  ASSERT_EQ(stripe.FaceCount(), 2);
  EXPECT_EQ(FaceIndicesToText(*stripe.Faces[0]), FaceIndicesToText(CFace(0, 1, 2)));
  // Both faces of a step wind the same way. Here vertices 2 and 3 coincide, so this face has no
  // area, yet it is still created.
  EXPECT_EQ(FaceIndicesToText(*stripe.Faces[1]), FaceIndicesToText(CFace(2, 1, 3)));
  EXPECT_EQ(scene.Meshes[1]->VertexCount(), 0);  // one point
  // A single pair makes two vertices but no step to a next pair, hence no faces.
  EXPECT_EQ(scene.Meshes[2]->Faces.Count(), 0);
  EXPECT_EQ(scene.Meshes[2]->VertexCount(), 2);
}

TEST(BuildPoliceScene, CarsAreTurnedByMinusTheirAngleAndCarryTheirSphere) {
  test::TTestTown town;
  CAIMAP aimap;
  aimap.LoadFromFile(town.AimapFile());
  // A value set after loading, so the radius checked below must come from the record.
  aimap.Police[1]->PatrolRoute = 120;
  C3DModel scene;
  TStringList report;
  BuildPoliceScene(aimap, scene, town.CityDir(), false, report);
  ASSERT_EQ(scene.Meshes.Count(), 2);
  const CMesh& second = *scene.Meshes[1];
  EXPECT_EQ(second.Name(), "H (box)");  // "BOX" is a copy of "box"
  EXPECT_EQ(second.Transformation.RotationAngle, -90);
  EXPECT_EQ(second.Transformation.Position.x, 100);
  // The sphere is hidden, but its radius and colour are filled in all the same.
  EXPECT_FALSE(second.ShowSphere);
  EXPECT_EQ(second.SphereRadius, 120);
  EXPECT_EQ(second.SphereColor, kPoliceSphereColor);
}

TEST(BuildBaiScene, IntersectionsAreSpheresAndRoadsThreeWalls) {
  test::TTestTown town;
  CBAITxt bai;
  bai.LoadFromFile(town / "city/mytown_bai.txt");
  C3DModel scene;
  // Added once, apart from the builder, because the road faces refer to material 0 and rebuilding
  // must not add another.
  AddBaiMaterial(scene);
  BuildBaiScene(bai, scene);
  BuildBaiScene(bai, scene);  // replaces the meshes, keeps the material
  ASSERT_EQ(scene.Materials.Count(), 1);
  EXPECT_EQ(scene.Materials[0]->Diffuse[3], 0.8f);
  ASSERT_EQ(scene.Meshes.Count(), 2);
  const CMesh& intersection = *scene.Meshes[0];
  EXPECT_TRUE(intersection.ShowSphere);
  EXPECT_EQ(intersection.SphereRadius, 5);
  EXPECT_EQ(intersection.SphereColor, kIntersectionSphereColor);
  EXPECT_EQ(intersection.Transformation.Position.x, 60);
  const CMesh& road = *scene.Meshes[1];
  // Each of the two road ends has four vertices: right ground, right raised, left raised, left
  // ground. The second end starts at vertex 4.
  ASSERT_EQ(road.VertexCount(), 8);
  EXPECT_EQ(road.Vertex(1).y, kBaiRoadHeight);  // right edge raised
  EXPECT_EQ(road.Vertex(2).z, 10);              // left edge raised
  EXPECT_EQ(road.Vertex(3).y, 0);
  // Three walls of two triangles each join vertices i and i + 1 to i + 4 and i + 5. The last wall
  // has i = 2, so its second triangle is 6, 3, 7.
  ASSERT_EQ(road.FaceCount(), 6);
  EXPECT_EQ(FaceIndicesToText(*road.Faces[0]), FaceIndicesToText(CFace(0, 1, 4)));
  EXPECT_EQ(FaceIndicesToText(*road.Faces[5]), FaceIndicesToText(CFace(6, 3, 7)));
  EXPECT_EQ(road.Faces[5]->material, 0);
}

}  // namespace
}  // namespace quenby

/*
 * Turns the records of each layer into a scene the 3D view can draw, with one mesh per record in
 * record order. Objects, props and police cars get their meshes from CLayerModels and are then
 * placed here, while decals and the road network are generated point by point. A record that
 * yields no geometry still gets an empty mesh, because skipping it would shift every later mesh
 * away from its record. The road network expects its material to be added separately, through
 * AddBaiMaterial.
 */
#include "mainwindow/layerscenes.h"

#include "formats/bangercg.h"
#include "mainwindow/cityfiles.h"
#include "mainwindow/layermodels.h"
#include "model/vertex.h"

namespace quenby {

// Marks a placement that stands on a point of the path itself; the other label marks those
// generated between two points.
const char* const kBasePlacement = "Base:";
const char* const kAutoPlacement = "Auto:";

namespace {

// A strip places a prop every Spacing x this many units.
constexpr float kSpacingUnit = 0.25f;
// Road-network sections: right outer, right curb, left curb, left outer.
constexpr int kPointsPerSection = 4;
constexpr int kVerticesPerSection = 4;
constexpr int kWallsPerRoad = 3;

// Materials go together with the meshes, since faces refer to them by index and leftovers would
// shift the numbers of a new load.
void EmptyScene(C3DModel& scene) {
  scene.Meshes.Clear();
  scene.Materials.Clear();
}

CVertex PointVertex(const CPoint& point) { return CVertex(point.X, point.Y, point.Z); }

void AddPlacement(CMesh& mesh, const char* label, const CVertex& at, float angle) {
  CTransformation* placement = mesh.Instances.Emplace();
  placement->Label = label;
  placement->SetPosition(at.x, at.y, at.z);
  placement->RotationAngle = angle;
}

void AddSinglePlacements(const CPath& path, CMesh& mesh) {
  for (CPoint* point : path.Points) AddPlacement(mesh, kBasePlacement, PointVertex(*point), 0);
}

// Reads the points in pairs: the prop stands on the first and is turned towards the second, so
// points 0 and 1 give one prop, 2 and 3 the next.
void AddDirectedPlacements(const CPath& path, CMesh& mesh) {
  for (int first = 0; first < path.Count(); first += 2) {
    const CPoint& from = *path.Get(first);
    AddPlacement(mesh, kBasePlacement, PointVertex(from),
                 GetAngleBetween(from, *path.Get(first + 1)));
  }
}

// Puts one prop on each path point, then more along the segment at a fixed step: a Spacing of 8
// gives a step of 8 x 0.25 = 2 units. Only the generated props draw on the budget, so when it is
// used up the path points still get theirs.
void AddStripPlacements(const CPath& path, CMesh& mesh, int& budget) {
  const float step = path.Spacing * kSpacingUnit;
  for (int j = 0; j < path.Count(); ++j) {
    const CPoint& from = *path.Get(j);
    const CPoint& to = *path.Get(j + 1);
    const float angle = GetAngleBetween(from, to);
    CVertex at = PointVertex(from);
    const CVertex target = PointVertex(to);
    AddPlacement(mesh, kBasePlacement, at, angle);
    // Zero spacing means no step to move by, so the segment keeps just the prop on its starting
    // point.
    if (path.Spacing == 0) continue;
    // A point far from the origin may not move by a small step at all; such a segment, and
    // one longer than the limits allow, gets the props placed so far.
    for (int placed = 0; placed < kMaxSegmentProps && budget > 0; ++placed) {
      const CVertex before = at;
      if (!MovePointTowards(at, target, step)) break;
      if (at.x == before.x && at.y == before.y && at.z == before.z) break;
      AddPlacement(mesh, kAutoPlacement, at, angle);
      --budget;
    }
  }
}

// Only the material's side is lowered here, so the texture must already be in lower case, as
// BuildDecalsScene passes it; otherwise nothing would match and each decal would add a material.
int FindDecalMaterial(const C3DModel& scene, const AnsiString& texture) {
  for (int m = 0; m < scene.Materials.Count(); ++m)
    if (LowerCase(scene.Materials[m]->Texture) == texture) return m;
  return -1;
}

int DecalMaterial(C3DModel& scene, const AnsiString& texture) {
  const int found = FindDecalMaterial(scene, texture);
  if (found >= 0) return found;
  CMaterial* material = scene.Materials.Emplace();
  material->Name = texture;
  material->Texture = texture;
  return scene.Materials.Count() - 1;
}

void AddDecalVertex(CMesh& mesh, const CPoint& point, float u, float v) {
  CVertex* vertex = mesh.Vertices().Emplace(point.X, point.Y, point.Z);
  vertex->SetUV(u, v);
}

// Builds a ribbon from pairs of points. Pair k becomes vertices 2k and 2k + 1, with u running 0 to
// 1 across and v = k along, so the texture advances by one per pair. From the second pair on, two
// triangles join it to the pair before: for k = 1 these are (0, 1, 2) and (2, 1, 3).
std::unique_ptr<CMesh> DecalMesh(const CPath& path, int material, const AnsiString& name) {
  auto mesh = std::make_unique<CMesh>(name);
  // The empty mesh is still returned so that the decal keeps its place in the scene.
  if (path.Count() < 2) return mesh;
  for (int k = 0; 2 * k < path.Count(); ++k) {
    AddDecalVertex(*mesh, *path.Get(2 * k), 0, static_cast<float>(k));
    AddDecalVertex(*mesh, *path.Get(2 * k + 1), 1, static_cast<float>(k));
    if (k == 0) continue;
    const int a0 = 2 * (k - 1);
    const int b0 = a0 + 1;
    const int a = 2 * k;
    const int b = a + 1;
    mesh->Faces.Emplace(a0, b0, a, material);
    mesh->Faces.Emplace(a, b0, b, material);
  }
  return mesh;
}

std::unique_ptr<CMesh> IntersectionMesh(const CBAITxtIntersection& intersection) {
  auto mesh = std::make_unique<CMesh>();
  mesh->Transformation.SetPosition(intersection.X, intersection.Y, intersection.Z);
  mesh->ShowSphere = true;
  mesh->SphereRadius = kIntersectionSphereRadius;
  mesh->SphereColor = kIntersectionSphereColor;
  return mesh;
}

void AddRaised(CMesh& mesh, const CBAITxtVertex& point, float raise) {
  mesh.Vertices().Emplace(point.X, point.Y + raise, point.Z);
}

// Draws a road as a raised band from its two outer edges; the curb points are not used. The
// division drops an incomplete last section, so 10 points give 2 sections.
std::unique_ptr<CMesh> RoadMesh(const CBAITxtRoad& road) {
  auto mesh = std::make_unique<CMesh>();
  const int sections = road.Sections.Count() / kPointsPerSection;
  for (int s = 0; s < sections; ++s) {
    const CBAITxtVertex& right = *road.Sections[s * kPointsPerSection];
    const CBAITxtVertex& left = *road.Sections[s * kPointsPerSection + kPointsPerSection - 1];
    // This order runs up the right side, across and down the left, so neighbouring vertices bound
    // the right wall, the top and the left wall. The underside stays open.
    AddRaised(*mesh, right, 0);
    AddRaised(*mesh, right, kBaiRoadHeight);
    AddRaised(*mesh, left, kBaiRoadHeight);
    AddRaised(*mesh, left, 0);
    if (s == 0) continue;
    const int c = (s - 1) * kVerticesPerSection;
    const int d = s * kVerticesPerSection;
    for (int i = 0; i < kWallsPerRoad; ++i) {
      // For the second section c = 0 and d = 4, so the right wall is (0, 1, 4) and (4, 1, 5).
      // Material 0 is the one AddBaiMaterial puts into an empty list.
      mesh->Faces.Emplace(c + i, c + i + 1, d + i, 0);
      mesh->Faces.Emplace(d + i, c + i + 1, d + i + 1, 0);
    }
  }
  return mesh;
}

}  // namespace

void BuildInstScene(const CInst& inst, C3DModel& scene, const AnsiString& cityDir,
                    TStringList& report) {
  EmptyScene(scene);
  CLayerModels models(scene, cityDir, TNameCase::Exact);
  for (CInstComponent* entry : inst.Items) {
    models.Add(entry->Header.PackageName());
    // Set for every record, copies included, because a copy arrives with the placement of the
    // record it was made from.
    CTransformation& placement = scene.Meshes.Last()->Transformation;
    // The flag picks the cast, which is unchecked, so IsSimple must agree with the entry's actual
    // class.
    if (entry->IsSimple())
      placement.FromSimpleComponent(static_cast<const CInstSimpleComponent&>(*entry));
    else
      placement.FromCoordinateComponent(static_cast<const CInstCoordinateComponent&>(*entry));
  }
  report.AddStrings(models.Report());
}

void AddPropsInstances(const CPath& path, CMesh& mesh, int& budget) {
  switch (path.Type) {
    case kPathPoints:
      AddSinglePlacements(path, mesh);
      break;
    case kPathLines:
      AddDirectedPlacements(path, mesh);
      break;
    case kPathLineStrip:
      AddStripPlacements(path, mesh, budget);
      break;
    default:
      break;
  }
}

void BuildPropsScene(const CPathset& props, C3DModel& scene, const AnsiString& cityDir,
                     TStringList& report) {
  EmptyScene(scene);
  CLayerModels models(scene, cityDir, TNameCase::Exact);
  // One budget for the whole layer, passed by reference: long strips early in the list leave less
  // for later ones.
  int budget = kMaxGeneratedProps;
  for (CPath* path : props.Paths) {
    const AnsiString name = path->Name();
    const bool made = models.Add(name);
    CMesh& mesh = *scene.Meshes.Last();
    // Copies carry the placement of the mesh they copy: the same prop, the same centre.
    if (made) {
      const CPoint centre = ReadBangerCG(BangerFile(cityDir, name));
      mesh.Transformation.SetPosition(centre.X, centre.Y, centre.Z);
    }
    // Runs for copies too: they take over the centre of the first mesh but not its instances,
    // which belong to one path.
    AddPropsInstances(*path, mesh, budget);
  }
  report.AddStrings(models.Report());
}

void BuildDecalsScene(const CPathset& decals, C3DModel& scene) {
  EmptyScene(scene);
  for (CPath* path : decals.Paths) {
    const AnsiString texture = LowerCase(path->Name());
    const int material = DecalMaterial(scene, texture);
    scene.Meshes.Add(DecalMesh(*path, material, texture));
  }
}

void BuildPoliceScene(const CAIMAP& aimap, C3DModel& scene, const AnsiString& cityDir, bool spheres,
                      TStringList& report) {
  EmptyScene(scene);
  CLayerModels models(scene, cityDir, TNameCase::Ignore);
  for (CPoliceItem* car : aimap.Police) {
    models.Add(car->Name);
    CMesh& mesh = *scene.Meshes.Last();
    mesh.Transformation.SetPosition(car->X, car->Y, car->Z);
    // The scene turns the opposite way to the angle stored with the car, hence the sign.
    mesh.Transformation.RotationAngle = -car->Angle;
    mesh.ShowSphere = spheres;
    mesh.SphereRadius = car->PatrolRoute;
    mesh.SphereColor = kPoliceSphereColor;
  }
  report.AddStrings(models.Report());
}

void AddBaiMaterial(C3DModel& scene) {
  CMaterial* material = scene.Materials.Emplace();
  material->Diffuse = {0, 1, 1, 0.8f};
  material->Ambient = kWhite;
  material->Specular = kWhite;
  material->Shine = 0;
}

// Clears the meshes but not the materials, so the one from AddBaiMaterial survives a rebuild.
// Intersections come first: with 3 of them, road 0 is mesh 3.
void BuildBaiScene(const CBAITxt& bai, C3DModel& scene) {
  scene.Meshes.Clear();
  for (CBAITxtIntersection* intersection : bai.Intersections)
    scene.Meshes.Add(IntersectionMesh(*intersection));
  for (CBAITxtRoad* road : bai.Roads) scene.Meshes.Add(RoadMesh(*road));
}

}  // namespace quenby

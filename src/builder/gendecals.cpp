#include "builder/gendecals.h"

#include <array>

#include "formats/pathsetfile.h"

namespace quenby {

namespace {

constexpr const char* kDecalName = "DECAL";
constexpr std::size_t kQuadEdges = 4;
// The outline runs round the quad; the game wants its corners as two rows.
constexpr std::array<std::size_t, kQuadEdges> kCornerEdges{0, 1, 3, 2};

// The texture name of the decal's first face's material; false when it has none.
bool DecalTexture(const C3DModel& scene, const CMesh& decal, AnsiString& texture) {
  if (decal.FaceCount() == 0) return false;
  const int material = decal.Faces[0]->material;
  if (material < 0 || material >= scene.Materials.Count()) return false;
  texture = scene.Materials[material]->Texture;
  return true;
}

}  // namespace

bool CreateDecalsPathset(const C3DModel& scene, const AnsiString& pathsetPath) {
  CPathset set;
  for (const CMesh* decal : scene.Meshes) {
    if (decal->Name() != kDecalName) continue;
    const TEdgeList outline = decal->GetPerimeter(0);
    AnsiString texture;
    if (outline.size() != kQuadEdges || !DecalTexture(scene, *decal, texture)) continue;
    auto path = std::make_unique<CPath>(kPathPoints);
    path->SetName(texture);
    for (const std::size_t edge : kCornerEdges) {
      CVertex corner;
      corner.SetSum(decal->Vertex(outline[edge].a), decal->Center);
      auto point = std::make_unique<CPoint>();
      point->X = corner.x;
      point->Y = corner.y;
      point->Z = corner.z;
      path->Add(std::move(point));
    }
    set.Add(std::move(path));
  }
  return set.SaveToFile(pathsetPath);
}

}  // namespace quenby

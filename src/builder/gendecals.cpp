#include "builder/gendecals.h"

#include <array>
#include <vector>

#include "formats/pathsetfile.h"

namespace quenby {

namespace {

constexpr const char* kDecalName = "DECAL";
constexpr std::size_t kQuadEdges = 4;
// The outline runs round the quad; the game wants its corners as two rows.
constexpr std::array<std::size_t, kQuadEdges> kCornerEdges{0, 1, 3, 2};

// The texture of the decal's first face's material, by material from `textures`; false when it
// has none.
bool DecalTexture(const CMesh& decal, const std::vector<AnsiString>& textures,
                  AnsiString& texture) {
  if (decal.FaceCount() == 0) return false;
  const int material = decal.Faces[0]->material;
  if (material < 0 || material >= static_cast<int>(textures.size())) return false;
  texture = textures[material];
  return true;
}

}  // namespace

void CheckDecalsPathset(const C3DModel& scene, const std::vector<AnsiString>& textures) {
  CPath path;
  for (const CMesh* decal : scene.Meshes) {
    AnsiString texture;
    if (decal->Name() != kDecalName || !DecalTexture(*decal, textures, texture)) continue;
    // Only a name that does not fit needs the outline, which decides whether the decal is in.
    if (texture.size() <= static_cast<std::size_t>(CPath::kNameBytes)) continue;
    if (decal->GetPerimeter(0).size() == kQuadEdges) path.SetName(texture);
  }
}

bool CreateDecalsPathset(const C3DModel& scene, const AnsiString& pathsetPath) {
  const std::vector<AnsiString> textures = scene.MaterialTextures();
  CPathset set;
  for (const CMesh* decal : scene.Meshes) {
    if (decal->Name() != kDecalName) continue;
    const TEdgeList outline = decal->GetPerimeter(0);
    AnsiString texture;
    if (outline.size() != kQuadEdges || !DecalTexture(*decal, textures, texture)) continue;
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

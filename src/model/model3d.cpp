/*
 * Applies whole-model operations by passing them to each mesh or by walking the mesh and material
 * lists. Merging leaves one mesh, and moving keeps the stored position and the mesh placements in
 * step.
 */
#include "model/model3d.h"

#include <algorithm>
#include <cmath>

namespace quenby {

void C3DModel::Scale(float factor) {
  for (CMesh* mesh : Meshes) mesh->Scale(factor);
}

void C3DModel::MergeMeshes(bool copyVertices) {
  // Every mesh is appended before any is removed, and mesh 0 is never removed, so the reference
  // `first` holds throughout.
  if (Meshes.Count() < 2) return;
  CMesh& first = *Meshes[0];
  for (int i = 1; i < Meshes.Count(); ++i) first.AppendMesh(*Meshes[i], copyVertices);
  // Removed from the end, so that removing stays linear in the number of meshes.
  while (Meshes.Count() > 1) Meshes.Delete(Meshes.Count() - 1);
}

void C3DModel::CenterMeshes() {
  for (CMesh* mesh : Meshes) mesh->CalcCenter();
}

void C3DModel::CalcNormals() {
  for (CMesh* mesh : Meshes) mesh->CalcNormals();
}

float C3DModel::GetMaxExtent() const {
  float extent = 0;
  for (const CMesh* mesh : Meshes)
    for (const CVertex* v : mesh->Vertices())
      extent = std::max({extent, std::fabs(v->x), std::fabs(v->y), std::fabs(v->z)});
  return extent;
}

TStringList C3DModel::GetTextureNames() const {
  TStringList names;
  for (const CMaterial* material : Materials) names.Add(LowerCase(material->Texture));
  return names;
}

std::vector<AnsiString> C3DModel::MaterialTextures() const {
  std::vector<AnsiString> textures;
  textures.reserve(Materials.Count());
  for (const CMaterial* material : Materials) textures.push_back(material->Texture);
  return textures;
}

void C3DModel::MoveTo(float x, float y, float z) {
  // The shift has to be taken before X, Y and Z are overwritten. Moving X from 2 to 5 adds 3 to
  // each placement, so the meshes keep their distances from one another.
  const float dx = x - X, dy = y - Y, dz = z - Z;
  for (CMesh* mesh : Meshes) {
    CVertex& position = mesh->Transformation.Position;
    position.x += dx;
    position.y += dy;
    position.z += dz;
  }
  X = x;
  Y = y;
  Z = z;
}

}  // namespace quenby

// Small scenes for the builder tests.
#pragma once

#include <initializer_list>
#include <tuple>

#include "model/model3d.h"

namespace quenby::test {

using TMaterialFace = std::tuple<int, int, int, int>;  // v0, v1, v2, material

inline CMaterial* AddMaterial(C3DModel& scene, const AnsiString& texture) {
  CMaterial* material = scene.Materials.Emplace();
  material->Name = texture;
  material->Texture = texture;
  return material;
}

inline CMesh* AddMesh(C3DModel& scene, const AnsiString& name,
                      std::initializer_list<CVertex> vertices,
                      std::initializer_list<TMaterialFace> faces) {
  CMesh* mesh = scene.Meshes.Emplace(name);
  for (const CVertex& v : vertices) mesh->Vertices().Emplace(v);
  for (const auto& [a, b, c, material] : faces) mesh->Faces.Emplace(a, b, c, material);
  return mesh;
}

// A triangle of material 0 whose first corner lies at x = `mark`, so that a body read back
// tells which object it was made from; its centre is (centreX, 0, 0).
inline CMesh* AddMarkedTriangle(C3DModel& scene, const AnsiString& name, float mark,
                                float centreX = 0) {
  CMesh* mesh =
      AddMesh(scene, name, {{mark, 0, 0}, {mark + 1, 0, 0}, {mark, 0, 1}}, {{0, 1, 2, 0}});
  mesh->Center = CVertex(centreX, 0, 0);
  return mesh;
}

}  // namespace quenby::test

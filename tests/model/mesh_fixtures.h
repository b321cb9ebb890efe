// Small meshes for the model tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

#include "model/mesh.h"

namespace quenby::test {

using TCorners = std::tuple<int, int, int>;

inline std::unique_ptr<CMesh> MakeMesh(std::initializer_list<CVertex> vertices,
                                       std::initializer_list<TCorners> faces,
                                       const AnsiString& name = "mesh") {
  auto mesh = std::make_unique<CMesh>(name);
  for (const CVertex& v : vertices) mesh->Vertices().Emplace(v);
  for (const auto& [a, b, c] : faces) mesh->Faces.Emplace(a, b, c);
  return mesh;
}

// A vertex with a position and texture coordinates.
inline CVertex UV(float x, float y, float z, float u, float v) {
  CVertex vertex(x, y, z);
  vertex.SetUV(u, v);
  return vertex;
}

// The unit square in the ground plane: corners (0,0,0), (1,0,0), (1,0,1), (0,0,1) in two faces
// that share the diagonal 0-2.
inline std::unique_ptr<CMesh> UnitSquare(const AnsiString& name = "square") {
  return MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 2}, {0, 2, 3}}, name);
}

inline std::vector<TCorners> FaceCorners(const CMesh& mesh) {
  std::vector<TCorners> corners;
  for (const CFace* f : mesh.Faces) corners.emplace_back(f->v0, f->v1, f->v2);
  return corners;
}

}  // namespace quenby::test

// What the importer tests compare: a model's vertices and faces as plain values.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/model3d.h"

namespace quenby::test {

// x, y, z, u, v of a vertex.
using TVertexValues = std::array<float, 5>;

inline std::vector<TVertexValues> VertexValues(const CMesh& mesh) {
  std::vector<TVertexValues> values;
  for (const CVertex* v : mesh.Vertices()) values.push_back({v->x, v->y, v->z, v->u, v->v});
  return values;
}

// v0, v1, v2 and the material of a face.
using TFaceValues = std::array<int, 4>;

inline std::vector<TFaceValues> FaceValues(const CMesh& mesh) {
  std::vector<TFaceValues> values;
  for (const CFace* f : mesh.Faces) values.push_back({f->v0, f->v1, f->v2, f->material});
  return values;
}

inline std::vector<AnsiString> MeshNames(const C3DModel& model) {
  std::vector<AnsiString> names;
  for (const CMesh* mesh : model.Meshes) names.push_back(mesh->Name());
  return names;
}

inline std::vector<AnsiString> TextureNames(const C3DModel& model) {
  std::vector<AnsiString> names;
  for (const CMaterial* material : model.Materials) names.push_back(material->Texture);
  return names;
}

// Every face corner of every mesh names a vertex of its mesh, and every material number a
// material of the model or none.
inline void ExpectFacesInsideTheirLists(const C3DModel& model) {
  for (const CMesh* mesh : model.Meshes)
    for (const CFace* face : mesh->Faces) {
      for (int corner : {face->v0, face->v1, face->v2}) {
        EXPECT_GE(corner, 0) << mesh->Name();
        EXPECT_LT(corner, mesh->VertexCount()) << mesh->Name();
      }
      EXPECT_GE(face->material, kNoMaterial) << mesh->Name();
      EXPECT_LT(face->material, model.Materials.Count()) << mesh->Name();
    }
}

// What a material holds, for one comparison.
struct SMaterialValues {
  AnsiString name;
  AnsiString texture;
  TColor4 ambient;
  TColor4 diffuse;
  TColor4 specular;
  float shine;
};

inline void ExpectMaterial(const CMaterial& material, const SMaterialValues& expected) {
  SCOPED_TRACE("material " + expected.name);
  EXPECT_EQ(material.Name, expected.name);
  EXPECT_EQ(material.Texture, expected.texture);
  EXPECT_EQ(material.Ambient, expected.ambient);
  EXPECT_EQ(material.Diffuse, expected.diffuse);
  EXPECT_EQ(material.Specular, expected.specular);
  EXPECT_EQ(material.Shine, expected.shine);
}

// Adds a material whose texture is `texture`.
inline void AddTexturedMaterial(C3DModel& model, const AnsiString& texture) {
  CMaterial* material = model.Materials.Emplace();
  material->Name = material->Texture = texture;
}

}  // namespace quenby::test

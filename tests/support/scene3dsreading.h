// Reads a 3DS scene into a 3D model the way the city import window hands it to the builder:
// through the 3DS reader, each object a mesh in the model's axes (a file point (x, y, z) is
// (x, z, -y), a texture coordinate's v negated), each triangle with its material (none for a
// material the file does not define); then object names cut before their first "_" and texture
// names without their extension.
//
// Header-only: the support library does not link the model layer; the programs that include
// this do.
#pragma once

#include "model/model3d.h"
#include "model/reader3ds.h"

namespace quenby::test {

inline void LoadSceneForBuild(const AnsiString& path, C3DModel& model) {
  constexpr std::uint16_t kUndefinedMaterial = 0xFFFF;
  TAll3dsMesh scene;
  scene.LoadFromFile(path);
  const int firstMaterial = model.Materials.Count();
  for (int m = 0; m < scene.MaterialCount(); ++m) {
    const T3dsMaterial& source = scene.GetMaterial(m);
    CMaterial* material = model.Materials.Emplace();
    material->Name = source.Name;
    material->Texture = source.TextureFile;
    const auto colour = [](const TRGB& rgb) { return TColor4{rgb[0], rgb[1], rgb[2], 1}; };
    material->Ambient = colour(source.Ambient);
    material->Diffuse = colour(source.Diffuse);
    material->Specular = colour(source.Specular);
    material->Shine = 1;
    // The texture loses its extension, from the last "." after the last folder separator.
    const auto dot = material->Texture.find_last_of('.');
    const auto folder = material->Texture.find_last_of("/\\");
    if (dot != AnsiString::npos && (folder == AnsiString::npos || dot > folder))
      material->Texture.resize(dot);
  }
  for (int i = 0; i < scene.ObjectCount(); ++i) {
    const T3dsMesh& object = scene.GetMesh(i);
    const auto cut = object.Name.find('_');
    CMesh* mesh = model.Meshes.Emplace(object.Name.substr(0, cut));
    for (int v = 0; v < object.VertexCount(); ++v) {
      const CVertex3D& p = object.GetVertex(v);
      const TMap uv = object.GetMapping(v);
      CVertex* vertex = mesh->Vertices().Emplace(p.x, p.z, -p.y);
      vertex->SetUV(uv.u, -uv.v);
    }
    for (int t = 0; t < object.TriangleCount(); ++t) {
      const std::uint16_t id = object.GetMatID(t);
      mesh->Faces.Emplace(object.GetFace(3 * t), object.GetFace(3 * t + 1),
                          object.GetFace(3 * t + 2),
                          id == kUndefinedMaterial ? kNoMaterial : firstMaterial + id);
    }
  }
}

}  // namespace quenby::test

// Reads a 3DS scene into a 3D model the way the city import window hands it to the builder:
// through the model importer (a file point (x, y, z) is (x, z, -y) in the model), then object
// names cut before their first "_" and texture names without their extension.
//
// Header-only: the support library does not link the model layer; the programs that include
// this do.
#pragma once

#include "model/model3d.h"
#include "model/modelimport.h"

namespace quenby::test {

inline void LoadSceneForBuild(const AnsiString& path, C3DModel& model) {
  const int firstMaterial = model.Materials.Count(), firstMesh = model.Meshes.Count();
  LoadModelFrom3DS(path, model);
  for (int m = firstMaterial; m < model.Materials.Count(); ++m) {
    // The extension starts at the last "." after the last folder separator.
    AnsiString& texture = model.Materials[m]->Texture;
    const auto dot = texture.find_last_of('.');
    const auto folder = texture.find_last_of("/\\");
    if (dot != AnsiString::npos && (folder == AnsiString::npos || dot > folder))
      texture.resize(dot);
  }
  for (int i = firstMesh; i < model.Meshes.Count(); ++i) {
    CMesh& mesh = *model.Meshes[i];
    mesh.SetName(mesh.Name().substr(0, mesh.Name().find('_')));
  }
}

}  // namespace quenby::test

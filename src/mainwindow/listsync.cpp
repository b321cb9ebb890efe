/*
 * Copies the mesh names in index order, so SyncRows can compare caption i with row i.
 */
#include "mainwindow/listsync.h"

namespace quenby {

std::vector<AnsiString> MeshNames(const C3DModel& scene) {
  std::vector<AnsiString> names;
  names.reserve(static_cast<std::size_t>(scene.Meshes.Count()));
  for (CMesh* mesh : scene.Meshes) names.push_back(mesh->Name());
  return names;
}

}  // namespace quenby

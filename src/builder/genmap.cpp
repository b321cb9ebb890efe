/*
 * Flattens a street layout into one mesh and exports it as the overview-map package. The check for
 * blocks has to precede the merge, since the code after it takes the first mesh for granted.
 */
#include "builder/genmap.h"

#include "builder/buildnotice.h"
#include "builder/exportpkg.h"
#include "formats/psdlfile.h"
#include "model/psdlimport.h"
#include "platform/paths.h"

namespace quenby {

namespace {

constexpr std::size_t kExtensionLength = 5;  // ".psdl"
constexpr const char* kGeometryFolder = "..\\geometry\\";

}  // namespace

bool CreateHudMapPKG(const AnsiString& psdlPath, IProgress* progress) {
  const AnsiString shown = ToDisplayPath(psdlPath);
  CPSDL layout;
  if (!layout.LoadFromFile(psdlPath) || !layout.ReadWhole()) {
    TellUser(progress, "The street layout " + shown +
                           " could not be read whole, so no overview map was made.");
    return false;
  }
  if (layout.Blocks.Empty()) {
    TellUser(progress,
             "The street layout " + shown + " has no blocks, so no overview map was made.");
    return false;
  }

  // The same scene as opening the layout shows: strips joined, one mesh per block, all on the
  // layout's shared vertex list.
  C3DModel map;
  layout.JoinStrips();
  AddPSDLMaterials(layout, map);
  AddPSDLMeshes(layout, map, 0);
  map.MergeMeshes(false);

  const AnsiString fileName = ExtractFileName(psdlPath);
  // Cuts five characters without comparing them: "town.psdl" gives "town", and a file name of five
  // characters or fewer gives an empty name.
  const AnsiString name = fileName.substr(
      0, fileName.size() > kExtensionLength ? fileName.size() - kExtensionLength : 0);
  CMesh& mesh = *map.Meshes[0];
  mesh.SetName(name);
  for (CVertex* v : mesh.Vertices()) v->y = 0;
  // Has to follow the flattening, as normals taken earlier would still describe the slopes.
  mesh.CalcNormals();

  const AnsiString geometry = ExtractFilePath(psdlPath) + kGeometryFolder;
  ForceDirectories(geometry);
  return ExportObjectToPKG(map, 0, geometry, true, kHudMapPrefix, false, false);
}

}  // namespace quenby

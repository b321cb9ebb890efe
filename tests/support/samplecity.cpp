#include "support/samplecity.h"

#include "builder/scenesort.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/sampletown.h"

namespace quenby::test {

SCityBuildResult BuildSampleCity(const AnsiString& folder, int size, IProgress* progress) {
  const STownFiles town = WriteSampleTown(folder, size);
  ForceDirectories(folder + "/city");

  C3DModel scene;
  LoadCityScene(town.scene, scene, progress);
  const SSceneLists lists = SortSceneObjects(scene);
  if (!lists.Unknown.empty() || !MissingBounds(lists.Objects).empty())
    throw Exception("The sample town breaks the naming convention.");

  SCityBuildOptions options;
  options.PsdlPath = folder + "/city/town.psdl";
  options.Prefix = "town";
  const TStringList textures = scene.GetTextureNames();
  for (int i = 0; i < textures.Count(); ++i) options.Materials.push_back({textures[i], true});
  options.CreateLMAP = true;
  options.CreateMap = true;
  return BuildCity(scene, options, progress);
}

}  // namespace quenby::test

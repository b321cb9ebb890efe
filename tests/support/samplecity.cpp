/*
 * Writes the town to disk, loads its scene back from the written file, checks the sorted objects,
 * and builds the city from that same loaded scene.
 */
#include "support/samplecity.h"

#include "builder/scenesort.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/sampletown.h"

namespace quenby::test {

SCityBuildOptions SampleCityOptions(const C3DModel& scene, const AnsiString& psdlPath) {
  SCityBuildOptions options;
  options.PsdlPath = psdlPath;
  options.Prefix = "town";
  // The material list comes from the scene, so the scene must be loaded before the options are
  // made.
  const TStringList textures = scene.GetTextureNames();
  for (int i = 0; i < textures.Count(); ++i) options.Materials.push_back({textures[i], true});
  options.CreateLMAP = true;
  options.CreateMap = true;
  return options;
}

SCityBuildResult BuildSampleCity(const AnsiString& folder, int size, IProgress* progress) {
  const STownFiles town = WriteSampleTown(folder, size);
  // WriteSampleTown creates only the _texture folder and its parents, not the one that holds the
  // layout.
  ForceDirectories(folder + "/city");

  C3DModel scene;
  LoadCityScene(town.scene, scene, progress);
  const SSceneLists lists = SortSceneObjects(scene);
  if (!lists.Unknown.empty() || !MissingBounds(lists.Objects).empty())
    throw Exception("The sample town breaks the naming convention.");

  return BuildCity(scene, SampleCityOptions(scene, folder + "/city/town.psdl"), progress);
}

}  // namespace quenby::test

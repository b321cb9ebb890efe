// Writes the sample town as a game folder and builds its city there, as the import window
// would with every file switched on:
//   <folder>/town.3ds       the scene, to open in the import window
//   <folder>/_texture/      its source textures
//   <folder>/city/town.psdl the built city, with every other file of the build beside it and in
//                           the sibling folders texture, geometry, bound, race and tune
// Usage: make_sample_city <folder>. A second run builds the city again over the first.
#include <cstdio>
#include <vector>

#include "builder/citybuild.h"
#include "builder/scenesort.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/sampletown.h"

namespace {

using namespace quenby;

struct PrintedProgress : IProgress {
  void SetText(const AnsiString& text) override { std::printf("%s\n", text.c_str()); }
};

int MakeSampleCity(const AnsiString& folder) {
  const test::STownFiles town = test::WriteSampleTown(folder);
  ForceDirectories(folder + "/city");

  PrintedProgress progress;
  C3DModel scene;
  LoadCityScene(town.scene, scene, &progress);
  const SSceneLists lists = SortSceneObjects(scene);
  if (!lists.Unknown.empty() || !MissingBounds(lists.Objects).empty()) {
    std::fprintf(stderr, "The sample town breaks the naming convention.\n");
    return 1;
  }

  SCityBuildOptions options;
  options.PsdlPath = folder + "/city/town.psdl";
  options.Prefix = "town";
  const TStringList textures = scene.GetTextureNames();
  for (int i = 0; i < textures.Count(); ++i) options.Materials.push_back({textures[i], true});
  options.CreateLMAP = true;
  options.CreateMap = true;
  const SCityBuildResult result = BuildCity(scene, options, &progress);
  std::printf("%s\n", CityBuildSummary(result).c_str());
  return result.Succeeded() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_sample_city <folder>\n");
    return 2;
  }
  try {
    return MakeSampleCity(argv[1]);
  } catch (const quenby::Exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

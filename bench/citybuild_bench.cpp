// The whole city build at town sizes that double, so each town is four times the one before:
// the build should grow with the town. With and without the route map, whose block tables grow
// faster than the town by their nature.
#include <benchmark/benchmark.h>

#include <map>

#include "builder/citybuild.h"
#include "builder/scenesort.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/samplecity.h"
#include "support/sampletown.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

// The town of size x size intersections, written once per size into one game folder each.
const test::STownFiles& Town(int size) {
  static std::map<int, std::unique_ptr<test::TempDir>> folders;
  static std::map<int, test::STownFiles> towns;
  if (!towns.count(size)) {
    folders[size] = std::make_unique<test::TempDir>();
    towns[size] = test::WriteSampleTown(folders[size]->Path(), size);
    ForceDirectories(folders[size]->Path() + "/city");
  }
  return towns[size];
}

void BuildTown(benchmark::State& state, bool routeMap) {
  const int size = static_cast<int>(state.range(0));
  const test::STownFiles& town = Town(size);
  test::ScriptedDialogs dialogs;  // the police cars keep their model
  C3DModel scene;
  SCityBuildOptions options;
  for (auto _ : state) {
    state.PauseTiming();
    LoadCityScene(town.scene, scene, nullptr);
    options = test::SampleCityOptions(scene, ExtractFilePath(town.scene) + "city/town.psdl");
    options.CreateBai = routeMap;
    state.ResumeTiming();
    if (!BuildCity(scene, options, nullptr).Succeeded()) state.SkipWithError("build failed");
  }
  state.counters["objects"] = scene.Meshes.Count();
}

void BM_BuildCity(benchmark::State& state) { BuildTown(state, true); }
void BM_BuildCityWithoutRouteMap(benchmark::State& state) { BuildTown(state, false); }

BENCHMARK(BM_BuildCity)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCityWithoutRouteMap)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

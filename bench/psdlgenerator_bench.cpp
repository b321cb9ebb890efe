// Generating street layouts at two sizes, the second four times the first, to show that
// generation grows with the scene: the sample town, and one long street.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "builder/psdlgenerator.h"
#include "support/sampletown.h"
#include "support/scene3dsreading.h"

namespace quenby {
namespace {

// The scene of a town of size x size intersections, read once per size. Generation cleans the
// street meshes in place; the town's meshes have nothing to clean, so every run does the same.
C3DModel& TownScene(int size) {
  static std::map<int, std::unique_ptr<C3DModel>> scenes;
  auto& scene = scenes[size];
  if (!scene) {
    test::TempDir dir;
    const test::STownFiles files = test::WriteSampleTown(dir.Path(), size);
    scene = std::make_unique<C3DModel>();
    test::LoadSceneForBuild(files.scene, *scene);
  }
  return *scene;
}

void BM_CreatePSDLFromScene(benchmark::State& state) {
  C3DModel& scene = TownScene(static_cast<int>(state.range(0)));
  int blocks = 0, removed = 0;
  for (auto _ : state) {
    CPSDL layout;
    removed = CreatePSDLFromScene(layout, scene);
    blocks = layout.Blocks.Count();
  }
  state.counters["blocks"] = blocks;
  state.counters["removed"] = removed;
}
BENCHMARK(BM_CreatePSDLFromScene)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// One long street with sidewalks of `rows` rows: each row is found from the faces round the
// previous one, so the time grows with the rows, not with their square.
void BM_LongStreet(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  C3DModel scene;
  scene.Materials.Emplace();
  CMesh* street = scene.Meshes.Emplace("ROADS");
  const float across[] = {-8, -5, 5, 8};
  for (int r = 0; r < rows; ++r)
    for (float x : across) street->Vertices().Emplace(x, 0.0f, 10.0f * static_cast<float>(r));
  for (int r = 0; r + 1 < rows; ++r)
    for (int lane = 0; lane < 3; ++lane) {
      const int a = 4 * r + lane, b = a + 4;
      street->Faces.Emplace(a, b, b + 1, 0);
      street->Faces.Emplace(a, b + 1, a + 1, 0);
    }
  int refs = 0;
  for (auto _ : state) {
    CPSDL layout;
    CreatePSDLFromScene(layout, scene);
    refs = layout.Blocks[0]->Attributes[1]->RefCount();
  }
  state.counters["rows"] = refs / 4;
}
BENCHMARK(BM_LongStreet)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

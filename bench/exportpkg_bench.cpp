// Exporting the packages and bounds of a city, at two sizes four times apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "builder/exportpkg.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kMaterials = 16;
constexpr int kGridSide = 12;  // vertices along each side of an object's surface

// A grid of kGridSide x kGridSide vertices in two materials, lying at `offset`.
void AddGridObject(C3DModel& scene, const AnsiString& name, int material, float offset) {
  CMesh* mesh = scene.Meshes.Emplace(name);
  for (int row = 0; row < kGridSide; ++row)
    for (int column = 0; column < kGridSide; ++column) {
      CVertex* vertex =
          mesh->Vertices().Emplace(static_cast<float>(column) + offset,
                                   static_cast<float>((row * column) % 5), static_cast<float>(row));
      vertex->SetUV(static_cast<float>(column) / kGridSide, static_cast<float>(row) / kGridSide);
      vertex->ny = 1;
    }
  for (int row = 0; row + 1 < kGridSide; ++row)
    for (int column = 0; column + 1 < kGridSide; ++column) {
      const int corner = row * kGridSide + column;
      const int faceMaterial = (material + row % 2) % kMaterials;
      mesh->Faces.Emplace(corner, corner + 1, corner + kGridSide, faceMaterial);
      mesh->Faces.Emplace(corner + 1, corner + kGridSide + 1, corner + kGridSide, faceMaterial);
    }
  mesh->Center = CVertex(offset, 0, 0);
}

// `objects` buildings, each with a medium and a low body and a bound, and props between them.
std::unique_ptr<C3DModel> City(int objects) {
  auto scene = std::make_unique<C3DModel>();
  for (int m = 0; m < kMaterials; ++m)
    scene->Materials.Emplace()->Texture = "tex" + IntToStr(m) + ".tga";
  for (int o = 0; o < objects; ++o) {
    const AnsiString number = IntToStr(o);
    const float offset = static_cast<float>(o) * 20;
    for (const char* kind : {"PH", "PM", "PL", "PB"})
      AddGridObject(*scene, kind + number, o, offset);
    AddGridObject(*scene, "BH" + number, o + 1, offset + 10);
  }
  return scene;
}

// Every high-detail object of the city exported as the city build does it, once into an empty
// geometry folder (a first build) and once over the packages already there (a build again).
void ExportCity(benchmark::State& state, bool again) {
  const int objects = static_cast<int>(state.range(0));
  const auto scene = City(objects);
  const CMeshNames names(*scene);
  std::unique_ptr<test::TempDir> dir;
  const auto exportAll = [&](const AnsiString& geometry) {
    for (int i = 0; i < scene->Meshes.Count(); ++i)
      if (scene->Meshes[i]->Name()[1] == 'H')
        benchmark::DoNotOptimize(
            ExportObjectToPKG(*scene, i, geometry, true, "city_", true, false, &names));
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (!again || !dir) {
      dir = std::make_unique<test::TempDir>();
      ForceDirectories(*dir / "geometry");
      if (again) exportAll(*dir / "geometry\\");
    }
    state.ResumeTiming();
    exportAll(*dir / "geometry\\");
  }
  state.SetItemsProcessed(state.iterations() * objects * 2);
}

void BM_ExportCityFirstBuild(benchmark::State& state) { ExportCity(state, false); }
void BM_ExportCityBuildAgain(benchmark::State& state) { ExportCity(state, true); }
BENCHMARK(BM_ExportCityFirstBuild)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCityBuildAgain)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

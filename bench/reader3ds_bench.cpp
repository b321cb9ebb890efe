// Loading 3DS scenes of n and 4n objects of 4096 vertices each: the time should grow with the
// size of the file, at most about four times for four times the objects.
#include <benchmark/benchmark.h>

#include "model/reader3ds.h"
#include "support/chunk3ds.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kGrid = 64;  // 64 x 64 vertices per object
constexpr int kMaterials = 8;

test::Object3ds GridObject(int index) {
  test::Object3ds object;
  object.name = "BLOCK" + std::to_string(index);
  for (int z = 0; z < kGrid; ++z)
    for (int x = 0; x < kGrid; ++x) {
      object.vertices.push_back({static_cast<float>(x), static_cast<float>(z), 0});
      object.mapping.push_back({x / float(kGrid), z / float(kGrid)});
    }
  for (int z = 0; z + 1 < kGrid; ++z)
    for (int x = 0; x + 1 < kGrid; ++x) {
      const auto p = static_cast<std::uint16_t>(z * kGrid + x);
      const auto r = static_cast<std::uint16_t>(p + kGrid);
      object.faces.push_back({p, static_cast<std::uint16_t>(p + 1), r});
      object.faces.push_back(
          {static_cast<std::uint16_t>(p + 1), static_cast<std::uint16_t>(r + 1), r});
    }
  // Each face in the group of one material, round the materials.
  object.groups.resize(kMaterials);
  for (int m = 0; m < kMaterials; ++m) object.groups[m].material = "mat" + std::to_string(m);
  for (std::size_t f = 0; f < object.faces.size(); ++f)
    object.groups[f % kMaterials].triangles.push_back(static_cast<std::uint16_t>(f));
  return object;
}

void BM_Load3ds(benchmark::State& state) {
  std::vector<test::Chunk3ds> editor;
  for (int m = 0; m < kMaterials; ++m)
    editor.push_back(test::MaterialChunk("MAT" + std::to_string(m)));
  for (int i = 0; i < state.range(0); ++i) editor.push_back(test::MeshObjectChunk(GridObject(i)));
  test::TempDir dir;
  const AnsiString path = dir / "city.3ds";
  const test::Bytes file = test::Scene3ds(editor);
  test::WriteBytes(path, file);
  for (auto _ : state) {
    TAll3dsMesh scene;
    scene.LoadFromFile(path);
    if (scene.ObjectCount() != state.range(0) || scene.GetMesh(0).TriangleCount() == 0)
      state.SkipWithError("the scene did not load");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

BENCHMARK(BM_Load3ds)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

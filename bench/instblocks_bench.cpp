// Giving every object of a city its street block, at two town sizes four times apart: the whole
// update of the object list, and the block search alone against walking every block.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "builder/blockfinder.h"
#include "builder/geninst.h"
#include "formats/instfile.h"
#include "model/psdlimport.h"
#include "support/files.h"
#include "support/psdl_layouts.h"

namespace quenby {
namespace {

constexpr float kSpacing = 40.0f;     // between intersections, as the street grid lays them
constexpr float kGroundInset = 4.0f;  // ground blocks stop short of the roads' middle
constexpr int kObjectsPerCell = 10;

// A street grid of `size` x `size` intersections with a ground block in every cell between.
void AddTown(CPSDL& layout, int size) {
  layout.Textures.Emplace("road");
  test::AddStreetGrid(layout, size);
  for (int j = 0; j + 1 < size; ++j)
    for (int i = 0; i + 1 < size; ++i) {
      const float x0 = i * kSpacing + kGroundInset, z0 = j * kSpacing + kGroundInset;
      const float x1 = (i + 1) * kSpacing - kGroundInset, z1 = (j + 1) * kSpacing - kGroundInset;
      const auto first = static_cast<std::uint16_t>(layout.Vertices.Count());
      for (const auto& [x, z] : {std::pair{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}})
        layout.Vertices.Emplace(x, 0.0f, z);
      const std::vector<std::uint16_t> corners{first, static_cast<std::uint16_t>(first + 1),
                                               static_cast<std::uint16_t>(first + 2),
                                               static_cast<std::uint16_t>(first + 3)};
      CPSDLBlock& block = test::AddBlock(layout, BlockType::Ground, corners);
      test::AddAttribute<CAttribute_003x>(block, AttributeId::TriangleFan, corners);
    }
}

// Object positions spread over the town and a little beyond it.
std::vector<CVertex> Objects(int size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::uniform_real_distribution<float> across(-20.0f, size * kSpacing);
  std::vector<CVertex> points;
  for (int n = 0; n < size * size * kObjectsPerCell; ++n)
    points.emplace_back(across(random), 0.1f, across(random));
  return points;
}

// The town's layout and object list in a folder of their own.
struct STownFiles {
  explicit STownFiles(int size) {
    CPSDL layout;
    AddTown(layout, size);
    layout.SaveToFile(psdl);
    CInst inst;
    for (const CVertex& p : Objects(size)) {
      auto entry = std::make_unique<CInstSimpleComponent>();
      entry->X = p.x;
      entry->Y = p.y;
      entry->Z = p.z;
      entry->Header.SetPackageName("town_PH1");
      inst.Add(std::move(entry));
    }
    inst.SaveToFile(instPath);
  }
  test::TempDir dir;
  AnsiString psdl = dir / "town.psdl";
  AnsiString instPath = dir / "town.inst";
};

void BM_UpdateINSTBlocks(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const STownFiles town(size);
  for (auto _ : state) benchmark::DoNotOptimize(UpdateINSTBlocks(town.psdl, town.instPath));
  state.SetItemsProcessed(state.iterations() * size * size * kObjectsPerCell);
}

// The search alone, over the street-block scene, by the finder or by walking every block.
template <bool kWalk>
void BlockSearch(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const STownFiles town(size);
  C3DModel blocks;
  LoadModelFromPSDL(town.psdl, blocks);
  const std::vector<CVertex> points = Objects(size);
  for (auto _ : state) {
    const CBlockFinder finder(blocks);
    for (const CVertex& p : points)
      benchmark::DoNotOptimize(kWalk ? blocks.FindMeshAt(p) : finder.Find(p));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void BM_BlockSearchGrid(benchmark::State& state) { BlockSearch<false>(state); }
void BM_BlockSearchWalk(benchmark::State& state) { BlockSearch<true>(state); }

BENCHMARK(BM_UpdateINSTBlocks)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockSearchGrid)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockSearchWalk)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

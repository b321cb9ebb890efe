// The street-layout tools on large layouts: the vertex merge against the pairwise walk that it
// replaces, and each tool at two sizes, one four times the other, to show how they scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "formats/psdlfile.h"
#include "support/files.h"
#include "support/psdl_layouts.h"

namespace quenby {
namespace {

constexpr unsigned kSeed = 42;

// Times `run` on a fresh layout filled by `fill` in every iteration; filling and freeing the
// layout are not timed.
template <class Fill, class Run>
void TimeOnFreshLayouts(benchmark::State& state, Fill fill, Run run) {
  for (auto _ : state) {
    state.PauseTiming();
    auto layout = std::make_unique<CPSDL>();
    fill(*layout);
    state.ResumeTiming();
    run(*layout);
    state.PauseTiming();
    layout.reset();
    state.ResumeTiming();
  }
}

void BM_OptimizeVertices(benchmark::State& state) {
  const int vertices = static_cast<int>(state.range(0));
  int removed = 0;
  TimeOnFreshLayouts(
      state, [&](CPSDL& layout) { test::AddClusteredVertices(layout, vertices, kSeed); },
      [&](CPSDL& layout) { removed = layout.OptimizeVertices(); });
  state.counters["removed"] = removed;
}
BENCHMARK(BM_OptimizeVertices)->Arg(15000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The reference: the same merge by comparing every vertex with all kept ones before it.
void BM_PairwiseOptimizeVertices(benchmark::State& state) {
  const int vertices = static_cast<int>(state.range(0));
  int removed = 0;
  TimeOnFreshLayouts(
      state, [&](CPSDL& layout) { test::AddClusteredVertices(layout, vertices, kSeed); },
      [&](CPSDL& layout) { removed = test::PairwiseOptimizeVertices(layout); });
  state.counters["removed"] = removed;
}
BENCHMARK(BM_PairwiseOptimizeVertices)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A grid of square blocks: args (columns, rows); the second size has four times the blocks.
void BM_CalcPerimeterNeighbours(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  TimeOnFreshLayouts(
      state, [&](CPSDL& layout) { test::AddBlockGrid(layout, columns, rows); },
      [](CPSDL& layout) { layout.CalcPerimeterNeighbours(); });
}
BENCHMARK(BM_CalcPerimeterNeighbours)
    ->Args({100, 50})
    ->Args({200, 100})
    ->Unit(benchmark::kMillisecond);

// A street grid of n x n intersections; the second size has four times the intersections and
// roads. The text is saved to a temporary folder.
void BM_ExportRoadText(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  test::TempDir dir;
  const AnsiString path = dir / "city_bai.txt";
  TimeOnFreshLayouts(
      state, [&](CPSDL& layout) { test::AddStreetGrid(layout, size); },
      [&](CPSDL& layout) {
        benchmark::DoNotOptimize(layout.ExportRoadText(path, true, false, false));
      });
}
BENCHMARK(BM_ExportRoadText)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

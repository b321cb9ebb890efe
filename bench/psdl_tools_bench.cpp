// The street-layout tools on large layouts: the vertex merge against the pairwise walk that it
// replaces, and each tool at two sizes, one four times the other, to show how they scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "formats/psdlfile.h"
#include "support/files.h"
#include "support/psdl_layouts.h"

namespace quenby {
namespace {

constexpr unsigned kSeed = 42;

// Times `run` on a fresh layout filled by `fill` in every iteration; filling is not timed. The
// layouts stay alive until the benchmark ends, so that each is laid out in memory as one read
// into a program is, rather than spread over the free space that its predecessor left.
template <class Fill, class Run>
void TimeOnFreshLayouts(benchmark::State& state, Fill fill, Run run) {
  std::vector<std::unique_ptr<CPSDL>> layouts;
  for (auto _ : state) {
    state.PauseTiming();
    CPSDL& layout = *layouts.emplace_back(std::make_unique<CPSDL>());
    fill(layout);
    state.ResumeTiming();
    run(layout);
  }
}

// How each scaling size is measured: ten fresh layouts per run; with repetitions, the fastest
// run is reported beside the mean, since a loaded machine only ever slows a run down.
void MeasureScaling(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)
      ->Iterations(10)
      ->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
      });
}

void BM_OptimizeVertices(benchmark::State& state) {
  const int vertices = static_cast<int>(state.range(0));
  int removed = 0;
  TimeOnFreshLayouts(
      state, [&](CPSDL& layout) { test::AddClusteredVertices(layout, vertices, kSeed); },
      [&](CPSDL& layout) { removed = layout.OptimizeVertices(); });
  state.counters["removed"] = removed;
}
BENCHMARK(BM_OptimizeVertices)->Arg(15000)->Arg(60000)->Apply(MeasureScaling);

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

// A grid of square blocks: args (columns, rows); 5,000 and 20,000 blocks.
void BM_CalcPerimeterNeighbours(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  TimeOnFreshLayouts(
      state, [&](CPSDL& layout) { test::AddBlockGrid(layout, columns, rows); },
      [](CPSDL& layout) { layout.CalcPerimeterNeighbours(); });
}
BENCHMARK(BM_CalcPerimeterNeighbours)->Args({100, 50})->Args({200, 100})->Apply(MeasureScaling);

// A street grid of n x n intersections: 400 and 1,600, with 760 and 3,120 roads, a large city's
// road network. The text is saved to a temporary folder.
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
BENCHMARK(BM_ExportRoadText)->Arg(20)->Arg(40)->Apply(MeasureScaling);

}  // namespace
}  // namespace quenby

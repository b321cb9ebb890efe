// Loading and saving a street layout grows in step with its size: a city 4 times as large takes
// about 4 times as long (never more than 6 times).
#include <benchmark/benchmark.h>

#include "formats/psdlfile.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kSmallBlocks = 2000;
constexpr int kLargeBlocks = 4 * kSmallBlocks;

// A layout of `blocks` street blocks in a row, each a road with sidewalks over 4 vertices of
// its own, with a texture switch and a crosswalk, and one block path per 10 blocks.
void Generate(CPSDL& layout, int blocks) {
  for (int i = 0; i < 16; ++i) layout.Textures.Emplace(AnsiString("texture") + IntToStr(i));
  for (int i = 0; i < 8; ++i) layout.Heights.Emplace()->Value = static_cast<float>(i);
  for (int b = 0; b < blocks; ++b) {
    const auto first = static_cast<std::uint16_t>(layout.Vertices.Count());
    const float x = static_cast<float>(b) * 10;
    layout.Vertices.Emplace(x, 0.f, 0.f);
    layout.Vertices.Emplace(x, 0.f, 10.f);
    layout.Vertices.Emplace(x + 10, 0.f, 10.f);
    layout.Vertices.Emplace(x + 10, 0.f, 0.f);

    CPSDLBlock* block = layout.Blocks.Emplace();
    for (std::uint16_t v = 0; v < 4; ++v) {
      const int neighbour = v == 0 && b > 0 ? b : 0;
      block->Perimeters.Emplace(static_cast<std::uint16_t>(first + v),
                                static_cast<std::uint16_t>(neighbour));
    }
    auto* texture = block->Attributes.Emplace<CAttribute_0050_51>(AttributeId::Texture);
    texture->SetTextureIndex(b % 16);
    auto* road = block->Attributes.Emplace<CAttribute_000x>(AttributeId::RoadWithSidewalks);
    for (int row = 0; row < 2; ++row)
      for (std::uint16_t v = 0; v < 4; ++v) road->AddRef(static_cast<std::uint16_t>(first + v));
    auto* crosswalk = block->Attributes.Emplace<CAttribute_0024>();
    for (std::uint16_t v = 0; v < 4; ++v) crosswalk->AddRef(static_cast<std::uint16_t>(first + v));

    layout.BlockTypes.Emplace()->Value = BlockType::Road;
    layout.PropRules.Emplace();
    if (b % 10 == 0) {
      CPSDLBlockPath* path = layout.BlockPaths.Emplace();
      path->DensityCount0 = 1;
      path->Density.Emplace()->Value = 0.5f;
      path->Blocks0[0] = static_cast<std::uint16_t>(b);
      path->RoadBlocks.Emplace()->Value = static_cast<std::uint16_t>(b);
    }
  }
}

void BM_PSDLSave(benchmark::State& state) {
  CPSDL layout;
  Generate(layout, static_cast<int>(state.range(0)));
  test::TempDir dir;
  for (auto _ : state) benchmark::DoNotOptimize(layout.SaveToFile(dir / "city.psdl"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PSDLSave)
    ->Arg(kSmallBlocks)
    ->Arg(kLargeBlocks)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_PSDLLoad(benchmark::State& state) {
  test::TempDir dir;
  {
    CPSDL layout;
    Generate(layout, static_cast<int>(state.range(0)));
    if (!layout.SaveToFile(dir / "city.psdl")) state.SkipWithError("cannot write the layout");
  }
  for (auto _ : state) {
    CPSDL layout;
    if (!layout.LoadFromFile(dir / "city.psdl")) state.SkipWithError("cannot read the layout");
    benchmark::DoNotOptimize(layout.Blocks.Count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PSDLLoad)
    ->Arg(kSmallBlocks)
    ->Arg(kLargeBlocks)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

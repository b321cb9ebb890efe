// Opening a street layout as a street-block scene grows in step with the layout: a city 4 times
// as large takes about 4 times as long (never more than 6 times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "formats/psdlattributes.h"
#include "formats/psdlfile.h"
#include "model/psdlimport.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kSmallBlocks = 4000;
constexpr int kLargeBlocks = 4 * kSmallBlocks;
constexpr int kVerticesPerBlock = 10;
constexpr int kNewVerticesPerBlock = 4;
constexpr int kTextures = 16;
constexpr int kHeights = 8;

template <class T>
T& AddAttribute(CPSDLBlock& block, std::uint16_t id, std::uint16_t base,
                std::initializer_list<int> refs) {
  T* attribute = block.Attributes.Emplace<T>(id);
  for (int r : refs) attribute->AddRef(static_cast<std::uint16_t>(base + r));
  return *attribute;
}

// A layout of `blocks` blocks in a row, each over a window of 10 vertices that overlaps the next
// block's (4 vertices of its own, so that the largest layout stays within 16-bit references),
// holding every kind that the scene draws: a texture switch, two road strips that share a row
// (joined on loading), a sidewalk, a crosswalk, an intersection fan, both facades, a roof and a
// divided road with a raised divider and both caps.
void Generate(CPSDL& layout, int blocks) {
  for (int t = 0; t < kTextures; ++t) layout.Textures.Emplace(AnsiString("tex") + IntToStr(t));
  for (int h = 0; h < kHeights; ++h) layout.Heights.Emplace()->Value = static_cast<float>(h * 3);
  for (int b = 0; b < blocks; ++b) {
    const auto base = static_cast<std::uint16_t>(b * kNewVerticesPerBlock);
    while (layout.Vertices.Count() < base + kVerticesPerBlock) {
      const int v = layout.Vertices.Count();
      layout.Vertices.Emplace(static_cast<float>(v % 2) * 10, 0.0f, static_cast<float>(v) * 4);
    }
    CPSDLBlock* block = layout.Blocks.Emplace();
    AddAttribute<CAttribute_0050_51>(*block, AttributeId::Texture, base, {})
        .SetTextureIndex(b % kTextures);
    AddAttribute<CAttribute_001x>(*block, 0x12, base, {0, 1, 2, 3});
    AddAttribute<CAttribute_001x>(*block, 0x12, base, {2, 3, 4, 5});
    AddAttribute<CAttribute_0008x>(*block, AttributeId::Sidewalk, base, {0, 1, 2, 3, 4, 5});
    AddAttribute<CAttribute_0024>(*block, AttributeId::Crosswalk, base, {4, 5, 6, 7});
    AddAttribute<CAttribute_002x>(*block, AttributeId::IntersectionSurface, base,
                                  {0, 1, 3, 5, 4, 2});
    AddAttribute<CAttribute_001c>(*block, AttributeId::GroundFacade, base, {6, 7}).Height = 2;
    auto& facade = AddAttribute<CAttribute_005e>(*block, AttributeId::Facade, base, {8, 9});
    facade.Bottom = 1;
    facade.Top = 4;
    facade.XRepeat = 2;
    facade.YRepeat = 3;
    AddAttribute<CAttribute_006x>(*block, AttributeId::Roof, base, {6, 7, 9, 8}).Height = 4;
    auto& road = AddAttribute<CAttribute_004x>(*block, AttributeId::DividedRoad, base,
                                               {0, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9});
    road.Flags = 0xC2;
    road.TextureIndex = static_cast<std::uint8_t>(b % 4);
    layout.BlockTypes.Emplace()->Value = BlockType::Road;
    layout.PropRules.Emplace();
  }
}

void BM_LoadModelFromPSDL(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  test::TempDir dir;
  {
    CPSDL layout;
    Generate(layout, blocks);
    if (!layout.SaveToFile(dir / "city.psdl")) state.SkipWithError("cannot write the layout");
  }
  int faces = 0;
  for (auto _ : state) {
    auto model = std::make_unique<C3DModel>();
    LoadModelFromPSDL(dir / "city.psdl", *model);
    // Checking the scene and freeing it belong to the caller, not to the load.
    state.PauseTiming();
    if (model->Meshes.Count() != blocks || model->Materials.Count() != kTextures)
      state.SkipWithError("the scene does not hold one mesh per block");
    faces = 0;
    for (const CMesh* mesh : model->Meshes) faces += mesh->FaceCount();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["faces"] = faces;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadModelFromPSDL)
    ->Arg(kSmallBlocks)
    ->Arg(kLargeBlocks)
    // With repetitions, the fastest run is the one least disturbed by other work on the machine.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                          return *std::min_element(v.begin(), v.end());
                        })
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

// ASE export of a street layout: block meshes that share one vertex list, as the street-layout
// importer builds them, at two sizes four times apart.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "model/asefile.h"
#include "model/model3d.h"
#include "model/modelexport.h"
#include "platform/numbers.h"

namespace quenby {
namespace {

constexpr int kMaterials = 3;

// A square grid of `blocks` quads, one mesh each, over one shared list of the grid's corners.
std::unique_ptr<C3DModel> Layout(int blocks) {
  int side = 1;
  while (side * side < blocks) ++side;
  auto model = std::make_unique<C3DModel>();
  for (int m = 0; m < kMaterials; ++m) {
    CMaterial* material = model->Materials.Emplace();
    material->Name = material->Texture = "tex" + IntToStr(m);
  }
  const int corners = side + 1;
  CMesh* owner = nullptr;
  for (int b = 0; b < blocks; ++b) {
    CMesh* mesh = model->Meshes.Emplace("Block" + IntToStr(b));
    if (owner == nullptr) {
      owner = mesh;
      for (int z = 0; z < corners; ++z)
        for (int x = 0; x < corners; ++x)
          mesh->Vertices().Emplace(static_cast<float>(x) * 12.5f, 0.25f,
                                   static_cast<float>(z) * 7.5f);
    } else {
      mesh->ShareVertices(*owner);
    }
    const int row = b / side;
    const int column = b % side;
    const int corner = row * corners + column;
    mesh->Faces.Emplace(corner, corner + 1, corner + corners + 1, b % kMaterials);
    mesh->Faces.Emplace(corner, corner + corners + 1, corner + corners, b % kMaterials);
  }
  return model;
}

const C3DModel& CachedLayout(int blocks) {
  static std::map<int, std::unique_ptr<C3DModel>> models;
  auto& model = models[blocks];
  if (!model) model = Layout(blocks);
  return *model;
}

// Every block is written with its own four corners, in list order, and its two faces.
bool ExportIsWhole(const ASEUnit::CASEFile& file, int blocks) {
  if (file.GeomObjects.Count() != blocks) return false;
  for (const ASEUnit::CGeomObject* object : file.GeomObjects) {
    const ASEUnit::CMesh& mesh = object->Mesh;
    if (mesh.Vertices.Count() != 4 || mesh.Faces.Count() != 2) return false;
    if (!(mesh.Vertices[0]->x > mesh.Vertices[1]->x) || mesh.Faces[0]->b != 1) return false;
  }
  return true;
}

void BM_ExportLayoutToASE(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const C3DModel& model = CachedLayout(blocks);
  {
    ASEUnit::CASEFile file;
    ExportModelToASE(model, file);
    if (!ExportIsWhole(file, blocks)) {
      state.SkipWithError("the export lost geometry");
      return;
    }
  }
  for (auto _ : state) {
    ASEUnit::CASEFile file;
    ExportModelToASE(model, file);
    benchmark::DoNotOptimize(file.GeomObjects.Count());
  }
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_ExportLayoutToASE)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The export and the whole text of the file, as the export commands write it.
void BM_ExportLayoutToText(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const C3DModel& model = CachedLayout(blocks);
  for (auto _ : state) {
    ASEUnit::CASEFile file;
    ExportModelToASE(model, file);
    TStringList lines;
    file.WriteTo(lines);
    benchmark::DoNotOptimize(lines.Count());
  }
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_ExportLayoutToText)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

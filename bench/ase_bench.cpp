// Loading an ASE scene: lines, blocks and values, at two sizes four times apart.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "model/asefile.h"
#include "platform/numbers.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kVerticesPerObject = 250;

// A scene of `objects` meshes, each a strip of quads with texture coordinates, as a modelling
// program writes it.
AnsiString SceneText(int objects) {
  ASEUnit::CASEFile file;
  ASEUnit::CMaterial* material = file.Materials.Emplace();
  material->DiffuseMap.MapName = material->DiffuseMap.Bitmap = "C:\\maps\\road.tga";
  for (int o = 0; o < objects; ++o) {
    ASEUnit::CGeomObject* object = file.GeomObjects.Emplace();
    object->NodeName = "Object" + IntToStr(o);
    ASEUnit::CMesh& mesh = object->Mesh;
    for (int v = 0; v < kVerticesPerObject; ++v) {
      const float x = static_cast<float>(v / 2) * 1.25f;
      const float y = static_cast<float>(v % 2) * 3.5f;
      mesh.Vertices.Emplace(x, y, static_cast<float>(o) * 0.5f);
      mesh.TVertices.Emplace(x / 10, y / 10, 0.0f);
    }
    for (int v = 0; v + 2 < kVerticesPerObject; ++v) {
      *mesh.Faces.Emplace() = {v, v + 1, v + 2, 0};
      mesh.TFaces.Emplace(static_cast<float>(v), static_cast<float>(v + 1),
                          static_cast<float>(v + 2));
    }
  }
  TStringList lines;
  file.WriteTo(lines);
  return lines.Text();
}

// One scene file per size, written once for the whole run.
const AnsiString& SceneFile(int objects) {
  static test::TempDir dir;
  static std::map<int, AnsiString> files;
  auto found = files.find(objects);
  if (found != files.end()) return found->second;
  const AnsiString path = dir / ("scene" + IntToStr(objects) + ".ase");
  test::WriteText(path, SceneText(objects));
  return files.emplace(objects, path).first->second;
}

void BM_LoadASE(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const AnsiString& path = SceneFile(objects);
  for (auto _ : state) {
    auto file = std::make_unique<ASEUnit::CASEFile>();
    file->LoadFromFile(path);
    benchmark::DoNotOptimize(file->GeomObjects.Count());
  }
  state.counters["vertices"] = static_cast<double>(objects) * kVerticesPerObject;
}
BENCHMARK(BM_LoadASE)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

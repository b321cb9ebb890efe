// Loading 3DS and ASE scenes through the importers into a 3D model, at three sizes each four
// times the one before: the reader, then materials, meshes, vertices, faces and texture
// coordinates. Both steps of four times the objects should take at most about four times as
// long; the smallest scene's model fits in the processor's caches, so the first step is the
// harder one.
#include <benchmark/benchmark.h>

#include <map>

#include "model/asefile.h"
#include "model/modelimport.h"
#include "platform/numbers.h"
#include "support/chunk3ds.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kVerticesPerObject = 250;
constexpr int kFacesPerObject = kVerticesPerObject - 2;

// Vertex v of object o: a strip of quads along x, the object's height its z.
float StripX(int v) { return static_cast<float>(v / 2) * 1.25f; }
float StripY(int v) { return static_cast<float>(v % 2) * 3.5f; }
float ObjectZ(int o) { return static_cast<float>(o) * 0.5f; }

test::Bytes Scene3dsBytes(int objects) {
  std::vector<test::Chunk3ds> editor;
  test::Material3ds road;
  road.name = "road";
  road.texture = "road.tga";
  editor.push_back(test::MaterialChunk(road));
  editor.push_back(test::MaterialChunk("wall"));
  for (int o = 0; o < objects; ++o) {
    test::Object3ds object;
    object.name = "Object" + IntToStr(o);
    test::Group3ds group{o % 2 == 0 ? "road" : "wall", {}};
    for (int v = 0; v < kVerticesPerObject; ++v) {
      object.vertices.push_back({StripX(v), StripY(v), ObjectZ(o)});
      object.mapping.push_back({StripX(v) / 10, StripY(v) / 10});
    }
    for (int v = 0; v < kFacesPerObject; ++v) {
      object.faces.push_back({static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(v + 1),
                              static_cast<std::uint16_t>(v + 2)});
      group.triangles.push_back(static_cast<std::uint16_t>(v));
    }
    object.groups.push_back(group);
    editor.push_back(test::MeshObjectChunk(object));
  }
  return test::Scene3ds(editor);
}

AnsiString SceneASEText(int objects) {
  ASEUnit::CASEFile file;
  ASEUnit::CMaterial* multi = file.Materials.Emplace();
  for (const char* texture : {"C:\\maps\\road.tga", "C:\\maps\\wall.tga"}) {
    ASEUnit::CMaterial* sub = multi->SubMaterials.Emplace();
    sub->DiffuseMap.MapName = sub->DiffuseMap.Bitmap = texture;
  }
  for (int o = 0; o < objects; ++o) {
    ASEUnit::CGeomObject* object = file.GeomObjects.Emplace();
    object->NodeName = "Object" + IntToStr(o);
    ASEUnit::CMesh& mesh = object->Mesh;
    for (int v = 0; v < kVerticesPerObject; ++v) {
      mesh.Vertices.Emplace(StripX(v), StripY(v), ObjectZ(o));
      mesh.TVertices.Emplace(StripX(v) / 10, StripY(v) / 10, 0.0f);
    }
    for (int v = 0; v < kFacesPerObject; ++v) {
      *mesh.Faces.Emplace() = {v, v + 1, v + 2, o % 2};
      mesh.TFaces.Emplace(static_cast<float>(v), static_cast<float>(v + 1),
                          static_cast<float>(v + 2));
    }
  }
  TStringList lines;
  file.WriteTo(lines);
  return lines.Text();
}

// One scene file per kind and size, written once for the whole run.
const AnsiString& SceneFile(const AnsiString& extension, int objects) {
  static test::TempDir dir;
  static std::map<AnsiString, AnsiString> files;
  const AnsiString name = "scene" + IntToStr(objects) + extension;
  auto found = files.find(name);
  if (found != files.end()) return found->second;
  const AnsiString path = dir / name;
  if (extension == ".3ds")
    test::WriteBytes(path, Scene3dsBytes(objects));
  else
    test::WriteText(path, SceneASEText(objects));
  return files.emplace(name, path).first->second;
}

// Every object became a whole mesh in the model's axes, mapped and with its material.
bool ImportIsWhole(const C3DModel& model, int objects, float expectedV) {
  if (model.Materials.Count() != 2 || model.Meshes.Count() != objects) return false;
  for (int o = 0; o < objects; ++o) {
    const CMesh& mesh = *model.Meshes[o];
    if (mesh.VertexCount() != kVerticesPerObject || mesh.FaceCount() != kFacesPerObject)
      return false;
    const CVertex& last = mesh.Vertex(kVerticesPerObject - 1);
    if (last.y != ObjectZ(o) || last.z != -StripY(kVerticesPerObject - 1) ||
        last.v != expectedV * StripY(kVerticesPerObject - 1) / 10)
      return false;
    if (mesh.Faces[0]->material != o % 2 || mesh.Faces.Last()->v2 != kVerticesPerObject - 1)
      return false;
  }
  return true;
}

template <void (*Load)(const AnsiString&, C3DModel&)>
void BM_Import(benchmark::State& state, const AnsiString& extension, float expectedV) {
  const int objects = static_cast<int>(state.range(0));
  const AnsiString& path = SceneFile(extension, objects);
  {
    C3DModel model;
    Load(path, model);
    if (!ImportIsWhole(model, objects, expectedV)) {
      state.SkipWithError("the import lost or changed geometry");
      return;
    }
  }
  for (auto _ : state) {
    C3DModel model;
    Load(path, model);
    benchmark::DoNotOptimize(model.Meshes.Count());
  }
  state.counters["vertices"] = static_cast<double>(objects) * kVerticesPerObject;
}

// The 3DS bridge negates v; the ASE bridge takes it as stored.
void BM_LoadModelFrom3DS(benchmark::State& state) {
  BM_Import<LoadModelFrom3DS>(state, ".3ds", -1.0f);
}
void BM_LoadModelFromASE(benchmark::State& state) {
  BM_Import<LoadModelFromASE>(state, ".ase", 1.0f);
}
BENCHMARK(BM_LoadModelFrom3DS)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadModelFromASE)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

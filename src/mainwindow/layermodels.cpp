#include "mainwindow/layermodels.h"

#include <memory>

#include "mainwindow/cityfiles.h"
#include "model/modelimport.h"
#include "platform/exceptions.h"
#include "platform/paths.h"

namespace quenby {

namespace {

// The main window places one body per record: the package's first.
constexpr int kBodiesPerRecord = 1;

// A copy of `source` for another record: the same name, marker sphere and placement, its own
// faces, and the vertices of `source` shared rather than copied, so that a model placed
// thousands of times holds its vertices once.
std::unique_ptr<CMesh> CopySharingVertices(const CMesh& source) {
  auto copy = std::make_unique<CMesh>(source.Name());
  copy->ShareVertices(source);
  copy->ShowSphere = source.ShowSphere;
  copy->SphereRadius = source.SphereRadius;
  copy->Transformation = source.Transformation;
  copy->Faces.Reserve(source.FaceCount());
  for (const CFace* face : source.Faces) copy->Faces.Emplace(*face);
  return copy;
}

}  // namespace

CLayerModels::CLayerModels(C3DModel& scene, const AnsiString& cityDir, TNameCase nameCase)
    : scene_(scene), cityDir_(cityDir), nameCase_(nameCase) {}

bool CLayerModels::Add(const AnsiString& name) {
  const AnsiString key = nameCase_ == TNameCase::Ignore ? LowerCase(name) : name;
  const auto earlier = firstMesh_.find(key);
  if (earlier != firstMesh_.end()) {
    scene_.Meshes.Add(CopySharingVertices(*scene_.Meshes[earlier->second]));
    return false;
  }
  firstMesh_.emplace(key, scene_.Meshes.Count());
  if (!ReadPackage(name)) {
    const AnsiString file = PackageFile(cityDir_, name);
    // The folder is shown as the user's system writes paths.
    report_.Add(FileExists(file)
                    ? name + " - cannot read"
                    : name + " - not found in " + ToDisplayPath(cityDir_ + "..\\geometry"));
    scene_.Meshes.Emplace();
  }
  CMesh& mesh = *scene_.Meshes.Last();
  mesh.SetName(mesh.Name() + " (" + name + ")");
  return true;
}

bool CLayerModels::ReadPackage(const AnsiString& name) {
  const int before = scene_.Meshes.Count();
  try {
    LoadModelFromPKG(PackageFile(cityDir_, name), scene_, "", kBodiesPerRecord, true, true);
  } catch (const Exception&) {
    while (scene_.Meshes.Count() > before) scene_.Meshes.Delete(scene_.Meshes.Count() - 1);
    return false;
  }
  return scene_.Meshes.Count() > before;
}

AnsiString IncorrectPackagesText(const TStringList& report) {
  if (report.Count() == 0) return "";
  AnsiString text = "Incorrect pkg files:";
  for (const AnsiString& line : report) text += "\n  " + line;
  return text;
}

}  // namespace quenby

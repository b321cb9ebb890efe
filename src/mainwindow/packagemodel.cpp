#include "mainwindow/packagemodel.h"

#include "model/modelimport.h"
#include "platform/exceptions.h"
#include "platform/paths.h"

namespace quenby {

namespace {

// ".pkg", which the chosen file's name ends in.
constexpr std::size_t kExtensionLength = 4;
// A record shows the package's first body.
constexpr int kBodiesPerRecord = 1;

// The stand-in that a layer keeps for a package that gave no mesh has neither vertices nor
// faces; every model read from a package has faces.
bool HoldsModel(const CMesh& mesh) { return mesh.VertexCount() > 0 || mesh.FaceCount() > 0; }

}  // namespace

AnsiString PackageNameOfFile(const AnsiString& path) {
  const AnsiString name = ExtractFileName(path);
  return name.size() > kExtensionLength ? name.substr(0, name.size() - kExtensionLength) : "";
}

AnsiString PackageNameTooLong(const AnsiString& name, int maxCharacters) {
  if (static_cast<int>(name.size()) <= maxCharacters) return "";
  return "Package name too long: " + name + " (at most " + IntToStr(maxCharacters) +
         " characters fit)";
}

TModelSource AppendPackageModel(C3DModel& scene, const AnsiString& file, const AnsiString& package,
                                int copyOf) {
  if (copyOf >= 0 && copyOf < scene.Meshes.Count() && HoldsModel(*scene.Meshes[copyOf])) {
    scene.Meshes.Add(scene.Meshes[copyOf]->Clone(0));
    return TModelSource::Copy;
  }
  const int before = scene.Meshes.Count();
  try {
    LoadModelFromPKG(file, scene, "", kBodiesPerRecord, true, true);
  } catch (const Exception&) {
    // A package whose reading failed half-way adds nothing.
    while (scene.Meshes.Count() > before) scene.Meshes.Delete(scene.Meshes.Count() - 1);
    return TModelSource::None;
  }
  if (scene.Meshes.Count() == before) return TModelSource::None;
  CMesh& mesh = *scene.Meshes.Last();
  mesh.SetName(mesh.Name() + " (" + package + ")");
  return TModelSource::File;
}

void PutReplacementModel(C3DModel& scene, int index, SReplaceKeeps keeps) {
  const int last = scene.Meshes.Count() - 1;
  CMesh& old = *scene.Meshes[index];
  CMesh& replacement = *scene.Meshes[last];
  replacement.Transformation = old.Transformation;
  if (keeps.Instances) {
    replacement.Instances.Clear();
    for (const CTransformation* instance : old.Instances)
      replacement.Instances.Add(std::make_unique<CTransformation>(*instance));
  }
  if (keeps.Sphere) {
    replacement.ShowSphere = old.ShowSphere;
    replacement.SphereRadius = old.SphereRadius;
    replacement.SphereColor = old.SphereColor;
  }
  scene.Meshes.Exchange(index, last);
  scene.Meshes.Delete(last);
}

}  // namespace quenby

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

bool AppendPackageModel(C3DModel& scene, const AnsiString& file, const AnsiString& package,
                        int copyOf) {
  if (copyOf >= 0 && copyOf < scene.Meshes.Count()) {
    scene.Meshes.Add(scene.Meshes[copyOf]->Clone(0));
    return true;
  }
  const int before = scene.Meshes.Count();
  try {
    LoadModelFromPKG(file, scene, "", kBodiesPerRecord, true, true);
  } catch (const Exception&) {
    // A package whose reading failed half-way adds nothing.
    while (scene.Meshes.Count() > before) scene.Meshes.Delete(scene.Meshes.Count() - 1);
    return false;
  }
  if (scene.Meshes.Count() == before) return false;
  CMesh& mesh = *scene.Meshes.Last();
  mesh.SetName(mesh.Name() + " (" + package + ")");
  return true;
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

#include "builder/exportpkg.h"

#include <array>
#include <vector>

#include "builder/boundbinary.h"
#include "builder/boundtext.h"
#include "builder/pkgbody.h"
#include "builder/safename.h"
#include "formats/pkgfile.h"
#include "platform/paths.h"

namespace quenby {

namespace {

constexpr const char* kHighEntry = "H";
constexpr const char* kPackageExtension = ".pkg";
constexpr const char* kShadersEntry = "shaders";
constexpr const char* kOffsetEntry = "offset";
constexpr const char* kBoundObject = "bound";

// The lower levels, highest first, with the entry each is written to.
constexpr std::array<const char*, 3> kLowerEntries{"M", "L", "VL"};

void AddEntry(CPKG& package, const AnsiString& name, std::unique_ptr<CPKGFileData> data) {
  package.Files.Add(std::make_unique<CPKGFile>(name, std::move(data)));
}

// The positions that the lower levels take their bodies from: a level's own sibling, or with
// additional bodies the nearest higher sibling, else the object itself; -1 for a level left
// out.
std::array<int, 3> LowerSources(const SLODSiblings& siblings, int position, bool additional) {
  const std::array<int, 3> own{siblings.Medium, siblings.Low, siblings.VeryLow};
  std::array<int, 3> sources{-1, -1, -1};
  for (std::size_t level = 0; level < own.size(); ++level) {
    if (own[level] >= 0) {
      sources[level] = own[level];
    } else if (additional) {
      sources[level] = position;
      for (std::size_t higher = level; higher-- > 0;)
        if (own[higher] >= 0) {
          sources[level] = own[higher];
          break;
        }
    }
  }
  return sources;
}

// The scene materials that the package's bodies use: a section's shader index is its material
// until the unused shaders are removed.
std::vector<bool> UsedMaterials(const CPKG& package, int materials) {
  std::vector<bool> used(static_cast<std::size_t>(materials), false);
  for (const CPKGFile* file : package.Files)
    if (const auto* body = dynamic_cast<const CPKGFileData_HKLVL*>(file->Data.get()))
      for (const CPKGSection* section : body->Sections) used[section->ShaderIndex] = true;
  return used;
}

// The shaders and the offset after the bodies, then only the shaders the bodies use; raises
// EFormatLimit when the package could not be stored.
void FinishPackage(CPKG& package, const C3DModel& scene) {
  AddEntry(package, kShadersEntry,
           BuildPKGShaders(scene, UsedMaterials(package, scene.Materials.Count())));
  AddEntry(package, kOffsetEntry, CPKGFileData::Create(kOffsetEntry));
  package.RemoveUnusedShaders();
  package.CheckWritable();
}

// An object's name that the package reader would take for a fixed entry cannot be a body.
void CheckBodyName(const AnsiString& name) {
  if (CPKGFileData::Create(name)->Kind == kPKGGeometry) return;
  throw EFormatLimit("The object \"" + name + "\" would be read back as the package's \"" + name +
                     "\" entry, not as a body; rename it.");
}

}  // namespace

AnsiString PackageFileName(const AnsiString& prefix, const AnsiString& name) {
  return prefix + name + kPackageExtension;
}

void CheckObjectExport(const AnsiString& prefix, const AnsiString& name,
                       const SLODSiblings& siblings, bool autoBound) {
  CheckSafeName(prefix, "prefix");
  CheckSafeName(name, "object");
  CheckSavedFileName(PackageFileName(prefix, name));
  if (siblings.Bound >= 0 || autoBound) CheckSavedFileName(BoundFileName(prefix + name));
}

bool ExportObjectToPKG(C3DModel& scene, int position, const AnsiString& geometryFolder,
                       bool overwrite, const AnsiString& prefix, bool additionalBodies,
                       bool autoBound, const CMeshNames* names) {
  CMesh& object = *scene.Meshes[position];
  const AnsiString name = object.Name();
  const SLODSiblings siblings =
      names ? FindLODSiblings(*names, name) : FindLODSiblings(scene, name);
  CheckObjectExport(prefix, name, siblings, autoBound);
  const AnsiString folder = IncludeTrailingPathDelimiter(geometryFolder);
  const AnsiString path = folder + PackageFileName(prefix, name);
  if (!overwrite && FileExists(path)) return true;

  CPKG package;
  AddEntry(package, kHighEntry, BuildPKGBody(scene, position));
  const std::array<int, 3> sources = LowerSources(siblings, position, additionalBodies);
  for (std::size_t level = 0; level < sources.size(); ++level)
    if (sources[level] >= 0)
      AddEntry(package, kLowerEntries[level], BuildPKGBody(scene, sources[level]));
  FinishPackage(package, scene);

  bool written = true;
  CMesh* bound = siblings.Bound >= 0 ? scene.Meshes[siblings.Bound] : autoBound ? &object : nullptr;
  if (bound) {
    // Storing the centre too keeps the bound in its place in the world, and makes a second
    // export of an object of the same name find the bound already on its origin.
    bound->SetCenter(object.Center, true);
    written = WriteBoundText(*bound, folder, prefix + name);
  }
  return package.SaveToFile(path) && written;
}

bool ExportModelToPKG(const C3DModel& scene, const AnsiString& packagePath,
                      const AnsiString& bndPath, const AnsiString& bbndPath) {
  CPKG package;
  const CMesh* bound = nullptr;
  for (int i = 0; i < scene.Meshes.Count(); ++i) {
    const CMesh& mesh = *scene.Meshes[i];
    if (LowerCase(mesh.Name()) == kBoundObject) {
      bound = &mesh;
      continue;
    }
    CheckBodyName(mesh.Name());
    AddEntry(package, mesh.Name(), BuildPKGBody(scene, i));
  }
  FinishPackage(package, scene);
  const auto binary = bound && !bbndPath.empty() ? BuildBBND(*bound) : nullptr;

  bool written = true;
  if (bound && !bndPath.empty()) written = WriteBoundTextPlain(*bound, bndPath);
  if (binary) written = binary->SaveToFile(bbndPath) && written;
  if (!packagePath.empty()) written = package.SaveToFile(packagePath) && written;
  return written;
}

}  // namespace quenby

/*
 * Names, writes and reports the files of a model conversion, leaving the formats themselves to the
 * export functions.
 */
#include "tools/pkgbrowserconvert.h"

#include "builder/exportpkg.h"
#include "model/asefile.h"
#include "model/modelexport.h"
#include "platform/paths.h"

namespace quenby {

namespace {

constexpr const char* kPackageExtension = ".pkg";
constexpr const char* kBoundSuffix = "_BOUND.bnd";

}  // namespace

AnsiString ConvertedBoundPath(const AnsiString& packagePath) {
  // Only the file name is lowered; the folder keeps its case. "Data\Car.PKG" gives
  // "Data\car_BOUND.bnd".
  AnsiString name = LowerCase(ExtractFileName(packagePath));
  if (EndsWith(name, kPackageExtension))
    name.resize(name.size() - AnsiString(kPackageExtension).size());
  return ExtractFilePath(packagePath) + name + kBoundSuffix;
}

AnsiString ConversionMessage(const AnsiString& packagePath, const AnsiString& boundPath) {
  return "Files were created succesfully.\n\nYou should copy:\n" + ToDisplayPath(packagePath) +
         "\nto GEOMETRY directory and\n" + ToDisplayPath(boundPath) + "\nto BOUND directory\n";
}

bool ConvertSceneToPKG(C3DModel& scene, float scale, const AnsiString& packagePath,
                       const AnsiString& boundPath) {
  if (scale != 1) scene.Scale(scale);
  // Runs after the scaling, so the normals are worked out from the coordinates that get exported.
  scene.CalcNormals();
  return ExportModelToPKG(scene, packagePath, boundPath, "");
}

void SaveModelAsASE(const C3DModel& model, const AnsiString& path) {
  ASEUnit::CASEFile file;
  // Fills the ASE scene in memory first, so the disk is not touched until the model has been
  // converted completely.
  ExportModelToASE(model, file);
  file.SaveToFile(path);
}

}  // namespace quenby

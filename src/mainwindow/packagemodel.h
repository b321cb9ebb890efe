// Adding and replacing the model of one record by package name, the same for the objects, the
// props and the police cars: the record's mesh is either a copy of a mesh already in the scene
// that shows the same package, or the first body of the package file.
#pragma once

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The package name of a chosen file: its file name without the last four characters (".pkg").
AnsiString PackageNameOfFile(const AnsiString& path);

// The message refusing a package name longer than `maxCharacters`, which its record cannot
// hold; empty when the name fits.
AnsiString PackageNameTooLong(const AnsiString& name, int maxCharacters);

// Where the model of a new record came from; None when it has no model.
enum class TModelSource { None, Copy, File };

// Appends the model of package `package` as the scene's last mesh: a copy of mesh `copyOf`
// (its faces keep their materials, which the copy shares) when `copyOf` is a mesh of the scene
// that holds a model, else the first body of `file` with its ".mtx" offsets, named
// "<body> (<package>)". A record loaded while its package was missing holds an empty stand-in:
// the package may exist now, so it is read rather than copied. None when the file gave no mesh;
// the scene then has the meshes it had.
TModelSource AppendPackageModel(C3DModel& scene, const AnsiString& file, const AnsiString& package,
                                int copyOf);

// What a replacement model takes over from the model it replaces, besides its placement.
struct SReplaceKeeps {
  bool Instances = false;  // the placements of a prop
  bool Sphere = false;     // the marker sphere of a police car
};

// The scene's last mesh, just appended, takes over the placement of mesh `index` (and what
// `keeps` names) and takes its place; the mesh it replaces is destroyed.
void PutReplacementModel(C3DModel& scene, int index, SReplaceKeeps keeps);

}  // namespace quenby

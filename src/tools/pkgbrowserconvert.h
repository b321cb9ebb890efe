// The browser's conversions of its preview model: a scene into a model package with its text
// bound, and a package into an ASE scene.
#pragma once

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The text bound written beside a converted package: the package's folder as chosen, then its
// name in lower case less a ".pkg" extension (any case), then "_BOUND.bnd" - the name the game
// looks the bound up by. It never names the package itself, whatever the folder is called.
AnsiString ConvertedBoundPath(const AnsiString& packagePath);

// What the user is told after a conversion wrote its files.
AnsiString ConversionMessage(const AnsiString& packagePath, const AnsiString& boundPath);

// Scales the scene by `scale` when that is not 1 (the scene stays scaled), works out its
// normals, and writes every mesh but the one named "bound" as a body of the package and that
// one as the text bound at `boundPath`. Answers false when a file could not be written; the
// format limits of ExportModelToPKG raise before anything is written.
bool ConvertSceneToPKG(C3DModel& scene, float scale, const AnsiString& packagePath,
                       const AnsiString& boundPath);

// Writes the model as an ASE scene (one geometry object per mesh). Raises EFCreateError when
// the file cannot be written, leaving an old file as it was.
void SaveModelAsASE(const C3DModel& model, const AnsiString& path);

}  // namespace quenby

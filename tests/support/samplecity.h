// The sample town built into a city, as the import window would with every file switched on:
//   <folder>/town.3ds       the scene, to open in the import window
//   <folder>/_texture/      its source textures
//   <folder>/city/town.psdl the built city, with every other file of the build beside it and in
//                           the sibling folders texture, geometry, bound, race and tune
#pragma once

#include "builder/citybuild.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby::test {

// The shipped sample town's size in intersections along each side.
constexpr int kSampleTownSize = 2;

// A build with the sample city's options: prefix "town", every texture of `scene` copied, the
// lightmap and the overview map made, and the layout written to `psdlPath`.
SCityBuildOptions SampleCityOptions(const C3DModel& scene, const AnsiString& psdlPath);

// Writes the town of size x size intersections and builds its city; a second call builds the
// city again over the first. Raises what the build raises, and an
// Exception when the town breaks the naming convention.
SCityBuildResult BuildSampleCity(const AnsiString& folder, int size, IProgress* progress);

}  // namespace quenby::test

// The decals path set ("decals.pathset") from a scene: every object named exactly "DECAL" whose
// outline is a quad becomes one path of kind "points" with its four corners, named after the
// texture of its first face's material.
#pragma once

#include <vector>

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// Writes the decals path set to `pathsetPath`. The corners are the first vertices of the
// outline's edges 0, 1, 3 and 2 in this order, in scene coordinates. A decal whose outline has
// other than four edges, or whose first face has no material, is left out.
//
// Answers false when the path set could not be written (the old one then stays). Raises
// EFormatLimit, before anything is written, for a texture name over 32 characters.
bool CreateDecalsPathset(const C3DModel& scene, const AnsiString& pathsetPath);

// The refusal of CreateDecalsPathset, raised as it raises it, for a scene whose materials will
// carry `textures` (one per material, in order).
void CheckDecalsPathset(const C3DModel& scene, const std::vector<AnsiString>& textures);

}  // namespace quenby

// The display and open form of a folder: "..\" parts are folded into the part before them, so
// the city folder + "..\geometry\" reads as the geometry folder itself.
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// Splits the path at every backslash; each ".." removes itself and the part before it (a
// leading ".." has none and is dropped alone); the remaining non-empty parts are joined, each
// followed by a backslash. Blanks inside a part stay.
AnsiString NormalizePath(const AnsiString& path);

}  // namespace quenby

// The display and open form of a folder: "..\" parts are folded into the part before them, so
// the city folder + "..\geometry\" reads and opens as the geometry folder itself.
#pragma once

#include "platform/ansistring.h"

// Its own namespace: the platform's NormalizePath is the '/' form that file functions take.
namespace quenby::folderdisplay {

// Splits the path at every separator (backslash, and '/' of folders that came from this
// system); each ".." part removes itself and the part before it (a leading ".." has none and is
// dropped alone); the remaining non-empty parts are joined, each followed by a backslash.
// Separators that open the path (a root or a network share) stay as written. Blanks inside a
// part stay part of it.
AnsiString NormalizePath(const AnsiString& path);

}  // namespace quenby::folderdisplay

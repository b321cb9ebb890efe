// The model of a city's overview map: the whole street layout as one flat object, written as the
// package "hudmap_" + the layout's name in the game's geometry folder.
#pragma once

#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

// The prefix of the overview-map package.
constexpr const char* kHudMapPrefix = "hudmap_";

// Reads the layout at `psdlPath` and writes its folder + "..\geometry\hudmap_" + its file name
// less ".psdl" + ".pkg" (the geometry folder is made when missing), holding the body "H", the
// shaders of the textures it uses and the offset: every block's street mesh joined into one, in
// the city's X and Z at height 0. As for any object of that name, an upper-case M, L, V or B as
// the name's second character makes the map its own lower body or bound (exportpkg.h).
//
// A layout that cannot be read whole, or that has no blocks, gives no map: the answer is false
// and `progress`, or without it a message box, says why. False too when the package could not be
// written (an old one then stays).
bool CreateHudMapPKG(const AnsiString& psdlPath, IProgress* progress = nullptr);

}  // namespace quenby

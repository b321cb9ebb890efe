// The text dumps of a PKG3 package that the file browser shows with "Show PKG details": the
// vertices that no triangle uses, per mesh of the loaded model, and the package's structure entry
// by entry with every count, flag, shader value and reference. The browser's text page is the
// only place where users see a package's inner structure, so the labels below are theirs to read
// and stay as they are (spellings included).
#pragma once

#include "formats/pkgfile.h"
#include "model/model3d.h"
#include "platform/stringlist.h"

namespace quenby {

// One line per mesh, in order: "<name> - unused vertex count:<n>", n counting the vertices that
// no face corner names (a corner outside the vertex list names none).
TStringList UnusedVertexLines(const C3DModel& model);

// The structure of the package, one line per value, whatever its entries hold; a package that
// was read only in part shows the entries that were read.
TStringList PKGStructureLines(const CPKG& package);

}  // namespace quenby

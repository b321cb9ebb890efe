// The main window's tools for whole street-layout files: merging a second city into the open
// one, and removing every block that uses a texture. Both read the files into layouts of their
// own and never write a layout back that was not read whole: what was not read would be lost.
#pragma once

#include "formats/psdlfile.h"
#include "formats/vertex3d.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

// Reads `path` into `layout`; false, with `problem` saying that `path` could not be read whole
// and is left as it is, when the file cannot be opened or its read stops early.
bool LoadWholeLayout(CPSDL& layout, const AnsiString& path, AnsiString& problem);

// True when a texture attribute (id 0x50 or 0x51) of `block` names a texture of `layout` whose
// lower-cased name contains `lowerText`. An attribute naming no texture matches nothing, and an
// empty text is contained nowhere.
bool BlockUsesTexture(const CPSDL& layout, const CPSDLBlock& block, const AnsiString& lowerText);

// Removes every block that uses a texture whose name contains `text` (ignoring case), with its
// entries of the block types and prop rules. The perimeter neighbours of the blocks that stay
// are renumbered to name the same blocks (a removed neighbour becomes none; one that named no
// block still names none); block paths keep their values. Answers the number removed.
int RemoveBlocksUsingTexture(CPSDL& layout, const AnsiString& text);

// The merge of a second city into the first, as the main window saves it.
struct SMergeRequest {
  AnsiString First;         // the open city's street layout on disk
  AnsiString Second;        // the city merged into it
  AnsiString Target;        // where the merged layout is written
  CVertex3D Offset;         // where the second city is moved
  bool Perimeters = false;  // link the blocks of both parts as neighbours
};

// Reads both layouts ("Reading first city...", "Reading second city..."), appends the second
// moved by the offset ("Merging cities..."), links neighbours when asked ("Calculating
// perimeters...") and writes the result ("Saving city..."). False, with `problem` naming the
// file, when a layout was not read whole or the target could not be written; nothing is
// written then. Raises EFormatLimit, before writing, when the merged layout would not fit the
// file's 16-bit numbers.
bool SaveMergedCity(const SMergeRequest& request, IProgress& progress, AnsiString& problem);

}  // namespace quenby

// The city's object list (".inst") from a scene: the placed objects, the trees the modeller
// placed, and the links, each placing the package of its model's high body; and the block
// number of every placed object, from the street layout.
//
// Scene names (cut at their first "_"): P placed objects and T trees, followed by 'H' for the
// high body or 'A' for a link (linkalias.h), then the model number. The scene is read after the
// build's offset step: every mesh has its centre (average X, lowest Y, average Z) and vertices
// relative to it.
#pragma once

#include "formats/instfile.h"
#include "model/model3d.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

// Writes a new object list to `instPath`: one simple entry, in scene order, for every object
// named P or T + 'H' or 'A' + more. Each lies at the object's centre with scale 1 and places the
// package prefix + the name with 'H' second. A PA link is turned as its first face's first
// corner is turned against that of its alias object (first letter 'P', second `aliasLetter`);
// without one, or when either has no face, it keeps heading 0. Trees get a random whole-degree
// heading. Each object's LinkIndex becomes the position of its entry.
//
// Answers false when the file could not be written (the old one then stays). Raises EUnsafeName
// for a prefix or object name that cannot name a package file, and EFormatLimit for a package
// name the file cannot hold, before anything is written.
bool CreateINSTFromScene(C3DModel& scene, const AnsiString& instPath, const AnsiString& prefix,
                         char aliasLetter);

// The refusals of CreateINSTFromScene, raised as it raises them before it writes anything.
void CheckObjectList(const C3DModel& scene, const AnsiString& prefix);

// Sets the block number (block index field = block + 1) of every simple entry of the object
// list at `instPath` that lies on a block of the street layout at `psdlPath`: the first block, in
// block order, whose street mesh holds the entry's position in the ground plane. Coordinate
// entries and entries on no block keep their value.
//
// Answers false, writing nothing, when the street layout or the object list cannot be read
// whole (so that no entry is lost or numbered from part of a layout), saying so through
// `progress` or a message box; and false when it could not be written back.
bool UpdateINSTBlocks(const AnsiString& psdlPath, const AnsiString& instPath,
                      IProgress* progress = nullptr);

// Loads the object list at `path` for a change that writes it back. A missing file gives an
// empty list; a file that cannot be read whole answers false, saying so through `progress` or a
// message box, so that the caller leaves it alone.
bool LoadINSTForUpdate(const AnsiString& path, CInst& inst, IProgress* progress);

}  // namespace quenby

// The BND text bound ("_BOUND.bnd"): a model's collision bound as the game reads it from the
// bound folder. Lines end in CR LF:
//   version: 1.01
//   verts: <vertices>
//   materials: 1
//   edges: 0
//   polys: <faces>
//   v<TAB>x<TAB>y<TAB>z          one per vertex, 4 decimals, always '.'
//   (empty)
//   mtl default {
//   <I>elasticity: 0.100000
//   <I>friction: 0.500000
//   <I>effect: none
//   <I>sound: 0
//   <C>
//   (empty)
//   tri<TAB>v0   v1   v2<E>     one per face, the mesh's own 0-based vertex numbers
// Two layouts exist: the city build's indents with a tab (<I> tab, <C> "}", <E> "   0"), the
// browser's with a blank (<I> blank, <C> " }", <E> tab + "0").
#pragma once

#include "model/mesh.h"
#include "platform/ansistring.h"

namespace quenby {

enum class TBoundTextLayout { Tab, Blank };

// The whole text of the bound, every line ending in CR LF.
AnsiString BoundText(const CMesh& bound, TBoundTextLayout layout);

// The name of the city build's bound file for `fileName`: fileName + "_BOUND.bnd".
AnsiString BoundFileName(const AnsiString& fileName);

// The city build's bound: the tab layout written to geometryFolder + "..\bound\" + fileName +
// "_BOUND.bnd", the bound folder created when missing. Raises EUnsafeName for a file name that
// would leave the folder and EFCreateError when the file cannot be created; false when the
// write failed (an existing file then stays as it was).
bool WriteBoundText(const CMesh& bound, const AnsiString& geometryFolder,
                    const AnsiString& fileName);
// The browser's bound: the blank layout written to `path`, whose folder must exist.
bool WriteBoundTextPlain(const CMesh& bound, const AnsiString& path);

}  // namespace quenby

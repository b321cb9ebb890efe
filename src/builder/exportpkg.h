// Exporting objects of a scene as the game's model packages (PKG3) with their bounds.
//
// A high-detail object's package holds, in this order, the FILE entries
//   "H"        the object's own body
//   "M"        the medium body      } when the sibling exists (lodsiblings.h), or, with the
//   "L"        the low body         } additional-bodies option, a copy of the nearest higher
//   "VL"       the very-low body    } level that exists
//   "shaders"  the scene's materials that the bodies use
//   "offset"   (0, 0, 0)
// Its bound is the bound sibling, or with the auto-bound option the object itself, written as a
// text bound beside the package's folder.
#pragma once

#include "builder/lodsiblings.h"
#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The package file of the object `name`: prefix + name + ".pkg".
AnsiString PackageFileName(const AnsiString& prefix, const AnsiString& name);

// The refusals of ExportObjectToPKG that its names decide, raised as it raises them before it
// writes anything: EUnsafeName for a prefix or name that would lead outside the folder, or for
// a package or bound (the bound sibling, or the object itself with `autoBound`) whose file name
// could not be saved.
void CheckObjectExport(const AnsiString& prefix, const AnsiString& name,
                       const SLODSiblings& siblings, bool autoBound);

// Writes geometryFolder + prefix + NAME + ".pkg" for the object at `position`, and its text
// bound prefix + NAME + "_BOUND.bnd" in geometryFolder + "..\bound\". When the package exists
// and `overwrite` is off nothing is written and the answer is true.
//
// The bound sibling is moved onto the object's centre (its vertices and its centre, so that it
// keeps its place in the world), so that bound and body share one origin; the scene's mesh
// stays so moved.
//
// Answers false when a file could not be written (the old file then stays). Raises, before
// anything is written, EUnsafeName when the prefix or the name would lead outside the folder
// and EFormatLimit when the package cannot hold the object; EFCreateError when a file cannot be
// created. `names`, when given, must index this scene: it spares walking the scene for the
// siblings of every object of a city.
bool ExportObjectToPKG(C3DModel& scene, int position, const AnsiString& geometryFolder,
                       bool overwrite, const AnsiString& prefix, bool additionalBodies,
                       bool autoBound, const CMeshNames* names = nullptr);

// Writes the whole scene as one package: every object becomes an entry named like it, except
// the object named "bound" (any letter case), which is written as the text bound to `bndPath`
// and as the binary bound to `bbndPath` (the last such object when there are several). An
// empty path writes no file of its kind. The vertices are packed as the scene holds them.
//
// Answers false when a file could not be written. Raises, before anything is written,
// EFormatLimit for an object whose name would be read back as another kind of entry
// ("shaders", "offset", "xrefs") or does not fit, and for a bound the binary file cannot hold.
bool ExportModelToPKG(const C3DModel& scene, const AnsiString& packagePath,
                      const AnsiString& bndPath, const AnsiString& bbndPath);

}  // namespace quenby

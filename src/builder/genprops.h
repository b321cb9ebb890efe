// The props path set ("props.pathset") from a scene, and the default tuning files
// (".dgBangerData") of the props it places.
//
// Scene names: B props (turned as modelled) and R props (random heading), followed by 'H' for
// the high body, 'A' for a link (linkalias.h) or 'B' for the bound, then the model number. Each
// prop model ends as one path of kind "lines" named prefix + its high body's name, holding a
// position and a direction point for each placement, in scene order.
#pragma once

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// Writes folder + name + ".dgBangerData" unless a file of that name exists (an existing tuning
// file is never overwritten): the default tuning of a prop whose bound has `size`. The folder is
// created with its parents when missing. Raises EFCreateError when the file cannot be written.
void WriteBangerData(const CVertex& size, const AnsiString& folder, const AnsiString& name);

// Writes the props path set to `pathsetPath`, and for every prop bound (B or R + 'B') its
// missing tuning file prefix + the name with 'H' second in the folder `pathsetPath`'s folder +
// "..\..\tune\banger\", sized by the bound's vertices as the scene holds them. A B prop is
// turned as its first face's first corner is turned against that of its alias object (first
// letter 'B', second `aliasLetter`); without one, or when either has no face, its direction
// point equals its position.
//
// Answers false when the path set could not be written (the old one then stays). Raises, before
// anything is written, EUnsafeName for a prefix or prop name that cannot name a file and
// EFormatLimit for a path name over 32 characters; EFCreateError when a tuning file cannot be
// written.
bool CreatePropsPathset(const C3DModel& scene, const AnsiString& pathsetPath,
                        const AnsiString& prefix, char aliasLetter);

// The refusals of CreatePropsPathset, raised as it raises them before it writes anything; also
// EUnsafeName for a tuning file whose name could not be saved.
void CheckPropsPathset(const C3DModel& scene, const AnsiString& prefix);

}  // namespace quenby

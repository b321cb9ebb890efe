// The centre of gravity of a prop, from its tuning file ("..\tune\banger\<model>.dgBangerData").
//
// A tuning file is text; the centre of gravity is on the first line that holds "cg" in any
// letter case, the three coordinates following "cg" and one more character, separated by
// blanks or tabs with '.' as the decimal separator: "  CG 0.0 0.5 0.1".
#pragma once

#include "formats/pathsetfile.h"
#include "platform/ansistring.h"

namespace quenby {

// The centre of gravity of the tuning file `fileName`, Unknown 0. Never fails: a missing file,
// a file without a "cg" line or a line that does not convert gives (0, 0, 0), or the
// coordinates converted before the one that failed.
CPoint ReadBangerCG(const AnsiString& fileName);

// Three blank-separated numbers of `text` (tabs count as blanks, '.' as the decimal separator
// in every locale). Each output is set as soon as it converts; a text that does not hold three
// numbers raises EConvertError at the first that is missing or wrong.
void ParseXYZ(const AnsiString& text, float& x, float& y, float& z);

}  // namespace quenby

// Numbers in the main window's editing fields and labels. Typed values are read in the user's
// number format and must fit the 32-bit floats and integers that the city files hold; labels
// and edits show floats in fixed notation with four decimals.
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// The message of a field that does not convert.
extern const char* const kWrongNumberFormat;

// The text as a finite 32-bit float in the user's format; false for anything else (also for
// values too large for a float, which would become infinite).
bool TryReadFloat(const AnsiString& text, float& value);
// The text as an integer (decimal, or hexadecimal after "0x" or "$").
bool TryReadInt(const AnsiString& text, int& value);
// Fixed notation, precision 7, four decimals, the user's separator: "12.5000".
AnsiString FixedText(double value);

}  // namespace quenby

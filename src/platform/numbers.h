// Number <-> text conversions.
//
// Two worlds meet here. Windows show numbers in the user's format, whose decimal separator is one
// process-wide value (`DecimalSeparator`, which tests may set). Files always hold '.', whatever
// the locale, so every conversion is done by hand on std::to_chars/from_chars and never through
// printf or atof, which follow the C locale that a GUI toolkit may change at start.
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// The user's decimal separator: '.' until the windows read it from the locale.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The locale probe: true when the user's format writes 1.1 with a decimal comma.
bool UsesDecimalComma();

// General format with 15 significant digits in the user's format: 0.1f prints
// 0.100000001490116, 1 prints 1, 1e20 prints 1E20, 1.5e-7 prints 1.5E-7.
AnsiString FloatToStr(double value);
// General format with `precision` significant digits.
AnsiString FloatToStrG(double value, int precision);
// Fixed format: at most `precision` significant digits and exactly `digits` decimals; a value
// with more than `precision` integer digits falls back to the general format (1.234568E7).
AnsiString FloatToStrF(double value, int precision, int digits);
// printf's "%.Nf" with '.', for file formats that were defined by it.
AnsiString FormatFixed(double value, int decimals);

// Strict conversions of the user's text: blanks are allowed around a float and before an
// integer, nothing else (so "12 " is no integer). They raise EConvertError naming the text.
double StrToFloat(std::string_view text);
int StrToInt(std::string_view text);
// The same without raising. The float form refuses values that are not finite.
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToInt(std::string_view text, int& value);
// '.'-only conversion for file texts, independent of the user's format.
bool TryParseFileFloat(std::string_view text, double& value);

}  // namespace quenby

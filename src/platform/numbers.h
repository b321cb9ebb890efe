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
// Only finite numbers of the result's type convert: "inf", "nan" and values beyond its range
// ("1e40" for a float, "1e400" for a double, 2^31 for an int) are no numbers. A value too small
// for the type ("1e-50" for a float) rounds to zero, as every decimal rounds to the nearest
// value the type holds.
double StrToFloat(std::string_view text);
// For the 32-bit float fields of the city files: what converts here is stored as it was read.
float StrToSingle(std::string_view text);
// Decimal, or hexadecimal after "$" or "0x" (up to 32 bits, so "0xFFFFFFFF" is -1); a sign
// stands only before the prefix.
int StrToInt(std::string_view text);
// The same without raising.
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToSingle(std::string_view text, float& value);
bool TryStrToInt(std::string_view text, int& value);
// For a well-formed number in the '.' form (sign, digits, point, exponent) that from_chars found
// outside its type's range: true when it lies below the range (rounds to zero), false above it.
bool IsBelowRange(std::string_view number);
// '.'-only conversion for file texts, independent of the user's format.
bool TryParseFileFloat(std::string_view text, double& value);

}  // namespace quenby

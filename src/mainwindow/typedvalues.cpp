/*
 * Thin wrappers over the platform's number conversions, keeping the precision and decimals of
 * shown floats in one place, so that every caller of FixedText gets the same form.
 */
#include "mainwindow/typedvalues.h"

#include "platform/numbers.h"

namespace quenby {

const char* const kWrongNumberFormat = "Wrong number format.";

namespace {

constexpr int kShownPrecision = 7;
constexpr int kShownDecimals = 4;

}  // namespace

bool TryReadFloat(const AnsiString& text, float& value) { return TryStrToSingle(text, value); }

bool TryReadInt(const AnsiString& text, int& value) { return TryStrToInt(text, value); }

AnsiString FixedText(double value) { return FloatToStrF(value, kShownPrecision, kShownDecimals); }

}  // namespace quenby

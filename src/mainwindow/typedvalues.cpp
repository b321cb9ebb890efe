#include "mainwindow/typedvalues.h"

#include <cfloat>
#include <cmath>

#include "platform/numbers.h"

namespace quenby {

const char* const kWrongNumberFormat = "Wrong number format.";

namespace {

constexpr int kShownPrecision = 7;
constexpr int kShownDecimals = 4;

}  // namespace

bool TryReadFloat(const AnsiString& text, float& value) {
  double read = 0;
  if (!TryStrToFloat(text, read) || std::fabs(read) > FLT_MAX) return false;
  value = static_cast<float>(read);
  return true;
}

bool TryReadInt(const AnsiString& text, int& value) { return TryStrToInt(text, value); }

AnsiString FixedText(double value) { return FloatToStrF(value, kShownPrecision, kShownDecimals); }

}  // namespace quenby

/*
 * Turns numbers into text and back. For display, a double becomes a string of decimal digits with
 * an exponent, is rounded on those digits, and is then laid out in fixed or general form. User
 * text is rewritten to '.' form, checked character by character, and handed to from_chars in the
 * result's own type. The decimal separator is the one piece of shared state: the user-facing
 * conversions read it at call time, so a change shows in the next call.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/exceptions.h"

namespace quenby {

namespace {

char g_decimalSeparator = '.';

// A finite, non-zero value as decimal digits d1 d2 ... dn with value = 0.d1d2...dn x 10^exponent.
struct Decimal {
  // Stays false for -0.0, since ToDecimal returns before setting it; minus zero prints without a
  // sign.
  bool negative = false;
  AnsiString digits;  // no leading zero; empty means zero
  // Counts the digits before the point when positive: 123.45 has digits 12345 and exponent 3,
  // while 0.05 has digit 5 and exponent -1.
  int exponent = 0;
};

constexpr int kExactDigits = 17;  // enough to hold every double exactly for rounding

// Reads the digits out of to_chars' scientific text. 1234.5 gives "1.2345000000000000e+03", so the
// digits are 1, 2, 3, 4, 5 and twelve zeros, and the exponent is 4. The trailing zeros stay until
// RoundToDigits strips them.
Decimal ToDecimal(double value) {
  Decimal d;
  // Infinities and NaN come out looking like zero, so a caller has to deal with them first, as
  // FloatToStrG and FloatToStrF do.
  if (value == 0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, kExactDigits - 1);
  const std::string_view text(buf, res.ptr - buf);
  const auto e = text.find('e');
  d.digits.push_back(text[0]);
  for (std::size_t i = 2; i < e; ++i) d.digits.push_back(text[i]);
  int exp10 = 0;
  // from_chars accepts a leading '-' but no '+', hence the skip of one character for "e+03".
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp10);
  // Scientific form has one digit before the point, this form has none, so the exponent grows by
  // one.
  d.exponent = exp10 + 1;
  return d;
}

void StripTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Rounds half away from zero so that at most `keep` digits remain.
void RoundToDigits(Decimal& d, int keep) {
  if (static_cast<int>(d.digits.size()) <= keep) return;
  // The last kept place lies at least one position left of the first digit, so the value is below
  // a tenth of that place and becomes zero: 0.004 at one decimal has exponent -2 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  // The first digit itself decides, and rounding up creates a digit one place higher: 0.07 at one
  // decimal has exponent -1 and keep 0, and becomes digit 1 with exponent 0, which is 0.1.
  if (up && keep == 0) {
    d.digits = "1";
    ++d.exponent;
  } else if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // The kept digits were all nines: 9.99 kept to two digits turns "99" into "00", then "10"
      // with the exponent raised from 1 to 2, which is 10.
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  StripTrailingZeros(d);
}

// Lays out digits without rounding: digits past `decimals` are cut off, so the caller rounds
// first.
AnsiString FixedText(const Decimal& d, int decimals, char separator) {
  AnsiString intPart;
  AnsiString fracPart;
  for (int pos = 1; pos <= d.exponent; ++pos)
    intPart.push_back(pos - 1 < static_cast<int>(d.digits.size()) ? d.digits[pos - 1] : '0');
  if (intPart.empty()) intPart = "0";
  for (int k = 1; k <= decimals; ++k) {
    // Negative while still in the zeros between the point and the first digit: for 0.05 (exponent
    // -1) the first decimal has index -1 and prints '0', the second has index 0 and prints '5'.
    const int index = d.exponent + k - 1;
    fracPart.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index]
                                                                               : '0');
  }
  // A value rounded away to nothing loses its sign: -0.001 at two decimals prints 0.00.
  AnsiString out = (d.negative && !d.digits.empty()) ? "-" : "";
  out += intPart;
  if (decimals > 0) out.append(1, separator).append(fracPart);
  return out;
}

AnsiString GeneralText(double value, int precision, char separator) {
  Decimal d = ToDecimal(value);
  RoundToDigits(d, precision);
  if (d.digits.empty()) return "0";
  const int integerDigits = d.exponent;
  // Tested after rounding, because a carry can raise the exponent. The lower bound keeps 0.00001
  // (exponent -4) in fixed form, while 0.000001 becomes 1E-6.
  const bool fixed = integerDigits <= precision && integerDigits >= -4;
  if (fixed) {
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return FixedText(d, decimals, separator);
  }
  AnsiString out = d.negative ? "-" : "";
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) out.append(1, separator).append(d.digits.substr(1));
  out += "E" + IntToStr(d.exponent - 1);
  return out;
}

// The user's text in the format with `separator` as a finite TNumber (float or double).
template <class TNumber>
bool ParseFloat(std::string_view text, char separator, TNumber& value) {
  const AnsiString trimmed = Trim(text);
  if (trimmed.empty()) return false;
  AnsiString plain;
  bool sawDigit = false;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9') {
      sawDigit = true;
      plain.push_back(c);
    } else if (c == separator) {
      // With ',' as separator a '.' in the text reaches the refusal below, so "1.5" does not
      // convert then.
      plain.push_back('.');
    } else if (c == 'e' || c == 'E' || c == '-' || c == '+') {
      // The place of signs and exponent is not checked here; from_chars stops early at a misplaced
      // one and the comparison with `last` refuses the text.
      plain.push_back(c);
    } else {
      // Also keeps out "inf" and "nan", which from_chars would accept.
      return false;
    }
  }
  if (!sawDigit) return false;
  std::size_t start = 0;
  if (plain[0] == '+') {
    start = 1;
    // Once the '+' is skipped, "+-5" would otherwise read as -5.
    if (plain.size() > 1 && plain[1] == '-') return false;
  }
  const char* first = plain.data() + start;
  const char* last = plain.data() + plain.size();
  TNumber read = 0;
  // Reads straight into the target type; going through double would round a float twice.
  const auto res = std::from_chars(first, last, read, std::chars_format::general);
  // Comes before the range test: a full match proves the text well formed, which IsBelowRange
  // relies on.
  if (res.ptr != last) return false;
  if (res.ec == std::errc::result_out_of_range) {
    if (!IsBelowRange(std::string_view(first, last - first))) return false;
    // Keeps the sign, so "-1e-50" read as a float gives -0.
    read = *first == '-' ? -TNumber(0) : TNumber(0);
  } else if (res.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(read)) return false;
  value = read;
  return true;
}

AnsiString NotAFloat(std::string_view text) {
  return "'" + AnsiString(text) + "' is not a valid floating point value";
}

}  // namespace

// Finds the power of ten of the first non-zero digit, in the same 0.d1d2 form as Decimal. "1e-50"
// gives 1 - 50 = -49, so below; "1e400" gives 401, so above. The answer means something only for
// text already out of range: "0.5" would count as below too.
bool IsBelowRange(std::string_view plain) {
  // A failed find gives npos, the largest value, so min turns it into the end of the text.
  const std::size_t e = std::min(plain.find_first_of("eE"), plain.size());
  const std::string_view mantissa = plain.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return true;
  long long magnitude = first < point ? static_cast<long long>(point - first)
                                      : -static_cast<long long>(first - point - 1);
  std::string_view exponent = e < plain.size() ? plain.substr(e + 1) : std::string_view();
  const bool negativeExponent = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
  // Far beyond every type's range: the exponent alone decides.
  constexpr long long kExponentLimit = 1000000;
  long long exp = 0;
  // The clamp at each step keeps a very long exponent from overflowing.
  for (const char c : exponent) exp = std::min(exp * 10 + (c - '0'), kExponentLimit);
  magnitude += negativeExponent ? -exp : exp;
  return magnitude <= 0;
}

char DecimalSeparator() { return g_decimalSeparator; }
void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }
bool UsesDecimalComma() { return Contains(FloatToStr(1.1), ","); }

AnsiString FloatToStrG(double value, int precision) {
  // Handled here because GeneralText would print them as 0.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  return GeneralText(value, precision, g_decimalSeparator);
}

// Fifteen digits hide the binary tail: 0.1 has the 17 digits 10000000000000001 and still prints
// 0.1.
AnsiString FloatToStr(double value) { return FloatToStrG(value, 15); }

AnsiString FloatToStrF(double value, int precision, int digits) {
  if (!std::isfinite(value)) return FloatToStrG(value, precision);
  Decimal d = ToDecimal(value);
  if (d.digits.empty()) return FixedText(d, digits, g_decimalSeparator);
  // Rounding can add an integer digit, so the test needs a rounded copy: 999.6 at precision 3
  // becomes 1000 and prints 1E3. `d` stays unrounded, as rounding twice would turn 1.149 into 1.15
  // and then 1.2 instead of 1.1.
  Decimal probe = d;
  RoundToDigits(probe, precision);
  if (probe.exponent > precision) return GeneralText(value, precision, g_decimalSeparator);
  // Exponent plus decimals is the number of digits up to the last decimal: 123.456 with two
  // decimals keeps 5 and prints 123.46. At precision 4 it keeps 4 and prints 123.50.
  RoundToDigits(d, std::min(precision, d.exponent + digits));
  return FixedText(d, digits, g_decimalSeparator);
}

// Rounds the exact binary value, with ties to even, unlike FloatToStrF: 0.125 at two decimals
// gives 0.12 here and 0.13 there.
AnsiString FormatFixed(double value, int decimals) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return res.ec == std::errc() ? AnsiString(buf, res.ptr) : FloatToStrG(value, 15);
}

bool TryStrToFloat(std::string_view text, double& value) {
  return ParseFloat(text, g_decimalSeparator, value);
}

bool TryStrToSingle(std::string_view text, float& value) {
  return ParseFloat(text, g_decimalSeparator, value);
}

bool TryParseFileFloat(std::string_view text, double& value) {
  return ParseFloat(text, '.', value);
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryStrToFloat(text, value)) throw EConvertError(NotAFloat(text));
  return value;
}

float StrToSingle(std::string_view text) {
  float value = 0;
  if (!TryStrToSingle(text, value)) throw EConvertError(NotAFloat(text));
  return value;
}

bool TryStrToInt(std::string_view text, int& value) {
  // Trailing blanks stay, so from_chars stops before the end and the text is refused.
  AnsiString t = TrimLeft(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size()) return false;
  // Unsigned, so that a second sign after the first or after the prefix does not convert.
  unsigned long long magnitude = 0;
  const auto res = std::from_chars(t.data() + i, t.data() + t.size(), magnitude, base);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
  constexpr unsigned long long kAllBits = 0xFFFFFFFFULL;
  // Unsigned hexadecimal is taken as a bit pattern, so "$FFFFFFFF" is -1. With a minus sign it is
  // a magnitude and goes through the range test below.
  if (base == 16 && !negative && magnitude <= kAllBits) {
    value = static_cast<int>(static_cast<unsigned>(magnitude));
    return true;
  }
  // The negative side reaches one further: 2147483648 passes with a minus sign only, and is
  // negated as long long because an int cannot hold it.
  constexpr unsigned long long kMinMagnitude =
      static_cast<unsigned long long>(std::numeric_limits<int>::max()) + 1;
  if (magnitude > (negative ? kMinMagnitude : kMinMagnitude - 1)) return false;
  value =
      negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

int StrToInt(std::string_view text) {
  int value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError("'" + AnsiString(text) + "' is not a valid integer value");
  return value;
}

}  // namespace quenby

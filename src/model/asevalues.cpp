// The value forms of the ASE text: how a line splits, and how numbers, texts, vectors and faces
// are read and written.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "formats/vertex3d.h"
#include "model/asefile.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby::ASEUnit {

namespace {

constexpr std::string_view kMaterialIdTag = "*MESH_MTLID";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// What the number readers skip before a number.
bool IsSpace(char c) { return IsBlank(c) || (c >= '\n' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Blanks and control characters, trimmed from both ends of every line.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsTrimmed(text[first])) ++first;
  while (last > first && IsTrimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Trimmed text of one face number; the whole text must be an integer.
int FaceNumber(std::string_view face, std::string_view part) {
  const AnsiString text = Trim(part);
  int value = 0;
  if (!TryStrToInt(text, value))
    throw EConvertError("'" + text + "' is not a valid integer value in the face \"" +
                        AnsiString(face) + "\"");
  return value;
}

// The text between the labels at `from` (`labelSize` characters) and `to`; empty when either is
// missing or they stand the wrong way round.
std::string_view Between(std::string_view text, std::size_t from, std::size_t labelSize,
                         std::size_t to) {
  if (from == std::string_view::npos || to == std::string_view::npos || from + labelSize > to)
    return {};
  return text.substr(from + labelSize, to - from - labelSize);
}

}  // namespace

int FindBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsBlank(text[i])) return static_cast<int>(i);
  return -1;
}

SLineParts SplitLine(std::string_view line) {
  const std::string_view trimmed = TrimView(line);
  const int blank = FindBlank(trimmed);
  if (blank < 0) return {trimmed, {}};
  std::size_t value = static_cast<std::size_t>(blank);
  while (value < trimmed.size() && IsBlank(trimmed[value])) ++value;
  return {trimmed.substr(0, blank), trimmed.substr(value)};
}

int ReadInt(std::string_view value) {
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  std::size_t i = 0;
  while (i < value.size() && IsSpace(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  long long number = 0;
  for (; i < value.size() && IsDigit(value[i]); ++i)
    number = std::min(number * 10 + (value[i] - '0'), kLimit);
  if (negative) return static_cast<int>(-number);
  return static_cast<int>(std::min(number, kLimit - 1));
}

double ParseFloat(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  i = SkipDigits(text, i);
  bool anyDigit = i > start;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = SkipDigits(text, i + 1);
    anyDigit = anyDigit || fraction > i + 1;
    if (anyDigit) i = fraction;
  }
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) i = SkipDigits(text, e);
  }
  double value = 0;
  const auto result = std::from_chars(text.data() + start, text.data() + i, value);
  if (result.ec == std::errc::result_out_of_range) {
    // An underflow reads as zero, an overflow as infinity.
    const double limit =
        IsBelowRange(text.substr(start, i - start)) ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -limit : limit;
  }
  return negative ? -value : value;
}

float ReadFloat(std::string_view value) {
  const double number = ParseFloat(value);
  // Beyond the range of a float: the infinity of its sign, never an undefined conversion.
  if (std::fabs(number) > std::numeric_limits<float>::max())
    return number > 0 ? std::numeric_limits<float>::infinity()
                      : -std::numeric_limits<float>::infinity();
  return static_cast<float>(number);
}

void ReadIndexedVector(std::string_view value, CList<CVector3f>& list) {
  const int blank = FindBlank(value);
  list.Emplace()->Read(blank < 0 ? value : value.substr(blank + 1));
}

void CStringQ::Read(std::string_view value) {
  Text = value.size() < 2 ? AnsiString() : AnsiString(value.substr(1, value.size() - 2));
}

void CVector3f::Read(std::string_view value) {
  // Each number ends at the next blank or tab; without one, the next number starts where this
  // one started.
  std::size_t start = 0;
  float* const numbers[] = {&x, &y, &z};
  for (int k = 0; k < 3; ++k) {
    const std::string_view rest = value.substr(start);
    const int blank = k < 2 ? FindBlank(rest) : -1;
    *numbers[k] = ReadFloat(blank < 0 ? rest : rest.substr(0, blank));
    if (blank >= 0) start += static_cast<std::size_t>(blank) + 1;
  }
}

AnsiString CVector3f::ToText() const {
  return FloatToASEText(x) + "\t" + FloatToASEText(y) + "\t" + FloatToASEText(z);
}

CFace CFace::ReadText(std::string_view text) {
  const std::size_t a = text.find("A:");
  const std::size_t b = text.find("B:");
  const std::size_t c = text.find("C:");
  const std::size_t ab = text.find("AB:");
  const std::size_t id = text.find(kMaterialIdTag);
  CFace face;
  face.a = FaceNumber(text, Between(text, a, 2, b));
  face.b = FaceNumber(text, Between(text, b, 2, c));
  face.c = FaceNumber(text, Between(text, c, 2, ab));
  if (id == std::string_view::npos)
    throw EConvertError("The face \"" + AnsiString(text) + "\" has no " +
                        AnsiString(kMaterialIdTag));
  // The tag and the one separator after it.
  const std::size_t number = std::min(id + kMaterialIdTag.size() + 1, text.size());
  face.MaterialID = FaceNumber(text, text.substr(number));
  return face;
}

AnsiString CFace::ToText(int index) const {
  return IntToStr(index) + ":\tA:\t" + IntToStr(a) + "\tB:\t" + IntToStr(b) + "\tC:\t" +
         IntToStr(c) + "\tAB:\t1\tBC:\t1\tCA:\t1\t*MESH_SMOOTHING\t1\t" +
         AnsiString(kMaterialIdTag) + "\t" + IntToStr(MaterialID);
}

AnsiString IntToASEText(int value) { return IntToStr(value); }

AnsiString FloatToASEText(float value) {
  AnsiString text = FloatToStrF(value, 7, 4);
  if (text.find('.') == AnsiString::npos) ReplaceCommas(text);
  return text;
}

}  // namespace quenby::ASEUnit

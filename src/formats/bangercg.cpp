#include "formats/bangercg.h"

#include <algorithm>
#include <utility>

#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/stringlist.h"

namespace quenby {

namespace {

constexpr char kCentreOfGravity[] = "cg";

// The text before the first blank; `rest` becomes what follows that blank, trimmed.
AnsiString TakeWord(AnsiString& rest) {
  const auto blank = rest.find(' ');
  if (blank == AnsiString::npos) return std::exchange(rest, AnsiString());
  AnsiString word = rest.substr(0, blank);
  rest = Trim(rest.substr(blank + 1));
  return word;
}

}  // namespace

void ParseXYZ(const AnsiString& text, float& x, float& y, float& z) {
  AnsiString rest = ReplaceChar(text, '\t', ' ');
  // The files hold '.'; the conversion reads the user's format.
  if (UsesDecimalComma()) rest = ReplaceChar(rest, '.', ',');
  x = static_cast<float>(StrToFloat(TakeWord(rest)));
  y = static_cast<float>(StrToFloat(TakeWord(rest)));
  z = static_cast<float>(StrToFloat(rest));
}

CPoint ReadBangerCG(const AnsiString& fileName) {
  CPoint centre;
  if (!FileExists(fileName)) return centre;
  try {
    TStringList lines;
    lines.LoadFromFile(fileName);
    for (const AnsiString& line : lines) {
      const int p = Pos(kCentreOfGravity, LowerCase(line));
      if (p == 0) continue;
      // Everything up to "cg" and the one character after it.
      const std::size_t skip = static_cast<std::size_t>(p) + 2;
      ParseXYZ(line.substr(std::min(skip, line.size())), centre.X, centre.Y, centre.Z);
      break;
    }
  } catch (const Exception&) {
    // A tuning file the prop cannot use leaves the centre as far as it was read.
  }
  return centre;
}

}  // namespace quenby

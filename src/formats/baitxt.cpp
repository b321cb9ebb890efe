/*
 * Walks the text with one line index that LoadFromFile shares by reference with the block readers.
 * Each reader consumes its block and stops on the closing line, and the increment of the outer
 * loop then steps past it. The helpers that read points over several lines keep to the same rule:
 * they leave the index on the last line they used.
 */
#include "formats/baitxt.h"

#include "formats/bangercg.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/stringlist.h"

namespace quenby {

namespace {

constexpr char kRoadStart[] = "Road";
constexpr char kIntersectionStart[] = "Intersection";
constexpr char kBlockEnd[] = "}";
constexpr int kPointsPerSection = 4;

// The line's point and the next line's, which the index moves on to.
void ReadPointPair(std::array<CBAITxtVertex, 2>& pair, const TStringList& lines, int& index) {
  // The index ends on the second point, not after it, because the loop of the caller adds the next
  // step.
  pair[0] = ParseBaiPoint(lines[index]);
  ++index;
  pair[1] = ParseBaiPoint(lines[index]);
}

}  // namespace

CBAITxtVertex ParseBaiPoint(const AnsiString& line) {
  // The label before the first number goes; a line without any is taken whole.
  AnsiString numbers = line;
  // The first of these characters starts the numbers, so "Center: 1.5 0 -2" becomes "1.5 0 -2". A
  // label that itself held a digit, dot or minus would be cut there instead.
  const auto first = line.find_first_of("-.0123456789");
  if (first != AnsiString::npos) numbers.erase(0, first);
  CBAITxtVertex point;
  ParseXYZ(numbers, point.X, point.Y, point.Z);
  return point;
}

int ParseBaiInt(const AnsiString& line) {
  // Unlike in ParseBaiPoint, a dot does not start the number. "Sections: 12" gives 12.
  const auto first = line.find_first_of("-0123456789");
  return first == AnsiString::npos ? 0 : StrToInt(line.substr(first));
}

void ReadBaiRoad(CBAITxtRoad& road, const TStringList& lines, int& index) {
  for (; index < lines.Count(); ++index) {
    const AnsiString& line = lines[index];
    if (Contains(line, "EndIntersection")) {
      road.EndIntersection = ParseBaiInt(line);
    } else if (Contains(line, "StartIntersection")) {
      road.StartIntersection = ParseBaiInt(line);
    } else if (Contains(line, "EndTrafficLight")) {
      ReadPointPair(road.EndTrafficLight, lines, index);
    } else if (Contains(line, "StartTrafficLight")) {
      ReadPointPair(road.StartTrafficLight, lines, index);
    } else if (Contains(line, "Sections")) {
      // A count of zero or less adds no points, and reading goes on with the next line.
      const int sections = ParseBaiInt(line);
      // Each point is appended as its line is read, so a count beyond the text ends at the
      // last line instead of reserving for it.
      for (int s = 0; s < sections; ++s) {
        for (int k = 0; k < kPointsPerSection; ++k) {
          ++index;
          road.Sections.Add(std::make_unique<CBAITxtVertex>(ParseBaiPoint(lines[index])));
        }
      }
    } else if (StartsWith(line, kBlockEnd)) {
      // Only a brace in the first column ends the block; an indented one is passed over like other
      // unknown lines.
      return;
    }
  }
}

void ReadBaiIntersection(CBAITxtIntersection& intersection, const TStringList& lines, int& index) {
  for (; index < lines.Count(); ++index) {
    const AnsiString& line = lines[index];
    if (Contains(line, "Center")) {
      // Assigns through the base type, because ParseBaiPoint returns a plain vertex and the
      // intersection adds no fields to it.
      static_cast<CBAITxtVertex&>(intersection) = ParseBaiPoint(line);
    } else if (StartsWith(line, kBlockEnd)) {
      return;
    }
  }
}

void CBAITxt::LoadFromFile(const AnsiString& fileName) {
  TStringList lines;
  lines.LoadFromFile(fileName);
  for (int i = 0; i < lines.Count(); ++i) {
    if (StartsWith(lines[i], kRoadStart)) {
      // The road joins the list only after its block has been read, so an error inside the block
      // drops this road and keeps the earlier ones.
      auto road = std::make_unique<CBAITxtRoad>();
      ReadBaiRoad(*road, lines, i);
      Roads.Add(std::move(road));
    } else if (StartsWith(lines[i], kIntersectionStart)) {
      auto intersection = std::make_unique<CBAITxtIntersection>();
      ReadBaiIntersection(*intersection, lines, i);
      Intersections.Add(std::move(intersection));
    }
  }
}

}  // namespace quenby

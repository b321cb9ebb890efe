// CBAITxt: the road-network text ("_bai.txt") as the city view shows it: the centre of each
// intersection, the two traffic-light points at each road end and the cross-sections of each
// road. The reader is lenient: it picks these values out and passes over everything else.
//
// The lines it reads (other lines of a block are skipped; '.' is the decimal separator):
//   Road <n> {                        at the line's first character
//     EndIntersection: <int>          a word anywhere in the line
//     StartIntersection: <int>
//     EndTrafficLight: <x y z>        and a second point on the next line
//     StartTrafficLight: <x y z>      likewise
//     Sections: <n>                   then 4 x n point lines
//   }                                 at the line's first character
//   Intersection <n> {
//     Center: <x y z>
//   }
#pragma once

#include <array>
#include <cstdint>

#include "formats/unilist.h"
#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby {

// One point of the text.
struct CBAITxtVertex {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

// An intersection: its centre.
struct CBAITxtIntersection : CBAITxtVertex {};

// A road: the intersections at its ends, its traffic lights and its cross-sections.
struct CBAITxtRoad {
  // 0 when the text gives none.
  std::int32_t EndIntersection = 0;
  std::int32_t StartIntersection = 0;
  std::array<CBAITxtVertex, 2> EndTrafficLight;
  std::array<CBAITxtVertex, 2> StartTrafficLight;
  // Four points per cross-section, in file order.
  CList<CBAITxtVertex> Sections;
};

class CBAITxt {
 public:
  // Appends the file's roads and intersections (the lists are not cleared). A file that cannot
  // be read raises EFOpenError, a number that does not convert EConvertError, a block cut off
  // before its last point line EListError; what was read before stays.
  void LoadFromFile(const AnsiString& fileName);

  CList<CBAITxtRoad> Roads;
  CList<CBAITxtIntersection> Intersections;
};

// Read one block from its first line `index`, leaving `index` on its closing "}" (or at the
// end of the lines when there is none).
void ReadBaiRoad(CBAITxtRoad& road, const TStringList& lines, int& index);
void ReadBaiIntersection(CBAITxtIntersection& intersection, const TStringList& lines, int& index);

// The three numbers of a point line, from its first '-', '.' or digit on, separated by blanks
// or tabs; raises EConvertError when the line does not hold them.
CBAITxtVertex ParseBaiPoint(const AnsiString& line);
// The integer from the line's first '-' or digit to its end; 0 when it has neither. Anything
// after the number raises EConvertError.
int ParseBaiInt(const AnsiString& line);

}  // namespace quenby

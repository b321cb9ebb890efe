// CAIMAP: the police and ambient map ("roam.aimap", "roam.aimap_p", ".aimap"), a text file of
// the game's traffic set-up. Only the police section is edited; every other line is kept as it
// stands.
//
// Police section, one line each:
//   [Police]                 any letter case on reading, exactly at the line's start
//   n                        the number of cars
//   n car lines: name, a tab, then "X Y Z Angle StartDist StartMode StartLane PatrolRoute",
//                the floats with six decimals and '.' in every locale:
//                "unit1\t10.000000 0.000000 -5.500000 90.000000 0 15 0.500000 50.000000"
// Saving writes the other lines first and the police section last.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/unilist.h"
#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby {

// One police car: its model, start position and behaviour.
class CPoliceItem {
 public:
  CPoliceItem() = default;
  // The defaults, then the values of the car line `line` (FromText).
  explicit CPoliceItem(const AnsiString& line) { FromText(line); }

  AnsiString Name;
  float X = 0;
  float Y = 0;
  float Z = 0;
  // The heading in degrees.
  float Angle = 0;
  std::int32_t StartDist = 0;
  std::int32_t StartMode = 15;
  float StartLane = 0.5f;
  float PatrolRoute = 50.0f;

  std::unique_ptr<CPoliceItem> Clone() const { return std::make_unique<CPoliceItem>(*this); }
  // The car line. The name is written as it stands, '.' and ',' included.
  AnsiString ToText() const;
  // Reads a car line: the words are split on blanks and tabs (double quotes group); a missing
  // word leaves its field as it was, a word that does not convert raises EConvertError.
  void FromText(const AnsiString& line);
};

// A police map: the lines outside the police section, and the police cars.
class CAIMAP {
 public:
  // Replaces the content with the file's. A file that cannot be read raises EFOpenError; a
  // count that is not a number of cars, or a car value that does not convert, EConvertError;
  // a section with fewer car lines than its count, EListError. What was read before stays.
  void LoadFromFile(const AnsiString& fileName);
  // Raises EFCreateError when the file cannot be written, leaving the old one.
  void SaveToFile(const AnsiString& fileName) const;
  void Clear();
  // The first car whose name is `name` ignoring letter case; -1 when none.
  int IndexOfName(const AnsiString& name) const;

  // Every line outside the police sections, in order.
  TStringList Lines;
  CList<CPoliceItem> Police;
};

}  // namespace quenby

// The point list of the path-set editor, apart from the window. A path's points are shown as
// rows: one row per point (line strips, and single points shown separated), or one row per
// pair of position and direction point (lines, and single points shown as pairs). Row k of a
// point row is point k; row k of a pair row is points 2k and 2k + 1, the second of which a
// path with an odd count lacks in its last row.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/pathsetfile.h"
#include "platform/ansistring.h"
#include "platform/shownvalue.h"

namespace quenby {

// A path's kind as the editor sees it, with the "Separated entries" box.
struct SPathView {
  std::uint8_t Type = kPathPoints;
  bool Separated = false;

  // True when a row stands for a pair of points.
  bool PairRows() const { return Type == kPathLines || (Type == kPathPoints && !Separated); }
  // The second position's group is shown for a pair of a position and its direction.
  bool ShowsSecond() const { return Type <= kPathLines && !Separated; }
};

// The texts of one row, and the two column captions of a view.
struct SRowTexts {
  AnsiString First;
  AnsiString Second;
};

// The entry of the Type box that stands for `type`; -1 for a Type it does not list.
int TypeComboIndex(std::uint8_t type);
extern const char* const kTypeComboTexts[3];
// "Path (single point type)" ..., and "Path (point type)" for other Types.
AnsiString TypeGroupCaption(std::uint8_t type);

SRowTexts PointColumns(const SPathView& view);
int RowCount(const CPath& path, const SPathView& view);
std::vector<SRowTexts> PointRows(const CPath& path, const SPathView& view);

// Appends a new row: one point at the origin, or a pair (a direction one unit along X for
// single points, two points at the origin for lines).
void AddRow(CPath& path, const SPathView& view);
// Removes the points of `row` that exist.
void DeleteRow(CPath& path, const SPathView& view, int row);
// Exchanges `row` with the row above (delta -1) or below (+1). Does nothing, and answers false,
// when that row does not exist or one of the points to exchange is missing.
bool MoveRow(CPath& path, const SPathView& view, int row, int delta);

// The point fields of the editor: the first position with its Unknown, the second position.
// The coordinates show four decimals and carry the exact value behind them, so that applying
// a point stores its untouched coordinates as they were and parses only the typed ones.
struct SPointFields {
  SShownValue X{"0", std::nullopt};
  SShownValue Y{"0", std::nullopt};
  SShownValue Z{"0", std::nullopt};
  AnsiString Unknown = "0";  // a whole number, shown in full
  SShownValue X2{"0", std::nullopt};
  SShownValue Y2{"0", std::nullopt};
  SShownValue Z2{"0", std::nullopt};
};

// Fills the fields from `row`; the second position only when the row has a second point.
void ShowRow(const CPath& path, const SPathView& view, int row, SPointFields& fields);
// Stores the fields in `row`'s points; the message of the first refused field, else "".
AnsiString ApplyRow(const SPointFields& fields, CPath& path, const SPathView& view, int row);
// The second position one unit from the first at `heading`, computed from the first position's
// values; the message of a refused first coordinate, else "".
AnsiString FillDirection(SPointFields& fields, float heading);

// The path parameter fields.
struct SPathFields {
  AnsiString Name;
  AnsiString Unknown1 = "0";
  AnsiString Spacing = "0";
  AnsiString Unknown3 = "0";
  int TypeIndex = -1;  // the Type box's entry; -1 keeps the path's Type
};

void ShowPath(const CPath& path, SPathFields& fields);
AnsiString ApplyPath(const SPathFields& fields, CPath& path);

}  // namespace quenby

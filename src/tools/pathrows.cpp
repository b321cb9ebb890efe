/*
 * Translates between a path's points and the rows and text fields that show them. ShowRow,
 * ApplyRow, DeleteRow and MoveRow share one mapping from row to point indexes; it depends on the
 * view, so a row number has meaning only together with the view it was listed under. Edits travel
 * from ShowRow or ShowPath into a struct of fields and back through ApplyRow or ApplyPath, which
 * answer a message for the user, or "" on success, and parse every number before they store
 * anything.
 */
#include "tools/pathrows.h"

#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby {

const char* const kTypeComboTexts[3] = {"0 (points)", "1 (lines)", "2 (line strip)"};

namespace {

// Indexed by the path's Type, so the order must follow the kPath constants, as in kTypeComboTexts.
constexpr const char* kGroupCaptions[] = {"Path (single point type)", "Path (directed point type)",
                                          "Path (linestrip type)"};
constexpr const char* kOtherTypeCaption = "Path (point type)";
// A line strip's rows show each point once, in its own column.
constexpr const char* kStripGap = "______";
// Stands in the second column of a pair row whose second point does not exist.
constexpr const char* kNoItem = "no item";
// Point fields show four decimals; coordinates keep every integer digit.
constexpr int kFieldPrecision = 15;
constexpr int kFieldDecimals = 4;
constexpr int kListPrecision = 7;

// Keeps the exact value beside its rounded text: 1.23456 shows four decimals, yet applying the
// untouched field does not round the coordinate.
SShownValue FieldValue(float value) {
  return {FloatToStrF(value, kFieldPrecision, kFieldDecimals), value};
}

// The coordinates of one position, or the message of the first that is refused.
AnsiString ReadPosition(const SShownValue& x, const SShownValue& y, const SShownValue& z,
                        CPoint& point) {
  // A refusal at Y or Z leaves the earlier coordinates already written to `point`, so callers pass
  // a local copy and drop it when a message comes back.
  if (!ReadShownValue(x, TryStrToSingle, point.X)) return "X must be an float";
  if (!ReadShownValue(y, TryStrToSingle, point.Y)) return "Y must be an float";
  if (!ReadShownValue(z, TryStrToSingle, point.Z)) return "Z must be an float";
  return "";
}

// The first point of a row and its second (-1 for a point row, or a pair that lacks it).
struct SRowPoints {
  int First;
  int Second;
};

// With 5 points in a pair view, row 1 gives {2, 3} and row 2 gives {4, -1}. `row` is not checked
// here; callers must pass one below RowCount.
SRowPoints PointsOf(const CPath& path, const SPathView& view, int row) {
  if (!view.PairRows()) return {row, -1};
  const int second = 2 * row + 1;
  return {2 * row, second < path.Count() ? second : -1};
}

SRowTexts PairTexts(const CPath& path, const SPathView& view, int row) {
  const SRowPoints points = PointsOf(path, view, row);
  const CPoint& first = *path.Points[points.First];
  SRowTexts texts{first.ToText(), kNoItem};
  if (points.Second < 0) return texts;
  const CPoint& second = *path.Points[points.Second];
  // Lines show both ends as positions; for directed points the second point matters as a heading,
  // so its angle from the first comes before its position.
  if (view.Type == kPathLines)
    texts.Second = second.ToText();
  else
    texts.Second =
        "Angle:" + FloatToStrF(GetAngleBetween(first, second), kListPrecision, kFieldDecimals) +
        " (Position:" + second.ToText() + ")";
  return texts;
}

}  // namespace

// Listed Types serve as their own index; -1 leaves the box without an entry, and ApplyPath then
// keeps the Type.
int TypeComboIndex(std::uint8_t type) { return type <= kPathLineStrip ? type : -1; }

AnsiString TypeGroupCaption(std::uint8_t type) {
  return type <= kPathLineStrip ? kGroupCaptions[type] : kOtherTypeCaption;
}

SRowTexts PointColumns(const SPathView& view) {
  if (view.Type == kPathLines || view.Type == kPathLineStrip) return {"From", "To"};
  if (view.PairRows()) return {"Position", "Direction"};
  return {"Position", "-"};
}

int RowCount(const CPath& path, const SPathView& view) {
  // Rounds up so that an unpaired last point still gets a row: 5 points make 3 rows.
  return view.PairRows() ? (path.Count() + 1) / 2 : path.Count();
}

std::vector<SRowTexts> PointRows(const CPath& path, const SPathView& view) {
  std::vector<SRowTexts> rows;
  const int count = RowCount(path, view);
  rows.reserve(count);
  for (int row = 0; row < count; ++row) {
    // A strip of three points puts point 0 under "From" and points 1 and 2 under "To", with the
    // gap text in the other column.
    if (view.PairRows())
      rows.push_back(PairTexts(path, view, row));
    else if (view.Type != kPathLineStrip)
      rows.push_back({path.Points[row]->ToText(), ""});
    else if (row == 0)
      rows.push_back({path.Points[row]->ToText(), kStripGap});
    else
      rows.push_back({kStripGap, path.Points[row]->ToText()});
  }
  return rows;
}

void AddRow(CPath& path, const SPathView& view) {
  if (!view.PairRows())
    path.Add(std::make_unique<CPoint>());
  else if (view.Type == kPathPoints)
    path.AddDirected(std::make_unique<CPoint>(), 0);
  else
    path.AddPair(std::make_unique<CPoint>(), std::make_unique<CPoint>());
}

void DeleteRow(CPath& path, const SPathView& view, int row) {
  if (row < 0 || row >= RowCount(path, view)) return;
  const SRowPoints points = PointsOf(path, view, row);
  // The second point goes first: deleting the lower index beforehand would shift the second down
  // by one and make its index wrong.
  if (points.Second >= 0) path.Delete(points.Second);
  path.Delete(points.First);
}

bool MoveRow(CPath& path, const SPathView& view, int row, int delta) {
  const int other = row + delta;
  if (row < 0 || other < 0 || row >= RowCount(path, view) || other >= RowCount(path, view))
    return false;
  const SRowPoints a = PointsOf(path, view, row);
  const SRowPoints b = PointsOf(path, view, other);
  // Checked before the first Exchange, so a refused move changes nothing. With 5 points, row 2
  // holds only point 4 and cannot trade places with row 1.
  if (view.PairRows() && (a.Second < 0 || b.Second < 0)) return false;
  // Moving row 1 up in a pair view exchanges points 2 and 0, then 3 and 1, so each position keeps
  // its partner.
  path.Exchange(a.First, b.First);
  if (view.PairRows()) path.Exchange(a.Second, b.Second);
  return true;
}

void ShowRow(const CPath& path, const SPathView& view, int row, SPointFields& fields) {
  const SRowPoints points = PointsOf(path, view, row);
  const CPoint& first = *path.Points[points.First];
  fields.X = FieldValue(first.X);
  fields.Y = FieldValue(first.Y);
  fields.Z = FieldValue(first.Z);
  fields.Unknown = IntToStr(first.Unknown);
  // Leaves the second position's fields as the caller had them.
  if (points.Second < 0) return;
  const CPoint& second = *path.Points[points.Second];
  fields.X2 = FieldValue(second.X);
  fields.Y2 = FieldValue(second.Y);
  fields.Z2 = FieldValue(second.Z);
}

AnsiString ApplyRow(const SPointFields& fields, CPath& path, const SPathView& view, int row) {
  const SRowPoints points = PointsOf(path, view, row);
  // Works on copies, so a field refused further down leaves the path untouched.
  CPoint first = *path.Points[points.First];
  if (AnsiString refused = ReadPosition(fields.X, fields.Y, fields.Z, first); !refused.empty())
    return refused;
  int unknown = 0;
  if (!TryStrToInt(fields.Unknown, unknown)) return "Unknown3 must be an integer";
  first.Unknown = unknown;
  // Only a row with a second point uses the second position.
  CPoint second;
  if (points.Second >= 0) {
    // Starts from the stored point, so whatever the fields do not cover is kept.
    second = *path.Points[points.Second];
    if (AnsiString refused = ReadPosition(fields.X2, fields.Y2, fields.Z2, second);
        !refused.empty())
      return refused;
    // Both points of a pair take the one Unknown field, and ShowRow reads it back from the first
    // point alone.
    second.Unknown = unknown;
    *path.Points[points.Second] = second;
  }
  *path.Points[points.First] = first;
  return "";
}

AnsiString FillDirection(SPointFields& fields, float heading) {
  CPoint from;
  if (AnsiString refused = ReadPosition(fields.X, fields.Y, fields.Z, from); !refused.empty())
    return refused;
  // Starts from the values behind the first position's fields, which may not have been applied
  // yet; only the fields change here, the path does so in ApplyRow.
  const CPoint to = OffsetPoint(from, heading);
  fields.X2 = FieldValue(to.X);
  fields.Y2 = FieldValue(to.Y);
  fields.Z2 = FieldValue(to.Z);
  return "";
}

void ShowPath(const CPath& path, SPathFields& fields) {
  fields.Name = path.Name();
  fields.Unknown1 = IntToStr(path.Unknown1);
  fields.Spacing = IntToStr(path.Spacing);
  fields.Unknown3 = IntToStr(path.Unknown3);
  fields.TypeIndex = TypeComboIndex(path.Type);
}

AnsiString ApplyPath(const SPathFields& fields, CPath& path) {
  int unknown1 = 0;
  int spacing = 0;
  int unknown3 = 0;
  if (!TryStrToInt(fields.Unknown1, unknown1)) return "Unknown1 must be an integer";
  if (!TryStrToInt(fields.Spacing, spacing)) return "Spacing must be an integer";
  if (!TryStrToInt(fields.Unknown3, unknown3)) return "Unknown3 must be an integer";
  // The 32-byte name field refuses a longer name before anything is changed.
  try {
    // Must stay ahead of the assignments below, since it is the last step that can refuse; the
    // numbers have been parsed by now.
    path.SetName(fields.Name);
  } catch (const EFormatLimit& limit) {
    return limit.Message();
  }
  path.Unknown1 = unknown1;
  // The file keeps 8 and 16 bits of these.
  path.Spacing = static_cast<std::uint8_t>(spacing);
  path.Unknown3 = static_cast<std::uint16_t>(unknown3);
  // -1 means the box shows no entry, as ShowPath sets it for an unlisted Type, which therefore
  // survives an Apply.
  if (fields.TypeIndex >= 0) path.Type = static_cast<std::uint8_t>(fields.TypeIndex);
  return "";
}

}  // namespace quenby

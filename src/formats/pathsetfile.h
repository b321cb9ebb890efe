// CPathset: a path set ("props.pathset", "decals.pathset"), which places props and decals along
// named paths.
//
// File layout ("PTH1", little-endian):
//   char[4] magic "PTH1"     not tested on reading; always written
//   i32     P                the number of paths
//   i32     Unknown          a value of the whole file, kept as read
//   P paths:
//     char[32] Name          model name, zero-padded (32 characters leave no zero)
//     i32      n             the number of points
//     i32      Unknown1      written as n - 1
//     n points:  i32 Unknown, f32 X, f32 Y, f32 Z
//     u8       Type          0 points, 1 lines (position and direction pairs), 2 line strip
//     u8       Spacing       a line strip places a prop every Spacing x 0.25 units
//     u16      Unknown3
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "formats/unilist.h"
#include "platform/ansistring.h"

namespace quenby {

// One position on a path.
struct CPoint {
  std::int32_t Unknown = 0;
  float X = 0;
  float Y = 0;
  float Z = 0;

  static constexpr int kFileBytes = 16;

  // Each field by its own exact-size transfer.
  bool ReadFromFile(int handle);
  bool WriteToFile(int handle) const;
  std::unique_ptr<CPoint> Clone() const { return std::make_unique<CPoint>(*this); }
  // "X; Y; Z; Unknown", the coordinates in fixed format with 4 decimals in the user's format:
  // "1.5000; 0.0000; -2.2500; 0".
  AnsiString ToText() const;
};

// `point` moved one unit in the direction of `heading` (the heading convention of the object
// list); Y and Unknown are kept.
CPoint OffsetPoint(const CPoint& point, float heading);
// The heading from `from` towards `to` in the horizontal plane; 90 from a point to itself.
float GetAngleBetween(const CPoint& from, const CPoint& to);

// The kinds of path (`CPath::Type`).
constexpr std::uint8_t kPathPoints = 0;
constexpr std::uint8_t kPathLines = 1;
constexpr std::uint8_t kPathLineStrip = 2;

// A named path and the points it owns.
class CPath {
 public:
  static constexpr int kNameBytes = 32;
  // Name, counts and the three trailing fields: the size of a path without points.
  static constexpr int kMinFileBytes = kNameBytes + 4 + 4 + 1 + 1 + 2;

  explicit CPath(std::uint8_t type = kPathPoints) : Type(type) {}

  // Read as stored; written as the point count - 1 whatever it holds.
  std::int32_t Unknown1 = 0;
  std::uint8_t Type;
  std::uint8_t Spacing = 0;
  std::uint16_t Unknown3 = 0;

  // The name up to its first zero, at most 32 characters.
  AnsiString Name() const;
  // All 32 bytes of the name field as stored, the padding after the zero included.
  AnsiString NameField() const { return AnsiString(name_.data(), name_.size()); }
  // Raises EFormatLimit, leaving the name unchanged, for a name over 32 characters.
  void SetName(const AnsiString& name);

  int Count() const { return Points.Count(); }
  // An index at or past the end yields the last point, so that a line strip's last point pairs
  // with itself; an empty path or a negative index raises EListError.
  CPoint* Get(int index) const;
  void Add(std::unique_ptr<CPoint> point) { Points.Add(std::move(point)); }
  void AddPair(std::unique_ptr<CPoint> from, std::unique_ptr<CPoint> to);
  // Appends `point` and the point one unit away from it in the direction of `heading`.
  void AddDirected(std::unique_ptr<CPoint> point, float heading);
  // False, and nothing done, for an index out of range.
  bool Delete(int index);
  void Exchange(int i, int j) { Points.Exchange(i, j); }
  void Clear() { Points.Clear(); }

  bool ReadFromFile(int handle);
  // Also sets Unknown1 to the point count - 1, as written.
  bool WriteToFile(int handle);
  // "name:points:kind", e.g. "tree01:12:single".
  AnsiString ToText() const;

  CList<CPoint> Points;

 private:
  std::array<char, kNameBytes> name_{};
};

// The paths of one file, in file order.
class CPathset {
 public:
  static constexpr std::int32_t kDefaultUnknown = 0x90;
  static constexpr char kMagic[] = "PTH1";

  // The magic as read; "PTH1" is always written.
  AnsiString Magic = kMagic;
  std::int32_t Unknown = kDefaultUnknown;

  // Appends the file's paths (the set is not cleared). False when the file cannot be opened or
  // a read falls short; the paths read before stay.
  bool LoadFromFile(const AnsiString& fileName);
  // False when the file cannot be created or a write fails, the old file then staying as it
  // was.
  bool SaveToFile(const AnsiString& fileName);
  bool ReadFromFile(int handle);
  bool WriteToFile(int handle);

  // True when the last load read every path the file announces and nothing followed them:
  // only then may the set be written back over the file it came from. True for a set that was
  // never loaded or was cleared since.
  bool ReadWhole() const { return readWhole_; }

  int Count() const { return Paths.Count(); }
  // A bad index raises EListError.
  CPath* Get(int index) const { return Paths.Get(index); }
  int Add(std::unique_ptr<CPath> path) { return Paths.Add(std::move(path)); }
  // False, and nothing done, for an index out of range.
  bool Delete(int index);
  void Clear();
  // The first path named `name` (letter case counts); -1 when none.
  int IndexOfName(const AnsiString& name) const;
  // Joins every path of `type` into the first earlier path of that type with the same name
  // field (all 32 bytes), Spacing and Unknown3, its points appended in order; answers how many
  // paths were joined. Paths whose fields differ after the name's zero are kept apart, as the
  // file tells them apart.
  int MergeDuplicates(std::uint8_t type);

  CList<CPath> Paths;

 private:
  bool readWhole_ = true;
};

}  // namespace quenby

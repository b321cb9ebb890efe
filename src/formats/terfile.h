// CTERFile: the game's TER data file (".ter"), read only to be shown as text. What its fields
// mean to the game is not known; they are kept and printed as they are.
//
// File form (little-endian, no magic, no gaps):
//    0  f32 Version          4  u32 Polygons (StuffIndices records)   8  u32 Floats (Stuff records)
//   12  i8  UnknownChar     13  f32 BoxWidth  17  f32 BoxHeight  21  f32 BoxDepth
//   25  i32 Unknown0        29  i32 Unknown1  33  i32 Unknown2
//   37  u32 Lists (ThingsOffsets)  41  u32 ThingListTotal
//   45  BoxCenter, 57 BoxMin, 69 BoxMax (3 f32 each)
//   81  Lists x u16 ThingsOffsets
//       T x u16 Things, where T is not stored: the room left before the two tables,
//         T = (file size - 16 Polygons - 16 Floats - (81 + 2 Lists)) / 2, rounded down
//       Polygons x StuffIndices (4 i32 each)
//       Floats x Stuff (4 f32 each)
#pragma once

#include <array>
#include <cstdint>

#include "formats/unilist.h"
#include "formats/vertex3d.h"
#include "platform/stringlist.h"

namespace quenby {

// Four int32 values.
struct CInt4 {
  std::array<std::int32_t, 4> Values{};

  // The 16 bytes in one exact-size read.
  bool ReadFromFile(int handle);
  // The values in signed decimal, single blanks between.
  AnsiString ToText() const;
};

// Four floats.
struct CFloat4 {
  std::array<float, 4> Values{};

  bool ReadFromFile(int handle);
  // The values in general format in the user's decimal separator, single blanks between.
  AnsiString ToText() const;
};

class CTERFile {
 public:
  float Version = 0;
  std::uint32_t Polygons = 0;
  std::uint32_t Floats = 0;
  std::int8_t UnknownChar = 0;
  float BoxWidth = 0;
  float BoxHeight = 0;
  float BoxDepth = 0;
  std::int32_t Unknown0 = 0;
  std::int32_t Unknown1 = 0;
  std::int32_t Unknown2 = 0;
  std::uint32_t Lists = 0;
  std::uint32_t ThingListTotal = 0;
  CVertex3D BoxCenter;
  CVertex3D BoxMin;
  CVertex3D BoxMax;
  CList<CUnsignedShort> ThingsOffsets;
  CList<CUnsignedShort> Things;
  CList<CInt4> StuffIndices;
  CList<CFloat4> Stuff;

  // False when the file cannot be opened or a read falls short; what was read stays and can
  // be shown.
  bool LoadFromFile(const AnsiString& fileName);
  // Reads the whole file of an open handle, replacing the lists.
  bool ReadFromFile(int handle);

  // The text dump of the browser; floats other than vectors in the user's decimal separator.
  TStringList ToText() const;
};

}  // namespace quenby

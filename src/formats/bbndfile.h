// CBBNDFile: the binary collision bound of a model (".bbnd"): vertices, physical materials and
// polygons that refer to both.
//
// File form (little-endian, no magic):
//   i8  Version (the system writes 1)
//   u32 vertex count V, u32 material count M, u32 polygon count P
//   V vertices:  x, y, z (3 f32)
//   M materials: Name (32), f32 Elasticity, f32 Friction, Effect (32), Sound (32): 104 bytes
//   P polygons:  4 i16 vertex indices, i16 material index: 10 bytes
// A 32-byte name field is zero-padded and may fill all 32 bytes without a terminating zero.
#pragma once

#include <array>
#include <cstdint>

#include "formats/unilist.h"
#include "formats/vertex3d.h"
#include "platform/stringlist.h"

namespace quenby {

using CBBNDVertex = CVertex3D;

// A physical material of the bound.
struct CBBNDMaterial {
  static constexpr int kFieldSize = 32;
  using TNameField = std::array<char, kFieldSize>;

  CBBNDMaterial();

  TNameField Name{};  // "default"
  float Elasticity = 0.1f;
  float Friction = 0.5f;
  TNameField Effect{};  // "none"
  TNameField Sound{};   // "none"

  bool Read(TFileStream& stream);
  bool Write(TFileStream& stream) const;
};

// A polygon: up to four vertex indices and its material.
struct CBBNDPolygon {
  std::array<std::int16_t, 4> VertexIndex{};
  std::int16_t MaterialIndex = 0;

  bool Read(TFileStream& stream);
  bool Write(TFileStream& stream) const;
};

class CBBNDFile {
 public:
  std::int8_t Version = 0;
  CList<CBBNDVertex> Vertices;
  CList<CBBNDMaterial> Materials;
  CList<CBBNDPolygon> Polygons;

  // Appends the file's records to the lists. Raises EFOpenError when the file cannot be
  // opened; false at the first short read, with the records before it kept.
  bool LoadFromFile(const AnsiString& fileName);
  // Writes beside the file and replaces it only when all was written, so false keeps the old
  // file. Raises EFCreateError when the file cannot be created.
  bool SaveToFile(const AnsiString& fileName) const;
  bool ReadFromStream(TFileStream& stream);
  bool WriteToStream(TFileStream& stream) const;

  // The text dump of the browser; its floats are in the user's decimal separator.
  TStringList ToText() const;
};

}  // namespace quenby

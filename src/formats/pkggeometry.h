// The geometry payload of a PKG3 package: one body ("H", "M", "L", "VL" or any other name that
// is not one of the fixed entries), made of sections of triangle strips.
//
// Geometry payload (little-endian):
//   i32 section count (negative: damage)
//   i32 VertexCount   (all strips' vertices; negative: damage)
//   i32 IndexCount    (all strips' indices; negative: damage)
//   i32 section count again (written equal to the first, ignored when read)
//   i32 Flags, the vertex format
//   sections
// Section: i32 strip count, i32 ShaderIndex, strips.
// Strip:   i32 VertsPerFace, i32 vertex count n, n vertices, i32 index count m, m u16 indices.
//          Negative counts read as no items.
// Vertex:  exactly the fields whose format bits are set, in this order:
//          position (3 f32, bit 0x2), normal (3 f32, bit 0x10), u, v (2 f32, bit 0x100).
#pragma once

#include <cstdint>

#include "formats/pkgfiledata.h"
#include "formats/unilist.h"
#include "formats/vertex3d.h"

namespace quenby {

// Vertex format bits (the values of Direct3D's flexible vertex format). No other bit stores
// anything.
constexpr int kVertexPosition = 0x2;
constexpr int kVertexNormal = 0x10;
constexpr int kVertexTexture = 0x100;
// Position, normal and one u/v pair: 32 bytes a vertex.
constexpr int kDefaultVertexFormat = kVertexPosition | kVertexNormal | kVertexTexture;
// A strip's 16-bit indices address at most this many vertices.
constexpr int kMaxStripVertices = 0x10000;

// Bytes that one vertex of the format `flags` stores.
int PKGVertexBytes(int flags);

// One vertex; it stores the fields its own `Flags` name.
struct CPKGVertex {
  explicit CPKGVertex(int flags = 0) : Flags(flags) {}

  int Flags;
  CVertex3D Position;
  CVertex3D Normal;
  float U = 0;
  float V = 0;

  bool Read(TFileStream& stream);
  bool Write(TFileStream& stream) const;
};

// One vertex index into its strip's vertices.
struct CPKGIndic {
  std::uint16_t Value = 0;
};

// One triangle strip: its own vertices and the indices into them.
class CPKGStrip {
 public:
  explicit CPKGStrip(int flags = 0) : Flags(flags) {}

  int Flags;  // the vertex format, copied from the section (not stored)
  int VertsPerFace = 3;
  CList<CPKGVertex> Vertices;
  CList<CPKGIndic> Indices;

  bool Read(TFileStream& stream);
  // Vertices of a format without bits store nothing, so the file's size cannot bound their
  // count: each such vertex takes one unit of `emptyVertexBudget` instead, a count that
  // exceeds it is damage.
  bool Read(TFileStream& stream, std::int64_t& emptyVertexBudget);
  bool Write(TFileStream& stream) const;
};

// A part of a body drawn with one shader.
class CPKGSection {
 public:
  explicit CPKGSection(int flags = 0) : Flags(flags) {}

  int Flags;            // the vertex format, copied from the payload (not stored)
  int ShaderIndex = 0;  // among all shaders of the package, in order
  CList<CPKGStrip> Strips;

  bool Read(TFileStream& stream);
  bool Read(TFileStream& stream, std::int64_t& emptyVertexBudget);
  bool Write(TFileStream& stream) const;
  // Adds the vertex and index counts of every strip.
  void CountTotals(int& vertices, int& indices) const;
};

// A geometry body.
class CPKGFileData_HKLVL : public CPKGFileData {
 public:
  CPKGFileData_HKLVL() : CPKGFileData(kPKGGeometry) {}

  int VertexCount = 0;  // stored as read; recomputed by every write
  int IndexCount = 0;
  int Flags = kDefaultVertexFormat;
  CList<CPKGSection> Sections;

  bool Read(TFileStream& stream) override;
  // CalcTotals, then the file form.
  bool Write(TFileStream& stream) override;
  // A strip with more vertices than its 16-bit indices address cannot be stored.
  void CheckWritable() const override;
  // VertexCount and IndexCount become the sums over all strips.
  void CalcTotals();
};

}  // namespace quenby

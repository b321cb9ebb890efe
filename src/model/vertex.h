// CVertex: a vertex of a mesh, and the general 3D vector of the model layer.
//
// Operations that produce a new vector (difference, sum, cross product) fill x, y, z and clear
// the texture coordinates and the normal, so a result never carries a stale mapping.
#pragma once

#include <memory>

#include "formats/vertex3d.h"
#include "platform/ansistring.h"

namespace quenby {

struct CVertex {
  float x = 0;
  float y = 0;
  float z = 0;
  // Texture coordinates.
  float u = 0;
  float v = 0;
  // Vertex normal.
  float nx = 0;
  float ny = 0;
  float nz = 0;

  CVertex() = default;
  CVertex(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  // this := a - b.
  void Sub(const CVertex& a, const CVertex& b);
  // this := a + b (a mesh vertex plus its mesh's centre gives the model point).
  void SetSum(const CVertex& a, const CVertex& b);
  // x, y, z += the other's; the mapping and the normal are kept.
  void Add(const CVertex& other);
  void AddVertex3D(const CVertex3D& other);
  // x, y, z := the file vector; the other fields are kept.
  void SetXYZ(const CVertex3D& other);
  void SetUV(float au, float av);

  float Length() const;
  // Unit length; a zero vector stays zero.
  void Normalize();
  void SwapYZ();
  void NegateXZ();

  // A copy moved by (dx, dy, dz) that keeps u and v and has a zero normal.
  std::unique_ptr<CVertex> CloneOffset(float dx, float dy, float dz) const;
  std::unique_ptr<CVertex> CloneOffsetUV(float dx, float dy, float dz, float au, float av) const;
};

// a x b. With `yOnly` only the Y component is computed: the turn test in the ground plane.
CVertex CrossProduct(const CVertex& a, const CVertex& b, bool yOnly = false);
float DotProduct(const CVertex& a, const CVertex& b);
// Moves `a` by `distance` towards `b` and answers true when b is at least that far away;
// otherwise leaves `a` alone and answers false. A negative distance answers false.
bool MovePointTowards(CVertex& a, const CVertex& b, float distance);

// x, y, z in fixed notation with 4 decimals, tab-separated, always with '.': the vector text of
// the bound files.
AnsiString VectorToText(const CVertex& v);
// The same numbers separated by one blank, for vertex displays.
AnsiString VertexToText(const CVertex& v);

}  // namespace quenby

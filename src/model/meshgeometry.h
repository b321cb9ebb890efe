// Triangles, ground-plane tests and perimeter edges: the geometry that picking and the city
// builder's generators ask of a mesh. The mesh and model operations that use them are
// members of CMesh and C3DModel.
#pragma once

#include <vector>

#include "model/vertex.h"
#include "platform/ansistring.h"

namespace quenby {

// One face as a triangle in model coordinates (mesh vertices plus the mesh centre).
struct STriangle {
  CVertex a;
  CVertex b;
  CVertex c;
  // Filled by CalcTriangleCenter; zero until then.
  CVertex center;
};

// One edge of a mesh outline. After chaining, the loop runs from a to b.
struct SEdge {
  int a = 0;
  int b = 0;
  // The number of faces that use the edge: 1 for every outline edge.
  int count = 0;

  bool operator==(const SEdge&) const = default;
};

// A mesh outline: edges in loop order.
using TEdgeList = std::vector<SEdge>;

// The centre (a + b + c) / 3, stored in the triangle and answered.
CVertex CalcTriangleCenter(STriangle& triangle);
// Heron's formula over the three side lengths. A degenerate triangle, whose product under the
// root rounding can make slightly negative, has area 0.
float CalcTriangleArea(const STriangle& triangle);

// True when p lies in the triangle's ground projection (XZ), an edge counting as inside. A point
// farther from every corner than the longest edge is rejected first, in 3D, so a point far
// above or below the triangle is outside.
bool PointInTriangleXZ(const CVertex& p, const CVertex& a, const CVertex& b, const CVertex& c);
// True when p lies on the same side of the line b-c as a, in the ground plane (or on the line).
bool SameSideXZ(const CVertex& p, const CVertex& a, const CVertex& b, const CVertex& c);
float MaxOf3(float x, float y, float z);

// "a->b " for every edge, both numbers plus `offset`: the outline text of generator messages.
AnsiString EdgeListToText(const TEdgeList& edges, int offset);

}  // namespace quenby

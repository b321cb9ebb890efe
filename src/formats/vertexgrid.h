// CVertexGrid: finds, among the vertices added so far, the first one that lies within the merge
// distance of a point, without comparing the point with every vertex.
//
// The vertices are kept in cubic cells of 1/8 unit. Scaling a float by 8 is exact, so two
// points closer than the merge distance (0.1 < 1/8) on an axis always lie in the same cell or in
// adjacent cells there: the 27 cells around a point hold every vertex that can be near it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "formats/vertex3d.h"

namespace quenby {

// Vertices closer than this on every axis are one vertex.
constexpr double kMergeDistance = 0.1;

// True when `a` and `b` differ by less than the merge distance on every axis, each difference
// taken in double precision.
bool IsWithinMergeDistance(const CVertex3D& a, const CVertex3D& b);

class CVertexGrid {
 public:
  // The lowest index among the added vertices that is within the merge distance of `point`;
  // -1 when there is none.
  int FindNear(const CVertex3D& point) const;
  // Adds a vertex under `index`; indices are added in ascending order.
  void Add(const CVertex3D& point, int index);

 private:
  struct SEntry {
    CVertex3D Point;
    int Index;
  };
  std::unordered_map<std::uint64_t, std::vector<SEntry>> cells_;
};

}  // namespace quenby

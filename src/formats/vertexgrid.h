// CVertexGrid: finds, among the vertices added so far, the first one that lies within the merge
// distance of a point, without comparing the point with every vertex.
//
// The vertices are kept in cubic cells of 1/4 unit. Scaling a float by 4 is exact, so the cells
// that a point's neighbourhood (0.1 to each side) reaches are found without rounding: on each
// axis the point's own cell, and the cell below or above when the point lies within 0.1 of
// that border. So at most 8 cells, usually fewer, are searched.
#pragma once

#include <cstdint>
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
  // `expected`: about how many vertices will be added (the table grows beyond it).
  explicit CVertexGrid(int expected);

  // The lowest index among the added vertices that is within the merge distance of `point`;
  // -1 when there is none.
  int FindNear(const CVertex3D& point) const;
  // Adds a vertex under `index`; indices are added in ascending order.
  void Add(const CVertex3D& point, int index);

 private:
  // A vertex in its cell's list, which runs in the order of adding.
  struct SEntry {
    CVertex3D Point;
    int Index;
    int Next;  // the next entry of the cell; -1 at the end
  };
  // A cell of the open-addressing table.
  struct SCell {
    std::uint64_t Key;
    int First;
    int Last;
  };

  const SCell* Find(std::uint64_t key) const;
  SCell& FindOrAdd(std::uint64_t key);
  void Grow();

  std::vector<SCell> cells_;
  std::vector<SEntry> entries_;
  int used_ = 0;
};

}  // namespace quenby

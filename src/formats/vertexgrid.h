// CVertexGrid: finds, among the vertices added so far, the first one that lies within the merge
// distance of a point, without comparing the point with every vertex.
//
// The vertices are kept in cubic cells of 1/2 unit. Scaling a float by 2 is exact, so the cells
// that a point's neighbourhood (0.1 to each side) reaches are found without rounding: on each
// axis the point's own cell, and the cell below or above when the point lies within 0.1 of
// that border. So at most 8 cells, mostly one to three, are searched.
//
// The cells live in an open-addressing table of 32-bit slots (a 16-bit tag of the cell's key
// and its newest vertex), small enough to stay in a core's cache for the largest layouts; each
// vertex links to the one added before it in the same cell.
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
  // The most vertices a grid holds: the slots name them in 16 bits.
  static constexpr int kMaxVertices = 0xFFFF;

  // `expected`: about how many vertices will be added (the table grows beyond it).
  explicit CVertexGrid(int expected);

  // The lowest index among the added vertices that is within the merge distance of `point`;
  // -1 when there is none.
  int FindNear(const CVertex3D& point) const;
  // Adds the next vertex; its index is the number of vertices added before it. Raises
  // EFormatLimit beyond kMaxVertices.
  void Add(const CVertex3D& point);
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct SEntry {
    CVertex3D Point;
    std::uint64_t Key;   // the cell's key
    std::int32_t Older;  // the vertex added before it in the same cell; -1 for none
  };

  // The slot of the cell `key`, or of the empty slot where it would go.
  std::size_t SlotOf(std::uint64_t key) const;
  void Link(int entry);
  void Rebuild(std::size_t capacity);

  std::vector<std::uint32_t> slots_;  // 0: empty; else tag << 16 | (newest vertex + 1)
  std::vector<SEntry> entries_;
  std::size_t usedSlots_ = 0;
};

}  // namespace quenby

#include "formats/vertexgrid.h"

#include <algorithm>
#include <cmath>

namespace quenby {

namespace {

constexpr double kCellsPerUnit = 8;
// Cell coordinates are packed into 21 bits each; coordinates beyond the range share the
// outermost cells, which keeps the search complete (only slower for such far points).
constexpr int kCellBits = 21;
constexpr std::int64_t kCellBias = std::int64_t{1} << (kCellBits - 1);
constexpr std::int64_t kCellLimit = kCellBias - 2;

std::int64_t CellOf(float coordinate) {
  // A NaN is near nothing, so any cell will do.
  if (std::isnan(coordinate)) return 0;
  const double cell = std::floor(static_cast<double>(coordinate) * kCellsPerUnit);
  return static_cast<std::int64_t>(
      std::clamp(cell, static_cast<double>(-kCellLimit), static_cast<double>(kCellLimit)));
}

std::uint64_t KeyOf(std::int64_t x, std::int64_t y, std::int64_t z) {
  return static_cast<std::uint64_t>(x + kCellBias) << (2 * kCellBits) |
         static_cast<std::uint64_t>(y + kCellBias) << kCellBits |
         static_cast<std::uint64_t>(z + kCellBias);
}

bool IsNear(double a, double b) { return std::fabs(a - b) < kMergeDistance; }

}  // namespace

bool IsWithinMergeDistance(const CVertex3D& a, const CVertex3D& b) {
  return IsNear(a.x, b.x) && IsNear(a.y, b.y) && IsNear(a.z, b.z);
}

int CVertexGrid::FindNear(const CVertex3D& point) const {
  const std::int64_t cx = CellOf(point.x), cy = CellOf(point.y), cz = CellOf(point.z);
  int found = -1;
  for (std::int64_t x = cx - 1; x <= cx + 1; ++x)
    for (std::int64_t y = cy - 1; y <= cy + 1; ++y)
      for (std::int64_t z = cz - 1; z <= cz + 1; ++z) {
        const auto cell = cells_.find(KeyOf(x, y, z));
        if (cell == cells_.end()) continue;
        // Entries are in ascending index order: the first near one is the cell's lowest.
        for (const SEntry& entry : cell->second) {
          if (found >= 0 && entry.Index > found) break;
          if (IsWithinMergeDistance(entry.Point, point)) {
            found = entry.Index;
            break;
          }
        }
      }
  return found;
}

void CVertexGrid::Add(const CVertex3D& point, int index) {
  cells_[KeyOf(CellOf(point.x), CellOf(point.y), CellOf(point.z))].push_back({point, index});
}

}  // namespace quenby

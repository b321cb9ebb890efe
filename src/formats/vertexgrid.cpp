#include "formats/vertexgrid.h"

#include <algorithm>
#include <cmath>

namespace quenby {

namespace {

constexpr double kCellsPerUnit = 4;
// The merge distance in cell units, widened a little: a point whose place in its cell is
// closer than this to a border has neighbours across it. The margin covers the rounding of
// 0.1 itself; a wider reach only searches more.
constexpr double kReach = kMergeDistance * kCellsPerUnit + 0.01;
// Cell coordinates are packed into 21 bits each; coordinates beyond the range share the
// outermost cells.
constexpr int kCellBits = 21;
constexpr std::int64_t kCellBias = std::int64_t{1} << (kCellBits - 1);
constexpr std::int64_t kCellLimit = kCellBias - 2;  // leaves room for the cells beside it
constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

// Where a coordinate lies on one axis: its own cell, and the cells that its neighbourhood
// reaches.
struct SAxisCells {
  std::int64_t Home;
  std::int64_t First;
  std::int64_t Last;
};

SAxisCells CellsOf(float coordinate) {
  // A NaN is near nothing, so any cell will do.
  if (std::isnan(coordinate)) return {0, 0, 0};
  const double scaled = static_cast<double>(coordinate) * kCellsPerUnit;  // exact
  const double cell = std::floor(scaled);
  if (cell < -kCellLimit || cell > kCellLimit) {
    // Every point near one beyond the range lies in the outermost cell too.
    const std::int64_t edge = cell < 0 ? -kCellLimit : kCellLimit;
    return {edge, edge, edge};
  }
  const auto home = static_cast<std::int64_t>(cell);
  const double place = scaled - cell;  // exact, in [0, 1)
  return {home, place < kReach ? home - 1 : home, place > 1 - kReach ? home + 1 : home};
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

CVertexGrid::CVertexGrid(int expected) {
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(std::max(expected, 0))) capacity *= 2;
  cells_.assign(capacity, SCell{kNoKey, -1, -1});
  entries_.reserve(std::max(expected, 0));
}

const CVertexGrid::SCell* CVertexGrid::Find(std::uint64_t key) const {
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t slot = (key * kHashFactor) >> 20 & mask;; slot = (slot + 1) & mask) {
    const SCell& cell = cells_[slot];
    if (cell.Key == key) return &cell;
    if (cell.Key == kNoKey) return nullptr;
  }
}

CVertexGrid::SCell& CVertexGrid::FindOrAdd(std::uint64_t key) {
  if (2 * (used_ + 1) > static_cast<int>(cells_.size())) Grow();
  const std::size_t mask = cells_.size() - 1;
  for (std::size_t slot = (key * kHashFactor) >> 20 & mask;; slot = (slot + 1) & mask) {
    SCell& cell = cells_[slot];
    if (cell.Key == key) return cell;
    if (cell.Key == kNoKey) {
      cell.Key = key;
      ++used_;
      return cell;
    }
  }
}

void CVertexGrid::Grow() {
  std::vector<SCell> old(cells_.size() * 2, SCell{kNoKey, -1, -1});
  old.swap(cells_);
  used_ = 0;
  for (const SCell& cell : old) {
    if (cell.Key == kNoKey) continue;
    SCell& moved = FindOrAdd(cell.Key);
    moved.First = cell.First;
    moved.Last = cell.Last;
  }
}

int CVertexGrid::FindNear(const CVertex3D& point) const {
  const SAxisCells xs = CellsOf(point.x), ys = CellsOf(point.y), zs = CellsOf(point.z);
  int found = -1;
  for (std::int64_t x = xs.First; x <= xs.Last; ++x)
    for (std::int64_t y = ys.First; y <= ys.Last; ++y)
      for (std::int64_t z = zs.First; z <= zs.Last; ++z) {
        const SCell* cell = Find(KeyOf(x, y, z));
        if (!cell) continue;
        // A cell lists its vertices in ascending index order: its first near one is its lowest.
        for (int e = cell->First; e >= 0; e = entries_[e].Next) {
          const SEntry& entry = entries_[e];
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
  const int e = static_cast<int>(entries_.size());
  entries_.push_back({point, index, -1});
  SCell& cell =
      FindOrAdd(KeyOf(CellsOf(point.x).Home, CellsOf(point.y).Home, CellsOf(point.z).Home));
  if (cell.Last >= 0)
    entries_[cell.Last].Next = e;
  else
    cell.First = e;
  cell.Last = e;
}

}  // namespace quenby

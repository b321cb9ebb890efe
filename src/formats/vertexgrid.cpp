#include "formats/vertexgrid.h"

#include <algorithm>
#include <cmath>

#include "platform/exceptions.h"

namespace quenby {

namespace {

constexpr double kCellsPerUnit = 2;
// The merge distance in cell units, widened a little: a point whose place in its cell is
// closer than this to a border has neighbours across it. The margin covers the rounding of
// 0.1 itself; a wider reach only searches more.
constexpr double kReach = kMergeDistance * kCellsPerUnit + 0.01;
// Cell coordinates are packed into 21 bits each; coordinates beyond the range share the
// outermost cells.
constexpr int kCellBits = 21;
constexpr std::int64_t kCellBias = std::int64_t{1} << (kCellBits - 1);
constexpr std::int64_t kCellLimit = kCellBias - 2;  // leaves room for the cells beside it
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;
// Slots: the low 16 bits hold the cell's newest vertex + 1 (0 for an empty slot), the high 16
// bits a tag from the key's hash, so that a probe rarely has to look at a vertex of another cell.
constexpr int kTagShift = 16;
constexpr std::uint32_t kVertexMask = 0xFFFF;
// The table is rebuilt larger when more than this share of its slots is used.
constexpr double kMaxLoad = 0.7;
constexpr std::size_t kMinSlots = 16;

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

std::uint64_t HomeKeyOf(const CVertex3D& point) {
  return KeyOf(CellsOf(point.x).Home, CellsOf(point.y).Home, CellsOf(point.z).Home);
}

std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 48); }

bool IsNear(double a, double b) { return std::fabs(a - b) < kMergeDistance; }

}  // namespace

bool IsWithinMergeDistance(const CVertex3D& a, const CVertex3D& b) {
  return IsNear(a.x, b.x) && IsNear(a.y, b.y) && IsNear(a.z, b.z);
}

CVertexGrid::CVertexGrid(int expected) {
  const auto vertices = static_cast<std::size_t>(std::clamp(expected, 0, kMaxVertices));
  entries_.reserve(vertices);
  slots_.assign(std::max(kMinSlots, static_cast<std::size_t>(vertices / kMaxLoad) + 1), 0);
}

std::size_t CVertexGrid::SlotOf(std::uint64_t key) const {
  const std::uint64_t hash = key * kHashFactor;
  const std::uint32_t tag = TagOf(hash);
  // The hash's middle bits spread over the slots without a power-of-two table.
  std::size_t slot = static_cast<std::size_t>(((hash >> 16) & 0xFFFFFFFF) * slots_.size() >> 32);
  for (;; slot = slot + 1 == slots_.size() ? 0 : slot + 1) {
    const std::uint32_t value = slots_[slot];
    if (value == 0) return slot;
    if (value >> kTagShift == tag && entries_[(value & kVertexMask) - 1].Key == key) return slot;
  }
}

int CVertexGrid::FindNear(const CVertex3D& point) const {
  const SAxisCells xs = CellsOf(point.x), ys = CellsOf(point.y), zs = CellsOf(point.z);
  int found = -1;
  for (std::int64_t x = xs.First; x <= xs.Last; ++x)
    for (std::int64_t y = ys.First; y <= ys.Last; ++y)
      for (std::int64_t z = zs.First; z <= zs.Last; ++z) {
        // A cell's vertices run from the newest to the oldest: the last near one is its lowest.
        int e = static_cast<int>(slots_[SlotOf(KeyOf(x, y, z))] & kVertexMask) - 1;
        for (; e >= 0; e = entries_[e].Older)
          if ((found < 0 || e < found) && IsWithinMergeDistance(entries_[e].Point, point))
            found = e;
      }
  return found;
}

void CVertexGrid::Add(const CVertex3D& point) {
  if (Count() >= kMaxVertices)
    throw EFormatLimit("A vertex grid holds at most " + IntToStr(kMaxVertices) + " vertices.");
  entries_.push_back({point, HomeKeyOf(point), -1});
  if (static_cast<double>(usedSlots_ + 1) > kMaxLoad * static_cast<double>(slots_.size()))
    Rebuild(2 * slots_.size());
  Link(Count() - 1);
}

void CVertexGrid::Link(int entry) {
  SEntry& added = entries_[entry];
  std::uint32_t& slot = slots_[SlotOf(added.Key)];
  if (slot == 0)
    ++usedSlots_;
  else
    added.Older = static_cast<std::int32_t>(slot & kVertexMask) - 1;
  slot = TagOf(added.Key * kHashFactor) << kTagShift | static_cast<std::uint32_t>(entry + 1);
}

void CVertexGrid::Rebuild(std::size_t capacity) {
  slots_.assign(capacity, 0);
  usedSlots_ = 0;
  // The last entry is linked by the caller.
  for (int e = 0; e + 1 < Count(); ++e) {
    entries_[e].Older = -1;
    Link(e);
  }
}

}  // namespace quenby

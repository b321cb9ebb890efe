#include "builder/blockfinder.h"

#include <algorithm>
#include <cmath>

namespace quenby {

namespace {

// A point counts as inside a face only when no corner lies farther from it (in 3D) than the
// face's longest edge, so it lies within that distance of every corner in the ground plane too.
// The margin covers the rounding of those float distances, generously.
constexpr double kRelativeMargin = 1e-4;
// The grid holds about this many cells per bounded mesh, and never more than this per side.
constexpr double kCellsPerMesh = 1.0;
constexpr int kMaxCellsPerSide = 4096;

double Distance(const CVertex& a, const CVertex& b) {
  const double dx = double{a.x} - b.x;
  const double dy = double{a.y} - b.y;
  const double dz = double{a.z} - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool IsFinite(const CVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

CBlockFinder::CBlockFinder(const C3DModel& blocks) : blocks_(blocks) {
  std::vector<SReach> reaches;
  std::vector<int> bounded;
  for (int i = 0; i < blocks.Meshes.Count(); ++i) {
    const CMesh& mesh = *blocks.Meshes[i];
    if (mesh.FaceCount() == 0) continue;  // holds no point
    SReach reach{};
    if (ReachOf(mesh, reach)) {
      reaches.push_back(reach);
      bounded.push_back(i);
    } else {
      everywhere_.push_back(i);
    }
  }
  BuildGrid(reaches, bounded);
}

bool CBlockFinder::ReachOf(const CMesh& mesh, SReach& reach) {
  const int vertices = mesh.VertexCount();
  bool first = true;
  for (const CFace* face : mesh.Faces) {
    for (int corner = 0; corner < 3; ++corner) {
      const int v = face->Corner(corner);
      if (v < 0 || v >= vertices) return false;
    }
    const CVertex& p = *mesh.Vertices()[face->v0];
    const CVertex& q = *mesh.Vertices()[face->v1];
    const CVertex& r = *mesh.Vertices()[face->v2];
    if (!IsFinite(p) || !IsFinite(q) || !IsFinite(r)) return false;
    const double longest = std::max({Distance(p, q), Distance(q, r), Distance(r, p)});
    const double largest =
        std::max({std::fabs(double{p.x}), std::fabs(double{p.z}), std::fabs(double{q.x}),
                  std::fabs(double{q.z}), std::fabs(double{r.x}), std::fabs(double{r.z})});
    const double reachOut = longest + kRelativeMargin * (longest + largest + 1);
    // Within reachOut of every corner: of the farthest corner on each side, too.
    const SReach faceReach{std::max({double{p.x}, double{q.x}, double{r.x}}) - reachOut,
                           std::max({double{p.z}, double{q.z}, double{r.z}}) - reachOut,
                           std::min({double{p.x}, double{q.x}, double{r.x}}) + reachOut,
                           std::min({double{p.z}, double{q.z}, double{r.z}}) + reachOut};
    if (first) {
      reach = faceReach;
      first = false;
      continue;
    }
    reach.MinX = std::min(reach.MinX, faceReach.MinX);
    reach.MinZ = std::min(reach.MinZ, faceReach.MinZ);
    reach.MaxX = std::max(reach.MaxX, faceReach.MaxX);
    reach.MaxZ = std::max(reach.MaxZ, faceReach.MaxZ);
  }
  return !first;
}

void CBlockFinder::BuildGrid(const std::vector<SReach>& reaches, const std::vector<int>& meshes) {
  if (reaches.empty()) return;
  SReach all = reaches.front();
  for (const SReach& r : reaches) {
    all.MinX = std::min(all.MinX, r.MinX);
    all.MinZ = std::min(all.MinZ, r.MinZ);
    all.MaxX = std::max(all.MaxX, r.MaxX);
    all.MaxZ = std::max(all.MaxZ, r.MaxZ);
  }
  const double width = all.MaxX - all.MinX;
  const double depth = all.MaxZ - all.MinZ;
  const double cells = kCellsPerMesh * static_cast<double>(reaches.size());
  cellSize_ = std::max(
      {std::sqrt(width * depth / cells), width / kMaxCellsPerSide, depth / kMaxCellsPerSide, 1e-6});
  originX_ = all.MinX;
  originZ_ = all.MinZ;
  columns_ = std::min(kMaxCellsPerSide, static_cast<int>(width / cellSize_) + 1);
  rows_ = std::min(kMaxCellsPerSide, static_cast<int>(depth / cellSize_) + 1);
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, {});
  for (std::size_t m = 0; m < reaches.size(); ++m) {
    const SReach& r = reaches[m];
    const int c0 = CellAlong(r.MinX, originX_, columns_);
    const int c1 = CellAlong(r.MaxX, originX_, columns_);
    const int r0 = CellAlong(r.MinZ, originZ_, rows_);
    const int r1 = CellAlong(r.MaxZ, originZ_, rows_);
    for (int row = r0; row <= r1; ++row)
      for (int column = c0; column <= c1; ++column)
        cells_[static_cast<std::size_t>(row) * columns_ + column].push_back(meshes[m]);
  }
}

int CBlockFinder::CellAlong(double value, double origin, int cells) const {
  const double offset = (value - origin) / cellSize_;
  if (!(offset >= 0) || offset > cells) return -1;
  // The far edge of the grid belongs to its last cell.
  return std::min(cells - 1, static_cast<int>(offset));
}

int CBlockFinder::Find(const CVertex& point) const {
  // A point that is not finite escapes the distance bound: ask every block, in order.
  if (!IsFinite(point)) return blocks_.FindMeshAt(point);
  static const std::vector<int> kNone;
  const std::vector<int>* cell = &kNone;
  const int column = CellAlong(point.x, originX_, columns_);
  const int row = CellAlong(point.z, originZ_, rows_);
  if (column >= 0 && row >= 0 && !cells_.empty())
    cell = &cells_[static_cast<std::size_t>(row) * columns_ + column];

  // Both lists are in index order: merging them keeps the first containing block first.
  auto a = cell->begin();
  auto b = everywhere_.begin();
  while (a != cell->end() || b != everywhere_.end()) {
    int next;
    if (b == everywhere_.end() || (a != cell->end() && *a < *b))
      next = *a++;
    else
      next = *b++;
    if (blocks_.Meshes[next]->ContainsPointXZ(point)) return next;
  }
  return -1;
}

}  // namespace quenby

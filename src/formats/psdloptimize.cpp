// Merging the vertices of a street layout that lie within 0.1 of each other.
#include <new>
#include <vector>

#include "formats/psdlfile.h"
#include "formats/vertexgrid.h"
#include "platform/dialogs.h"
#include "platform/progress.h"

namespace quenby {

namespace {

// The walk counts vertex positions in 16 bits, so it stops short of a longer vertex list.
constexpr int kMaxOptimizedVertices = 0xFFFF;
// How often the walk reports its position.
constexpr int kProgressStep = 100;

// Where each vertex goes: map[m] is the new index of vertex m (its own when kept, the kept
// vertex that it merges into otherwise); kept lists the kept vertices' old positions in order.
struct SVertexMerge {
  std::vector<std::uint16_t> map;
  std::vector<int> kept;
};

// Finds the merges without changing the layout. Kept vertices are numbered in the order of the
// walk, so the lowest kept index near a vertex is the one that the pairwise walk finds first.
SVertexMerge FindMerges(const CListDebug<CVertex3D>& vertices, IProgress* progress) {
  const int n = vertices.Count();
  SVertexMerge merge;
  merge.map.resize(n);
  merge.kept.reserve(n);
  CVertexGrid grid(n);
  for (int m = 0; m < n; ++m) {
    const int k = static_cast<int>(merge.kept.size());
    if (progress && k % kProgressStep == 0) {
      const int remaining = n - (m - k);
      ReportProgress(progress, "Searching for duplicated vertexs (" + IntToStr(k) + " of " +
                                   IntToStr(remaining) + ")...");
    }
    const CVertex3D& vertex = *vertices[m];
    const int near = grid.FindNear(vertex);
    if (near >= 0) {
      merge.map[m] = static_cast<std::uint16_t>(near);
      continue;
    }
    merge.map[m] = static_cast<std::uint16_t>(k);
    grid.Add(vertex);
    merge.kept.push_back(m);
  }
  return merge;
}

}  // namespace

int CPSDL::OptimizeVertices(IProgress* progress) {
  const int n = Vertices.Count();
  if (n > kMaxOptimizedVertices) {
    ShowMessage("Cannot optimize the vertices: the layout has " + IntToStr(n) +
                " vertices, and at most " + IntToStr(kMaxOptimizedVertices) + " can be optimized.");
    return 0;
  }
  ReportProgress(progress, "Searching for duplicated vertexs...");
  SVertexMerge merge;
  try {
    merge = FindMerges(Vertices, progress);
  } catch (const std::bad_alloc&) {
    ShowMessage("Out of memory");
    return 0;
  }

  // The merged vertices are freed first, in list order, which walks memory in the order the
  // vertices were made. Swapping the k-th kept vertex into place k then only ever moves an
  // emptied place behind it, so the kept vertices stand first, in their order.
  const int kept = static_cast<int>(merge.kept.size());
  for (int m = 0, k = 0; m < n; ++m) {
    if (k < kept && merge.kept[k] == m)
      ++k;
    else
      Vertices.Put(m, nullptr);
  }
  for (int k = 0; k < kept; ++k) Vertices.Exchange(k, merge.kept[k]);
  for (int i = n - 1; i >= kept; --i) Vertices.Delete(i);

  ReportProgress(progress, "Fixing vertexs index...");
  const int blocks = Blocks.Count();
  for (int b = 0; b < blocks; ++b) {
    if (progress)
      ReportProgress(progress,
                     "Fix vertexs index (" + IntToStr(b) + " of " + IntToStr(blocks) + ")...");
    Blocks[b]->RemapVertices(merge.map.data(), n);
  }
  return n - kept;
}

}  // namespace quenby

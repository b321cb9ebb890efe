// The outline of a mesh: its boundary edges chained into one loop.
//
// Road and decal meshes have tens of thousands of edges, so the counting and chaining keep an
// index beside the edge list. They give the same edges in the same order as walking the list
// edge by edge would.

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "model/mesh.h"
#include "platform/dialogs.h"

namespace quenby {

namespace {

// A nearly square corner: |cos| of the angle at most this.
constexpr float kSquareCornerCosine = 0.2f;

std::uint64_t UndirectedKey(int a, int b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// The positions, among the edges not yet chained, of the edges that touch each vertex.
class CEdgeIndex {
 public:
  explicit CEdgeIndex(const TEdgeList& edges) : edges_(edges) {
    for (int p = 0; p < static_cast<int>(edges.size()); ++p) Insert(p);
  }
  void Insert(int p) {
    touching_[edges_[p].a].insert(p);
    touching_[edges_[p].b].insert(p);
  }
  void Erase(int p) {
    touching_[edges_[p].a].erase(p);
    touching_[edges_[p].b].erase(p);
  }
  // The first position that holds an edge touching `vertex`; -1 when none.
  int First(int vertex) const {
    const auto it = touching_.find(vertex);
    if (it == touching_.end() || it->second.empty()) return -1;
    return *it->second.begin();
  }

 private:
  const TEdgeList& edges_;
  std::unordered_map<int, std::set<int>> touching_;
};

int Wrap(int position, int count) { return ((position % count) + count) % count; }

}  // namespace

void CMesh::CountEdge(TEdgeList& edges, int a, int b) {
  for (SEdge& edge : edges)
    if ((edge.a == a && edge.b == b) || (edge.a == b && edge.b == a)) {
      ++edge.count;
      return;
    }
  edges.push_back({a, b, 1});
}

void CMesh::KeepBoundaryEdges(TEdgeList& edges) {
  std::erase_if(edges, [](const SEdge& edge) { return edge.count != 1; });
}

TEdgeList CMesh::GetPerimeter(int side) const {
  TEdgeList edges;
  std::unordered_map<std::uint64_t, int> known;
  const auto countEdge = [&](int a, int b) {
    const auto [it, added] = known.try_emplace(UndirectedKey(a, b), static_cast<int>(edges.size()));
    if (added)
      edges.push_back({a, b, 1});
    else
      ++edges[it->second].count;
  };
  for (const CFace* face : Faces) {
    countEdge(face->v0, face->v1);
    countEdge(face->v1, face->v2);
    countEdge(face->v2, face->v0);
  }
  KeepBoundaryEdges(edges);
  ChainPerimeter(edges, side);
  return edges;
}

void CMesh::ChainPerimeter(TEdgeList& edges, int side) const {
  const int n = static_cast<int>(edges.size());
  CEdgeIndex index(edges);
  for (int i = 0; i < n - 1; ++i) {
    index.Erase(i);
    const int end = edges[i].b;
    // The first later edge that touches the chain's end continues it, turned to start there.
    const int j = index.First(end);
    if (j < 0) {
      ReportOpenPerimeter(end);
      break;
    }
    if (edges[j].b == end) std::swap(edges[j].a, edges[j].b);
    if (j != i + 1) {
      index.Erase(i + 1);
      index.Erase(j);
      std::swap(edges[i + 1], edges[j]);
      index.Insert(i + 1);
      index.Insert(j);
    }
  }
  if (side <= 0 || n == 0) return;
  for (int i = 0; i < n; ++i) {
    if (!IsPerimeterStartCorner(edges[Wrap(i - 1, n)], edges[i], side)) continue;
    if (!IsPerimeterEndCorner(edges[Wrap(i + side - 2, n)], edges[Wrap(i + side - 1, n)], side))
      continue;
    std::rotate(edges.begin(), edges.begin() + i, edges.end());
    return;
  }
}

void CMesh::ReportOpenPerimeter(int end) const {
  ShowMessage("ERROR! Incorrect geometry in " + name_ + ", perimeters error!\nPoint number " +
              IntToStr(end) + " from " + IntToStr(VertexCount()));
}

bool CMesh::IsPerimeterStartCorner(const SEdge& previous, const SEdge& edge, int side) const {
  return IsPerimeterCorner(previous, edge, side, true);
}

bool CMesh::IsPerimeterEndCorner(const SEdge& previous, const SEdge& edge, int side) const {
  return IsPerimeterCorner(previous, edge, side, false);
}

bool CMesh::IsPerimeterCorner(const SEdge& previous, const SEdge& edge, int side,
                              bool start) const {
  const CVertex& corner = Vertex(previous.b);
  CVertex u, w;
  u.Sub(Vertex(previous.a), corner);
  w.Sub(Vertex(edge.b), corner);
  CVertex unitU = u, unitW = w;
  unitU.Normalize();
  unitW.Normalize();
  if (std::fabs(DotProduct(unitU, unitW)) > kSquareCornerCosine) return false;
  if (CrossProduct(unitU, unitW, true).y > 0) return false;
  if (side <= 2) return true;
  return start ? u.Length() >= w.Length() : u.Length() <= w.Length();
}

}  // namespace quenby

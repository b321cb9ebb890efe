// The outline of a mesh: its boundary edges chained into one loop.
//
// Road and decal meshes have tens of thousands of edges, so the counting and chaining keep an
// index beside the edge list. They give the same edges in the same order as walking the list
// edge by edge would.

#include <algorithm>
#include <cmath>

#include "model/firstoccurrence.h"
#include "model/mesh.h"
#include "platform/dialogs.h"

namespace quenby {

namespace {

// A nearly square corner: |cos| of the angle at most this.
constexpr float kSquareCornerCosine = 0.2f;

TIndexKey UndirectedKey(int a, int b) {
  return {static_cast<std::uint32_t>(std::min(a, b)), static_cast<std::uint32_t>(std::max(a, b)),
          0};
}

// The chain under construction: the edges in their current order, and for each vertex the
// edges that touch it, so that the edge continuing the chain is found without searching the
// list. Positions before the chain's end are final and drop out of the lists as they are met.
class CEdgeChain {
 public:
  explicit CEdgeChain(TEdgeList& edges) : edges_(edges), n_(static_cast<int>(edges.size())) {
    // Vertex numbers come from faces and may be anything: map them to 0 .. count - 1.
    std::vector<int> vertices;
    vertices.reserve(2 * n_);
    for (const SEdge& e : edges) vertices.insert(vertices.end(), {e.a, e.b});
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    const auto dense = [&](int v) {
      return static_cast<int>(std::lower_bound(vertices.begin(), vertices.end(), v) -
                              vertices.begin());
    };
    // Incidence lists laid out one after another: vertex v's edges are
    // touching_[first_[v] .. first_[v] + size_[v]).
    first_.assign(vertices.size() + 1, 0);
    size_.assign(vertices.size(), 0);
    denseA_.resize(n_);
    denseB_.resize(n_);
    for (int p = 0; p < n_; ++p) {
      denseA_[p] = dense(edges[p].a);
      denseB_[p] = dense(edges[p].b);
      ++first_[denseA_[p] + 1];
      if (denseB_[p] != denseA_[p]) ++first_[denseB_[p] + 1];
    }
    for (std::size_t v = 1; v < first_.size(); ++v) first_[v] += first_[v - 1];
    touching_.resize(first_.back());
    for (int p = 0; p < n_; ++p) {
      touching_[first_[denseA_[p]] + size_[denseA_[p]]++] = p;
      if (denseB_[p] != denseA_[p]) touching_[first_[denseB_[p]] + size_[denseB_[p]]++] = p;
    }
    // Edges are named by their first position; where each one is now, and which one is where.
    at_.resize(n_);
    position_.resize(n_);
    for (int p = 0; p < n_; ++p) at_[p] = position_[p] = p;
  }

  // Chains from position 0 on, as far as the edges connect; false, with the vertex where the
  // chain stopped, when they do not close into one loop.
  bool Chain(int& stoppedAt) {
    for (int i = 0; i < n_ - 1; ++i) {
      const int end = edges_[i].b;
      const int next = NextTouching(denseB_[at_[i]], i);
      if (next < 0) {
        stoppedAt = end;
        return false;
      }
      const int j = position_[next];
      if (edges_[j].b == end) {
        std::swap(edges_[j].a, edges_[j].b);
        std::swap(denseA_[next], denseB_[next]);
      }
      if (j == i + 1) continue;
      std::swap(edges_[i + 1], edges_[j]);
      std::swap(at_[i + 1], at_[j]);
      position_[at_[i + 1]] = i + 1;
      position_[at_[j]] = j;
    }
    return true;
  }

 private:
  // The edge at the lowest position after `i` that touches the vertex; -1 when none.
  int NextTouching(int vertex, int i) {
    int best = -1;
    int* list = touching_.data() + first_[vertex];
    for (int k = 0; k < size_[vertex];) {
      const int edge = list[k];
      if (position_[edge] <= i) {
        list[k] = list[--size_[vertex]];
        continue;
      }
      if (best < 0 || position_[edge] < position_[best]) best = edge;
      ++k;
    }
    return best;
  }

  TEdgeList& edges_;
  int n_;
  std::vector<int> first_, size_, touching_;
  std::vector<int> denseA_, denseB_;  // by edge
  std::vector<int> at_;               // by position: the edge there
  std::vector<int> position_;         // by edge: where it is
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
  // Every face edge in face and corner order; the first occurrence of each undirected edge
  // carries the count of all of them, as counting edge by edge into a list would.
  TEdgeList all;
  std::vector<TIndexKey> keys;
  all.reserve(3 * static_cast<std::size_t>(FaceCount()));
  keys.reserve(all.capacity());
  const auto add = [&](int a, int b) {
    all.push_back({a, b, 0});
    keys.push_back(UndirectedKey(a, b));
  };
  for (const CFace* face : Faces) {
    add(face->v0, face->v1);
    add(face->v1, face->v2);
    add(face->v2, face->v0);
  }
  const std::vector<int> first = FirstOccurrences(keys);
  for (int i : first) ++all[i].count;
  TEdgeList edges;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (first[i] == static_cast<int>(i)) edges.push_back(all[i]);
  KeepBoundaryEdges(edges);
  ChainPerimeter(edges, side);
  return edges;
}

void CMesh::ChainPerimeter(TEdgeList& edges, int side) const {
  int stoppedAt = 0;
  if (!CEdgeChain(edges).Chain(stoppedAt)) ReportOpenPerimeter(stoppedAt);
  const int n = static_cast<int>(edges.size());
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

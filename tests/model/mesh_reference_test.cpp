// The mesh clean-up, normal and outline operations keep indexes so that they stay fast on large
// meshes. These tests run them beside straightforward versions that walk the lists as the
// operations say, on random meshes, and require the same result in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

#include "model/mesh.h"
#include "model/mesh_fixtures.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::FaceCorners;

// A vertex normal is the plain mean of the unit normals of the faces that use it, not normalised
// again, and zero for an unused vertex. The sums run in face order because the results are
// compared bit by bit, and float addition depends on order.
void ReferenceCalcNormals(CMesh& mesh) {
  for (CFace* f : mesh.Faces) {
    CVertex e1, e2;
    e1.Sub(mesh.Vertex(f->v1), mesh.Vertex(f->v0));
    e2.Sub(mesh.Vertex(f->v2), mesh.Vertex(f->v0));
    CVertex n = CrossProduct(e1, e2);
    n.Normalize();
    f->nx = n.x;
    f->ny = n.y;
    f->nz = n.z;
  }
  for (int i = 0; i < mesh.VertexCount(); ++i) {
    CVertex sum;
    int users = 0;
    // A face that names the vertex at two corners still counts once.
    for (const CFace* f : mesh.Faces)
      if (f->v0 == i || f->v1 == i || f->v2 == i) {
        sum.Add(CVertex(f->nx, f->ny, f->nz));
        ++users;
      }
    CVertex& v = mesh.Vertex(i);
    v.nx = users ? sum.x / users : 0;
    v.ny = users ? sum.y / users : 0;
    v.nz = users ? sum.z / users : 0;
  }
}

// `map` needs an entry for each corner in use, holding the vertex's new index.
void Remap(CMesh& mesh, const std::vector<int>& map) {
  for (CFace* f : mesh.Faces) {
    f->v0 = map[f->v0];
    f->v1 = map[f->v1];
    f->v2 = map[f->v2];
  }
}

// Each vertex not yet claimed becomes the one that later vertices at distance 0 map to, so the
// lowest index wins. Only face corners change; the merged vertices stay in the list, unused, and
// their number is returned.
int ReferenceMergeDuplicateVertices(CMesh& mesh) {
  const int count = mesh.VertexCount();
  std::vector<int> map(count, -1);
  int merged = 0;
  for (int r = 0; r < count; ++r) {
    if (map[r] != -1) continue;
    map[r] = r;
    for (int j = r + 1; j < count; ++j) {
      CVertex d;
      d.Sub(mesh.Vertex(r), mesh.Vertex(j));
      // A NaN length, which infinity minus infinity also gives, is not equal to 0, so such
      // vertices stay apart, while -0 and 0 merge.
      if (d.Length() == 0) {
        map[j] = r;
        ++merged;
      }
    }
  }
  Remap(mesh, map);
  return merged;
}

int ReferenceRemoveUnusedVertices(CMesh& mesh) {
  const int count = mesh.VertexCount();
  std::vector<int> map(count, -1);
  // Here 0 only marks a vertex as used; the loop below replaces it with the new index.
  for (const CFace* f : mesh.Faces) map[f->v0] = map[f->v1] = map[f->v2] = 0;
  int n = 0;
  for (int j = 0; j < count; ++j) {
    if (map[j] == -1) {
      // With n vertices kept so far, old vertex j now stands at n. If vertex 1 of four is unused,
      // it is deleted at 1, old 2 and 3 become 1 and 2, and a face (0, 2, 3) turns into (0, 1, 2).
      mesh.Vertices().Delete(n);
      continue;
    }
    map[j] = n++;
  }
  Remap(mesh, map);
  return count - n;
}

// Going backwards keeps the first copy of a face and leaves the indices still to be visited
// unchanged. Corners must match in order, so (1, 2, 0) is no duplicate of (0, 1, 2).
void ReferenceRemoveDuplicateFaces(CMesh& mesh) {
  for (int i = mesh.FaceCount() - 1; i > 0; --i)
    for (int k = 0; k < i; ++k) {
      const CFace &a = *mesh.Faces[i], &b = *mesh.Faces[k];
      if (a.v0 == b.v0 && a.v1 == b.v1 && a.v2 == b.v2) {
        mesh.Faces.Delete(i);
        break;
      }
    }
}

// Edge counting and the choice of boundary edges are borrowed from CMesh, so a comparison with
// GetPerimeter tests the chaining, the messages and the rotation, not those two steps.
TEdgeList ReferencePerimeter(const CMesh& mesh, int side) {
  TEdgeList edges;
  for (const CFace* f : mesh.Faces) {
    CMesh::CountEdge(edges, f->v0, f->v1);
    CMesh::CountEdge(edges, f->v1, f->v2);
    CMesh::CountEdge(edges, f->v2, f->v0);
  }
  CMesh::KeepBoundaryEdges(edges);
  const int n = static_cast<int>(edges.size());
  // Edges 0 to i already form a chain; the first later edge touching its end is turned if needed
  // and swapped into place i + 1. From (0,1), (2,3), (2,1), the end 1 finds the third edge, giving
  // (0,1), (1,2), (2,3).
  for (int i = 0; i < n - 1; ++i) {
    const int end = edges[i].b;
    bool found = false;
    for (int j = i + 1; j < n && !found; ++j) {
      if (edges[j].b == end) std::swap(edges[j].a, edges[j].b);
      if (edges[j].a == end) {
        std::swap(edges[i + 1], edges[j]);
        found = true;
      }
    }
    // A closed outline with edges of another one left over ends here too. The rest stays
    // unchained, yet the list still goes on to the rotation below.
    if (!found) {
      ShowMessage("ERROR! Incorrect geometry in " + mesh.Name() +
                  ", perimeters error!\nPoint number " + IntToStr(end) + " from " +
                  IntToStr(mesh.VertexCount()));
      break;
    }
  }
  if (side <= 0) return edges;
  // Wraps at both ends: with n = 8, at(-1) is edge 7, since -1 % 8 is -1 in C++. For n = 0 the
  // loop below never calls it.
  const auto at = [&](int p) { return edges[((p % n) + n) % n]; };
  // Looks for a side of `side` points: for 4, it starts between edges i - 1 and i and ends between
  // i + 2 and i + 3. The first match is rotated to the front; without one the order stays.
  for (int i = 0; i < n; ++i)
    if (mesh.IsPerimeterStartCorner(at(i - 1), at(i), side) &&
        mesh.IsPerimeterEndCorner(at(i + side - 2), at(i + side - 1), side)) {
      for (int k = 0; k < i; ++k) {
        edges.push_back(edges.front());
        edges.erase(edges.begin());
      }
      break;
    }
  return edges;
}

// Comparing bit patterns lets a NaN equal itself and tells -0 from 0, which comparing floats would
// not. Corners are not included, so the tests compare FaceCorners separately.
std::vector<std::uint32_t> Bits(const CMesh& mesh) {
  std::vector<std::uint32_t> bits;
  const auto add = [&](float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    bits.push_back(b);
  };
  for (const CVertex* v : mesh.Vertices())
    for (float f : {v->x, v->y, v->z, v->u, v->v, v->nx, v->ny, v->nz}) add(f);
  for (const CFace* f : mesh.Faces)
    for (float n : {f->nx, f->ny, f->nz}) add(n);
  return bits;
}

// Vertices on a coarse lattice, so that many repeat; a few are -0, infinite or not a number.
// Faces repeat, rotate and leave some vertices unused.
std::unique_ptr<CMesh> RandomMesh(std::mt19937& random, int vertices, int faces) {
  auto mesh = std::make_unique<CMesh>("random");
  std::uniform_int_distribution<int> lattice(-2, 2), special(0, 40);
  for (int i = 0; i < vertices; ++i) {
    CVertex v(lattice(random) * 0.5f, lattice(random) * 0.25f, lattice(random) * 1.5f);
    v.SetUV(lattice(random), lattice(random));
    switch (special(random)) {
      case 0:
        v.x = -0.0f;
        break;
      case 1:
        v.y = std::numeric_limits<float>::infinity();
        break;
      case 2:
        v.z = std::numeric_limits<float>::quiet_NaN();
        break;
    }
    mesh->Vertices().Emplace(v);
  }
  // The upper bound is inclusive: nine vertices give corners 0 to 6, so 7 and 8 stay unused.
  // Corners are drawn independently, so a face may name one vertex twice.
  std::uniform_int_distribution<int> corner(0, vertices * 3 / 4), repeat(0, 5);
  for (int i = 0; i < faces; ++i) {
    if (i > 0 && repeat(random) == 0) {
      const CFace& earlier = *mesh->Faces[std::uniform_int_distribution<int>(0, i - 1)(random)];
      // Half of the repeats are exact copies, which must go; the others are rotated, which
      // RemoveDuplicateFaces must treat as different faces.
      if (repeat(random) < 3)
        mesh->Faces.Emplace(earlier.v0, earlier.v1, earlier.v2);
      else
        mesh->Faces.Emplace(earlier.v1, earlier.v2, earlier.v0);
      continue;
    }
    mesh->Faces.Emplace(corner(random), corner(random), corner(random));
  }
  return mesh;
}

TEST(MeshOperations, MatchTheStraightforwardVersionsOrderIncluded) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const int vertices = 4 + round * 5, faces = 2 + round * 4;
    auto fast = RandomMesh(random, vertices, faces);
    // Cloned before the first operation, so both start equal. Each step then works on the result
    // of the last: merging leaves vertices for RemoveUnusedVertices to drop and can make faces
    // equal for RemoveDuplicateFaces.
    auto slow = fast->Clone(0);

    fast->CalcNormals();
    ReferenceCalcNormals(*slow);
    ASSERT_EQ(Bits(*fast), Bits(*slow)) << "normals, round " << round;

    const int merged = fast->MergeDuplicateVertices();
    ASSERT_EQ(merged, ReferenceMergeDuplicateVertices(*slow)) << round;
    ASSERT_EQ(FaceCorners(*fast), FaceCorners(*slow)) << round;

    ASSERT_EQ(fast->RemoveUnusedVertices(), ReferenceRemoveUnusedVertices(*slow)) << round;
    ASSERT_EQ(Bits(*fast), Bits(*slow)) << round;
    ASSERT_EQ(FaceCorners(*fast), FaceCorners(*slow)) << round;

    fast->RemoveDuplicateFaces();
    ReferenceRemoveDuplicateFaces(*slow);
    ASSERT_EQ(FaceCorners(*fast), FaceCorners(*slow)) << round;
  }
}

// A grid of cells in the ground plane, two triangles each, with some cells left out (holes and
// islands), the faces shuffled and some turned the other way round.
std::unique_ptr<CMesh> RandomGround(std::mt19937& random, int width, int depth, int holeChance) {
  auto mesh = std::make_unique<CMesh>("ground");
  for (int z = 0; z <= depth; ++z)
    for (int x = 0; x <= width; ++x) mesh->Vertices().Emplace(x * 2.0f, 0, z * 1.0f);
  std::vector<test::TCorners> faces;
  std::uniform_int_distribution<int> chance(0, 99);
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x) {
      if (chance(random) < holeChance) continue;
      // p and q are neighbours in one row, r and s those in the next. With width 3, cell (1, 0)
      // has p = 1, q = 2, r = 5, s = 6, and both triangles share the edge q-r.
      const int p = z * (width + 1) + x, q = p + 1, r = p + width + 1, s = r + 1;
      faces.emplace_back(p, r, q);
      faces.emplace_back(q, r, s);
    }
  std::shuffle(faces.begin(), faces.end(), random);
  for (auto [a, b, c] : faces) {
    // Swapping two corners reverses the face, so boundary edges come in mixed directions and the
    // chaining has to turn some.
    if (chance(random) < 20) std::swap(a, b);
    mesh->Faces.Emplace(a, b, c);
  }
  return mesh;
}

TEST(CMeshPerimeter, MatchesTheStraightforwardChainOrderIncluded) {
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    const int width = 1 + round % 7, depth = 1 + round % 5;
    // Every third round has no holes and so a single outline; the others may split into several,
    // which brings up the error message.
    auto mesh = RandomGround(random, width, depth, round % 3 == 0 ? 0 : 15);
    for (int side : {0, 2, 4}) {
      test::ScriptedDialogs fastMessages;
      const TEdgeList fast = mesh->GetPerimeter(side);
      std::vector<AnsiString> shown = fastMessages.messages;
      // One object collects the messages of both runs, so those of the first are copied and
      // cleared before the second.
      fastMessages.messages.clear();
      const TEdgeList slow = ReferencePerimeter(*mesh, side);
      ASSERT_EQ(fast, slow) << "round " << round << " side " << side;
      ASSERT_EQ(shown, fastMessages.messages) << round;
    }
  }
}

}  // namespace
}  // namespace quenby

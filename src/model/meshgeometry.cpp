/*
 * Answers geometric questions about meshes: a triangle's centre and area, whether a point lies
 * over a face on the ground plane, and which mesh a point falls on or is closest to. The model's
 * searches go from mesh to mesh and hand each one the point; the mesh then walks its faces or
 * vertices with the free triangle functions. Vertices are read as stored, except that
 * GetFaceTriangle adds the mesh centre, so a point must be in matching coordinates.
 */
#include "model/meshgeometry.h"

#include <cmath>
#include <unordered_set>

#include "model/mesh.h"
#include "model/model3d.h"

namespace quenby {

namespace {

// A face whose ground projection has an edge shorter than this in both X and Z is a wall, or
// nearly one, and never holds a ground point.
constexpr float kGroundEdgeMinimum = 0.01f;
constexpr float kOneThird = 1.0f / 3.0f;

float Distance(const CVertex& a, const CVertex& b) {
  CVertex d;
  d.Sub(a, b);
  return d.Length();
}

// Both differences must be small: an upright edge from (2, 0, 5) to (2, 3, 5) counts, one that
// runs 1 unit along Z does not.
bool IsGroundDegenerate(const CVertex& p, const CVertex& q) {
  return std::fabs(p.x - q.x) < kGroundEdgeMinimum && std::fabs(p.z - q.z) < kGroundEdgeMinimum;
}

}  // namespace

CVertex CalcTriangleCenter(STriangle& triangle) {
  triangle.center = CVertex((triangle.a.x + triangle.b.x + triangle.c.x) * kOneThird,
                            (triangle.a.y + triangle.b.y + triangle.c.y) * kOneThird,
                            (triangle.a.z + triangle.b.z + triangle.c.z) * kOneThird);
  return triangle.center;
}

float CalcTriangleArea(const STriangle& triangle) {
  const float ab = Distance(triangle.a, triangle.b);
  const float bc = Distance(triangle.b, triangle.c);
  const float ca = Distance(triangle.c, triangle.a);
  const float s = (ab + bc + ca) * 0.5f;
  // Sides 3, 4 and 5 give s = 6 and 6 * 3 * 2 * 1 = 36, so the area is 6. The product of four
  // lengths is formed in double because it could overflow a float.
  const double product = static_cast<double>(s) * (s - ab) * (s - bc) * (s - ca);
  // Rounding makes the product of a flat triangle slightly negative; its area is 0.
  if (!(product > 0)) return 0;
  return static_cast<float>(std::sqrt(product));
}

bool SameSideXZ(const CVertex& p, const CVertex& a, const CVertex& b, const CVertex& c) {
  CVertex edge, toP, toA;
  edge.Sub(c, b);
  toP.Sub(p, b);
  toA.Sub(a, b);
  // The Y part of each cross product tells the side of b-c by its sign and ignores heights. Equal
  // signs multiply to a positive number; a point on the line gives 0, which passes.
  return CrossProduct(edge, toP, true).y * CrossProduct(edge, toA, true).y >= 0;
}

float MaxOf3(float x, float y, float z) {
  if (x > y && x > z) return x;
  return y > z ? y : z;
}

bool PointInTriangleXZ(const CVertex& p, const CVertex& a, const CVertex& b, const CVertex& c) {
  const float farthest = MaxOf3(Distance(p, a), Distance(p, b), Distance(p, c));
  const float longest = MaxOf3(Distance(a, b), Distance(b, c), Distance(c, a));
  // No point of a triangle is farther from a corner than the longest edge, so a single corner
  // beyond that length is enough to reject.
  if (farthest > longest) return false;
  return SameSideXZ(p, a, b, c) && SameSideXZ(p, b, c, a) && SameSideXZ(p, c, a, b);
}

AnsiString EdgeListToText(const TEdgeList& edges, int offset) {
  AnsiString text;
  for (const SEdge& edge : edges)
    text += IntToStr(edge.a + offset) + "->" + IntToStr(edge.b + offset) + " ";
  return text;
}

STriangle CMesh::GetFaceTriangle(int i) const {
  const CFace& face = *Faces.Get(i);
  STriangle triangle;
  triangle.a.SetSum(Vertex(face.v0), Center);
  triangle.b.SetSum(Vertex(face.v1), Center);
  triangle.c.SetSum(Vertex(face.v2), Center);
  return triangle;
}

bool CMesh::ContainsPointXZ(const CVertex& point) const {
  for (const CFace* face : Faces) {
    const CVertex& p = Vertex(face->v0);
    const CVertex& q = Vertex(face->v1);
    const CVertex& r = Vertex(face->v2);
    // Nearly coinciding corners give cross products near 0, which SameSideXZ accepts, so such
    // faces must be skipped before the test.
    if (IsGroundDegenerate(p, q) || IsGroundDegenerate(q, r) || IsGroundDegenerate(r, p)) continue;
    if (PointInTriangleXZ(point, p, q, r)) return true;
  }
  return false;
}

float CMesh::GetNearestVertexDistance(const CVertex& point) const {
  if (VertexCount() == 0) return kNoVertexDistance;
  float nearest = Distance(point, *Vertices()[0]);
  for (const CVertex* v : Vertices()) nearest = std::min(nearest, Distance(point, *v));
  return nearest;
}

std::vector<int> CMesh::GetAdjacentVertices(int v) const {
  std::vector<int> neighbours;
  for (const CFace* face : Faces) {
    if (face->v0 != v && face->v1 != v && face->v2 != v) continue;
    // A neighbour that shares two faces with v is listed twice.
    for (int corner = 0; corner < 3; ++corner)
      if (face->Corner(corner) != v) neighbours.push_back(face->Corner(corner));
  }
  return neighbours;
}

// With faces (0, 1, 2) and (0, 2, 3), a = 0, b = 2 and c = 1 give 3: the first neighbour of a, in
// face order, that also neighbours b and is none of the three.
int CMesh::FindOppositeVertex(int a, int b, int c) const {
  const std::vector<int> ofB = GetAdjacentVertices(b);
  const std::unordered_set<int> neighboursOfB(ofB.begin(), ofB.end());
  for (int candidate : GetAdjacentVertices(a))
    if (candidate != a && candidate != b && candidate != c && neighboursOfB.count(candidate))
      return candidate;
  return -1;
}

int C3DModel::FindMeshAt(const CVertex& point) const {
  for (int i = 0; i < Meshes.Count(); ++i)
    if (Meshes[i]->ContainsPointXZ(point)) return i;
  return -1;
}

int C3DModel::FindNearestMesh(const CVertex& point, int mode) const {
  if (mode != kNearestByPosition && mode != kNearestByVertex && mode != kNearestContaining)
    return -1;
  int result = -1;
  float best = 0;
  for (int i = 0; i < Meshes.Count(); ++i) {
    const CMesh& mesh = *Meshes[i];
    // Measured from every instance, or once from the placement; rotation and scales are not
    // applied.
    const int tries = mesh.Instances.Empty() ? 1 : mesh.Instances.Count();
    for (int t = 0; t < tries; ++t) {
      const CTransformation& placement =
          mesh.Instances.Empty() ? mesh.Transformation : *mesh.Instances[t];
      CVertex rel;
      rel.Sub(point, placement.Position);
      if (mode == kNearestContaining) {
        if (mesh.ContainsPointXZ(rel)) return i;
        continue;
      }
      const float d =
          mode == kNearestByPosition ? rel.Length() : mesh.GetNearestVertexDistance(rel);
      // The -1 test admits the first measurement, since `best` starts at 0 and no distance is
      // below that.
      if (result == -1 || d < best) {
        result = i;
        best = d;
      }
    }
  }
  return result;
}

}  // namespace quenby

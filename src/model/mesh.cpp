/*
 * Holds the editing operations of a mesh: copying and appending, moving the centre, computing
 * normals and cleaning up vertices and faces. Faces refer to vertices by index, so an operation
 * that moves or drops vertices has to renumber the faces through a map from old to new index. The
 * two duplicate searches turn each item into a key of three integers and let FirstOccurrences pair
 * the repeats. Merging only redirects faces and leaves the spare vertices in the list, so
 * RemoveUnusedVertices must run afterwards to delete them. The vertex list may be shared between
 * meshes, and every change to it here is then seen by all its holders.
 */
#include "model/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/firstoccurrence.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"

namespace quenby {

namespace {

// The name of a vertex list before its mesh is named.
const char* const kUnnamedVertexList = "Vertexs";

std::uint32_t FloatBits(float value) {
  if (value == 0) value = 0;  // -0 and +0 are the same point
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The key of a vertex position: equal keys are exactly the positions at distance 0.
TIndexKey PositionKey(const CVertex& v) { return {FloatBits(v.x), FloatBits(v.y), FloatBits(v.z)}; }

bool IsFinite(const CVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

CVertex CopyWithoutNormal(const CVertex& v) {
  CVertex copy(v.x, v.y, v.z);
  copy.SetUV(v.u, v.v);
  return copy;
}

// Replaces every face index that lies inside `map` by its entry; others keep their index.
void RemapFaces(CList<CFace>& faces, const std::vector<int>& map) {
  const int count = static_cast<int>(map.size());
  for (CFace* face : faces)
    for (int corner = 0; corner < 3; ++corner) {
      int& index = face->Corner(corner);
      // Each corner is looked up once and map entries are not followed further, so an entry must
      // already be the final index.
      if (index >= 0 && index < count) index = map[index];
    }
}

// Deletes the items whose `keep` flag is false, keeping the order of the others, in one pass.
template <class T>
void CompactList(CList<T>& list, const std::vector<bool>& keep) {
  int kept = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (keep[i]) {
      // Slots from `kept` to i - 1 hold only rejected items, so the swap moves a rejected one back
      // and the kept ones stay in order. Flags 1, 0, 1, 1 swap places 1 and 2, then 2 and 3, and
      // one item is deleted from the end. Items after i have not moved yet, so `keep[i]` still
      // describes item i.
      if (i != kept) list.Exchange(kept, i);
      ++kept;
    }
  while (list.Count() > kept) list.Delete(list.Count() - 1);
}

}  // namespace

int CFace::Corner(int corner) const { return const_cast<CFace*>(this)->Corner(corner); }

int& CFace::Corner(int corner) {
  switch (corner) {
    case 0:
      return v0;
    case 1:
      return v1;
    case 2:
      return v2;
  }
  throw EListError("Face corner out of bounds (" + IntToStr(corner) + ")");
}

AnsiString FaceIndicesToText(const CFace& face) {
  return IntToStr(face.v0) + "   " + IntToStr(face.v1) + "   " + IntToStr(face.v2);
}

CMesh::CMesh(const AnsiString& name)
    : vertices_(std::make_shared<TVertexList>(kUnnamedVertexList)) {
  SetName(name);
}

void CMesh::SetName(const AnsiString& name) {
  name_ = name;
  // With a shared list, the mesh named last gives the list its name.
  vertices_->Name = "Object:" + name + " vertex";
}

CVertex& CMesh::GetFaceVertex(int face, int corner) const {
  return Vertex(Faces.Get(face)->Corner(corner));
}

std::unique_ptr<CMesh> CMesh::Clone(int materialOffset) const {
  auto copy = std::make_unique<CMesh>(name_);
  copy->ShowSphere = ShowSphere;
  copy->SphereRadius = SphereRadius;
  copy->Transformation = Transformation;
  copy->Vertices().Reserve(VertexCount());
  // The copy fills a vertex list of its own, even when this mesh shares its list.
  for (const CVertex* v : Vertices()) copy->Vertices().Emplace(CopyWithoutNormal(*v));
  copy->Faces.Reserve(FaceCount());
  for (const CFace* face : Faces) {
    CFace* added = copy->Faces.Emplace(*face);
    if (added->material != kNoMaterial) added->material += materialOffset;
  }
  return copy;
}

void CMesh::Scale(float factor) {
  for (CVertex* v : Vertices()) {
    v->x *= factor;
    v->y *= factor;
    v->z *= factor;
  }
}

void CMesh::AppendMesh(const CMesh& other, bool copyVertices) {
  // Taken before anything is appended: with 4 vertices here, an appended face 0, 1, 2 becomes 4,
  // 5, 6.
  const int base = copyVertices ? VertexCount() : 0;
  if (copyVertices) {
    // Copied first, so that appending a mesh to itself copies each vertex once.
    std::vector<CVertex> added;
    added.reserve(other.VertexCount());
    for (const CVertex* v : other.Vertices()) added.push_back(CopyWithoutNormal(*v));
    for (const CVertex& v : added) Vertices().Emplace(v);
  }
  // The count is fixed before the loop, because appending a mesh to itself makes its face list
  // grow meanwhile.
  const int faceCount = other.FaceCount();
  for (int i = 0; i < faceCount; ++i) {
    const CFace& face = *other.Faces[i];
    Faces.Emplace(face.v0 + base, face.v1 + base, face.v2 + base, face.material);
  }
}

void CMesh::CalcCenter() {
  const int count = VertexCount();
  Center = CVertex();
  if (count == 0) return;
  double sumX = 0, sumZ = 0;
  float minY = Vertices()[0]->y;
  for (const CVertex* v : Vertices()) {
    sumX += v->x;
    sumZ += v->z;
    minY = std::min(minY, v->y);
  }
  Center = CVertex(static_cast<float>(sumX / count), minY, static_cast<float>(sumZ / count));
  for (CVertex* v : Vertices()) {
    v->x -= Center.x;
    v->y -= Center.y;
    v->z -= Center.z;
  }
}

void CMesh::CenterY() {
  // Heights of 0 to 10, as CalcCenter leaves them, become -5 to 5 while the centre rises by 5, so
  // the mesh stays where it was.
  const float half = GetBaseSize().y / 2;
  Center.y += half;
  for (CVertex* v : Vertices()) v->y -= half;
}

void CMesh::SetCenter(const CVertex& newCenter, bool store) {
  CVertex shift;
  // With the centre at x = 10 and a new one at 4, a vertex at 1 moves to 7: both give 11 in the
  // world once the new centre is stored.
  shift.Sub(Center, newCenter);
  for (CVertex* v : Vertices()) {
    v->x += shift.x;
    v->y += shift.y;
    v->z += shift.z;
  }
  if (store) Center = newCenter;
}

void CMesh::CalcNormals() {
  const int count = VertexCount();
  std::vector<CVertex> sums(count);
  std::vector<int> users(count, 0);
  for (CFace* face : Faces) {
    CVertex e1, e2;
    // The checked access raises on a bad index here, before the same index reaches `sums` and
    // `users` below.
    const CVertex& p0 = Vertex(face->v0);
    e1.Sub(Vertex(face->v1), p0);
    e2.Sub(Vertex(face->v2), p0);
    CVertex normal = CrossProduct(e1, e2);
    normal.Normalize();
    face->nx = normal.x;
    face->ny = normal.y;
    face->nz = normal.z;
    // A face adds its normal once to each vertex it uses, also when it names one twice.
    const int corners[3] = {face->v0, face->v1, face->v2};
    for (int c = 0; c < 3; ++c) {
      const int index = corners[c];
      if ((c > 0 && index == corners[0]) || (c == 2 && index == corners[1])) continue;
      sums[index].Add(normal);
      // A degenerate face counts as a user too: its zero normal beside (0, 1, 0) averages to (0,
      // 0.5, 0).
      ++users[index];
    }
  }
  for (int i = 0; i < count; ++i) {
    CVertex& v = *Vertices()[i];
    if (users[i] == 0) {
      v.nx = v.ny = v.nz = 0;
      continue;
    }
    v.nx = sums[i].x / users[i];
    v.ny = sums[i].y / users[i];
    v.nz = sums[i].z / users[i];
  }
}

// Only positions are compared, so a merged corner takes over the mapping and normal of the earlier
// vertex.
int CMesh::MergeDuplicateVertices() {
  const int count = VertexCount();
  // The distance from a position that is not finite is not a number, never 0: such vertices
  // take no part.
  std::vector<int> finite;
  std::vector<TIndexKey> keys;
  finite.reserve(count);
  keys.reserve(count);
  for (int j = 0; j < count; ++j) {
    const CVertex& v = *Vertices()[j];
    if (!IsFinite(v)) continue;
    finite.push_back(j);
    keys.push_back(PositionKey(v));
  }
  const std::vector<int> first = FirstOccurrences(keys);
  std::vector<int> map(count);
  for (int j = 0; j < count; ++j) map[j] = j;
  int merged = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (first[k] == static_cast<int>(k)) continue;
    // `first` counts within the finite vertices, and `finite` leads back to the list. If vertex 0
    // is not finite and 1 and 2 coincide, `finite` is 1, 2 and `map[2]` becomes 1.
    map[finite[k]] = finite[first[k]];
    ++merged;
  }
  RemapFaces(Faces, map);
  return merged;
}

int CMesh::RemoveUnusedVertices() {
  const int count = VertexCount();
  std::vector<bool> used(count, false);
  for (int f = 0; f < FaceCount(); ++f) {
    const CFace& face = *Faces[f];
    for (int c = 0; c < 3; ++c) {
      const int index = face.Corner(c);
      if (index >= 0 && index < count) {
        used[index] = true;
        continue;
      }
      ShowMessage("Invalide face (" + IntToStr(f) + ") index (" + IntToStr(c) +
                  "): " + IntToStr(index));
    }
  }
  std::vector<int> map(count, -1);
  int kept = 0;
  // Numbers the survivors in list order, matching the order CompactList keeps: used flags 1, 0, 1
  // give 0, -1, 1. No face receives a -1, since any vertex a face names is flagged as used.
  for (int j = 0; j < count; ++j)
    if (used[j]) map[j] = kept++;
  CompactList(Vertices(), used);
  RemapFaces(Faces, map);
  return count - kept;
}

// The material is not part of the key, so the first face's material wins. Faces 0, 1, 2 and 1, 2,
// 0 count as different.
int CMesh::RemoveDuplicateFaces() {
  std::vector<TIndexKey> keys;
  keys.reserve(FaceCount());
  for (const CFace* face : Faces)
    keys.push_back({static_cast<std::uint32_t>(face->v0), static_cast<std::uint32_t>(face->v1),
                    static_cast<std::uint32_t>(face->v2)});
  const std::vector<int> first = FirstOccurrences(keys);
  std::vector<bool> keep(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) keep[i] = first[i] == static_cast<int>(i);
  CompactList(Faces, keep);
  return 0;
}

CVertex CMesh::GetSize() const {
  CVertex size = GetBaseSize();
  size.y *= 2;
  return size;
}

// Measures from the origin, not between the extremes: x from 2 to 6 gives a width of 12. It fits
// the real width only when the vertices lie evenly around the origin.
CVertex CMesh::GetBaseSize() const {
  float mx = 0, my = 0, mz = 0;
  for (const CVertex* v : Vertices()) {
    mx = std::max(mx, std::fabs(v->x));
    my = std::max(my, std::fabs(v->y));
    mz = std::max(mz, std::fabs(v->z));
  }
  return CVertex(2 * mx, my, 2 * mz);
}

int CMesh::AddOffsetVertex(int i, float dx, float dy, float dz) {
  const CVertex& source = Vertex(i);
  return AddOffsetVertexUV(i, dx, dy, dz, source.u, source.v);
}

int CMesh::AddOffsetVertexUV(int i, float dx, float dy, float dz, float u, float v) {
  Vertices().Add(Vertex(i).CloneOffsetUV(dx, dy, dz, u, v));
  return VertexCount() - 1;
}

}  // namespace quenby

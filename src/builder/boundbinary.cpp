/*
 * Turns a bound mesh into a binary bound in memory and then saves it. The mesh is checked before
 * the file object is made, so the 16-bit casts further down lose nothing and a refused mesh never
 * reaches the save.
 */
#include "builder/boundbinary.h"

#include "platform/exceptions.h"

namespace quenby {

namespace {

constexpr std::int8_t kBBNDVersion = 1;

void CheckAddressable(const CMesh& bound) {
  const int count = bound.VertexCount();
  // Exactly 32,768 vertices still pass, as the last index is then 32,767; index 32,768 would turn
  // negative in the cast.
  if (count > kMaxBBNDVertices)
    throw EFormatLimit("The bound \"" + bound.Name() + "\" has " + IntToStr(count) +
                       " vertices; a binary bound addresses at most " + IntToStr(kMaxBBNDVertices) +
                       ".");
  for (int i = 0; i < bound.FaceCount(); ++i) {
    const CFace& face = *bound.Faces[i];
    // With 3 vertices, indices 0 to 2 pass while -1 and 3 are refused.
    for (const int vertex : {face.v0, face.v1, face.v2})
      if (vertex < 0 || vertex >= count)
        throw EFormatLimit("Face " + IntToStr(i) + " of the bound \"" + bound.Name() +
                           "\" names vertex " + IntToStr(vertex) + " of " + IntToStr(count) + ".");
  }
}

}  // namespace

std::unique_ptr<CBBNDFile> BuildBBND(const CMesh& bound) {
  CheckAddressable(bound);
  auto file = std::make_unique<CBBNDFile>();
  file->Version = kBBNDVersion;
  file->Vertices.Reserve(bound.VertexCount());
  for (const CVertex* vertex : bound.Vertices())
    file->Vertices.Emplace(vertex->x, vertex->y, vertex->z);
  file->Materials.Emplace();
  file->Polygons.Reserve(bound.FaceCount());
  for (const CFace* face : bound.Faces) {
    CBBNDPolygon* polygon = file->Polygons.Emplace();
    // Faces are triangles, so the fourth slot is filled with 0.
    polygon->VertexIndex = {static_cast<std::int16_t>(face->v0),
                            static_cast<std::int16_t>(face->v1),
                            static_cast<std::int16_t>(face->v2), 0};
  }
  return file;
}

bool WriteBBND(const CMesh& bound, const AnsiString& path) {
  return BuildBBND(bound)->SaveToFile(path);
}

}  // namespace quenby

// The BBND binary bound of a model, made from its bound mesh: version 1, the mesh's vertices,
// one default material and one triangle per face (indices v0, v1, v2 and 0, material 0).
#pragma once

#include <memory>

#include "formats/bbndfile.h"
#include "model/mesh.h"

namespace quenby {

// The binary bound's polygons name vertices by signed 16-bit indices: 0 to 32,767.
constexpr int kMaxBBNDVertices = 0x8000;

// Raises EFormatLimit, naming the mesh, when a polygon could not address its vertices.
std::unique_ptr<CBBNDFile> BuildBBND(const CMesh& bound);
// BuildBBND written to `path`: false when the write failed (an existing file then stays);
// EFormatLimit before anything is written, EFCreateError when the file cannot be created.
bool WriteBBND(const CMesh& bound, const AnsiString& path);

}  // namespace quenby

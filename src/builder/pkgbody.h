// The payloads of a model package made from a scene: geometry bodies from meshes and the
// shaders from the scene's materials.
//
// A body has one section per scene material that the mesh's faces use, in material order, with
// the material's number as its shader index. A section's strips hold the vertices its faces use,
// numbered in order of first use (faces in order, corners v0, v1, v2), and one 16-bit index per
// face corner. A strip's indices address at most 65,536 vertices, so a section that uses more
// is split into several strips, each of whole faces. Every vertex, strip, section and body has
// the vertex format position + normal + u/v (0x112). Faces of no scene material belong to no
// section.
#pragma once

#include <memory>
#include <vector>

#include "formats/pkggeometry.h"
#include "formats/pkgshaders.h"
#include "model/model3d.h"

namespace quenby {

// The next strip of the faces of `material`, from face `face` on: as many of them as the
// strip's indices can address. `face` moves past them (to the face count once all are taken).
// None when no face from `face` on uses the material.
std::unique_ptr<CPKGStrip> BuildPKGStrip(const CMesh& mesh, int material, int& face);
// A section of all faces of `material`, or none when no face uses it.
std::unique_ptr<CPKGSection> BuildPKGSection(const CMesh& mesh, int material);
// The body of the mesh at `position`: the sections of every scene material that gives one.
std::unique_ptr<CPKGFileData_HKLVL> BuildPKGBody(const C3DModel& scene, int position);

// Marks in `used` (one flag per scene material) the materials that faces of `mesh` use: those
// its body has a section of.
void MarkUsedMaterials(const CMesh& mesh, std::vector<bool>& used);

// One byte shader per scene material, in order: the texture name without its last extension,
// ambient and diffuse colours as bytes, a black specular and shininess 0.5. A package keeps only
// the shaders its bodies use, so only the materials marked in `used` (one flag per material) get
// their texture; the others stay without one, to be removed. Raises EFormatLimit, naming it, for
// a texture name of a used material that the file cannot hold.
std::unique_ptr<CPKGFileData_Shaders> BuildPKGShaders(const C3DModel& scene,
                                                      const std::vector<bool>& used);

// Raises what BuildPKGShaders raises for a scene whose materials carry `textures`.
void CheckShaderTextures(const std::vector<AnsiString>& textures, const std::vector<bool>& used);

// The texture name a shader stores: up to (not including) the last ".", or the whole name.
AnsiString ShaderTextureName(const AnsiString& texture);

}  // namespace quenby

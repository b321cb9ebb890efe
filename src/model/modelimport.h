// The importers: they append the content of a 3DS scene, an ASE scene or a PKG3 package to a
// C3DModel. (The street layout has its own importer.)
//
// Axes: a 3DS or ASE point (x, y, z) becomes (x, z, -y) in the model, so the scene's up axis Z
// becomes the model's Y. Package geometry is the game's own and is copied unchanged.
//
// Damaged data never reaches outside its lists, and the rest of the file still loads:
// - a face with a corner outside its vertex list (for a package: outside its own strip) is not
//   imported; the other faces and every vertex are;
// - a face's material number that names no material of its own file (a 3DS group naming an
//   undefined material, an ASE MESH_MTLID past the file's materials, a package section whose
//   shader index is negative or past the shaders of the first paint job) gives the face no
//   material, so it is drawn untextured and never wears another model's texture;
// - 3DS and ASE material numbers count from the first material that the same call added, so
//   faces loaded into a model that already held materials still name their own file's;
// - an ASE texture face that names a missing texture vertex leaves that corner's mapping alone,
//   and faces without a texture face (fewer texture faces than faces, or none) keep u, v 0.
#pragma once

#include <memory>
#include <vector>

#include "formats/pkgfile.h"
#include "model/asefile.h"
#include "model/model3d.h"
#include "model/reader3ds.h"

namespace quenby {

// 3DS scenes.

// Reads the scene (only a name ending in ".3ds" is read) and appends its materials and one mesh
// per object. A file that cannot be opened raises EFOpenError and a damaged one E3dsFormatError;
// the model is then left as it was.
void LoadModelFrom3DS(const AnsiString& path, C3DModel& model);
// One material per scene material, in order: name, texture file as stored, the three colours
// with alpha 1, shine 1. Answers the number added.
int Add3DSMaterials(const TAll3dsMesh& scene, C3DModel& model);
// One mesh per object, named after it; lights and cameras give empty meshes. Face materials are
// moved by `firstMaterial`, the model's number of this scene's first material. Answers the
// number added. Each object's geometry is released once its mesh is made (the objects keep
// their names), so that a large scene is never held twice: the meshes reuse the memory that the
// file's objects leave instead of growing the heap, which makes large imports twice as fast.
int Add3DSMeshes(TAll3dsMesh& scene, C3DModel& model, int firstMaterial = 0);
// The vertices of object `object`: (x, z, -y), u, and minus v.
void Add3DSVertices(const TAll3dsMesh& scene, int object, CMesh& mesh);
// The triangles of object `object` in the file's corner order, with their materials.
void Add3DSFaces(const TAll3dsMesh& scene, int object, CMesh& mesh, int firstMaterial = 0);

// ASE scenes.

// Reads the scene and appends its materials and one mesh per geometry object. A file that
// cannot be read raises EFOpenError (the model is left as it was), a face line that does not
// convert EConvertError.
void LoadModelFromASE(const AnsiString& path, C3DModel& model);
// Name, the texture's file name without its folder, the three colours with alpha 1, and shine.
std::unique_ptr<CMaterial> CreateMaterialFromASE(const ASEUnit::CMaterial& material);
// One material per submaterial of a material that has them (the parent gives none), else one
// for the material itself: the flattened list that MESH_MTLID counts in. Answers the number
// added.
int AddASEMaterials(const ASEUnit::CASEFile& file, C3DModel& model);
// The number of materials AddASEMaterials adds for `file`.
int ASEMaterialSlotCount(const ASEUnit::CASEFile& file);
// One mesh per geometry object, named after its node. MESH_MTLID is a number in the flattened
// list, moved by `firstMaterial`; the object's material reference is not used. Texture faces
// give the mapping of the vertices that their faces name (the last face naming a vertex wins);
// v is taken as stored.
void AddASEMeshes(const ASEUnit::CASEFile& file, C3DModel& model, int firstMaterial = 0);

// PKG3 packages.

// Reads the package and appends its materials and its geometry bodies (none when the package
// has no shaders). `nameFilter` keeps only the bodies whose name contains it (case matters;
// empty: all); `maxMeshes` above 0 limits the meshes added; with `loadMtx` the ".mtx" offsets
// beside the package move its meshes. Answers the package, or none with `freePackage`. A package
// that does not read adds what could be read of it.
std::unique_ptr<CPKG> LoadModelFromPKG(const AnsiString& path, C3DModel& model,
                                       const AnsiString& nameFilter, int maxMeshes, bool loadMtx,
                                       bool freePackage);
// One model material number per shader of the first paint job, in order. A shader whose
// texture name, ignoring case, is already the texture of a material of the model reuses the
// first such material; otherwise a new material is appended (name and texture the shader's
// texture, its colours, shine 0). The model's own texture names are taken once, before the
// call, so two shaders of one package with the same texture get two materials.
std::vector<int> AddPKGMaterials(const CPKG& package, C3DModel& model);
// One mesh per geometry body, in file order, named after its entry: the vertices of every strip
// of every section in one list, and a face per three indices of each strip with the material
// of the section's slot.
void AddPKGMeshes(const CPKG& package, C3DModel& model, const std::vector<int>& slots,
                  const AnsiString& nameFilter, int maxMeshes);
// For every mesh from `firstMesh` on whose name holds '_': the file "<package path less its
// extension>_<name up to its first '_'>.mtx", when it exists and reads, moves every vertex by
// its offset. Other meshes, missing and unreadable files change nothing.
void ApplyMtxOffsets(const AnsiString& path, C3DModel& model, int firstMesh);

}  // namespace quenby

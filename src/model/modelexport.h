// Saving a 3D model as an ASE scene, for modelling programs to open.
//
// The exporter fills an ASE object model (a new one, with the defaults every creator uses) from
// a C3DModel; CASEFile::SaveToFile then writes it:
//   - the comment "QNB ASE Exporter 1.0";
//   - one "Multi/Sub-Object" material named "Material" with one submaterial per model material,
//     in order, each named after it and mapping its texture name as the model holds it; colours
//     and shine stay at the ASE defaults;
//   - one geometry object per mesh, in order, named after the mesh, holding only the vertices
//     that its faces use (in their order in the mesh, renumbered 0, 1, ...), each written as
//     (-x, z, y) of the stored vertex: centre, placement, instances and the model position are
//     not applied, texture coordinates and normals are not exported;
//   - per face, material id = material slot base + the face's material (base - 1 without one),
//     the base being the slots the file held before, so that ids name the submaterials of the
//     exported material.
//
// The model is only read. A face with a corner outside its mesh's vertex list is left out (it
// could not be drawn, and the file must not name vertices it does not hold), and a face whose
// material is not in the model's list is written without material, so the file never names a
// submaterial it does not hold.
#pragma once

#include <cstdint>
#include <vector>

#include "model/asefile.h"
#include "model/mesh.h"
#include "model/model3d.h"

namespace quenby {

// The comment line of every exported scene.
inline constexpr const char* kASEExportComment = "QNB ASE Exporter 1.0";
// The name and class of the one material that holds the model's materials.
inline constexpr const char* kASEExportMaterialName = "Material";
inline constexpr const char* kASEMultiMaterialClass = "Multi/Sub-Object";

// The material slots that the file's materials offer: a material with submaterials, or of the
// "Multi/Sub-Object" class, offers one per submaterial; any other material offers one.
int CountASEMaterialSlots(const ASEUnit::CASEFile& file);

// Fills `file` from `model` (see above), appending to its materials and objects.
void ExportModelToASE(const C3DModel& model, ASEUnit::CASEFile& file);

// The steps of ExportModelToASE, each usable on its own.

// Appends the "Multi/Sub-Object" material with one submaterial per model material.
void AddModelMaterialsToASE(const C3DModel& model, ASEUnit::CASEFile& file);
// Appends one geometry object per mesh; `base` is the slot of model material 0.
void AddModelMeshesToASE(const C3DModel& model, ASEUnit::CASEFile& file, int base);

// The vertices of one mesh that its exported faces use, and the number each gets in the file.
// One instance serves a whole export: meshes that share one vertex list (street layouts) are
// marked in time proportional to their own faces, not to the shared list.
class CUsedVertices {
 public:
  // Marks the corners of every face of `mesh` that lies wholly in its vertex list, forgetting
  // the marks of the mesh before.
  void Mark(const CMesh& mesh);
  // True when all three corners of the face lie in the marked mesh's vertex list.
  bool Holds(const CFace& face) const;
  // The marked vertices, in their order in the mesh.
  const std::vector<int>& Used() const { return used_; }
  // The file number of marked vertex `index`: its position in Used().
  int NewIndex(int index) const { return number_[static_cast<std::size_t>(index)]; }

 private:
  void MarkVertex(int index);

  int vertexCount_ = 0;
  // Per vertex, the pass that marked it last; the arrays only grow, so a mesh costs nothing
  // for the vertices it does not use.
  std::vector<std::uint32_t> stamp_;
  std::vector<int> number_;
  std::vector<int> used_;
  std::uint32_t pass_ = 0;
};

// Both take the marks that CUsedVertices::Mark made for this same mesh.
// Appends the marked vertices of `mesh` to the object's mesh, converted to the file's axes.
void AddUsedVerticesToASE(const CMesh& mesh, ASEUnit::CGeomObject& object,
                          const CUsedVertices& used);
// Appends the faces that `numbers` holds, corners renumbered, with their material ids;
// `materialCount` is the number of model materials that the ids may name.
void AddFacesToASE(const CMesh& mesh, ASEUnit::CGeomObject& object, int base, int materialCount,
                   const CUsedVertices& numbers);

}  // namespace quenby

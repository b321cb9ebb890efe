// C3DModel: the one in-memory 3D model of the tool kit. The importers fill it from scenes,
// packages and street layouts, the renderer draws it, picking queries it and the exporters and
// the city builder read it. A model is a list of materials shared by its meshes and a list of
// meshes, each with its own vertices, faces and placement.
#pragma once

#include <vector>

#include "formats/unilist.h"
#include "model/material.h"
#include "model/mesh.h"
#include "model/vertex.h"
#include "platform/stringlist.h"

namespace quenby {

// How C3DModel::FindNearestMesh measures ("fast", "closer" and "precise" in the selection
// settings).
enum : int { kNearestByPosition = 0, kNearestByVertex = 1, kNearestContaining = 2 };

class C3DModel {
 public:
  C3DModel() = default;
  C3DModel(const C3DModel&) = delete;
  C3DModel& operator=(const C3DModel&) = delete;

  // The model's offset, changed by MoveTo.
  float X = 0;
  float Y = 0;
  float Z = 0;
  // A face's material number is an index into this list.
  CList<CMaterial> Materials;
  CList<CMesh> Meshes;

  // x, y, z of every vertex times `factor`; placements, centres and the position stay.
  void Scale(float factor);
  // Appends every mesh after the first to the first, in order, and removes them; nothing with
  // fewer than two meshes. See CMesh::AppendMesh for `copyVertices`.
  void MergeMeshes(bool copyVertices);
  void CenterMeshes();
  void CalcNormals();
  // The largest |x|, |y| or |z| of any vertex; 0 without vertices.
  float GetMaxExtent() const;
  // One line per material, in order: its texture name in lower case. Line i is the texture
  // slot of material i.
  TStringList GetTextureNames() const;
  // Each material's texture name as it stands, in material order.
  std::vector<AnsiString> MaterialTextures() const;
  // Moves every mesh placement by the change of the model position (positions only, matrices
  // stay), then stores the new position.
  void MoveTo(float x, float y, float z);

  // Picking.

  // The first mesh whose faces hold the ground point (stored coordinates, no placement); -1.
  int FindMeshAt(const CVertex& point) const;
  // The mesh nearest to the point, measured from each instance position (or the placement
  // position) by `mode`; on equal distances the earlier one. kNearestContaining answers the
  // first mesh that holds the point. -1 without meshes or for an unknown mode.
  int FindNearestMesh(const CVertex& point, int mode) const;
};

}  // namespace quenby

// CFace and CMesh: the triangles of one object of a 3D model, with its vertices, placement and
// optional instance placements (the same mesh drawn at several places).
#pragma once

#include <memory>
#include <vector>

#include "formats/unilist.h"
#include "model/meshgeometry.h"
#include "model/transformation.h"
#include "model/vertex.h"
#include "platform/ansistring.h"

namespace quenby {

// The number that says a face has no material: drawn white or in the highlight colour.
constexpr int kNoMaterial = -1;

// One triangle: three indices into its mesh's vertex list, in drawing order.
struct CFace {
  int v0 = 0;
  int v1 = 0;
  int v2 = 0;
  // Face normal, filled by CMesh::CalcNormals.
  float nx = 0;
  float ny = 0;
  float nz = 0;
  // Index into the model's materials, or kNoMaterial.
  int material = kNoMaterial;

  CFace() = default;
  CFace(int a, int b, int c, int aMaterial = kNoMaterial)
      : v0(a), v1(b), v2(c), material(aMaterial) {}

  // Corner 0, 1 or 2; any other corner raises EListError.
  int Corner(int corner) const;
  int& Corner(int corner);
};

// "v0   v1   v2" in decimal.
AnsiString FaceIndicesToText(const CFace& face);

using TVertexList = CListDebug<CVertex>;

class CMesh {
 public:
  explicit CMesh(const AnsiString& name = "");
  CMesh(const CMesh&) = delete;
  CMesh& operator=(const CMesh&) = delete;

  const AnsiString& Name() const { return name_; }
  // Also renames the vertex list "Object:<name> vertex", so that an index error names the mesh.
  void SetName(const AnsiString& name);

  // The point that the vertex coordinates are relative to.
  CVertex Center;
  // Draws a translucent marker sphere at the mesh's origin.
  bool ShowSphere = false;
  // 0 yellow, 1 green.
  int SphereColor = 0;
  float SphereRadius = 0;
  CTransformation Transformation;
  // A number the city builder stores and reads back.
  int LinkIndex = -1;
  CList<CFace> Faces;
  // When not empty, the mesh is drawn once per instance.
  CList<CTransformation> Instances;

  // The vertex list. Its index check (Vertex, GetFaceVertex) shows a message naming the mesh
  // and then raises EListError; plain indexing raises without the message.
  TVertexList& Vertices() const { return *vertices_; }
  // Takes the vertex list of `owner` instead of its own (street-layout scenes share one list
  // between all their block meshes). The list lives as long as any mesh that holds it.
  void ShareVertices(const CMesh& owner) { vertices_ = owner.vertices_; }
  bool SharesVerticesWith(const CMesh& other) const { return vertices_ == other.vertices_; }

  int VertexCount() const { return vertices_->Count(); }
  int FaceCount() const { return Faces.Count(); }
  // Vertex `index` through the checked list.
  CVertex& Vertex(int index) const { return *vertices_->Checked(index); }
  // The vertex that corner 0, 1 or 2 of face `face` names.
  CVertex& GetFaceVertex(int face, int corner) const;

  // A copy with the name, marker sphere flag and radius, placement, vertices (without normals)
  // and faces; materials are moved by `materialOffset` (a face without material keeps none).
  // The centre, sphere colour, link index and instances are not copied.
  std::unique_ptr<CMesh> Clone(int materialOffset) const;
  // x, y, z of every vertex times `factor`.
  void Scale(float factor);
  // Appends the faces of `other`. With `copyVertices` its vertices are appended too (without
  // normals) and the face indices moved past this mesh's former vertices; without it the
  // indices stay, which fits only meshes sharing one vertex list.
  void AppendMesh(const CMesh& other, bool copyVertices);

  // Centre := (average x, minimum y, average z), then subtracted from every vertex; the former
  // centre is discarded, so the vertices must still be absolute. A mesh without vertices gets
  // the centre 0.
  void CalcCenter();
  // Moves the centre up by half the largest |y| and the vertices down by the same.
  void CenterY();
  // Vertices += old centre - new centre; with `store` the new centre replaces the old one, so
  // the mesh keeps its place in the world.
  void SetCenter(const CVertex& newCenter, bool store);

  // Face normals (unit length, zero for a degenerate face) and vertex normals (the average of
  // the normals of the faces that use the vertex, not normalised again).
  void CalcNormals();
  // Points every face at the first of the vertices with equal coordinates; the vertices stay.
  // Answers the number of vertices that were merged into an earlier one.
  int MergeDuplicateVertices();
  // Deletes the vertices that no face uses and renumbers the faces; answers the number deleted.
  // A face corner outside the list is reported and keeps its index.
  int RemoveUnusedVertices();
  // Deletes every face whose v0, v1, v2 repeat an earlier face's in the same order; answers 0.
  int RemoveDuplicateFaces();

  // (2 max|x|, 2 max|y|, 2 max|z|); zero without vertices.
  CVertex GetSize() const;
  // (2 max|x|, max|y|, 2 max|z|).
  CVertex GetBaseSize() const;
  // Appends a copy of vertex i moved by (dx, dy, dz), keeping its u and v; answers its index.
  int AddOffsetVertex(int i, float dx, float dy, float dz);
  int AddOffsetVertexUV(int i, float dx, float dy, float dz, float u, float v);

  // Geometry and picking.

  // Face i with every corner plus the centre.
  STriangle GetFaceTriangle(int i) const;
  // True when some face's ground projection holds the point (stored coordinates). Faces whose
  // projection has an edge under 0.01 in both X and Z (walls) are skipped.
  bool ContainsPointXZ(const CVertex& point) const;
  // The smallest distance from the point to a vertex; kNoVertexDistance without vertices.
  float GetNearestVertexDistance(const CVertex& point) const;
  // The other corners of every face that uses v, in face and corner order; repeats stay.
  std::vector<int> GetAdjacentVertices(int v) const;
  // The first neighbour of a that is none of a, b, c and is also a neighbour of b; -1 if none.
  int FindOppositeVertex(int a, int b, int c) const;

  // The outline: the edges used by exactly one face, chained into one loop and, when `side` is
  // above 0, rotated to start at a corner of the expected shape (see ChainPerimeter). An
  // outline that does not close into one loop is reported once and keeps its tail unordered.
  TEdgeList GetPerimeter(int side) const;
  // The steps of GetPerimeter, each usable on its own.
  // Counts edge (a, b) in `edges`: the first edge with the same vertices, in either order, gets
  // count + 1; otherwise a new edge (a, b, 1) is appended.
  static void CountEdge(TEdgeList& edges, int a, int b);
  // Keeps, in order, only the edges whose count is 1.
  static void KeepBoundaryEdges(TEdgeList& edges);
  // Chains the edges into a loop, then rotates the loop to a start corner when side > 0: the
  // first i where the corner before edge i passes IsPerimeterStartCorner and the corner at
  // edge i + side - 1 passes IsPerimeterEndCorner (positions taken around the loop).
  void ChainPerimeter(TEdgeList& edges, int side) const;
  // The corner at previous.b: nearly square (|cos| <= 0.2), turning the expected way in the
  // ground plane and, for side > 2, the edge before it at least as long as the edge after it.
  bool IsPerimeterStartCorner(const SEdge& previous, const SEdge& edge, int side) const;
  // The same with the edge before at most as long as the edge after it.
  bool IsPerimeterEndCorner(const SEdge& previous, const SEdge& edge, int side) const;

  // What GetNearestVertexDistance answers for a mesh without vertices.
  static constexpr float kNoVertexDistance = 10000.0f;

 private:
  // Shows the outline error for a chain that stops at vertex `end`.
  void ReportOpenPerimeter(int end) const;
  bool IsPerimeterCorner(const SEdge& previous, const SEdge& edge, int side, bool start) const;

  AnsiString name_;
  std::shared_ptr<TVertexList> vertices_;
};

}  // namespace quenby

// The street-layout generator: turns the street meshes of a modelled scene into the blocks of
// a street layout. The modeller names each street mesh by a convention (names already cut at
// their first "_"; letters compared exactly):
//
//   mesh                 block                 type  attributes, in order                perimeter
//   "GROUND", "GT..."    new                   4     per face: a texture switch when its   outline
//                                                    material changes, a triangle (0x31)
//   "IS<n>"              block n (shared)      16    texture of face 0 inserted first,     built
//                                                    then a surface triangle (0x29) per    later
//                                                    face
//   "ROAD"               new                   8     texture, road without sidewalks       outline
//   "ROADS"              new                   8     texture, road with sidewalks          outline
//   "CW<n>"              block n (shared)      16    crosswalk, inserted second            built
//   "SW<n>"              block n (shared)      16    sidewalk, appended                    built
//   "SIDE"               new                   8     texture, sidewalk                     outline
//
// Every other mesh is passed over. Strips are read off the mesh outline (CMesh::GetPerimeter):
// P0 ... P(n-1) are the start vertices of the outline's edges in loop order, rotated to a
// corner of one end for "ROAD", "SIDE" and "SW" (side 2) and for "ROADS" (side 4). Every
// vertex reference is a mesh vertex index plus the mesh's vertex base: the number of layout
// vertices that the street meshes before it added.
#pragma once

#include <vector>

#include "formats/psdlfile.h"
#include "model/mesh.h"
#include "model/model3d.h"

namespace quenby {

// Vertex references are 16-bit and the vertex merge counts with 16 bits, so this many vertices
// is the most that the street meshes of one scene may hold together.
constexpr int kMaxStreetVertices = 0xFFFF;
// Every block takes at least one vertex of its own, so the vertex limit keeps the blocks within
// what the layout, its neighbours, its road network and the object list can number.
static_assert(kMaxStreetVertices <= kMaxLayoutBlocks);

// Cleans every street mesh (duplicate vertices merged, then unused vertices and duplicate faces
// removed), which changes the scene; answers how many vertices the layout then takes from them,
// the number that kMaxStreetVertices limits: those of every street mesh that CreatePSDLFromScene
// does not pass over (a mesh whose faces or outline cannot give its attributes adds none).
// Cleaning again changes nothing.
long long CleanStreetMeshes(C3DModel& scene);

// The name the layout gives a texture: a name holding a "." loses its last four characters.
AnsiString PSDLTextureName(const AnsiString& texture);

// The refusals of CreatePSDLFromScene, raised before the layout changes, for a scene whose
// materials will carry `textures`: EFormatLimit when the street meshes, once cleaned
// (CleanStreetMeshes, which changes the scene), give the layout more than kMaxStreetVertices
// vertices or a texture's name is too long for the layout; EConvertError for a numbered street
// mesh ("IS", "CW", "SW") whose number does not read.
void CheckStreetLayout(C3DModel& scene, const std::vector<AnsiString>& textures);

// Fills the empty `layout` from the street meshes of `scene`, then merges vertices closer than
// 0.1, builds the intersections' perimeters from their sidewalks and crosswalks and links
// neighbouring blocks. Answers the number of vertices the merge removed.
//
// Each street mesh is cleaned first (duplicate vertices merged, unused vertices and duplicate
// faces removed), which changes the scene. Raises what CheckStreetLayout raises, before the
// layout changes. A mesh whose outline or faces cannot give its attributes is reported with its
// name and passed over.
int CreatePSDLFromScene(CPSDL& layout, C3DModel& scene);

// ---- The steps, each on one block ----

// One texture name per scene material, in order; a name holding a "." loses its last four
// characters (its extension), so material i is texture i.
void AddSceneTextures(CPSDL& layout, const C3DModel& scene);
// Appends every vertex of the mesh to the layout's vertices; answers how many.
int AddObjectVertices(CPSDL& layout, const CMesh& mesh);
// A texture switch (id 0x50) to the face's material, first in the block or appended; answers
// the material.
int AddTextureAttribute(CPSDLBlock& block, const CFace& face, bool insertFirst);
// A triangle of the face's corners plus the vertex base, appended: id 0x31 on ground, else an
// intersection surface triangle (0x29).
void AddTriangleAttribute(CPSDLBlock& block, const CFace& face, int vertexBase, bool ground);
// A road without sidewalks (id 0x10): the rows (P((n - k) mod n), P(k + 1)) for k below n / 2,
// pairing the outline walked back from P0 with the outline walked on from P1. Appended.
void AddRectangleStrip(CPSDLBlock& block, const TEdgeList& outline, int vertexBase);
// A crosswalk (id 0x24) over the outline's corners P0, P1, P2 and P(n - 1), ordered by which
// pair of sides is the longer; inserted second in the block (last when it has fewer than two).
void AddCrosswalkAttribute(CPSDLBlock& block, const TEdgeList& outline, const CMesh& mesh,
                           int vertexBase);
// A sidewalk (id 0x08) of rows (P0, P1), then (P(n - 1 - t), P(t + 2)); when P0 lies higher
// than P1 the outline is first turned by n / 2 edges to start at the strip's other end.
// Appended.
void AddSidewalkStrip(CPSDLBlock& block, const TEdgeList& outline, const CMesh& mesh,
                      int vertexBase);
// A road with sidewalks (id 0x00) in rows of outer, inner, inner, outer: the first row is
// P0 ... P3; each next row takes the next outer points along both sides of the outline and
// the inner points that share a face with them and with the previous row's inner points. When
// an inner point cannot be found the rows made so far are kept and a message names the mesh
// (`meshIndex` is its place in the scene). Appended.
void AddRoadWithSidewalks(CPSDLBlock& block, const TEdgeList& outline, const CMesh& mesh,
                          int vertexBase, int meshIndex);
// Appends the perimeter point {vertex, neighbour}.
void AddPerimeterPoint(CPSDLBlock& block, int vertex, int neighbour);

}  // namespace quenby

// What the block details window shows of a street block and how it edits the block's perimeter
// vertices, without the window: the attribute and perimeter lines, and the vertex edits that
// change the layout's vertex and the block mesh's vertex together.
#pragma once

#include <vector>

#include "formats/psdlblock.h"
#include "formats/psdlfile.h"
#include "model/mesh.h"
#include "platform/ansistring.h"

namespace quenby {

// The window's label of an attribute id ("road with sidewalks", "texture", "unknown"...).
AnsiString AttributeKindLabel(std::uint16_t id);
// "0050 texture": the id as four upper-case hexadecimal digits, a blank and the label.
AnsiString AttributeLine(const CAttribute& attribute);
// "12:4" (vertex : neighbour block, the stored neighbour minus one), or "12:none".
AnsiString PerimeterLine(const CPSDLPerimeterPoint& point);
// The lines of an attribute's text for the description memo: one per "\n"-separated piece.
std::vector<AnsiString> DescriptionLines(const AnsiString& text);

// The vertices of the chosen perimeter points, in order, each once: a perimeter may list a
// vertex several times, and an edit must move it only once.
std::vector<int> ChosenVertices(const CPSDLBlock& block, const std::vector<int>& points);
// The average position of the vertices in the mesh (0 for none).
CVertex AveragePosition(const CMesh& mesh, const std::vector<int>& vertices);

// The answer of the vertex editing dialog: a ticked Center box puts that coordinate of every
// vertex at the average; then each offset is added, or with Absolute replaces the coordinate.
struct SVertexEdit {
  bool Center[3] = {false, false, false};
  float Offset[3] = {0, 0, 0};
  bool Absolute[3] = {false, false, false};
};

// Applies the edit to every vertex of the list (ChosenVertices): the layout's vertex and the
// mesh's vertex both get the result. Vertices outside the layout or the mesh are left alone.
void ApplyVertexEdit(CPSDL& layout, CMesh& mesh, const std::vector<int>& vertices,
                     const SVertexEdit& edit);
// Places one vertex: the layout's and the mesh's vertex both get (x, y, z).
void SetLayoutVertex(CPSDL& layout, CMesh& mesh, int vertex, float x, float y, float z);

// Splits "x y z" at its first two blanks and converts each part in the user's format; a part
// that does not convert raises EConvertError. With `commaLocale` every '.' is read as ',' first,
// so that an answer typed with dots converts where the user writes decimal commas.
void ParseVertexAnswer(AnsiString text, bool commaLocale, float& x, float& y, float& z);

}  // namespace quenby

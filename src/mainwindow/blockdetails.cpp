/*
 * Turns a block's attributes and perimeter points into display lines and carries vertex edits into
 * the layout and the mesh. For an edit, ChosenVertices maps perimeter points to distinct vertex
 * indices, and ApplyVertexEdit computes each new position from the mesh. SetLayoutVertex then
 * writes it to both places, which keeps the two copies equal. ParseVertexAnswer turns typed text
 * into the three coordinates.
 */
#include "mainwindow/blockdetails.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "formats/psdlattributes.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

// The labels by id range, both ends included.
struct SKindRange {
  std::uint16_t First;
  std::uint16_t Last;
  const char* Label;
};
// The ranges leave gaps, and the last entry doubles as the label for ids that fall into one, such
// as 0x19. It must therefore stay last.
constexpr std::array<SKindRange, 15> kKinds = {{
    {0x00, 0x07, "road with sidewalks"},
    {0x08, 0x0F, "sidewalk"},
    {0x10, 0x18, "road without sidewalks"},
    {0x1C, 0x1C, "groundlevel facade"},
    {0x24, 0x24, "crosswalk"},
    {0x28, 0x2F, "intersection surface"},
    {0x30, 0x37, "traingle"},
    {0x3C, 0x3C, "facade bounds"},
    {0x40, 0x47, "divided road"},
    {0x48, 0x48, "tunnel"},
    {0x4B, 0x4B, "tunnel"},
    {0x50, 0x51, "texture"},
    {0x5E, 0x5E, "facade"},
    {0x60, 0x67, "roof"},
    {0xFFFF, 0xFFFF, "unknown"},
}};
constexpr int kIdDigits = 4;

template <class TVector>
std::array<float, 3> Coordinates(const TVector& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

AnsiString AttributeKindLabel(std::uint16_t id) {
  for (const SKindRange& kind : kKinds)
    if (id >= kind.First && id <= kind.Last) return kind.Label;
  return kKinds.back().Label;
}

AnsiString AttributeLine(const CAttribute& attribute) {
  return IntToHex(attribute.Id, kIdDigits) + " " + AttributeKindLabel(attribute.Id);
}

AnsiString PerimeterLine(const CPSDLPerimeterPoint& point) {
  const AnsiString vertex = IntToStr(point.Vertex);
  // The marker is tested before the subtraction, so it is never printed as a block number.
  if (point.Neighbour == kNoNeighbour) return vertex + ":none";
  return vertex + ":" + IntToStr(point.Neighbour - 1);
}

std::vector<AnsiString> DescriptionLines(const AnsiString& text) {
  std::vector<AnsiString> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != AnsiString::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The piece after the last newline is added even when empty: "a\n" gives "a" and "", and an
  // empty text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<int> ChosenVertices(const CPSDLBlock& block, const std::vector<int>& points) {
  std::vector<int> vertices;
  std::unordered_set<int> seen;
  for (int point : points) {
    if (point < 0 || point >= block.Perimeters.Count()) continue;
    const int vertex = block.Perimeters[point]->Vertex;
    // insert reports whether the vertex is new, so points with vertices 7, 9, 7 give 7, 9 in that
    // order.
    if (seen.insert(vertex).second) vertices.push_back(vertex);
  }
  return vertices;
}

CVertex AveragePosition(const CMesh& mesh, const std::vector<int>& vertices) {
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (int v : vertices) {
    if (v < 0 || v >= mesh.VertexCount()) continue;
    const std::array<float, 3> position = Coordinates(*mesh.Vertices()[v]);
    for (int axis = 0; axis < 3; ++axis) sum[axis] += position[axis];
    ++count;
  }
  // Skipped indices are not counted, so the divisor matches the sum; this test avoids dividing by
  // zero when none was usable.
  if (count == 0) return CVertex();
  return CVertex(static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count),
                 static_cast<float>(sum[2] / count));
}

void SetLayoutVertex(CPSDL& layout, CMesh& mesh, int vertex, float x, float y, float z) {
  // Both ranges are checked before the first write, so a vertex is changed in both places or in
  // neither.
  if (vertex < 0 || vertex >= layout.Vertices.Count() || vertex >= mesh.VertexCount()) return;
  CVertex& shown = *mesh.Vertices()[vertex];
  shown.x = x;
  shown.y = y;
  shown.z = z;
  CVertex3D& stored = *layout.Vertices[vertex];
  stored.x = x;
  stored.y = y;
  stored.z = z;
}

void ApplyVertexEdit(CPSDL& layout, CMesh& mesh, const std::vector<int>& vertices,
                     const SVertexEdit& edit) {
  // Taken once before the loop: the loop moves the mesh vertices, and a later average would
  // include those already moved.
  const std::array<float, 3> centre = Coordinates(AveragePosition(mesh, vertices));
  // A vertex listed twice would have its offset added twice, hence the need for a list without
  // duplicates.
  for (int v : vertices) {
    if (v < 0 || v >= layout.Vertices.Count() || v >= mesh.VertexCount()) continue;
    std::array<float, 3> position = Coordinates(*mesh.Vertices()[v]);
    for (int axis = 0; axis < 3; ++axis) {
      float& value = position[axis];
      if (edit.Center[axis]) value = centre[axis];
      // Absolute wins over Center. With coordinate 4, average 6 and offset 2, the offset alone
      // gives 6, Center gives 8, and Absolute gives 2 whether or not Center is set.
      value = edit.Absolute[axis] ? edit.Offset[axis] : value + edit.Offset[axis];
    }
    SetLayoutVertex(layout, mesh, v, position[0], position[1], position[2]);
  }
}

// `text` is a copy, so swapping the separators does not alter the caller's string.
void ParseVertexAnswer(AnsiString text, bool commaLocale, float& x, float& y, float& z) {
  if (commaLocale) std::replace(text.begin(), text.end(), '.', ',');
  const std::size_t first = text.find(' ');
  const std::size_t second = first == AnsiString::npos ? first : text.find(' ', first + 1);
  const AnsiString xs = text.substr(0, first);
  // For "1 2 3" the blanks are at 1 and 3, so y is one character from position 2. Without a second
  // blank the length is huge and substr stops at the end of the text, leaving z empty.
  const AnsiString ys =
      first == AnsiString::npos ? AnsiString() : text.substr(first + 1, second - first - 1);
  const AnsiString zs = second == AnsiString::npos ? AnsiString() : text.substr(second + 1);
  x = StrToSingle(xs);
  y = StrToSingle(ys);
  z = StrToSingle(zs);
}

}  // namespace quenby

// The road-network text of a street layout ("<city>_bai.txt"), from which the route map that
// the game's traffic drives on is compiled.
//
//   nRoads: R / nIntersections: I / nBlocks: B, then an empty line
//   R road records, numbered from 1:
//     Road r {, Blocks: 1 <block + 1>, Settings: 0 0.0 15.0, the right and left lane settings,
//     EndIntersection: e, EndSettings: 52685 1 <place of the road in e's road list>,
//     EndTrafficLight: two points, the same for the start, then Sections: <count> and the
//     points of the strip, four lines to a section; }
//   I intersection records, numbered from 1:
//     Intersection i {, Block: <block + 1>, Center: <point>, Roads: <count> <roads>, }
// Points are "x y z" with '.' in every locale; every record ends with an empty line.
#include <utility>
#include <vector>

#include "formats/psdlfile.h"
#include "formats/roadindex.h"
#include "platform/exceptions.h"
#include "platform/stringlist.h"

namespace quenby {

namespace {

constexpr const char* kEndSettings = "  EndSettings: 52685 1 0";
constexpr const char* kStartSettings = "  StartSettings: 52685 1 0";
// The second traffic-light point stands under the first.
constexpr const char* kEndLightIndent = "                   ";      // 19 blanks
constexpr const char* kStartLightIndent = "                     ";  // 21 blanks
constexpr const char* kPointIndent = "    ";
// Point lines per section.
constexpr int kSectionLines = 4;

constexpr const char* kLaneSettings[] = {"Lanes: 1", "Trams: 0", "Trains: 0", "Unknown0: 1",
                                         "Unknown1: 0"};

// True when block `b` is an intersection by the chosen rule. Every examined block needs its
// block type, whichever rule is chosen.
bool IsIntersectionBlock(const CPSDL& layout, int b, bool byBlockType) {
  const std::uint8_t type = layout.BlockTypes.Checked(b)->Value;
  return byBlockType ? (type & BlockType::Intersection) != 0 : layout.Blocks[b]->HasCrosswalk();
}

// The intersection blocks in order, and for every vertex the first of them whose perimeter
// holds it: the answer of CPSDL::AddRoadToIntersection, found without walking every block for
// every road end. Recording roads changes no perimeter, so the index stays true while roads
// are recorded.
class CIntersectionIndex {
 public:
  CIntersectionIndex(const CPSDL& layout, bool byBlockType)
      : number_(kMaxLayoutVertices, 0), holder_(kMaxLayoutVertices, nullptr) {
    for (int b = 0; b < layout.Blocks.Count(); ++b) {
      if (!IsIntersectionBlock(layout, b, byBlockType)) continue;
      blocks_.push_back(b);
      CPSDLBlock* block = layout.Blocks[b];
      for (const CPSDLPerimeterPoint* point : block->Perimeters) {
        if (number_[point->Vertex] != 0) continue;
        number_[point->Vertex] = static_cast<std::uint16_t>(blocks_.size());
        holder_[point->Vertex] = block;
      }
    }
  }

  // The intersection number of the vertex; 0 when no intersection holds it.
  std::uint16_t NumberAt(std::uint16_t vertex) const { return number_[vertex]; }
  // Records the road at the intersection that holds the vertex, if any.
  void Record(std::uint16_t vertex, std::uint16_t road) const {
    if (holder_[vertex]) holder_[vertex]->AddRoadAtVertex(vertex, road, true);
  }
  // The intersection blocks' numbers, in order.
  const std::vector<int>& Blocks() const { return blocks_; }

 private:
  std::vector<std::uint16_t> number_;
  std::vector<CPSDLBlock*> holder_;
  std::vector<int> blocks_;
};

// The text of each layout vertex, made once however many road lines print it.
class CPointTexts {
 public:
  explicit CPointTexts(const CPSDL& layout)
      : layout_(layout), texts_(static_cast<std::size_t>(layout.Vertices.Count())) {}

  const CVertex3D& Point(std::uint16_t vertex) const { return *layout_.Vertices.Checked(vertex); }
  const AnsiString& Text(std::uint16_t vertex) {
    const CVertex3D& point = Point(vertex);  // a bad vertex is reported before the look-up
    AnsiString& text = texts_[vertex];
    if (text.empty()) text = point.ToText();
    return text;
  }

 private:
  const CPSDL& layout_;
  std::vector<AnsiString> texts_;  // empty until made; a point's text never is
};

// Writes the points of a road's end: for a road with sidewalks the strip's last two points
// (`outer` first), for one without the end point and its neighbour mirrored through it.
void AddTrafficLight(TStringList& text, const AnsiString& label, const char* indent,
                     CPointTexts& points, std::uint16_t inner, std::uint16_t outer,
                     bool sidewalks) {
  if (sidewalks) {
    text.Add(label + points.Text(outer));
    text.Add(indent + points.Text(inner));
    return;
  }
  CVertex3D mirrored;
  mirrored.Reflect(points.Point(outer), points.Point(inner));
  text.Add(label + points.Text(inner));
  text.Add(indent + mirrored.ToText());
}

// Writes one road; answers the lines of its end and start settings.
std::pair<int, int> AddRoad(TStringList& text, CPointTexts& points, const CAttribute& strip,
                            int road, int block, int end, int start) {
  const bool sidewalks = strip.Id == AttributeId::RoadWithSidewalks;
  const int n = strip.RefCount();

  text.Add("Road " + IntToStr(road) + " {");
  text.Add("  Blocks: 1 " + IntToStr(block + 1));
  text.Add("  Settings: 0 0.0 15.0");
  for (const char* side : {"Right", "Left"}) {
    text.Add("");
    for (const char* setting : kLaneSettings) text.Add(AnsiString("  ") + side + setting);
  }
  text.Add("");
  text.Add("  EndIntersection: " + IntToStr(end));
  const int endLine = text.Count();
  text.Add(kEndSettings);
  AddTrafficLight(text, "  EndTrafficLight: ", kEndLightIndent, points, strip.Ref(n - 1),
                  strip.Ref(n - 2), sidewalks);
  text.Add("");
  text.Add("  StartIntersection: " + IntToStr(start));
  const int startLine = text.Count();
  text.Add(kStartSettings);
  AddTrafficLight(text, "  StartTrafficLight: ", kStartLightIndent, points, strip.Ref(0),
                  strip.Ref(1), sidewalks);
  text.Add("");
  // A road without sidewalks has rows of two; each point is written twice to fill a section.
  const int linesPerRef = sidewalks ? 1 : 2;
  text.Add("  Sections: " + IntToStr(n * linesPerRef / kSectionLines));
  for (int i = 0; i < n; ++i) {
    const AnsiString line = kPointIndent + points.Text(strip.Ref(i));
    for (int copy = 0; copy < linesPerRef; ++copy) text.Add(line);
  }
  text.Add("}");
  text.Add("");
  return {endLine, startLine};
}

// Which strips are roads: those with sidewalks that reach two intersections, or one with
// `deadEnds`; with `withoutSidewalks` also those without sidewalks that reach one.
struct SRoadRules {
  bool deadEnds;
  bool withoutSidewalks;
};

using TRoadEnds = std::vector<std::vector<CRoadIndex>>;

// Writes every block's first strip that is a road, records its ends at their intersections and
// in `ends`; answers the number of roads.
int AddRoads(TStringList& text, CPSDL& layout, const CIntersectionIndex& intersections,
             const SRoadRules& rules, TRoadEnds& ends) {
  CPointTexts points(layout);
  int roads = 0;
  for (int b = 0; b < layout.Blocks.Count(); ++b) {
    for (const CAttribute* strip : layout.Blocks[b]->Attributes) {
      const bool sidewalks = strip->Id == AttributeId::RoadWithSidewalks;
      if (!sidewalks && !(rules.withoutSidewalks && strip->Id == AttributeId::RoadWithoutSidewalks))
        continue;
      // A strip without a whole row has no ends to place.
      const int n = strip->RefCount();
      if (n < 2) continue;
      const std::uint16_t startVertex = strip->Ref(0), endVertex = strip->Ref(n - 1);
      const int start = intersections.NumberAt(startVertex);
      const int end = intersections.NumberAt(endVertex);
      const bool reached = start != 0 || end != 0;
      const bool qualifies =
          sidewalks ? (start != 0 && end != 0) || (rules.deadEnds && reached) : reached;
      if (!qualifies) continue;

      ++roads;
      const auto [endLine, startLine] = AddRoad(text, points, *strip, roads, b, end, start);
      const auto road = static_cast<std::uint16_t>(roads);
      intersections.Record(startVertex, road);
      intersections.Record(endVertex, road);
      ends[start].push_back({start, roads, startLine});
      ends[end].push_back({end, roads, endLine});
      break;  // a block gives at most one road
    }
  }
  return roads;
}

// Writes the intersections and completes the settings line of each road end with the road's
// place in its intersection's "Roads:" list.
void AddIntersections(TStringList& text, const CPSDL& layout,
                      const CIntersectionIndex& intersections, const TRoadEnds& ends) {
  const std::vector<int>& blocks = intersections.Blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const int b = blocks[i];
    const CPSDLBlock& block = *layout.Blocks[b];
    text.Add("Intersection " + IntToStr(number) + " {");
    text.Add("  Block: " + IntToStr(b + 1));
    text.Add("  Center: " + block.GetCenter(layout).ToText());
    text.Add("  Roads: " + block.RoadsToText());
    text.Add("}");
    text.Add("");
    for (const CRoadIndex& roadEnd : ends[number]) {
      const int position = block.GetRoadPosition(static_cast<std::uint16_t>(roadEnd.Road));
      if (position == -1) continue;
      AnsiString& line = text[roadEnd.Line];
      line.pop_back();
      line += IntToStr(position);
    }
  }
}

}  // namespace

std::uint16_t CPSDL::AddRoadToIntersection(std::uint16_t vertex, std::uint16_t road,
                                           bool byBlockType, bool record) {
  int number = 0;
  for (int b = 0; b < Blocks.Count(); ++b) {
    if (!IsIntersectionBlock(*this, b, byBlockType)) continue;
    ++number;
    if (Blocks[b]->AddRoadAtVertex(vertex, road, record)) return static_cast<std::uint16_t>(number);
  }
  return 0;
}

bool CPSDL::ExportRoadText(const AnsiString& path, bool deadEnds, bool withoutSidewalks,
                           bool byBlockType) {
  // Road and intersection numbers are recorded in 16 bits, one road at most per block.
  if (Blocks.Count() > kMaxLayoutBlocks)
    throw EFormatLimit("The street layout has " + IntToStr(Blocks.Count()) +
                       " blocks; the road network can number at most " +
                       IntToStr(kMaxLayoutBlocks) + ".");
  const CIntersectionIndex intersections(*this, byBlockType);
  const SRoadRules rules{deadEnds, withoutSidewalks};
  // The road ends recorded at each intersection, by intersection number.
  TRoadEnds ends(intersections.Blocks().size() + 1);

  // The counts head the text; their lines are filled in once the counts are known.
  constexpr int kHeadLines = 4;
  TStringList text;
  for (int i = 0; i < kHeadLines; ++i) text.Add("");
  const int roads = AddRoads(text, *this, intersections, rules, ends);
  AddIntersections(text, *this, intersections, ends);

  const int intersectionCount = static_cast<int>(intersections.Blocks().size());
  text[0] = "nRoads: " + IntToStr(roads);
  text[1] = "nIntersections: " + IntToStr(intersectionCount);
  text[2] = "nBlocks: " + IntToStr(Blocks.Count());
  text.SaveToFile(path);
  return intersectionCount > 0;
}

}  // namespace quenby

#include "builder/psdlgenerator.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

// What a street mesh becomes.
enum class TStreetKind { Ground, Intersection, Road, RoadWithSidewalks, Crosswalk, Sidewalk, Side };

// Where the outline of a mesh starts: no rotation, a square corner, or a square corner whose
// side before it is the longer (the outer corner of a road with sidewalks).
constexpr int kNoRotation = 0;
constexpr int kStripCorner = 2;
constexpr int kRoadCorner = 4;
constexpr int kPrefixLength = 2;

// One line of the naming convention.
struct SStreetRule {
  const char* Name;
  bool Prefix;  // Name is the first two characters; otherwise the whole name
  TStreetKind Kind;
  std::uint8_t BlockType;
  int Side;          // outline rotation
  bool Numbered;     // the block is shared by every mesh with the same number
  bool Perimeter;    // the outline becomes the block's perimeter
  bool Textured;     // a texture switch for the first face's material
  int MinOutline;    // the fewest outline points the attributes read
  const char* What;  // the attribute, for the message when the outline is too short
};

constexpr SStreetRule kStreetRules[] = {
    {"GT", true, TStreetKind::Ground, BlockType::Ground, kNoRotation, false, true, false, 0, ""},
    {"GROUND", false, TStreetKind::Ground, BlockType::Ground, kNoRotation, false, true, false, 0,
     ""},
    {"IS", true, TStreetKind::Intersection, BlockType::Intersection, kNoRotation, true, false, true,
     0, ""},
    {"ROAD", false, TStreetKind::Road, BlockType::Road, kStripCorner, false, true, true, 2,
     "road without sidewalks"},
    {"ROADS", false, TStreetKind::RoadWithSidewalks, BlockType::Road, kRoadCorner, false, true,
     true, 4, "road with sidewalks"},
    {"CW", true, TStreetKind::Crosswalk, BlockType::Intersection, kNoRotation, true, false, false,
     4, "crosswalk"},
    {"SW", true, TStreetKind::Sidewalk, BlockType::Intersection, kStripCorner, true, false, false,
     2, "sidewalk"},
    {"SIDE", false, TStreetKind::Side, BlockType::Road, kStripCorner, false, true, true, 2,
     "sidewalk"},
};

// The rule that a mesh name follows; none for a mesh that is no part of the street layout.
const SStreetRule* FindStreetRule(const AnsiString& name) {
  for (const SStreetRule& rule : kStreetRules) {
    const bool matches =
        rule.Prefix ? name.compare(0, kPrefixLength, rule.Name) == 0 : name == rule.Name;
    if (matches) return &rule;
  }
  return nullptr;
}

// Merged duplicates leave unused vertices behind; repeated faces would give repeated
// triangles and hide outline edges.
void CleanStreetMesh(CMesh& mesh) {
  if (mesh.MergeDuplicateVertices() > 0) mesh.RemoveUnusedVertices();
  mesh.RemoveDuplicateFaces();
}

std::uint16_t ToRef(int vertex) {
  if (vertex < 0 || vertex > 0xFFFF)
    throw EFormatLimit("The vertex " + IntToStr(vertex) +
                       " cannot be referred to by a street layout: its references are 16-bit.");
  return static_cast<std::uint16_t>(vertex);
}

// The start vertices P0 ... P(n-1) of the outline's edges.
std::vector<int> OutlinePoints(const TEdgeList& outline) {
  std::vector<int> points;
  points.reserve(outline.size());
  for (const SEdge& edge : outline) points.push_back(edge.a);
  return points;
}

// False, after a message naming the mesh, when the outline is too short for the attribute.
bool OutlineHolds(const CMesh& mesh, std::size_t points, int needed, const char* what) {
  if (static_cast<int>(points) >= needed) return true;
  ShowMessage("The outline of " + mesh.Name() + " has " + IntToStr(static_cast<int>(points)) +
              " points, too few for a " + what + " (at least " + IntToStr(needed) + ").");
  return false;
}

// Why the mesh's faces cannot give its attributes, or empty when they can: a face whose corner
// is no vertex of the mesh, or no face where the block's texture needs the first.
AnsiString FacesFault(const CMesh& mesh, bool needsFirstFace) {
  if (needsFirstFace && mesh.FaceCount() == 0)
    return "The street mesh " + mesh.Name() + " has no faces to take its texture from.";
  for (int f = 0; f < mesh.FaceCount(); ++f)
    for (int corner = 0; corner < 3; ++corner) {
      const int v = mesh.Faces[f]->Corner(corner);
      if (v >= 0 && v < mesh.VertexCount()) continue;
      return "The street mesh " + mesh.Name() + " has a face (" + IntToStr(f) + ") whose corner " +
             IntToStr(corner) + " names vertex " + IntToStr(v) + " of " +
             IntToStr(mesh.VertexCount()) + ".";
    }
  return {};
}

// False, after a message naming the mesh, when its faces cannot give its attributes.
bool FacesUsable(const CMesh& mesh, bool needsFirstFace) {
  const AnsiString fault = FacesFault(mesh, needsFirstFace);
  if (fault.empty()) return true;
  ShowMessage(fault);
  return false;
}

// The block number of a numbered street mesh: the name from its third character. Raises
// EConvertError when it does not read.
int BlockNumber(const CMesh& mesh) { return StrToInt(mesh.Name().substr(kPrefixLength)); }

float Distance(const CMesh& mesh, int a, int b) {
  CVertex difference;
  difference.Sub(mesh.Vertex(a), mesh.Vertex(b));
  return difference.Length();
}

void AddRefs(CAttribute& attribute, std::initializer_list<int> vertices, int vertexBase) {
  for (int vertex : vertices) attribute.AddRef(ToRef(vertex + vertexBase));
}

void ReportRoadGap(const CMesh& mesh, int meshIndex, const TEdgeList& outline, int outer1,
                   int outer2, int iteration, int iterations) {
  ShowMessage(
      "Error in road with sidewalks: " + mesh.Name() + " (object index:" + IntToStr(meshIndex) +
      ")\nNo connection between points. Vertices count: " + IntToStr(mesh.VertexCount()) +
      " Faces count: " + IntToStr(mesh.FaceCount()) + ".\nVertices pair: " + IntToStr(outer1) +
      "," + IntToStr(outer2) + " Iteration: " + IntToStr(iteration) + " of " +
      IntToStr(iterations) + "\n" + "Perimeters points [0-base]: " + EdgeListToText(outline, 0) +
      "\n" + "Perimeters points [1-base]: " + EdgeListToText(outline, 1));
}

// The faces round each vertex of a mesh, so that following a road's rows asks only the faces
// at the vertices in question. Answers as CMesh::FindOppositeVertex does, which walks every
// face of the mesh for each row.
class CVertexFaces {
 public:
  explicit CVertexFaces(const CMesh& mesh) : mesh_(mesh), start_(mesh.VertexCount() + 1, 0) {
    const int n = mesh.VertexCount();
    const auto eachUse = [&](auto&& use) {
      for (int f = 0; f < mesh.FaceCount(); ++f) {
        const CFace& face = *mesh.Faces[f];
        // A face that names a vertex twice is listed once at it.
        use(face.v0, f);
        if (face.v1 != face.v0) use(face.v1, f);
        if (face.v2 != face.v0 && face.v2 != face.v1) use(face.v2, f);
      }
    };
    eachUse([&](int v, int) {
      if (v < 0 || v >= n) complete_ = false;
      if (complete_) ++start_[v + 1];
    });
    if (!complete_) return;
    for (int v = 0; v < n; ++v) start_[v + 1] += start_[v];
    faces_.resize(start_[n]);
    std::vector<int> next(start_.begin(), start_.end() - 1);
    eachUse([&](int v, int f) { faces_[next[v]++] = f; });
  }

  int FindOppositeVertex(int a, int b, int c) const {
    if (!complete_ || !Holds(a) || !Holds(b)) return mesh_.FindOppositeVertex(a, b, c);
    std::vector<int> ofB = Adjacent(b);
    std::sort(ofB.begin(), ofB.end());
    for (int candidate : Adjacent(a))
      if (candidate != a && candidate != b && candidate != c &&
          std::binary_search(ofB.begin(), ofB.end(), candidate))
        return candidate;
    return -1;
  }

 private:
  bool Holds(int v) const { return v >= 0 && v < mesh_.VertexCount(); }
  // The other corners of every face at v, in face and corner order.
  std::vector<int> Adjacent(int v) const {
    std::vector<int> adjacent;
    for (int i = start_[v]; i < start_[v + 1]; ++i) {
      const CFace& face = *mesh_.Faces[faces_[i]];
      for (int corner = 0; corner < 3; ++corner)
        if (face.Corner(corner) != v) adjacent.push_back(face.Corner(corner));
    }
    return adjacent;
  }

  const CMesh& mesh_;
  bool complete_ = true;    // every corner names a vertex of the mesh
  std::vector<int> start_;  // where each vertex's faces begin in faces_
  std::vector<int> faces_;
};

// The blocks being made: numbered blocks are shared by every mesh with their number.
class CBlockTable {
 public:
  explicit CBlockTable(CPSDL& layout) : layout_(layout) {}

  // The block of the mesh: the shared block of its number when one was made, else a new one.
  CPSDLBlock& Find(const SStreetRule& rule, int number) {
    pending_.reset();
    if (rule.Numbered) {
      const auto it = numbered_.find(number);
      if (it != numbered_.end()) return *it->second;
    }
    pending_ = std::make_unique<CPSDLBlock>();
    pendingType_ = rule.BlockType;
    if (rule.Numbered) numbered_[number] = pending_.get();
    return *pending_;
  }
  // Appends a block made by the last Find with its type and prop rule.
  void Commit() {
    if (!pending_) return;
    layout_.BlockTypes.Emplace()->Value = pendingType_;
    layout_.PropRules.Emplace()->Value = 0;
    layout_.Blocks.Add(std::move(pending_));
  }

 private:
  CPSDL& layout_;
  std::unordered_map<int, CPSDLBlock*> numbered_;
  std::unique_ptr<CPSDLBlock> pending_;
  std::uint8_t pendingType_ = 0;
};

void AddStreetAttributes(CPSDLBlock& block, const SStreetRule& rule, const CMesh& mesh,
                         const TEdgeList& outline, int vertexBase, int meshIndex) {
  switch (rule.Kind) {
    case TStreetKind::Ground: {
      int material = 0;
      for (int f = 0; f < mesh.FaceCount(); ++f) {
        const CFace& face = *mesh.Faces[f];
        if (f == 0 || face.material != material) material = AddTextureAttribute(block, face, false);
        AddTriangleAttribute(block, face, vertexBase, true);
      }
      return;
    }
    case TStreetKind::Intersection:
      AddTextureAttribute(block, *mesh.Faces[0], true);
      for (const CFace* face : mesh.Faces) AddTriangleAttribute(block, *face, vertexBase, false);
      return;
    case TStreetKind::Road:
      AddTextureAttribute(block, *mesh.Faces[0], false);
      AddRectangleStrip(block, outline, vertexBase);
      return;
    case TStreetKind::RoadWithSidewalks:
      AddTextureAttribute(block, *mesh.Faces[0], false);
      AddRoadWithSidewalks(block, outline, mesh, vertexBase, meshIndex);
      return;
    case TStreetKind::Crosswalk:
      AddCrosswalkAttribute(block, outline, mesh, vertexBase);
      return;
    case TStreetKind::Sidewalk:
      AddSidewalkStrip(block, outline, mesh, vertexBase);
      return;
    case TStreetKind::Side:
      AddTextureAttribute(block, *mesh.Faces[0], false);
      AddSidewalkStrip(block, outline, mesh, vertexBase);
      return;
  }
}

}  // namespace

long long CleanStreetMeshes(C3DModel& scene) {
  // A mesh the layout passes over adds none of its vertices to it.
  long long vertices = 0;
  std::vector<std::pair<const CMesh*, const SStreetRule*>> outlined;
  for (CMesh* mesh : scene.Meshes) {
    const SStreetRule* rule = FindStreetRule(mesh->Name());
    if (!rule) continue;
    CleanStreetMesh(*mesh);
    if (!FacesFault(*mesh, rule->Textured).empty()) continue;
    vertices += mesh->VertexCount();
    if (rule->MinOutline > 0) outlined.emplace_back(mesh, rule);
  }
  // Outlines walk every face, so they are read only when they could bring the count back
  // within the limit.
  if (vertices <= kMaxStreetVertices) return vertices;
  for (const auto& [mesh, rule] : outlined)
    if (static_cast<int>(mesh->GetPerimeter(rule->Side).size()) < rule->MinOutline)
      vertices -= mesh->VertexCount();
  return vertices;
}

AnsiString PSDLTextureName(const AnsiString& texture) {
  constexpr std::size_t kExtensionLength = 4;
  AnsiString name = texture;
  if (Contains(name, "."))
    name.resize(name.size() > kExtensionLength ? name.size() - kExtensionLength : 0);
  return name;
}

void CheckStreetLayout(C3DModel& scene, const std::vector<AnsiString>& textures) {
  const long long streetVertices = CleanStreetMeshes(scene);
  if (streetVertices > kMaxStreetVertices)
    throw EFormatLimit(
        "The street meshes of the scene hold " + IntToStr(static_cast<int>(streetVertices)) +
        " vertices; a street layout can refer to at most " + IntToStr(kMaxStreetVertices) + ".");
  // The layout's own texture names raise what they cannot store.
  for (const AnsiString& texture : textures) CString(PSDLTextureName(texture));
  for (const CMesh* mesh : scene.Meshes) {
    const SStreetRule* rule = FindStreetRule(mesh->Name());
    if (rule && rule->Numbered) BlockNumber(*mesh);
  }
}

int CreatePSDLFromScene(CPSDL& layout, C3DModel& scene) {
  // Clean every street mesh first, so that the layout is refused before it changes when the
  // street meshes hold more vertices than its references can address.
  CheckStreetLayout(scene, scene.MaterialTextures());

  const int meshCount = scene.Meshes.Count();
  std::vector<const SStreetRule*> rules(meshCount, nullptr);
  for (int i = 0; i < meshCount; ++i) rules[i] = FindStreetRule(scene.Meshes[i]->Name());
  AddSceneTextures(layout, scene);
  CBlockTable blocks(layout);
  int vertexBase = 0;
  for (int i = 0; i < meshCount; ++i) {
    const SStreetRule* rule = rules[i];
    if (!rule) continue;
    const CMesh& mesh = *scene.Meshes[i];
    const int number = rule->Numbered ? BlockNumber(mesh) : 0;
    if (!FacesUsable(mesh, rule->Textured)) continue;
    // An intersection surface takes nothing from its outline, which need not be one loop.
    const bool usesOutline = rule->Perimeter || rule->MinOutline > 0;
    const TEdgeList outline = usesOutline ? mesh.GetPerimeter(rule->Side) : TEdgeList{};
    if (!OutlineHolds(mesh, outline.size(), rule->MinOutline, rule->What)) continue;

    CPSDLBlock& block = blocks.Find(*rule, number);
    const int added = AddObjectVertices(layout, mesh);
    if (rule->Perimeter)
      for (const SEdge& edge : outline) AddPerimeterPoint(block, vertexBase + edge.a, kNoNeighbour);
    AddStreetAttributes(block, *rule, mesh, outline, vertexBase, i);
    blocks.Commit();
    vertexBase += added;
  }

  const int removed = layout.OptimizeVertices();
  layout.BuildIntersectionPerimeters();
  layout.CalcPerimeterNeighbours();
  return removed;
}

void AddSceneTextures(CPSDL& layout, const C3DModel& scene) {
  for (const CMaterial* material : scene.Materials)
    layout.Textures.Emplace()->Assign(PSDLTextureName(material->Texture));
}

int AddObjectVertices(CPSDL& layout, const CMesh& mesh) {
  for (const CVertex* v : mesh.Vertices()) layout.Vertices.Emplace(v->x, v->y, v->z);
  return mesh.VertexCount();
}

int AddTextureAttribute(CPSDLBlock& block, const CFace& face, bool insertFirst) {
  auto texture = std::make_unique<CAttribute_0050_51>(AttributeId::Texture);
  texture->SetTextureIndex(face.material);
  if (insertFirst)
    block.Attributes.Insert(0, std::move(texture));
  else
    block.Attributes.Add(std::move(texture));
  return face.material;
}

void AddTriangleAttribute(CPSDLBlock& block, const CFace& face, int vertexBase, bool ground) {
  constexpr std::uint16_t kGroundTriangle = AttributeId::TriangleFan + 1;
  constexpr std::uint16_t kSurfaceTriangle = AttributeId::IntersectionSurface + 1;
  std::unique_ptr<CAttribute> triangle;
  if (ground)
    triangle = std::make_unique<CAttribute_003x>(kGroundTriangle);
  else
    triangle = std::make_unique<CAttribute_002x>(kSurfaceTriangle);
  AddRefs(*triangle, {face.v0, face.v1, face.v2}, vertexBase);
  block.Attributes.Add(std::move(triangle));
}

void AddRectangleStrip(CPSDLBlock& block, const TEdgeList& outline, int vertexBase) {
  const std::vector<int> p = OutlinePoints(outline);
  const int n = static_cast<int>(p.size());
  auto strip = std::make_unique<CAttribute_001x>(AttributeId::RoadWithoutSidewalks);
  for (int k = 0; k < n / 2; ++k) AddRefs(*strip, {p[(n - k) % n], p[k + 1]}, vertexBase);
  strip->Segments = static_cast<std::uint16_t>(n / 2);
  block.Attributes.Add(std::move(strip));
}

void AddCrosswalkAttribute(CPSDLBlock& block, const TEdgeList& outline, const CMesh& mesh,
                           int vertexBase) {
  constexpr int kCorners = 4;
  if (!OutlineHolds(mesh, outline.size(), kCorners, "crosswalk")) return;
  const std::vector<int> p = OutlinePoints(outline);
  const int last = p.back();
  auto crosswalk = std::make_unique<CAttribute_0024>();
  if (Distance(mesh, last, p[2]) > Distance(mesh, p[1], p[2]))
    AddRefs(*crosswalk, {p[2], p[1], last, p[0]}, vertexBase);
  else
    AddRefs(*crosswalk, {last, p[2], p[0], p[1]}, vertexBase);
  block.Attributes.Insert(std::min(1, block.Attributes.Count()), std::move(crosswalk));
}

void AddSidewalkStrip(CPSDLBlock& block, const TEdgeList& outline, const CMesh& mesh,
                      int vertexBase) {
  constexpr int kRowPoints = 2;
  if (!OutlineHolds(mesh, outline.size(), kRowPoints, "sidewalk")) return;
  std::vector<int> p = OutlinePoints(outline);
  const int n = static_cast<int>(p.size());
  if (mesh.Vertex(p[0]).y > mesh.Vertex(p[1]).y) std::rotate(p.begin(), p.begin() + n / 2, p.end());
  auto strip = std::make_unique<CAttribute_0008x>(AttributeId::Sidewalk);
  AddRefs(*strip, {p[0], p[1]}, vertexBase);
  for (int t = 0; t < (n - 2) / 2; ++t) AddRefs(*strip, {p[n - 1 - t], p[t + 2]}, vertexBase);
  strip->Segments = static_cast<std::uint16_t>(strip->RefCount() / kRowPoints);
  block.Attributes.Add(std::move(strip));
}

void AddRoadWithSidewalks(CPSDLBlock& block, const TEdgeList& outline, const CMesh& mesh,
                          int vertexBase, int meshIndex) {
  constexpr int kRowPoints = 4;
  // The first row and the two further outline points that every later row takes.
  constexpr int kFixedPoints = 6;
  if (!OutlineHolds(mesh, outline.size(), kRowPoints, "road with sidewalks")) return;
  const std::vector<int> p = OutlinePoints(outline);
  const int n = static_cast<int>(p.size());
  auto road = std::make_unique<CAttribute_000x>(AttributeId::RoadWithSidewalks);
  int outer1 = p[0], inner1 = p[1], inner2 = p[2], outer2 = p[3];
  AddRefs(*road, {outer1, inner1, inner2, outer2}, vertexBase);
  const int iterations = (n - kFixedPoints) / 2;
  const CVertexFaces faces(mesh);
  for (int t = 0; t < iterations; ++t) {
    const int nextOuter1 = p[n - 1 - t];
    const int nextOuter2 = p[t + kRowPoints];
    const int nextInner1 = faces.FindOppositeVertex(nextOuter1, inner1, outer1);
    const int nextInner2 = faces.FindOppositeVertex(nextOuter2, inner2, outer2);
    if (nextInner1 < 0 || nextInner2 < 0) {
      ReportRoadGap(mesh, meshIndex, outline, nextOuter1, nextOuter2, t, iterations);
      break;
    }
    AddRefs(*road, {nextOuter1, nextInner1, nextInner2, nextOuter2}, vertexBase);
    outer1 = nextOuter1;
    inner1 = nextInner1;
    inner2 = nextInner2;
    outer2 = nextOuter2;
  }
  road->Segments = static_cast<std::uint16_t>(road->RefCount() / kRowPoints);
  block.Attributes.Add(std::move(road));
}

void AddPerimeterPoint(CPSDLBlock& block, int vertex, int neighbour) {
  if (neighbour < 0 || neighbour > 0xFFFF)
    throw EFormatLimit("The neighbour " + IntToStr(neighbour) +
                       " cannot be stored in a perimeter point: it is 16-bit.");
  block.Perimeters.Emplace(ToRef(vertex), static_cast<std::uint16_t>(neighbour));
}

}  // namespace quenby

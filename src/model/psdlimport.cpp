#include "model/psdlimport.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "formats/psdlattributes.h"
#include "model/color.h"

namespace quenby {

namespace {

// A run of attribute ids that convert alike.
struct SIdRange {
  std::uint16_t First;
  std::uint16_t Last;
  bool Holds(std::uint16_t id) const { return id >= First && id <= Last; }
};
constexpr SIdRange kRoadsIds{0x00, 0x07};
constexpr SIdRange kSidewalkIds{0x08, 0x0F};
constexpr SIdRange kRoadnIds{0x10, 0x17};
constexpr SIdRange kCrosswalkIds{AttributeId::Crosswalk, AttributeId::Crosswalk};
constexpr SIdRange kFanIds{0x28, 0x37};
constexpr SIdRange kDroadIds{0x40, 0x47};
constexpr SIdRange kTextureIds{AttributeId::Texture, AttributeId::TextureHigh};
constexpr SIdRange kGroundFacadeIds{AttributeId::GroundFacade, AttributeId::GroundFacade};
constexpr SIdRange kFacadeIds{AttributeId::Facade, AttributeId::Facade};
constexpr SIdRange kRoofIds{0x60, 0x67};

// Which material a triangle takes: the current material, or the divided road's divider texture
// (the import's first material + the attribute's TextureIndex).
enum class TBase { Current, Divider };

// How a row makes one of its vertices: a copy of the row's reference `Ref` (the midpoint of
// `Ref` and `MidRef` when that is set) raised by `Raise`, with texture coordinates
// u = U + UPerRow * r and v = V + VPerRow * r for row counter r.
struct SRowVertex {
  int Ref;
  int MidRef;
  float Raise;
  float U;
  float UPerRow;
  float V;
  float VPerRow;
};

constexpr int kNoMidpoint = -1;

// u runs with the row counter along the road, v is fixed across it.
constexpr SRowVertex Along(int ref, float v, float raise = 0) {
  return {ref, kNoMidpoint, raise, 0, 1, v, 0};
}
// u is fixed across the road, v runs with the row counter (crosswalk stripes).
constexpr SRowVertex Across(int ref, float u) { return {ref, kNoMidpoint, 0, u, 0, 0, 1}; }
// The midpoint of two references, along the road.
constexpr SRowVertex Middle(int ref, int other, float v) { return {ref, other, 0, 0, 1, v, 0}; }
// A divider vertex: twice the road's u, so the divider texture repeats twice as often.
constexpr SRowVertex Divider(int ref, float v, float raise = 0) {
  return {ref, kNoMidpoint, raise, 0, 2, v, 0};
}

// Two triangles joining the previous row P to the next row N between vertex slots `From` and
// `To`: (P.From, P.To, N.From), (N.From, P.To, N.To).
struct SQuad {
  int From;
  int To;
  TBase Base;
  int Offset;
};

// A triangle within one row (the divider's caps).
struct SRowTriangle {
  std::array<int, 3> Slots;
  TBase Base;
  int Offset;
};

// The shape of a strip attribute: its row width and counter step, the vertices each row makes,
// the triangles between rows, and those within the first row and within every later row.
struct SStripForm {
  int Width = 0;
  int RowStep = 1;
  std::span<const SRowVertex> Vertices;
  std::array<std::span<const SQuad>, 2> Quads;
  std::span<const SRowTriangle> StartCap;
  std::span<const SRowTriangle> EndCap;
};

// Road with sidewalks: kerb outside, road surface on both sides of the centre line m.
namespace roads {
enum { A, B, C, D, E, F, M };
constexpr SRowVertex kVertices[] = {Along(0, 1),    Along(1, 0, kKerbHeight), Along(1, 1),
                                    Along(2, 1),    Along(2, 0, kKerbHeight), Along(3, 1),
                                    Middle(1, 2, 0)};
constexpr SQuad kQuads[] = {{A, B, TBase::Current, 1}, {B, C, TBase::Current, 1},
                            {D, E, TBase::Current, 1}, {E, F, TBase::Current, 1},
                            {C, M, TBase::Current, 0}, {M, D, TBase::Current, 0}};
constexpr SStripForm kForm{4, 1, kVertices, {kQuads}, {}, {}};
}  // namespace roads

namespace sidewalk {
enum { A, B, C };
constexpr SRowVertex kVertices[] = {Along(0, 1), Along(0, 0, kKerbHeight), Along(1, 1)};
constexpr SQuad kQuads[] = {{A, B, TBase::Current, 1}, {B, C, TBase::Current, 1}};
constexpr SStripForm kForm{2, 1, kVertices, {kQuads}, {}, {}};
// A sidewalk with this id whose first two references are equal and below this ends the block.
constexpr std::uint16_t kEndId = 0x0A;
constexpr std::uint16_t kEndRefLimit = 2;
}  // namespace sidewalk

namespace roadn {
enum { A, B };
constexpr SRowVertex kVertices[] = {Along(0, 1), Along(1, 0)};
constexpr SQuad kQuads[] = {{A, B, TBase::Current, 0}};
constexpr SStripForm kForm{2, 1, kVertices, {kQuads}, {}, {}};
}  // namespace roadn

namespace cross {
enum { A, B };
constexpr SRowVertex kVertices[] = {Across(0, 1), Across(1, 0)};
constexpr SQuad kQuads[] = {{B, A, TBase::Current, 2}};
constexpr SStripForm kForm{2, 1, kVertices, {kQuads}, {}, {}};
}  // namespace cross

// Divided road: two carriageways with kerbs and, between refs 2 and 3, a divider that is flat
// (type 1) or a raised box (types 2 and 3) with optional caps at its ends.
namespace droad {
enum { A, B, C, D, E, F, G, H, K, L, KT, LT };
constexpr int kWidth = 6;
constexpr int kRowStep = 3;
constexpr SRowVertex kVertices[] = {Along(0, 1),
                                    Along(1, 0, kKerbHeight),
                                    Along(1, 1),
                                    Along(2, 0),
                                    Along(3, 0),
                                    Along(4, 1),
                                    Along(4, 0, kKerbHeight),
                                    Along(5, 1),
                                    Divider(2, 0),
                                    Divider(3, 1),
                                    Divider(2, 1, kDividerHeight),
                                    Divider(3, 0, kDividerHeight)};
// The row vertices made for each divider type: the road, then k and l, then kt and lt.
constexpr std::array<int, 4> kVertexCount = {8, 10, 12, 12};
constexpr SQuad kRoadQuads[] = {{A, B, TBase::Current, 1}, {B, C, TBase::Current, 1},
                                {F, G, TBase::Current, 1}, {G, H, TBase::Current, 1},
                                {C, D, TBase::Current, 0}, {E, F, TBase::Current, 0}};
constexpr SQuad kFlatDivider[] = {{K, L, TBase::Divider, 1}};
constexpr SQuad kBoxDivider[] = {
    {K, KT, TBase::Divider, 0}, {LT, L, TBase::Divider, 0}, {KT, LT, TBase::Divider, 1}};
constexpr SQuad kShiftedBoxDivider[] = {
    {K, KT, TBase::Divider, 1}, {LT, L, TBase::Divider, 1}, {KT, LT, TBase::Divider, 2}};
constexpr std::array<std::span<const SQuad>, 4> kDividerQuads = {
    std::span<const SQuad>(), kFlatDivider, kBoxDivider, kShiftedBoxDivider};
constexpr SRowTriangle kStartCap[] = {{{LT, KT, K}, TBase::Divider, 3},
                                      {{L, LT, K}, TBase::Divider, 3}};
constexpr SRowTriangle kEndCap[] = {{{K, KT, LT}, TBase::Divider, 0},
                                    {{K, LT, L}, TBase::Divider, 0}};
constexpr int kTypeMask = 3;
constexpr int kBoxType = 2;
constexpr std::uint8_t kStartCapFlag = 0x40;
constexpr std::uint8_t kEndCapFlag = 0x80;
}  // namespace droad

// The kinds that name a block mesh, after the block's first attribute of one of them.
struct SBlockKind {
  SIdRange Ids;
  const char* Name;
};
constexpr SBlockKind kBlockKinds[] = {{kRoadsIds, ":ROADS_"},
                                      {kSidewalkIds, ":SIDE_"},
                                      {kRoadnIds, ":ROADN_"},
                                      {kCrosswalkIds, ":CROSS_"},
                                      {kDroadIds, ":DROAD_"}};
constexpr const char* kPlainBlock = ":BLOCK_";

// The layout vertex with the planar mapping seen from above (an empty entry at the origin).
CVertex Planar(const CVertex3D* p) {
  if (!p) return CVertex();
  CVertex v(p->x, p->y, p->z);
  v.SetUV(p->z * kPlanarMapping, p->x * kPlanarMapping);
  return v;
}

CVertex Midpoint(const CVertex& a, const CVertex& b) {
  return CVertex((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
}

// The vertex numbers of one row, by slot; the divided road's row is the widest.
using TRowSlots = std::array<int, std::size(droad::kVertices)>;
static_assert(std::size(roads::kVertices) <= std::tuple_size_v<TRowSlots>);

// Builds one block's mesh from its attributes.
class CBlockBuilder {
 public:
  CBlockBuilder(const CPSDL& layout, CMesh& mesh, int first, int& current)
      : layout_(layout), mesh_(mesh), first_(first), current_(current) {}

  // Converts the attributes in order, up to the sidewalk that ends the block.
  void Convert(const CPSDLBlock& block) {
    for (const CAttribute* attribute : block.Attributes) {
      if (!attribute) continue;
      if (EndsBlock(*attribute)) return;
      ConvertAttribute(*attribute);
    }
  }

 private:
  using TConvert = void (CBlockBuilder::*)(const CAttribute&);
  struct SConversion {
    SIdRange Ids;
    TConvert Convert;
  };

  static bool EndsBlock(const CAttribute& a) {
    return a.Id == sidewalk::kEndId && a.RefCount() >= 2 && a.Ref(0) == a.Ref(1) &&
           a.Ref(0) < sidewalk::kEndRefLimit;
  }

  void ConvertAttribute(const CAttribute& attribute) {
    // Ids not listed (facade bounds, tunnels) draw nothing.
    static constexpr SConversion kConversions[] = {
        {kTextureIds, &CBlockBuilder::Texture},
        {kRoadsIds, &CBlockBuilder::RoadWithSidewalks},
        {kSidewalkIds, &CBlockBuilder::Sidewalk},
        {kRoadnIds, &CBlockBuilder::RoadWithoutSidewalks},
        {kCrosswalkIds, &CBlockBuilder::Crosswalk},
        {kFanIds, &CBlockBuilder::Fan},
        {kDroadIds, &CBlockBuilder::DividedRoad},
        {kGroundFacadeIds, &CBlockBuilder::GroundFacade},
        {kFacadeIds, &CBlockBuilder::Facade},
        {kRoofIds, &CBlockBuilder::Roof},
    };
    for (const SConversion& c : kConversions)
      if (c.Ids.Holds(attribute.Id)) {
        (this->*c.Convert)(attribute);
        return;
      }
  }

  // Layout vertex `k` with its planar mapping; an index outside the layout's vertices shows
  // their message and raises.
  CVertex LayoutVertex(int k) const { return Planar(layout_.Vertices.Checked(k)); }
  float Height(int index) const { return layout_.Heights.Checked(index)->Value; }
  int AddVertex(const CVertex& v) {
    mesh_.Vertices().Emplace(v);
    return mesh_.VertexCount() - 1;
  }
  void AddFace(int a, int b, int c, int material) { mesh_.Faces.Emplace(a, b, c, material); }

  void Texture(const CAttribute& a) {
    if (const auto* texture = dynamic_cast<const CAttribute_0050_51*>(&a))
      current_ = first_ + texture->GetTextureIndex();
  }
  void RoadWithSidewalks(const CAttribute& a) { Strip(a, roads::kForm, 0); }
  void Sidewalk(const CAttribute& a) { Strip(a, sidewalk::kForm, 0); }
  void RoadWithoutSidewalks(const CAttribute& a) { Strip(a, roadn::kForm, 0); }
  void Crosswalk(const CAttribute& a) { Strip(a, cross::kForm, 0); }

  void DividedRoad(const CAttribute& a) {
    const auto* road = dynamic_cast<const CAttribute_004x*>(&a);
    if (!road) return;
    const int type = road->Flags & droad::kTypeMask;
    const bool box = type >= droad::kBoxType;
    SStripForm form;
    form.Width = droad::kWidth;
    form.RowStep = droad::kRowStep;
    form.Vertices = std::span(droad::kVertices).first(droad::kVertexCount[type]);
    form.Quads = {droad::kRoadQuads, droad::kDividerQuads[type]};
    if (box && (road->Flags & droad::kStartCapFlag)) form.StartCap = droad::kStartCap;
    if (box && (road->Flags & droad::kEndCapFlag)) form.EndCap = droad::kEndCap;
    Strip(a, form, first_ + road->TextureIndex);
  }

  // Rows of references: each whole row makes its vertices, and each pair of consecutive rows is
  // joined by the form's triangles. References past the last whole row are left alone.
  void Strip(const CAttribute& a, const SStripForm& form, int divider) {
    const int rows = a.RefCount() / form.Width;
    const int slots = static_cast<int>(form.Vertices.size());
    TRowSlots previous{}, next{};
    const auto material = [&](TBase base, int offset) {
      return (base == TBase::Current ? current_ : divider) + offset;
    };
    for (int row = 0; row < rows; ++row) {
      const float r = static_cast<float>(row * form.RowStep);
      for (int s = 0; s < slots; ++s)
        next[s] = AddRowVertex(a, row * form.Width, form.Vertices[s], r);
      if (row == 0) {
        AddRowTriangles(form.StartCap, next, material);
      } else {
        for (const auto& quads : form.Quads)
          for (const SQuad& q : quads) {
            const int m = material(q.Base, q.Offset);
            AddFace(previous[q.From], previous[q.To], next[q.From], m);
            AddFace(next[q.From], previous[q.To], next[q.To], m);
          }
        AddRowTriangles(form.EndCap, next, material);
      }
      std::swap(previous, next);
    }
  }

  template <class TMaterial>
  void AddRowTriangles(std::span<const SRowTriangle> triangles, const TRowSlots& row,
                       const TMaterial& material) {
    for (const SRowTriangle& t : triangles)
      AddFace(row[t.Slots[0]], row[t.Slots[1]], row[t.Slots[2]], material(t.Base, t.Offset));
  }

  int AddRowVertex(const CAttribute& a, int rowStart, const SRowVertex& vertexRule, float r) {
    CVertex v = LayoutVertex(a.Ref(rowStart + vertexRule.Ref));
    if (vertexRule.MidRef != kNoMidpoint)
      v = Midpoint(v, LayoutVertex(a.Ref(rowStart + vertexRule.MidRef)));
    v.y += vertexRule.Raise;
    v.SetUV(vertexRule.U + vertexRule.UPerRow * r, vertexRule.V + vertexRule.VPerRow * r);
    return AddVertex(v);
  }

  // Intersection surfaces and triangle fans, on the layout vertices themselves.
  void Fan(const CAttribute& a) {
    const int n = a.RefCount();
    if (n < 3) return;
    const int centre = CheckedRef(a, 0);
    for (int k = 1; k + 1 < n; ++k)
      AddFace(centre, CheckedRef(a, k), CheckedRef(a, k + 1), current_);
  }
  int CheckedRef(const CAttribute& a, int i) const {
    const int k = a.Ref(i);
    layout_.Vertices.Checked(k);
    return k;
  }

  // A wall over the first two references up to `top`, its bottom at `bottom` or, without one,
  // on the layout vertices themselves; u runs 0 to `uRepeat` along it, v 0 to `vRepeat` up.
  void Wall(const CAttribute& a, std::optional<float> bottom, float top, float uRepeat,
            float vRepeat) {
    if (a.RefCount() < 2) return;
    std::array<int, 2> low{}, high{};
    for (int k = 0; k < 2; ++k) {
      CVertex v = LayoutVertex(a.Ref(k));
      if (bottom) v.y = *bottom;
      v.SetUV(uRepeat * k, 0);
      low[k] = AddVertex(v);
      v.y = top;
      v.SetUV(uRepeat * k, vRepeat);
      high[k] = AddVertex(v);
    }
    AddFace(low[0], low[1], high[0], current_);
    AddFace(high[0], low[1], high[1], current_);
  }

  // Stands on the ground: its bottom keeps each layout vertex's own height.
  void GroundFacade(const CAttribute& a) {
    const auto* facade = dynamic_cast<const CAttribute_001c*>(&a);
    if (!facade) return;
    Wall(a, std::nullopt, Height(facade->Height), 1, 1);
  }

  void Facade(const CAttribute& a) {
    const auto* facade = dynamic_cast<const CAttribute_005e*>(&a);
    if (!facade) return;
    const float bottom = Height(facade->Bottom);
    const float top = Height(facade->Top);
    Wall(a, bottom, top, facade->XRepeat, facade->YRepeat);
  }

  void Roof(const CAttribute& a) {
    const auto* roof = dynamic_cast<const CAttribute_006x*>(&a);
    if (!roof) return;
    const float height = Height(roof->Height);
    const int n = a.RefCount();
    std::vector<int> copies(n);
    for (int k = 0; k < n; ++k) {
      CVertex v = LayoutVertex(a.Ref(k));
      v.y = height;
      copies[k] = AddVertex(v);
    }
    for (int k = 1; k + 1 < n; ++k) AddFace(copies[0], copies[k], copies[k + 1], current_);
  }

  const CPSDL& layout_;
  CMesh& mesh_;
  const int first_;
  int& current_;
};

const char* BlockKind(const CPSDLBlock* block) {
  if (!block) return kPlainBlock;
  for (const CAttribute* a : block->Attributes)
    for (const SBlockKind& kind : kBlockKinds)
      if (a && kind.Ids.Holds(a->Id)) return kind.Name;
  return kPlainBlock;
}

AnsiString MeshName(const CPSDL& layout, int b) {
  const CChar* type = layout.BlockTypes.Checked(b);
  return IntToStr(b) + BlockKind(layout.Blocks[b]) + IntToStr(type ? type->Value : kNoBlockType);
}

}  // namespace

void LoadModelFromPSDL(const AnsiString& path, C3DModel& model) {
  CPSDL layout;
  layout.LoadFromFile(path);  // the reader reports its own problems
  layout.JoinStrips();
  const int first = model.Materials.Count();
  AddPSDLMaterials(layout, model);
  AddPSDLMeshes(layout, model, first);
}

void AddPSDLMaterials(const CPSDL& layout, C3DModel& model) {
  for (const CString* texture : layout.Textures) {
    CMaterial* material = model.Materials.Emplace();
    material->Name = material->Texture = texture ? texture->ToString() : AnsiString();
    RandomColor(material->Diffuse);
    material->Shine = 0;
  }
}

void AddPSDLMeshes(const CPSDL& layout, C3DModel& model, int first) {
  int current = first;
  const CMesh* owner = nullptr;
  for (int b = 0; b < layout.Blocks.Count(); ++b) {
    auto mesh = std::make_unique<CMesh>();
    if (owner) {
      mesh->ShareVertices(*owner);
    } else {
      mesh->Vertices().Reserve(layout.Vertices.Count());
      for (const CVertex3D* p : layout.Vertices) mesh->Vertices().Emplace(Planar(p));
    }
    if (const CPSDLBlock* block = layout.Blocks[b])
      CBlockBuilder(layout, *mesh, first, current).Convert(*block);
    mesh->SetName(MeshName(layout, b));
    if (!owner) owner = mesh.get();
    model.Meshes.Add(std::move(mesh));
  }
}

}  // namespace quenby

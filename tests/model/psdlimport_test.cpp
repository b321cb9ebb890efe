/*
 * Checks how the blocks of a layout become meshes: which vertices each strip appends, how its
 * triangles are wound and which material index they carry. MakeLayout, AddBlock and Add build a
 * layout in memory, Import converts it, and Faces, Materials and ExpectAppended reduce a mesh to
 * plain values that can be compared. The last two tests start from the bytes of a file and go
 * through LoadModelFromPSDL instead. The block meshes share one vertex list, with the layout's own
 * vertices first and the appended ones after them in block order, so expected face indices are
 * mostly offsets from N.
 */
#include "model/psdlimport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "formats/psdlattributes.h"
#include "model/color.h"
#include "platform/random.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

// Layout vertex i lies at (i, 1, 10 + i), so a vertex's numbers name its reference.
constexpr int kLayoutVertices = 12;
constexpr int N = kLayoutVertices;  // the first vertex a block appends
// The values of height entries 0 and 1. Both differ from 1, the y of the layout vertices, so the y
// of an appended vertex tells whether it came from a height or from its reference.
constexpr float kLow = 3;
constexpr float kHigh = 7.5f;

// An expected vertex: its position, then its texture coordinates.
struct SV {
  float x, y, z, u, v;
};
// A face as three vertex indices and a material. The defaulted comparison lets a test compare
// whole lists, where the order of the faces and of the corners in each face counts too.
struct SF {
  int a, b, c, material;
  bool operator==(const SF&) const = default;
};

// gtest finds this operator through the namespace of SF and prints a differing face as "(12, 13,
// 14 m0)" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const SF& f) {
  return os << "(" << f.a << ", " << f.b << ", " << f.c << " m" << f.material << ")";
}

// The layout has no blocks yet. The textures are named tex0, tex1 and so on, and a test that only
// looks at material indices can leave them out, because the faces carry plain numbers.
std::unique_ptr<CPSDL> MakeLayout(int textures = 0) {
  auto layout = std::make_unique<CPSDL>();
  for (int i = 0; i < kLayoutVertices; ++i)
    layout->Vertices.Emplace(static_cast<float>(i), 1.0f, 10.0f + i);
  layout->Heights.Emplace()->Value = kLow;
  layout->Heights.Emplace()->Value = kHigh;
  for (int t = 0; t < textures; ++t) layout->Textures.Emplace(AnsiString("tex") + IntToStr(t));
  return layout;
}

// A new block with its block type.
CPSDLBlock& AddBlock(CPSDL& layout, std::uint8_t type = BlockType::Road) {
  // Block types are matched to blocks by index, so every block needs its own entry here. A missing
  // one ends the import, as the test of indices outside their lists shows.
  layout.BlockTypes.Emplace()->Value = type;
  layout.PropRules.Emplace();
  return *layout.Blocks.Emplace();
}

// A new attribute of the class that `id` selects, with these references.
template <class T = CAttribute>
T& Add(CPSDLBlock& block, std::uint16_t id, std::initializer_list<std::uint16_t> refs = {}) {
  block.Attributes.Add(MakeAttribute(id));
  // The cast is to a reference, so an id that makes another class than T throws std::bad_cast and
  // fails the test at once instead of writing to the wrong fields.
  T& attribute = dynamic_cast<T&>(*block.Attributes.Last());
  for (std::uint16_t r : refs) attribute.AddRef(r);
  return attribute;
}

// Texture t selects material first + t for the strips that follow it, so the call must come before
// the strips it is meant for.
void AddTexture(CPSDLBlock& block, int t) {
  Add<CAttribute_0050_51>(block, AttributeId::Texture).SetTextureIndex(t);
}

// `first` is the material index that texture 0 gets. No materials are added to the model, since
// the import only writes their indices into the faces.
std::unique_ptr<C3DModel> Import(const CPSDL& layout, int first = 0) {
  auto model = std::make_unique<C3DModel>();
  AddPSDLMeshes(layout, *model, first);
  return model;
}

// The faces stay in the order in which the import made them, so the expected lists also fix the
// order of the strips within a block.
std::vector<SF> Faces(const CMesh& mesh) {
  std::vector<SF> faces;
  for (const CFace* f : mesh.Faces) faces.push_back({f->v0, f->v1, f->v2, f->material});
  return faces;
}

std::vector<int> Materials(const CMesh& mesh) {
  std::vector<int> materials;
  for (const CFace* f : mesh.Faces) materials.push_back(f->material);
  return materials;
}

// The vertices that blocks appended after the layout's own.
void ExpectAppended(const CMesh& mesh, const std::vector<SV>& expected) {
  // The exact count also catches vertices that should not have been appended. A failed ASSERT
  // leaves only this helper, which keeps the loop from reading past the list, and the calling test
  // goes on.
  ASSERT_EQ(mesh.VertexCount(), N + static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CVertex& v = mesh.Vertex(N + static_cast<int>(i));
    const SV& e = expected[i];
    SCOPED_TRACE(testing::Message() << "appended vertex " << i);
    EXPECT_FLOAT_EQ(v.x, e.x);
    EXPECT_FLOAT_EQ(v.y, e.y);
    EXPECT_FLOAT_EQ(v.z, e.z);
    EXPECT_FLOAT_EQ(v.u, e.u);
    EXPECT_FLOAT_EQ(v.v, e.v);
  }
}

TEST(PSDLImport, EveryBlockMeshSharesOneListThatStartsWithTheLayoutVertices) {
  auto layout = MakeLayout(2);
  Add(AddBlock(*layout), 0x10, {0, 1, 2, 3});
  // A block without attributes still gets a mesh, so mesh i belongs to block i.
  AddBlock(*layout);
  Add(AddBlock(*layout), 0x10, {4, 5, 6, 7});
  C3DModel model;
  // The seed is set just before the materials are made, so that the same colours can be drawn
  // again further down.
  RandomSeed(11);
  AddPSDLMaterials(*layout, model);
  AddPSDLMeshes(*layout, model, 0);

  ASSERT_EQ(model.Materials.Count(), 2);
  ASSERT_EQ(model.Meshes.Count(), 3);
  const CMesh& first = *model.Meshes[0];
  for (const CMesh* mesh : model.Meshes) {
    EXPECT_TRUE(mesh->SharesVerticesWith(first));
    EXPECT_FLOAT_EQ(mesh->Center.x + mesh->Center.y + mesh->Center.z, 0);
    EXPECT_FALSE(mesh->Transformation.UseMatrix);
  }
  // Each of the two roads has two rows of two vertices, which makes 8. The empty block between
  // them adds none.
  ASSERT_EQ(first.VertexCount(), N + 8);
  for (int i = 0; i < N; ++i) {
    const CVertex& v = first.Vertex(i);
    EXPECT_EQ(v.x, static_cast<float>(i));
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(v.z, 10.0f + i);
    // u comes from z and v from x, both times 0.1. Vertex 3 at (3, 1, 13) gets u = 1.3 and v =
    // 0.3.
    EXPECT_FLOAT_EQ(v.u, (10.0f + i) * 0.1f);  // planar, seen from above
    EXPECT_FLOAT_EQ(v.v, i * 0.1f);
    EXPECT_EQ(v.nx + v.ny + v.nz, 0);
  }
  // The third block's rows were appended after the first block's.
  EXPECT_EQ(Faces(*model.Meshes[2])[0], (SF{N + 4, N + 5, N + 6, 0}));
  EXPECT_FLOAT_EQ(first.Vertex(N + 4).x, 4);

  // The same seed replays the same numbers. The colours match only if the import draws one colour
  // per texture, in texture order, and no other random number in between.
  RandomSeed(11);
  std::array<TColor4, 2> colours{kWhite, kWhite};
  for (TColor4& c : colours) RandomColor(c);
  for (int t = 0; t < 2; ++t) {
    const CMaterial& m = *model.Materials[t];
    EXPECT_EQ(m.Name, "tex" + IntToStr(t));
    EXPECT_EQ(m.Texture, m.Name);
    EXPECT_EQ(m.Diffuse, colours[t]);
    EXPECT_EQ(m.Ambient, kWhite);
    EXPECT_EQ(m.Specular, kWhite);
    EXPECT_EQ(m.Shine, 0);
  }
}

// Each row takes two references, and row r gets u = r with v = 1 on the first vertex and 0 on the
// second. Two neighbouring rows (a, b) and (c, d) give the triangles a b c and c b d, so three
// rows give four.
TEST(PSDLImport, RoadWithoutSidewalksRunsItsTextureAlongTheRows) {
  auto layout = MakeLayout();
  Add(AddBlock(*layout), 0x10, {0, 1, 2, 3, 4, 5});
  auto model = Import(*layout);
  const CMesh& mesh = *model->Meshes[0];
  ExpectAppended(mesh, {{0, 1, 10, 0, 1},
                        {1, 1, 11, 0, 0},
                        {2, 1, 12, 1, 1},
                        {3, 1, 13, 1, 0},
                        {4, 1, 14, 2, 1},
                        {5, 1, 15, 2, 0}});
  EXPECT_EQ(Faces(mesh), (std::vector<SF>{{N + 0, N + 1, N + 2, 0},
                                          {N + 2, N + 1, N + 3, 0},
                                          {N + 2, N + 3, N + 4, 0},
                                          {N + 4, N + 3, N + 5, 0}}));
}

// Each row takes four references and makes seven vertices. The two inner references appear twice,
// once raised by the kerb height and once on the road, and the seventh vertex lies halfway between
// them: references 1 and 2 at x = 1 and 2 give 1.5, and z = 11 and 12 give 11.5.
TEST(PSDLImport, RoadWithSidewalksRaisesItsKerbsAndSplitsAtTheCentreLine) {
  auto layout = MakeLayout();
  CPSDLBlock& block = AddBlock(*layout);
  AddTexture(block, 1);
  Add(block, 0x00, {0, 1, 2, 3, 4, 5, 6, 7});
  auto model = Import(*layout, 2);  // current material 3, sidewalks 4
  const CMesh& mesh = *model->Meshes[0];
  const float kerb = 1 + kKerbHeight;
  ExpectAppended(mesh, {{0, 1, 10, 0, 1},
                        {1, kerb, 11, 0, 0},
                        {1, 1, 11, 0, 1},
                        {2, 1, 12, 0, 1},
                        {2, kerb, 12, 0, 0},
                        {3, 1, 13, 0, 1},
                        {1.5f, 1, 11.5f, 0, 0},  // the centre line
                        {4, 1, 14, 1, 1},
                        {5, kerb, 15, 1, 0},
                        {5, 1, 15, 1, 1},
                        {6, 1, 16, 1, 1},
                        {6, kerb, 16, 1, 0},
                        {7, 1, 17, 1, 1},
                        {5.5f, 1, 15.5f, 1, 0}});
  // P and Q are the first vertices of the two rows, seven apart. Six bands between the rows give
  // two triangles each: four bands for the sidewalks with their kerbs, then one on either side of
  // the centre line.
  const int P = N, Q = N + 7;  // rows: a b c d e f m
  EXPECT_EQ(Faces(mesh), (std::vector<SF>{{P + 0, P + 1, Q + 0, 4},
                                          {Q + 0, P + 1, Q + 1, 4},
                                          {P + 1, P + 2, Q + 1, 4},
                                          {Q + 1, P + 2, Q + 2, 4},
                                          {P + 3, P + 4, Q + 3, 4},
                                          {Q + 3, P + 4, Q + 4, 4},
                                          {P + 4, P + 5, Q + 4, 4},
                                          {Q + 4, P + 5, Q + 5, 4},
                                          {P + 2, P + 6, Q + 2, 3},
                                          {Q + 2, P + 6, Q + 6, 3},
                                          {P + 6, P + 3, Q + 6, 3},
                                          {Q + 6, P + 3, Q + 3, 3}}));
}

// With current material 0 the sidewalk gets 1 and the crosswalk 2, which shows their offsets from
// the current material. A sidewalk row makes three vertices from two references, because the first
// one is also copied at kerb height.
TEST(PSDLImport, SidewalkAndCrosswalkRows) {
  auto layout = MakeLayout();
  CPSDLBlock& block = AddBlock(*layout);
  Add<CAttribute_0008x>(block, 0x08, {0, 1, 2, 3});
  Add<CAttribute_0024>(block, AttributeId::Crosswalk, {4, 5, 6, 7});
  auto model = Import(*layout);
  const CMesh& mesh = *model->Meshes[0];
  const float kerb = 1 + kKerbHeight;
  ExpectAppended(mesh, {// sidewalk: a, kerb top, c
                        {0, 1, 10, 0, 1},
                        {0, kerb, 10, 0, 0},
                        {1, 1, 11, 0, 1},
                        {2, 1, 12, 1, 1},
                        {2, kerb, 12, 1, 0},
                        {3, 1, 13, 1, 1},
                        // crosswalk: u across, v along
                        {4, 1, 14, 1, 0},
                        {5, 1, 15, 0, 0},
                        {6, 1, 16, 1, 1},
                        {7, 1, 17, 0, 1}});
  // The crosswalk starts after the sidewalk's two rows of three vertices. Its triangles begin at
  // the second vertex of a row, so they are wound the other way round from those of a road.
  const int C = N + 6;
  EXPECT_EQ(Faces(mesh), (std::vector<SF>{{N + 0, N + 1, N + 3, 1},
                                          {N + 3, N + 1, N + 4, 1},
                                          {N + 1, N + 2, N + 4, 1},
                                          {N + 4, N + 2, N + 5, 1},
                                          {C + 1, C + 0, C + 3, 2},
                                          {C + 3, C + 0, C + 2, 2}}));
}

// Runs the surfaces that are not roads through one block, so the expected lists also show that
// each starts where the one before it stopped. The fan appends no vertices and is therefore
// missing from the first list.
TEST(PSDLImport, FansFacadesAndRoofs) {
  auto layout = MakeLayout();
  CPSDLBlock& block = AddBlock(*layout, BlockType::Ground);
  Add<CAttribute_002x>(block, AttributeId::IntersectionSurface, {0, 1, 2, 3});
  auto& ground = Add<CAttribute_001c>(block, AttributeId::GroundFacade, {2, 5});
  ground.Height = 1;
  // The repeats become the largest texture coordinates: XRepeat 4 is u at the second vertex and
  // YRepeat 2 is v at the top. The groundlevel facade has no repeats and runs from 0 to 1.
  auto& facade = Add<CAttribute_005e>(block, AttributeId::Facade, {2, 5});
  facade.Bottom = 0;
  facade.Top = 1;
  facade.XRepeat = 4;
  facade.YRepeat = 2;
  auto& roof = Add<CAttribute_006x>(block, AttributeId::Roof, {0, 1, 2, 3, 4});
  roof.Height = 1;
  // The tunnel and the facade bounds add neither vertices nor faces: both expected lists end with
  // the roof.
  Add<CAttribute_0048>(block, AttributeId::Tunnel, {0, 1, 2, 3, 4, 5});
  Add<CAttribute_003c>(block, AttributeId::FacadeBounds, {0, 1});
  auto model = Import(*layout);
  const CMesh& mesh = *model->Meshes[0];
  EXPECT_EQ(mesh.Name(), "0:BLOCK_4");
  ExpectAppended(mesh, {// groundlevel facade: bottom on the layout vertex, top at the height
                        {2, 1, 12, 0, 0},
                        {2, kHigh, 12, 0, 1},
                        {5, 1, 15, 1, 0},
                        {5, kHigh, 15, 1, 1},
                        // facade between two heights with its repeats
                        {2, kLow, 12, 0, 0},
                        {2, kHigh, 12, 0, 2},
                        {5, kLow, 15, 4, 0},
                        {5, kHigh, 15, 4, 2},
                        // roof copies at the roof height with the planar mapping
                        {0, kHigh, 10, 1.0f, 0},
                        {1, kHigh, 11, 1.1f, 0.1f},
                        {2, kHigh, 12, 1.2f, 0.2f},
                        {3, kHigh, 13, 1.3f, 0.3f},
                        {4, kHigh, 14, 1.4f, 0.4f}});
  // First vertices of the groundlevel facade, the facade and the roof. The two facades take four
  // vertices each, and the roof's five give three triangles, all starting at its first vertex.
  const int F = N, G = N + 4, R = N + 8;
  EXPECT_EQ(Faces(mesh), (std::vector<SF>{// the fan lies on the layout vertices themselves
                                          {0, 1, 2, 0},
                                          {0, 2, 3, 0},
                                          {F + 0, F + 2, F + 1, 0},
                                          {F + 1, F + 2, F + 3, 0},
                                          {G + 0, G + 2, G + 1, 0},
                                          {G + 1, G + 2, G + 3, 0},
                                          {R + 0, R + 1, R + 2, 0},
                                          {R + 0, R + 2, R + 3, 0},
                                          {R + 0, R + 3, R + 4, 0}}));
}

// Flags holds the divider type in its two low bits, 0x40 for the start cap and 0x80 for the end
// cap. The texture index is the T in the material sums below.
CAttribute_004x& AddDividedRoad(CPSDLBlock& block, std::uint8_t flags, int rows) {
  auto& road = Add<CAttribute_004x>(block, AttributeId::DividedRoad);
  // A row takes six references. They wrap at N so that a third row, references 12 to 17, uses
  // vertices 0 to 5 again and stays inside the layout.
  for (int i = 0; i < 6 * rows; ++i) road.AddRef(static_cast<std::uint16_t>(i % N));
  road.Flags = flags;
  road.TextureIndex = 2;
  return road;
}

// Six references give twelve vertices per row. References 1 and 4 are doubled for the kerbs, and
// references 2 and 3 appear three times: on the road, at the foot of the divider and on its top.
TEST(PSDLImport, DividedRoadWithARaisedDividerAndBothCaps) {
  auto layout = MakeLayout();
  AddDividedRoad(AddBlock(*layout), 0x02 | 0x40 | 0x80, 2);
  auto model = Import(*layout);
  const CMesh& mesh = *model->Meshes[0];
  EXPECT_EQ(mesh.Name(), "0:DROAD_8");
  const float kerb = 1 + kKerbHeight, top = 1 + kDividerHeight;
  // Rows: a b c d e f g h on the road (u = r, r grows by 3), k l kt lt on the divider (u = 2r).
  ExpectAppended(mesh,
                 {{0, 1, 10, 0, 1}, {1, kerb, 11, 0, 0}, {1, 1, 11, 0, 1},     {2, 1, 12, 0, 0},
                  {3, 1, 13, 0, 0}, {4, 1, 14, 0, 1},    {4, kerb, 14, 0, 0},  {5, 1, 15, 0, 1},
                  {2, 1, 12, 0, 0}, {3, 1, 13, 0, 1},    {2, top, 12, 0, 1},   {3, top, 13, 0, 0},
                  {6, 1, 16, 3, 1}, {7, kerb, 17, 3, 0}, {7, 1, 17, 3, 1},     {8, 1, 18, 3, 0},
                  {9, 1, 19, 3, 0}, {10, 1, 20, 3, 1},   {10, kerb, 20, 3, 0}, {11, 1, 21, 3, 1},
                  {8, 1, 18, 6, 0}, {9, 1, 19, 6, 1},    {8, top, 18, 6, 1},   {9, top, 19, 6, 0}});
  const int P = N, Q = N + 12;
  // The names follow the order of the vertices within a row, so P + kt is vertex 10 of the first
  // row. The enum is unscoped because its values are added to plain ints.
  enum { a, b, c, d, e, f, g, h, k, l, kt, lt };
  EXPECT_EQ(Faces(mesh),
            (std::vector<SF>{// start cap, first + T + 3
                             {P + lt, P + kt, P + k, 5},
                             {P + l, P + lt, P + k, 5},
                             // kerbs and sidewalks, current + 1
                             {P + a, P + b, Q + a, 1},
                             {Q + a, P + b, Q + b, 1},
                             {P + b, P + c, Q + b, 1},
                             {Q + b, P + c, Q + c, 1},
                             {P + f, P + g, Q + f, 1},
                             {Q + f, P + g, Q + g, 1},
                             {P + g, P + h, Q + g, 1},
                             {Q + g, P + h, Q + h, 1},
                             // carriageways, current
                             {P + c, P + d, Q + c, 0},
                             {Q + c, P + d, Q + d, 0},
                             {P + e, P + f, Q + e, 0},
                             {Q + e, P + f, Q + f, 0},
                             // divider sides first + T, top first + T + 1
                             {P + k, P + kt, Q + k, 2},
                             {Q + k, P + kt, Q + kt, 2},
                             {P + lt, P + l, Q + lt, 2},
                             {Q + lt, P + l, Q + l, 2},
                             {P + kt, P + lt, Q + kt, 3},
                             {Q + kt, P + lt, Q + lt, 3},
                             // end cap, first + T
                             {Q + k, Q + kt, Q + lt, 2},
                             {Q + k, Q + lt, Q + l, 2}}));
}

// Checks the counts and materials that each divider type gives, without positions. The vertices
// per row tell the types apart: 8 without a divider, 10 with a flat one, which adds two, and 12
// when it also has a top.
TEST(PSDLImport, DividedRoadDividerTypesAndCaps) {
  // The part that all divider types share between two rows: eight sidewalk triangles with current
  // + 1, then four carriageway triangles with the current material.
  const std::vector<int> road = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  // Puts one such stretch of road between two lists. The case with three rows nests the call,
  // because two stretches follow each other, each with its divider and end cap: 20 triangles
  // twice.
  const auto with = [&](std::vector<int> before, std::vector<int> after) {
    before.insert(before.end(), road.begin(), road.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  struct SCase {
    std::uint8_t Flags;
    int Rows;
    int VerticesPerRow;
    std::vector<int> Materials;  // T = 2, first 0, current 0
  };
  const SCase cases[] = {
      {0x00 | 0xC0, 2, 8, road},  // no divider, caps need a raised one
      {0x01 | 0xC0, 2, 10, with({}, {3, 3})},
      {0x02, 2, 12, with({}, {2, 2, 2, 2, 3, 3})},
      {0x03 | 0x40, 2, 12, with({6, 6}, {3, 3, 3, 3, 4, 4})},
      // the end cap follows every row after the first
      {0x02 | 0x80, 3, 12, with(with({}, {2, 2, 2, 2, 3, 3, 2, 2}), {2, 2, 2, 2, 3, 3, 2, 2})},
      {0x00, 1, 8, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << int(c.Flags) << ", rows " << c.Rows);
    auto layout = MakeLayout();
    AddDividedRoad(AddBlock(*layout), c.Flags, c.Rows);
    auto model = Import(*layout);
    const CMesh& mesh = *model->Meshes[0];
    // A single row still appends its vertices, as the last case shows, but has no second row to
    // join, so it makes no faces.
    EXPECT_EQ(mesh.VertexCount(), N + c.Rows * c.VerticesPerRow);
    if (c.Flags == (0x03 | 0x40)) {
      // Type 3 moves the divider textures up by one; the start cap keeps first + T + 3.
      EXPECT_EQ(Materials(mesh),
                (std::vector<int>{5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 3, 3, 3, 3, 4, 4}));
    } else {
      EXPECT_EQ(Materials(mesh), c.Materials);
    }
  }
}

// The import starts with material `first`, here 5. The second block's texture 2 makes it 5 + 2 =
// 7, the third block names no texture and keeps 7, and the fourth gets 5 + 256 = 261. An index
// beyond the layout's three textures is taken as it is.
TEST(PSDLImport, TheCurrentMaterialCarriesOverFromBlockToBlock) {
  auto layout = MakeLayout(3);
  Add(AddBlock(*layout), 0x10, {0, 1, 2, 3});
  CPSDLBlock& second = AddBlock(*layout);
  AddTexture(second, 2);
  Add(second, 0x10, {0, 1, 2, 3});
  Add(AddBlock(*layout), 0x10, {0, 1, 2, 3});
  CPSDLBlock& fourth = AddBlock(*layout);
  Add<CAttribute_0050_51>(fourth, AttributeId::TextureHigh).Value = 1;  // texture 256
  Add(fourth, 0x10, {0, 1, 2, 3});
  auto model = Import(*layout, 5);
  const std::vector<int> expected[] = {{5, 5}, {7, 7}, {7, 7}, {261, 261}};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(Materials(*model->Meshes[b]), expected[b]) << b;
}

// A sidewalk is an end mark only with id 0x0A and two equal first references that are both 0 or
// both 1. Other equal pairs, unequal ones and the ids 0x08 and 0x0B give an ordinary sidewalk.
TEST(PSDLImport, ASidewalkMarkedAsTheEndStopsTheBlock) {
  struct SCase {
    std::uint16_t Id;
    std::uint16_t First, Second;
    bool Ends;
  };
  const SCase cases[] = {
      {0x0A, 0, 0, true},  {0x0A, 1, 1, true},  {0x0A, 2, 2, false},
      {0x0A, 0, 1, false}, {0x0B, 0, 0, false}, {0x08, 1, 1, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.Id << " refs " << c.First << ", " << c.Second);
    auto layout = MakeLayout(2);
    CPSDLBlock& block = AddBlock(*layout);
    Add(block, 0x10, {0, 1, 2, 3});
    Add<CAttribute_0008x>(block, c.Id, {c.First, c.Second, 4, 5});
    // These two attributes come after the possible end mark. When the block ends there, the
    // texture is not selected either, so the next block still draws with material 0.
    AddTexture(block, 1);
    Add(block, 0x10, {0, 1, 2, 3});
    Add(AddBlock(*layout), 0x10, {0, 1, 2, 3});
    auto model = Import(*layout);
    EXPECT_EQ(model->Meshes[0]->Name(), "0:ROADN_8");
    // Without an end, the road's two faces with 0 are followed by four sidewalk faces with 0 + 1,
    // then by two road faces with the newly selected material 1.
    const std::vector<int> first =
        c.Ends ? std::vector<int>{0, 0} : std::vector<int>{0, 0, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(Materials(*model->Meshes[0]), first);
    EXPECT_EQ(Materials(*model->Meshes[1]),
              (c.Ends ? std::vector<int>{0, 0} : std::vector<int>{1, 1}));
  }
}

// A name is made of the block index, the kind and the block type. The kind comes from the first
// attribute that is a road kind, so 0x50 is passed over and 0x08 gives SIDE before 0x00 is looked
// at. A block without any is BLOCK. The low bits of an id do not matter: 0x12 counts as 0x10 and
// 0x47 as 0x40.
TEST(PSDLImport, MeshNamesTellTheFirstRoadKindAndTheBlockType) {
  auto layout = MakeLayout(1);
  const std::vector<std::vector<std::uint16_t>> blocks = {
      {0x50, 0x08, 0x00},  // a texture is no road kind
      {0x28, 0x1C, 0x60, 0x3C}, {0x24, 0x10}, {0x12, 0x00}, {0x03}, {0x47, 0x08}, {0x0A},
  };
  for (const auto& ids : blocks) {
    CPSDLBlock& block = AddBlock(*layout, 16);
    // The attributes get no references. The import must name such blocks and pass over their empty
    // strips without reading a first row.
    for (std::uint16_t id : ids) block.Attributes.Add(MakeAttribute(id));
  }
  // This is the crosswalk block's entry. The list keeps its length, so the index stays valid, and
  // the name gets 99 as its type.
  layout->BlockTypes.Put(2, nullptr);  // an entry without a value
  auto model = Import(*layout);
  std::vector<AnsiString> names;
  for (const CMesh* mesh : model->Meshes) names.push_back(mesh->Name());
  EXPECT_EQ(names, (std::vector<AnsiString>{"0:SIDE_16", "1:BLOCK_16", "2:CROSS_99", "3:ROADN_16",
                                            "4:ROADS_16", "5:DROAD_16", "6:SIDE_16"}));
}

// The number of rows is the number of references div the references per row, and the rest is
// ignored. Ten references at four per row make two rows, which is 14 vertices and 12 faces. One
// whole row keeps its vertices but gives no face.
TEST(PSDLImport, StripsConvertTheirWholeRowsOnly) {
  struct SCase {
    const char* Name;
    std::uint16_t Id;
    int Refs;
    int Vertices;
    int Faces;
  };
  const SCase cases[] = {
      {"road without sidewalks, 2.5 rows", 0x10, 5, 4, 2},
      {"road without sidewalks, half a row", 0x10, 1, 0, 0},
      {"road with sidewalks, 1.75 rows", 0x00, 7, 7, 0},
      {"road with sidewalks, 2.5 rows", 0x00, 10, 14, 12},
      {"sidewalk, 1.5 rows", 0x08, 3, 3, 0},
      {"crosswalk, 1.5 rows", 0x24, 3, 2, 0},
      {"divided road, 2 rows and one", 0x40, 13, 16, 12},
      {"divided road, under one row", 0x40, 5, 0, 0},
      {"fan of two", 0x28, 2, 0, 0},
      {"roof of two", 0x60, 2, 2, 0},
      {"facade on one vertex", 0x5E, 1, 0, 0},
      {"groundlevel facade on no vertex", 0x1C, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::ScriptedDialogs dialogs;
    auto layout = MakeLayout();
    CAttribute& a = Add(AddBlock(*layout), c.Id);
    // The longer divided road ends with reference 12, which is outside the layout. It belongs to
    // no whole row, so it must not be looked up, and the check for messages below would notice if
    // it were.
    for (int i = 0; i < c.Refs; ++i) a.AddRef(static_cast<std::uint16_t>(i));
    auto model = Import(*layout);
    EXPECT_EQ(model->Meshes[0]->VertexCount(), N + c.Vertices);
    EXPECT_EQ(model->Meshes[0]->FaceCount(), c.Faces);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

// Each case damages the middle one of three blocks. The message names the list, the index and the
// count, and the EListError leaves AddPSDLMeshes, so the third block is not reached.
TEST(PSDLImport, AnIndexOutsideItsListShowsTheListAndEndsTheImport) {
  struct SCase {
    const char* Name;
    // A plain function pointer is enough because the lambdas capture nothing. It gets the layout
    // as well, since the last case shortens a list outside the block.
    void (*Damage)(CPSDL&, CPSDLBlock&);
    const char* Message;
  };
  const SCase cases[] = {
      {"road reference",
       [](CPSDL&, CPSDLBlock& b) {
         // 12 is the first index past the twelve vertices, so this case tests the exact border, as
         // does height 2 of 2 further down.
         Add(b, 0x10, {0, 1, 2, 12});
       },
       "Vertices index of bound 12 of 12"},
      {"midpoint reference",
       [](CPSDL&, CPSDLBlock& b) {
         Add<CAttribute_000x>(b, 0x00, {0, 1, 40, 3});
       },
       "Vertices index of bound 40 of 12"},
      {"fan reference",
       [](CPSDL&, CPSDLBlock& b) {
         Add<CAttribute_002x>(b, 0x28, {0, 1, 2, 65535});
       },
       "Vertices index of bound 65535 of 12"},
      {"roof height",
       [](CPSDL&, CPSDLBlock& b) {
         Add<CAttribute_006x>(b, 0x60, {0, 1, 2}).Height = 2;
       },
       "Heights index of bound 2 of 2"},
      {"facade top",
       [](CPSDL&, CPSDLBlock& b) {
         Add<CAttribute_005e>(b, 0x5E, {0, 1}).Top = 9;
       },
       "Heights index of bound 9 of 2"},
      {"groundlevel facade height",
       [](CPSDL&, CPSDLBlock& b) {
         Add<CAttribute_001c>(b, 0x1C, {0, 1}).Height = 300;
       },
       "Heights index of bound 300 of 2"},
      {"block type",
       [](CPSDL& l, CPSDLBlock&) {
         while (l.BlockTypes.Count() > 1) l.BlockTypes.Delete(1);
       },
       "BlockTypes index of bound 1 of 1"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::ScriptedDialogs dialogs;
    auto layout = MakeLayout();
    Add(AddBlock(*layout), 0x10, {0, 1, 2, 3});
    // The reference is used after the next block has been added, which relies on the list keeping
    // its blocks in place while it grows.
    CPSDLBlock& damaged = AddBlock(*layout);
    Add(AddBlock(*layout), 0x10, {0, 1, 2, 3});
    c.Damage(*layout, damaged);
    C3DModel model;
    EXPECT_THROW(AddPSDLMeshes(*layout, model, 0), EListError);
    // Comparing the whole list shows that the fault is reported once and that nothing after it is
    // tried.
    EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{c.Message});
    // The damaged block leaves no half-made mesh behind.
    EXPECT_EQ(model.Meshes.Count(), 1);  // the blocks before stay
  }
}

// A layout file of six vertices, one texture and one road block whose two strips share a row.
test::Bytes RoadFile() {
  test::ByteBuilder b;
  b.Text("PSD0").U32(2).U32(6);
  // The same pattern as in MakeLayout, but with six vertices, so here appended vertices start at 6
  // and not at N.
  for (int i = 0; i < 6; ++i) b.F32(static_cast<float>(i)).F32(1).F32(10.0f + i);
  b.U32(0);                                              // heights
  // The string length of 5 counts the closing zero.
  b.U32(2).U8(5).Text("road").U8(0);                     // textures + 1, then "road"
  b.U32(2).U32(0);                                       // blocks + 1, Unknown0
  // The attributes below take 2 + 5 + 5 words. This number must change with them.
  b.U32(0).U32(12);                                      // no perimeter, 12 words of attributes
  b.U16(0x50).U16(1);                                    // texture 0
  b.U16(0x12).U16(0).U16(1).U16(2).U16(3);               // rows (0, 1), (2, 3)
  // The id is 0x12 with the bit 0x80 set, which marks the end of the block's attributes.
  b.U16(0x92).U16(2).U16(3).U16(4).U16(5);               // rows (2, 3), (4, 5); the last attribute
  b.U8(0).U8(BlockType::Road).U8(kBlockTypesEnd).U8(0);  // block types, prop rules
  b.Repeat(0, 36).U32(0).U32(0);                         // vectors, Unknown1, no paths
  return b;
}

// The strips share row (2, 3). Converted one by one they would append four rows, 8 vertices, and
// the second strip's faces would start at a copy of that row.
TEST(PSDLImport, LoadingAFileJoinsItsStripsFirst) {
  test::TempDir dir;
  test::WriteBytes(dir / "city.psdl", RoadFile());
  C3DModel model;
  LoadModelFromPSDL(dir / "city.psdl", model);
  ASSERT_EQ(model.Materials.Count(), 1);
  EXPECT_EQ(model.Materials[0]->Texture, "road");
  ASSERT_EQ(model.Meshes.Count(), 1);
  const CMesh& mesh = *model.Meshes[0];
  EXPECT_EQ(mesh.Name(), "0:ROADN_8");
  // One strip of three rows: the shared row is made once.
  EXPECT_EQ(mesh.VertexCount(), 6 + 6);
  EXPECT_EQ(Faces(mesh),
            (std::vector<SF>{{6, 7, 8, 0}, {8, 7, 9, 0}, {8, 9, 10, 0}, {10, 9, 11, 0}}));
}

// A missing file leaves the model empty and throws nothing. A cut one may stop at any point but
// must not give more than the whole file would.
TEST(PSDLImport, AMissingOrCutFileGivesWhatCouldBeRead) {
  test::TempDir dir;
  {
    test::ScriptedDialogs dialogs;
    C3DModel model;
    LoadModelFromPSDL(dir / "none.psdl", model);
    EXPECT_EQ(model.Materials.Count() + model.Meshes.Count(), 0);
  }
  const test::Bytes whole = RoadFile();
  // Tries every length from an empty file to one byte short of the whole, so each field is cut at
  // its start and at each byte inside it.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    test::ScriptedDialogs dialogs;
    test::WriteBytes(dir / "cut.psdl", test::Bytes(whole.begin(), whole.begin() + size));
    C3DModel model;
    // Cut before its block type, the block cannot be named: the import ends there.
    try {
      // Returning and throwing EListError are both accepted, depending on where the cut falls. Any
      // other exception fails the test.
      LoadModelFromPSDL(dir / "cut.psdl", model);
    } catch (const EListError&) {
      // Only the last message is compared, so others may come before it in the list.
      EXPECT_EQ(dialogs.messages.back(), "BlockTypes index of bound 0 of 0");
    }
    // The limits are what the whole file gives: one block, whose three rows make four triangles.
    EXPECT_LE(model.Meshes.Count(), 1);
    for (const CMesh* mesh : model.Meshes) EXPECT_LE(mesh->FaceCount(), 4);
  }
}

}  // namespace
}  // namespace quenby

/*
 * Checks how the street meshes of a scene become the blocks, vertices and perimeters of a street
 * layout, first through CreatePSDLFromScene as a whole, then through the steps that add attributes
 * to one block. A mesh's name chooses its block type, its faces give texture switches and
 * triangles, and its outline gives strips and perimeters. References are the mesh's own vertex
 * numbers plus an offset for the vertices already in the layout, so some tests put another mesh
 * first or pass an offset. ScriptedDialogs collects the messages, which tells a mesh passed over
 * with a message from a scene refused by an exception.
 */
#include "builder/psdlgenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "platform/exceptions.h"
#include "support/psdl_layouts.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;

// A point of the ground plane (x, z) at height y.
CVertex G(float x, float z, float y = 0) { return CVertex(x, y, z); }

struct SFace {
  int a, b, c;
  int material = 0;
};

// A scene of meshes built by hand, with `materials` materials named t0, t1, ...
struct SScene {
  // Face materials index these textures, so a scene whose faces use material 5 needs six of them.
  explicit SScene(int materials = 1) {
    for (int m = 0; m < materials; ++m) model.Materials.Emplace()->Texture = "t" + IntToStr(m);
  }
  SScene& Mesh(const AnsiString& name, const std::vector<CVertex>& vertices,
               const std::vector<SFace>& faces) {
    CMesh* mesh = model.Meshes.Emplace(name);
    for (const CVertex& v : vertices) mesh->Vertices().Emplace(v);
    for (const SFace& f : faces) mesh->Faces.Emplace(f.a, f.b, f.c, f.material);
    return *this;
  }
  // A square of side `size` from (x, z), in two faces turned up.
  SScene& Square(const AnsiString& name, float x, float z, float size = 10) {
    // With corners 0, 3, 2 the cross product of the sides leaving corner 0 points to +y. The
    // outline follows the direction of the faces, so the tests below expect a square's perimeter
    // as 0, 3, 2, 1 and not in the order its vertices are listed.
    return Mesh(name, {G(x, z), G(x + size, z), G(x + size, z + size), G(x, z + size)},
                {{0, 3, 2}, {0, 2, 1}});
  }
  C3DModel model;
};

// The outline whose edges start at `points`, in order, and close back to the first.
TEdgeList Loop(const std::vector<int>& points) {
  // The modulo closes the outline: points 10, 11, 12 give the edges 10-11, 11-12 and 12-10.
  TEdgeList edges;
  for (std::size_t k = 0; k < points.size(); ++k)
    edges.push_back({points[k], points[(k + 1) % points.size()], 1});
  return edges;
}

std::vector<int> Ids(const CPSDLBlock& block) {
  std::vector<int> ids;
  for (const CAttribute* a : block.Attributes) ids.push_back(a->Id);
  return ids;
}

std::vector<int> Values(const CListDebug<CChar>& list) {
  std::vector<int> values;
  for (const CChar* c : list) values.push_back(c->Value);
  return values;
}

std::vector<int> PerimeterVertices(const CPSDLBlock& block) {
  std::vector<int> vertices;
  for (const CPSDLPerimeterPoint* p : block.Perimeters) vertices.push_back(p->Vertex);
  return vertices;
}

using TPosition = std::tuple<float, float, float>;
TPosition PositionOf(const CPSDL& layout, int vertex) {
  const CVertex3D& v = *layout.Vertices[vertex];
  return {v.x, v.y, v.z};
}

TEST(CreatePSDLFromScene, IntersectionPiecesShareTheirNumberedBlockInSceneOrder) {
  using TPiece = void (*)(SScene&);
  const TPiece surface = [](SScene& s) { s.Square("IS1", 0, 0); };
  const TPiece crosswalk = [](SScene& s) {
    s.Mesh("CW1", {G(0, -3), G(10, -3), G(10, 0), G(0, 0)}, {{0, 3, 2}, {0, 2, 1}});
  };
  const TPiece sidewalk = [](SScene& s) { s.Square("SW1", 10, 0, 3); };
  const std::vector<std::pair<std::vector<TPiece>, std::vector<int>>> cases = {
      // IS1, CW1, SW1: the texture, the crosswalk, the triangles, the sidewalk.
      {{surface, crosswalk, sidewalk}, {0x50, 0x24, 0x29, 0x29, 0x08}},
      // SW1, CW1, IS1: the texture, the sidewalk, the crosswalk, the triangles.
      {{sidewalk, crosswalk, surface}, {0x50, 0x08, 0x24, 0x29, 0x29}},
  };
  // With IS1 first, the surface gives 0x50, 0x29, 0x29, the crosswalk goes in at place 1 and the
  // sidewalk is appended. With SW1 first, 0x08 stands alone, the crosswalk follows it at place 1,
  // and the surface then puts its texture at the front and its triangles at the end. Either way
  // the texture comes before everything drawn with it.
  for (const auto& [order, ids] : cases) {
    SScene scene;
    for (TPiece piece : order) piece(scene);
    // Another number means another block. This one has no sidewalk, so its perimeter stays empty.
    scene.Square("IS2", 50, 50);
    CPSDL layout;
    ScriptedDialogs dialogs;
    CreatePSDLFromScene(layout, scene.model);
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(layout.Blocks.Count(), 2);
    EXPECT_EQ(Values(layout.BlockTypes), (std::vector<int>{16, 16}));
    EXPECT_EQ(Values(layout.PropRules), (std::vector<int>{0, 0}));
    const CPSDLBlock& block = *layout.Blocks[0];
    EXPECT_EQ(Ids(block), ids);
    // The perimeter comes from the sidewalk alone: r0, r1, r3, r2 of its two rows.
    std::set<TPosition> corners;
    // Positions are compared, not vertex numbers, because the numbers shift with the order of the
    // pieces.
    for (int v : PerimeterVertices(block)) corners.insert(PositionOf(layout, v));
    EXPECT_EQ(block.Perimeters.Count(), 4);
    EXPECT_EQ(corners, (std::set<TPosition>{{10, 0, 0}, {13, 0, 0}, {13, 0, 3}, {10, 0, 3}}));
    EXPECT_TRUE(layout.Blocks[1]->Perimeters.Empty());
  }
}

TEST(CreatePSDLFromScene, GroundSwitchesTextureWhereTheMaterialChanges) {
  SScene scene(6);
  scene.Mesh("PH1", {G(0, 0), G(1, 0), G(0, 1)}, {{0, 1, 2}});  // no street mesh
  // Without faces this mesh still makes a block and adds its three vertices, so the numbers of
  // GROUND start at 3. It lies too far away to share a vertex with it.
  scene.Mesh("GT5", {G(500, 500), G(501, 500), G(500, 501)}, {});
  // The materials run 2, 2, 5, 2. A switch is written where a face's material differs from that of
  // the face before it, so texture 2 is switched to twice: the faces keep their order and are not
  // gathered by material.
  scene.Mesh("GROUND", {G(0, 0), G(10, 0), G(20, 0), G(0, 10), G(10, 10), G(20, 10)},
             {{0, 3, 4, 2}, {0, 4, 1, 2}, {1, 4, 5, 5}, {1, 5, 2, 2}});
  CPSDL layout;
  EXPECT_EQ(CreatePSDLFromScene(layout, scene.model), 0);
  ASSERT_EQ(layout.Blocks.Count(), 2);
  EXPECT_EQ(Values(layout.BlockTypes), (std::vector<int>{4, 4}));
  EXPECT_EQ(layout.Vertices.Count(), 9);

  // Every reference is past the three vertices of GT5.
  const CPSDLBlock& ground = *layout.Blocks[1];
  EXPECT_EQ(PerimeterVertices(ground), (std::vector<int>{3, 6, 7, 8, 5, 4}));
  std::vector<std::pair<int, Refs>> attributes;
  for (const CAttribute* a : ground.Attributes) {
    if (a->Id == AttributeId::Texture)
      attributes.push_back({a->Id,
                            {static_cast<std::uint16_t>(
                                static_cast<const CAttribute_0050_51*>(a)->GetTextureIndex())}});
    else
      attributes.push_back({a->Id, RefsOf(*a)});
  }
  EXPECT_EQ(attributes, (std::vector<std::pair<int, Refs>>{{0x50, {2}},
                                                           {0x31, {3, 6, 7}},
                                                           {0x31, {3, 7, 4}},
                                                           {0x50, {5}},
                                                           {0x31, {4, 7, 8}},
                                                           {0x50, {2}},
                                                           {0x31, {4, 8, 5}}}));
  // Texture 2 is stored as 3 by an id-0x50 switch.
  EXPECT_EQ(static_cast<const CAttribute_0050_51*>(ground.Attributes[0])->Value, 3);
}

TEST(CreatePSDLFromScene, OnlyNamesOfTheConventionBecomeBlocks) {
  // -1 stands for a name that gives no block. Case counts, and ROADS and SIDE must be the whole
  // name, since ROADS2 and SIDEWALK give nothing, whereas GT needs no number after it. A crosswalk
  // or a sidewalk alone is enough for an intersection block of type 16.
  const std::vector<std::pair<AnsiString, int>> cases = {
      {"road", -1}, {"Ground", -1}, {"SIDEWALK", -1}, {"ROADS2", -1}, {"IP7", -1},
      {"PH1", -1},  {"GTX", 4},     {"GROUND", 4},    {"ROAD", 8},    {"ROADS", 8},
      {"SIDE", 8},  {"IS3", 16},    {"CW3", 16},      {"SW3", 16},
  };
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(name);
    SScene scene;
    scene.Square(name, 0, 0);
    CPSDL layout;
    ScriptedDialogs dialogs;
    CreatePSDLFromScene(layout, scene.model);
    EXPECT_TRUE(dialogs.messages.empty());
    if (type < 0) {
      EXPECT_TRUE(layout.Blocks.Empty());
      EXPECT_TRUE(layout.Vertices.Empty());
    } else {
      EXPECT_EQ(Values(layout.BlockTypes), std::vector<int>{type});
    }
  }
}

TEST(CreatePSDLFromScene, AnIntersectionSurfaceNeedNotHaveOneOutline) {
  // Two triangles that touch at one corner: their edges make no single loop.
  SScene scene;
  // Two outline edges leave vertex 2, 2-1 and 2-4, so a walk along the edges has no single way on.
  // The surface needs only its triangles, one 0x29 per face, and goes in without a message.
  scene.Mesh("IS1", {G(0, 0), G(10, 0), G(10, 10), G(20, 10), G(20, 20)}, {{0, 2, 1}, {2, 4, 3}});
  CPSDL layout;
  ScriptedDialogs dialogs;
  CreatePSDLFromScene(layout, scene.model);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Ids(*layout.Blocks[0]), (std::vector<int>{0x50, 0x29, 0x29}));
}

TEST(CreatePSDLFromScene, NeighbouringMeshesWithin0_1ShareVerticesAndBecomeNeighbours) {
  SScene scene;
  scene.Square("GROUND", 0, 0);
  // The left side lies 0.05 from the right side of GROUND, so its two corners reuse vertices 2 and
  // 1 there. That leaves 10 vertices of 12, and the call returns 2. The two new corners of GT1
  // become 4 and 5.
  scene.Mesh("GT1", {G(10.05f, 0), G(20, 0), G(20, 10), G(10.05f, 10)}, {{0, 3, 2}, {0, 2, 1}});
  scene.Square("GT2", 20.2f, 0);  // 0.2 away: kept apart
  CPSDL layout;
  EXPECT_EQ(CreatePSDLFromScene(layout, scene.model), 2);
  EXPECT_EQ(layout.Vertices.Count(), 10);
  // The second number of a pair is the neighbouring block counted from 1, with 0 for none: on the
  // shared side the first block names 2 and the second names 1.
  EXPECT_EQ(PerimeterOf(*layout.Blocks[0]), (Perimeter{{0, 0}, {3, 0}, {2, 2}, {1, 2}}));
  EXPECT_EQ(PerimeterOf(*layout.Blocks[1]), (Perimeter{{1, 1}, {2, 1}, {5, 0}, {4, 0}}));
  for (const CPSDLPerimeterPoint* p : layout.Blocks[2]->Perimeters)
    EXPECT_EQ(p->Neighbour, kNoNeighbour);
}

TEST(AddSceneTextures, NamesLoseTheirExtensionOnlyWhenTheyHoldADot) {
  // The expected names fit a cut of the last four characters once there is a dot: "x.y.tga" keeps
  // "x.y", while "a.b" has only three characters and ends empty.
  const std::vector<std::pair<AnsiString, AnsiString>> cases = {
      {"road.tga", "road"}, {"road", "road"}, {"a.b", ""}, {"", ""}, {"x.y.tga", "x.y"}};
  C3DModel scene;
  for (const auto& [texture, _] : cases) scene.Materials.Emplace()->Texture = texture;
  CPSDL layout;
  AddSceneTextures(layout, scene);
  // An empty name still takes a slot, so texture numbers stay equal to material numbers.
  ASSERT_EQ(layout.Textures.Count(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(layout.Textures[static_cast<int>(i)]->ToString(), cases[i].second);
}

// A road with sidewalks: rows of (outer, inner, inner, outer) at z = 0, 10, ...; the lanes are 3,
// 10 and 3 wide; every quad is two faces turned up.
std::vector<SFace> StripFaces(int rows, int rowPoints) {
  std::vector<SFace> faces;
  for (int r = 0; r + 1 < rows; ++r)
    for (int k = 0; k + 1 < rowPoints; ++k) {
      // b is the point behind a in the next row. In rows of four, r = 0 and k = 1 give a = 1 and b
      // = 5, hence the faces 1-5-6 and 1-6-2.
      const int a = r * rowPoints + k, b = (r + 1) * rowPoints + k;
      faces.push_back({a, b, b + 1});
      faces.push_back({a, b + 1, a + 1});
    }
  return faces;
}

TEST(CreatePSDLFromScene, RoadWithSidewalksTakesOneRowPerOutlineStep) {
  // Eight outline points: the end rows 4-7 and 0-3; the outline starts at the outer corner
  // whose side before it is the longer.
  SScene eight;
  eight.Mesh("ROADS",
             {G(0, 0), G(3, 0), G(13, 0), G(16, 0), G(0, 10), G(3, 10), G(13, 10), G(16, 10)},
             StripFaces(2, 4));
  // Six outline points: one row.
  SScene six;
  six.Mesh("ROADS", {G(0, 0), G(3, 0), G(6, 0), G(0, 10), G(3, 10), G(6, 10)}, StripFaces(2, 3));
  // Each case lists the row references, then the perimeter. Eight outline points give two rows, so
  // Segments is 8 / 4 = 2. Six give one row made of the first four outline points, 0, 3, 4, 5,
  // while the perimeter still takes all six.
  const std::vector<std::tuple<SScene*, Refs, std::vector<int>>> cases = {
      {&eight, {4, 5, 6, 7, 0, 1, 2, 3}, {4, 5, 6, 7, 3, 2, 1, 0}},
      {&six, {0, 3, 4, 5}, {0, 3, 4, 5, 2, 1}},
  };
  for (const auto& [scene, rows, perimeter] : cases) {
    CPSDL layout;
    ScriptedDialogs dialogs;
    CreatePSDLFromScene(layout, scene->model);
    EXPECT_TRUE(dialogs.messages.empty());
    const CPSDLBlock& road = *layout.Blocks[0];
    ASSERT_EQ(Ids(road), (std::vector<int>{0x50, 0x00}));
    EXPECT_EQ(RefsOf(*road.Attributes[1]), rows);
    EXPECT_EQ(static_cast<const CStripAttribute*>(road.Attributes[1])->Segments, rows.size() / 4);
    EXPECT_EQ(PerimeterVertices(road), perimeter);
  }
}

TEST(CreatePSDLFromScene, ANumberThatDoesNotReadIsRefusedBeforeTheLayoutChanges) {
  for (const AnsiString name : {"CW", "CWx", "IS1a", "SW-"}) {
    SCOPED_TRACE(name);
    SScene scene;
    // A good mesh comes before the bad name, so an empty layout afterwards shows that the numbers
    // are read before anything is added.
    scene.Square("GROUND", 0, 0).Square(name, 20, 0).Square("GT1", 40, 0);
    CPSDL layout;
    EXPECT_THROW(CreatePSDLFromScene(layout, scene.model), EConvertError);
    EXPECT_TRUE(layout.Blocks.Empty());
    EXPECT_TRUE(layout.Vertices.Empty());
  }
}

TEST(CreatePSDLFromScene, StreetMeshesBeyond65535VerticesAreRefusedBeforeTheLayoutChanges) {
  // Meshes without faces keep their vertices and add nothing but them.
  const auto scatter = [](SScene& scene, const AnsiString& name, int count, int first) {
    std::vector<CVertex> vertices;
    // The points lie on a grid of spacing 1, and each mesh goes on at a later number. No two of
    // the vertices that reach the layout are then close enough to be merged, which would lower the
    // count.
    for (int i = first; i < first + count; ++i)
      vertices.push_back(G(static_cast<float>(i % 256), static_cast<float>(i / 256)));
    scene.Mesh(name, vertices, {});
  };
  SScene fits;
  scatter(fits, "GT1", 40000, 0);
  // 40000 + 25535 = 65535 is the largest total accepted; the second scene has one vertex more.
  scatter(fits, "GT2", 25535, 40000);
  // Passed over, so none of their vertices reach the layout: an intersection surface without
  // faces, and a crosswalk whose outline has three corners of the four it needs.
  scatter(fits, "IS3", 10, 70000);
  fits.Mesh("CW4", {G(0, 0), G(10, 0), G(0, 10)}, {{0, 2, 1}});
  CPSDL whole;
  ScriptedDialogs dialogs;
  EXPECT_EQ(CreatePSDLFromScene(whole, fits.model), 0);
  EXPECT_EQ(whole.Vertices.Count(), 65535);
  EXPECT_EQ(dialogs.messages.size(), 2u);

  SScene over;
  scatter(over, "GT1", 40000, 0);
  scatter(over, "PH1", 10, 70000);  // no street mesh: not counted
  scatter(over, "GT2", 25536, 40000);
  CPSDL refused;
  try {
    CreatePSDLFromScene(refused, over.model);
    ADD_FAILURE() << "no error";
  } catch (const EFormatLimit& e) {
    // The message gives the total of the street meshes. Had the ten vertices of PH1 been counted,
    // it would say 65546.
    EXPECT_TRUE(Contains(e.what(), "65536")) << e.what();
  }
  EXPECT_TRUE(refused.Vertices.Empty());
  EXPECT_TRUE(refused.Textures.Empty());
  EXPECT_TRUE(refused.Blocks.Empty());
}

TEST(CreatePSDLFromScene, MeshesWhoseFacesOrOutlineCannotGiveTheirAttributesArePassedOver) {
  SScene scene;
  scene.Mesh("ROAD", {G(0, 0), G(1, 0), G(0, 1)}, {});
  scene.Mesh("CW1", {G(0, 0), G(10, 0), G(0, 10)}, {{0, 2, 1}});
  scene.Mesh("SW2", {G(0, 0), G(10, 0), G(0, 10)}, {{0, 2, 7}});
  scene.Square("GROUND", 100, 0);
  CPSDL layout;
  ScriptedDialogs dialogs;
  CreatePSDLFromScene(layout, scene.model);
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[0], "The street mesh ROAD has no faces to take its texture from.");
  EXPECT_EQ(dialogs.messages[1],
            "The outline of CW1 has 3 points, too few for a crosswalk (at least 4).");
  EXPECT_EQ(dialogs.messages[2],
            "The street mesh SW2 has a face (0) whose corner 2 names vertex 7 of 3.");
  // Only the ground is in the layout, its references from 0.
  ASSERT_EQ(layout.Blocks.Count(), 1);
  EXPECT_EQ(layout.Vertices.Count(), 4);
  EXPECT_EQ(PerimeterVertices(*layout.Blocks[0]), (std::vector<int>{0, 3, 2, 1}));
}

// ---- The steps on outlines given by hand ----

TEST(AddRectangleStrip, PairsTheOutlineWalkedBackFromP0WithTheOutlineWalkedOnFromP1) {
  CPSDLBlock block;
  // Walking back from P0 gives 10, 15, 14 and walking on from P1 gives 11, 12, 13. They are taken
  // in pairs and raised by 100. Segments counts these pairs here, not rows of four as for a road.
  AddRectangleStrip(block, Loop({10, 11, 12, 13, 14, 15}), 100);
  ASSERT_EQ(Ids(block), std::vector<int>{0x10});
  EXPECT_EQ(RefsOf(*block.Attributes[0]), (Refs{110, 111, 115, 112, 114, 113}));
  EXPECT_EQ(static_cast<const CStripAttribute*>(block.Attributes[0])->Segments, 3);
}

TEST(AddSidewalkStrip, StartsAtTheLowerEndOfTheStrip) {
  // In the second case the strip starts at 2 and 3, then goes back to 1 and on to 0. At equal
  // heights the outline is not turned.
  const std::vector<std::tuple<std::vector<int>, float, Refs>> cases = {
      {{0, 1, 2, 3}, 0, {0, 1, 3, 2}},
      // P0 above P1: the outline is turned by two edges first.
      {{0, 1, 2, 3}, 1, {2, 3, 1, 0}},
      {{0, 1, 2, 3, 4, 5}, 0, {0, 1, 5, 2, 4, 3}},
  };
  for (const auto& [points, rise, refs] : cases) {
    CMesh mesh("SIDE");
    for (std::size_t i = 0; i < points.size(); ++i)
      mesh.Vertices().Emplace(static_cast<float>(i), i == 0 ? rise : 0.0f, 0.0f);
    CPSDLBlock block;
    AddSidewalkStrip(block, Loop(points), mesh, 0);
    ASSERT_EQ(Ids(block), std::vector<int>{0x08});
    EXPECT_EQ(RefsOf(*block.Attributes[0]), refs);
  }
}

TEST(AddCrosswalkAttribute, OrdersTheCornersByTheLongerPairOfSidesAndGoesSecond) {
  // Corners P0 ... P3 of a 10 x 3 crosswalk, once with P1-P2 the short side, once the long one.
  const std::vector<std::tuple<std::vector<CVertex>, Refs>> cases = {
      {{G(0, 0), G(10, 0), G(10, 3), G(0, 3)}, {7, 6, 8, 5}},
      {{G(0, 0), G(3, 0), G(3, 10), G(0, 10)}, {8, 7, 5, 6}},
  };
  // The references pair the ends of the short sides. With the offset 5, the first case gives P2-P1
  // and P3-P0, the second P3-P2 and P0-P1, each pair 3 apart.
  for (const auto& [corners, refs] : cases) {
    CMesh mesh("CW1");
    for (const CVertex& v : corners) mesh.Vertices().Emplace(v);
    for (int held = 0; held <= 2; ++held) {
      CPSDLBlock block;
      for (int i = 0; i < held; ++i) AddTextureAttribute(block, CFace(0, 1, 2, i), false);
      AddCrosswalkAttribute(block, Loop({0, 1, 2, 3}), mesh, 5);
      // An empty block has no second place, so the crosswalk goes first there. Otherwise it goes
      // in at place 1, ahead of any later attribute.
      const int at = held == 0 ? 0 : 1;
      ASSERT_EQ(block.Attributes.Count(), held + 1);
      EXPECT_EQ(block.Attributes[at]->Id, AttributeId::Crosswalk);
      EXPECT_EQ(RefsOf(*block.Attributes[at]), refs);
    }
  }
}

TEST(AddRoadWithSidewalks, KeepsTheRowsMadeWhenTheInnerPointsCannotBeFollowed) {
  // Three rows of four, 0-3, 4-7 and 8-11; the second segment's first lane holds only the
  // face 4-8-5, so no face leads on from 8 to an inner point. Only the faces count here.
  CMesh mesh("ROADS");
  for (int i = 0; i < 12; ++i) mesh.Vertices().Emplace(0.0f, 0.0f, 0.0f);
  // A whole lane quad would be 4-8-9 and 4-9-5. With 4-8-5 in their place, no face holds both 8
  // and 9, and the search stops at the third row.
  for (const auto& [a, b, c] : std::vector<std::tuple<int, int, int>>{{0, 4, 5},
                                                                      {0, 5, 1},
                                                                      {1, 5, 6},
                                                                      {1, 6, 2},
                                                                      {2, 6, 7},
                                                                      {2, 7, 3},
                                                                      {4, 8, 5},
                                                                      {5, 9, 10},
                                                                      {5, 10, 6},
                                                                      {6, 10, 11},
                                                                      {6, 11, 7}})
    mesh.Faces.Emplace(a, b, c);
  CPSDLBlock block;
  ScriptedDialogs dialogs;
  AddRoadWithSidewalks(block, Loop({0, 1, 2, 3, 7, 11, 10, 9, 8, 4}), mesh, 20, 3);
  // The message lists the outline twice, counted from 0 and from 1, so 4->0 appears again as 5->1.
  // The pair 8,11 is the two outer ends of the third row.
  EXPECT_EQ(dialogs.messages,
            std::vector<AnsiString>{
                "Error in road with sidewalks: ROADS (object index:3)\nNo connection between "
                "points. Vertices count: 12 Faces count: 11.\nVertices pair: 8,11 Iteration: 1 "
                "of 2\nPerimeters points [0-base]: 0->1 1->2 2->3 3->7 7->11 11->10 10->9 9->8 "
                "8->4 4->0 \nPerimeters points [1-base]: 1->2 2->3 3->4 4->8 8->12 12->11 "
                "11->10 10->9 9->5 5->1 "});
  ASSERT_EQ(Ids(block), std::vector<int>{0x00});
  // The rows 0-3 and 4-7 stay, raised by the offset 20; the row that failed adds no references.
  EXPECT_EQ(RefsOf(*block.Attributes[0]), (Refs{20, 21, 22, 23, 24, 25, 26, 27}));
}

TEST(AddTextureAttribute, InsertsFirstOrAppendsAndAnswersTheMaterial) {
  CPSDLBlock block;
  AddTriangleAttribute(block, CFace(1, 2, 3), 10, false);
  // With true the texture goes ahead of the triangle already there, with false it goes to the end.
  // The answer is the face's material number, and 300, more than one byte holds, also comes back
  // whole from the attribute.
  EXPECT_EQ(AddTextureAttribute(block, CFace(0, 1, 2, 7), true), 7);
  EXPECT_EQ(AddTextureAttribute(block, CFace(0, 1, 2, 300), false), 300);
  EXPECT_EQ(Ids(block), (std::vector<int>{0x50, 0x29, 0x50}));
  EXPECT_EQ(static_cast<const CAttribute_0050_51*>(block.Attributes[0])->GetTextureIndex(), 7);
  EXPECT_EQ(static_cast<const CAttribute_0050_51*>(block.Attributes[2])->GetTextureIndex(), 300);
  EXPECT_EQ(RefsOf(*block.Attributes[1]), (Refs{11, 12, 13}));
}

}  // namespace
}  // namespace quenby

// A small city written with the formats' own writers, in a game data folder of its own:
//
//   city/mytown.psdl              three square blocks of 40 x 40 along X, textures "road" and
//                                 "grass"
//   city/mytown.inst              box (Simple, block 0), box (Simple, block 1),
//                                 lamp (Coordinate, block 2), ghost (no package)
//   city/mytown/props.pathset     lamp single (2 points), lamp directed (2 points),
//                                 box strips (Spacing 4, 2 points 2.5 apart)
//   city/mytown/decals.pathset    Stripe (3 points)
//   city/mytown_bai.txt           one road of two sections, one intersection
//   race/mytown/roam.aimap_p      two police cars "box" and "BOX"
//   geometry/box.pkg, lamp.pkg    a cube of side 4 each, textured "boxtex" / "lamptex"
//   texture/road.tga, boxtex.tga  8 x 8 pictures
//   tune/banger/lamp.dgBangerData centre of gravity (0, 1.5, 0)
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "formats/aimapfile.h"
#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "formats/pkgfile.h"
#include "formats/psdlattributes.h"
#include "formats/psdlfile.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby::test {

// Block b runs from 40 * b to 40 * b + 40 along X, and from 0 to 40 along Z.
constexpr float kBlockSize = 40;
constexpr int kTownBlocks = 3;

// Where the objects of the town stand.
inline CVertex3D TownObject(int block) {
  // The middle of the block at ground level: block 1 gives (60, 0, 20).
  return {block * kBlockSize + kBlockSize / 2, 0, kBlockSize / 2};
}

// Builds the layout in memory and saves it. Vertices and textures come first because the blocks
// name them by index. The function has to return void, as ASSERT_TRUE leaves it by a plain return.
inline void WriteTownPSDL(const AnsiString& path) {
  CPSDL layout;
  // Three blocks need four columns of vertices, hence the <=. Column i holds vertex 2 * i at z = 0
  // and vertex 2 * i + 1 at z = 40, eight in all.
  for (int i = 0; i <= kTownBlocks; ++i) {
    layout.Vertices.Emplace(i * kBlockSize, 0.0f, 0.0f);
    layout.Vertices.Emplace(i * kBlockSize, 0.0f, kBlockSize);
  }
  layout.Textures.Emplace(AnsiString("road"));
  layout.Textures.Emplace(AnsiString("grass"));
  for (int b = 0; b < kTownBlocks; ++b) {
    // Each pass adds one type, one prop rule and one block, which keeps the three lists equally
    // long.
    layout.BlockTypes.Emplace()->Value = BlockType::Ground;
    layout.PropRules.Emplace();
    CPSDLBlock& block = *layout.Blocks.Emplace();
    // Block 1 gets vertices 2, 3, 4 and 5. Its first two are the last two of block 0, so
    // neighbours share an edge. The sum is an int and is narrowed to the index type.
    const auto corner = [b](int k) { return static_cast<std::uint16_t>(2 * b + k); };
    // Counter-clockwise seen from above: 0 (x0, z0), 1 (x0, z1), 3 (x1, z1), 2 (x1, z0).
    for (std::uint16_t v : {corner(0), corner(2), corner(3), corner(1)})
      block.Perimeters.Emplace(v, kNoNeighbour);
    block.Attributes.Add(MakeAttribute(AttributeId::Texture));
    // The cast relies on the attribute just added being the texture one, so nothing may be added
    // in between. The three blocks get the indices 0, 1 and 0, within the two textures above.
    static_cast<CAttribute_0050_51&>(*block.Attributes.Last()).SetTextureIndex(b % 2);
    block.Attributes.Add(MakeAttribute(AttributeId::IntersectionSurface));
    // Goes round the same four corners as the perimeter, in the opposite direction.
    for (std::uint16_t v : {corner(0), corner(1), corner(3), corner(2)})
      block.Attributes.Last()->AddRef(v);
  }
  ASSERT_TRUE(layout.SaveToFile(path));
}

// A cube of side 4 standing on the origin, with one shader of texture `texture`.
inline void WriteBoxPackage(const AnsiString& path, const AnsiString& texture) {
  // Puts two entries in the package, first the shaders and then the body "H". Each is filled
  // completely before it is moved in, since its pointer is empty afterwards.
  CPKG package;
  auto shaders = std::make_unique<CPKGFileData_Shaders>();
  auto shader = std::make_unique<CIntPKGShader>();
  shader->Texture.Assign(texture);
  shader->Diffuse = {200, 200, 200, 255};
  shader->Ambient = {255, 255, 255, 255};
  shaders->Shaders.Add(std::move(shader));
  package.Files.Add(std::make_unique<CPKGFile>("shaders", std::move(shaders)));

  auto body = std::make_unique<CPKGFileData_HKLVL>();
  // The body's flags are handed down to section, strip and vertex, so all levels agree on them.
  // Changing them for one level alone would break that.
  CPKGSection& section = *body->Sections.Emplace(body->Flags);
  CPKGStrip& strip = *section.Strips.Emplace(body->Flags);
  for (int i = 0; i < 8; ++i) {
    CPKGVertex& v = *strip.Vertices.Emplace(body->Flags);
    // The bits of i pick the corner: bit 0 the side in X, bit 1 the height, bit 2 the side in Z.
    // Corner 5 is (2, 0, 2). The heights are 0 and 4, so the cube stands on the ground.
    v.Position = {(i & 1) ? 2.0f : -2.0f, (i & 2) ? 4.0f : 0.0f, (i & 4) ? 2.0f : -2.0f};
    // The texture follows X and height only, so U stays constant on the two sides that face along
    // X.
    v.U = (i & 1) ? 1.0f : 0.0f;
    v.V = (i & 2) ? 1.0f : 0.0f;
  }
  // Six sides, two triangles each, wound outwards.
  const std::uint16_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  // The 36 indices are separate triangles, three each. The first, 0 2 1, lies at z = -2 and faces
  // towards -Z.
  for (std::uint16_t index : faces) strip.Indices.Emplace()->Value = index;
  package.Files.Add(std::make_unique<CPKGFile>("H", std::move(body)));
  ASSERT_TRUE(package.SaveToFile(path));
}

// An 8 x 8 uncompressed 24-bit TGA of one colour with a darker checker.
inline void WriteTownTexture(const AnsiString& path, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b) {
  ByteBuilder tga;
  // The header takes 18 bytes: picture type 2 is uncompressed true colour, then come the width and
  // height of 8 and the 24 bits per pixel. The pixels add 8 * 8 * 3 = 192 bytes.
  tga.U8(0).U8(0).U8(2).U16(0).U16(0).U8(0).U16(0).U16(0).U16(8).U16(8).U8(24).U8(0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Bit 1 of x and y differs in every other 2 x 2 square, which is then drawn at half
      // brightness: (0, 0) is full, (2, 0) is halved, (2, 2) is full again.
      const int shade = ((x ^ y) & 2) ? 2 : 1;
      // TGA stores blue first, then green and red.
      tga.U8(static_cast<std::uint8_t>(b / shade))
          .U8(static_cast<std::uint8_t>(g / shade))
          .U8(static_cast<std::uint8_t>(r / shade));
    }
  WriteBytes(path, tga);
}

// `block` counts from 0, as in TownObject; the position is given separately and is not checked
// against the block.
inline std::unique_ptr<CInstComponent> SimpleEntry(const AnsiString& package, int block,
                                                   const CVertex3D& at, float heading) {
  auto entry = std::make_unique<CInstSimpleComponent>();
  entry->Header.SetPackageName(package);
  // The entry counts blocks from 1, so block 0 is stored as 1.
  entry->Header.BlockIndex = static_cast<std::uint16_t>(block + 1);
  entry->X = at.x;
  entry->Y = at.y;
  entry->Z = at.z;
  entry->SetScaleAngle(1, heading);
  return entry;
}

inline void WriteTownInst(const AnsiString& path) {
  CInst inst;
  inst.Add(SimpleEntry("box", 0, TownObject(0), 0));
  inst.Add(SimpleEntry("box", 1, TownObject(1), 30));
  auto lamp = std::make_unique<CInstCoordinateComponent>();
  lamp->Header.SetPackageName("lamp");
  // Block 2, written directly in the count from 1.
  lamp->Header.BlockIndex = 3;
  // Unit axes leave the lamp unturned and at its own size, at (100, 0, 20).
  lamp->XAxis = {1, 0, 0};
  lamp->YAxis = {0, 1, 0};
  lamp->ZAxis = {0, 0, 1};
  lamp->Origin = TownObject(2);
  inst.Add(std::move(lamp));
  // The town has no package of this name, so this entry stands for an object whose model cannot be
  // found.
  inst.Add(SimpleEntry("ghost", 0, {5, 0, 5}, 0));
  ASSERT_TRUE(inst.SaveToFile(path));
}

// Makes a path whose points keep the order of the list. The caller owns it until it is moved into
// a path set.
inline std::unique_ptr<CPath> TownPath(const AnsiString& name, std::uint8_t type,
                                       std::initializer_list<CVertex3D> points,
                                       std::uint8_t spacing = 0) {
  auto path = std::make_unique<CPath>(type);
  path->SetName(name);
  path->Spacing = spacing;
  for (const CVertex3D& p : points) {
    auto point = std::make_unique<CPoint>();
    point->X = p.x;
    point->Y = p.y;
    point->Z = p.z;
    path->Add(std::move(point));
  }
  return path;
}

inline void WriteTownProps(const AnsiString& path) {
  CPathset props;
  props.Add(TownPath("lamp", kPathPoints, {{10, 0, 10}, {30, 0, 10}}));
  props.Add(TownPath("lamp", kPathLines, {{50, 0, 10}, {51, 0, 10}}));
  // The strip is 2.5 long and so shorter than its spacing of 4.
  props.Add(TownPath("box", kPathLineStrip, {{90, 0, 5}, {92.5f, 0, 5}}, 4));
  ASSERT_TRUE(props.SaveToFile(path));
}

inline void WriteTownDecals(const AnsiString& path) {
  CPathset decals;
  // Raised by 0.05 so that the stripe does not lie in the plane of the ground at height 0.
  decals.Add(TownPath("Stripe", kPathPoints, {{0, 0.05f, 20}, {0, 0.05f, 22}, {40, 0.05f, 20}}));
  ASSERT_TRUE(decals.SaveToFile(path));
}

inline void WriteTownAimap(const AnsiString& path) {
  CAIMAP aimap;
  aimap.Lines.Add("[Ambient]");
  aimap.Lines.Add("0");
  // The names differ in case only, while the town has a single package, box.pkg.
  for (const char* name : {"box", "BOX"}) {
    auto car = std::make_unique<CPoliceItem>();
    car->Name = name;
    // The count is 0 only until the first car is added, so the cars stand at X 20 and 100. Adding
    // has to stay the last step.
    car->X = aimap.Police.Count() == 0 ? 20 : 100;
    car->Z = 35;
    car->Angle = 90;
    aimap.Police.Add(std::move(car));
  }
  aimap.SaveToFile(path);
}

inline void WriteTownBai(const AnsiString& path) {
  // Each section is a row of four points across the road, at z 0, 2, 8 and 10; the rows lie at x 0
  // and 40. Both ends name intersection 0, the only one, whose centre is the middle of block 1.
  WriteText(path,
            "Road 0 {\r\n"
            "  StartIntersection: 0\r\n"
            "  EndIntersection: 0\r\n"
            "  Sections: 2\r\n"
            "    0 0 0\r\n    0 0 2\r\n    0 0 8\r\n    0 0 10\r\n"
            "    40 0 0\r\n    40 0 2\r\n    40 0 8\r\n    40 0 10\r\n"
            "}\r\n"
            "Intersection 0 {\r\n"
            "  Center: 60 0 20\r\n"
            "}\r\n");
}

// The town in a fresh data folder; `Root` is its top folder.
class TTestTown {
 public:
  TTestTown() {
    // The folders must exist before the writers below put files into them.
    for (const char* folder : {"city/mytown", "race/mytown", "geometry", "texture", "tune/banger"})
      ForceDirectories(dir_ / folder);
    // A failed ASSERT in a writer leaves that writer alone; the constructor goes on and the test
    // counts as failed.
    WriteTownPSDL(PSDLFile());
    WriteTownInst(dir_ / "city/mytown.inst");
    WriteTownProps(dir_ / "city/mytown/props.pathset");
    WriteTownDecals(dir_ / "city/mytown/decals.pathset");
    WriteTownBai(dir_ / "city/mytown_bai.txt");
    WriteTownAimap(dir_ / "race/mytown/roam.aimap_p");
    WriteBoxPackage(dir_ / "geometry/box.pkg", "boxtex");
    WriteBoxPackage(dir_ / "geometry/lamp.pkg", "lamptex");
    WriteTownTexture(dir_ / "texture/road.tga", 200, 200, 200);
    WriteTownTexture(dir_ / "texture/grass.tga", 40, 200, 40);
    // There is no picture for "lamptex", though lamp.pkg names it, so the lamp's texture is
    // missing in this town.
    WriteTownTexture(dir_ / "texture/boxtex.tga", 220, 120, 40);
    WriteText(dir_ / "tune/banger/lamp.dgBangerData", "mass 10\r\n  CG 0.0 1.5 0.0\r\n");
  }

  const AnsiString& Root() const { return dir_.Path(); }
  AnsiString operator/(const AnsiString& name) const { return dir_ / name; }
  AnsiString CityDir() const { return dir_ / "city/"; }
  AnsiString PSDLFile() const { return dir_ / "city/mytown.psdl"; }
  AnsiString InstFile() const { return dir_ / "city/mytown.inst"; }
  AnsiString PropsFile() const { return dir_ / "city/mytown/props.pathset"; }
  AnsiString AimapFile() const { return dir_ / "race/mytown/roam.aimap_p"; }

 private:
  TempDir dir_;
};

}  // namespace quenby::test

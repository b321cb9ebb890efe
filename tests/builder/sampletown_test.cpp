// The sample town itself: a scene the city builder takes whole, with textures it can copy.
#include "support/sampletown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "formats/tgacheck.h"
#include "platform/paths.h"
#include "support/scene3dsreading.h"

namespace quenby {
namespace {

using namespace test;

// The list the import window sorts a name into, by its naming convention.
AnsiString ListOf(const AnsiString& name) {
  // The first two letters decide most cases: "PH1" is an object, "PA1" a link, and a bare "CW" is
  // unknown because the street prefixes need something after them.
  const AnsiString prefix = name.substr(0, 2);
  if ((prefix == "CW" || prefix == "SW" || prefix == "IS" || prefix == "GT") && name.size() > 2)
    return "street";
  if (name == "SIDE" || name == "ROAD" || name == "ROADS" || name == "GROUND") return "street";
  if (prefix == "IP") return "street";
  if (name == "DECAL") return "object";
  if (name.size() > 3 && StartsWith(name, "COP")) return "cop";
  // Must come before the tests below, which index the second letter.
  if (name.size() < 3) return "unknown";
  if (Contains("PTBR", name.substr(0, 1)) && Contains("HMLVB", name.substr(1, 1))) return "object";
  if (Contains("PTBR", name.substr(0, 1)) && name[1] == 'A') return "link";
  return "unknown";
}

class SampleTown : public ::testing::Test {
 protected:
  void SetUp() override {
    files = WriteSampleTown(dir / "data", 2);
    LoadSceneForBuild(files.scene, scene);
    for (const CMesh* mesh : scene.Meshes) ++names[mesh->Name()];
  }
  // Returns the first mesh of that name and throws if there is none, so callers need no null
  // check.
  const CMesh& Mesh(const AnsiString& name) const {
    for (const CMesh* mesh : scene.Meshes)
      if (mesh->Name() == name) return *mesh;
    throw std::runtime_error("no mesh " + name);
  }

  TempDir dir;
  STownFiles files;
  C3DModel scene;
  std::map<AnsiString, int> names;
};

TEST_F(SampleTown, EveryObjectFollowsTheNamingConventionWithEveryKindPresent) {
  for (const auto& [name, count] : names) EXPECT_NE(ListOf(name), "unknown") << name;
  // Each BH needs exactly one BB with the same ending, as BH2 needs BB2.
  for (const auto& [name, count] : names) {
    if (!StartsWith(name, "BH")) continue;
    EXPECT_EQ(names.count("BB" + name.substr(2)), 1u) << name;
  }

  const std::map<AnsiString, int> expected = {
      {"IS1", 1},    {"IS4", 1}, {"CW1", 4}, {"SW4", 4}, {"ROADS", 12}, {"ROAD", 1}, {"SIDE", 1},
      {"GROUND", 7}, {"GT1", 1}, {"GT2", 1}, {"PH1", 1}, {"PM1", 1},    {"PL1", 1},  {"PV1", 1},
      {"PB1", 1},    {"PH3", 1}, {"PB4", 1}, {"TH1", 1}, {"TH2", 1},    {"BH1", 1},  {"BB1", 1},
      {"BH2", 1},    {"BB2", 1}, {"RH1", 1}, {"RB1", 1}, {"DECAL", 4},  {"COP1", 2}, {"COP2", 2}};
  // A name the scene lacks counts as 0 here, but operator[] also adds it to the map, so the passes
  // over all names come first.
  for (const auto& [name, count] : expected) EXPECT_EQ(names[name], count) << name;
  // 28 buildings on the seven ground plots, four of them the models' own bodies.
  int links = 0;
  for (const char* link : {"PA1", "PA2", "PA3", "PA4"}) links += names[link];
  EXPECT_EQ(links, 24);
  EXPECT_GT(names["TA1"] + names["TA2"], 0);
  EXPECT_GT(names["BA1"] + names["BA2"], 0);
  EXPECT_GT(names["RA1"], 0);
}

TEST_F(SampleTown, BuildingsHaveSeveralHeights) {
  std::set<long> heights;
  for (const char* model : {"PH1", "PH2", "PH3", "PH4"}) {
    float top = 0;
    for (const CVertex* v : Mesh(model).Vertices()) top = std::max(top, v->y);
    heights.insert(std::lround(top));
  }
  // Four models and four different values, so no two may share a height.
  EXPECT_EQ(heights, (std::set<long>{5, 9, 18, 36}));
}

TEST_F(SampleTown, LinksAreTheirModelTurnedByQuarterTurns) {
  // The first corner of the first face, seen from the object's middle, turns with the object.
  const auto heading = [](const CMesh& mesh) {
    // The middle is the mean of the vertices, which makes the angle independent of where the
    // object stands.
    float x = 0, z = 0;
    for (const CVertex* v : mesh.Vertices()) x += v->x, z += v->z;
    const float n = static_cast<float>(mesh.VertexCount());
    const CVertex& corner = mesh.GetFaceVertex(0, 0);
    return std::atan2(corner.z - z / n, corner.x - x / n) * 180 / 3.14159265f;
  };
  std::set<long> turns;
  for (const CMesh* link : scene.Meshes) {
    if (!StartsWith(link->Name(), "PA")) continue;
    const CMesh& model = Mesh("PH" + link->Name().substr(2));
    // Equal counts come first, since the angles compare the same corner of both meshes.
    ASSERT_EQ(link->VertexCount(), model.VertexCount());
    // The difference of two headings lies between -360 and 360, so adding 720 keeps fmod's result
    // from going negative: -135 against 135 gives 450, then 90, one quarter turn.
    const float turn = std::fmod(heading(*link) - heading(model) + 720, 360);
    EXPECT_NEAR(turn, std::round(turn / 90) * 90, 0.01) << link->Name();
    // A turn just under 360 rounds to 4, which the remainder brings back to 0.
    turns.insert(std::lround(turn / 90) % 4);
  }
  EXPECT_EQ(turns, (std::set<long>{0, 1, 2, 3}));
}

TEST_F(SampleTown, StreetAndGroundFacesLookUpAndBuildingsLookOut) {
  // Fills in the face normals that the checks below read.
  scene.CalcNormals();
  for (const CMesh* mesh : scene.Meshes) {
    const AnsiString list = ListOf(mesh->Name());
    const bool flat = list == "street" || mesh->Name() == "DECAL";
    // Takes in models and links alike, PH1 as well as PA1; names starting with T, B or R are
    // passed over unless they are street meshes.
    const bool building = mesh->Name()[0] == 'P';
    if (!flat && !building) continue;
    float cx = 0, cz = 0;
    for (const CVertex* v : mesh->Vertices()) cx += v->x, cz += v->z;
    cx /= static_cast<float>(mesh->VertexCount());
    cz /= static_cast<float>(mesh->VertexCount());
    for (int f = 0; f < mesh->FaceCount(); ++f) {
      const CFace& face = *mesh->Faces[f];
      if (flat) {
        EXPECT_GT(face.ny, 0.99f) << mesh->Name() << " face " << f;
        continue;
      }
      const STriangle t = mesh->GetFaceTriangle(f);
      const float mx = (t.a.x + t.b.x + t.c.x) / 3 - cx, mz = (t.a.z + t.b.z + t.c.z) / 3 - cz;
      // The dot product of the normal with the level direction from the middle to the face, plus
      // ny. A wall 8 east of the middle facing east gives 8, facing west -8; a flat roof, which
      // may lie right over the middle, passes on its ny of 1.
      EXPECT_GT(face.nx * mx + face.ny + face.nz * mz, 0) << mesh->Name() << " face " << f;
    }
  }
}

TEST_F(SampleTown, EveryMaterialHasAGameReadyTextureInTheSourceFolder) {
  ASSERT_EQ(files.textures.size(), static_cast<std::size_t>(scene.Materials.Count()));
  for (const CMaterial* material : scene.Materials) {
    const AnsiString path = files.textureFolder + "/" + material->Texture + ".tga";
    EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_EQ(CheckTGAHeader(path), kTGAHeaderPasses) << path;
  }
  // Each texture has colour and a pattern: more than a few shades.
  for (const AnsiString& path : files.textures) {
    const Bytes tga = ReadBytes(path);
    // Byte 16 of a TGA header is the pixel depth, so bits holds bytes per pixel: 3 for a depth of
    // 24, 4 for 32.
    const int bits = tga[16] / 8;
    std::set<std::uint32_t> colours;
    // Pixels are read from just behind the 18-byte header. Three bytes of each are compared, so a
    // fourth does not count as colour.
    for (std::size_t p = 18; p + 3 <= tga.size(); p += bits)
      colours.insert(tga[p] | tga[p + 1] << 8 | tga[p + 2] << 16);
    EXPECT_GT(colours.size(), 8u) << path;
  }
}

TEST_F(SampleTown, GrowsWithItsSize) {
  TempDir big;
  C3DModel city;
  WriteBytes(big / "city.3ds", SampleTownScene(4));
  LoadSceneForBuild(big / "city.3ds", city);
  std::map<AnsiString, int> count;
  for (const CMesh* mesh : city.Meshes) {
    ++count[mesh->Name()];
    // Adds every intersection to a shared "IS" total besides its own name, as the kinds are
    // numbered.
    if (StartsWith(mesh->Name(), "IS")) ++count["IS"];
  }
  EXPECT_EQ(count["IS"], 16);
  // 24 streets between intersections and 16 dead ends. The same sum for size 2 is 2 * 2 * 1 + 4 *
  // 2 = 12, the ROADS count expected above.
  EXPECT_EQ(count["ROADS"], 2 * 4 * 3 + 4 * 4);
  // One plot more than intersections each way, so 5 * 5; size 2 has 3 * 3 = 9.
  EXPECT_EQ(count["GROUND"] + count["GT1"] + count["GT2"], 25);
  EXPECT_EQ(count["ROAD"], 1);
}

}  // namespace
}  // namespace quenby

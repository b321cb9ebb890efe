#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/import_fixtures.h"
#include "model/modelimport.h"
#include "support/bytefiles.h"
#include "support/files.h"
#include "support/pkgbytes.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;
using test::FaceValues;
using test::TFaceValues;

// The geometry of the tests' packages, written out by hand. Vertex k of a body (counted over
// all its strips) lies at (k, 2k, -k) with the normal (0, 1, 0) and u, v = (k / 8, 1 - k / 8).
struct StripSpec {
  int vertices;
  std::vector<std::uint16_t> indices;
};
struct SectionSpec {
  int shader;
  std::vector<StripSpec> strips;
};

Bytes Body(const std::vector<SectionSpec>& sections) {
  int vertices = 0, indices = 0;
  for (const SectionSpec& section : sections)
    for (const StripSpec& strip : section.strips) {
      vertices += strip.vertices;
      indices += static_cast<int>(strip.indices.size());
    }
  const int count = static_cast<int>(sections.size());
  ByteBuilder b;
  b.I32(count).I32(vertices).I32(indices).I32(count).I32(kDefaultVertexFormat);
  int k = 0;
  for (const SectionSpec& section : sections) {
    b.I32(static_cast<int>(section.strips.size())).I32(section.shader);
    for (const StripSpec& strip : section.strips) {
      b.I32(3).I32(strip.vertices);
      for (int i = 0; i < strip.vertices; ++i, ++k)
        b.F32(k).F32(2.0f * k).F32(-k).F32(0).F32(1).F32(0).F32(k / 8.0f).F32(1 - k / 8.0f);
      b.I32(static_cast<int>(strip.indices.size()));
      for (std::uint16_t index : strip.indices) b.U16(index);
    }
  }
  return b;
}

// Byte shaders: every texture with the ambient (10, 20, 30, 255), diffuse (255, 0, 51, 255) and
// specular (0, 0, 0, 255), for `paintjobs` paint jobs of `perPaintjob` shaders.
Bytes ByteShaders(int paintjobs, int perPaintjob, const std::vector<std::string>& textures) {
  ByteBuilder b;
  b.I32(0x80 | paintjobs).I32(perPaintjob);
  for (const std::string& texture : textures)
    b.U8(static_cast<std::uint8_t>(texture.size() + 1))
        .Text(texture)
        .U8(0)
        .U8(10)
        .U8(20)
        .U8(30)
        .U8(255)
        .U8(255)
        .U8(0)
        .U8(51)
        .U8(255)
        .U8(0)
        .U8(0)
        .U8(0)
        .U8(255)
        .F32(0.5f);
  return b;
}

using test::PKGEntry;

// A car: three shaders in its first paint job (the second is never shown), the body "body_h" in
// sections of every kind of damage, a "wheel" and a plain "body".
Bytes CarPackage() {
  ByteBuilder b;
  b.Text("PKG3");
  PKGEntry(b, "shaders", ByteShaders(2, 3, {"wall", "Wall", "road", "wall_red", "x", "y"}));
  PKGEntry(b, "body_h",
           Body({// Shader 1; the index left over after two triangles is ignored.
                 {1, {{4, {0, 1, 2, 2, 1, 3, 0}}}},
                 // Shader 2 in two strips; index 5 lies past its strip's three vertices.
                 {2, {{3, {0, 1, 2}}, {3, {0, 1, 5, 2, 1, 0}}}},
                 // Shader indices past the three slots and below them.
                 {5, {{3, {0, 1, 2}}}},
                 {-1, {{3, {0, 1, 2}}}}}));
  PKGEntry(b, "wheel", Body({{0, {{3, {0, 1, 2}}}}}));
  PKGEntry(b, "body", Body({{0, {{3, {0, 2, 1}}}}}));
  return b;
}

Bytes MtxWithOffset(float x, float y, float z) {
  ByteBuilder b;
  for (int i = 0; i < 9; ++i) b.F32(100.0f + i);
  return b.F32(x).F32(y).F32(z);
}

class ImportPKGTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(dir / "car.pkg", CarPackage());
    test::WriteBytes(dir / "car_body.mtx", MtxWithOffset(10, 20, 30));
  }

  std::unique_ptr<CPKG> Load(const AnsiString& filter = "", int maxMeshes = 0, bool loadMtx = true,
                             bool freePackage = true) {
    return LoadModelFromPKG(dir / "car.pkg", model, filter, maxMeshes, loadMtx, freePackage);
  }

  test::TempDir dir;
  C3DModel model;
};

TEST_F(ImportPKGTest, TurnsShadersAndBodiesIntoMaterialsAndMeshes) {
  test::AddTexturedMaterial(model, "WALL");
  const std::unique_ptr<CPKG> package = Load("", 0, true, false);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->Files.Count(), 4);

  // "wall" and "Wall" both reuse the model's "WALL"; only "road" is new.
  ASSERT_EQ(test::TextureNames(model), (std::vector<AnsiString>{"WALL", "road"}));
  test::ExpectMaterial(*model.Materials[1], {"road",
                                             "road",
                                             {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1},
                                             {1, 0, 51 / 255.0f, 1},
                                             {0, 0, 0, 1},
                                             0});

  ASSERT_EQ(test::MeshNames(model), (std::vector<AnsiString>{"body_h", "wheel", "body"}));
  const CMesh& body = *model.Meshes[0];
  // The strips share one vertex list, each numbered from where the one before it ended. Faces
  // whose section names no shader get no material; the face reaching past its strip is left
  // out.
  EXPECT_EQ(FaceValues(body), (std::vector<TFaceValues>{{0, 1, 2, 0},
                                                        {2, 1, 3, 0},
                                                        {4, 5, 6, 1},
                                                        {9, 8, 7, 1},
                                                        {10, 11, 12, kNoMaterial},
                                                        {13, 14, 15, kNoMaterial}}));
  ASSERT_EQ(body.VertexCount(), 16);
  // Moved by the offset of "car_body.mtx"; the plain "body" has no '_' and stays.
  for (int k : {0, 7, 15}) {
    SCOPED_TRACE(k);
    const CVertex& v = body.Vertex(k);
    EXPECT_EQ(test::VertexValues(body)[k],
              (test::TVertexValues{k + 10.0f, 2.0f * k + 20, -k + 30.0f, k / 8.0f, 1 - k / 8.0f}));
    EXPECT_EQ(v.ny, 1);
  }
  EXPECT_EQ(test::VertexValues(*model.Meshes[2])[1],
            (test::TVertexValues{1, 2, -1, 0.125f, 0.875f}));
  EXPECT_EQ(FaceValues(*model.Meshes[2]), (std::vector<TFaceValues>{{0, 2, 1, 0}}));
  test::ExpectFacesInsideTheirLists(model);
}

TEST_F(ImportPKGTest, TheFilterAndTheLimitChooseTheBodies) {
  struct Case {
    AnsiString filter;
    int maxMeshes;
    std::vector<AnsiString> meshes;
  };
  const Case cases[] = {
      {"", 1, {"body_h"}},
      {"", 0, {"body_h", "wheel", "body"}},
      {"o", 2, {"body_h", "body"}},
      {"whe", 0, {"wheel"}},
      {"Body", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("filter \"" + c.filter + "\", at most " + IntToStr(c.maxMeshes));
    model.Meshes.Clear();
    model.Materials.Clear();
    EXPECT_EQ(Load(c.filter, c.maxMeshes), nullptr);
    EXPECT_EQ(test::MeshNames(model), c.meshes);
    // The shaders become materials whatever the filter keeps.
    EXPECT_EQ(model.Materials.Count(), 3);
  }
}

TEST_F(ImportPKGTest, OffsetsMoveOnlyTheNewMeshesThatHaveACompanionFile) {
  Bytes shortMtx = MtxWithOffset(1, 1, 1);
  shortMtx.pop_back();
  test::WriteBytes(dir / "car_glass.mtx", shortMtx);
  model.Meshes.Emplace("body_old")->Vertices().Emplace(0, 0, 0);
  for (const char* name : {"body_h", "glass_x", "plain", "wheel_l"})
    model.Meshes.Emplace(name)->Vertices().Emplace(1, 1, 1);
  ApplyMtxOffsets(dir / "car.pkg", model, 1);
  // Only "body_h": the mesh before the first one is not new, "car_glass.mtx" is cut short,
  // "plain" has no '_' and "car_wheel.mtx" does not exist.
  const std::vector<float> expectedX = {0, 11, 1, 1, 1};
  for (int i = 0; i < model.Meshes.Count(); ++i)
    EXPECT_EQ(model.Meshes[i]->Vertex(0).x, expectedX[static_cast<std::size_t>(i)])
        << model.Meshes[i]->Name();

  // Without the offsets nothing moves.
  model.Meshes.Clear();
  Load("body_h", 0, false);
  EXPECT_EQ(model.Meshes[0]->Vertex(0).x, 0);
}

TEST_F(ImportPKGTest, APackageWithoutShadersOrFileAddsNothing) {
  ByteBuilder bare;
  bare.Text("PKG3");
  PKGEntry(bare, "body_h", Body({{0, {{3, {0, 1, 2}}}}}));
  test::WriteBytes(dir / "car.pkg", bare);
  const std::unique_ptr<CPKG> package = Load("", 0, true, false);
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->Files.Count(), 1);
  EXPECT_EQ(model.Meshes.Count(), 0);

  const auto missing = LoadModelFromPKG(dir / "none.pkg", model, "", 0, true, false);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Files.Count(), 0);
  EXPECT_EQ(model.Meshes.Count(), 0);
  EXPECT_EQ(model.Materials.Count(), 0);
}

TEST(ImportPKG, ShadersOfOnePackageWithOneTextureGetAMaterialEach) {
  CPKG package;
  auto shaders = std::make_unique<CPKGFileData_Shaders>();
  shaders->RealShaderType = kFloatShader;
  // More shaders a paint job than the payload holds: the ones it holds are taken.
  shaders->ShadersPerPaintjob = 5;
  for (const char* texture : {"Road", "road"}) {
    auto* shader = shaders->Shaders.Emplace<CFloatPKGShader>();
    shader->Texture.Assign(texture);
    shader->Ambient = {0.1f, 0.2f, 0.3f, 0.4f};
    shader->Diffuse = {0.5f, 0.6f, 0.7f, 0.8f};
    shader->Specular = {0.9f, 1.0f, 0.0f, 0.5f};
    shader->Shininess = 0.75f;
  }
  package.Files.Emplace("shaders", std::move(shaders));
  C3DModel model;
  test::AddTexturedMaterial(model, "grass");
  EXPECT_EQ(AddPKGMaterials(package, model), (std::vector<int>{1, 2}));
  test::ExpectMaterial(*model.Materials[2], {"road",
                                             "road",
                                             {0.1f, 0.2f, 0.3f, 0.4f},
                                             {0.5f, 0.6f, 0.7f, 0.8f},
                                             {0.9f, 1.0f, 0.0f, 0.5f},
                                             0});
}

TEST(ImportPKG, APackageCutAnywhereLoadsWhatItHolds) {
  test::ForEachTruncation(CarPackage(), [](const AnsiString& path, std::size_t) {
    C3DModel model;
    LoadModelFromPKG(path, model, "", 0, false, true);
    test::ExpectFacesInsideTheirLists(model);
  });
}

}  // namespace
}  // namespace quenby

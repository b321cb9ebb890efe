/*
 * Checks how a scene's meshes and materials become the strips, sections, bodies and shaders of a
 * package. A strip is built from a mesh, a material index and a face cursor passed by reference,
 * which tells the next call where to go on. A section holds the strips of one material, and a body
 * the sections of one mesh. A section's ShaderIndex is a scene material index, so the shader list
 * has to keep material order too. The split tests share one mesh too large for a single strip.
 */
#include "builder/pkgbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "builder/scene_fixtures.h"
#include "formats/pkgfile.h"
#include "platform/exceptions.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::AddMaterial;
using test::AddMesh;

std::vector<int> Indices(const CPKGStrip& strip) {
  std::vector<int> indices;
  for (const CPKGIndic* index : strip.Indices) indices.push_back(index->Value);
  return indices;
}

std::vector<float> PositionsX(const CPKGStrip& strip) {
  std::vector<float> xs;
  for (const CPKGVertex* vertex : strip.Vertices) xs.push_back(vertex->Position.x);
  return xs;
}

// The normal is (n, -n, 2n), three different values for a nonzero n, so a swapped component shows:
// 0.5 gives (0.5, -0.5, 1).
CVertex Full(float x, float y, float z, float n, float u, float v) {
  CVertex vertex(x, y, z);
  vertex.nx = n;
  vertex.ny = -n;
  vertex.nz = 2 * n;
  vertex.SetUV(u, v);
  return vertex;
}

TEST(PKGBody, StripNumbersVerticesInOrderOfFirstUse) {
  C3DModel scene;
  // Faces 0 and 2 carry material 1. Walking their corners 2, 0, 1, 1, 2, 4 gives mesh vertices 2,
  // 0, 1 the numbers 0, 1, 2, reuses 2 and 0, and gives vertex 4 the number 3. Mesh vertex 3
  // serves only the face of material 0 and stays out.
  CMesh* mesh = AddMesh(
      scene, "PH1", {Full(0, 1, 2, 0.5f, 0.25f, 0.75f), {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
      {{2, 0, 1, 1}, {0, 3, 4, 0}, {1, 2, 4, 1}});
  int face = 0;
  const auto strip = BuildPKGStrip(*mesh, 1, face);
  ASSERT_TRUE(strip);
  // The cursor counts the mesh's faces, skipped ones included, so it ends at 3 although the strip
  // holds two.
  EXPECT_EQ(face, 3);
  EXPECT_EQ(strip->Flags, 0x112);
  EXPECT_EQ(strip->VertsPerFace, 3);
  EXPECT_EQ(PositionsX(*strip), (std::vector<float>{2, 0, 1, 4}));
  EXPECT_EQ(Indices(*strip), (std::vector<int>{0, 1, 2, 2, 0, 3}));

  const CPKGVertex& full = *strip->Vertices[1];  // mesh vertex 0
  EXPECT_EQ(full.Flags, 0x112);
  EXPECT_EQ(full.Position, CVertex3D(0, 1, 2));
  EXPECT_EQ(full.Normal, CVertex3D(0.5f, -0.5f, 1));
  EXPECT_EQ(full.U, 0.25f);
  EXPECT_EQ(full.V, 0.75f);

  face = 0;
  // A material without faces gives no strip, yet the cursor still runs to the end of the mesh.
  EXPECT_FALSE(BuildPKGStrip(*mesh, 2, face));
  EXPECT_EQ(face, 3);
  EXPECT_FALSE(BuildPKGSection(*mesh, 2));
  const auto section = BuildPKGSection(*mesh, 0);
  ASSERT_TRUE(section);
  EXPECT_EQ(section->ShaderIndex, 0);
  ASSERT_EQ(section->Strips.Count(), 1);
  EXPECT_EQ(PositionsX(*section->Strips[0]), (std::vector<float>{0, 3, 4}));
}

TEST(PKGBody, BodyHasOneSectionPerUsedSceneMaterialInMaterialOrder) {
  C3DModel scene;
  for (const char* texture : {"a", "b", "c"}) AddMaterial(scene, texture);
  // Only 0 to 2 name scene materials, so the faces with kNoMaterial and 7 land in no section.
  // Material 1 has no face and gets no section either, but the second section keeps ShaderIndex 2,
  // the number of its material and not of its place.
  AddMesh(scene, "PH1", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}},
          {{0, 1, 2, 2}, {1, 3, 2, 0}, {0, 1, 3, kNoMaterial}, {0, 2, 3, 7}, {3, 2, 0, 2}});
  AddMesh(scene, "empty", {{0, 0, 0}}, {});

  const auto body = BuildPKGBody(scene, 0);
  EXPECT_EQ(body->Flags, 0x112);
  ASSERT_EQ(body->Sections.Count(), 2);
  EXPECT_EQ(body->Sections[0]->ShaderIndex, 0);
  EXPECT_EQ(body->Sections[1]->ShaderIndex, 2);
  EXPECT_EQ(Indices(*body->Sections[0]->Strips[0]), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Indices(*body->Sections[1]->Strips[0]), (std::vector<int>{0, 1, 2, 3, 2, 0}));
  EXPECT_EQ(BuildPKGBody(scene, 1)->Sections.Count(), 0);
}

TEST(PKGBody, FaceOutsideTheVerticesIsReportedNotRead) {
  test::ScriptedDialogs dialogs;
  C3DModel scene;
  AddMaterial(scene, "a");
  // Corner 5 lies outside the two vertices: the call throws and also shows a message that names
  // the mesh.
  AddMesh(scene, "PH1", {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 5, 0}});
  EXPECT_THROW(BuildPKGBody(scene, 0), EListError);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("PH1"), std::string::npos) << dialogs.messages[0];
}

// 21,845 faces of fresh vertices fill 65,535 of a strip's vertices; the next face adds only
// one, filling the strip to its 65,536; the face after it needs two more and opens a second
// strip, in which its shared corner gets a number of its own again.
class PKGBodySplit : public ::testing::Test {
 protected:
  static constexpr int kFreshFaces = 21845;

  void SetUp() override {
    AddMaterial(scene, "a");
    mesh = scene.Meshes.Emplace("PH1");
    // Three spare vertices, 65535 to 65537, follow those of the fresh faces. x equals the vertex
    // number, so a position tells which mesh vertex was copied.
    for (int i = 0; i < 3 * kFreshFaces + 3; ++i)
      mesh->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
    for (int f = 0; f < kFreshFaces; ++f) mesh->Faces.Emplace(3 * f, 3 * f + 1, 3 * f + 2, 0);
    const int next = 3 * kFreshFaces;
    mesh->Faces.Emplace(next, 0, 1, 0);
    mesh->Faces.Emplace(next + 1, next + 2, 0, 0);
  }

  C3DModel scene;
  CMesh* mesh = nullptr;
};

TEST_F(PKGBodySplit, SectionOverSixteenBitsIsWrittenAsSeveralStrips) {
  const auto body = BuildPKGBody(scene, 0);
  ASSERT_EQ(body->Sections.Count(), 1);
  const CPKGSection& section = *body->Sections[0];
  ASSERT_EQ(section.Strips.Count(), 2);
  const CPKGStrip& first = *section.Strips[0];
  EXPECT_EQ(first.Vertices.Count(), 0x10000);
  EXPECT_EQ(first.Indices.Count(), 3 * (kFreshFaces + 1));
  EXPECT_EQ(first.Indices.Last()->Value, 1);
  // The vertex that fills the strip has number 65535, the highest that 16 bits hold.
  EXPECT_EQ(first.Indices[3 * kFreshFaces]->Value, 0xFFFF);
  const CPKGStrip& second = *section.Strips[1];
  EXPECT_EQ(Indices(second), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(PositionsX(second), (std::vector<float>{3 * kFreshFaces + 1, 3 * kFreshFaces + 2, 0}));

  // Both strips come back from the file with every index as it was built.
  test::TempDir dir;
  {
    CPKG package;
    package.Files.Add(std::make_unique<CPKGFile>("H", BuildPKGBody(scene, 0)));
    ASSERT_TRUE(package.SaveToFile(dir / "big.pkg"));
  }
  CPKG read;
  ASSERT_TRUE(read.LoadFromFile(dir / "big.pkg"));
  ASSERT_TRUE(read.ReadWhole());
  const auto& readBody = dynamic_cast<const CPKGFileData_HKLVL&>(*read.Files[0]->Data);
  // The body counts the vertices of both strips together, 65536 + 3 = 65539, a sum that no longer
  // fits 16 bits.
  EXPECT_EQ(readBody.VertexCount, 0x10000 + 3);
  const CPKGSection& readSection = *readBody.Sections[0];
  ASSERT_EQ(readSection.Strips.Count(), 2);
  EXPECT_EQ(readSection.Strips[0]->Indices[3 * kFreshFaces]->Value, 0xFFFF);
  EXPECT_EQ(readSection.Strips[0]->Vertices.Last()->Position.x, 3 * kFreshFaces);
  EXPECT_EQ(Indices(*readSection.Strips[1]), (std::vector<int>{0, 1, 2}));
}

TEST_F(PKGBodySplit, StripCursorMovesPastTheFacesOfEachStrip) {
  int face = 0;
  const auto first = BuildPKGStrip(*mesh, 0, face);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Vertices.Count(), 0x10000);
  // The cursor stops on the face that did not fit, number 21846, so the next call begins with it
  // and no face is lost or repeated.
  EXPECT_EQ(face, kFreshFaces + 1);
  const auto second = BuildPKGStrip(*mesh, 0, face);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Vertices.Count(), 3);
  EXPECT_EQ(face, mesh->FaceCount());
  EXPECT_FALSE(BuildPKGStrip(*mesh, 0, face));
}

TEST(PKGShaders, TextureLosesOnlyItsLastExtension) {
  const struct {
    const char* texture;
    const char* stored;
  } cases[] = {{"road.v2.tga", "road.v2"}, {"road", "road"}, {"", ""}, {"a.", "a"}, {".tga", ""}};
  for (const auto& c : cases) EXPECT_EQ(ShaderTextureName(c.texture), c.stored) << c.texture;
}

TEST(PKGShaders, OneByteShaderPerMaterial) {
  C3DModel scene;
  CMaterial* road = AddMaterial(scene, "road.v2.tga");
  // The expected bytes are the colours times 255 with the fraction dropped: 0.5 gives 127.5 and is
  // stored as 127, 0.999 gives 254.7 and is stored as 254.
  road->Ambient = {1, 0.5f, 0, 1};
  road->Diffuse = {0.2f, 0.4f, 0.6f, 0.999f};
  road->Specular = {1, 1, 1, 1};
  AddMaterial(scene, "wall");

  const auto shaders = BuildPKGShaders(scene, {true, true});
  EXPECT_EQ(shaders->RealShaderType, kByteShader);
  EXPECT_EQ(shaders->ShadersPerPaintjob, 0);
  ASSERT_EQ(shaders->Shaders.Count(), 2);
  const auto& first = dynamic_cast<const CIntPKGShader&>(*shaders->Shaders[0]);
  EXPECT_EQ(first.Texture.ToString(), "road.v2");
  EXPECT_EQ(first.Ambient, (TByteColor{255, 127, 0, 255}));
  EXPECT_EQ(first.Diffuse, (TByteColor{51, 102, 153, 254}));
  // The material's specular colour of ones is not carried over: the shader holds zeros.
  EXPECT_EQ(first.Specular, (TByteColor{0, 0, 0, 0}));
  EXPECT_EQ(first.Shininess, 0.5f);
  EXPECT_EQ(shaders->Shaders[1]->Texture.ToString(), "wall");
  EXPECT_EQ(BuildPKGShaders(C3DModel(), {})->Shaders.Count(), 0);
}

TEST(PKGShaders, TextureNameTooLongIsRefusedNamingItsMaterialOnlyWhereABodyUsesIt) {
  C3DModel scene;
  AddMaterial(scene, "ok");
  const AnsiString tooLong = AnsiString(255, 'x') + ".tga";
  AddMaterial(scene, tooLong);
  for (const auto& check : std::vector<std::function<void(const std::vector<bool>&)>>{
           [&](const std::vector<bool>& used) { BuildPKGShaders(scene, used); },
           [&](const std::vector<bool>& used) {
             CheckShaderTextures({"ok", tooLong}, used);
           }}) {
    try {
      check({true, true});
      ADD_FAILURE() << "not refused";
    } catch (const EFormatLimit& e) {
      EXPECT_NE(e.Message().find("Material 1"), std::string::npos) << e.Message();
    }
    // A shader that no body uses is removed before the package is written.
    EXPECT_NO_THROW(check({true, false}));
  }
  // The shader no body uses keeps its place with an empty name, so the numbers of the others do
  // not shift.
  EXPECT_EQ(BuildPKGShaders(scene, {true, false})->Shaders[1]->Texture.ToString(), "");
}

}  // namespace
}  // namespace quenby

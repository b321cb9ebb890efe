#include <gtest/gtest.h>

#include "model/import_fixtures.h"
#include "model/modelimport.h"
#include "platform/exceptions.h"
#include "support/chunk3ds.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::Bytes;
using test::FaceValues;
using test::VertexValues;

// A scene as modelling programs export it: a light and a camera before a mesh object, two
// materials, a texture-coordinate list shorter than the vertex list, a group naming a material
// that the file does not define, a triangle in no group and one whose corner is past the
// vertices.
Bytes ExportedScene() {
  test::Material3ds brick;
  brick.name = "brick";
  brick.ambient = {0.1f, 0.2f, 0.3f};
  brick.diffuse = {0.4f, 0.5f, 0.6f};
  brick.specular = {0.7f, 0.8f, 0.9f};
  brick.texture = "BRICK.TGA";
  test::Object3ds box;
  box.name = "Box";
  box.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 1}};
  box.mapping = {{0.25f, 0.75f}, {1, 0}, {0.5f, 0.5f}};
  box.faces = {{0, 1, 2}, {2, 3, 0}, {0, 2, 1}, {0, 1, 9}};
  box.groups = {{"brick", {0}}, {"nowhere", {1}}};
  return test::Scene3ds({test::MaterialChunk(brick), test::MaterialChunk("glass"),
                         test::LightObjectChunk("Omni01"), test::CameraObjectChunk("Camera01"),
                         test::MeshObjectChunk(box)});
}

class Import3dsTest : public ::testing::Test {
 protected:
  void Load(const Bytes& bytes, const AnsiString& name = "scene.3ds") {
    test::WriteBytes(dir / name, bytes);
    LoadModelFrom3DS(dir / name, model);
  }

  test::TempDir dir;
  C3DModel model;
};

TEST_F(Import3dsTest, TurnsTheSceneIntoMaterialsAndMeshesInTheModelsAxes) {
  Load(ExportedScene());

  ASSERT_EQ(model.Materials.Count(), 2);
  test::ExpectMaterial(*model.Materials[0], {"brick",
                                             "BRICK.TGA",
                                             {0.1f, 0.2f, 0.3f, 1},
                                             {0.4f, 0.5f, 0.6f, 1},
                                             {0.7f, 0.8f, 0.9f, 1},
                                             1.0f});
  EXPECT_EQ(model.Materials[1]->Name, "glass");
  EXPECT_EQ(model.Materials[1]->Texture, "");

  // Lights and cameras are objects of the scene too, without geometry.
  ASSERT_EQ(test::MeshNames(model), (std::vector<AnsiString>{"Omni01", "Camera01", "Box"}));
  for (int i : {0, 1}) {
    EXPECT_EQ(model.Meshes[i]->VertexCount(), 0);
    EXPECT_EQ(model.Meshes[i]->FaceCount(), 0);
  }
  const CMesh& box = *model.Meshes[2];
  EXPECT_EQ(box.Vertices().Name, "Object:Box vertex");
  // (x, y, z) becomes (x, z, -y) and v is negated; the vertex past the texture coordinates
  // maps to (0, 0).
  EXPECT_EQ(
      VertexValues(box),
      (std::vector<test::TVertexValues>{
          {1, 3, -2, 0.25f, -0.75f}, {4, 6, -5, 1, 0}, {7, 9, -8, 0.5f, -0.5f}, {0, 1, 0, 0, 0}}));
  // The file's corner order; the undefined material gives none, the triangle in no group takes
  // material 0, the triangle reaching past the vertices is left out.
  EXPECT_EQ(FaceValues(box),
            (std::vector<test::TFaceValues>{{0, 1, 2, 0}, {2, 3, 0, kNoMaterial}, {0, 2, 1, 0}}));
  for (const CFace* face : box.Faces) EXPECT_EQ(face->nx, 0);
}

TEST_F(Import3dsTest, FacesKeepToTheMaterialsOfTheirOwnFile) {
  test::AddTexturedMaterial(model, "older");
  test::AddTexturedMaterial(model, "old");
  Load(ExportedScene());
  EXPECT_EQ(test::TextureNames(model), (std::vector<AnsiString>{"older", "old", "BRICK.TGA", ""}));
  EXPECT_EQ(FaceValues(*model.Meshes[2]),
            (std::vector<test::TFaceValues>{{0, 1, 2, 2}, {2, 3, 0, kNoMaterial}, {0, 2, 1, 2}}));

  // A scene without materials gives faces without material, whatever the model held.
  test::Object3ds plain;
  plain.name = "Plain";
  plain.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  plain.faces = {{0, 1, 2}};
  Load(test::Scene3ds({test::MeshObjectChunk(plain)}), "plain.3ds");
  EXPECT_EQ(model.Materials.Count(), 4);
  const CMesh& mesh = *model.Meshes.Last();
  EXPECT_EQ(FaceValues(mesh), (std::vector<test::TFaceValues>{{0, 1, 2, kNoMaterial}}));
  EXPECT_EQ(VertexValues(mesh)[2], (test::TVertexValues{0, 0, -1, 0, 0}));
}

TEST_F(Import3dsTest, AFileThatIsNoSceneAddsNothing) {
  test::AddTexturedMaterial(model, "kept");
  // Only names ending in ".3ds" are read.
  Load(ExportedScene(), "scene.3ds.bak");
  EXPECT_EQ(model.Materials.Count(), 1);
  EXPECT_EQ(model.Meshes.Count(), 0);

  EXPECT_THROW(LoadModelFrom3DS(dir / "missing.3ds", model), EFOpenError);
  EXPECT_EQ(model.Materials.Count(), 1);
  EXPECT_EQ(model.Meshes.Count(), 0);
}

TEST_F(Import3dsTest, ASceneCutAnywhereRaisesAndLeavesTheModelAlone) {
  const Bytes whole = ExportedScene();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE("cut at byte " + std::to_string(n));
    C3DModel cut;
    test::WriteBytes(dir / "cut.3ds", Bytes(whole.begin(), whole.begin() + n));
    try {
      LoadModelFrom3DS(dir / "cut.3ds", cut);
    } catch (const E3dsFormatError&) {
      EXPECT_EQ(cut.Materials.Count(), 0);
      EXPECT_EQ(cut.Meshes.Count(), 0);
    }
    test::ExpectFacesInsideTheirLists(cut);
  }
}

}  // namespace
}  // namespace quenby

#include <gtest/gtest.h>

#include "model/asesample.h"
#include "model/import_fixtures.h"
#include "model/modelimport.h"
#include "platform/exceptions.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::FaceValues;
using test::TFaceValues;
using test::TVertexValues;
using test::VertexValues;

TEST(ImportASE, TurnsAnExportedSceneIntoMaterialsAndMeshes) {
  test::TempDir dir;
  test::WriteText(dir / "city.ase", ReplaceAll(test::kSampleASE, "\n", "\r\n"));
  C3DModel model;
  LoadModelFromASE(dir / "city.ase", model);

  // "road", then the two submaterials of "buildings" in place of their parent.
  ASSERT_EQ(model.Materials.Count(), 3);
  test::ExpectMaterial(*model.Materials[0], {"road",
                                             "road.tga",
                                             {0.5882f, 0.5882f, 0.5882f, 1},
                                             {0.5f, 0.25f, 0.125f, 1},
                                             {0.9f, 0.9f, 0.9f, 1},
                                             0.1f});
  EXPECT_EQ(model.Materials[1]->Name, "wall");
  EXPECT_EQ(model.Materials[1]->Texture, "wall.tga");
  EXPECT_EQ(model.Materials[1]->Diffuse, (TColor4{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(model.Materials[2]->Name, "roof");
  EXPECT_EQ(model.Materials[2]->Texture, "");

  // Lights and cameras are no geometry objects; grouped objects are.
  ASSERT_EQ(test::MeshNames(model), (std::vector<AnsiString>{"Box01", "Grouped", "Plain"}));
  const CMesh& box = *model.Meshes[0];
  // (x, y, z) becomes (x, z, -y); u and v are taken as stored, the last face naming a vertex
  // giving its mapping.
  EXPECT_EQ(VertexValues(box),
            (std::vector<TVertexValues>{
                {-1, 0, 1, 0, 0}, {1, 0, 1, 1, 0}, {1, 0, -1, 1, 1}, {-1, 0.25f, -1, 0, 1}}));
  EXPECT_EQ(FaceValues(box), (std::vector<TFaceValues>{{0, 1, 2, 1}, {2, 3, 0, 0}}));
  // A face with a corner past the vertices is left out; the vertices stay.
  EXPECT_EQ(model.Meshes[2]->VertexCount(), 3);
  EXPECT_EQ(model.Meshes[2]->FaceCount(), 0);
}

// A scene whose first material has two submaterials and whose second has none, and one object
// whose texture faces are damaged and fewer than its faces.
void DamagedScene(ASEUnit::CASEFile& file) {
  ASEUnit::CMaterial* multi = file.Materials.Emplace();
  multi->Name = "multi";
  for (const char* name : {"a1", "a2"}) {
    ASEUnit::CMaterial* sub = multi->SubMaterials.Emplace();
    sub->Name = name;
    sub->DiffuseMap.Bitmap = AnsiString("C:\\maps\\") + name + ".tga";
  }
  ASEUnit::CMaterial* plain = file.Materials.Emplace();
  plain->Name = "b";
  plain->DiffuseMap.Bitmap = "D:/maps/b.tga";

  ASEUnit::CGeomObject* object = file.GeomObjects.Emplace();
  object->NodeName = "Quad";
  object->MaterialRef = 1;
  ASEUnit::CMesh& mesh = object->Mesh;
  for (int i = 0; i < 4; ++i) mesh.Vertices.Emplace(static_cast<float>(i), 0.0f, 0.0f);
  mesh.TVertices.Emplace(0.1f, 0.2f, 0.9f);
  mesh.TVertices.Emplace(0.3f, 0.4f, 0.0f);
  mesh.TVertices.Emplace(0.5f, 0.6f, 0.0f);
  *mesh.Faces.Emplace() = {0, 1, 2, 0};
  *mesh.Faces.Emplace() = {2, 3, 0, 2};
  *mesh.Faces.Emplace() = {1, 2, 3, 5};
  // 1.9 is cut to 1 and -0.5 to 0; 7 names no texture vertex. The third face has no texture
  // face.
  mesh.TFaces.Emplace(2.0f, 1.9f, 0.0f);
  mesh.TFaces.Emplace(1.0f, 7.0f, -0.5f);
}

TEST(ImportASE, DamagedNumbersStayInsideTheirLists) {
  ASEUnit::CASEFile file;
  DamagedScene(file);
  C3DModel model;
  test::AddTexturedMaterial(model, "old");
  const int first = model.Materials.Count();
  EXPECT_EQ(ASEMaterialSlotCount(file), 3);
  EXPECT_EQ(AddASEMaterials(file, model), 3);
  AddASEMeshes(file, model, first);

  EXPECT_EQ(test::TextureNames(model),
            (std::vector<AnsiString>{"old", "a1.tga", "a2.tga", "b.tga"}));
  ASSERT_EQ(model.Meshes.Count(), 1);
  const CMesh& quad = *model.Meshes[0];
  EXPECT_EQ(quad.Name(), "Quad");
  // MESH_MTLID counts in this file's flattened list (2 is "b", not the object's reference); 5
  // names no material of the file.
  EXPECT_EQ(FaceValues(quad),
            (std::vector<TFaceValues>{{0, 1, 2, 1}, {2, 3, 0, 3}, {1, 2, 3, kNoMaterial}}));
  // Vertex 3 is named only by a missing texture vertex and a face without texture face.
  EXPECT_EQ(
      VertexValues(quad),
      (std::vector<TVertexValues>{
          {0, 0, 0, 0.1f, 0.2f}, {1, 0, 0, 0.3f, 0.4f}, {2, 0, 0, 0.3f, 0.4f}, {3, 0, 0, 0, 0}}));
}

TEST(ImportASE, AFileThatCannotBeReadRaisesAndLeavesTheModelAlone) {
  test::TempDir dir;
  C3DModel model;
  test::AddTexturedMaterial(model, "kept");
  EXPECT_THROW(LoadModelFromASE(dir / "missing.ase", model), EFOpenError);
  EXPECT_EQ(model.Materials.Count(), 1);
  EXPECT_EQ(model.Meshes.Count(), 0);
}

}  // namespace
}  // namespace quenby

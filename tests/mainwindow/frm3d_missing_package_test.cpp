// Adding and replacing with a package that was missing when its layer was loaded: the layer
// holds an empty stand-in for it, and a new record shows the package that exists now.
#include <GL/gl.h>

#include "editingfixture.h"

namespace quenby {
namespace {

class MissingPackage : public test::EditingTown {
 protected:
  void SetUp() override {
    EditingTown::SetUp();
    // A police map whose first car names a package the city lacks, as the sample's cars do.
    CAIMAP aimap;
    aimap.Lines.Add("[Ambient]");
    aimap.Lines.Add("0");
    for (const char* name : {"ghost", "box"}) aimap.Police.Emplace()->Name = name;
    aimap.SaveToFile(town.AimapFile());
    dialogs.files.push_back(town.AimapFile());
    Choose("miOpenAimap");
    TakeMessages();
    // The package is put in place only now.
    test::WriteBoxPackage(town / "geometry/ghost.pkg", "ghosttex");
    test::WriteTownTexture(town / "texture/ghosttex.tga", 200, 40, 40);
  }

  // The width of the picture that the faces of `mesh` show; 0 when their slot is empty.
  int TextureWidth(int set, const CMesh& mesh) const {
    if (mesh.Faces.Empty()) return 0;
    Panel()->MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, Frm3D->View.TextureSets[set][mesh.Faces[0]->material]);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
  }
};

TEST_F(MissingPackage, NewObjectsAndCarsShowThePackageThatExistsNow) {
  const struct {
    const char* Name;
    int Page;
    const char* List;
    const char* Add;
    const char* Replace;
    const C3DModel& Scene;
    int StandIn;  // the record loaded while the package was missing
    int TextureSet;
  } layers[] = {
      {"objects", 0, "lvInsts", "miAddNew", "miReplace", Frm3D->InstScene, 3, 1},
      {"police cars", 3, "lvPolices", "miPoliceAdd", "miPoliceReplace", Frm3D->PoliceScene, 0, 4},
  };
  const int packageVertices = Frm3D->InstScene.Meshes[0]->VertexCount();  // a box as well
  ASSERT_GT(packageVertices, 0);
  for (const auto& layer : layers) {
    SCOPED_TRACE(layer.Name);
    ShowPage(layer.Page);
    const C3DModel& scene = layer.Scene;
    ASSERT_EQ(scene.Meshes[layer.StandIn]->VertexCount(), 0);
    const int box = scene.Meshes.Count();
    WillChoose({"box.pkg"});
    Choose(layer.Add);

    // The record that names the package before the replaced one is the stand-in.
    SelectRows(layer.List, {box});
    WillChoose({"ghost.pkg"});
    Choose(layer.Replace);
    ExpectLayersInStep();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(scene.Meshes[box]->VertexCount(), packageVertices);
    EXPECT_GT(TextureWidth(layer.TextureSet, *scene.Meshes[box]), 0);

    WillChoose({"ghost.pkg"});
    Choose(layer.Add);
    ExpectLayersInStep();
    ASSERT_EQ(scene.Meshes.Count(), box + 2);
    EXPECT_EQ(scene.Meshes[box + 1]->VertexCount(), packageVertices);
    EXPECT_GT(TextureWidth(layer.TextureSet, *scene.Meshes[box + 1]), 0);
  }
}

}  // namespace
}  // namespace quenby

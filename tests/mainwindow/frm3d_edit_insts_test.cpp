// Adding, replacing, duplicating, deleting and selecting objects through the object list's
// pop-up menu, with the model picker answered as a user does; then saving and reading back.
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "editingfixture.h"
#include "mainwindow/scaleform.h"

namespace quenby {
namespace {

using test::EditingTown;
namespace fs = std::filesystem;

// The town starts with four objects: box, box, lamp, ghost. Inst, the meshes of InstScene and the
// rows of lvInsts share one index, so a command has to keep all three in step. WillChoose comes
// before the command, since the picker is answered while the command runs.
class ObjectCommands : public EditingTown {
 protected:
  // The texture of the material of every face of mesh i.
  std::vector<AnsiString> FaceTextures(int mesh) const {
    std::vector<AnsiString> textures;
    const C3DModel& scene = Frm3D->InstScene;
    for (const CFace* face : scene.Meshes[mesh]->Faces)
      textures.push_back(face->material >= 0 && face->material < scene.Materials.Count()
                             ? scene.Materials[face->material]->Texture
                             : "none");
    // Sorting comes first because unique drops only neighbouring equals; a result of one name then
    // means that all faces share that texture.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    return textures;
  }
  std::vector<AnsiString> Packages(const CInst& inst) const {
    std::vector<AnsiString> names;
    for (const CInstComponent* entry : inst.Items) names.push_back(entry->Header.PackageName());
    return names;
  }
};

TEST_F(ObjectCommands, AddingPlacesNewObjectsAndStopsAtAnUnreadablePackage) {
  test::WriteBytes(town / "geometry/broken.pkg", {'P', 'K', 'G', '3', 1, 2});
  WillChoose({"box.pkg", "broken.pkg", "lamp.pkg"});
  Choose("miAddNew");
  // The picker lists the city's "..\\geometry\\" folder; the box names the file as the system
  // shows it.
  const std::vector<AnsiString> messages = TakeMessages();
  EXPECT_EQ(messages, std::vector<AnsiString>{"Incorrect PKG file: " +
                                              ToDisplayPath(town / "geometry/broken.pkg")});
  if (fs::path::preferred_separator == '/') {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Incorrect PKG file: " + town / "geometry/broken.pkg");
  }
  ExpectLayersInStep();
  ASSERT_EQ(Frm3D->Inst.Count(), 5);  // the box was added, the lamp after the broken one not
  const CInstSimpleComponent& added = Simple(Frm3D->Inst, 4);
  EXPECT_EQ(added.Header.PackageName(), "box");
  EXPECT_EQ(added.X, 0);
  EXPECT_FLOAT_EQ(Heading(added), 0);
  EXPECT_FLOAT_EQ(Scale(added), 1);

  // With the position of the selected object: a copy of its entry under the new name.
  SelectRows("lvInsts", {2});
  WillChoose({"lamp.pkg"});
  Choose("miAddNewPosition");
  ExpectLayersInStep();
  ASSERT_EQ(Frm3D->Inst.Count(), 6);
  EXPECT_FALSE(Frm3D->Inst.Get(5)->IsSimple());
  EXPECT_EQ(Frm3D->InstScene.Meshes[5]->Transformation.Position.x, 100);
  EXPECT_TRUE(Frm3D->InstScene.Meshes[5]->Transformation.UseMatrix);
  EXPECT_EQ(FaceTextures(5), std::vector<AnsiString>{"lamptex"});
  // Faces refer to materials by index into one list for the whole scene, so adding a model must
  // leave the faces of earlier meshes pointing at their own textures.
  EXPECT_EQ(FaceTextures(4), std::vector<AnsiString>{"boxtex"});

  const std::unique_ptr<CInst> saved = SavedInst();
  EXPECT_EQ(Packages(*saved),
            (std::vector<AnsiString>{"box", "box", "lamp", "ghost", "box", "lamp"}));
  EXPECT_TRUE(saved->Get(5)->Equals(*Frm3D->Inst.Get(5)));
}

TEST_F(ObjectCommands, ANameTooLongForTheEntryIsRefusedBeforeAnythingChanges) {
  const AnsiString longName(CInstComponentHeader::kMaxNameCharacters + 1, 'n');
  // The file holds a good package, so the name, one character over the limit, is the only cause
  // for refusal.
  test::WriteBytes(town / ("geometry/" + longName + ".pkg"),
                   test::ReadBytes(town / "geometry/box.pkg"));
  // The box comes first and could be added, yet the count stays at 4: names are checked for the
  // whole choice up front, while an unreadable package is found only when its turn comes.
  WillChoose({"box.pkg", longName + ".pkg"});
  Choose("miAddNew");
  const std::vector<AnsiString> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(StartsWith(messages[0], "Package name too long: ")) << messages[0];
  EXPECT_EQ(Frm3D->Inst.Count(), 4);
  SelectRows("lvInsts", {0});
  WillChoose({longName + ".pkg"});
  Choose("miReplace");
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(Frm3D->Inst.Get(0)->Header.PackageName(), "box");
  ExpectLayersInStep();
}

TEST_F(ObjectCommands, ReplacingChangesTheModelAndKeepsThePlacement) {
  SelectRows("lvInsts", {1});
  // Only the mesh is scaled, not the entry, so the 3 found afterwards shows that the new model
  // takes over the old mesh's placement and is not placed afresh from the entry.
  Frm3D->InstScene.Meshes[1]->Transformation.Scale = 3;  // as the Scale Adjust window leaves it
  WillChoose({"lamp.pkg"});
  Choose("miReplace");
  ExpectLayersInStep();
  EXPECT_EQ(Frm3D->Inst.Get(1)->Header.PackageName(), "lamp");
  const CTransformation& placement = Frm3D->InstScene.Meshes[1]->Transformation;
  EXPECT_EQ(placement.Position.x, 60);
  EXPECT_NEAR(placement.RotationAngle, 30, 1e-3);
  EXPECT_EQ(placement.Scale, 3);
  EXPECT_EQ(FaceTextures(1), std::vector<AnsiString>{"lamptex"});
  EXPECT_EQ(FaceTextures(0), std::vector<AnsiString>{"boxtex"});
  EXPECT_EQ(FaceTextures(2), std::vector<AnsiString>{"lamptex"});
  EXPECT_TRUE(List("lvInsts")->Selected(1));

  // A package that gives no model changes nothing.
  test::WriteBytes(town / "geometry/broken.pkg", {'P', 'K', 'G', '3', 1, 2});
  WillChoose({"broken.pkg"});
  Choose("miReplace");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Incorrect PKG file: broken"});
  EXPECT_EQ(Frm3D->Inst.Get(1)->Header.PackageName(), "lamp");
  ExpectLayersInStep();

  const std::unique_ptr<CInst> saved = SavedInst();
  EXPECT_EQ(Packages(*saved), (std::vector<AnsiString>{"box", "lamp", "lamp", "ghost"}));
  EXPECT_NEAR(Heading(Simple(*saved, 1)), 30, 1e-3);
}

TEST_F(ObjectCommands, DuplicatingSelectsExactlyTheCopies) {
  SelectRows("lvInsts", {1, 2});
  Choose("miDuplicate");
  ExpectLayersInStep();
  ASSERT_EQ(Frm3D->Inst.Count(), 6);
  // Copies go to the end in the order of their originals: 1 becomes 4 and 2 becomes 5. ItemIndex
  // gives the first selected row here, while the current item is the last copy.
  EXPECT_EQ(List("lvInsts")->SelectedRows(), (std::vector<int>{4, 5}));
  EXPECT_EQ(List("lvInsts")->ItemIndex(), 4);
  EXPECT_EQ(List("lvInsts")->currentItem(), List("lvInsts")->topLevelItem(5));
  EXPECT_TRUE(Frm3D->Inst.Get(4)->Equals(*Frm3D->Inst.Get(1)));
  EXPECT_TRUE(Frm3D->Inst.Get(5)->Equals(*Frm3D->Inst.Get(2)));
  // The copies are moved, the originals stay.
  Type("edtDX", "0");
  Type("edtDY", "5");
  Type("edtDZ", "0");
  // Nothing is selected anew, so the move acts on what duplicating left selected; were an original
  // among them, its Y would change too.
  Click("btnMove");
  const std::unique_ptr<CInst> saved = SavedInst();
  EXPECT_EQ(Simple(*saved, 1).Y, 0);
  EXPECT_EQ(Simple(*saved, 4).Y, 5);
  EXPECT_EQ(Simple(*saved, 4).X, 60);
}

TEST_F(ObjectCommands, DeletingRemovesTheSelectedAndTheFlagsFollowTheRest) {
  SelectRows("lvInsts", {0, 2, 3});
  ToggleCheck("lvInsts", 1);  // the box at 1 is hidden
  ASSERT_FALSE(Frm3D->InstVisible[1]);
  // The question comes once for each command, not for each of the three objects, hence two
  // messages from two runs.
  dialogs.answers = {TModalResult::No};
  Choose("miDelete");
  EXPECT_EQ(Frm3D->Inst.Count(), 4);
  dialogs.answers = {TModalResult::Yes};
  Choose("miDelete");
  EXPECT_EQ(TakeMessages(),
            (std::vector<AnsiString>(2, "Do you really want to delete this object?")));
  ExpectLayersInStep();
  ASSERT_EQ(Frm3D->Inst.Count(), 1);
  // The box slides from row 1 to row 0 and takes its hidden flag along; slot 1, now past the end,
  // goes back to visible. Otherwise the next object added there would start hidden.
  EXPECT_FALSE(List("lvInsts")->Checked(0));
  EXPECT_FALSE(Frm3D->InstVisible[0]);
  EXPECT_TRUE(Frm3D->InstVisible[1]);
  EXPECT_FALSE(Control<QWidget>("pnlInstSettings")->isVisible());
  EXPECT_EQ(Label("lblInstInfo"), "Count: 1 Sel: -1");
  const std::unique_ptr<CInst> saved = SavedInst();
  EXPECT_EQ(Packages(*saved), std::vector<AnsiString>{"box"});
  EXPECT_EQ(Simple(*saved, 0).X, 60);
}

TEST_F(ObjectCommands, SelectingByNameAndSelectingAll) {
  // "am" lies within "lamp" and adds row 2 to row 0, which was already selected, so a search
  // extends the selection. "Box" does not match "box": case counts.
  dialogs.inputs = {"am", "Box", ""};
  SelectRows("lvInsts", {0});
  Choose("miSelect");
  EXPECT_EQ(List("lvInsts")->SelectedRows(), (std::vector<int>{0, 2}));
  Click("btnSelect");
  EXPECT_EQ(TakeMessages(),
            (std::vector<AnsiString>{"Type name of objects to select",
                                     "Type name of objects to select", "Object not found"}));
  Choose("miSelect");  // an empty answer does nothing
  EXPECT_EQ(TakeMessages().size(), 1u);
  ExpectLayersInStep();

  Choose("miSelectAll");
  EXPECT_EQ(List("lvInsts")->SelCount(), 4);
  // Select all sets flags far beyond the four rows, so a set flag does not prove that the object
  // exists.
  EXPECT_TRUE(Frm3D->InstSelected[9999]);
  EXPECT_TRUE(Control<QWidget>("gbPositions")->isVisible());
  EXPECT_FALSE(Control<QPushButton>("btnMoveTo")->isEnabled());
}

TEST_F(ObjectCommands, RandomRotationTurnsEachSelectedObjectByWholeDegrees) {
  SelectRows("lvInsts", {0, 1});
  Choose("miRandomRotate");
  const std::unique_ptr<CInst> saved = SavedInst();
  for (int i : {0, 1}) {
    // The angle is random, so only its being a whole number of degrees is checked, after taking
    // off the starting headings of 0 and 30.
    const float turned = Heading(Simple(*saved, i)) - (i == 0 ? 0.0f : 30.0f);
    EXPECT_NEAR(turned, std::round(turned), 1e-3) << i;
  }
  // No pivot: the positions stay.
  EXPECT_EQ(Simple(*saved, 1).X, 60);
}

TEST_F(ObjectCommands, PopUpItemsFollowTheSelection) {
  const auto enabled = [this](std::initializer_list<const char*> items) {
    std::vector<bool> states;
    for (const char* item : items) states.push_back(Item(item)->isEnabled());
    return states;
  };
  // The states are worked out as the menu is about to show, so the signal is sent by hand after a
  // change of selection.
  emit Frm3D->pmInsts->aboutToShow();
  EXPECT_EQ(enabled({"miAddNew", "miAddNewPosition", "miDelete", "miReplace", "miSelectAll"}),
            (std::vector<bool>{true, false, false, false, true}));
  SelectRows("lvInsts", {0, 1});
  emit Frm3D->pmInsts->aboutToShow();
  // Replacing, adjusting the scale and centring the camera are for one object; the other four
  // commands take a group.
  EXPECT_EQ(enabled({"miAddNewPosition", "miDelete", "miDuplicate", "miAutoBlocks", "miReplace",
                     "miInstAdjustScale", "miCenterCamera"}),
            (std::vector<bool>{true, true, true, true, false, false, false}));
}

TEST_F(ObjectCommands, TheScaleWindowNeverHoldsAnObjectThatIsGone) {
  SelectRows("lvInsts", {1});
  Choose("miInstAdjustScale");
  ASSERT_TRUE(FrmScale->isVisible());
  // The window keeps a bare pointer to a mesh of the scene; if a command that removes the mesh did
  // not clear it, the next scale step would write through a stale pointer.
  EXPECT_EQ(FrmScale->Mesh(), Frm3D->InstScene.Meshes[1]);
  dialogs.answers = {TModalResult::Yes};
  Choose("miDelete");
  EXPECT_FALSE(FrmScale->isVisible());
  EXPECT_EQ(FrmScale->Mesh(), nullptr);

  // Replacing, reloading and a new layer let go of it too.
  SelectRows("lvInsts", {0});
  Choose("miInstAdjustScale");
  WillChoose({"lamp.pkg"});
  Choose("miReplace");
  EXPECT_EQ(FrmScale->Mesh(), nullptr);
  for (const char* command : {"miReloadINST", "miNewInstFile"}) {
    SelectRows("lvInsts", {0});
    Choose("miInstAdjustScale");
    // Without a held mesh at this point, the null found after the command would prove nothing.
    ASSERT_NE(FrmScale->Mesh(), nullptr);
    Choose(command);
    EXPECT_EQ(FrmScale->Mesh(), nullptr) << command;
  }
}

// Enter on the scale as shown keeps the scale that the edit rounds; a typed one is taken.
TEST_F(ObjectCommands, EnterOnTheShownScaleKeepsIt) {
  SelectRows("lvInsts", {1});
  CTransformation& placement = Frm3D->InstScene.Meshes[1]->Transformation;
  // This has more digits than the four decimals the edit shows. Reading "1.2346" back at Enter
  // would change the scale by about 0.00003, so a text still as shown leaves the exact value
  // alone; "1.2345" differs from it and is taken.
  placement.Scale = 1.234567f;
  Choose("miInstAdjustScale");
  QLineEdit* edit = test::Child<QLineEdit>(*FrmScale, "edtScale");
  ASSERT_EQ(FromQt(edit->text()), "1.2346");
  const auto enter = [edit] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
  };
  enter();
  EXPECT_EQ(placement.Scale, 1.234567f);
  edit->setText("1.2345");
  enter();
  EXPECT_EQ(placement.Scale, 1.2345f);
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace quenby

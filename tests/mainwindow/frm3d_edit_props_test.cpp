// Editing props on the "Props" page: the tree's panels, moving and turning a placement through
// the shared controls, adding, replacing and deleting models and placements; then saving the
// path set and reading it back.
#include <QMenu>

#include "editingfixture.h"
#include "mainwindow/scaleform.h"

namespace quenby {
namespace {

using test::EditingTown;

// Drives the props page with clicks, typed values and menu choices, and checks that three things
// stay matched by index: the paths in Frm3D->Props, the meshes in PropsScene and the path nodes of
// the tree. The tree has one root, whose children are the paths and whose grandchildren are
// placements, so tests name their target by path and placement number. Each test works on the
// selection that its last click or command left. SavedProps writes the set to disk and loads it
// into a fresh CPathset, so checks on its result cover the file and not just the form's memory.
class EditingProps : public EditingTown {
 protected:
  void SetUp() override {
    EditingTown::SetUp();
    ShowPage(1);
  }
  TTreeView* Tree() { return Control<TTreeView>("tvProps"); }
  // Looked up anew on each call, so no test keeps an item pointer across a command that may
  // rebuild the tree.
  QTreeWidgetItem* PathNode(int path) { return Tree()->topLevelItem(0)->child(path); }
  void ClickPath(int path) { ClickItem(Tree(), PathNode(path)); }
  void ClickPlacement(int path, int placement) {
    // A child of a collapsed node has no place on screen to click, so its path is opened first.
    PathNode(path)->setExpanded(true);
    ClickItem(Tree(), PathNode(path)->child(placement));
  }
  std::unique_ptr<CPathset> SavedProps() {
    Choose("miSaveProps");
    // The save message must be the only one pending; a message left by an earlier command fails
    // here.
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"PROPS file was saved"});
    auto saved = std::make_unique<CPathset>();
    saved->LoadFromFile(town.PropsFile());
    return saved;
  }
  // Placement nodes of a path and its mesh's instances, one to one.
  void ExpectTreeInStep() {
    // Checked before the loop, which uses path indexes as child indexes: with too few nodes
    // PathNode(i) would be null.
    ASSERT_EQ(Tree()->topLevelItem(0)->childCount(), Frm3D->Props.Count());
    for (int i = 0; i < Frm3D->Props.Count(); ++i)
      ASSERT_EQ(PathNode(i)->childCount(), Frm3D->PropsScene.Meshes[i]->Instances.Count()) << i;
  }
};

TEST_F(EditingProps, APlacementMovesAndTurnsWithItsPoints) {
  ClickPlacement(1, 0);  // the directed lamp at (50, 0, 10) facing (51, 0, 10)
  for (const char* panel : {"gbPositions", "gbRotationAndScale", "gpInformations"})
    EXPECT_TRUE(Control<QWidget>(panel)->isVisible()) << panel;
  EXPECT_FALSE(Control<QWidget>("pnlScale")->isVisible());
  EXPECT_FALSE(Control<QWidget>("pnlInstSettings")->isVisible());
  EXPECT_TRUE(Control<QPushButton>("btnMoveTo")->isEnabled());
  // The count is of paths; the selection reads path/placement, here path 1 and its placement 0.
  EXPECT_EQ(Label("lblPropsInfo"), "Count: 3 Sel: 1/0");
  EXPECT_EQ(Label("lblX"), "50.0000");
  EXPECT_TRUE(Frm3D->PropsSelected[1]);
  EXPECT_FALSE(Frm3D->PropsSelected[0]);

  Type("edtDX", "10");
  Type("edtDY", "0");
  Type("edtDZ", "-5");
  Click("btnMoveTo");
  // One nudge adds 0.1 to the X of 10 just set, which gives the 10.1 expected below.
  Click("btnMoveXP");
  Type("edtAngle", "90");
  Click("btnRotateTo");
  EXPECT_EQ(FromQt(PathNode(1)->child(0)->text(0)), "Base:10.1000 0.0000 -5.0000");
  EXPECT_EQ(Label("lblAngle"), "90.0000");

  const std::unique_ptr<CPathset> saved = SavedProps();
  const CPath& lamp = *saved->Get(1);
  // A directed placement is stored as two points, the base and the point it faces, so one
  // placement makes a count of 2.
  ASSERT_EQ(lamp.Count(), 2);
  EXPECT_NEAR(lamp.Get(0)->X, 10.1f, 1e-4);
  EXPECT_NEAR(lamp.Get(0)->Z, -5, 1e-4);
  // The facing point lay 1 along X from the base. Turned to 90 it lies 1 along negative Z instead:
  // X equals the base's 10.1 and Z is -5 - 1 = -6.
  EXPECT_NEAR(lamp.Get(1)->X, 10.1f, 1e-4);
  EXPECT_NEAR(lamp.Get(1)->Z, -6, 1e-4);
  EXPECT_EQ(saved->Get(0)->Get(0)->X, 10);  // the other paths stay
}

TEST_F(EditingProps, SinglePlacementsMoveAndStripsAreNotEdited) {
  ClickPlacement(0, 1);
  EXPECT_FALSE(Control<QWidget>("gbRotationAndScale")->isVisible());
  Click("btnMoveZM");
  EXPECT_NEAR(Frm3D->Props.Get(0)->Get(1)->Z, 10.1f, 1e-4);
  ClickPlacement(2, 0);
  EXPECT_FALSE(Control<QWidget>("gbPositions")->isVisible());
  Click("btnMoveXP");
  EXPECT_EQ(Frm3D->Props.Get(2)->Get(0)->X, 90);
  // The menu is not opened here; emitting the signal QMenu sends before it opens makes the form
  // update the items for the current selection.
  emit Frm3D->pmProps->aboutToShow();
  EXPECT_FALSE(Item("miPropsDuplicatePosition")->isEnabled());
  EXPECT_FALSE(Item("miPropsAddPosition")->isEnabled());
}

TEST_F(EditingProps, PlacementsAreAddedDuplicatedAndDeleted) {
  ClickPath(1);
  Choose("miPropsAddPosition");
  ExpectTreeInStep();
  EXPECT_EQ(Tree()->Selected(), PathNode(1)->child(1));
  Choose("miPropsDuplicatePosition");
  ExpectTreeInStep();
  EXPECT_EQ(Tree()->Selected(), PathNode(1)->child(2));
  // Three placements of two points each: the original, the added one and its duplicate.
  EXPECT_EQ(Frm3D->Props.Get(1)->Count(), 6);

  ClickPlacement(1, 0);
  Choose("miPropsDeletePosition");
  ExpectTreeInStep();
  EXPECT_EQ(Tree()->Selected(), PathNode(1)->child(0));  // the new first one
  const std::unique_ptr<CPathset> saved = SavedProps();
  const CPath& lamp = *saved->Get(1);
  // Deleting one placement must remove both of its points, 6 - 2 = 4; removing one would pair up
  // the wrong points in all that follow.
  ASSERT_EQ(lamp.Count(), 4);
  EXPECT_EQ(lamp.Get(0)->X, 0);
  EXPECT_EQ(lamp.Get(1)->X, 1);
  // The duplicate was taken from the added placement, which was selected, and not from the
  // original lamp at X 50.
  EXPECT_EQ(lamp.Get(2)->X, 0);
}

TEST_F(EditingProps, ModelsAreAddedReplacedAndDeleted) {
  WillChoose({"lamp.pkg"});
  Choose("miPropsAddDirected");
  ExpectTreeInStep();
  ASSERT_EQ(Frm3D->Props.Count(), 4);
  EXPECT_EQ(Frm3D->Props.Get(3)->Type, kPathLines);
  EXPECT_EQ(Frm3D->Props.Get(3)->Name(), "lamp");
  EXPECT_EQ(Tree()->Selected(), PathNode(3));
  EXPECT_EQ(PathNode(3)->childCount(), 0);
  // The model stands at the prop's centre of gravity.
  EXPECT_EQ(Frm3D->PropsScene.Meshes[3]->Transformation.Position.y, 1.5f);
  emit Frm3D->pmProps->aboutToShow();
  // The selected path has no placement yet, so there is nothing to delete, but one can be added.
  EXPECT_FALSE(Item("miPropsDeletePosition")->isEnabled());
  EXPECT_TRUE(Item("miPropsAddPosition")->isEnabled());

  ClickPath(0);
  WillChoose({"box.pkg"});
  Choose("miPropsReplaceObject");
  ExpectTreeInStep();
  EXPECT_EQ(Frm3D->Props.Get(0)->Name(), "box");
  // Replacing the model keeps the path's two placements.
  EXPECT_EQ(Frm3D->PropsScene.Meshes[0]->Instances.Count(), 2);
  EXPECT_EQ(Frm3D->PropsScene.Meshes[0]->Transformation.Position.y, 0);  // box has no tuning
  EXPECT_EQ(Tree()->Selected(), PathNode(0));

  Choose("miPropsDeleteObject");
  ExpectTreeInStep();
  EXPECT_EQ(Frm3D->Props.Count(), 3);
  // The selection passes to the path that moved up into index 0.
  EXPECT_EQ(Tree()->Selected(), PathNode(0));

  const std::unique_ptr<CPathset> saved = SavedProps();
  ASSERT_EQ(saved->Count(), 3);
  // The directed lamp, formerly path 1, is now first, and the path added above has moved from 3 to
  // 2.
  EXPECT_EQ(saved->Get(0)->Type, kPathLines);
  EXPECT_EQ(saved->Get(2)->Name(), "lamp");
  EXPECT_EQ(saved->Get(2)->Count(), 0);

  // A name longer than the path's field is refused.
  const AnsiString longName(CPath::kNameBytes, 'p');
  // The package is a copy of a good one, so only its name can be the reason for the refusal.
  test::WriteBytes(town / ("geometry/" + longName + ".pkg"),
                   test::ReadBytes(town / "geometry/box.pkg"));
  WillChoose({longName + ".pkg"});
  Choose("miPropsAddObject");
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(Frm3D->Props.Count(), 3);
}

TEST_F(EditingProps, SelectByNameCentreCameraAndScale) {
  // The two inputs answer the two select commands in turn: the first finds path 2, the second
  // finds nothing.
  dialogs.inputs = {"BOX", "tree"};
  Choose("miPropsSelect");
  EXPECT_EQ(Tree()->Selected(), PathNode(2));
  Choose("miPropsSelect");
  EXPECT_EQ(TakeMessages().back(), "Object not found");
  ClickPlacement(0, 1);
  Choose("miPropsCenterCamera");
  EXPECT_EQ(Frm3D->View.CenterX, -30);
  ClickPath(0);
  Choose("miPropsAdjustScale");
  EXPECT_EQ(FrmScale->Mesh(), Frm3D->PropsScene.Meshes[0]);
  // The scale window still refers to this path's mesh and must let go of it when the path is
  // deleted.
  Choose("miPropsDeleteObject");
  EXPECT_EQ(FrmScale->Mesh(), nullptr);
}

}  // namespace
}  // namespace quenby

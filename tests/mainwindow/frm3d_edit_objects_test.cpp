// Editing objects on the "Inst" page as a user does: selecting rows, the nudge buttons, typed
// values, the matrix grid, blocks and modifiers; then saving and reading the file back.
#include <QComboBox>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "editingfixture.h"
#include "platform/numbers.h"

namespace quenby {
namespace {

using test::EditingTown;

constexpr float kNear = 1e-3f;

// An angle difference brought into [-180, 180]: headings are stored modulo a full turn.
float Turn(float degrees) { return static_cast<float>(std::remainder(degrees, 360.0)); }

class EditingObjects : public EditingTown {
 protected:
  void TearDown() override {
    SetDecimalSeparator('.');
    EditingTown::TearDown();
  }
  const CInstSimpleComponent& Entry(int i) const { return Simple(Frm3D->Inst, i); }
  // A mouse press on a nudge button, held for `milliseconds`, then released (a click).
  void Hold(const char* button, int milliseconds) {
    QPushButton* nudge = Control<QPushButton>(button);
    const QPointF at(nudge->width() / 2.0, nudge->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, nudge->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(nudge, &press);
    Wait(milliseconds);
    QMouseEvent release(QEvent::MouseButtonRelease, at, nudge->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(nudge, &release);
  }
};

TEST_F(EditingObjects, SelectingOneObjectShowsItsPanelsAndPlacement) {
  for (const char* panel : {"gbPositions", "pnlInstSettings"})
    EXPECT_FALSE(Control<QWidget>(panel)->isVisible()) << panel;
  SelectRows("lvInsts", {1});
  for (const char* panel : {"gbPositions", "gbRotationAndScale", "pnlScale", "gpInformations",
                            "pnlInstSettings", "gbInstOther"})
    EXPECT_TRUE(Control<QWidget>(panel)->isVisible()) << panel;
  EXPECT_FALSE(Control<QWidget>("gbInstMatrix")->isVisible());
  EXPECT_FALSE(Control<QWidget>("gbPoliceOther")->isVisible());
  EXPECT_EQ(Label("lblX"), "60.0000");
  EXPECT_EQ(Label("lblZ"), "20.0000");
  EXPECT_EQ(Label("lblAngle"), "30.0000");
  EXPECT_EQ(Label("lblScale"), "1.0000");
  EXPECT_EQ(Label("lblInstInfo"), "Count: 4 Sel: 1");
  EXPECT_EQ(Control<QComboBox>("cbBlocks")->currentIndex(), 1);
  EXPECT_EQ(FromQt(Control<QLineEdit>("edtModifiers")->text()), "0100");
  EXPECT_TRUE(Control<QPushButton>("btnMoveTo")->isEnabled());
  EXPECT_TRUE(Frm3D->InstSelected[1]);
  EXPECT_FALSE(Frm3D->InstSelected[0]);
  // The camera follows the object ("INST Auto Camera" is on at start).
  EXPECT_FLOAT_EQ(Frm3D->View.CenterX, -60);

  SelectRows("lvInsts", {0, 1});
  EXPECT_FALSE(Control<QPushButton>("btnMoveTo")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("btnRotateTo")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("btnScaleTo")->isEnabled());
  EXPECT_FALSE(Control<QWidget>("gbInstMatrix")->isVisible());
}

TEST_F(EditingObjects, OneObjectMovesTurnsAndScalesByTypedValues) {
  SelectRows("lvInsts", {0});
  Type("edtDX", "5");
  Type("edtDY", "1");
  Type("edtDZ", "-2");
  Click("btnMove");
  EXPECT_EQ(Label("lblX"), "25.0000");
  EXPECT_EQ(Label("lblZ"), "18.0000");
  Click("btnMoveTo");
  Type("edtAngle", "45");
  Click("btnRotate");
  Click("btnRotate");
  Type("edtAngle", "100");
  Click("btnRotateTo");
  Type("edtScale", "2");
  Click("btnScale");
  Click("btnScale");
  Type("edtScale", "3");
  Click("btnScaleTo");
  // The label shows the heading the entry's axis gives: 100 degrees read back as -260.
  EXPECT_EQ(Label("lblAngle"), "-260.0000");
  EXPECT_EQ(Label("lblScale"), "3.0000");
  EXPECT_TRUE(TakeMessages().empty());

  const std::unique_ptr<CInst> saved = SavedInst();
  ASSERT_EQ(saved->Count(), 4);
  const CInstSimpleComponent& moved = Simple(*saved, 0);
  EXPECT_FLOAT_EQ(moved.X, 5);
  EXPECT_FLOAT_EQ(moved.Y, 1);
  EXPECT_FLOAT_EQ(moved.Z, -2);
  EXPECT_NEAR(Turn(Heading(moved) - 100), 0, kNear);
  EXPECT_NEAR(Scale(moved), 3, kNear);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(saved->Get(i)->Equals(*Frm3D->Inst.Get(i))) << i;
  test::TTestTown fresh;
  CInst original;
  original.LoadFromFile(fresh.InstFile());
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(saved->Get(i)->Equals(*original.Get(i))) << i;
}

TEST_F(EditingObjects, SeveralObjectsTurnAndSpreadAboutTheFirstSelected) {
  SelectRows("lvInsts", {1, 0});  // list order decides: row 0 is the pivot
  Type("edtAngle", "90");
  Click("btnRotate");
  Type("edtScale", "0.5");
  Click("btnScale");
  Type("edtDX", "1");
  Type("edtDY", "0");
  Type("edtDZ", "0");
  Click("btnMove");

  const std::unique_ptr<CInst> saved = SavedInst();
  const CInstSimpleComponent& pivot = Simple(*saved, 0);
  const CInstSimpleComponent& other = Simple(*saved, 1);
  EXPECT_NEAR(pivot.X, 21, kNear);
  EXPECT_NEAR(pivot.Z, 20, kNear);
  EXPECT_NEAR(Turn(Heading(pivot) - 90), 0, kNear);
  EXPECT_NEAR(Scale(pivot), 0.5f, kNear);
  // (60, 20) turned by 90 degrees about (20, 20) is (20, -20); halved towards it (20, 0).
  EXPECT_NEAR(other.X, 21, kNear);
  EXPECT_NEAR(other.Z, 0, kNear);
  EXPECT_NEAR(Turn(Heading(other) - 120), 0, kNear);
  EXPECT_NEAR(Scale(other), 0.5f, kNear);
}

TEST_F(EditingObjects, ACoordinateEntryIsEditedThroughTheMatrixGrid) {
  SelectRows("lvInsts", {2});
  EXPECT_TRUE(Control<QWidget>("gbInstMatrix")->isVisible());
  EXPECT_FALSE(Control<QWidget>("gbRotationAndScale")->isVisible());
  EXPECT_EQ(Label("lblAngle"), "-");
  EXPECT_EQ(Label("lblX"), "100.0000");
  QTableWidget* grid = Control<QTableWidget>("sgMatrix");
  EXPECT_EQ(grid->item(0, 0)->text(), "1.0000");
  EXPECT_EQ(grid->item(1, 0)->text(), "0.0000");

  // A quarter turn: the X axis becomes (0, 0, -1), the Z axis (1, 0, 0).
  const auto set = [grid](int column, int row, const char* text) {
    grid->item(row, column)->setText(text);
  };
  set(0, 0, "0");
  set(0, 2, "-1");
  set(2, 0, "1");
  set(2, 2, "x");
  Click("btnApplyMatrix");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Wrong number format."});
  EXPECT_FLOAT_EQ(Frm3D->InstScene.Meshes[2]->Transformation.Matrix[0], 1);
  set(2, 2, "0");
  Click("btnApplyMatrix");
  Type("edtDX", "0");
  Type("edtDY", "2");
  Type("edtDZ", "0");
  Click("btnMove");

  const std::unique_ptr<CInst> saved = SavedInst();
  ASSERT_FALSE(saved->Get(2)->IsSimple());
  const auto& lamp = static_cast<const CInstCoordinateComponent&>(*saved->Get(2));
  EXPECT_EQ(lamp.XAxis.ToText(), "0 0 -1");
  EXPECT_EQ(lamp.YAxis.ToText(), "0 1 0");
  EXPECT_EQ(lamp.ZAxis.ToText(), "1 0 0");
  EXPECT_EQ(lamp.Origin.ToText(), "100 2 20");
}

// The grid shows four decimals of axes that hold more: Apply keeps every cell that was not
// typed to its last bit, and stores the one typed.
TEST_F(EditingObjects, TheMatrixGridKeepsTheCellsThatWereNotTyped) {
  auto& lamp = static_cast<CInstCoordinateComponent&>(*Frm3D->Inst.Get(2));
  const CVertex3D x(0.123456f, -0.987654f, 1.000049f);
  const CVertex3D y(-2.345678f, 0.333333f, 12.345678f);
  const CVertex3D z(7.654321f, -0.000123f, 3.1415927f);
  lamp.XAxis = x;
  lamp.YAxis = y;
  lamp.ZAxis = z;
  CTransformation& placement = Frm3D->InstScene.Meshes[2]->Transformation;
  placement.FromCoordinateComponent(lamp);
  const std::array<float, 16> before = placement.Matrix;
  SelectRows("lvInsts", {2});
  QTableWidget* grid = Control<QTableWidget>("sgMatrix");
  ASSERT_EQ(grid->item(0, 0)->text(), "0.1235");

  Click("btnApplyMatrix");
  const auto bits = [](const std::array<float, 16>& m) {
    return std::bit_cast<std::array<std::uint32_t, 16>>(m);
  };
  EXPECT_EQ(bits(placement.Matrix), bits(before));
  // Typed over and back to the text it showed, a cell still stands for its exact value.
  grid->item(1, 1)->setText("0");
  grid->item(1, 1)->setText("0.3333");
  grid->item(2, 1)->setText("0.5");  // the Y axis's z
  Click("btnApplyMatrix");
  EXPECT_TRUE(TakeMessages().empty());

  const std::unique_ptr<CInst> saved = SavedInst();
  ASSERT_FALSE(saved->Get(2)->IsSimple());
  const auto& stored = static_cast<const CInstCoordinateComponent&>(*saved->Get(2));
  const auto same = [](const CVertex3D& a, const CVertex3D& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
  };
  EXPECT_TRUE(same(stored.XAxis, x)) << stored.XAxis.ToText();
  EXPECT_TRUE(same(stored.YAxis, CVertex3D(y.x, y.y, 0.5f))) << stored.YAxis.ToText();
  EXPECT_TRUE(same(stored.ZAxis, z)) << stored.ZAxis.ToText();
}

TEST_F(EditingObjects, NudgeButtonsStepByTheirTagAndTheKeysHeld) {
  SelectRows("lvInsts", {0});
  Click("btnMoveXP");
  Click("btnMoveZP");   // towards -Z
  Click("btnRotateM");  // +step degrees
  EXPECT_NEAR(Entry(0).X, 20.1f, kNear);
  EXPECT_NEAR(Entry(0).Z, 19.9f, kNear);
  EXPECT_NEAR(Turn(Heading(Entry(0)) - 0.1f), 0, kNear);

  struct SKeys {
    Qt::KeyboardModifiers Keys;
    float Step;
  };
  const SKeys cases[] = {
      {Qt::ShiftModifier, 1},
      {Qt::ControlModifier, 2},
      {Qt::ShiftModifier | Qt::ControlModifier, 20},
      {Qt::AltModifier, 0.01f},
  };
  for (const SKeys& c : cases) {
    Frm3D->HeldKeys = [keys = c.Keys] { return keys; };
    const float before = Entry(0).Y;
    Click("btnMoveYP");
    EXPECT_NEAR(Entry(0).Y - before, c.Step, kNear) << c.Step;
  }
  // Shift and Control on "scale down" make the factor 1 - 20.
  Frm3D->HeldKeys = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
  Click("btnScaleM");
  EXPECT_NEAR(Scale(Entry(0)), 19, kNear);  // the factor -19 mirrors: heading turns half round
  Frm3D->HeldKeys = [] { return Qt::ShiftModifier; };
  Click("btnScaleM");
  EXPECT_NEAR(Scale(Entry(0)), 0, kNear);
  Frm3D->HeldKeys = [] { return Qt::KeyboardModifiers(); };
}

TEST_F(EditingObjects, AHeldNudgeButtonRepeatsEveryTenthOfASecond) {
  SelectRows("lvInsts", {0});
  Hold("btnMoveXM", 450);
  EXPECT_FALSE(Frm3D->timMove->isActive());
  const float moved = 20 - Entry(0).X;
  const float steps = std::round(moved / 0.1f);
  EXPECT_NEAR(moved, steps * 0.1f, kNear);
  // Four timer steps at most, at least two even on a slow machine, and the click's own step.
  EXPECT_GE(steps, 3);
  EXPECT_LE(steps, 5);
  Wait(250);
  EXPECT_FLOAT_EQ(20 - Entry(0).X, moved);

  // A press shorter than the interval still makes exactly one step.
  Hold("btnMoveXM", 0);
  EXPECT_NEAR(20 - Entry(0).X, moved + 0.1f, kNear);
  const std::unique_ptr<CInst> saved = SavedInst();
  EXPECT_NEAR(Simple(*saved, 0).X, 20 - moved - 0.1f, kNear);
}

TEST_F(EditingObjects, TypedValuesFollowTheUsersNumberFormat) {
  SetDecimalSeparator(',');
  SelectRows("lvInsts", {0});
  EXPECT_EQ(Label("lblX"), "20,0000");
  Type("edtDX", "1,5");
  Type("edtDY", "0");
  Type("edtDZ", "0");
  Click("btnMove");
  EXPECT_EQ(Label("lblX"), "21,5000");
  // Texts that are no number here, or no finite float, change nothing.
  for (const char* text : {"1.5", "1e39", "-1e39", "inf", "nan", "", "1,5x"}) {
    SCOPED_TRACE(text);
    Type("edtDX", text);
    Click("btnMove");
    Type("edtAngle", text);
    Click("btnRotate");
    Type("edtScale", text);
    Click("btnScale");
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>(3, "Wrong number format."));
  }
  EXPECT_NEAR(Entry(0).X, 21.5f, kNear);
  EXPECT_NEAR(Turn(Heading(Entry(0)) - 0), 0, kNear);
  EXPECT_NEAR(Scale(Entry(0)), 1, kNear);
  EXPECT_NEAR(Simple(*SavedInst(), 0).X, 21.5f, kNear);
}

// It moves the keyboard focus, which needs its window to stay the active one: a suite named
// ...WithFocus runs alone.
class EditingObjectsWithFocus : public EditingObjects {};

// The user leaves the edit with the modifiers that the first object already has.
TEST_F(EditingObjectsWithFocus, LeavingUnchangedModifiersGivesThemToEverySelectedObject) {
  SelectRows("lvInsts", {0});
  Type("edtModifiers", "0a2F");
  Leave("edtModifiers");
  ASSERT_EQ(Frm3D->Inst.Get(0)->Header.Modifiers, 0x0A2F);
  // Control-click on the second one: the edits keep what they show.
  ClickItem(List("lvInsts"), List("lvInsts")->topLevelItem(1), Qt::ControlModifier);
  ASSERT_EQ(Frm3D->Inst.Get(1)->Header.Modifiers, 0x0100);
  Leave("edtModifiers");
  EXPECT_TRUE(TakeMessages().empty());
  for (int i : {0, 1}) EXPECT_EQ(Frm3D->Inst.Get(i)->Header.Modifiers, 0x0A2F) << i;
}

// Shown for the first object and left untouched with two selected: the second gets the word
// that the first holds, and a save keeps it.
TEST_F(EditingObjectsWithFocus, PassingThroughTheModifiersCopiesTheShownWord) {
  Frm3D->Inst.Get(0)->Header.Modifiers = 0xBEEF;
  SelectRows("lvInsts", {0, 1});
  ASSERT_EQ(FromQt(Control<QLineEdit>("edtModifiers")->text()), "BEEF");
  Leave("edtModifiers");
  EXPECT_TRUE(TakeMessages().empty());
  const std::unique_ptr<CInst> saved = SavedInst();
  for (int i : {0, 1}) EXPECT_EQ(saved->Get(i)->Header.Modifiers, 0xBEEF) << i;
}

TEST_F(EditingObjects, BlocksAndModifiersOfTheSelectedObjects) {
  SelectRows("lvInsts", {0, 3});
  QComboBox* blocks = Control<QComboBox>("cbBlocks");
  blocks->setCurrentIndex(2);
  emit blocks->activated(2);
  Enter("edtModifiers", "0a2F");
  Enter("edtModifiers", "zz");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Wrong number format."});
  for (int i : {0, 3}) {
    EXPECT_EQ(Frm3D->Inst.Get(i)->Header.BlockIndex, 3) << i;
    EXPECT_EQ(Frm3D->Inst.Get(i)->Header.Modifiers, 0x0A2F) << i;
  }
  EXPECT_EQ(Frm3D->Inst.Get(1)->Header.BlockIndex, 2);
  EXPECT_EQ(Frm3D->Inst.Get(1)->Header.Modifiers, 0x0100);

  // Auto blocks: the ghost at (5, 5) lies in block 0, the box in block 0 too; both found blocks
  // become the block list's selection.
  Item("miAutoBlocks")->trigger();
  EXPECT_EQ(Frm3D->Inst.Get(0)->Header.BlockIndex, 1);
  EXPECT_EQ(Frm3D->Inst.Get(3)->Header.BlockIndex, 1);
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{0});

  // Moving with "INST Move Invokes AutoBlock" puts an object moved out of every block nowhere
  // new, and one moved into block 1 there.
  Item("miInstMoveAutoBlock")->setChecked(true);
  SelectRows("lvInsts", {0});
  Type("edtDX", "40");
  Type("edtDY", "0");
  Type("edtDZ", "0");
  Click("btnMove");
  EXPECT_EQ(Frm3D->Inst.Get(0)->Header.BlockIndex, 2);
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{1});
  Type("edtDZ", "500");
  Click("btnMove");
  EXPECT_EQ(Frm3D->Inst.Get(0)->Header.BlockIndex, 2);
  EXPECT_TRUE(List("lvPSDLObjects")->SelectedRows().empty());

  const std::unique_ptr<CInst> saved = SavedInst();
  EXPECT_EQ(saved->Get(3)->Header.Modifiers, 0x0A2F);
  EXPECT_EQ(saved->Get(0)->Header.BlockIndex, 2);
}

TEST_F(EditingObjects, PageSwitchShowsEachPagesPanels) {
  SelectRows("lvInsts", {0});
  ShowPage(2);
  for (const char* panel :
       {"gbPositions", "gbRotationAndScale", "gpInformations", "pnlInstSettings", "gbPoliceOther"})
    EXPECT_FALSE(Control<QWidget>(panel)->isVisible()) << panel;
  ShowPage(0);
  EXPECT_TRUE(Control<QWidget>("pnlInstSettings")->isVisible());
  EXPECT_EQ(Label("lblX"), "20.0000");
}

}  // namespace
}  // namespace quenby

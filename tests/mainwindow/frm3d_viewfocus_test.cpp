// The keyboard focus and the 3D view: turning the camera leaves the focus in the list the user
// works in, so that its pop-up shortcuts act on its selection; an Alt+click pick gives the
// focus to the list it selected in, on whatever page; an edit of the editing strip keeps it,
// and what was typed there stays with the object it was typed for.
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <string>

#include "editingfixture.h"
#include "mainwindow/selectionform.h"

namespace quenby {
namespace {

using test::EditingTown;
using test::kInstPage;
using test::kPlaces;
using test::kPolicePage;
using test::kPropsPage;
using test::SPlace;

constexpr float kCameraAway = 12345;  // a camera centre no command sets
constexpr int kWheelStep = 120;       // one notch of a mouse wheel

// An Alt+click straight above a point of the town, what it selects and where.
struct SPick {
  int Mode;
  float X, Z;
  const char* List;
  int Page;  // -1: the page stays
  int Row;   // the row, or the path of the props
};
const SPick kPicks[] = {
    {kSelectInst, test::TownObject(1).x, test::TownObject(1).z, "lvInsts", kInstPage, 1},
    {kSelectProp, 91, 5, "tvProps", kPropsPage, 2},
    {kSelectPolice, 100, 35, "lvPolices", kPolicePage, 1},
    {kSelectBlock, 2 * test::kBlockSize + 5, 5, "lvPSDLObjects", -1, 2},
};

class ViewFocusWithFocus : public EditingTown {
 protected:
  void SetUp() override {
    EditingTown::SetUp();
    ASSERT_TRUE(test::Activate(*Frm3D));
  }

  QWidget* Focused() const { return QApplication::focusWidget(); }
  std::string FocusName() const {
    return Focused() ? Focused()->objectName().toStdString() : "nothing";
  }
  int Page() const { return Control<QTabWidget>("pcObjects")->currentIndex(); }

  // Shows the list's page, selects one row or node in it and gives it the focus.
  void FocusWithSelection(const SPlace& place) {
    ShowPage(place.Page);
    if (std::string(place.List) == "tvProps") {
      QTreeWidget* tree = Control<QTreeWidget>("tvProps");
      ClickItem(tree, tree->topLevelItem(0)->child(1)->child(0));
    } else {
      ClickItem(List(place.List), List(place.List)->topLevelItem(0));
    }
    Control<QWidget>(place.List)->setFocus();
    ASSERT_EQ(FocusName(), place.List);
  }

  // Keys pressed where the focus is, as the keyboard sends them.
  void Press(const char* keys) {
    ASSERT_NE(Focused(), nullptr) << keys;
    QTest::keySequence(Focused(), QKeySequence(keys));
  }

  QPoint Middle() const { return {Panel()->width() / 2, Panel()->height() / 2}; }
  void Click() { QTest::mouseClick(Panel(), Qt::LeftButton, Qt::NoModifier, Middle()); }
  void Drag(Qt::MouseButton button) {
    QTest::mousePress(Panel(), button, Qt::NoModifier, Middle());
    QTest::mouseMove(Panel(), Middle() + QPoint(30, 20));
    QTest::mouseRelease(Panel(), button, Qt::NoModifier, Middle() + QPoint(30, 20));
  }
  // A wheel notch as the window system delivers it, which is what may move the focus.
  void Wheel() {
    const QPointF at(Middle());
    QWheelEvent wheel(at, Panel()->mapToGlobal(at), QPoint(), QPoint(0, kWheelStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(Panel(), &wheel);
  }
  // Looks straight down on the point from close by and Alt-clicks the middle of the view.
  void Pick(const SPick& pick) {
    Frm3DSelection->cb3DSelection()->setCurrentIndex(pick.Mode);
    COpenGL& view = Frm3D->View;
    view.ResetView();
    view.Zoom = 0.1f;
    view.RotationX = 90;
    view.CenterX = -pick.X;
    view.CenterZ = -pick.Z;
    Panel()->grabFramebuffer();
    QTest::mouseClick(Panel(), Qt::LeftButton, Qt::AltModifier, Middle());
  }

  // Each pop-up shortcut of the list, pressed where the focus is, acts on what the list has
  // selected.
  void ExpectShortcutsActOnTheSelection(const std::string& list, const std::string& when) {
    SCOPED_TRACE(when);
    if (list == "lvInsts") {
      const std::vector<int> rows = List("lvInsts")->SelectedRows();
      ASSERT_EQ(rows.size(), 1u);
      const int row = rows[0];
      Frm3D->View.CenterX = kCameraAway;
      Press("Ctrl+Q");
      EXPECT_EQ(Frm3D->View.CenterX, -Frm3D->InstScene.Meshes[row]->Transformation.Position.x);
      const int count = Frm3D->Inst.Count();
      Press("Ctrl+D");
      ASSERT_EQ(Frm3D->Inst.Count(), count + 1);
      EXPECT_EQ(Frm3D->Inst.Get(count)->Header.PackageName(),
                Frm3D->Inst.Get(row)->Header.PackageName());
      EXPECT_EQ(List("lvInsts")->SelectedRows(), std::vector<int>{count});
      Press("Ctrl+A");
      EXPECT_EQ(List("lvInsts")->SelCount(), count + 1);
      ExpectLayersInStep();
    } else if (list == "tvProps") {
      QTreeWidgetItem* node = Control<TTreeView>("tvProps")->Selected();
      ASSERT_NE(node, nullptr);
      QTreeWidgetItem* path = node->parent()->parent() ? node->parent() : node;
      const int placement = path == node ? 0 : path->indexOfChild(node);
      const CMesh& mesh = *Frm3D->PropsScene.Meshes[path->parent()->indexOfChild(path)];
      Frm3D->View.CenterX = kCameraAway;
      Press("Ctrl+Shift+Q");
      EXPECT_EQ(Frm3D->View.CenterX, -mesh.Instances[placement]->Position.x);
    }
  }
};

TEST_F(ViewFocusWithFocus, TurningTheCameraLeavesTheFocusInTheList) {
  Frm3DSelection->cb3DSelection()->setCurrentIndex(kSelectInst);
  const std::pair<const char*, std::function<void()>> gestures[] = {
      {"click", [this] { Click(); }},
      {"drag", [this] { Drag(Qt::LeftButton); }},
      {"right drag", [this] { Drag(Qt::RightButton); }},
      {"wheel", [this] { Wheel(); }},
  };
  for (const SPlace& place : kPlaces) {
    SCOPED_TRACE(place.List);
    FocusWithSelection(place);
    for (const auto& [name, gesture] : gestures) {
      Control<QWidget>(place.List)->setFocus();
      gesture();
      EXPECT_EQ(FocusName(), place.List) << name;
    }
    ExpectShortcutsActOnTheSelection(place.List, "after turning the camera");
  }
}

TEST_F(ViewFocusWithFocus, APickGivesTheFocusToTheListItSelectedInOnItsPage) {
  for (const SPlace& place : kPlaces) {
    for (const SPick& pick : kPicks) {
      const std::string when = std::string("focus in ") + place.List + ", pick in " + pick.List;
      SCOPED_TRACE(when);
      FocusWithSelection(place);
      // A car that is not picked keeps its marker sphere out of the way of the blocks.
      List("lvPolices")->DeselectAll();
      Pick(pick);
      EXPECT_EQ(FocusName(), pick.List);
      EXPECT_EQ(Page(), pick.Page < 0 ? place.Page : pick.Page);
      if (std::string(pick.List) == "tvProps") {
        QTreeWidgetItem* node = Control<TTreeView>("tvProps")->Selected();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent()->indexOfChild(node), pick.Row);
      } else {
        EXPECT_EQ(List(pick.List)->SelectedRows(), std::vector<int>{pick.Row});
      }
      ExpectShortcutsActOnTheSelection(pick.List, when);
    }
  }
}

// What was typed belongs to the object it was typed for: the pick hands it to that object, as
// leaving the edit would, and the edit then shows the picked object's value, or goes with its
// group when the picked object's page does not show it.
TEST_F(ViewFocusWithFocus, APickKeepsTheFocusInAnEditOfTheStripAndTheTypedValueStaysBehind) {
  const auto car = [](int i) -> const CPoliceItem& { return *Frm3D->Aimap.Police[i]; };
  const auto modifiers = [](int i) { return Frm3D->Inst.Get(i)->Header.Modifiers; };

  ShowPage(kPolicePage);
  SelectRows("lvPolices", {0});
  Type("edtPatrolRoute", "120");
  Pick(kPicks[2]);  // car 1
  EXPECT_EQ(FocusName(), "edtPatrolRoute");
  EXPECT_EQ(car(0).PatrolRoute, 120);
  EXPECT_EQ(car(1).PatrolRoute, 50);
  EXPECT_EQ(Control<QLineEdit>("edtPatrolRoute")->text(), "50.0000");
  Leave("edtPatrolRoute");
  EXPECT_EQ(car(1).PatrolRoute, 50);
  EXPECT_EQ(Frm3D->PoliceScene.Meshes[1]->SphereRadius, 50);

  // A text that does not parse is refused once and reaches nobody.
  SelectRows("lvPolices", {0});
  Type("edtStartMode", "zz");
  Pick(kPicks[2]);
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Wrong number format."});
  EXPECT_EQ(FocusName(), "edtStartMode");
  EXPECT_EQ(List("lvPolices")->SelectedRows(), std::vector<int>{1});

  ShowPage(kInstPage);
  SelectRows("lvInsts", {0});
  Type("edtModifiers", "0a2F");
  Pick(kPicks[0]);  // object 1
  EXPECT_EQ(FocusName(), "edtModifiers");
  EXPECT_EQ(modifiers(0), 0x0A2F);
  EXPECT_EQ(modifiers(1), 0x0100);
  EXPECT_EQ(Control<QLineEdit>("edtModifiers")->text(), "0100");

  // The picked car's page hides the edit: the focus goes to the cars, the value to object 0.
  SelectRows("lvInsts", {0});
  Type("edtModifiers", "0B0B");
  Pick(kPicks[2]);
  EXPECT_EQ(FocusName(), "lvPolices");
  EXPECT_EQ(modifiers(0), 0x0B0B);
  EXPECT_EQ(modifiers(1), 0x0100);
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace quenby

// The shortcuts of the lists' pop-up menus, pressed as keys in the lists: each one acts only in
// the list that owns its menu, whatever other list or page has the focus; the main menu's
// shortcuts work from every list; and an item's shortcut works exactly when the item would be
// enabled in the opened menu.
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <sstream>
#include <string>

#include "editingfixture.h"
#include "mainwindow/psdldetailsform.h"

namespace quenby {
namespace {

using test::Child;
using test::EditingTown;
using test::kPlaces;
using test::kPolicePage;
using test::kPropsPage;
using test::SPlace;

constexpr float kCameraAway = 12345;  // a camera centre no command sets

// The pop-up menus of the main window and the list that owns each.
struct SPopup {
  const char* Menu;
  const char* List;
};
const SPopup kPopups[] = {
    {"pmInsts", "lvInsts"}, {"pmProps", "tvProps"}, {"pmPolices", "lvPolices"}};

std::string Joined(const std::vector<int>& rows) {
  std::ostringstream text;
  for (int row : rows) text << row << ' ';
  return text.str();
}

int Ones(const TFlagBuffer& flags) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), 1));
}

class PopupShortcuts : public EditingTown {
 protected:
  void SetUp() override {
    EditingTown::SetUp();
    Activate(*Frm3D);
  }
  void TearDown() override {
    FrmPSDLDetails->hide();
    EditingTown::TearDown();
  }

  // The window takes the keys. The test programs share one display without a window manager,
  // where another program's window may hold the keyboard at any moment: the window is made
  // Qt's active window directly, which is what Qt's shortcut dispatch looks at.
  static void Activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(window.isActiveWindow());
  }

  QWidget* ListOf(const char* name) const { return Control<QWidget>(name); }

  // Shows the list's page and gives the list the focus.
  QWidget* Focus(const SPlace& place) {
    Activate(*Frm3D);
    ShowPage(place.Page);
    QWidget* list = ListOf(place.List);
    list->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), list) << place.List;
    return list;
  }
  // Presses the keys in the list, on its page.
  void PressIn(const SPlace& place, const QKeySequence& keys) {
    QTest::keySequence(Focus(place), keys);
  }
  void PressIn(const char* list, const QKeySequence& keys) {
    for (const SPlace& place : kPlaces)
      if (std::string(place.List) == list) PressIn(place, keys);
  }

  // One row or node selected in every list, so that every pop-up item with a shortcut is
  // enabled.
  void SelectOneInEachList() {
    for (const SPlace& place : kPlaces) {
      ShowPage(place.Page);
      if (std::string(place.List) == "tvProps") {
        QTreeWidget* tree = Control<QTreeWidget>("tvProps");
        ClickItem(tree, tree->topLevelItem(0)->child(0)->child(0));
        continue;
      }
      ClickItem(List(place.List), List(place.List)->topLevelItem(1));
    }
  }

  // What the layers hold and which of their rows are selected, the camera's centre and the
  // editing panels shown: what a key pressed in the wrong list must leave alone.
  std::vector<std::string> Layers() const {
    const TFrm3D& form = *Frm3D;
    std::vector<std::string> lines = {
        "objects " + std::to_string(form.Inst.Count()) + " meshes " +
            std::to_string(form.InstScene.Meshes.Count()),
        "props " + std::to_string(form.Props.Count()),
        "decals " + std::to_string(form.DecalsScene.Meshes.Count()),
        "police " + std::to_string(form.Aimap.Police.Count()),
    };
    for (const char* list : {"lvPSDLObjects", "lvInsts", "lvDecals", "lvPolices"})
      lines.push_back(std::string(list) + " selected " + Joined(List(list)->SelectedRows()));
    const QTreeWidgetItem* node = Control<TTreeView>("tvProps")->Selected();
    lines.push_back("tvProps selected " + (node ? node->text(0).toStdString() : ""));
    for (const auto& [name, flags] : {std::pair{"PSDLSelected", &form.PSDLSelected},
                                      {"InstSelected", &form.InstSelected},
                                      {"PropsSelected", &form.PropsSelected},
                                      {"DecalsSelected", &form.DecalsSelected},
                                      {"PoliceSelected", &form.PoliceSelected}})
      lines.push_back(std::string(name) + " " + std::to_string(Ones(*flags)));
    std::ostringstream camera;
    camera << "centre " << form.View.CenterX << ' ' << form.View.CenterY << ' '
           << form.View.CenterZ;
    lines.push_back(camera.str());
    for (const char* panel : {"pnlInstSettings", "gbPositions", "gbPoliceOther"})
      lines.push_back(std::string(panel) +
                      (Control<QWidget>(panel)->isVisibleTo(Frm3D) ? " shown" : " hidden"));
    return lines;
  }

  // The enabled state of each item of the menu.
  static std::vector<bool> States(const QMenu& menu) {
    std::vector<bool> states;
    for (const QAction* item : menu.actions()) states.push_back(item->isEnabled());
    return states;
  }
  // The states the items already have are those that opening the menu gives them.
  static void ExpectStatesOfAnOpenedMenu(QMenu& menu, const char* when) {
    const std::vector<bool> before = States(menu);
    emit menu.aboutToShow();
    EXPECT_EQ(before, States(menu)) << menu.objectName().toStdString() << " " << when;
  }
};

TEST_F(PopupShortcuts, APopUpShortcutPressedInAnotherListChangesNoLayer) {
  SelectOneInEachList();
  int pressed = 0;
  for (const SPopup& popup : kPopups) {
    for (QAction* item : Control<QMenu>(popup.Menu)->actions()) {
      if (item->shortcut().isEmpty()) continue;
      // Enabled, so that only the place of the key keeps it from acting.
      ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
      for (const SPlace& place : kPlaces) {
        if (std::string(place.List) == popup.List) continue;
        QWidget* list = Focus(place);
        Frm3D->View.CenterX = kCameraAway;
        const std::vector<std::string> before = Layers();
        QTest::keySequence(list, item->shortcut());
        EXPECT_EQ(Layers(), before)
            << item->shortcut().toString().toStdString() << " in " << place.List;
        ++pressed;
      }
    }
  }
  EXPECT_EQ(pressed, 4 * 4);  // Ctrl+D, Ctrl+Q, Ctrl+A and Ctrl+Shift+Q, in four lists each
  ExpectLayersInStep();
}

TEST_F(PopupShortcuts, InItsOwnListEachPopUpShortcutWorks) {
  SelectOneInEachList();
  Frm3D->View.CenterX = kCameraAway;
  PressIn("tvProps", QKeySequence("Ctrl+Shift+Q"));
  EXPECT_EQ(Frm3D->View.CenterX, -Frm3D->PropsScene.Meshes[0]->Instances[0]->Position.x);

  Frm3D->View.CenterX = kCameraAway;
  PressIn("lvInsts", QKeySequence("Ctrl+Q"));
  EXPECT_EQ(Frm3D->View.CenterX, -Frm3D->InstScene.Meshes[1]->Transformation.Position.x);
  PressIn("lvInsts", QKeySequence("Ctrl+D"));
  EXPECT_EQ(Frm3D->Inst.Count(), 5);
  EXPECT_EQ(List("lvInsts")->SelectedRows(), std::vector<int>{4});
  PressIn("lvInsts", QKeySequence("Ctrl+A"));
  EXPECT_EQ(List("lvInsts")->SelCount(), 5);
  EXPECT_EQ(Ones(Frm3D->InstSelected), static_cast<int>(Frm3D->InstSelected.size()));
  ExpectLayersInStep();
}

TEST_F(PopupShortcuts, MainMenuShortcutsWorkFromEveryList) {
  QAction* wireframe = Item("miWireframe");
  for (const SPlace& place : kPlaces) {
    const bool was = wireframe->isChecked();
    PressIn(place, wireframe->shortcut());
    EXPECT_NE(wireframe->isChecked(), was) << place.List;
  }
}

TEST_F(PopupShortcuts, ObjectItemsFollowTheSelectionBeforeTheMenuOpens) {
  QMenu& menu = *Control<QMenu>("pmInsts");
  emit menu.aboutToShow();  // opened with nothing selected
  SelectRows("lvInsts", {1});
  ExpectStatesOfAnOpenedMenu(menu, "one selected");
  Frm3D->View.CenterX = kCameraAway;
  PressIn("lvInsts", QKeySequence("Ctrl+Q"));
  EXPECT_EQ(Frm3D->View.CenterX, -Frm3D->InstScene.Meshes[1]->Transformation.Position.x);
  PressIn("lvInsts", QKeySequence("Ctrl+D"));
  EXPECT_EQ(Frm3D->Inst.Count(), 5);
  SelectRows("lvInsts", {0, 2});
  ExpectStatesOfAnOpenedMenu(menu, "two selected");
  List("lvInsts")->DeselectAll();
  ExpectStatesOfAnOpenedMenu(menu, "none selected");
  PressIn("lvInsts", QKeySequence("Ctrl+D"));
  EXPECT_EQ(Frm3D->Inst.Count(), 5);

  // The other pages' menus as well, through their lists' selections.
  ShowPage(kPropsPage);
  QTreeWidget* tree = Control<QTreeWidget>("tvProps");
  for (QTreeWidgetItem* node : {tree->topLevelItem(0)->child(2), tree->topLevelItem(0),
                                tree->topLevelItem(0)->child(0)->child(1)}) {
    ClickItem(tree, node);
    ExpectStatesOfAnOpenedMenu(*Control<QMenu>("pmProps"), node->text(0).toLatin1());
  }
  ShowPage(kPolicePage);
  SelectRows("lvPolices", {0, 1});
  ExpectStatesOfAnOpenedMenu(*Control<QMenu>("pmPolices"), "two cars");
  SelectRows("lvPolices", {1});
  ExpectStatesOfAnOpenedMenu(*Control<QMenu>("pmPolices"), "one car");
}

class BlockDetailsShortcuts : public PopupShortcuts {
 protected:
  void SetUp() override {
    PopupShortcuts::SetUp();
    Frm3D->PSDL.Blocks[0]->Perimeters[1]->Neighbour = 2;  // block 1 lies beside this edge
    Choose("miPSDLBlockDetails");
    SelectRows("lvPSDLObjects", {0});
    ASSERT_TRUE(FrmPSDLDetails->isVisible());
  }
  QListWidget* Perimeters() { return Child<QListWidget>(*FrmPSDLDetails, "lbPerimeters"); }
  void SelectLines(std::initializer_list<int> lines) {
    Perimeters()->clearSelection();
    for (int line : lines) Perimeters()->setCurrentRow(line, QItemSelectionModel::Select);
  }
  // Gives the window's list the focus and presses the keys there.
  void PressInDetails(const char* list, const QKeySequence& keys) {
    Activate(*FrmPSDLDetails);
    QWidget* widget = Child<QWidget>(*FrmPSDLDetails, list);
    widget->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), widget) << list;
    QTest::keySequence(widget, keys);
  }
};

TEST_F(BlockDetailsShortcuts, FindNeighbourFollowsTheLinesAndWorksOnlyInThePerimeters) {
  QMenu& menu = *FrmPSDLDetails->pmPerimeter;
  SelectLines({0, 1});
  emit menu.aboutToShow();
  EXPECT_FALSE(Child<QAction>(*FrmPSDLDetails, "miFindN")->isEnabled());
  SelectLines({1});
  ExpectStatesOfAnOpenedMenu(menu, "one line");

  // Ctrl+F and Ctrl+E belong to the perimeter list: in the attribute list they do nothing.
  Child<QListWidget>(*FrmPSDLDetails, "lbAttrs")->setCurrentRow(0);
  for (const char* keys : {"Ctrl+F", "Ctrl+E"}) {
    PressInDetails("lbAttrs", QKeySequence(keys));
    EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{0}) << keys;
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{}) << keys;
    // The same block and line again, whatever the key did.
    Activate(*Frm3D);
    SelectRows("lvPSDLObjects", {0});
    SelectLines({1});
  }
  PressInDetails("lbPerimeters", QKeySequence("Ctrl+E"));
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Position:"});
  PressInDetails("lbPerimeters", QKeySequence("Ctrl+F"));
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(FrmPSDLDetails->windowTitle(), "Block Details (1)");
}

}  // namespace
}  // namespace quenby

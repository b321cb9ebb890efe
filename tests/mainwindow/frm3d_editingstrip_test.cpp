// The editing strip below the 3D view and the lists: its groups come and go with the page and
// the selection, and a control the user aims at must not slide away meanwhile; from the
// window's minimum size up every control is on screen and every text whole, also for the
// widest values the Information group shows; and the view stays as tall as one row of the
// strip leaves it where the window is wide enough for one.
#include <QAbstractButton>
#include <QGroupBox>
#include <functional>
#include <map>
#include <set>

#include "editingfixture.h"

namespace quenby {
namespace {

using test::EditingTown;

// A far-away position: seven digits before the point, the widest fixed text a float shows.
const char* const kFarAway = "-1234567";
// Farther still: shown in the exponent form.
const char* const kFarther = "-34179290";

// The window sizes the user meets most: the minimum, the starting size on a screen of 1024 x 768
// (a pixel less on either side for the frame), the starting size and a full screen.
const QSize kStartingSize(1024, 720);
const std::vector<QSize> kWindowSizes = {{800, 630}, {1022, 720}, kStartingSize, {1280, 1024}};
// The view at the starting size while the strip took one row below the view only.
const QSize kOneRowView(736, 425);

// One selection of the user's, made on the page it names or on the one shown before.
struct SSelection {
  const char* Name;
  std::function<void()> Make;
};

class EditingStrip : public EditingTown {
 protected:
  QWidget* Strip() { return Control<QWidget>("pnlEditing"); }
  void ResizeTo(QSize size) {
    Frm3D->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(Frm3D->size(), size);
  }
  // The tops of the strip's groups: one for each row.
  std::set<int> StripRows() {
    std::set<int> tops;
    for (const char* group : kStripGroups) tops.insert(InWindow(Control<QWidget>(group)).y());
    return tops;
  }
  static constexpr const char* kStripGroups[] = {"gbPositions", "gbRotationAndScale",
                                                 "gpInformations", "pnlInstSettings"};

  // Control-clicking the only selected row leaves the list without a selection.
  void SelectNoRow(const char* list) {
    SelectRows(list, {0});
    ClickItem(List(list), List(list)->topLevelItem(0), Qt::ControlModifier);
  }
  void ClickNode(QTreeWidgetItem* node) {
    if (node->parent()) node->parent()->setExpanded(true);
    ClickItem(Control<QTreeWidget>("tvProps"), node);
  }
  QTreeWidgetItem* PropsNode(int path, int placement = -1) {
    QTreeWidgetItem* node = Control<QTreeWidget>("tvProps")->topLevelItem(0)->child(path);
    return placement < 0 ? node : node->child(placement);
  }
  void MoveTo(const char* x, const char* y, const char* z) {
    Type("edtDX", x);
    Type("edtDY", y);
    Type("edtDZ", z);
    Click("btnMoveTo");
  }

  // Every selection that shows or hides a group of the strip, page by page; those far away put
  // the widest values into the Information group.
  std::vector<SSelection> Selections() {
    return {
        {"no object",
         [this] {
           ShowPage(0);
           SelectNoRow("lvInsts");
         }},
        {"a Simple object", [this] { SelectRows("lvInsts", {0}); }},
        {"a Coordinate object", [this] { SelectRows("lvInsts", {2}); }},
        {"two objects",
         [this] {
           SelectRows("lvInsts", {0, 1});
         }},
        {"a Simple and a Coordinate object",
         [this] {
           SelectRows("lvInsts", {0, 2});
         }},
        {"a Simple object far away",
         [this] {
           SelectRows("lvInsts", {0});
           MoveTo(kFarAway, kFarAway, kFarAway);
           Type("edtScale", "1234567");
           Click("btnScaleTo");
         }},
        {"a Coordinate object far away",
         [this] {
           SelectRows("lvInsts", {2});
           MoveTo(kFarAway, kFarther, kFarAway);
         }},
        {"the props root",
         [this] {
           ShowPage(1);
           ClickNode(PropsNode(0)->parent());
         }},
        {"a props path", [this] { ClickNode(PropsNode(0)); }},
        {"a single placement", [this] { ClickNode(PropsNode(0, 0)); }},
        {"a directed placement", [this] { ClickNode(PropsNode(1, 0)); }},
        {"a strips placement", [this] { ClickNode(PropsNode(2, 0)); }},
        {"a directed placement far away",
         [this] {
           ClickNode(PropsNode(1, 0));
           MoveTo(kFarAway, kFarther, kFarAway);
           Type("edtAngle", kFarAway);
           Click("btnRotateTo");
         }},
        {"a decal",
         [this] {
           ShowPage(2);
           SelectRows("lvDecals", {0});
         }},
        {"no police car",
         [this] {
           ShowPage(3);
           SelectNoRow("lvPolices");
         }},
        {"a police car", [this] { SelectRows("lvPolices", {0}); }},
        {"two police cars",
         [this] {
           SelectRows("lvPolices", {0, 1});
         }},
        {"a police car far away",
         [this] {
           SelectRows("lvPolices", {1});
           MoveTo(kFarther, kFarAway, kFarAway);
           Type("edtAngle", kFarAway);
           Click("btnRotateTo");
         }},
    };
  }

  // The visible controls under `root`; the inner parts of lists, trees and grids belong to
  // their control, while a scrolling panel is looked into.
  static std::vector<QWidget*> VisibleControls(QWidget* root) {
    std::vector<QWidget*> controls;
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible() || child->isWindow()) continue;
      controls.push_back(child);
      if (qobject_cast<QAbstractItemView*>(child)) continue;
      for (QWidget* inner : VisibleControls(child)) controls.push_back(inner);
    }
    return controls;
  }
  static QString NameOf(const QWidget* control) {
    return control->objectName().isEmpty() ? QString(control->metaObject()->className())
                                           : control->objectName();
  }
  static QRect InWindow(const QWidget* control) {
    return {control->mapTo(Frm3D, QPoint(0, 0)), control->size()};
  }
  // Where the control stands in the window, as "x,y wxh".
  static std::string PlaceOf(const QWidget* control) {
    const QRect at = InWindow(control);
    return QString("%1,%2 %3x%4")
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height())
        .toStdString();
  }

  // The control lies inside the window's client area and inside its parent: nothing of it is
  // cut off or needs scrolling to (its parent is checked as a control of its own).
  static void ExpectWhollyShown(const QWidget* control) {
    const QWidget* client = Frm3D->centralWidget();
    EXPECT_TRUE(InWindow(client).contains(InWindow(control)))
        << NameOf(control).toStdString() << " at " << PlaceOf(control)
        << " lies outside the client area";
    EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
        << NameOf(control).toStdString() << " is cut by "
        << NameOf(control->parentWidget()).toStdString();
  }

  // A caption or value is shown whole: on its line, or on as many lines as it wraps to.
  static void ExpectTextWhole(const QWidget* control) {
    const auto expectFits = [control](const QString& text, int room) {
      EXPECT_GE(room, control->fontMetrics().horizontalAdvance(text))
          << NameOf(control).toStdString() << " cuts \"" << text.toStdString() << "\"";
    };
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      if (label->wordWrap())
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << NameOf(control).toStdString() << " cuts its lines";
      else
        expectFits(label->text(), label->contentsRect().width());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
      expectFits(QString(group->title()).remove('&'), group->width());
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
      expectFits(QString(button->text()).remove('&'), button->width());
  }
};

TEST_F(EditingStrip, ShowingAndHidingGroupsMovesNoControl) {
  for (const QSize size : kWindowSizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    ResizeTo(size);
    std::map<const QWidget*, std::pair<std::string, const char*>> first;
    for (const SSelection& selection : Selections()) {
      SCOPED_TRACE(selection.Name);
      selection.Make();
      QApplication::processEvents();
      for (const QWidget* control : VisibleControls(Strip())) {
        const auto [seen, added] = first.try_emplace(control, PlaceOf(control), selection.Name);
        if (added) continue;
        EXPECT_EQ(PlaceOf(control), seen->second.first)
            << NameOf(control).toStdString() << " stood elsewhere with " << seen->second.second;
      }
    }
    // Every group had its turn.
    for (const char* group : {"gbPositions", "gbRotationAndScale", "pnlScale", "gpInformations",
                              "gbInstMatrix", "gbInstOther", "gbPoliceOther"})
      EXPECT_TRUE(first.count(Control<QWidget>(group))) << group;
  }
}

TEST_F(EditingStrip, AtEverySizeEveryControlAndValueIsWhole) {
  ASSERT_EQ(Frm3D->minimumSize(), kWindowSizes.front());
  const auto expectAllWhole = [this] {
    for (const QWidget* control : VisibleControls(Frm3D->centralWidget())) {
      ExpectWhollyShown(control);
      ExpectTextWhole(control);
    }
  };
  for (const QSize size : kWindowSizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    ResizeTo(size);
    for (const SSelection& selection : Selections()) {
      SCOPED_TRACE(selection.Name);
      selection.Make();
      QApplication::processEvents();
      expectAllWhole();
    }
    // The "City Merge" group over the lists.
    dialogs.files.push_back(town.PSDLFile());
    Choose("miMergePSDL");
    QApplication::processEvents();
    ASSERT_TRUE(Control<QWidget>("bgCityMerge")->isVisible());
    expectAllWhole();
    Click("btnCancel");
  }
  // The far-away values were shown.
  EXPECT_EQ(Label("lblZ"), "-1234567.0000");
  EXPECT_EQ(Label("lblX"), "-3.417929E7");
}

TEST_F(EditingStrip, TheViewIsAsTallAsOneRowOfTheStripLeavesIt) {
  // Where one row of the strip fits, the strip takes one row.
  for (const QSize size : kWindowSizes) {
    ResizeTo(size);
    EXPECT_EQ(StripRows().size(), size == kWindowSizes.front() ? 2U : 1U)
        << size.width() << " x " << size.height();
  }
  ResizeTo(kStartingSize);
  SelectRows("lvInsts", {0});
  QApplication::processEvents();
  const QWidget* view = Control<QWidget>("pnlOpenGL");
  EXPECT_GE(view->width(), kOneRowView.width());
  EXPECT_GE(view->height(), kOneRowView.height());
  // The strip lies below the lists as well as below the view.
  const QWidget* lists = Control<QWidget>("pnlObjectsLists");
  EXPECT_LE(lists->mapTo(Frm3D, QPoint(0, lists->height())).y(),
            Strip()->mapTo(Frm3D, QPoint()).y());
}

}  // namespace
}  // namespace quenby

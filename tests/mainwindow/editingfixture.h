// The test town open in the main window, and the steps of a user who edits it: clicking rows
// (with Control to add to the selection), typing into fields, pressing buttons, choosing in
// the model picker, saving and reading the saved files back.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <initializer_list>

#include "mainwindow/pkgselectionform.h"
#include "mainwindowfixture.h"
#include "support/activewindow.h"
#include "testtown.h"
#include "ui/qtext.h"

namespace quenby::test {

// The pages of the objects' page control.
enum TObjectPage : int { kInstPage = 0, kPropsPage = 1, kDecalsPage = 2, kPolicePage = 3 };

// A list of the main window with the page it is shown on (the block list shows on all).
struct SPlace {
  const char* List;
  int Page;
};
inline constexpr SPlace kPlaces[] = {
    {"lvPSDLObjects", kInstPage}, {"lvInsts", kInstPage},     {"tvProps", kPropsPage},
    {"lvDecals", kDecalsPage},    {"lvPolices", kPolicePage},
};

class EditingTown : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    OpenCity(town.PSDLFile());
    TakeMessages();
  }

  // A mouse click on a row of a list or a node of a tree, with the keys held.
  static void ClickItem(QTreeWidget* view, QTreeWidgetItem* item,
                        Qt::KeyboardModifiers keys = Qt::NoModifier) {
    view->scrollToItem(item);
    const QPoint at = view->visualItemRect(item).center();
    const QPointF global = view->viewport()->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      keys);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, keys);
    QApplication::sendEvent(view->viewport(), &release);
  }
  // Clicks the first row, then Control-clicks the others.
  void SelectRows(const char* list, std::initializer_list<int> rows) {
    TListView* view = List(list);
    bool first = true;
    for (int row : rows) {
      ClickItem(view, view->topLevelItem(row), first ? Qt::NoModifier : Qt::ControlModifier);
      first = false;
    }
  }
  // Clicks the check box of a row.
  void ToggleCheck(const char* list, int row) {
    TListView* view = List(list);
    QTreeWidgetItem* item = view->topLevelItem(row);
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }

  void ShowPage(int page) { Control<QTabWidget>("pcObjects")->setCurrentIndex(page); }

  // Types the text into the edit as the user does (the old text selected and replaced).
  void Type(const char* edit, const AnsiString& text) {
    QLineEdit* field = Control<QLineEdit>(edit);
    field->setFocus();
    field->setText(ToQt(text));
  }
  // Types and presses Enter.
  void Enter(const char* edit, const AnsiString& text) {
    Type(edit, text);
    QLineEdit* field = Control<QLineEdit>(edit);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
  }
  // Puts the focus into the edit and leaves it with Tab, its text unchanged.
  void Leave(const char* edit) {
    ASSERT_TRUE(Activate(*Frm3D));
    QLineEdit* field = Control<QLineEdit>(edit);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus()) << edit;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(field, &tab);
    ASSERT_FALSE(field->hasFocus()) << edit;
  }
  void Click(const char* button) { Control<QPushButton>(button)->click(); }
  AnsiString Label(const char* label) { return FromQt(Control<QLabel>(label)->text()); }

  // Chooses the packages (file names in the geometry folder) in the model picker, once it is
  // shown by the command that follows.
  void WillChoose(std::vector<AnsiString> names) {
    WhenShown(*FrmPKGSelect, [names] {
      QTreeWidget* files = Child<QTreeWidget>(*FrmPKGSelect, "lvFiles");
      for (const AnsiString& name : names)
        for (int i = 0; i < files->topLevelItemCount(); ++i)
          if (FromQt(files->topLevelItem(i)->text(0)) == name)
            files->topLevelItem(i)->setSelected(true);
      Child<QPushButton>(*FrmPKGSelect, "btnOk")->click();
    });
  }

  // Lets the event loop run for the time given.
  static void Wait(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 5);
  }

  // The saved object list, read back.
  std::unique_ptr<CInst> SavedInst() {
    Choose("miSaveINSTFile");
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"INST file was saved"});
    auto saved = std::make_unique<CInst>();
    saved->LoadFromFile(town.InstFile());
    return saved;
  }

  // Entry i of the object list, read as a Simple entry.
  static const CInstSimpleComponent& Simple(const CInst& inst, int i) {
    EXPECT_TRUE(inst.Get(i)->IsSimple()) << i;
    return static_cast<const CInstSimpleComponent&>(*inst.Get(i));
  }
  static float Heading(const CInstSimpleComponent& entry) {
    float scale = 0;
    float heading = 0;
    entry.GetScaleAngle(scale, heading);
    return heading;
  }
  static float Scale(const CInstSimpleComponent& entry) {
    float scale = 0;
    float heading = 0;
    entry.GetScaleAngle(scale, heading);
    return scale;
  }

  // Records, meshes, rows and flags of the objects and the police cars correspond by index.
  void ExpectLayersInStep() {
    const TFrm3D& form = *Frm3D;
    const struct {
      const char* Name;
      int Records;
      const C3DModel& Scene;
      TListView* List;
      const TFlagBuffer& Selected;
      const TFlagBuffer& Visible;
    } layers[] = {
        {"lvInsts", form.Inst.Count(), form.InstScene, List("lvInsts"), form.InstSelected,
         form.InstVisible},
        {"lvPolices", form.Aimap.Police.Count(), form.PoliceScene, List("lvPolices"),
         form.PoliceSelected, form.PoliceVisible},
    };
    for (const auto& layer : layers) {
      SCOPED_TRACE(layer.Name);
      ASSERT_EQ(layer.Scene.Meshes.Count(), layer.Records);
      ASSERT_EQ(layer.List->Count(), layer.Records);
      for (int i = 0; i < layer.Records; ++i) {
        ASSERT_EQ(layer.Selected[i] != 0, layer.List->Selected(i)) << i;
        ASSERT_EQ(layer.Visible[i] != 0, layer.List->Checked(i)) << i;
        ASSERT_EQ(layer.List->Caption(i), layer.Scene.Meshes[i]->Name()) << i;
      }
    }
    for (int i = 0; i < form.Inst.Count(); ++i)
      ASSERT_TRUE(EndsWith(form.InstScene.Meshes[i]->Name(),
                           "(" + form.Inst.Get(i)->Header.PackageName() + ")"))
          << i << " " << form.InstScene.Meshes[i]->Name();
    for (int i = 0; i < form.Aimap.Police.Count(); ++i)
      ASSERT_TRUE(EndsWith(LowerCase(form.PoliceScene.Meshes[i]->Name()),
                           "(" + LowerCase(form.Aimap.Police[i]->Name) + ")"))
          << i;
    ASSERT_EQ(form.PropsScene.Meshes.Count(), form.Props.Count());
  }

  TTestTown town;
};

}  // namespace quenby::test

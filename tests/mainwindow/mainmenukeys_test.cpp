// The main menu's keys pressed in the program's tool windows: each does what it does in the
// main window, the tool window's own shortcuts and its controls' keys come first, the pop-up
// menus of the main window's lists keep their keys to their lists, and no key reaches the main
// menu while a modal window is shown.
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <string>

#include "editingfixture.h"
#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "mainwindow/scaleform.h"
#include "mainwindow/selectionform.h"

namespace quenby {
namespace {

using test::Child;
using test::EditingTown;

// Every item of the main menu that has a shortcut: 23 of them.
constexpr int kMenuShortcuts = 23;

// The windows that stay beside the main window.
std::vector<QDialog*> ToolWindows() {
  return {FrmPSDLDetails, FrmPSDLGlobal, Frm3DSelection, FrmScale};
}

// What happened in the program: the items of the main window triggered, the modal windows
// shown, and the boxes, questions and prompts asked, in order.
using TTrace = std::vector<std::string>;

// Records the modal windows as they are shown and closes each at once, as a user who cancels
// it would, so that a key whose command opens one does not wait for the user.
class TModalCloser : public QObject {
 public:
  explicit TModalCloser(TTrace& trace) : trace_(trace) { qApp->installEventFilter(this); }
  ~TModalCloser() override { qApp->removeEventFilter(this); }
  // Leaves `dialog` open.
  void Spare(const QDialog* dialog) { spared_ = dialog; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isModal() || dialog == spared_) return false;
    trace_.push_back("shown " + dialog->objectName().toStdString());
    QTimer::singleShot(0, dialog, &QDialog::reject);
    return false;
  }

 private:
  TTrace& trace_;
  const QDialog* spared_ = nullptr;
};

// Makes `control` claim `keys`, as an edit claims its editing keys, and counts the key presses
// of them that reach it.
class TKeyClaim : public QObject {
 public:
  TKeyClaim(QWidget& control, const QKeySequence& keys) : control_(control), keys_(keys) {
    control_.installEventFilter(this);
  }
  ~TKeyClaim() override { control_.removeEventFilter(this); }
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key || QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) != keys_)
      return false;
    if (event->type() == QEvent::KeyPress) ++presses;
    event->accept();
    return event->type() == QEvent::KeyPress;
  }

 private:
  QWidget& control_;
  QKeySequence keys_;
};

class MainMenuKeys : public EditingTown {
 protected:
  void SetUp() override {
    EditingTown::SetUp();
    closer_ = std::make_unique<TModalCloser>(trace_);
    for (QAction* item : Frm3D->findChildren<QAction*>()) {
      QObject::connect(item, &QAction::triggered, &recorder_,
                       [this, item] { trace_.push_back(item->objectName().toStdString()); });
      if (!item->shortcut().isEmpty() && InMainMenu(*item)) menuItems_.push_back(item);
    }
    SelectRows("lvInsts", {0});
    Choose("miInstAdjustScale");  // the scale window shows the first object
    ShowToolWindows();
    Take();
  }
  void TearDown() override {
    for (QDialog* window : ToolWindows()) window->hide();
    EditingTown::TearDown();
  }

  static bool InMainMenu(const QAction& item) {
    const QMenuBar* bar = Frm3D->menuBar();
    for (const QObject* menu : item.associatedObjects())
      for (const QObject* up = menu; up; up = up->parent())
        if (up == bar) return true;
    return false;
  }

  // Each tool window shown, as the commands that show them leave it.
  static void ShowToolWindows() {
    for (QDialog* window : ToolWindows())
      if (!window->isVisible()) window->show();
  }

  // The controls of `window` that take the focus, in their order of creation.
  static std::vector<QWidget*> Controls(QDialog& window) {
    std::vector<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>())
      if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(&window) &&
          child->isEnabled())
        controls.push_back(child);
    return controls;
  }

  // Gives the control the keyboard and presses the keys in its window, which hands them to the
  // control as the display's keys are. The test programs share one display without a window
  // manager, where another program's window may hold the keyboard at any moment: the window is
  // made Qt's active window directly, which is what Qt's key dispatch looks at.
  static void Press(QWidget& control, const QKeySequence& keys) {
    QWidget& window = *control.window();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(window.isActiveWindow()) << window.objectName().toStdString();
    control.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &control) << Name(control);
    QTest::keySequence(window.windowHandle(), keys);
    QApplication::processEvents();
  }

  static std::string Name(const QWidget& control) {
    return control.window()->objectName().toStdString() + "." + control.objectName().toStdString();
  }

  // What happened since the last call.
  TTrace Take() {
    TTrace trace;
    trace.swap(trace_);
    for (const AnsiString& message : TakeMessages())
      trace.push_back(std::string("asked ") + message.c_str());
    return trace;
  }

  std::vector<QAction*> menuItems_;
  TTrace trace_;
  std::unique_ptr<TModalCloser> closer_;

 private:
  QObject recorder_;
};

TEST_F(MainMenuKeys, EveryMenuKeyDoesInEachToolWindowWhatItDoesInTheMainWindow) {
  ASSERT_EQ(static_cast<int>(menuItems_.size()), kMenuShortcuts);
  QWidget* list = List("lvInsts");
  int pressed = 0;
  for (QAction* item : menuItems_) {
    const QKeySequence keys = item->shortcut();
    SCOPED_TRACE(keys.toString().toStdString());
    ShowToolWindows();
    Press(*list, keys);
    const TTrace inMain = Take();
    if (item->isEnabled()) {
      EXPECT_EQ(std::count(inMain.begin(), inMain.end(), item->objectName().toStdString()), 1);
    }
    for (QDialog* window : ToolWindows()) {
      for (QWidget* control : Controls(*window)) {
        ShowToolWindows();
        Press(*control, keys);
        EXPECT_EQ(Take(), inMain) << Name(*control);
        ++pressed;
      }
    }
  }
  // Two lists, a memo; two lists; two combo boxes and a check box; an edit and six buttons.
  EXPECT_EQ(pressed, kMenuShortcuts * (3 + 2 + 3 + 7));
}

TEST_F(MainMenuKeys, TheNamedToolWindowKeysHideTheirWindowsFromThemselves) {
  const struct {
    const char* Keys;
    QDialog* Window;
    const char* Control;
  } cases[] = {
      {"Ctrl+B", FrmPSDLDetails, "lbPerimeters"},
      {"Ctrl+G", FrmPSDLGlobal, "lbVertexs"},
      {"F3", Frm3DSelection, "cbMethod"},
  };
  for (const auto& c : cases) {
    ShowToolWindows();
    Take();
    Press(*Child<QWidget>(*c.Window, c.Control), QKeySequence(c.Keys));
    EXPECT_FALSE(c.Window->isVisible()) << c.Keys;
  }
  // Saving the objects from the scale window's edit.
  ShowToolWindows();
  Take();
  Press(*Child<QWidget>(*FrmScale, "edtScale"), QKeySequence("Ctrl+S"));
  EXPECT_EQ(Take(), (TTrace{"miSaveINSTFile", "asked INST file was saved"}));
}

TEST_F(MainMenuKeys, TheToolWindowsOwnKeysComeFirst) {
  // The perimeter list's Ctrl+E and Ctrl+F, which the main menu does not have.
  Frm3D->PSDL.Blocks[0]->Perimeters[1]->Neighbour = 2;
  SelectRows("lvPSDLObjects", {0});
  ShowToolWindows();
  QListWidget* perimeters = Child<QListWidget>(*FrmPSDLDetails, "lbPerimeters");
  perimeters->setCurrentRow(1);
  Take();
  Press(*perimeters, QKeySequence("Ctrl+E"));
  EXPECT_EQ(Take(), TTrace{"asked Position:"});
  Press(*perimeters, QKeySequence("Ctrl+F"));
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{1});

  // A shortcut of the window with a main-menu key wins over the main menu.
  QLineEdit* edit = Child<QLineEdit>(*FrmScale, "edtScale");
  QAction own(FrmScale);
  own.setShortcut(Item("miWireframe")->shortcut());
  int owned = 0;
  QObject::connect(&own, &QAction::triggered, [&owned] { ++owned; });
  FrmScale->addAction(&own);
  Take();
  Press(*edit, own.shortcut());
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(Take(), TTrace{});
  FrmScale->removeAction(&own);
  Press(*edit, own.shortcut());
  EXPECT_EQ(Take(), TTrace{"miWireframe"});

  // A main-menu key that the focused control claims goes to the control.
  TKeyClaim claim(*edit, own.shortcut());
  Press(*edit, own.shortcut());
  EXPECT_EQ(claim.presses, 1);
  EXPECT_EQ(Take(), TTrace{});

  // The edit's own keys stay the edit's.
  edit->setText("1.5000");
  edit->deselect();
  Press(*edit, QKeySequence::SelectAll);
  EXPECT_EQ(edit->selectedText(), "1.5000");
  EXPECT_EQ(Take(), TTrace{});
}

TEST_F(MainMenuKeys, TheListsPopUpKeysStayInTheirLists) {
  std::vector<QKeySequence> keys;
  for (QMenu* popup : {Frm3D->pmInsts, Frm3D->pmProps, Frm3D->pmPolices})
    for (QAction* item : popup->actions())
      if (!item->shortcut().isEmpty()) keys.push_back(item->shortcut());
  ASSERT_EQ(keys.size(), 4u);  // Ctrl+D, Ctrl+Q, Ctrl+A, Ctrl+Shift+Q
  SelectRows("lvInsts", {1});
  ShowToolWindows();
  for (QDialog* window : ToolWindows())
    for (QWidget* control : Controls(*window))
      for (const QKeySequence& key : keys) {
        Press(*control, key);
        EXPECT_EQ(Take(), TTrace{}) << key.toString().toStdString() << " in " << Name(*control);
      }
  EXPECT_EQ(Frm3D->Inst.Count(), 4);
}

TEST_F(MainMenuKeys, NoMenuKeyWorksWhileAModalWindowIsShown) {
  QDialog modal(Frm3D);
  modal.setObjectName("modal");
  modal.setModal(true);
  QLineEdit field(&modal);
  field.setObjectName("field");
  closer_->Spare(&modal);
  modal.show();
  for (QAction* item : menuItems_) {
    const QKeySequence keys = item->shortcut();
    // Qt drops the display's keys for a window under a modal one; pressed in the control
    // itself, the keys still reach it, and the main menu must refuse them.
    for (QDialog* window : ToolWindows())
      for (QWidget* control : Controls(*window)) {
        QApplication::setActiveWindow(window);
        control->setFocus();
        QTest::keySequence(control, keys);
        EXPECT_EQ(trace_, TTrace{}) << keys.toString().toStdString() << " in " << Name(*control);
        trace_.clear();
      }
    Press(field, keys);
    EXPECT_EQ(Take(), TTrace{}) << keys.toString().toStdString() << " in the modal window";
  }
  modal.hide();
  Press(*Child<QWidget>(*Frm3DSelection, "cbMethod"), Item("miWireframe")->shortcut());
  EXPECT_EQ(Take(), TTrace{"miWireframe"});
}

}  // namespace
}  // namespace quenby

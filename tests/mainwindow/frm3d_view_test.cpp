// The 3D view: the mouse rules, picking with Alt, the zoom toggle and the View options.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "mainwindow/selectionform.h"
#include "mainwindowfixture.h"
#include "testtown.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

// Fixture that opens the test town before each test and drives the 3D panel with synthetic mouse
// events. The tests then read the camera, the lists and the menu ticks that the main window
// changed in response.
class TownView : public test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    OpenCity(town.PSDLFile());
    TakeMessages();
  }

  // `button` is the one whose state changed and `buttons` those held once the event has happened.
  // So a move passes NoButton with the held button in `buttons`, and a release passes the button
  // itself with NoButton held.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), Panel()->mapToGlobal(QPointF(at)), button, buttons,
                      modifiers);
    // sendEvent delivers directly instead of queueing, so the handlers have finished when it
    // returns. Callers can check the result at once, and the event may live on the stack.
    QApplication::sendEvent(Panel(), &event);
  }

  // Looks straight down on the point from close by, draws the frame and Alt-clicks the middle
  // of the view.
  void PickAbove(float x, float z, int mode) {
    // The mode decides what kind of thing the Alt-click looks for, so it must be set before the
    // press below.
    Frm3DSelection->cb3DSelection()->setCurrentIndex(mode);
    COpenGL& view = Frm3D->View;
    // The reset comes before the other assignments so that nothing from an earlier pick or drag
    // carries over into this camera.
    view.ResetView();
    view.Zoom = 0.1f;
    view.RotationX = 90;
    // The view's centre holds the negated position: to look at x = 100, CenterX becomes -100.
    view.CenterX = -x;
    view.CenterZ = -z;
    // Called for its drawing, as the image is dropped: the click then meets a frame made with the
    // camera set above, not with the previous one.
    Panel()->grabFramebuffer();
    const QPoint middle(Panel()->width() / 2, Panel()->height() / 2);
    Mouse(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    Mouse(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
  }

  int Page() const { return Control<QTabWidget>("pcObjects")->currentIndex(); }

  test::TTestTown town;
};

TEST_F(TownView, DraggingTurnsAndMovesTheCamera) {
  COpenGL& view = Frm3D->View;
  const float turnedX = view.RotationX;
  const float turnedY = view.RotationY;
  Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(Frm3D->MouseDown);
  // From (100, 100) this is 10 pixels across and 6 down. Across adds 1 to RotationY per pixel,
  // hence 10; down adds half that to RotationX, hence 3.
  Mouse(QEvent::MouseMove, {110, 106}, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {110, 107}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(view.RotationY, turnedY + 10);
  EXPECT_EQ(view.RotationX, turnedX + 3);  // the one-pixel step turns nothing
  Mouse(QEvent::MouseButtonRelease, {110, 107}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(Frm3D->MouseDown);
  // Moving without a button held changes nothing.
  Mouse(QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.RotationY, turnedY + 10);

  const float centreY = view.CenterY;
  Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton,
        Qt::ControlModifier);
  Mouse(QEvent::MouseMove, {100, 90}, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
  // Dragging 10 pixels up raises CenterY by Zoom * 10 * 100, so the step grows with the zoom
  // value: at 0.006 it would be 6 units.
  EXPECT_FLOAT_EQ(view.CenterY, centreY + view.Zoom * 10 * 100);
  Mouse(QEvent::MouseButtonRelease, {100, 90}, Qt::RightButton, Qt::NoButton);

  Choose("miReset3D");
  EXPECT_EQ(view.RotationX, 0);
  EXPECT_EQ(view.Zoom, 0.006f);
}

TEST_F(TownView, AltAndTheMouseSelectWhatLiesThere) {
  // Starts on a page that no pick below leads to, so that arriving at page 0 proves the pick
  // switched it.
  Control<QTabWidget>("pcObjects")->setCurrentIndex(2);
  Item("miInstAutoCamera")->setChecked(false);
  PickAbove(test::TownObject(1).x, test::TownObject(1).z, kSelectInst);
  EXPECT_EQ(List("lvInsts")->SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(Page(), 0);
  EXPECT_FALSE(Item("miInstAutoCamera")->isChecked());  // its own tick is put back
  EXPECT_FALSE(Frm3D->MouseDown);

  PickAbove(100, 35, kSelectPolice);
  EXPECT_EQ(List("lvPolices")->SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(Page(), 3);

  // The selected car shows its marker sphere, which would stand between the camera and the
  // block.
  List("lvPolices")->DeselectAll();
  // Two block sizes plus 5 along x lies just inside the third block, which is row 2 counting from
  // 0.
  PickAbove(2 * test::kBlockSize + 5, 5, kSelectBlock);
  EXPECT_EQ(List("lvPSDLObjects")->SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(Page(), 3);  // block picking shows no other page

  PickAbove(91, 5, kSelectProp);
  const QTreeWidgetItem* picked = Control<TTreeView>("tvProps")->Selected();
  // Stops the test here when nothing was picked, because the next line dereferences the item.
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(FromQt(picked->text(0)), "H (box) strips");
  EXPECT_EQ(Page(), 1);

  // An emptied props layer selects nothing, and still shows its page.
  Choose("miNewPropsFile");
  // The earlier pick left page 1 showing; moving away makes the switch back visible.
  Control<QTabWidget>("pcObjects")->setCurrentIndex(0);
  PickAbove(91, 5, kSelectProp);
  EXPECT_EQ(Control<TTreeView>("tvProps")->Selected(), nullptr);
  EXPECT_EQ(Page(), 1);
}

TEST_F(TownView, CenterCameraLooksAtTheCurrentObject) {
  List("lvInsts")->SetSelected(2, true);
  // Row 1 is chosen after row 2, so a camera that followed the first choice would stand over
  // object 2 and fail the checks.
  List("lvInsts")->SetSelected(1, true);
  Choose("miCenterCamera");
  EXPECT_EQ(Frm3D->View.CenterX, -test::TownObject(1).x);
  EXPECT_EQ(Frm3D->View.CenterZ, -test::TownObject(1).z);
}

TEST_F(TownView, ToogleZoomFillsTheWindowAndComesBack) {
  QWidget* area = Control<QWidget>("pnlBackground");
  const QSize normal = area->size();
  Choose("miToogleZoom");
  // Qt applies layout changes through posted events, so the sizes are read after these have run.
  QApplication::processEvents();
  EXPECT_EQ(area->size(), Control<QWidget>("centralwidget")->size());
  EXPECT_FALSE(List("lvInsts")->isVisible());
  EXPECT_FALSE(Control<QWidget>("pnlEditing")->isVisible());
  Choose("miToogleZoom");
  QApplication::processEvents();
  EXPECT_EQ(area->size(), normal);
  EXPECT_TRUE(List("lvInsts")->isVisible());
  EXPECT_TRUE(Control<QWidget>("pnlEditing")->isVisible());
  Frm3D->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(FromQt(Control<QLabel>("lblResolution")->text()),
            "Resolution: " + IntToStr(Panel()->Width()) + "x" + IntToStr(Panel()->Height()));
}

TEST_F(TownView, ViewOptionsChangeThePicture) {
  Choose("miTex32");
  for (const char* item : {"miTexOriginal", "miTex128", "miTex64", "miTex16", "miTex8"})
    EXPECT_FALSE(Item(item)->isChecked()) << item;
  EXPECT_TRUE(Item("miTex32")->isChecked());
  EXPECT_EQ(Frm3D->View.TextureSizeLimit, 3);
  EXPECT_FALSE(Frm3D->Busy);

  Choose("miShowYellowSpheres");
  EXPECT_FALSE(Frm3D->PoliceScene.Meshes[0]->ShowSphere);
  // A police map loaded now follows the tick.
  dialogs.files.push_back(town.AimapFile());
  Choose("miOpenAimap");
  // The meshes of the newly loaded map must take the tick's state on creation, as the menu item
  // isn't chosen again after loading.
  EXPECT_FALSE(Frm3D->PoliceScene.Meshes[1]->ShowSphere);

  Control<QPushButton>("btn3DSelection")->click();
  EXPECT_TRUE(Frm3DSelection->isVisible());
  // The window was opened by the button, not by its menu item. The tick is therefore checked after
  // miViewClick, which brings the View menu's ticks in line with the windows on screen.
  Frm3D->miViewClick();
  EXPECT_TRUE(Item("mi3DSelection")->isChecked());
  Choose("mi3DSelection");
  EXPECT_FALSE(Frm3DSelection->isVisible());
  Frm3D->miViewClick();
  EXPECT_FALSE(Item("mi3DSelection")->isChecked());

  // The details windows closed with their own close buttons lose their marks too.
  for (const char* item : {"miPSDLBlockDetails", "miPSDLGlobalDetails"}) {
    Choose(item);
    Frm3D->miViewClick();
    EXPECT_TRUE(Item(item)->isChecked()) << item;
  }
  // close() bypasses the menu items that opened these windows, so their ticks are checked after
  // the next miViewClick.
  FrmPSDLDetails->close();
  FrmPSDLGlobal->close();
  Frm3D->miViewClick();
  for (const char* item : {"miPSDLBlockDetails", "miPSDLGlobalDetails"})
    EXPECT_FALSE(Item(item)->isChecked()) << item;
}

}  // namespace
}  // namespace quenby

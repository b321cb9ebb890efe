// The main window and its dialogs on the smallest screen users work on, 1024 x 768: each window
// with the frame that a window manager puts around it lies wholly on the screen, where the window
// places itself too, and every control of it lies inside it, at every size it can take, in the
// fonts of the system the tests run on.
#include <QScreen>
#include <QTimer>
#include <vector>

#include "mainwindow/aboutform.h"
#include "mainwindow/bodiesform.h"
#include "mainwindow/formplacement.h"
#include "mainwindow/pkgselectionform.h"
#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "mainwindow/scaleform.h"
#include "mainwindow/selectionform.h"
#include "mainwindow/txtviewerform.h"
#include "mainwindow/vertexeditform.h"
#include "mainwindowfixture.h"
#include "support/screenfit.h"
#include "ui/qtdialogs.h"

namespace quenby {
namespace {

using test::MainWindow;

// The smallest screen, as a place on the screen.
const QRect kSmallScreen(QPoint(0, 0), test::kSmallScreen);

// Every visible control of the window lies inside the window and inside its parent, and its
// caption has the room it needs.
void ExpectControlsInside(const QWidget& window) { EXPECT_TRUE(test::ControlsLieWhole(window)); }

// The window with its frame is no larger than the small screen, and where it placed itself on
// the screen the tests run on, its frame lies on that screen.
void ExpectFitsWithFrame(const QWidget& window) {
  EXPECT_TRUE(test::FitsSmallScreen(window));
  const QRect frame = window.geometry().marginsAdded(test::kWindowFrame);
  EXPECT_TRUE(window.screen()->geometry().contains(frame))
      << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
      << frame.height();
}

class WindowsFit : public MainWindow {
 protected:
  // The main window's dialogs and tool windows, as the program creates them.
  static std::vector<QWidget*> Dialogs() {
    return {FrmAbout,      FrmThingsToLoad, Frm3DSelection, FrmPSDLDetails, FrmPSDLGlobal,
            FrmVertexEdit, FrmScale,        FrmBodies,      FrmPKGSelect,   FrmTxtViewer};
  }
};

TEST_F(WindowsFit, TheMainWindowStartsWhollyOnTheSmallScreen) {
  Frm3D->hide();
  TFrm3D window;
  FitInto(window, kSmallScreen);
  const QRect frame = window.geometry().marginsAdded(test::kWindowFrame);
  EXPECT_TRUE(kSmallScreen.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << "x" << frame.height();
  // Only as much smaller than its starting size as the screen needs.
  EXPECT_EQ(frame.right(), kSmallScreen.right());
  window.show();
  QApplication::processEvents();
  ExpectControlsInside(window);
  window.hide();
}

TEST_F(WindowsFit, EveryDialogAtEverySizeItTakes) {
  for (QWidget* dialog : Dialogs()) {
    SCOPED_TRACE(dialog->windowTitle().toStdString());
    dialog->show();
    QApplication::processEvents();
    ExpectFitsWithFrame(*dialog);
    ExpectControlsInside(*dialog);
    // A sizeable window at the least size it lets the user give it.
    const QSize least = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
    if (least != dialog->size() && dialog->maximumSize() != dialog->minimumSize()) {
      dialog->resize(least);
      QApplication::processEvents();
      ExpectControlsInside(*dialog);
    }
    dialog->hide();
  }
}

TEST_F(WindowsFit, BoxesAndInputBoxesWithLongTexts) {
  TQtDialogs qt;
  const AnsiString longLine(200, 'W');
  const auto inspectBox = [] {
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      ExpectFitsWithFrame(*box);
      ExpectControlsInside(*box);
      box->close();
    });
  };
  inspectBox();
  qt.ShowMessage("Done.\nCount of removed blocks: 12");
  inspectBox();
  qt.MessageDlg(longLine + "\n" + longLine, TMsgDlgType::Confirmation, TMsgDlgButtons::YesNoCancel);
  inspectBox();
  AnsiString value = "-1234567.0000 -1234567.0000 -1234567.0000";
  qt.InputQuery("Vertex", "Position:", value);
}

}  // namespace
}  // namespace quenby

// The busy rules and closing the main window.
#include <QLabel>
#include <QMouseEvent>

#include "builder/windows/citystructureform.h"
#include "builder/windows/frm3ds.h"
#include "builder/windows/zipform.h"
#include "mainwindow/aboutform.h"
#include "mainwindowfixture.h"
#include "testtown.h"
#include "tools/frminst.h"
#include "tools/frmpaths.h"
#include "tools/pkgbrowserform.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using test::MainWindow;

TEST_F(MainWindow, ClosingAsksEveryTimeAndOnlyYesCloses) {
  bool closed = false;
  QObject::connect(Frm3D, &TFrm3D::closed, [&] { closed = true; });
  dialogs.answers = {TModalResult::No, TModalResult::Cancel, TModalResult::Yes};
  EXPECT_FALSE(Frm3D->close());
  EXPECT_FALSE(Frm3D->close());
  EXPECT_TRUE(Frm3D->isVisible());
  EXPECT_FALSE(Frm3D->Busy);
  EXPECT_FALSE(closed);
  Choose("miExit");
  EXPECT_FALSE(Frm3D->isVisible());
  EXPECT_TRUE(closed);
  EXPECT_TRUE(Frm3D->Busy);  // nothing is painted any more
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>(3, "Do you really want to exit ?"));
}

TEST_F(MainWindow, WhileACommandRunsNoOtherStartsAndClosingWaits) {
  test::TTestTown town;
  bool busyMeanwhile = false;
  bool infoMeanwhile = false;
  bool closedMeanwhile = true;
  std::size_t requestsMeanwhile = 0;
  OpenCity(town.PSDLFile(), [&](TFrmThingsToLoad& loader) {
    // The city loader is up: Open PSDL is still running, and messages run.
    busyMeanwhile = Frm3D->Busy;
    infoMeanwhile = Control<QLabel>("pnlInfo")->isVisible();
    Choose("miOpenPSDL");
    Choose("miShowAxis");
    Choose("miReset3D");
    Control<QPushButton>("btnPSDLHideAll")->click();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Panel(), &press);
    requestsMeanwhile = dialogs.fileRequests.size();
    closedMeanwhile = Frm3D->close() || !Frm3D->isVisible();
    test::Child<QPushButton>(loader, "btnOk")->click();
  });
  EXPECT_TRUE(busyMeanwhile);
  EXPECT_TRUE(infoMeanwhile);
  EXPECT_EQ(requestsMeanwhile, 1u);  // only the street layout's own dialog
  EXPECT_FALSE(closedMeanwhile);
  EXPECT_TRUE(Item("miShowAxis")->isChecked());
  EXPECT_FALSE(Frm3D->MouseDown);
  EXPECT_TRUE(List("lvPSDLObjects")->Checked(0));
  EXPECT_EQ(Frm3D->PSDLVisible[0], 1);
  // The city was opened whole; then the close that was asked for meanwhile comes.
  EXPECT_FALSE(Frm3D->Busy);
  EXPECT_EQ(List("lvInsts")->Count(), 4);
  EXPECT_TRUE(Frm3D->isVisible());
  TakeMessages();
  dialogs.answers = {TModalResult::Yes};
  for (int i = 0; i < 10 && Frm3D->isVisible(); ++i) QApplication::processEvents();
  EXPECT_FALSE(Frm3D->isVisible());
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Do you really want to exit ?"});
}

TEST_F(MainWindow, ACommandThatFailsEndsNotBusy) {
  test::TTestTown town;
  // A road-network text cut off inside a road's sections.
  test::WriteText(town / "city/mytown_bai.txt", "Road 0 {\r\n  Sections: 2\r\n    0 0 0\r\n");
  OpenCity(town.PSDLFile());
  const std::vector<AnsiString> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 2u);  // the missing package, then the error
  EXPECT_FALSE(Frm3D->Busy);
  EXPECT_FALSE(Control<QLabel>("pnlInfo")->isVisible());
  EXPECT_EQ(List("lvInsts")->Count(), 4);
  EXPECT_EQ(List("lvPolices")->Count(), 2);
  // Commands run again.
  Choose("miNewAimap");
  EXPECT_EQ(List("lvPolices")->Count(), 0);
}

TEST_F(MainWindow, MenuCommandsOpenTheirWindowsModally) {
  struct SCase {
    const char* Item;
    QDialog* Window;
  };
  const SCase cases[] = {
      {"mmInstEditor", FrmInst}, {"miPathsEditor", FrmPaths},
      {"Import3DS1", Frm3DS},    {"miCreateStructure", FrmCityStructure},
      {"miAbout", FrmAbout},     {"miPKGBrowser", FrmPKGBrowser},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Item);
    bool modal = false;
    test::WhenShown(*c.Window, [&] {
      modal = c.Window->isModal();
      c.Window->reject();
    });
    Choose(c.Item);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(c.Window->isVisible());
  }
  // The archive command first asks for the game folder; cancelling it ends the command.
  TakeMessages();
  Choose("miMakeAR");
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_FALSE(FrmZIP->isVisible());
}

}  // namespace
}  // namespace quenby

/*
 * Creates the windows in a fixed order, publishes each through a global pointer and runs the event
 * loop until the main window has closed. Owned windows and the callbacks that null their globals
 * sit in two lists that grow and shrink in step. The application object is built before the
 * windows and outlives them, as Qt widgets require.
 */
#include "mainwindow/forms.h"

#include <QCoreApplication>

#include "builder/windows/baisettingsform.h"
#include "builder/windows/citystructureform.h"
#include "builder/windows/frm3ds.h"
#include "builder/windows/zipform.h"
#include "mainwindow/aboutform.h"
#include "mainwindow/bodiesform.h"
#include "mainwindow/cityloaderform.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/pkgselectionform.h"
#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "mainwindow/scaleform.h"
#include "mainwindow/selectionform.h"
#include "mainwindow/txtviewerform.h"
#include "mainwindow/vertexeditform.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "tools/frminst.h"
#include "tools/frmpaths.h"
#include "tools/pkgbrowserform.h"
#include "tools/shadereditorform.h"
#include "ui/application.h"
#include "ui/mainmenukeys.h"
#include "ui/qtext.h"

namespace quenby {

namespace {

const char* const kApplicationTitle = "Quenby by Orrin";

void ShowFatal(const AnsiString& text) { MessageDlg(text, TMsgDlgType::Error, TMsgDlgButtons::Ok); }

}  // namespace

// `global` is captured by reference, so it must outlive this object. It is set after the form's
// constructor returns, so that constructor can't reach its own form through it.
template <class TForm, class... TArgs>
void TQuenbyForms::Create(TForm*& global, TArgs&&... args) {
  auto form = std::make_unique<TForm>(std::forward<TArgs>(args)...);
  global = form.get();
  forget_.push_back([&global] { global = nullptr; });
  forms_.push_back(std::move(form));
}

TQuenbyForms::TQuenbyForms() {
  Create(Frm3D);
  // The first window is the main one: its menu's keys work from every other window.
  SetMainMenuWindow(Frm3D);
  // Reads from Frm3D, which must therefore exist already.
  Create(FrmAbout, Frm3D->Version, Frm3D->Date);
  Create(FrmInst);
  Create(FrmPaths);
  Create(Frm3DS);
  Create(FrmZIP);
  Create(FrmPKGBrowser);
  Create(FrmCityStructure, ProgramFolder());
  Create(FrmPSDLDetails);
  Create(FrmPSDLGlobal);
  Create(FrmVertexEdit);
  Create(FrmShaderEditor);
  Create(FrmTxtViewer);
  Create(FrmBodies);
  Create(FrmPKGSelect);
  Create(FrmThingsToLoad);
  Create(Frm3DSelection);
  Create(FrmScale);
  Create(FrmBaiSettings);
}

TQuenbyForms::~TQuenbyForms() {
  // Each global is cleared before its window dies, so code run by that destructor finds null
  // there. Frm3D, created first, goes last.
  while (!forms_.empty()) {
    forget_.back()();
    forget_.pop_back();
    forms_.pop_back();
  }
}

AnsiString ProgramFolder() {
  return IncludeTrailingPathDelimiter(PathFromQt(QCoreApplication::applicationDirPath()));
}

int RunQuenby(int& argc, char** argv) {
  TQuenbyApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  try {
    TQuenbyForms forms;
    // Queued because the signal is emitted inside closeEvent: quit runs once that handler has
    // returned.
    QObject::connect(Frm3D, &TFrm3D::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    Frm3D->show();
    QApplication::exec();
  } catch (const Exception& error) {
    ShowFatal(error.Message());
  } catch (...) {
    ShowFatal("");
  }
  return 0;
}

}  // namespace quenby

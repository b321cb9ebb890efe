#include "mainwindow/forms.h"

#include "mainwindow/aboutform.h"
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
#include "ui/application.h"

namespace quenby {

namespace {

const char* const kApplicationTitle = "Quenby by Orrin";

template <class TForm, class... TArgs>
void Create(std::unique_ptr<TForm>& owner, TForm*& global, TArgs&&... args) {
  owner = std::make_unique<TForm>(std::forward<TArgs>(args)...);
  global = owner.get();
}

void ShowFatal(const AnsiString& text) { MessageDlg(text, TMsgDlgType::Error, TMsgDlgButtons::Ok); }

}  // namespace

TQuenbyForms::TQuenbyForms() {
  Create(main_, Frm3D);
  Create(about_, FrmAbout, Frm3D->Version, Frm3D->Date);
  Create(psdlDetails_, FrmPSDLDetails);
  Create(psdlGlobal_, FrmPSDLGlobal);
  Create(vertexEdit_, FrmVertexEdit);
  Create(txtViewer_, FrmTxtViewer);
  Create(pkgSelect_, FrmPKGSelect);
  Create(thingsToLoad_, FrmThingsToLoad);
  Create(selection_, Frm3DSelection);
  Create(scale_, FrmScale);
}

TQuenbyForms::~TQuenbyForms() {
  FrmScale = nullptr;
  scale_.reset();
  Frm3DSelection = nullptr;
  selection_.reset();
  FrmThingsToLoad = nullptr;
  thingsToLoad_.reset();
  FrmPKGSelect = nullptr;
  pkgSelect_.reset();
  FrmTxtViewer = nullptr;
  txtViewer_.reset();
  FrmVertexEdit = nullptr;
  vertexEdit_.reset();
  FrmPSDLGlobal = nullptr;
  psdlGlobal_.reset();
  FrmPSDLDetails = nullptr;
  psdlDetails_.reset();
  FrmAbout = nullptr;
  about_.reset();
  Frm3D = nullptr;
  main_.reset();
}

int RunQuenby(int& argc, char** argv) {
  TQuenbyApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  try {
    TQuenbyForms forms;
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

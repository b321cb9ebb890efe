#include "mainwindow/frm3d.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <limits>

#include "builder/windows/citystructureform.h"
#include "builder/windows/frm3ds.h"
#include "builder/windows/zipform.h"
#include "mainwindow/aboutform.h"
#include "mainwindow/formplacement.h"
#include "mainwindow/forms.h"
#include "mainwindow/layerscenes.h"
#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "mainwindow/selectionform.h"
#include "mainwindow/typedvalues.h"
#include "platform/random.h"
#include "tools/frminst.h"
#include "tools/frmpaths.h"
#include "tools/pkgbrowserform.h"
#include "ui/application.h"
#include "ui/listpopup.h"
#include "ui/qtext.h"
#include "ui/wraplayout.h"
#include "ui_frm3d.h"

namespace quenby {

TFrm3D* Frm3D = nullptr;

namespace {

constexpr int kMoveInterval = 100;  // ms between two steps of a held nudge button
constexpr int kStripSpacing = 4;    // pixels between two groups of the editing strip

// The widest texts of the Information values: seven digits before the point, and the exponent
// form of the largest floats.
const std::array<double, 2> kWidestShownValues = {-9999999.0, -std::numeric_limits<float>::max()};

using TFormAction = QAction* Ui::TFrm3D::*;
using THandler = void (TFrm3D::*)();

struct SCommand {
  TFormAction Action;
  THandler Handler;
};

// The main-menu and pop-up commands of this window that no editing page or tool connects.
const std::array<SCommand, 41> kCommands = {{
    {&Ui::TFrm3D::miOpenPSDL, &TFrm3D::miOpenPSDLClick},
    {&Ui::TFrm3D::miSavePSDL, &TFrm3D::miSavePSDLClick},
    {&Ui::TFrm3D::miNewInstFile, &TFrm3D::miNewInstFileClick},
    {&Ui::TFrm3D::miOpenInstFile, &TFrm3D::miOpenInstFileClick},
    {&Ui::TFrm3D::miReloadINST, &TFrm3D::miReloadINSTClick},
    {&Ui::TFrm3D::miSaveINSTFile, &TFrm3D::miSaveINSTFileClick},
    {&Ui::TFrm3D::miSaveAsINSTFile, &TFrm3D::miSaveAsINSTFileClick},
    {&Ui::TFrm3D::miNewPropsFile, &TFrm3D::miNewPropsFileClick},
    {&Ui::TFrm3D::miOpenProps, &TFrm3D::miOpenPropsClick},
    {&Ui::TFrm3D::miReloadProps, &TFrm3D::miReloadPropsClick},
    {&Ui::TFrm3D::miSaveProps, &TFrm3D::miSavePropsClick},
    {&Ui::TFrm3D::miSavePropsAs, &TFrm3D::miSavePropsAsClick},
    {&Ui::TFrm3D::miNewDecalsFile, &TFrm3D::miNewDecalsFileClick},
    {&Ui::TFrm3D::miOpenDecalsFile, &TFrm3D::miOpenDecalsFileClick},
    {&Ui::TFrm3D::miNewAimap, &TFrm3D::miNewAimapClick},
    {&Ui::TFrm3D::miOpenAimap, &TFrm3D::miOpenAimapClick},
    {&Ui::TFrm3D::miSaveAimap, &TFrm3D::miSaveAimapClick},
    {&Ui::TFrm3D::miSaveAimapAs, &TFrm3D::miSaveAimapAsClick},
    {&Ui::TFrm3D::miOpenBAITxt, &TFrm3D::miOpenBAITxtClick},
    {&Ui::TFrm3D::miExit, &TFrm3D::miExitClick},
    {&Ui::TFrm3D::miReset3D, &TFrm3D::miReset3DClick},
    {&Ui::TFrm3D::miToogleZoom, &TFrm3D::miToogleZoomClick},
    {&Ui::TFrm3D::mi3DSelection, &TFrm3D::btn3DSelectionClick},
    {&Ui::TFrm3D::miShowAxis, &TFrm3D::miTexturePSDLClick},
    {&Ui::TFrm3D::miTexturePSDL, &TFrm3D::miTexturePSDLClick},
    {&Ui::TFrm3D::miTextureInst, &TFrm3D::miTexturePSDLClick},
    {&Ui::TFrm3D::miTextureProps, &TFrm3D::miTexturePSDLClick},
    {&Ui::TFrm3D::miTextureDecals, &TFrm3D::miTexturePSDLClick},
    {&Ui::TFrm3D::miTexturePolice, &TFrm3D::miTexturePSDLClick},
    {&Ui::TFrm3D::miWireframe, &TFrm3D::miWireframeClick},
    {&Ui::TFrm3D::miShowYellowSpheres, &TFrm3D::miShowYellowSpheresClick},
    {&Ui::TFrm3D::miShowBai, &TFrm3D::miShowBaiClick},
    {&Ui::TFrm3D::miReloadTextures, &TFrm3D::miReloadTexturesClick},
    {&Ui::TFrm3D::miAbout, &TFrm3D::miAboutClick},
    {&Ui::TFrm3D::mmInstEditor, &TFrm3D::mmInstEditorClick},
    {&Ui::TFrm3D::miPathsEditor, &TFrm3D::miPathsEditorClick},
    {&Ui::TFrm3D::Import3DS1, &TFrm3D::Import3DS1Click},
    {&Ui::TFrm3D::miMakeAR, &TFrm3D::miMakeARClick},
    {&Ui::TFrm3D::miCreateStructure, &TFrm3D::miCreateStructureClick},
    {&Ui::TFrm3D::miPKGBrowser, &TFrm3D::miPKGBrowserClick},
    {&Ui::TFrm3D::miCenterCamera, &TFrm3D::miCenterCameraClick},
}};

// The pop-up menus of the lists, item by item (null: a separator).
const std::array<TFormAction, 13> kInstsPopup = {
    &Ui::TFrm3D::miAddNew,
    &Ui::TFrm3D::miAddNewPosition,
    &Ui::TFrm3D::miDelete,
    &Ui::TFrm3D::miReplace,
    &Ui::TFrm3D::miDuplicate,
    nullptr,
    &Ui::TFrm3D::miAutoBlocks,
    &Ui::TFrm3D::miRandomRotate,
    &Ui::TFrm3D::miInstAdjustScale,
    &Ui::TFrm3D::miCenterCamera,
    nullptr,
    &Ui::TFrm3D::miSelectAll,
    &Ui::TFrm3D::miSelect,
};
const std::array<TFormAction, 13> kPropsPopup = {
    &Ui::TFrm3D::miPropsAddObject,
    &Ui::TFrm3D::miPropsAddDirected,
    &Ui::TFrm3D::miPropsDeleteObject,
    &Ui::TFrm3D::miPropsReplaceObject,
    nullptr,
    &Ui::TFrm3D::miPropsAddPosition,
    &Ui::TFrm3D::miPropsDuplicatePosition,
    &Ui::TFrm3D::miPropsDeletePosition,
    nullptr,
    &Ui::TFrm3D::miPropsAdjustScale,
    &Ui::TFrm3D::miPropsCenterCamera,
    nullptr,
    &Ui::TFrm3D::miPropsSelect,
};
const std::array<TFormAction, 7> kPolicesPopup = {
    &Ui::TFrm3D::miPoliceAdd,          &Ui::TFrm3D::miPoliceAddUsePosition,
    &Ui::TFrm3D::miPoliceDelete,       &Ui::TFrm3D::miPoliceReplace,
    &Ui::TFrm3D::miPoliceDuplicate,    nullptr,
    &Ui::TFrm3D::miPoliceCenterCamera,
};

}  // namespace

// The information panel as the progress sink of the tools that report their steps.
class TFrm3D::TInfoProgress : public IProgress {
 public:
  explicit TInfoProgress(TFrm3D& form) : form_(form) {}
  void SetText(const AnsiString& text) override { form_.ShowProgress(text); }

 private:
  TFrm3D& form_;
};

TFrm3D::TFrm3D(QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TFrm3D>()),
      infoProgress_(std::make_unique<TInfoProgress>(*this)) {
  ui->setupUi(this);
  AddBaiMaterial(BaiScene);
  UpdateCaption("new");
  Randomize();
  ResetCamera();

  timMove = new QTimer(this);
  timMove->setObjectName("timMove");
  timMove->setInterval(kMoveInterval);

  // The information panel shows progress only; clicks go to the view beneath.
  ui->pnlInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
  LayOutMatrixGrid();
  LayOutEditingStrip();

  // The hint of "Remove bodies from PKG files" says what the tool removes.
  ui->miAdvance->setToolTipsVisible(true);
  BuildPopupMenus();
  ConnectCommands();
  ConnectViewEvents();
  ConnectLists();
  ConnectInstEditing();
  ConnectInstCommands();
  ConnectPropsEditing();
  ConnectPoliceEditing();
  ConnectBlockCommands();
  // Its starting size is for a larger screen; on a small one the window, title bar and frame
  // included, is no larger than the screen.
  FitOnScreen(*this);
}

TFrm3D::~TFrm3D() = default;

void TFrm3D::UpdateCaption(const AnsiString& name) {
  setWindowTitle(ToQt("Quenby " + Version + " (" + name + ") by Orrin"));
}

void TFrm3D::ShowProgress(const AnsiString& text) {
  ui->pnlInfo->setText(ToQt(text));
  QCoreApplication::processEvents();
}

IProgress& TFrm3D::InfoProgress() { return *infoProgress_; }

void TFrm3D::LayOutMatrixGrid() {
  // Three axes of three components, each cell wide enough for a fixed-notation number.
  constexpr int kAxes = 3;
  constexpr int kColumnWidth = 56;
  constexpr int kRowHeight = 22;
  QTableWidget& grid = *ui->sgMatrix;
  grid.setColumnCount(kAxes);
  grid.setRowCount(kAxes);
  grid.setHorizontalHeaderLabels({"X", "Y", "Z"});
  grid.verticalHeader()->hide();
  grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < kAxes; ++i) {
    grid.setColumnWidth(i, kColumnWidth);
    grid.setRowHeight(i, kRowHeight);
  }
  const int frame = 2 * grid.frameWidth();
  grid.setFixedSize(kAxes * kColumnWidth + frame,
                    grid.horizontalHeader()->sizeHint().height() + kAxes * kRowHeight + frame);
}

void TFrm3D::LayOutEditingStrip() {
  // The strip spans the window below the view and the lists, in one row where the window is
  // wide enough and in more where not. Its groups come and go with the page and the
  // selection; each keeps its room while hidden, so a control the user aims at never slides
  // under the pointer, and the view above keeps its height.
  auto* strip = new TWrapLayout(ui->pnlEditing);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(kStripSpacing);
  for (QWidget* group :
       {static_cast<QWidget*>(ui->gbPositions), static_cast<QWidget*>(ui->gbRotationAndScale),
        static_cast<QWidget*>(ui->gpInformations), ui->pnlSettingsSlot})
    strip->addWidget(group);
  // Inside the groups, and in the slot that the object settings share with the police values.
  for (QWidget* group :
       {static_cast<QWidget*>(ui->pnlScale), static_cast<QWidget*>(ui->pnlInstSettings),
        static_cast<QWidget*>(ui->gbInstMatrix), static_cast<QWidget*>(ui->gbPoliceOther)}) {
    QSizePolicy policy = group->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    group->setSizePolicy(policy);
  }
  // The values are as wide as the widest a float shows, so a far position neither is cut nor
  // widens the group.
  for (QLabel* label : {ui->lblX, ui->lblY, ui->lblZ, ui->lblAngle, ui->lblScale}) {
    const QString shown = label->text();
    int widest = 0;
    for (double value : kWidestShownValues) {
      label->setText(ToQt(FixedText(value)));
      widest = std::max(widest, label->sizeHint().width());
    }
    label->setText(shown);
    label->setMinimumWidth(widest);
  }
}

TFrm3D::TBusyScope::TBusyScope(TFrm3D& form, bool showInfo)
    : form_(form), wasBusy_(form.Busy), showedInfo_(showInfo && !form.ui->pnlInfo->isVisible()) {
  form_.Busy = true;
  ++form_.busyDepth_;
  if (showedInfo_) form_.ui->pnlInfo->show();
}

TFrm3D::TBusyScope::~TBusyScope() {
  if (showedInfo_) form_.ui->pnlInfo->hide();
  form_.Busy = wasBusy_ || form_.closed_;
  if (--form_.busyDepth_ > 0) return;
  if (showedInfo_) form_.ui->pnlOpenGL->Invalidate();
  if (form_.closePending_) {
    form_.closePending_ = false;
    TFrm3D* form = &form_;
    QTimer::singleShot(0, form, [form] { form->close(); });
  }
}

void TFrm3D::Command(QAction* action, std::function<void()> handler) {
  connect(action, &QAction::triggered, this, [this, action, handler = std::move(handler)] {
    if (Busy) {
      // A command chosen while another runs is not carried out, and its check mark stays.
      if (action->isCheckable()) {
        const QSignalBlocker blocker(action);
        action->setChecked(!action->isChecked());
      }
      return;
    }
    Guarded(handler);
  });
}

template <class TButton>
void TFrm3D::ButtonCommand(TButton* button, void (TFrm3D::*handler)()) {
  connect(button, &TButton::clicked, this, [this, handler] {
    if (!Busy) Guarded([&] { (this->*handler)(); });
  });
}

// The editing pages connect their buttons from files of their own.
template void TFrm3D::ButtonCommand<QPushButton>(QPushButton*, void (TFrm3D::*)());

void TFrm3D::ConnectCommands() {
  for (const SCommand& command : kCommands)
    Command((*ui).*command.Action, [this, handler = command.Handler] { (this->*handler)(); });
  const std::array<QAction*, 6> sizes = {ui->miTexOriginal, ui->miTex128, ui->miTex64,
                                         ui->miTex32,       ui->miTex16,  ui->miTex8};
  for (int tag = 0; tag < static_cast<int>(sizes.size()); ++tag)
    Command(sizes[tag], [this, tag] { miTex32Click(tag); });
  connect(ui->miView, &QMenu::aboutToShow, this, [this] { Guarded([this] { miViewClick(); }); });
  ButtonCommand(ui->btn3DSelection, &TFrm3D::btn3DSelectionClick);
  ConnectTools();
}

void TFrm3D::BuildPopupMenus() {
  const auto items = [this](const auto& table) {
    QList<QAction*> actions;
    for (TFormAction item : table) actions.append(item ? (*ui).*item : nullptr);
    return actions;
  };
  pmInsts = MakeListPopup(*ui->lvInsts, "pmInsts", items(kInstsPopup), [this] { pmInstsPopup(); });
  pmProps = MakeListPopup(*ui->tvProps, "pmProps", items(kPropsPopup), [this] { pmPropsPopup(); });
  pmPolices = MakeListPopup(*ui->lvPolices, "pmPolices", items(kPolicesPopup),
                            [this] { pmPolicesPopup(); });
}

void TFrm3D::miViewClick() {
  // The windows can be closed with their own close buttons: the marks follow them here.
  const std::array<std::pair<QAction*, QWidget*>, 3> shown = {{
      {ui->mi3DSelection, Frm3DSelection},
      {ui->miPSDLBlockDetails, FrmPSDLDetails},
      {ui->miPSDLGlobalDetails, FrmPSDLGlobal},
  }};
  for (const auto& [item, window] : shown)
    if (window) item->setChecked(window->isVisible());
}

void TFrm3D::miAboutClick() {
  if (FrmAbout) FrmAbout->exec();
}

void TFrm3D::mmInstEditorClick() {
  if (FrmInst) FrmInst->ShowModal();
}

void TFrm3D::miPathsEditorClick() {
  if (FrmPaths) FrmPaths->ShowModal();
}

void TFrm3D::Import3DS1Click() {
  if (Frm3DS) Frm3DS->exec();
}

void TFrm3D::miMakeARClick() {
  if (FrmZIP) FrmZIP->MakeArchive(ProgramFolder());
}

void TFrm3D::miCreateStructureClick() {
  if (FrmCityStructure) FrmCityStructure->exec();
}

void TFrm3D::miPKGBrowserClick() {
  if (!FrmPKGBrowser) return;
  // Each 3D view draws in its own context: the browser's is made current while it is open,
  // this window's again when it closes.
  FrmPKGBrowser->MakePreviewCurrent();
  FrmPKGBrowser->exec();
  ui->pnlOpenGL->MakeCurrent();
}

void TFrm3D::miExitClick() { close(); }

bool TFrm3D::FormCloseQuery() {
  return MessageDlg("Do you really want to exit ?", TMsgDlgType::Confirmation,
                    TMsgDlgButtons::YesNoCancel) == TModalResult::Yes;
}

void TFrm3D::FormClose() {
  closed_ = true;
  Busy = true;
  emit closed();
}

void TFrm3D::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  // A command is running and its messages let this request through: it waits for the end.
  if (Busy) {
    closePending_ = true;
    event->ignore();
    return;
  }
  bool confirmed = false;
  Guarded([&] { confirmed = FormCloseQuery(); });
  if (!confirmed) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

}  // namespace quenby

// Editing the objects of the "Inst" page, and the editing panels that the pages share: the
// nudge buttons with their repeat timer, the typed Move, Rotate and Scale commands, and the
// page switch that chooses the panels. The placement of an object's mesh is the edited state;
// each edit ends by writing it back into the object's entry.
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <array>

#include "mainwindow/frm3d.h"
#include "mainwindow/layeredit.h"
#include "mainwindow/layertexts.h"
#include "mainwindow/nudgeicons.h"
#include "mainwindow/placementedit.h"
#include "mainwindow/scaleform.h"
#include "mainwindow/typedvalues.h"
#include "ui/application.h"
#include "ui/editexit.h"
#include "ui/editvalue.h"
#include "ui/listview.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

// The pages of the object lists.
enum : int { kInstPage = 0, kPropsPage = 1, kDecalsPage = 2, kPolicePage = 3 };
// The Tags of the typed commands.
constexpr int kRelative = 1;
constexpr int kAbsolute = 0;
// The 3 x 3 matrix grid: column c, row r is element 4c + r of the placement matrix.
constexpr int kMatrixAxes = 3;
// Column 2, row 1 is element 4 * 2 + 1 = 9. Elements 3, 7, 11 and 12 to 15 lie outside the grid,
// so applying the matrix leaves them as they are.
constexpr int kMatrixColumn = 4;
constexpr int kModifierDigits = 4;

// The button is a pointer to member, so the table can be a constant that exists before any form
// does. The Tag is what travels through the timer to NudgeFor.
struct SNudgeButton {
  QPushButton* Ui::TFrm3D::*Button;
  int Tag;
  TNudgeIcon Icon;
};
const std::array<SNudgeButton, 10> kNudgeButtons = {{
    {&Ui::TFrm3D::btnMoveXP, 1, TNudgeIcon::Right},
    {&Ui::TFrm3D::btnMoveXM, 2, TNudgeIcon::Left},
    {&Ui::TFrm3D::btnMoveYP, 3, TNudgeIcon::Up},
    {&Ui::TFrm3D::btnMoveYM, 4, TNudgeIcon::Down},
    {&Ui::TFrm3D::btnMoveZP, 5, TNudgeIcon::Away},
    {&Ui::TFrm3D::btnMoveZM, 6, TNudgeIcon::Towards},
    {&Ui::TFrm3D::btnRotateM, 9, TNudgeIcon::TurnLeft},
    {&Ui::TFrm3D::btnRotateP, 10, TNudgeIcon::TurnRight},
    {&Ui::TFrm3D::btnScaleM, 13, TNudgeIcon::Shrink},
    {&Ui::TFrm3D::btnScaleP, 14, TNudgeIcon::Grow},
}};

// Tells which nudges are followed by AfterMove: tags 1 to 6 are, while turning (9, 10) and scaling
// (13, 14) are not.
bool IsMove(int tag) { return tag >= 1 && tag <= 6; }

// Reads a typed field; false, after the message, when it does not convert.
bool ReadField(const QLineEdit* edit, float& value) {
  if (TryReadFloat(FromQt(edit->text()), value)) return true;
  ShowMessage(kWrongNumberFormat);
  return false;
}

// Qt returns null for a cell that was never filled, so an item is made on first use. The grid owns
// it from then on.
QTableWidgetItem& Cell(QTableWidget& grid, int row, int column) {
  if (!grid.item(row, column)) grid.setItem(row, column, new QTableWidgetItem);
  return *grid.item(row, column);
}

}  // namespace

void TFrm3D::ConnectInstEditing() {
  // Asks for the keys held at this moment, not those of the last event handled, which matters
  // because timer ticks come without a key event.
  HeldKeys = [] { return QGuiApplication::queryKeyboardModifiers(); };
  for (const SNudgeButton& nudge : kNudgeButtons) {
    QPushButton* button = (*ui).*nudge.Button;
    const int tag = nudge.Tag;
    button->setIcon(NudgeIcon(nudge.Icon));
    button->setIconSize(QSize(kNudgeIconSize, kNudgeIconSize));
    button->setText("");
    // Pressing only starts the repeat timer. Qt then sends released before clicked, so a press too
    // short for a tick still moves the object one step, through the click.
    connect(button, &QPushButton::pressed, this, [this, tag] {
      if (!Busy) Guarded([&] { btnInstMXPMouseDown(tag); });
    });
    // The release is not tested for Busy, so the timer stops even when other work began while the
    // button was held.
    connect(button, &QPushButton::released, this,
            [this] { Guarded([&] { btnInstMYPMouseUp(); }); });
    connect(button, &QPushButton::clicked, this, [this, tag] {
      if (!Busy) Guarded([&] { btnInstMXPClick(tag); });
    });
  }
  connect(timMove, &QTimer::timeout, this, [this] {
    if (!Busy) Guarded([&] { timMoveTimer(); });
  });

  struct STyped {
    QPushButton* Ui::TFrm3D::*Button;
    void (TFrm3D::*Handler)(int);
    int Tag;
  };
  const std::array<STyped, 6> typed = {{
      {&Ui::TFrm3D::btnMove, &TFrm3D::btnMoveClick, kRelative},
      {&Ui::TFrm3D::btnMoveTo, &TFrm3D::btnMoveClick, kAbsolute},
      {&Ui::TFrm3D::btnRotate, &TFrm3D::btnRotateClick, kRelative},
      {&Ui::TFrm3D::btnRotateTo, &TFrm3D::btnRotateClick, kAbsolute},
      {&Ui::TFrm3D::btnScale, &TFrm3D::btnScaleClick, kRelative},
      {&Ui::TFrm3D::btnScaleTo, &TFrm3D::btnScaleClick, kAbsolute},
  }};
  for (const STyped& command : typed) {
    const auto handler = command.Handler;
    const int tag = command.Tag;
    // Handler and tag are captured by value because the table they come from is gone once this
    // method returns.
    connect((*ui).*command.Button, &QPushButton::clicked, this, [this, handler, tag] {
      if (!Busy) Guarded([&] { (this->*handler)(tag); });
    });
  }
  ButtonCommand(ui->btnApplyMatrix, &TFrm3D::btnApplyMatrixClick);
  ButtonCommand(ui->btnInstAutoBlock, &TFrm3D::miAutoBlocksClick);
  // Qt sends activated only when the user picks an item, not when code sets the index, so showing
  // an entry does not write its block to the selected objects.
  connect(ui->cbBlocks, &QComboBox::activated, this, [this] {
    if (!Busy) Guarded([&] { cbBlocksChange(); });
  });
  ConnectEditExit(*ui->edtModifiers, [this] {
    if (!Busy) Guarded([&] { edtModifiersExit(); });
  });
  connect(ui->pcObjects, &QTabWidget::currentChanged, this, [this] {
    if (!Busy) Guarded([&] { pcObjectsChange(); });
  });
  ui->lvInsts->OnChange = [this](int row) { lvInstsChange(row); };
  ui->lvInsts->OnClick = [this] { lvInstsClick(); };
}

// The rows are limited to those that have both an entry and a mesh. The edits below index both
// lists with these rows and do not test them again.
std::vector<int> TFrm3D::SelectedInsts() const {
  return SelectionWithin(ui->lvInsts->SelectedRows(),
                         std::min(Inst.Count(), InstScene.Meshes.Count()));
}

// The pages share their panels, so each case sets them up for its page again. Details of a single
// object are filled in only when exactly one is selected.
void TFrm3D::pcObjectsChange() {
  switch (ui->pcObjects->currentIndex()) {
    case kInstPage: {
      UpdateInstPanels();
      if (ui->lvInsts->SelCount() == 1) ShowInstInfo(ui->lvInsts->ItemIndex());
      break;
    }
    case kPropsPage:
      UpdatePropsPanels();
      ShowPropsInfo();
      break;
    case kDecalsPage:
      HideObjectPanels();
      break;
    case kPolicePage:
      UpdatePolicePanels();
      if (ui->lvPolices->SelCount() == 1) ShowPoliceInfo(ui->lvPolices->ItemIndex());
      break;
    default:
      break;
  }
}

// Sets the panels by the number of selected objects alone. It has to run before ShowInstInfo,
// which then refines them for the kind of the entry: this method shows the rotation and scale
// group for any selection, and ShowInstInfo hides it again for an entry with a matrix.
void TFrm3D::UpdateInstPanels() {
  const int selected = ui->lvInsts->SelCount();
  const bool settings = selected > 0;
  ui->pnlInstSettings->setVisible(settings);
  ui->gbPoliceOther->setVisible(false);
  for (QWidget* panel :
       {static_cast<QWidget*>(ui->gbPositions), static_cast<QWidget*>(ui->gbRotationAndScale),
        static_cast<QWidget*>(ui->pnlScale), static_cast<QWidget*>(ui->gpInformations)})
    panel->setVisible(settings);
  // The "to" commands act on the current object alone, so they are offered only when it is the
  // whole selection.
  const bool one = selected == 1;
  ui->btnScaleTo->setEnabled(one);
  ui->btnRotateTo->setEnabled(one);
  ui->btnMoveTo->setEnabled(one);
  // The grid is only hidden here; ShowInstInfo shows it when the entry calls for it.
  if (!one) ui->gbInstMatrix->setVisible(false);
}

void TFrm3D::ShowInstInfo(int index) {
  if (index < 0 || index >= Inst.Count()) return;
  const CInstComponent& entry = *Inst.Get(index);
  {
    // Showing an entry's block is no choice of the user's.
    const QSignalBlocker blocker(ui->cbBlocks);
    // Blocks count from 1 and the items of the box from 0: block 1 is item 0. A BlockIndex of 0
    // gives -1, which leaves the box with no item chosen.
    ui->cbBlocks->setCurrentIndex(entry.Header.BlockIndex - 1);
  }
  ShowEditValue(*ui->edtModifiers, IntToHex(entry.Header.Modifiers, kModifierDigits),
                entry.Header.Modifiers);
  const auto show = [](QLabel* label, const AnsiString& text) { label->setText(ToQt(text)); };
  // IsSimple decides which of the two entry classes the cast may name. A simple entry shows a
  // heading and a scale; the other kind shows dashes for them and the matrix grid instead.
  if (entry.IsSimple()) {
    const auto& simple = static_cast<const CInstSimpleComponent&>(entry);
    show(ui->lblX, FixedText(simple.X));
    show(ui->lblY, FixedText(simple.Y));
    show(ui->lblZ, FixedText(simple.Z));
    float scale = 0;
    float heading = 0;
    simple.GetScaleAngle(scale, heading);
    show(ui->lblAngle, FixedText(heading));
    show(ui->lblScale, FixedText(scale));
    ui->gbRotationAndScale->setVisible(true);
    ui->gbInstMatrix->setVisible(false);
    return;
  }
  const auto& coordinate = static_cast<const CInstCoordinateComponent&>(entry);
  show(ui->lblX, FixedText(coordinate.Origin.x));
  show(ui->lblY, FixedText(coordinate.Origin.y));
  show(ui->lblZ, FixedText(coordinate.Origin.z));
  show(ui->lblAngle, "-");
  show(ui->lblScale, "-");
  ui->gbRotationAndScale->setVisible(false);
  ui->gbInstMatrix->setVisible(true);
  // The cells are filled from the mesh, not from the entry, so an entry without a mesh shows the
  // rest and leaves the cells alone.
  if (index >= InstScene.Meshes.Count()) return;
  const CTransformation& placement = InstScene.Meshes[index]->Transformation;
  for (int c = 0; c < kMatrixAxes; ++c)
    for (int r = 0; r < kMatrixAxes; ++r)
      ShowCellValue(Cell(*ui->sgMatrix, r, c), FixedText(placement.Matrix[kMatrixColumn * c + r]),
                    placement.Matrix[kMatrixColumn * c + r]);
}

// Shows the entry after writing it, so the panels display what was stored, apart from the matrix
// cells, which read the mesh.
void TFrm3D::StoreInstTransform(int index, CMesh* mesh) {
  WriteInstTransform(index, *mesh);
  ShowInstInfo(index);
}

// The entry keeps its kind whatever the edit was; only the conversion differs. The index must have
// an entry, as it is not tested here.
void TFrm3D::WriteInstTransform(int index, const CMesh& mesh) {
  CInstComponent& entry = *Inst.Get(index);
  if (entry.IsSimple())
    mesh.Transformation.ToSimpleComponent(static_cast<CInstSimpleComponent&>(entry));
  else
    mesh.Transformation.ToCoordinateComponent(static_cast<CInstCoordinateComponent&>(entry));
}

void TFrm3D::StoreInstTransforms(const std::vector<int>& rows) {
  // The panels show the last object written, as if each had been shown in turn.
  for (int row : rows) WriteInstTransform(row, *InstScene.Meshes[row]);
  // With no rows the panels stay as they are.
  if (!rows.empty()) ShowInstInfo(rows.back());
}

// The pattern of the three group edits: collect pointers to the placements, change them all in one
// call, then write every entry back. The pointers serve only within the call, while no mesh is
// added or removed.
void TFrm3D::MoveSelectedInsts(float dx, float dy, float dz) {
  const std::vector<int> rows = SelectedInsts();
  TPlacements group;
  for (int row : rows) group.push_back(&InstScene.Meshes[row]->Transformation);
  MovePlacements(group, dx, dy, dz);
  StoreInstTransforms(rows);
  ui->pnlOpenGL->Invalidate();
}

// The whole group goes to RotatePlacements together, unlike miRandomRotateClick, which turns each
// mesh by itself.
void TFrm3D::RotateSelectedInsts(float degrees) {
  const std::vector<int> rows = SelectedInsts();
  TPlacements group;
  for (int row : rows) group.push_back(&InstScene.Meshes[row]->Transformation);
  RotatePlacements(group, degrees);
  StoreInstTransforms(rows);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::ScaleSelectedInsts(float factor) {
  const std::vector<int> rows = SelectedInsts();
  TPlacements group;
  for (int row : rows) group.push_back(&InstScene.Meshes[row]->Transformation);
  ScalePlacements(group, factor);
  StoreInstTransforms(rows);
  ui->pnlOpenGL->Invalidate();
}

namespace {

// The current object's mesh, or null.
CMesh* CurrentMesh(const TListView& list, const C3DModel& scene, int records) {
  const int index = list.ItemIndex();
  // The records argument is the number of entries, so a mesh is returned only for a row that also
  // has an entry to store into.
  if (index < 0 || index >= scene.Meshes.Count() || index >= records) return nullptr;
  return scene.Meshes[index];
}

}  // namespace

// Sets the position of the current object only; MoveSelectedInsts is the relative form for the
// whole selection. RotateInstTo and ScaleInstTo follow the same steps.
void TFrm3D::MoveInstTo(float x, float y, float z) {
  CMesh* mesh = CurrentMesh(*ui->lvInsts, InstScene, Inst.Count());
  if (!mesh) return;
  mesh->Transformation.SetPosition(x, y, z);
  StoreInstTransform(ui->lvInsts->ItemIndex(), mesh);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::RotateInstTo(float degrees) {
  CMesh* mesh = CurrentMesh(*ui->lvInsts, InstScene, Inst.Count());
  if (!mesh) return;
  mesh->Transformation.SetRotation(degrees);
  StoreInstTransform(ui->lvInsts->ItemIndex(), mesh);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::ScaleInstTo(float scale) {
  CMesh* mesh = CurrentMesh(*ui->lvInsts, InstScene, Inst.Count());
  if (!mesh) return;
  mesh->Transformation.SetScale(scale);
  StoreInstTransform(ui->lvInsts->ItemIndex(), mesh);
  ui->pnlOpenGL->Invalidate();
}

// One timer serves all the nudge buttons, so the pressed button's tag is kept on the timer for
// timMoveTimer to read. The first step comes after the timer's interval, not at once.
void TFrm3D::btnInstMXPMouseDown(int tag) {
  timMove->setProperty("Tag", tag);
  timMove->start();
}

void TFrm3D::btnInstMYPMouseUp() { timMove->stop(); }

// Takes the single step by calling the timer's handler directly, which is why the tag has to be
// set first.
void TFrm3D::btnInstMXPClick(int tag) {
  timMove->setProperty("Tag", tag);
  timMoveTimer();
  timMove->stop();
}

// Does one step for the tag on the timer. The held keys are read at each tick, so pressing Shift
// during a repeat changes the steps that follow. The open page decides which objects are changed,
// and a page without a matching line is left alone.
void TFrm3D::timMoveTimer() {
  const int tag = timMove->property("Tag").toInt();
  const Qt::KeyboardModifiers keys = HeldKeys();
  const SNudge nudge = NudgeFor(
      tag, NudgeStep(keys & Qt::ShiftModifier, keys & Qt::ControlModifier, keys & Qt::AltModifier));
  const int page = ui->pcObjects->currentIndex();
  switch (nudge.Kind) {
    case TNudgeKind::Move:
      if (page == kInstPage) MoveSelectedInsts(nudge.DX, nudge.DY, nudge.DZ);
      // The last argument marks the step as relative, as in btnMoveClick.
      if (page == kPropsPage) MovePropsObject(nudge.DX, nudge.DY, nudge.DZ, true);
      if (page == kPolicePage) MoveSelectedPolices(nudge.DX, nudge.DY, nudge.DZ);
      break;
    case TNudgeKind::Rotate:
      if (page == kInstPage) RotateSelectedInsts(nudge.Degrees);
      if (page == kPropsPage) RotatePropsObject(nudge.Degrees, true);
      if (page == kPolicePage) RotateSelectedPolices(nudge.Degrees);
      break;
    case TNudgeKind::Scale:
      // Scaling applies to the "Inst" page alone.
      if (page == kInstPage) ScaleSelectedInsts(nudge.Factor);
      break;
    case TNudgeKind::None:
      break;
  }
  if (IsMove(tag)) AfterMove(page);
}

// Runs after the moved objects have been written back, because miAutoBlocksClick looks for the
// block at the position stored in the entry. Called earlier, it would find the block of the old
// place.
void TFrm3D::AfterMove(int page) {
  switch (page) {
    case kInstPage:
      if (ui->miInstMoveAutoBlock->isChecked()) miAutoBlocksClick();
      if (ui->miInstAutoCamera->isChecked()) miCenterCameraClick();
      break;
    case kPropsPage:
      if (ui->miPropsAutoCamera->isChecked()) miPropsCenterCameraClick();
      break;
    case kPolicePage:
      if (ui->miAimapAutoCamera->isChecked()) miPoliceCenterCameraClick();
      break;
    default:
      break;
  }
}

void TFrm3D::btnMoveClick(int tag) {
  float x = 0;
  float y = 0;
  float z = 0;
  // All three fields are read before anything moves, and the first one that does not convert ends
  // the command, so there is one message and no partial move.
  if (!ReadField(ui->edtDX, x) || !ReadField(ui->edtDY, y) || !ReadField(ui->edtDZ, z)) return;
  const bool relative = tag == kRelative;
  const int page = ui->pcObjects->currentIndex();
  switch (page) {
    case kInstPage:
      if (relative)
        MoveSelectedInsts(x, y, z);
      else
        MoveInstTo(x, y, z);
      break;
    case kPropsPage:
      MovePropsObject(x, y, z, relative);
      break;
    case kPolicePage:
      if (relative)
        MoveSelectedPolices(x, y, z);
      else
        MovePoliceTo(x, y, z);
      break;
    default:
      return;
  }
  AfterMove(page);
}

// The tag picks between turning the whole selection by the angle and setting the current object to
// it. For props one method does both and takes the choice as an argument.
void TFrm3D::btnRotateClick(int tag) {
  float degrees = 0;
  if (!ReadField(ui->edtAngle, degrees)) return;
  const bool relative = tag == kRelative;
  switch (ui->pcObjects->currentIndex()) {
    case kInstPage:
      if (relative)
        RotateSelectedInsts(degrees);
      else
        RotateInstTo(degrees);
      break;
    case kPropsPage:
      RotatePropsObject(degrees, relative);
      break;
    case kPolicePage:
      if (relative)
        RotateSelectedPolices(degrees);
      else
        RotatePoliceTo(degrees);
      break;
    default:
      break;
  }
}

void TFrm3D::btnScaleClick(int tag) {
  float value = 0;
  if (!ReadField(ui->edtScale, value)) return;
  if (ui->pcObjects->currentIndex() != kInstPage) return;
  if (tag == kRelative)
    ScaleSelectedInsts(value);
  else
    ScaleInstTo(value);
}

void TFrm3D::btnApplyMatrixClick() {
  CMesh* mesh = CurrentMesh(*ui->lvInsts, InstScene, Inst.Count());
  if (!mesh) return;
  // The cells are read into a copy, so a wrong number in a later cell leaves the placement
  // unchanged even though earlier cells were read.
  std::array<float, 16> matrix = mesh->Transformation.Matrix;
  for (int c = 0; c < kMatrixAxes; ++c)
    for (int r = 0; r < kMatrixAxes; ++r)
      // A cell the user did not change keeps its element as it was.
      if (!ReadCellValue(Cell(*ui->sgMatrix, r, c), TryReadFloat, matrix[kMatrixColumn * c + r])) {
        ShowMessage(kWrongNumberFormat);
        return;
      }
  mesh->Transformation.Matrix = matrix;
  // The entry has to be written before the block search, which reads the position from the entry.
  StoreInstTransform(ui->lvInsts->ItemIndex(), mesh);
  if (ui->miInstMoveAutoBlock->isChecked()) miAutoBlocksClick();
  if (ui->miInstAutoCamera->isChecked()) miCenterCameraClick();
  ui->pnlOpenGL->Invalidate();
}

// The reverse of the step in ShowInstInfo: item 0 becomes block 1. The choice goes to every
// selected object, not only to the one shown.
void TFrm3D::cbBlocksChange() {
  const auto block = static_cast<std::uint16_t>(ui->cbBlocks->currentIndex() + 1);
  for (int row : SelectedInsts()) Inst.Get(row)->Header.BlockIndex = block;
}

void TFrm3D::edtModifiersExit() {
  const auto readHex = [](const AnsiString& text, int& value) {
    // The field holds bare hex digits, so the prefix is added to have them read as such: "12"
    // becomes 0x12, which is 18.
    return TryReadInt("0x" + text, value);
  };
  int value = 0;
  if (!ReadEditValue(*ui->edtModifiers, readHex, value)) {
    ShowMessage(kWrongNumberFormat);
    return;
  }
  for (int row : SelectedInsts())
    Inst.Get(row)->Header.Modifiers = static_cast<std::uint16_t>(value);
}

// Gives each selected object the block that lies at its stored position and makes the block list's
// selection show the blocks found. Several objects in one block select the same row.
void TFrm3D::miAutoBlocksClick() {
  TListView& blocks = *ui->lvPSDLObjects;
  blocks.DeselectAll();
  const std::vector<int> rows = SelectedInsts();
  // With one object selected the scan visits it alone; with several, every selected one.
  for (int row : rows) {
    CInstComponent& entry = *Inst.Get(row);
    CVertex point;
    if (entry.IsSimple()) {
      const auto& simple = static_cast<const CInstSimpleComponent&>(entry);
      point = CVertex(simple.X, simple.Y, simple.Z);
    } else {
      const auto& origin = static_cast<const CInstCoordinateComponent&>(entry).Origin;
      point = CVertex(origin.x, origin.y, origin.z);
    }
    const int block = PSDLScene.FindMeshAt(point);
    // Where no block is found the object keeps the BlockIndex it had.
    if (block < 0) continue;
    // Mesh 0 is block 1, the same numbering that the block box uses.
    entry.Header.BlockIndex = static_cast<std::uint16_t>(block + 1);
    if (block < blocks.Count()) blocks.SetSelected(block, true);
  }
  // Refreshes the panels, so that a single selected object shows its new block.
  lvInstsClick();
}

void TFrm3D::lvInstsChange(int row) {
  if (Busy) return;
  // The scale window works on the mesh it was opened for, which need no longer be the chosen
  // object.
  if (FrmScale && FrmScale->isVisible()) FrmScale->hide();
  ui->lblInstInfo->setText(ToQt(CountAndCurrentText(Inst.Count(), ui->lvInsts->ItemIndex())));
  // The flags are stored before the panel is redrawn through lvInstsClick.
  StoreRowFlags(*ui->lvInsts, row, InstSelected, InstVisible);
  if (ui->miInstAutoCamera->isChecked()) miCenterCameraClick();
  lvInstsClick();
}

void TFrm3D::lvInstsClick() {
  if (Busy) return;
  // The order matters: the general panel state first, then the details of a single object, which
  // may hide some of those panels again.
  UpdateInstPanels();
  if (ui->lvInsts->SelCount() == 1) ShowInstInfo(ui->lvInsts->ItemIndex());
  ui->pnlOpenGL->Invalidate();
}

}  // namespace quenby

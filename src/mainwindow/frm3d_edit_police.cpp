// The decals page (shown and selected, not edited) and the police page: the police cars of the
// city's police map, each drawn as one car model, moved and turned through the shared editing
// panels, their four values edited in the "Other:" group, and added, replaced, duplicated and
// deleted from the list's pop-up menu.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <limits>

#include "mainwindow/cityfiles.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/layeredit.h"
#include "mainwindow/layerscenes.h"
#include "mainwindow/layertexts.h"
#include "mainwindow/packagemodel.h"
#include "mainwindow/pkgselectionform.h"
#include "mainwindow/placementedit.h"
#include "mainwindow/typedvalues.h"
#include "ui/application.h"
#include "ui/editexit.h"
#include "ui/editvalue.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

// Passed by the second add command. With this tag miPoliceAddClick starts from a clone of the
// current car, with 0 from a default CPoliceItem.
constexpr int kUsePosition = 1;
// The map is text: a car's name has no length limit.
constexpr int kAnyName = std::numeric_limits<int>::max();

// The four values of a police car that the "Other:" group edits: integers or floats.
struct SPoliceValue {
  // A pointer to the form's member, not to a widget, so the table can be constant and exist before
  // any form does.
  QLineEdit* Ui::TFrm3D::*Edit;
  // Exactly one of Integer and Float is set in a row. The code tests Integer alone and uses Float
  // without a check when Integer is null, so a new row must fill one of them.
  std::int32_t CPoliceItem::*Integer;
  float CPoliceItem::*Float;
};
// The order of the rows is free: edtPoliceValueExit finds its row by the edit, and recognises the
// patrol route by its member pointer.
const std::array<SPoliceValue, 4> kPoliceValues = {{
    {&Ui::TFrm3D::edtStartDist, &CPoliceItem::StartDist, nullptr},
    {&Ui::TFrm3D::edtStartMode, &CPoliceItem::StartMode, nullptr},
    {&Ui::TFrm3D::edtStartLane, nullptr, &CPoliceItem::StartLane},
    {&Ui::TFrm3D::edtPatrolRoute, nullptr, &CPoliceItem::PatrolRoute},
}};

}  // namespace

void TFrm3D::ConnectPoliceEditing() {
  ui->lvDecals->OnChange = [this](int row) { lvDecalsChange(row); };
  ButtonCommand(ui->btnSelectDecals, &TFrm3D::btnSelectDecalsClick);

  ui->lvPolices->OnChange = [this](int row) { lvPolicesChange(row); };
  ui->lvPolices->OnClick = [this] { lvPolicesClick(); };
  Command(ui->miPoliceAdd, [this] { miPoliceAddClick(0); });
  Command(ui->miPoliceAddUsePosition, [this] { miPoliceAddClick(kUsePosition); });
  Command(ui->miPoliceDelete, [this] { miPoliceDeleteClick(); });
  Command(ui->miPoliceDuplicate, [this] { miPoliceDuplicateClick(); });
  Command(ui->miPoliceReplace, [this] { miPoliceReplaceClick(); });
  Command(ui->miPoliceCenterCamera, [this] { miPoliceCenterCameraClick(); });
  for (const SPoliceValue& value : kPoliceValues) {
    // The lambda below keeps this pointer by value. It also serves as the key by which
    // edtPoliceValueExit finds the table row again.
    QLineEdit* edit = (*ui).*value.Edit;
    // Leaving the edit and Enter in it both store the value, changed or not.
    ConnectEditExit(*edit, [this, edit] {
      // While the form is busy, an edit that loses the focus stores nothing.
      if (!Busy) Guarded([&] { edtPoliceValueExit(edit); });
    });
  }
}

// Decals.

void TFrm3D::HideObjectPanels() {
  // The casts give the braced list one element type. The widgets are of different classes, and the
  // loop could not deduce a type without them.
  for (QWidget* panel :
       {static_cast<QWidget*>(ui->pnlInstSettings), static_cast<QWidget*>(ui->gbPoliceOther),
        static_cast<QWidget*>(ui->gbPositions), static_cast<QWidget*>(ui->gbRotationAndScale),
        static_cast<QWidget*>(ui->gpInformations), static_cast<QWidget*>(ui->pnlScale)})
    panel->setVisible(false);
}

// Decals have no values to edit here, so the panels shared with the other pages are hidden on each
// change.
void TFrm3D::lvDecalsChange(int row) {
  if (Busy) return;
  HideObjectPanels();
  ui->lblDecalsInfo->setText(
      ToQt(CountAndCurrentText(DecalsScene.Meshes.Count(), ui->lvDecals->ItemIndex())));
  StoreRowFlags(*ui->lvDecals, row, DecalsSelected, DecalsVisible);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::btnSelectDecalsClick() { SelectByTexture(DecalsScene, *ui->lvDecals); }

// Police cars.

std::vector<int> TFrm3D::SelectedPolices() const {
  // Row i of the list, Aimap.Police[i] and PoliceScene.Meshes[i] stand for the same car. The limit
  // is the smaller of the two counts, so with 5 cars and 4 meshes it is 4, and the callers index
  // both lists without a check of their own.
  return SelectionWithin(ui->lvPolices->SelectedRows(),
                         std::min(Aimap.Police.Count(), PoliceScene.Meshes.Count()));
}

// The scale panel stays hidden even with a selection, because a police car stores no scale.
// ShowPoliceInfo writes a fixed 1 in its label.
void TFrm3D::UpdatePolicePanels() {
  ui->pnlInstSettings->setVisible(false);
  ui->pnlScale->setVisible(false);
  const bool selected = ui->lvPolices->SelCount() > 0;
  for (QWidget* panel :
       {static_cast<QWidget*>(ui->gbPositions), static_cast<QWidget*>(ui->gpInformations),
        static_cast<QWidget*>(ui->gbRotationAndScale), static_cast<QWidget*>(ui->gbPoliceOther)})
    panel->setVisible(selected);
  // The absolute commands act on the current car, which exists whenever one is selected.
  ui->btnRotateTo->setEnabled(selected);
  ui->btnMoveTo->setEnabled(selected);
}

void TFrm3D::ShowPoliceInfo(int index) {
  // An index of -1, as with no current row, leaves the labels and edits as they were.
  if (index < 0 || index >= Aimap.Police.Count()) return;
  const CPoliceItem& car = *Aimap.Police[index];
  ui->lblX->setText(ToQt(FixedText(car.X)));
  ui->lblY->setText(ToQt(FixedText(car.Y)));
  ui->lblZ->setText(ToQt(FixedText(car.Z)));
  ui->lblAngle->setText(ToQt(FixedText(car.Angle)));
  ui->lblScale->setText(ToQt(FixedText(1)));
  // ShowEditValue gets the exact value along with its text. Leaving an untouched edit then stores
  // the car's own number again, not the rounded one on show.
  for (const SPoliceValue& value : kPoliceValues) {
    QLineEdit& edit = *((*ui).*value.Edit);
    if (value.Integer)
      ShowEditValue(edit, IntToStr(car.*value.Integer), car.*value.Integer);
    else
      ShowEditValue(edit, FixedText(car.*value.Float), car.*value.Float);
  }
}

// The mesh leads and the car follows: callers change the mesh's placement first, then call this to
// copy it into the map item. The index must be valid in Aimap.Police, since it is not checked
// here.
void TFrm3D::StorePoliceTransform(int index, CMesh* mesh) {
  CPoliceItem& car = *Aimap.Police[index];
  const CTransformation& placement = mesh->Transformation;
  car.X = placement.Position.x;
  car.Y = placement.Position.y;
  car.Z = placement.Position.z;
  // The car's angle has the opposite sign of the mesh's: a mesh at 30 is stored as -30.
  // miPoliceAddClick negates it the other way, so both places must change together.
  car.Angle = -placement.RotationAngle;
  // In a group edit this runs once for each car, so the panels end up showing the last row stored.
  ShowPoliceInfo(index);
}

// The placements are collected and moved as one group, and only then written back car by car. The
// group holds plain pointers into the meshes, so nothing may add or delete meshes between these
// steps.
void TFrm3D::MoveSelectedPolices(float dx, float dy, float dz) {
  const std::vector<int> rows = SelectedPolices();
  TPlacements group;
  for (int row : rows) group.push_back(&PoliceScene.Meshes[row]->Transformation);
  MovePlacements(group, dx, dy, dz);
  for (int row : rows) StorePoliceTransform(row, PoliceScene.Meshes[row]);
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::RotateSelectedPolices(float degrees) {
  const std::vector<int> rows = SelectedPolices();
  TPlacements group;
  for (int row : rows) group.push_back(&PoliceScene.Meshes[row]->Transformation);
  RotatePlacements(group, degrees);
  // Position and angle are both copied back for each car, so the map stays right whichever of them
  // the group turn changes.
  for (int row : rows) StorePoliceTransform(row, PoliceScene.Meshes[row]);
  ui->pnlOpenGL->Invalidate();
}

// Acts on the current car alone, unlike the relative move, which takes the whole selection. The
// row must exist in both the map and the scene, as both are changed.
void TFrm3D::MovePoliceTo(float x, float y, float z) {
  const int current = ui->lvPolices->ItemIndex();
  if (current < 0 || current >= Aimap.Police.Count() || current >= PoliceScene.Meshes.Count())
    return;
  PoliceScene.Meshes[current]->Transformation.SetPosition(x, y, z);
  StorePoliceTransform(current, PoliceScene.Meshes[current]);
  ui->pnlOpenGL->Invalidate();
}

// Like MovePoliceTo, this turns the current car only, and the map item is updated from the mesh
// afterwards.
void TFrm3D::RotatePoliceTo(float degrees) {
  const int current = ui->lvPolices->ItemIndex();
  if (current < 0 || current >= Aimap.Police.Count() || current >= PoliceScene.Meshes.Count())
    return;
  PoliceScene.Meshes[current]->Transformation.SetRotation(degrees);
  StorePoliceTransform(current, PoliceScene.Meshes[current]);
  ui->pnlOpenGL->Invalidate();
}

// The text is read once, before any car is touched, so a wrong number changes nothing. A valid one
// goes to every car that SelectedPolices returns, not just to the current one.
void TFrm3D::edtPoliceValueExit(QLineEdit* edit) {
  const auto value = std::find_if(kPoliceValues.begin(), kPoliceValues.end(),
                                  [&](const SPoliceValue& v) { return (*ui).*v.Edit == edit; });
  if (value == kPoliceValues.end()) return;
  // The car's own value while the edit still shows it: the text is rounded.
  int integer = 0;
  float real = 0;
  // Only the variable that fits the row's type is filled. The loop below makes the same choice by
  // Integer, so it never reads the other one.
  if (value->Integer ? !ReadEditValue(*edit, TryReadInt, integer)
                     : !ReadEditValue(*edit, TryReadFloat, real)) {
    ShowMessage(kWrongNumberFormat);
    return;
  }
  for (int row : SelectedPolices()) {
    CPoliceItem& car = *Aimap.Police[row];
    if (value->Integer) {
      car.*value->Integer = integer;
      continue;
    }
    car.*value->Float = real;
    // The sphere drawn around a car has the patrol route as its radius. A route of 50 must give a
    // radius of 50 here just as in miPoliceAddClick, or the view would no longer match the map.
    if (value->Float == &CPoliceItem::PatrolRoute) PoliceScene.Meshes[row]->SphereRadius = real;
  }
  ui->pnlOpenGL->Invalidate();
}

// Handles the flags, the camera and the count text. The panels and their values are left to
// lvPolicesClick.
void TFrm3D::lvPolicesChange(int row) {
  if (Busy) return;
  StoreRowFlags(*ui->lvPolices, row, PoliceSelected, PoliceVisible);
  if (ui->miAimapAutoCamera->isChecked()) miPoliceCenterCameraClick();
  ui->lblPoliceInfo->setText(
      ToQt(CountAndCurrentText(PoliceScene.Meshes.Count(), ui->lvPolices->ItemIndex())));
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::lvPolicesClick() {
  if (Busy) return;
  UpdatePolicePanels();
  // The fields are filled only for a single car. With two or more selected the panels are visible,
  // but their values are not refreshed here.
  if (ui->lvPolices->SelCount() == 1) ShowPoliceInfo(ui->lvPolices->ItemIndex());
  ui->pnlOpenGL->Invalidate();
}

// Delete and duplicate take the whole selection, so one car is enough for them. Replace and the
// camera command work on the current row and are offered only when exactly one car is selected.
void TFrm3D::pmPolicesPopup() {
  const int selected = ui->lvPolices->SelCount();
  ui->miPoliceAdd->setEnabled(true);
  // The command clones the current car, so it needs a current row.
  ui->miPoliceAddUsePosition->setEnabled(ui->lvPolices->ItemIndex() >= 0);
  ui->miPoliceDelete->setEnabled(selected > 0);
  ui->miPoliceDuplicate->setEnabled(selected > 0);
  ui->miPoliceReplace->setEnabled(selected == 1);
  ui->miPoliceCenterCamera->setEnabled(selected == 1);
}

void TFrm3D::miPoliceCenterCameraClick() {
  const int current = ui->lvPolices->ItemIndex();
  // This is also called from lvPolicesChange, where there may be no current row, so it checks for
  // itself and does not rely on the menu state.
  if (current < 0 || current >= PoliceScene.Meshes.Count()) return;
  const CVertex& position = PoliceScene.Meshes[current]->Transformation.Position;
  CenterCameraOn(position);
}

void TFrm3D::miPoliceAddClick(int tag) {
  const int current = ui->lvPolices->ItemIndex();
  // Checked before the models are chosen, because the callback below uses the index without a
  // check. It stays valid while cars are added, since they are appended at the end.
  if (tag == kUsePosition && (current < 0 || current >= Aimap.Police.Count())) return;
  const auto earlier = [this](const AnsiString& name) { return Aimap.IndexOfName(name); };
  AddChosenModels(
      PoliceScene, {kAnyName, earlier, false}, kTexturesPolice, [&](const AnsiString& name) {
        // The clone brings along all values of the current car, its place included, and only the
        // name is replaced. The new car therefore starts at the same spot as its pattern.
        std::unique_ptr<CPoliceItem> car =
            tag == kUsePosition ? Aimap.Police[current]->Clone() : std::make_unique<CPoliceItem>();
        car->Name = name;
        // The callback relies on the new model already being the last mesh of the scene. It adds
        // one car for that mesh, which keeps both lists in step.
        CMesh& mesh = *PoliceScene.Meshes.Last();
        mesh.Transformation.SetPosition(car->X, car->Y, car->Z);
        mesh.Transformation.RotationAngle = -car->Angle;
        mesh.ShowSphere = ui->miShowYellowSpheres->isChecked();
        mesh.SphereRadius = car->PatrolRoute;
        mesh.SphereColor = kPoliceSphereColor;
        // This must come last: the move hands the car over to the map, and the lines above still
        // read from it.
        Aimap.Police.Add(std::move(car));
      });
}

void TFrm3D::miPoliceReplaceClick() {
  const int k = ui->lvPolices->ItemIndex();
  if (k < 0 || k >= Aimap.Police.Count()) return;
  // Looks only at the rows before k, so the car being replaced never matches itself. For k = 3 it
  // checks rows 0 to 2, and for k = 0 it returns -1 at once. SameText ignores case.
  const auto earlier = [&](const AnsiString& package) {
    for (int i = 0; i < k; ++i)
      if (SameText(Aimap.Police[i]->Name, package)) return i;
    return -1;
  };
  AnsiString name;
  // The chosen model is first appended to the scene, and PutReplacementModel then puts it in row
  // k. When nothing is chosen, the return below leaves the car's name and model as they were.
  const TModelSource source = AppendChosenModel(PoliceScene, {kAnyName, earlier, true}, name);
  if (source == TModelSource::None) return;
  Aimap.Police[k]->Name = name;
  SReplaceKeeps keeps;
  // The sphere belongs to the car and not to its model. The patrol route does not change here, so
  // the sphere is carried over.
  keeps.Sphere = true;
  PutReplacementModel(PoliceScene, k, keeps);
  RefreshListsAfter([&] {
    if (source == TModelSource::File) LoadTextures(kTexturesPolice);
  });
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miPoliceDuplicateClick() {
  if (ui->lvPolices->ItemIndex() < 0) return;
  // Taken before anything is added, so it is the row of the first copy. With 6 cars and rows 1 and
  // 4 selected, the copies become rows 6 and 7, and first is 6.
  const int first = PoliceScene.Meshes.Count();
  // The rows are a separate list made before the loop, so the growing lists do not affect it. Mesh
  // and car are added in pairs to keep their indices equal.
  for (int row : SelectedPolices()) {
    PoliceScene.Meshes.Add(PoliceScene.Meshes[row]->Clone(0));
    Aimap.Police.Add(Aimap.Police[row]->Clone());
  }
  // The list must show the new rows before they can be selected.
  RefreshObjectLists();
  SelectNewItems(first, ui->lvPolices);
}

void TFrm3D::miPoliceDeleteClick() {
  if (ui->lvPolices->ItemIndex() < 0) return;
  if (!ConfirmDelete()) return;
  // The rows are read once, and the same indices are used for the cars, the meshes and the list
  // rows. Reading the selection again between these deletions could give other rows and put the
  // three out of step.
  const std::vector<int> rows = SelectedPolices();
  DeleteIndices(Aimap.Police, rows);
  DeleteIndices(PoliceScene.Meshes, rows);
  DeleteRows(ui->lvPolices, PoliceScene, PoliceSelected, PoliceVisible, rows);
  RefreshObjectLists();
  ui->lblPoliceInfo->setText(
      ToQt(CountAndCurrentText(PoliceScene.Meshes.Count(), ui->lvPolices->ItemIndex())));
  // Deleting changes the selection, so the panels are set again and hidden if no car is selected.
  lvPolicesClick();
}

}  // namespace quenby

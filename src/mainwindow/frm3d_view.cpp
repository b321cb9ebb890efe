// The 3D view of the main window: drawing the layers, the camera and its mouse rules, picking
// with Alt and the View-menu options that change the picture.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <array>
#include <functional>

#include "mainwindow/frm3d.h"
#include "mainwindow/mousecamera.h"
#include "mainwindow/selectionform.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"

namespace quenby {

namespace {

constexpr TColor4 kPSDLHighlight = {1, 0, 0, 1};
constexpr TColor4 kInstHighlight = {0, 0, 1, 1};
constexpr TColor4 kPropsHighlight = {0, 1, 0, 1};
constexpr TColor4 kDecalsHighlight = {1, 1, 0, 1};
constexpr TColor4 kPoliceHighlight = {0, 1, 1, 1};
constexpr TColor4 kBaiHighlight = {1, 0, 1, 1};
constexpr TColor4 kMergeHighlight = {0, 1, 0, 1};
// The axes that mark a highlighted street-layout vertex.
constexpr float kVertexAxesLength = 100;
constexpr float kVertexAxesBox = 50;

// The pages of the object lists.
constexpr int kInstPage = 0;
constexpr int kPropsPage = 1;
constexpr int kPolicePage = 3;
// A pick that leaves the page as it is.
constexpr int kNoPage = -1;

SMouseShift ShiftOf(const QMouseEvent& event) {
  SMouseShift shift;
  shift.Left = (event.buttons() & Qt::LeftButton) != 0;
  shift.Right = (event.buttons() & Qt::RightButton) != 0;
  shift.Ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  shift.Alt = (event.modifiers() & Qt::AltModifier) != 0;
  return shift;
}

// Runs `select` with the auto-camera item ticked as the selection window's "Autocamera" box
// says, then puts the item's own tick back.
template <class TSelect>
void WithAutoCamera(QAction* autoCamera, TSelect select) {
  const bool saved = autoCamera->isChecked();
  if (Frm3DSelection) autoCamera->setChecked(Frm3DSelection->cbAutocamera()->isChecked());
  select();
  autoCamera->setChecked(saved);
}

void SelectOnly(TListView& list, int index) {
  list.DeselectAll();
  list.SetSelected(index, true);
  list.ScrollIntoView(index);
}

}  // namespace

void TFrm3D::ConnectViewEvents() {
  TOpenGLAPPanel* panel = ui->pnlOpenGL;
  panel->OnInit = [this] { pnlOpenGLInit(); };
  panel->OnResize = [this] { pnlOpenGLResize(); };
  panel->OnPaint = [this] { pnlOpenGLPaint(); };
  panel->OnMouseDown = [this](QMouseEvent* event) { pnlOpenGLMouseDown(event); };
  panel->OnMouseMove = [this](QMouseEvent* event) { pnlOpenGLMouseMove(event); };
  panel->OnMouseUp = [this](QMouseEvent* event) { pnlOpenGLMouseUp(event); };
}

void TFrm3D::ResetCamera() { quenby::ResetCamera(View); }

void TFrm3D::pnlOpenGLInit() { View.InitGL(); }

void TFrm3D::pnlOpenGLResize() {
  const int width = ui->pnlOpenGL->Width();
  const int height = ui->pnlOpenGL->Height();
  View.Resize(width, height);
  ui->lblResolution->setText(ToQt("Resolution: " + IntToStr(width) + "x" + IntToStr(height)));
}

void TFrm3D::pnlOpenGLPaint() {
  if (Busy) return;
  View.BeginScene(ui->miShowAxis->isChecked());
  View.DrawModel(PSDLScene, 0, kPSDLHighlight, PSDLVisible, PSDLSelected,
                 ui->miTexturePSDL->isChecked());
  View.DrawModel(InstScene, 1, kInstHighlight, InstVisible, InstSelected,
                 ui->miTextureInst->isChecked());
  View.DrawModel(PropsScene, 2, kPropsHighlight, PropsVisible, PropsSelected,
                 ui->miTextureProps->isChecked());
  View.DrawModel(DecalsScene, 3, kDecalsHighlight, DecalsVisible, DecalsSelected,
                 ui->miTextureDecals->isChecked());
  View.DrawModel(PoliceScene, 4, kPoliceHighlight, PoliceVisible, PoliceSelected,
                 ui->miTexturePolice->isChecked());
  if (ui->miShowBai->isChecked()) View.DrawModel(BaiScene, 0, kBaiHighlight, {}, {}, false);

  // A highlighted vertex that the layout no longer has is not drawn.
  const auto drawVertex = [this](int index) {
    if (index < 0 || index >= PSDL.Vertices.Count()) return;
    const CVertex3D& v = *PSDL.Vertices[index];
    View.DrawAxes(v.x, v.y, v.z, kVertexAxesLength, kVertexAxesBox);
  };
  // The perimeter vertices that the block details window highlights show also while no vertex
  // of the global list is highlighted.
  drawVertex(HighlightedVertex);
  for (int index : HighlightedVertices) drawVertex(index);
  if (MergeScene.Meshes.Count() > 0) View.DrawModel(MergeScene, 0, kMergeHighlight, {}, {}, false);
}

void TFrm3D::pnlOpenGLMouseDown(QMouseEvent* event) {
  if (Busy) return;
  const QPoint at = event->position().toPoint();
  MouseDown = true;
  MouseX = at.x();
  MouseY = at.y();
  if (ShiftOf(*event).Alt) PickAt(at.x(), at.y());
}

void TFrm3D::pnlOpenGLMouseMove(QMouseEvent* event) {
  if (Busy || !MouseDown) return;
  const QPoint at = event->position().toPoint();
  if (DragCamera(View, ShiftOf(*event), MouseX, MouseY, at.x(), at.y()))
    ui->pnlOpenGL->Invalidate();
  MouseX = at.x();
  MouseY = at.y();
}

void TFrm3D::pnlOpenGLMouseUp(QMouseEvent*) { MouseDown = false; }

void TFrm3D::PickAt(int x, int y) {
  if (!Frm3DSelection) return;
  ui->pnlOpenGL->MakeCurrent();
  const double ratio = ui->pnlOpenGL->PixelRatio();
  const CVertex point = View.UnProject(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  const int mode = Frm3DSelection->cb3DSelection()->currentIndex();
  const int method = Frm3DSelection->cbMethod()->currentIndex();

  // Objects and police cars: the nearest mesh becomes the one selected row of its list; then
  // `shown` brings the editing panels to it, where the list's change event does not.
  const auto pickRow = [&](const C3DModel& scene, TListView& list, QAction* autoCamera, int page,
                           void (TFrm3D::*shown)()) {
    const int index = scene.FindNearestMesh(point, method);
    if (index < 0) return;
    PickInList(list, page, [&] {
      WithAutoCamera(autoCamera, [&] { SelectOnly(list, index); });
      if (shown) (this->*shown)();
    });
  };

  switch (mode) {
    case kSelectInst:
      pickRow(InstScene, *ui->lvInsts, ui->miInstAutoCamera, kInstPage, nullptr);
      break;
    case kSelectProp: {
      const int index = PropsScene.FindNearestMesh(point, method);
      QTreeWidgetItem* root = ui->tvProps->topLevelItem(0);
      std::function<void()> select;
      if (root && index >= 0 && index < root->childCount())
        select = [&] {
          WithAutoCamera(ui->miPropsAutoCamera, [&] { ui->tvProps->Select(root->child(index)); });
        };
      // The page shows also when nothing was picked.
      PickInList(*ui->tvProps, kPropsPage, select);
      break;
    }
    case kSelectPolice:
      // The cars' edits must show the picked car's values, or what they still show of the car
      // selected before would be stored into it when the user leaves them.
      pickRow(PoliceScene, *ui->lvPolices, ui->miAimapAutoCamera, kPolicePage,
              &TFrm3D::lvPolicesClick);
      break;
    case kSelectBlock: {
      const int index = PSDLScene.FindNearestMesh(point, kNearestContaining);
      if (index < 0) return;
      PickInList(*ui->lvPSDLObjects, kNoPage, [&] { SelectOnly(*ui->lvPSDLObjects, index); });
      break;
    }
    default:
      break;
  }
}

void TFrm3D::PickInList(QAbstractItemView& list, int page, const std::function<void()>& select) {
  QPointer<QLineEdit> typing = qobject_cast<QLineEdit*>(focusWidget());
  if (typing && !ui->pnlEditing->isAncestorOf(typing)) typing = nullptr;
  // What was typed belongs to the objects selected while it was typed: leaving the edit before
  // the selection changes hands it to them, as a click into a list does. The edit then shows
  // the values of what was picked.
  if (typing && select) typing->clearFocus();
  if (select) select();
  if (page != kNoPage) {
    // Showing the page that holds the picked object is no page change of the user's.
    const QSignalBlocker blocker(ui->pcObjects);
    ui->pcObjects->setCurrentIndex(page);
  }
  // The list's shortcuts act on what was picked, whichever page the focus was on before; the
  // user who types in the editing strip goes on typing there, unless the pick hid the edit.
  QWidget* focus = &list;
  if (typing && typing->isVisible()) focus = typing;
  if (focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

void TFrm3D::miReset3DClick() {
  ResetCamera();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miCenterCameraClick() {
  const int index = ui->lvInsts->ItemIndex();
  if (index < 0 || index >= InstScene.Meshes.Count()) return;
  const CVertex& position = InstScene.Meshes[index]->Transformation.Position;
  CenterCameraOn(position);
}

void TFrm3D::CenterCameraOn(const CVertex& position) {
  View.CenterX = -position.x;
  View.CenterY = -position.y;
  View.CenterZ = -position.z;
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miTexturePSDLClick() { ui->pnlOpenGL->Invalidate(); }

void TFrm3D::miWireframeClick() {
  ui->pnlOpenGL->MakeCurrent();
  View.SetWireframe(ui->miWireframe->isChecked());
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miShowYellowSpheresClick() {
  const bool show = ui->miShowYellowSpheres->isChecked();
  for (CMesh* mesh : PoliceScene.Meshes) mesh->ShowSphere = show;
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::miShowBaiClick() { ui->pnlOpenGL->Invalidate(); }

void TFrm3D::miTex32Click(int tag) {
  SetTextureSize(tag);
  miReloadTexturesClick();
}

void TFrm3D::SetTextureSize(int index) {
  const std::array<QAction*, 6> sizes = {ui->miTexOriginal, ui->miTex128, ui->miTex64,
                                         ui->miTex32,       ui->miTex16,  ui->miTex8};
  for (int i = 0; i < static_cast<int>(sizes.size()); ++i) sizes[i]->setChecked(i == index);
  View.TextureSizeLimit = index;
}

void TFrm3D::miReloadTexturesClick() {
  const TBusyScope busy(*this, true);
  LoadTextures(kTexturesAll);
}

void TFrm3D::miToogleZoomClick() {
  // Zoomed, the view fills the whole client area over everything else; back, it takes its
  // place in the layout again, at the window's current size.
  if (!zoomed_) {
    ui->layLeft->removeWidget(ui->pnlBackground);
    ui->layClient->addWidget(ui->pnlBackground, 0, 0);
    ui->pnlContent->hide();
  } else {
    ui->layClient->removeWidget(ui->pnlBackground);
    ui->layLeft->insertWidget(1, ui->pnlBackground, 1);
    ui->pnlContent->show();
  }
  zoomed_ = !zoomed_;
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::btn3DSelectionClick() {
  if (!Frm3DSelection) return;
  if (Frm3DSelection->isVisible())
    Frm3DSelection->hide();
  else
    Frm3DSelection->show();
}

}  // namespace quenby

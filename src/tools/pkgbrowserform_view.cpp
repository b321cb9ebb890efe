// The browser's 3D preview: drawing, the mouse camera and the object list.
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <vector>

#include "tools/pkgbrowsercamera.h"
#include "tools/pkgbrowserfiles.h"
#include "tools/pkgbrowserform.h"
#include "ui/qtext.h"
#include "ui_pkgbrowserform.h"

namespace quenby {

namespace {

constexpr TColor4 kSelectedObjectColour = {1, 0, 0, 1};

// Takes the buttons held during the event, not the one that changed, because a mouse move has no
// changed button. With both held, the two bits are combined.
int DragButtons(const QMouseEvent& event) {
  const Qt::MouseButtons held = event.buttons();
  return (held & Qt::LeftButton ? kDragLeft : 0) | (held & Qt::RightButton ? kDragRight : 0);
}

// The cursor in whole panel pixels.
QPoint CursorOf(const QMouseEvent& event) { return event.position().toPoint(); }

}  // namespace

// Rows are matched to meshes by position, not by name, so an unchecked row 2 stays unchecked for
// whatever mesh is now at index 2. With 5 rows and 3 meshes, rows 0 to 2 are renamed where needed
// and rows 4 and 3 are deleted.
void TFrmPKGBrowser::RefreshObjectList() {
  const QScopedValueRollback<bool> busy(Busy, true);
  QListWidget* objects = ui->lvObjects;
  const int meshes = Model.Meshes.Count();
  for (int i = 0; i < meshes; ++i) {
    const QString name = ToQt(Model.Meshes[i]->Name());
    if (i < objects->count()) {
      QListWidgetItem* row = objects->item(i);
      if (row->text() != name) row->setText(name);
      continue;
    }
    auto* row = new QListWidgetItem(name, objects);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The row is already in the list here, so this raises a change event, which Busy keeps from
    // repainting.
    row->setCheckState(Qt::Checked);
  }
  while (objects->count() > meshes) delete objects->takeItem(objects->count() - 1);

  ui->lbMaterials->clear();
  for (const CMaterial* material : Model.Materials)
    ui->lbMaterials->addItem(ToQt(material->Texture));
}

void TFrmPKGBrowser::LoadTextures() {
  View.LoadTextures(Model.GetTextureNames(), PreviewTextureFolders(ModelFolder), 0);
}

void TFrmPKGBrowser::FitView() {
  View.ResetView();
  View.Zoom = FitZoom(Model.GetMaxExtent());
}

void TFrmPKGBrowser::pnlOpenGLInit() {
  View.InitGL();
  // A context made after the check box was set draws as it says, too.
  View.SetWireframe(ui->cbWireframe->isChecked());
}

void TFrmPKGBrowser::pnlOpenGLResize() {
  View.Resize(ui->pnlOpenGL->Width(), ui->pnlOpenGL->Height());
}

// Entry i of both arrays describes row i and is meant for mesh i, so RefreshObjectList must have
// run since the model's meshes last changed.
void TFrmPKGBrowser::pnlOpenGLPaint() {
  const QListWidget* objects = ui->lvObjects;
  std::vector<std::uint8_t> visible(static_cast<std::size_t>(objects->count()));
  std::vector<std::uint8_t> highlighted(visible.size());
  for (int i = 0; i < objects->count(); ++i) {
    const QListWidgetItem* row = objects->item(i);
    visible[static_cast<std::size_t>(i)] = row->checkState() == Qt::Checked;
    highlighted[static_cast<std::size_t>(i)] = row->isSelected();
  }
  View.BeginScene(false);
  View.DrawModel(Model, 0, kSelectedObjectColour, visible, highlighted, true);
}

// The press point becomes the starting point from which the first move is measured.
void TFrmPKGBrowser::pnlOpenGLMouseDown(QMouseEvent* event) {
  MouseDragging = true;
  const QPoint cursor = CursorOf(*event);
  LastMouseX = cursor.x();
  LastMouseY = cursor.y();
}

void TFrmPKGBrowser::pnlOpenGLMouseMove(QMouseEvent* event) {
  if (!MouseDragging) return;
  const QPoint cursor = CursorOf(*event);
  if (DragCamera(View, DragButtons(*event), cursor.x(), cursor.y(), LastMouseX, LastMouseY))
    ui->pnlOpenGL->Invalidate();
  // Stored even when the camera did not change, so the next move is measured from here and not
  // from an older point.
  LastMouseX = cursor.x();
  LastMouseY = cursor.y();
}

void TFrmPKGBrowser::pnlOpenGLMouseUp(QMouseEvent*) { MouseDragging = false; }

void TFrmPKGBrowser::lvObjectsChange() {
  if (!Busy) ui->pnlOpenGL->Invalidate();
}

void TFrmPKGBrowser::btnShowAllClick() { CheckAllObjects(true); }

void TFrmPKGBrowser::btnHideAllClick() { CheckAllObjects(false); }

// The block confines Busy to the loop: with 200 rows, the change events pass through
// lvObjectsChange without effect and the single repaint follows below.
void TFrmPKGBrowser::CheckAllObjects(bool checked) {
  {
    const QScopedValueRollback<bool> busy(Busy, true);
    QListWidget* objects = ui->lvObjects;
    for (int i = 0; i < objects->count(); ++i)
      objects->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  ui->pnlOpenGL->Invalidate();
}

void TFrmPKGBrowser::cbWireframeClick() {
  // The click can arrive while another context is current, and the wireframe setting has to reach
  // the preview's own.
  ui->pnlOpenGL->MakeCurrent();
  View.SetWireframe(ui->cbWireframe->isChecked());
  ui->pnlOpenGL->Invalidate();
}

}  // namespace quenby

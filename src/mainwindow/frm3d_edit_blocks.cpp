// The street blocks: what selecting and checking blocks in the block list does, selecting
// blocks by texture, and the two View commands that show the block details window and the
// global details window.
#include <QLabel>

#include "mainwindow/frm3d.h"
#include "mainwindow/psdldetailsform.h"
#include "mainwindow/psdlglobalform.h"
#include "ui/application.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "ui_frm3d.h"

namespace quenby {

void TFrm3D::ConnectBlockCommands() {
  ui->lvPSDLObjects->OnChange = [this](int row) { lvPSDLObjectsChange(row); };
  ui->lvPSDLObjects->OnClick = [this] { lvPSDLObjectsClick(); };
  ButtonCommand(ui->btnPSDLSelect, &TFrm3D::btnPSDLSelectClick);
  Command(ui->miPSDLBlockDetails, [this] { miPSDLBlockDetailsClick(); });
  Command(ui->miPSDLGlobalDetails, [this] { miPSDLGlobalDetailsClick(); });
}

// While Busy is set a row change does nothing here, so code that changes rows in that state has to
// bring the flags up to date itself.
void TFrm3D::lvPSDLObjectsChange(int row) {
  if (Busy) return;
  StoreRowFlags(*ui->lvPSDLObjects, row, PSDLSelected, PSDLVisible);
  lvPSDLObjectsClick();
  ui->pnlOpenGL->Invalidate();
}

void TFrm3D::lvPSDLObjectsClick() {
  if (Busy || !FrmPSDLDetails) return;
  const int block = ui->lvPSDLObjects->ItemIndex();
  // Block and mesh are read with the same index, so the row must lie within both lists. With no
  // current row, or a row past either count, the window is emptied with two nulls and -1.
  if (block >= 0 && block < PSDL.Blocks.Count() && block < PSDLScene.Meshes.Count())
    FrmPSDLDetails->ShowBlock(PSDL.Blocks[block], PSDLScene.Meshes[block], block);
  else
    FrmPSDLDetails->ShowBlock(nullptr, nullptr, -1);
}

namespace {

// A face of the mesh has a material whose texture name holds the text, in the same case.
bool UsesTexture(const C3DModel& scene, const CMesh& mesh, const AnsiString& text) {
  for (const CFace* face : mesh.Faces) {
    // A face without a usable material is passed over: with 3 materials, -1 and 3 are skipped and
    // 0 to 2 are looked up.
    if (face->material < 0 || face->material >= scene.Materials.Count()) continue;
    if (Contains(scene.Materials[face->material]->Texture, text)) return true;
  }
  return false;
}

}  // namespace

// Row i of the list stands for mesh i of the scene. Matching rows are selected and no row is
// deselected here.
void TFrm3D::SelectByTexture(const C3DModel& scene, TListView& list) {
  AnsiString text;
  if (!InputQuery("Input", "Type name of texture to select", text) || text.empty()) return;
  bool found = false;
  for (int i = 0; i < scene.Meshes.Count() && i < list.Count(); ++i) {
    if (!UsesTexture(scene, *scene.Meshes[i], text)) continue;
    list.SetSelected(i, true);
    // Scrolling at each match leaves the view at the last one found.
    list.ScrollIntoView(i);
    found = true;
  }
  if (!found) ShowMessage("Texture not found");
}

void TFrm3D::btnPSDLSelectClick() { SelectByTexture(PSDLScene, *ui->lvPSDLObjects); }

void TFrm3D::miPSDLBlockDetailsClick() {
  if (!FrmPSDLDetails) return;
  if (FrmPSDLDetails->isVisible())
    FrmPSDLDetails->hide();
  else
    FrmPSDLDetails->show();
}

void TFrm3D::miPSDLGlobalDetailsClick() {
  if (!FrmPSDLGlobal) return;
  if (FrmPSDLGlobal->isVisible()) {
    FrmPSDLGlobal->hide();
    return;
  }
  {
    // The inner block ends the busy scope before the window is shown. Both lists are filled again
    // at each showing, so they follow edits made while the window was hidden.
    const TBusyScope busy(*this, true);
    ShowProgress("Preparing vertexs list...");
    FrmPSDLGlobal->ShowVertices(PSDL);
    ShowProgress("Preparing textures list...");
    FrmPSDLGlobal->ShowTextures(PSDL);
  }
  FrmPSDLGlobal->show();
}

// ShowBlock was handed pointers into PSDL and PSDLScene, so this has to run before those blocks or
// meshes are freed.
void TFrm3D::ReleaseBlockWindows() {
  HighlightedVertex = -1;
  HighlightedVertices.clear();
  if (FrmPSDLDetails) FrmPSDLDetails->ShowBlock(nullptr, nullptr, -1);
  if (FrmPSDLGlobal) FrmPSDLGlobal->Clear();
}

}  // namespace quenby

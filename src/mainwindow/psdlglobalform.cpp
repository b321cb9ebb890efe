/*
 * Shows a layout's vertices and textures as numbered lists and passes the chosen vertex to the 3D
 * view. The Show methods build the lines and Fill swaps them in silently; a later row change runs
 * lbVertexsClick, which writes Frm3D's HighlightedVertex and asks for a repaint. The lists hold
 * text only, so they must be filled again after the layout changes.
 */
#include "mainwindow/psdlglobalform.h"

#include <QListWidget>

#include "mainwindow/frm3d.h"
#include "ui/application.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"
#include "ui_psdlglobalform.h"

namespace quenby {

TFrmPSDLGlobal* FrmPSDLGlobal = nullptr;

namespace {

// The lines are built first and handed to the list at once: a layout has many vertices.
void Fill(QListWidget& list, const QStringList& lines) {
  list.setUpdatesEnabled(false);
  {
    // Without the blocker, replacing the rows could change the current row and run lbVertexsClick
    // in the middle of the refill.
    const QSignalBlocker quiet(&list);
    list.clear();
    list.addItems(lines);
  }
  list.setUpdatesEnabled(true);
}

}  // namespace

TFrmPSDLGlobal::TFrmPSDLGlobal(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFrmPSDLGlobal>()) {
  ui->setupUi(this);
  setModal(false);
  for (QListWidget* list : {ui->lbVertexs, ui->lbTextures}) {
    list->setUniformItemSizes(true);
    connect(list, &QListWidget::currentRowChanged, this,
            [this] { Guarded([this] { lbVertexsClick(); }); });
  }
}

TFrmPSDLGlobal::~TFrmPSDLGlobal() = default;

void TFrmPSDLGlobal::ShowVertices(const CPSDL& layout) {
  QStringList lines;
  lines.reserve(layout.Vertices.Count());
  for (int i = 0; i < layout.Vertices.Count(); ++i)
    lines << ToQt(IntToStr(i) + "  " + layout.Vertices[i]->ToText());
  Fill(*ui->lbVertexs, lines);
  // The refill sent no signal, so the old highlight is dropped by hand.
  if (Frm3D) Frm3D->HighlightedVertex = -1;
}

void TFrmPSDLGlobal::ShowTextures(const CPSDL& layout) {
  QStringList lines;
  for (int i = 0; i < layout.Textures.Count(); ++i)
    lines << ToQt(IntToStr(i) + "  " + layout.Textures[i]->ToString());
  Fill(*ui->lbTextures, lines);
}

void TFrmPSDLGlobal::Clear() {
  Fill(*ui->lbVertexs, {});
  Fill(*ui->lbTextures, {});
  if (Frm3D) Frm3D->HighlightedVertex = -1;
}

void TFrmPSDLGlobal::lbVertexsClick() {
  if (!Frm3D) return;
  // Row i was built from vertex i, so the row serves as the vertex number; with no current row it
  // is -1, the same value Clear sets.
  Frm3D->HighlightedVertex = ui->lbVertexs->currentRow();
  Frm3D->ui->pnlOpenGL->Invalidate();
}

}  // namespace quenby

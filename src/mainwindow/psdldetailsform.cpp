/*
 * Keeps a tool window in step with one street block and turns actions on its perimeter lines into
 * changes in the main window. ShowBlock stores the pointers and refills both lists; the handlers
 * then use a list row as the index into the block's Attributes or Perimeters. Highlights go into
 * Frm3D's HighlightedVertices, while edits are given both its PSDL and the shown mesh, followed by
 * a repaint request. The handlers test the pointers before using them, since the window may be
 * empty.
 */
#include "mainwindow/psdldetailsform.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>

#include "mainwindow/blockdetails.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/vertexeditform.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "ui/application.h"
#include "ui/listpopup.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "ui/qtext.h"
#include "ui_frm3d.h"
#include "ui_psdldetailsform.h"

namespace quenby {

TFrmPSDLDetails* FrmPSDLDetails = nullptr;

namespace {

const char* const kCaption = "Block Details";
constexpr int kWidth = 305;
constexpr int kMinHeight = 195;

void Repaint() {
  if (Frm3D) Frm3D->ui->pnlOpenGL->Invalidate();
}

}  // namespace

TFrmPSDLDetails::TFrmPSDLDetails(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFrmPSDLDetails>()) {
  ui->setupUi(this);
  setModal(false);
  setWindowTitle(kCaption);
  setFixedWidth(kWidth);
  setMinimumHeight(kMinHeight);

  pmPerimeter = MakeListPopup(*ui->lbPerimeters, "pmPerimeter", {ui->miEdit, ui->miFindN},
                              [this] { pmPerimeterPopup(); });
  connect(ui->miEdit, &QAction::triggered, this,
          [this] { Guarded([this] { lbPerimetersDblClick(); }); });
  connect(ui->miFindN, &QAction::triggered, this, [this] { Guarded([this] { miFindNClick(); }); });
  connect(ui->lbAttrs, &QListWidget::itemSelectionChanged, this,
          [this] { Guarded([this] { lbAttrsClick(); }); });
  connect(ui->lbPerimeters, &QListWidget::itemSelectionChanged, this,
          [this] { Guarded([this] { lbPerimetersClick(); }); });
  connect(ui->lbPerimeters, &QListWidget::itemDoubleClicked, this,
          [this] { Guarded([this] { lbPerimetersDblClick(); }); });
}

// Defined here because the header only declares Ui::TFrmPSDLDetails, and unique_ptr needs the
// complete type to delete it.
TFrmPSDLDetails::~TFrmPSDLDetails() = default;

void TFrmPSDLDetails::ShowBlock(CPSDLBlock* block, CMesh* mesh, int number) {
  ShownBlock = block;
  ShownMesh = mesh;
  // Number 12 gives "Block Details (12)"; -1 gives the bare caption.
  setWindowTitle(number == -1 ? QString(kCaption)
                              : ToQt(AnsiString(kCaption) + " (" + IntToStr(number) + ")"));
  {
    // Blocked so that clearing and refilling do not run lbAttrsClick on a half-built list; the
    // single call after this scope brings the description up to date.
    const QSignalBlocker quiet(ui->lbAttrs);
    ui->lbAttrs->clear();
    if (block)
      for (const CAttribute* attribute : block->Attributes)
        ui->lbAttrs->addItem(ToQt(AttributeLine(*attribute)));
  }
  lbAttrsClick();
  {
    const QSignalBlocker quiet(ui->lbPerimeters);
    ui->lbPerimeters->clear();
    if (block)
      for (const CPSDLPerimeterPoint* point : block->Perimeters)
        ui->lbPerimeters->addItem(ToQt(PerimeterLine(*point)));
  }
  if (Frm3D) Frm3D->HighlightedVertices.clear();
}

// Rows are tested from the top down, so the result is ascending whatever order the user selected
// them in.
std::vector<int> TFrmPSDLDetails::SelectedLines() const {
  std::vector<int> lines;
  for (int i = 0; i < ui->lbPerimeters->count(); ++i)
    if (ui->lbPerimeters->item(i)->isSelected()) lines.push_back(i);
  return lines;
}

CVertex TFrmPSDLDetails::GetSelectionCenter() const {
  if (!ShownBlock || !ShownMesh) return CVertex();
  return AveragePosition(*ShownMesh, ChosenVertices(*ShownBlock, SelectedLines()));
}

void TFrmPSDLDetails::lbAttrsClick() {
  ui->mmDesc->clear();
  const int line = ui->lbAttrs->currentRow();
  // A row can be current without being selected, for instance after it was deselected, so both are
  // tested; when either fails, the description stays cleared.
  if (!ShownBlock || line < 0 || line >= ShownBlock->Attributes.Count() ||
      !ui->lbAttrs->item(line)->isSelected())
    return;
  for (const AnsiString& text : DescriptionLines(ShownBlock->Attributes[line]->ToText()))
    ui->mmDesc->appendPlainText(ToQt(text));
}

void TFrmPSDLDetails::lbPerimetersClick() {
  if (!Frm3D) return;
  Frm3D->HighlightedVertices.clear();
  if (ShownBlock && ui->lbPerimeters->currentRow() >= 0)
    for (int line : SelectedLines())
      if (line < ShownBlock->Perimeters.Count())
        Frm3D->HighlightedVertices.push_back(ShownBlock->Perimeters[line]->Vertex);
  Repaint();
}

void TFrmPSDLDetails::lbPerimetersDblClick() {
  if (!Frm3D) return;
  const std::vector<int> lines = SelectedLines();
  if (lines.size() == 1 && ShownBlock && ShownMesh) {
    if (lines.front() >= ShownBlock->Perimeters.Count()) return;
    const int v = ShownBlock->Perimeters[lines.front()]->Vertex;
    // The vertex number comes from the block but indexes the mesh's list, so it is compared with
    // the mesh's count before use.
    if (v >= ShownMesh->VertexCount()) return;
    Frm3D->HighlightedVertices = {v};
    AnsiString answer = VertexToText(*ShownMesh->Vertices()[v]);
    // Cancelling leaves the position unchanged, though the highlight has already been narrowed to
    // this vertex.
    if (!InputQuery("Vertex", "Position:", answer)) return;
    float x = 0;
    float y = 0;
    float z = 0;
    ParseVertexAnswer(answer, UsesDecimalComma(), x, y, z);
    SetLayoutVertex(Frm3D->PSDL, *ShownMesh, v, x, y, z);
    Repaint();
    return;
  }
  // Execute runs before lines is tested, so the dialog also opens with no line selected, and its
  // answer is then applied to nothing. A single selected line gets this far only when no block or
  // mesh is shown.
  if (!FrmVertexEdit || !FrmVertexEdit->Execute() || lines.empty() || !ShownBlock || !ShownMesh)
    return;
  ApplyVertexEdit(Frm3D->PSDL, *ShownMesh, ChosenVertices(*ShownBlock, lines),
                  FrmVertexEdit->Answer());
  Repaint();
}

void TFrmPSDLDetails::miFindNClick() {
  const std::vector<int> lines = SelectedLines();
  // The one selected line must also be the current one; otherwise the command does nothing.
  if (!Frm3D || !ShownBlock || lines.size() != 1 || lines.front() != ui->lbPerimeters->currentRow())
    return;
  if (lines.front() >= ShownBlock->Perimeters.Count()) return;
  const int neighbour = ShownBlock->Perimeters[lines.front()]->Neighbour;
  if (neighbour == kNoNeighbour) return;
  TListView& blocks = *Frm3D->ui->lvPSDLObjects;
  // Neighbours are numbered from 1 and list rows from 0, so neighbour 5 is row 4. The kNoNeighbour
  // test has to come before this subtraction, as that value names no block.
  const int target = neighbour - 1;
  if (target >= blocks.Count()) return;
  const int current = blocks.ItemIndex();
  // The old row is deselected explicitly so that it does not stay selected beside the target.
  if (current >= 0) blocks.SetSelected(current, false);
  blocks.SetSelected(target, true);
  blocks.FocusRow(target);
  blocks.ScrollIntoView(target);
}

void TFrmPSDLDetails::pmPerimeterPopup() { ui->miFindN->setEnabled(SelectedLines().size() == 1); }

}  // namespace quenby

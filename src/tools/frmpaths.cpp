/*
 * Edits a path set on two levels: the list box selects a path, and the table shows that path's
 * points as rows. lbPathsClick turns the selected line into current_, fills the path fields and
 * rebuilds the table; lvPositionsClick does the same for the selected row and the point fields.
 * Every point command changes the path first and then goes through PointsChanged, which brings the
 * line, table, selection and fields up to date. View() supplies the path type and the "separate"
 * setting that decide what a row means, so the same view must be used to show a row and to change
 * it.
 */
#include "tools/frmpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "tools/listeditorwidgets.h"
#include "ui/editvalue.h"
#include "ui/qtext.h"
#include "ui_frmpaths.h"

namespace quenby {

TFrmPaths* FrmPaths = nullptr;

namespace {

constexpr const char* kTitle = "PATHS Editor 1.41";
// The window's size unless its controls need more.
constexpr int kClientWidth = 689;
constexpr int kClientHeight = 502;
// The least width of a table column; longer texts widen it.
constexpr int kColumnWidth = 170;

SListFileKind PathsetFiles() {
  return {"PATHSET File (*.pathset)|*.pathset", "*.pathset", "paths"};
}

}  // namespace

TFrmPaths::TFrmPaths(QWidget* parent)
    : TListEditorForm(parent, document_, kTitle),
      document_(PathsetFiles()),
      ui_(std::make_unique<Ui::TFrmPaths>()) {
  ui_->setupUi(this);
  // The items go in before Connect, because adding the first one to an empty combo box changes its
  // current index, which would run edtPathNameChange.
  for (const char* text : kTypeComboTexts) ui_->cbPathType->addItem(QString::fromLatin1(text));
  MakeAddPopup(ui_->btnAddPathset, {ui_->miAddPoint, ui_->miAddLine, ui_->miAddStrip});
  FrmPaths = this;
  Connect();
  BindListControls(ui_->lbPaths, ui_->lblCount, ui_->miSave, ui_->mmMain,
                   QSize(kClientWidth, kClientHeight));
  // Runs last, since it needs the bound list and ends in lbPathsClick, which sets the start state
  // of the buttons.
  RefreshPathList();
}

TFrmPaths::~TFrmPaths() {
  if (FrmPaths == this) FrmPaths = nullptr;
}

void TFrmPaths::Connect() {
  OnSignal(ui_->lvPositions, &QTableWidget::itemSelectionChanged, this,
           [this] { lvPositionsChange(); });
  // A change of type counts as an edit of the path, like typing in its text fields. The signal
  // also comes when code sets the index.
  OnSignal(ui_->cbPathType, &QComboBox::currentIndexChanged, this, [this] { edtPathNameChange(); });
  OnTriggered<TFrmPaths>(this, {{ui_->miNew, &TFrmPaths::miNewClick},
                                {ui_->miOpen, &TFrmPaths::miOpenClick},
                                {ui_->miMerge, &TFrmPaths::btnMergeClick},
                                {ui_->miSave, &TFrmPaths::miSaveClick},
                                {ui_->miSaveAs, &TFrmPaths::miSaveAsClick},
                                {ui_->miExit, &TFrmPaths::miExitClick},
                                {ui_->miOptimize, &TFrmPaths::miOptimizeClick},
                                {ui_->miAddPoint, &TFrmPaths::miAddPointClick},
                                {ui_->miAddLine, &TFrmPaths::miAddLineClick},
                                {ui_->miAddStrip, &TFrmPaths::miAddStripClick}});
  OnClicked<TFrmPaths>(this, {{ui_->btnAddPathset, &TFrmPaths::btnAddPathsetClick},
                              {ui_->btnDeletePathset, &TFrmPaths::btnDeletePathsetClick},
                              {ui_->btnApplyPathset, &TFrmPaths::btnApplyPathsetClick},
                              {ui_->btnAddPoint, &TFrmPaths::btnAddPointClick},
                              {ui_->btnDeletePoint, &TFrmPaths::btnDeletePointClick},
                              {ui_->btnApplyPoint, &TFrmPaths::btnApplyPointClick},
                              {ui_->btnMoveUp, &TFrmPaths::btnMoveUpClick},
                              {ui_->btnMoveDown, &TFrmPaths::btnMoveDownClick},
                              {ui_->cbSeparate, &TFrmPaths::cbSeparateClick},
                              {ui_->btnSetAngle, &TFrmPaths::btnSetAngleClick},
                              {ui_->btnSearch, &TFrmPaths::btnSearchClick}});
  OnFieldEdits<TFrmPaths>(
      this, {ui_->edtPathName, ui_->edtPathUnknown1, ui_->edtPathSpacing, ui_->edtPathUnknown3},
      ui_->btnApplyPathset, &TFrmPaths::edtPathNameChange, &TFrmPaths::btnApplyPathsetClick);
  OnFieldEdits<TFrmPaths>(this,
                          {ui_->edtSimpleX, ui_->edtSimpleY, ui_->edtSimpleZ, ui_->edtSimpleUnknown,
                           ui_->edtSimple2X, ui_->edtSimple2Y, ui_->edtSimple2Z},
                          ui_->btnApplyPoint, &TFrmPaths::edtSimpleXChange,
                          &TFrmPaths::btnApplyPointClick);
}

// Null without a current path, which the commands test before they change anything.
CPath* TFrmPaths::CurrentPath() const { return current_ < 0 ? nullptr : Set().Get(current_); }

// The type is the one stored in the path, not the one chosen in the combo box, so an unapplied
// choice does not change how rows are read. Without a path it falls back to kPathPoints.
SPathView TFrmPaths::View() const {
  const CPath* path = CurrentPath();
  return {path ? path->Type : kPathPoints, ui_->cbSeparate->isChecked()};
}

int TFrmPaths::SelectedPoint() const {
  const QList<QTableWidgetItem*> selected = ui_->lvPositions->selectedItems();
  return selected.isEmpty() ? -1 : selected.first()->row();
}

// Selects without running lvPositionsChange, so the caller must refresh the fields and buttons
// itself. A row outside the table leaves nothing selected: with two rows, row 2 just clears the
// selection.
void TFrmPaths::SelectPoint(int row) {
  const QSignalBlocker blocker(ui_->lvPositions);
  ui_->lvPositions->clearSelection();
  if (row < 0 || row >= ui_->lvPositions->rowCount()) return;
  ui_->lvPositions->selectRow(row);
  ui_->lvPositions->scrollToItem(ui_->lvPositions->item(row, 0));
}

SPathFields TFrmPaths::ReadPathFields() const {
  SPathFields fields;
  fields.Name = FromQt(ui_->edtPathName->text());
  fields.Unknown1 = FromQt(ui_->edtPathUnknown1->text());
  fields.Spacing = FromQt(ui_->edtPathSpacing->text());
  fields.Unknown3 = FromQt(ui_->edtPathUnknown3->text());
  fields.TypeIndex = ui_->cbPathType->currentIndex();
  return fields;
}

SPointFields TFrmPaths::ReadPointFields() const {
  // The coordinates go through EditValue, which can carry an exact number behind the rounded text;
  // the unknown field is plain text.
  return {EditValue(*ui_->edtSimpleX),  EditValue(*ui_->edtSimpleY),
          EditValue(*ui_->edtSimpleZ),  FromQt(ui_->edtSimpleUnknown->text()),
          EditValue(*ui_->edtSimple2X), EditValue(*ui_->edtSimple2Y),
          EditValue(*ui_->edtSimple2Z)};
}

void TFrmPaths::ShowPointFields(const SPointFields& fields) {
  ShowEditValue(*ui_->edtSimpleX, fields.X);
  ShowEditValue(*ui_->edtSimpleY, fields.Y);
  ShowEditValue(*ui_->edtSimpleZ, fields.Z);
  ui_->edtSimpleUnknown->setText(ToQt(fields.Unknown));
  ShowEditValue(*ui_->edtSimple2X, fields.X2);
  ShowEditValue(*ui_->edtSimple2Y, fields.Y2);
  ShowEditValue(*ui_->edtSimple2Z, fields.Z2);
}

void TFrmPaths::RefreshPathList() {
  ui_->edtUnknown->setText(ToQt(IntToStr(Set().Unknown)));
  std::vector<AnsiString> lines;
  lines.reserve(Set().Count());
  for (const CPath* path : Set().Paths) lines.push_back(path->ToText());
  SyncListLines(lines);
  lbPathsClick();
}

// Needs a current path, as neither the index nor the pointer is tested here.
void TFrmPaths::UpdatePathLine() { list_->item(current_)->setText(ToQt(CurrentPath()->ToText())); }

void TFrmPaths::ShowPathPoints() {
  QTableWidget* table = ui_->lvPositions;
  // Emptying the table drops its selection; without the blocker that would run lvPositionsChange
  // in the middle of the rebuild. Callers that want to keep the selection read the row beforehand
  // and select it again.
  const QSignalBlocker blocker(table);
  // Comes before the test for a path, so that without one the table ends up empty.
  table->setRowCount(0);
  const CPath* path = CurrentPath();
  if (!path) return;
  const SPathView view = View();
  const SRowTexts columns = PointColumns(view);
  table->setHorizontalHeaderLabels({ToQt(columns.First), ToQt(columns.Second)});
  const std::vector<SRowTexts> rows = PointRows(*path, view);
  table->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    // The table takes ownership of the items and deletes them when its rows are removed.
    table->setItem(row, 0, new QTableWidgetItem(ToQt(rows[row].First)));
    table->setItem(row, 1, new QTableWidgetItem(ToQt(rows[row].Second)));
  }
  // Whole texts, with a scroll bar when they need more room than the list has.
  for (int column = 0; column < 2; ++column) {
    table->resizeColumnToContents(column);
    // Contents 120 wide give a column of 170, contents 240 wide keep 240.
    table->setColumnWidth(column, std::max(table->columnWidth(column), kColumnWidth));
  }
}

void TFrmPaths::ClearPathControls() {
  // Must come first: ShowPathPoints and UpdatePointButtons both read current_ to see that there is
  // no path.
  current_ = -1;
  ShowPathPoints();
  ui_->gbPath->setEnabled(false);
  ui_->btnApplyPathset->setEnabled(false);
  ui_->btnDeletePathset->setEnabled(false);
  UpdatePointButtons();
  ui_->btnApplyPoint->setEnabled(false);
}

void TFrmPaths::lbPathsClick() {
  const int selected = ShowCount();
  if (selected < 0) {
    // Without a path no Apply or point command has anything to change.
    ClearPathControls();
    return;
  }
  // Enabled path edits are settled before current_ moves on, since Apply writes to the path that
  // current_ names. On a refusal nothing below runs.
  if (!LeaveCurrentLine(ui_->btnApplyPathset->isEnabled())) return;
  current_ = selected;
  const CPath& path = *CurrentPath();
  SPathFields fields;
  ShowPath(path, fields);
  ui_->edtPathName->setText(ToQt(fields.Name));
  ui_->edtPathUnknown1->setText(ToQt(fields.Unknown1));
  ui_->edtPathSpacing->setText(ToQt(fields.Spacing));
  ui_->edtPathUnknown3->setText(ToQt(fields.Unknown3));
  ui_->cbPathType->setCurrentIndex(fields.TypeIndex);
  ui_->gbType->setTitle(ToQt(TypeGroupCaption(path.Type)));

  // Taken after current_ was set, so that it holds the type of the newly selected path.
  const SPathView view = View();
  ui_->btnSetAngle->setEnabled(path.Type <= kPathLines);
  ui_->gbSecond->setEnabled(view.ShowsSecond());
  ui_->gbSecond->setVisible(view.ShowsSecond());
  ShowPathPoints();
  ui_->gbPath->setEnabled(true);
  ui_->btnDeletePathset->setEnabled(true);
  // The rebuilt table has no selected row, so this turns off moving, deleting and the point fields
  // until the user picks one.
  UpdatePointButtons();
  // Setting the type combo box above may have run edtPathNameChange, so Apply is disabled only
  // after all fields are filled.
  ui_->btnApplyPathset->setEnabled(false);
  ui_->btnApplyPoint->setEnabled(false);
}

void TFrmPaths::UpdatePointButtons() {
  const int row = SelectedPoint();
  const bool path = current_ >= 0;
  // Of three rows, row 0 can only move down, row 2 only up and row 1 both ways. With no selection,
  // row is -1 and both buttons are off.
  ui_->btnMoveUp->setEnabled(path && row > 0);
  ui_->btnMoveDown->setEnabled(path && row >= 0 && row < ui_->lvPositions->rowCount() - 1);
  ui_->btnAddPoint->setEnabled(path);
  ui_->btnDeletePoint->setEnabled(path && row >= 0);
  ui_->gbType->setEnabled(path && row >= 0);
}

void TFrmPaths::lvPositionsClick() {
  UpdatePointButtons();
  ui_->btnApplyPoint->setEnabled(false);
  const int row = SelectedPoint();
  if (current_ < 0 || row < 0) return;
  const SPathView view = View();
  // ShowRow starts from the texts on screen, so a field it does not set for this kind of row stays
  // as it is.
  SPointFields fields = ReadPointFields();
  ShowRow(*CurrentPath(), view, row, fields);
  ShowPointFields(fields);
  // Tighter than the test in lbPathsClick: in the separated view the angle command is off for
  // every path type.
  ui_->btnSetAngle->setEnabled(!view.Separated && view.Type <= kPathLines);
}

void TFrmPaths::lvPositionsChange() { lvPositionsClick(); }

void TFrmPaths::AddPath(std::uint8_t type) {
  auto path = std::make_unique<CPath>(type);
  // Must precede the move into the list, which leaves `path` null.
  const AnsiString line = path->ToText();
  document_.List.Add(std::move(path));
  AppendLine(line);
  ui_->btnApplyPathset->setEnabled(false);
  document_.SetModified(true);
}

void TFrmPaths::miAddPointClick() { AddPath(kPathPoints); }
void TFrmPaths::miAddLineClick() { AddPath(kPathLines); }
void TFrmPaths::miAddStripClick() { AddPath(kPathLineStrip); }

void TFrmPaths::btnDeletePathsetClick() {
  const int selected = SelectedLine();
  if (selected < 0) return;
  if (MessageDlg("Do you really want to delete selected path?", TMsgDlgType::Confirmation,
                 TMsgDlgButtons::YesNoCancel) != TModalResult::Yes)
    return;
  document_.List.Delete(selected);
  RemoveLine(selected);
  lbPathsClick();
  document_.SetModified(true);
}

void TFrmPaths::edtPathNameChange() { ui_->btnApplyPathset->setEnabled(true); }

void TFrmPaths::btnApplyPathsetClick() {
  CPath* path = CurrentPath();
  if (!path) return;
  const AnsiString refused = ApplyPath(ReadPathFields(), *path);
  if (!refused.empty()) {
    ShowMessage(refused);
    return;
  }
  UpdatePathLine();
  document_.SetModified(true);
  // Disabled before the line is selected and shown again, so that lbPathsClick does not take the
  // applied values for pending ones.
  ui_->btnApplyPathset->setEnabled(false);
  SelectLine(current_);
  // The type decides the columns, the rows and whether the second group shows, so the whole path
  // is shown anew, even if SelectLine found its line already selected.
  lbPathsClick();
}

// Common end of the commands that change points; it needs a current path. The table is rebuilt
// before the row is selected, and lvPositionsClick is called by hand because SelectPoint blocks
// the table's signals.
void TFrmPaths::PointsChanged(int row) {
  UpdatePathLine();
  ShowPathPoints();
  SelectPoint(row);
  lvPositionsClick();
  ui_->btnApplyPoint->setEnabled(false);
  document_.SetModified(true);
}

void TFrmPaths::btnAddPointClick() {
  CPath* path = CurrentPath();
  if (!path) return;
  AddRow(*path, View());
  // Selects the last row after the addition: with four rows that is row 3.
  PointsChanged(RowCount(*path, View()) - 1);
}

void TFrmPaths::MovePoint(int delta) {
  CPath* path = CurrentPath();
  const int row = SelectedPoint();
  // When MoveRow answers false nothing is refreshed and the document is not marked as modified.
  if (!path || !MoveRow(*path, View(), row, delta)) return;
  // The selection follows the point: row 2 moved by -1 is selected again as row 1, so repeated
  // clicks keep moving it.
  PointsChanged(row + delta);
}

void TFrmPaths::btnMoveUpClick() { MovePoint(-1); }
void TFrmPaths::btnMoveDownClick() { MovePoint(+1); }

void TFrmPaths::btnDeletePointClick() {
  CPath* path = CurrentPath();
  const int row = SelectedPoint();
  if (!path || row < 0) return;
  if (MessageDlg("Do you really want to delete selected points?", TMsgDlgType::Confirmation,
                 TMsgDlgButtons::YesNoCancel) != TModalResult::Yes)
    return;
  DeleteRow(*path, View(), row);
  // The same row number now names the row that followed the deleted one. After deleting the last
  // row it lies outside the table, and nothing is selected.
  PointsChanged(row);
}

void TFrmPaths::edtSimpleXChange() { ui_->btnApplyPoint->setEnabled(true); }

void TFrmPaths::btnApplyPointClick() {
  CPath* path = CurrentPath();
  const int row = SelectedPoint();
  if (!path || row < 0) return;
  // Uses the view in which the row is shown, since the row number has a meaning only together with
  // it.
  const AnsiString refused = ApplyRow(ReadPointFields(), *path, View(), row);
  if (!refused.empty()) {
    ShowMessage(refused);
    return;
  }
  PointsChanged(row);
}

void TFrmPaths::cbSeparateClick() {
  if (!CurrentPath()) return;
  const SPathView view = View();
  ui_->gbSecond->setEnabled(view.ShowsSecond());
  ui_->gbSecond->setVisible(view.ShowsSecond());
  // Read before the rebuild, which drops the selection. The switch only changes how the points are
  // shown, so the document is not marked as modified.
  const int row = SelectedPoint();
  ShowPathPoints();
  SelectPoint(row);
  lvPositionsClick();
}

void TFrmPaths::btnSetAngleClick() {
  AnsiString text = lastAngle_;
  if (!InputQuery("Prompt", "Type rotation angle in degrees", text)) return;
  // Kept before the text is checked, so a mistyped angle is offered again for correction; Cancel
  // leaves the earlier one.
  lastAngle_ = text;
  float angle = 0;
  if (!TryStrToSingle(text, angle)) {
    ShowMessage(text + " isn't valid float");
    return;
  }
  // Takes the fields as they stand on screen, including values typed but not yet applied.
  SPointFields fields = ReadPointFields();
  const AnsiString refused = FillDirection(fields, angle);
  if (!refused.empty()) {
    ShowMessage(refused);
    return;
  }
  // Only shown: the user applies the point to keep it.
  ShowPointFields(fields);
}

void TFrmPaths::miOptimizeClick() {
  const int merged = document_.List.MergeDuplicates(kPathLines);
  document_.SetModified(true);
  // Merging can remove paths and shift the numbers of those behind them, so all lines are built
  // again instead of a single one.
  RefreshPathList();
  ShowMessage("Done. Count of merged paths: " + IntToStr(merged));
}

}  // namespace quenby

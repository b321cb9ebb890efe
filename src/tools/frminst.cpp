/*
 * Connects the window's controls to an object list held in document_, where line n of the list box
 * stands for entry n. Connect routes the signals to the handlers; a handler changes the document,
 * then the matching line, then marks the document modified. lbComponentsClick is where a selection
 * becomes current_ and its entry fills the fields. The enabled state of the Apply button doubles
 * as the flag for typed values that have not reached the entry yet.
 */
#include "tools/frminst.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "tools/listeditorwidgets.h"
#include "ui/qtext.h"
#include "ui_frminst.h"

namespace quenby {

TFrmInst* FrmInst = nullptr;

namespace {

constexpr const char* kTitle = "INST Editor 1.2";
// The window's size unless its controls need more.
constexpr int kClientWidth = 791;
constexpr int kClientHeight = 319;

SListFileKind InstFiles() { return {"INST File (*.inst)|*.inst", "*.inst", "entries"}; }

}  // namespace

// The base class is built before document_, so its constructor may take the reference but must not
// use the document yet.
TFrmInst::TFrmInst(QWidget* parent)
    : TListEditorForm(parent, document_, kTitle),
      document_(InstFiles()),
      ui_(std::make_unique<Ui::TFrmInst>()) {
  ui_->setupUi(this);
  MakeAddPopup(ui_->btnAdd, {ui_->miAddSimple, ui_->miAddCoordinate});
  // Reseeds the generator that the whole program shares, so a new window also restarts the
  // sequence for other users of RandomDraw.
  Randomize();
  FrmInst = this;
  Connect();
  // The start state: no selection, the entry groups disabled and "Simple" hidden (the form
  // starts on the page of "Coordinate").
  EnableGroup(ui_->gbCommon, false);
  EnableGroup(ui_->gbSimple, false);
  EnableGroup(ui_->gbCoordinate, false);
  BindListControls(ui_->lbComponents, ui_->lblCount, ui_->miSaveINST, ui_->mmMain,
                   QSize(kClientWidth, kClientHeight));
  lbComponentsClick();
}

TFrmInst::~TFrmInst() {
  // The pointer is cleared only while it still names this window; one made later keeps its own
  // entry there.
  if (FrmInst == this) FrmInst = nullptr;
}

void TFrmInst::Connect() {
  OnTriggered<TFrmInst>(this, {{ui_->miNewINST, &TFrmInst::miNewINSTClick},
                               {ui_->miOpenINST, &TFrmInst::miOpenINSTClick},
                               {ui_->miMergeINST, &TFrmInst::btnMergeINSTClick},
                               {ui_->miSaveINST, &TFrmInst::miSaveINSTClick},
                               {ui_->miSaveAsINST, &TFrmInst::miSaveAsINSTClick},
                               {ui_->miExit, &TFrmInst::miExitClick},
                               {ui_->miAddSimple, &TFrmInst::miAddSimpleClick},
                               {ui_->miAddCoordinate, &TFrmInst::miAddCoordinateClick}});
  OnClicked<TFrmInst>(this, {{ui_->btnAdd, &TFrmInst::btnAddClick},
                             {ui_->btnDelete, &TFrmInst::btnDeleteClick},
                             {ui_->btnApply, &TFrmInst::btnApplyClick},
                             {ui_->btnBrowse, &TFrmInst::btnBrowseClick},
                             {ui_->btnSearch, &TFrmInst::btnSearchClick}});
  std::vector<QLineEdit*> edits;
  // Each name in kInstFieldEdits must be the object name of a line edit in the form, since
  // findChild answers null for a name it does not find.
  for (const char* name : kInstFieldEdits) edits.push_back(findChild<QLineEdit*>(name));
  OnFieldEdits<TFrmInst>(this, edits, ui_->btnApply, &TFrmInst::edtBlockIndexChange,
                         &TFrmInst::btnApplyClick);
}

SInstFields TFrmInst::ReadFields() const {
  SInstFields fields;
  for (int f = 0; f < kInstFieldCount; ++f)
    fields[f] = FromQt(findChild<QLineEdit*>(kInstFieldEdits[f])->text());
  return fields;
}

void TFrmInst::ShowFields(const SInstFields& fields) {
  for (int f = 0; f < kInstFieldCount; ++f)
    findChild<QLineEdit*>(kInstFieldEdits[f])->setText(ToQt(fields[f]));
}

void TFrmInst::EnableGroup(QWidget* control, bool enabled) {
  // Qt passes the state on to every control inside the group.
  control->setEnabled(enabled);
}

// With both arguments false the groups are disabled but the page on show stays, so the window does
// not jump when the selection goes away.
void TFrmInst::ShowEntryGroups(bool simple, bool coordinate) {
  EnableGroup(ui_->gbCommon, simple || coordinate);
  // "Simple" and "Coordinate" share one place in the window, which shows one of them.
  if (simple || coordinate)
    ui_->pnlEntryKind->setCurrentWidget(simple ? ui_->gbSimple : ui_->gbCoordinate);
  EnableGroup(ui_->gbSimple, simple);
  EnableGroup(ui_->gbCoordinate, coordinate);
}

void TFrmInst::RefreshComponentList() {
  std::vector<AnsiString> lines;
  lines.reserve(List().Count());
  for (const CInstComponent* entry : List().Items) lines.push_back(entry->ToText());
  SyncListLines(lines);
  lbComponentsClick();
}

void TFrmInst::lbComponentsClick() {
  const int selected = ShowCount();
  if (selected < 0) {
    // Without a line there is no entry for Apply to change.
    current_ = -1;
    ShowEntryGroups(false, false);
    ui_->btnDelete->setEnabled(false);
    ui_->btnApply->setEnabled(false);
    return;
  }
  // When the user's pending edits keep the window on the old line, current_ and the fields stay as
  // they were.
  if (!LeaveCurrentLine(ui_->btnApply->isEnabled())) return;
  current_ = selected;
  const CInstComponent& entry = *List().Get(current_);
  // Starting from the texts on screen means that a field which ShowInstEntry leaves alone keeps
  // its text instead of turning empty.
  SInstFields fields = ReadFields();
  ShowInstEntry(entry, fields);
  ShowFields(fields);
  ui_->btnDelete->setEnabled(true);
  // Stands after ShowFields so that filling the fields cannot leave Apply enabled, which would
  // read as an edit by the user.
  ui_->btnApply->setEnabled(false);
  ShowEntryGroups(entry.IsSimple(), !entry.IsSimple());
}

void TFrmInst::AddEntry(std::unique_ptr<CInstComponent> entry) {
  // The text is taken before the move, because `entry` is null afterwards.
  const AnsiString line = entry->ToText();
  document_.List.Add(std::move(entry));
  AppendLine(line);
  ui_->btnApply->setEnabled(false);
  document_.SetModified(true);
}

void TFrmInst::miAddSimpleClick() { AddEntry(std::make_unique<CInstSimpleComponent>()); }

void TFrmInst::miAddCoordinateClick() { AddEntry(std::make_unique<CInstCoordinateComponent>()); }

void TFrmInst::edtBlockIndexChange() { ui_->btnApply->setEnabled(true); }

void TFrmInst::btnDeleteClick() {
  const int selected = SelectedLine();
  if (selected < 0) return;
  if (MessageDlg("Do you really want to delete selected component?", TMsgDlgType::Confirmation,
                 TMsgDlgButtons::YesNoCancel) != TModalResult::Yes)
    return;
  // The entry and its line go together, before the selection is read again; otherwise the line
  // numbers would no longer match the entries.
  document_.List.Delete(selected);
  RemoveLine(selected);
  lbComponentsClick();
  document_.SetModified(true);
}

void TFrmInst::btnApplyClick() {
  if (current_ < 0) return;
  CInstComponent& entry = *List().Get(current_);
  // A non-empty answer is the reason for refusal. The typed texts and the enabled Apply button
  // then stay, so that the user can correct them.
  const AnsiString refused = ApplyInstFields(ReadFields(), entry);
  if (!refused.empty()) {
    ShowMessage(refused);
    return;
  }
  list_->item(current_)->setText(ToQt(entry.ToText()));
  document_.SetModified(true);
  // Comes before SelectLine, so that a selection change it sets off finds no pending edits to ask
  // about.
  ui_->btnApply->setEnabled(false);
  SelectLine(current_);
}

void TFrmInst::btnBrowseClick() {
  SFileDialog request;
  request.Filter = "PKG File (*.pkg)|*.pkg";
  request.MustExist = true;
  AnsiString file;
  if (!OpenFileDialog(request, file)) return;
  // Only the bare name is kept: "geometry\tree.pkg" becomes "tree".
  ui_->edtPackageName->setText(ToQt(ChangeFileExt(ExtractFileName(file), "")));
}

}  // namespace quenby

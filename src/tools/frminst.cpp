#include "tools/frminst.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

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

TFrmInst::TFrmInst(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmInst>()), document_(InstFiles()) {
  ui_->setupUi(this);
  pmAddPopup_ = new QMenu(this);
  pmAddPopup_->setObjectName("pmAddPopup");
  pmAddPopup_->addAction(ui_->miAddSimple);
  pmAddPopup_->addAction(ui_->miAddCoordinate);
  Randomize();
  FrmInst = this;
  Connect();
  // The start state: no selection, the entry groups disabled and "Simple" hidden (the form
  // starts on the page of "Coordinate").
  EnableGroup(ui_->gbCommon, false);
  EnableGroup(ui_->gbSimple, false);
  EnableGroup(ui_->gbCoordinate, false);
  SetEditorMenuBar(this, ui_->mmMain,
                   EditorMinimumSize(this).expandedTo(QSize(kClientWidth, kClientHeight)));
  UpdateCaption();
  lbComponentsClick();
}

TFrmInst::~TFrmInst() {
  if (FrmInst == this) FrmInst = nullptr;
}

void TFrmInst::Connect() {
  document_.OnChanged = [this] {
    ui_->miSaveINST->setEnabled(document_.Modified());
    UpdateCaption();
  };
  OnSignal(ui_->lbComponents, &QListWidget::itemSelectionChanged, this,
           [this] { lbComponentsClick(); });
  const std::pair<QAction*, void (TFrmInst::*)()> actions[] = {
      {ui_->miNewINST, &TFrmInst::miNewINSTClick},
      {ui_->miOpenINST, &TFrmInst::miOpenINSTClick},
      {ui_->miMergeINST, &TFrmInst::btnMergeINSTClick},
      {ui_->miSaveINST, &TFrmInst::miSaveINSTClick},
      {ui_->miSaveAsINST, &TFrmInst::miSaveAsINSTClick},
      {ui_->miExit, &TFrmInst::miExitClick},
      {ui_->miAddSimple, &TFrmInst::miAddSimpleClick},
      {ui_->miAddCoordinate, &TFrmInst::miAddCoordinateClick}};
  for (const auto& [action, handler] : actions)
    OnSignal(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  const std::pair<QPushButton*, void (TFrmInst::*)()> buttons[] = {
      {ui_->btnAdd, &TFrmInst::btnAddClick},
      {ui_->btnDelete, &TFrmInst::btnDeleteClick},
      {ui_->btnApply, &TFrmInst::btnApplyClick},
      {ui_->btnBrowse, &TFrmInst::btnBrowseClick},
      {ui_->btnSearch, &TFrmInst::btnSearchClick}};
  for (const auto& [button, handler] : buttons)
    OnSignal(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  for (const char* name : kInstFieldEdits) {
    auto* edit = findChild<QLineEdit*>(name);
    OnSignal(edit, &QLineEdit::textChanged, this, [this] { edtBlockIndexChange(); });
    // Enter in a field applies, as the Apply button would.
    OnSignal(edit, &QLineEdit::returnPressed, this, [this] {
      if (ui_->btnApply->isEnabled()) btnApplyClick();
    });
  }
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

void TFrmInst::UpdateCaption() { setWindowTitle(EditorCaption(kTitle, document_.FileName())); }

void TFrmInst::EnableGroup(QWidget* control, bool enabled) {
  // Qt passes the state on to every control inside the group.
  control->setEnabled(enabled);
}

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
  {
    const QSignalBlocker blocker(ui_->lbComponents);
    SyncLines(ui_->lbComponents, lines);
  }
  lbComponentsClick();
}

void TFrmInst::lbComponentsClick() {
  QListWidget* list = ui_->lbComponents;
  const auto showCount = [&] {
    ui_->lblCount->setText(ToQt(CountText(list->count(), SelectedRow(list))));
  };
  showCount();
  const int selected = SelectedRow(list);
  if (selected < 0) {
    // Without a line there is no entry for Apply to change.
    current_ = -1;
    ShowEntryGroups(false, false);
    ui_->btnDelete->setEnabled(false);
    ui_->btnApply->setEnabled(false);
    return;
  }
  if (!LeaveLine(list, current_, ui_->btnApply->isEnabled())) {
    showCount();
    return;
  }
  current_ = selected;
  const CInstComponent& entry = *List().Get(current_);
  SInstFields fields = ReadFields();
  ShowInstEntry(entry, fields);
  ShowFields(fields);
  ui_->btnDelete->setEnabled(true);
  ui_->btnApply->setEnabled(false);
  ShowEntryGroups(entry.IsSimple(), !entry.IsSimple());
}

void TFrmInst::btnAddClick() {
  pmAddPopup_->popup(ui_->btnAdd->mapToGlobal(QPoint(0, ui_->btnAdd->height())));
}

void TFrmInst::AddEntry(std::unique_ptr<CInstComponent> entry) {
  const AnsiString line = entry->ToText();
  document_.List.Add(std::move(entry));
  ui_->lbComponents->addItem(ToQt(line));
  SelectRow(ui_->lbComponents, List().Count() - 1);
  lbComponentsClick();
  ui_->btnApply->setEnabled(false);
  document_.SetModified(true);
}

void TFrmInst::miAddSimpleClick() { AddEntry(std::make_unique<CInstSimpleComponent>()); }

void TFrmInst::miAddCoordinateClick() { AddEntry(std::make_unique<CInstCoordinateComponent>()); }

void TFrmInst::edtBlockIndexChange() { ui_->btnApply->setEnabled(true); }

void TFrmInst::btnDeleteClick() {
  const int selected = SelectedRow(ui_->lbComponents);
  if (selected < 0) return;
  if (MessageDlg("Do you really want to delete selected component?", TMsgDlgType::Confirmation,
                 TMsgDlgButtons::YesNoCancel) != TModalResult::Yes)
    return;
  document_.List.Delete(selected);
  {
    const QSignalBlocker blocker(ui_->lbComponents);
    delete ui_->lbComponents->takeItem(selected);
    ui_->lbComponents->clearSelection();
  }
  lbComponentsClick();
  document_.SetModified(true);
}

void TFrmInst::btnApplyClick() {
  if (current_ < 0) return;
  CInstComponent& entry = *List().Get(current_);
  const AnsiString refused = ApplyInstFields(ReadFields(), entry);
  if (!refused.empty()) {
    ShowMessage(refused);
    return;
  }
  ui_->lbComponents->item(current_)->setText(ToQt(entry.ToText()));
  document_.SetModified(true);
  ui_->btnApply->setEnabled(false);
  SelectRow(ui_->lbComponents, current_);
}

void TFrmInst::ListReplaced() {
  SelectRow(ui_->lbComponents, -1);
  current_ = -1;
  RefreshComponentList();
}

void TFrmInst::miNewINSTClick() {
  if (document_.New()) ListReplaced();
}

void TFrmInst::miOpenINSTClick() {
  if (document_.Open()) ListReplaced();
}

void TFrmInst::btnMergeINSTClick() {
  if (document_.Merge()) RefreshComponentList();
}

void TFrmInst::miSaveINSTClick() { document_.Save(); }

void TFrmInst::miSaveAsINSTClick() { document_.SaveAs(); }

void TFrmInst::miExitClick() { close(); }

bool TFrmInst::FormCloseQuery() { return document_.CanClose(); }

void TFrmInst::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

void TFrmInst::btnBrowseClick() {
  SFileDialog request;
  request.Filter = "PKG File (*.pkg)|*.pkg";
  request.MustExist = true;
  AnsiString file;
  if (!OpenFileDialog(request, file)) return;
  ui_->edtPackageName->setText(ToQt(ChangeFileExt(ExtractFileName(file), "")));
}

void TFrmInst::btnSearchClick() {
  const int found = search_.Next(LinesOf(ui_->lbComponents), SelectedRow(ui_->lbComponents));
  if (found < 0) return;
  SelectRow(ui_->lbComponents, found);
  lbComponentsClick();
}

}  // namespace quenby

/*
 * Connects a list widget, its count label, Save action and caption to the document. Document
 * changes arrive through OnChanged and selection changes as ListClick, both set up in
 * BindListControls, which must run before the methods that use the list. The file commands let the
 * document do the work and refresh the list only when it answers true. Lines are added, replaced
 * and removed with signals blocked, so that the click handler does not run on a half-updated list.
 */
#include "tools/listeditorform.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

#include "tools/listeditorwidgets.h"
#include "ui/qtext.h"

namespace quenby {

// A document that is a member of the derived window is not constructed yet here, so the reference
// may only be stored.
TListEditorForm::TListEditorForm(QWidget* parent, CListEditorDocument& document, const char* title)
    : QDialog(parent), document_(document), title_(title) {}

void TListEditorForm::BindListControls(QListWidget* list, QLabel* count, QAction* save,
                                       QMenuBar* menu, QSize least) {
  list_ = list;
  count_ = count;
  document_.OnChanged = [this, save] {
    save->setEnabled(document_.Modified());
    UpdateCaption();
  };
  OnSignal(list_, &QListWidget::itemSelectionChanged, this, [this] { ListClick(); });
  SetEditorMenuBar(this, menu, EditorMinimumSize(this).expandedTo(least));
  UpdateCaption();
}

void TListEditorForm::MakeAddPopup(QWidget* button, const QList<QAction*>& actions) {
  addButton_ = button;
  addPopup_ = new QMenu(this);
  addPopup_->setObjectName("pmAddPopup");
  addPopup_->addActions(actions);
}

void TListEditorForm::ShowAddPopup() {
  addPopup_->popup(addButton_->mapToGlobal(QPoint(0, addButton_->height())));
}

void TListEditorForm::UpdateCaption() {
  setWindowTitle(EditorCaption(title_, document_.FileName()));
}

void TListEditorForm::ListReplaced() {
  SelectLine(-1);
  // Reset before RefreshList, whose click handler would otherwise take the old index for an entry
  // of the new list.
  current_ = -1;
  RefreshList();
}

void TListEditorForm::NewList() {
  if (document_.New()) ListReplaced();
}

void TListEditorForm::OpenList() {
  if (document_.Open()) ListReplaced();
}

void TListEditorForm::MergeList() {
  // Merging appends, so current_ still points at the same entry and is kept.
  if (document_.Merge()) RefreshList();
}

void TListEditorForm::SearchList() {
  const int found = search_.Next(LinesOf(list_), SelectedLine());
  if (found < 0) return;
  SelectLine(found);
  ListClick();
}

void TListEditorForm::reject() {
  if (FormCloseQuery()) QDialog::reject();
}

int TListEditorForm::ShowCount() {
  const int selected = SelectedLine();
  count_->setText(ToQt(CountText(list_->count(), selected)));
  return selected;
}

bool TListEditorForm::LeaveCurrentLine(bool unapplied) {
  if (LeaveLine(list_, current_, unapplied)) return true;
  ShowCount();
  return false;
}

void TListEditorForm::SyncListLines(const std::vector<AnsiString>& lines) {
  const QSignalBlocker blocker(list_);
  SyncLines(list_, lines);
}

void TListEditorForm::AppendLine(const AnsiString& line) {
  {
    const QSignalBlocker blocker(list_);
    list_->addItem(ToQt(line));
  }
  SelectLine(list_->count() - 1);
  ListClick();
}

void TListEditorForm::RemoveLine(int row) {
  const QSignalBlocker blocker(list_);
  // takeItem passes ownership to the caller, hence the delete. Qt may select a neighbour on
  // removal; that selection is cleared with signals blocked, so ListClick does not run and the
  // caller must bring current_ and the fields up to date.
  delete list_->takeItem(row);
  list_->clearSelection();
}

void TListEditorForm::SelectLine(int row) { SelectRow(list_, row); }

int TListEditorForm::SelectedLine() const { return SelectedRow(list_); }

}  // namespace quenby

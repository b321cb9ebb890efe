#include "tools/listeditorwidgets.h"

#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QSignalBlocker>

#include "platform/dialogs.h"
#include "ui/qtext.h"

namespace quenby {

void SyncLines(QListWidget* list, const std::vector<AnsiString>& lines) {
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    const QString text = ToQt(lines[i]);
    if (i >= list->count())
      list->addItem(text);
    else if (list->item(i)->text() != text)
      list->item(i)->setText(text);
  }
  while (list->count() > count) delete list->takeItem(list->count() - 1);
}

std::vector<AnsiString> LinesOf(const QListWidget* list) {
  std::vector<AnsiString> lines;
  lines.reserve(list->count());
  for (int i = 0; i < list->count(); ++i) lines.push_back(FromQt(list->item(i)->text()));
  return lines;
}

int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

void SelectRow(QListWidget* list, int row) {
  const QSignalBlocker blocker(list);
  if (row < 0 || row >= list->count()) {
    list->clearSelection();
    return;
  }
  list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(row));
}

bool LeaveLine(QListWidget* list, int current, bool unapplied) {
  if (SelectedRow(list) == current || !unapplied) return true;
  if (MessageDlg("Do you want to discard changes?", TMsgDlgType::Confirmation,
                 TMsgDlgButtons::YesNoCancel) == TModalResult::Yes)
    return true;
  SelectRow(list, current);
  return false;
}

QSize EditorMinimumSize(QWidget* form) {
  form->ensurePolished();
  // Before the window is shown, a control whose least size changed (an edit widened for its
  // values) tells only its own layout; the groups around it keep the sizes they had.
  for (QWidget* child : form->findChildren<QWidget*>()) child->updateGeometry();
  form->layout()->invalidate();
  return form->layout()->totalMinimumSize();
}

void SetEditorMenuBar(QWidget* form, QMenuBar* menu, QSize size) {
  // Added last: before the window is shown, a menu bar asks for the height of a narrow one.
  form->layout()->setMenuBar(menu);
  form->setFixedSize(size.width(), size.height() + menu->sizeHint().height());
}

QString EditorCaption(const char* title, const AnsiString& fileName) {
  const QString name = fileName.empty() ? QStringLiteral("new") : DisplayPathToQt(fileName);
  return QStringLiteral("%1 (%2) by Orrin").arg(QString::fromLatin1(title), name);
}

}  // namespace quenby

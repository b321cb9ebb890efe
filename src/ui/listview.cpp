/*
 * Turns the item views' own signals and virtual calls into plain callbacks, for a flat check-box
 * list and for a tree. In the list, a changed mark arrives through ItemChanged and a changed
 * selection through selectionChanged; both end in RaiseChange, which drops the event while an
 * update is open. The tree raises one event per selection change and names no node. A delegate
 * asks for the colours during drawing, whatever the update count. Change and click handlers run in
 * Guarded.
 */
#include "ui/listview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/application.h"
#include "ui/qtext.h"

namespace quenby {

namespace {

// The check mark a row had when its last change was reported, so that a change of its text
// is not taken for a change of its mark.
constexpr int kReportedCheckRole = Qt::UserRole + 1;

// Draws each row with the text colour its control answers at that moment.
class TColorDelegate : public QStyledItemDelegate {
 public:
  using TColorQuestion = std::function<QColor(const QModelIndex&)>;
  TColorDelegate(QObject* parent, TColorQuestion question)
      : QStyledItemDelegate(parent), question_(std::move(question)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor colour = question_(index);
    if (colour.isValid()) option->palette.setColor(QPalette::Text, colour);
  }

 private:
  TColorQuestion question_;
};

void PrepareView(QTreeWidget& view) {
  view.setColumnCount(1);
  view.header()->hide();
  view.setUniformRowHeights(true);
  view.setContextMenuPolicy(Qt::CustomContextMenu);
}

std::vector<int> RowsOf(const QItemSelection& selection) {
  std::vector<int> rows;
  // Ranges need not come in row order, and the result must not depend on it: 4 to 5 and then 2 to
  // 4 give 4, 5, 2, 3, 4, which sorting and removing repeats turn into 2, 3, 4, 5.
  for (const QItemSelectionRange& range : selection)
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace

void TItemViewEvents::BeginUpdate() {
  // Updates nest: only the outermost BeginUpdate stops painting, and only its matching EndUpdate
  // resumes it.
  if (updates_++ == 0) view_.setUpdatesEnabled(false);
}

void TItemViewEvents::EndUpdate() {
  // An unmatched call is ignored. A count of -1 would silence the events, since Raising asks for
  // exactly zero.
  if (updates_ == 0) return;
  if (--updates_ == 0) view_.setUpdatesEnabled(true);
}

// TListView

TListView::TListView(QWidget* parent)
    : QTreeWidget(parent), TItemViewEvents(static_cast<QTreeWidget&>(*this)) {
  PrepareView(*this);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setItemDelegate(new TColorDelegate(this, [this](const QModelIndex& index) {
    // The callback is looked up at each draw, so it may be set after construction. A child's row
    // number counts within its parent and would name the wrong row here.
    if (!OnRowColor || index.parent().isValid()) return QColor();
    return OnRowColor(index.row());
  }));
  connect(this, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int) { ItemChanged(item); });
}

AnsiString TListView::Caption(int index) const { return FromQt(topLevelItem(index)->text(0)); }

void TListView::SetCaption(int index, const AnsiString& caption) {
  topLevelItem(index)->setText(0, ToQt(caption));
}

int TListView::Add(const AnsiString& caption, bool checked) {
  auto* item = new QTreeWidgetItem(QStringList(ToQt(caption)));
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  // Stored before the item joins the list, while it has no view to signal, so adding a checked row
  // raises no change event for its mark.
  item->setData(0, kReportedCheckRole, checked);
  addTopLevelItem(item);
  return Count() - 1;
}

void TListView::Truncate(int count) {
  // With 10 rows and a count of 7, this removes 3 rows starting at row 7; a count of 10 or more
  // changes nothing.
  if (count < Count()) model()->removeRows(count, Count() - count);
}

bool TListView::Checked(int index) const {
  return topLevelItem(index)->checkState(0) == Qt::Checked;
}

void TListView::SetChecked(int index, bool checked) {
  topLevelItem(index)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TListView::SetAllChecked(bool checked) {
  // Blocks the view's itemChanged signal, so ItemChanged does not run and the loop must record
  // each reported mark itself. Otherwise the next caption change would be taken for a mark change.
  const QSignalBlocker blocker(this);
  const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < Count(); ++i) {
    QTreeWidgetItem* item = topLevelItem(i);
    item->setCheckState(0, state);
    item->setData(0, kReportedCheckRole, checked);
  }
}

// The selection model is asked, not the item: an item learns of a change only after the view's
// own change event, in which the handlers already read the new state.
bool TListView::Selected(int index) const {
  return selectionModel()->isRowSelected(index, QModelIndex());
}

void TListView::SetSelected(int index, bool selected) {
  const QModelIndex row = model()->index(index, 0);
  selectionModel()->select(
      row, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
               QItemSelectionModel::Rows);
}

int TListView::ItemIndex() const {
  int first = -1;
  // Ranges may stand in the order they were selected, so the smallest top is searched for: 5 to 6
  // and then 2 to 3 give 2.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    if (first < 0 || range.top() < first) first = range.top();
  return first;
}

int TListView::SelCount() const {
  int count = 0;
  // The selection model keeps its ranges from overlapping, so the heights add up to the rows: 2 to
  // 3 and 5 to 7 give 5.
  for (const QItemSelectionRange& range : selectionModel()->selection()) count += range.height();
  return count;
}

std::vector<int> TListView::SelectedRows() const { return RowsOf(selectionModel()->selection()); }

void TListView::DeselectAll() { clearSelection(); }

void TListView::ScrollIntoView(int index) { scrollToItem(topLevelItem(index)); }

void TListView::FocusRow(int index) {
  selectionModel()->setCurrentIndex(model()->index(index, 0), QItemSelectionModel::NoUpdate);
}

void TListView::ItemChanged(QTreeWidgetItem* item) {
  const bool checked = item->checkState(0) == Qt::Checked;
  if (item->data(0, kReportedCheckRole).toBool() == checked) return;
  // This write signals itemChanged again; the nested call finds both marks equal and returns. The
  // mark is recorded even during an update, so a silenced change is not reported later.
  item->setData(0, kReportedCheckRole, checked);
  RaiseChange(indexOfTopLevelItem(item));
}

void TListView::RaiseChange(int row) {
  if (!Raising() || !OnChange || row < 0) return;
  Guarded([&] { OnChange(row); });
}

void TListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTreeWidget::selectionChanged(selected, deselected);
  if (!Raising()) return;
  // Rows that lost the selection come first: moving it from row 2 to row 5 raises OnChange(2),
  // then OnChange(5). RaiseChange checks the update count again for each row, as a handler may
  // have begun an update.
  for (int row : RowsOf(deselected)) RaiseChange(row);
  for (int row : RowsOf(selected)) RaiseChange(row);
}

void TListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  // Neither button nor position is tested, so a right click or a click below the last row counts
  // too.
  if (Raising() && OnClick) Guarded([&] { OnClick(); });
}

void TListView::keyPressEvent(QKeyEvent* event) {
  // Taken here, so that neither the view nor a window around it acts on it.
  if (event->matches(QKeySequence::SelectAll)) {
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

// TTreeView

TTreeView::TTreeView(QWidget* parent)
    : QTreeWidget(parent), TItemViewEvents(static_cast<QTreeWidget&>(*this)) {
  PrepareView(*this);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Deep nodes would lose the end of their text to the indentation: the column takes the
  // width of its texts and the tree scrolls sideways instead.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  setItemDelegate(new TColorDelegate(this, [this](const QModelIndex& index) {
    if (!OnNodeColor) return QColor();
    return OnNodeColor(itemFromIndex(index));
  }));
}

QTreeWidgetItem* TTreeView::Selected() const {
  const QList<QTreeWidgetItem*> nodes = selectedItems();
  return nodes.isEmpty() ? nullptr : nodes.first();
}

void TTreeView::Select(QTreeWidgetItem* node) {
  if (!node) {
    // Clears the selection only; the current node, which holds the keyboard position, stays.
    clearSelection();
    return;
  }
  setCurrentItem(node);
  node->setSelected(true);
  scrollToItem(node);
}

int TTreeView::Level(const QTreeWidgetItem* node) {
  int level = 0;
  // Counts the steps up to a top node, whose parent is null: a grandchild of a top node takes two
  // steps and gives 2. The node itself must not be null.
  for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent()) ++level;
  return level;
}

void TTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTreeWidget::selectionChanged(selected, deselected);
  // Moving from one node to another arrives as one call with both changes, so the handler runs
  // once and asks Selected for the new node.
  if (Raising() && OnChange) Guarded([&] { OnChange(); });
}

void TTreeView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (Raising() && OnClick) Guarded([&] { OnClick(); });
}

}  // namespace quenby

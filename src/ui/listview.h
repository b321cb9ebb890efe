// The list and tree controls of the windows, made to raise their events the way the windows'
// handlers are written for:
// - a change event per row whose check mark or selection changed, also when the program
//   changed it (selecting a picked object raises the same event as a click would);
// - a click event after a mouse click on the control, once the click's own changes are done;
// - the current row is the first selected row in row order (-1 without one), whatever row
//   holds the keyboard focus;
// - no events at all between BeginUpdate and the matching EndUpdate, so that refilling a list
//   does not look like a user's selection;
// - each row's text colour is asked for when the row is drawn, so colours follow the data;
// - a list selects all its rows from the keyboard only through a select-all command of its
//   own pop-up menu, so that Control+A in a list without one leaves its layer alone.
#pragma once

#include <QColor>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "platform/ansistring.h"

namespace quenby {

// What both controls share: the update count that silences their events, and the colour
// question of their rows.
class TItemViewEvents {
 public:
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updates_ > 0; }

 protected:
  explicit TItemViewEvents(QTreeWidget& view) : view_(view) {}
  // True when an event may be raised now.
  bool Raising() const { return updates_ == 0; }

 private:
  QTreeWidget& view_;
  int updates_ = 0;
};

// A list of check-box rows with multiple, whole-row selection.
class TListView : public QTreeWidget, public TItemViewEvents {
  Q_OBJECT

 public:
  explicit TListView(QWidget* parent = nullptr);

  int Count() const { return topLevelItemCount(); }
  AnsiString Caption(int index) const;
  void SetCaption(int index, const AnsiString& caption);
  // Appends a row and answers its index.
  int Add(const AnsiString& caption, bool checked);
  // Removes rows from the end until `count` remain.
  void Truncate(int count);

  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  // Every row's check mark at once, raising no events: what "Show All" and "Hide All" do.
  void SetAllChecked(bool checked);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  // The first selected row in row order; -1 when none is selected.
  int ItemIndex() const;
  int SelCount() const;
  // The selected rows in row order.
  std::vector<int> SelectedRows() const;
  void DeselectAll();
  void ScrollIntoView(int index);
  // Gives the row the keyboard focus without changing the selection.
  void FocusRow(int index);

  // A row's check mark or selection changed; the argument is the row.
  std::function<void(int row)> OnChange;
  // The control was clicked.
  std::function<void()> OnClick;
  // The text colour of a row as it is drawn; an invalid colour keeps the default.
  std::function<QColor(int row)> OnRowColor;

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ItemChanged(QTreeWidgetItem* item);
  void RaiseChange(int row);
};

// A tree with one selected node at a time.
class TTreeView : public QTreeWidget, public TItemViewEvents {
  Q_OBJECT

 public:
  explicit TTreeView(QWidget* parent = nullptr);

  // The selected node, or null.
  QTreeWidgetItem* Selected() const;
  // Selects the node (null: none) and scrolls it into view.
  void Select(QTreeWidgetItem* node);
  // 0 for a top node, 1 for its children, and so on.
  static int Level(const QTreeWidgetItem* node);

  // The selected node changed.
  std::function<void()> OnChange;
  std::function<void()> OnClick;
  // The text colour of a node as it is drawn; an invalid colour keeps the default.
  std::function<QColor(const QTreeWidgetItem* node)> OnNodeColor;

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quenby

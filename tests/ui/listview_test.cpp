/*
 * Checks when a list and a tree report changes to their owner and what they answer about the
 * selection. The list fixture fills four marked rows, then records each reported row in order and
 * counts the clicks, so a test can compare the whole sequence of events with the calls it made.
 * Changes between BeginUpdate and the matching EndUpdate must take effect without a report. Mouse
 * input is sent as a press and a release straight to the list's viewport.
 */
#include "ui/listview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <vector>

namespace quenby {
namespace {

class ListViewEvents : public testing::Test {
 protected:
  void SetUp() override {
    // The rows go in before the handlers are set, so filling the list records nothing in changes.
    for (const char* caption : {"a", "b", "c", "d"}) list.Add(caption, true);
    list.OnChange = [this](int row) { changes.push_back(row); };
    list.OnClick = [this] { ++clicks; };
    list.resize(200, 200);
    list.show();
    QApplication::processEvents();
  }
  void Click(int row) {
    const QPoint at = list.visualItemRect(list.topLevelItem(row)).center() + QPoint(30, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // An item view takes its mouse events through the viewport; sendEvent delivers them before it
    // returns, so the results can be checked at once.
    QApplication::sendEvent(list.viewport(), &press);
    QApplication::sendEvent(list.viewport(), &release);
  }

  TListView list;
  std::vector<int> changes;
  int clicks = 0;
};

TEST_F(ListViewEvents, EachRowWhoseMarkOrSelectionChangesRaisesOneEvent) {
  list.SetChecked(2, false);
  list.SetChecked(2, false);  // no change, no event
  list.SetCaption(1, "B");    // a caption is no mark
  list.SetSelected(3, true);
  list.SetSelected(1, true);
  EXPECT_EQ(changes, (std::vector<int>{2, 3, 1}));
  EXPECT_FALSE(list.Checked(2));
  EXPECT_EQ(clicks, 0);  // only the mouse clicks

  changes.clear();
  // The rows were selected as 3, then 1, but are reported in row order.
  list.DeselectAll();
  EXPECT_EQ(changes, (std::vector<int>{1, 3}));
}

TEST_F(ListViewEvents, TheCurrentRowIsTheFirstSelectedInRowOrder) {
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetSelected(3, true);
  list.SetSelected(1, true);
  // The focus on row 3 does not count: row 1 is selected and comes earlier.
  list.FocusRow(3);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(list.SelCount(), 2);
  EXPECT_EQ(list.SelectedRows(), (std::vector<int>{1, 3}));
}

TEST_F(ListViewEvents, RefillsRaiseNothing) {
  list.BeginUpdate();
  list.BeginUpdate();
  list.SetChecked(0, false);
  list.SetSelected(0, true);
  list.Add("e", true);
  list.EndUpdate();
  // Two BeginUpdate calls need two EndUpdate calls: one is still open here, so this selection
  // stays silent too.
  list.SetSelected(1, true);
  list.EndUpdate();
  EXPECT_TRUE(changes.empty());
  list.SetChecked(0, true);  // the mark changed during the refill is known
  EXPECT_EQ(changes, std::vector<int>{0});
  list.SetAllChecked(false);  // "Hide All": every mark, no event
  EXPECT_EQ(changes, std::vector<int>{0});
  EXPECT_FALSE(list.Checked(4));
  list.SetChecked(4, true);
  EXPECT_EQ(changes, (std::vector<int>{0, 4}));
  list.Truncate(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Caption(1), "b");
}

TEST_F(ListViewEvents, AMouseClickSelectsAndThenClicks) {
  Click(2);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(clicks, 1);
  changes.clear();
  Click(0);
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));  // the row left, then the row chosen
  EXPECT_EQ(clicks, 2);
}

TEST(TreeViewEvents, EachNewSelectionRaisesAChangeOutsideRefills) {
  TTreeView tree;
  int changes = 0;
  tree.OnChange = [&] { ++changes; };
  tree.BeginUpdate();
  auto* root = new QTreeWidgetItem(&tree, QStringList("root"));
  auto* child = new QTreeWidgetItem(root, QStringList("child"));
  auto* grandchild = new QTreeWidgetItem(child, QStringList("grandchild"));
  tree.Select(root);
  tree.EndUpdate();
  EXPECT_EQ(changes, 0);
  tree.Select(grandchild);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tree.Selected(), grandchild);
  EXPECT_EQ(TTreeView::Level(root), 0);
  EXPECT_EQ(TTreeView::Level(grandchild), 2);
  // Clearing the selection counts as a change as well.
  tree.Select(nullptr);
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace quenby

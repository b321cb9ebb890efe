// The exit event of an edit, driven by real focus changes in an active window.
#include "ui/editexit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "support/activewindow.h"

namespace quenby {
namespace {

// A window with three edits, the first two with exit handlers that count their runs. Its tests
// move the keyboard focus, which needs the window to stay the active one: a suite named
// ...WithFocus runs alone.
class EditExitWithFocus : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    for (QLineEdit* edit : {&first_, &second_, &plain_}) layout->addWidget(edit);
    window_.show();
    ASSERT_TRUE(test::Activate(window_));
    ConnectEditExit(first_, [this] { ++firstRuns_; });
    ConnectEditExit(second_, [this] { ++secondRuns_; });
  }
  static void Press(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
  }
  static void LoseFocus(QWidget& widget, Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(&widget, &out);
  }

  QWidget window_;
  QLineEdit first_{"1"};
  QLineEdit second_{"2"};
  QLineEdit plain_;
  int firstRuns_ = 0;
  int secondRuns_ = 0;
};

TEST_F(EditExitWithFocus, EveryWayOfLeavingRunsTheHandlerChangedOrNot) {
  first_.setFocus();
  ASSERT_TRUE(first_.hasFocus());
  plain_.setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(firstRuns_, 1);
  first_.setFocus();
  Press(first_, Qt::Key_Tab);
  EXPECT_TRUE(second_.hasFocus());
  EXPECT_EQ(firstRuns_, 2);
  Press(second_, Qt::Key_Backtab);
  EXPECT_EQ(secondRuns_, 1);
  // Enter runs it, and leaving afterwards once more.
  Press(first_, Qt::Key_Return);
  Press(first_, Qt::Key_Enter);
  EXPECT_EQ(firstRuns_, 4);
  plain_.setFocus();
  EXPECT_EQ(firstRuns_, 5);
  // A hidden edit that had the focus is left as well.
  second_.setFocus();
  second_.hide();
  EXPECT_EQ(secondRuns_, 2);
  // One destroyed with the focus is not: its window may be half gone.
  bool ranInDestruction = false;
  auto doomed = std::make_unique<QLineEdit>(&window_);
  doomed->show();
  ConnectEditExit(*doomed, [&] { ranInDestruction = true; });
  doomed->setFocus();
  ASSERT_TRUE(doomed->hasFocus());
  doomed.reset();
  EXPECT_FALSE(ranInDestruction);
}

TEST_F(EditExitWithFocus, MenusAndOtherWindowsDoNotLeaveTheEdit) {
  first_.setFocus();
  for (Qt::FocusReason reason :
       {Qt::PopupFocusReason, Qt::MenuBarFocusReason, Qt::ActiveWindowFocusReason})
    LoseFocus(first_, reason);
  EXPECT_EQ(firstRuns_, 0);
  LoseFocus(first_, Qt::OtherFocusReason);
  EXPECT_EQ(firstRuns_, 1);
}

// A handler that refuses the text puts the focus back: the edit it left for is not left in
// turn, and the focus stays in the refused edit without going back and forth.
TEST_F(EditExitWithFocus, FocusMovedByAHandlerRunsNoOtherHandler) {
  int refusals = 0;
  QLineEdit refusing("abc");
  window_.layout()->addWidget(&refusing);
  refusing.show();
  ConnectEditExit(refusing, [&] {
    ++refusals;
    // As a message box would, another control takes the focus for a while.
    second_.setFocus();
    refusing.setFocus();
    refusing.selectAll();
  });
  refusing.setFocus();
  firstRuns_ = 0;
  first_.setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(firstRuns_, 0);
  EXPECT_EQ(secondRuns_, 0);
  EXPECT_TRUE(refusing.hasFocus());
  EXPECT_EQ(refusing.selectedText(), "abc");
  // The next attempt to leave asks again.
  Press(refusing, Qt::Key_Tab);
  EXPECT_EQ(refusals, 2);
  EXPECT_TRUE(refusing.hasFocus());
}

}  // namespace
}  // namespace quenby

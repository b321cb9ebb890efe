#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "support/activewindow.h"
#include "ui/qtdialogs.h"

namespace quenby {
namespace {

// The stay-on-top state in force: the native window's, which the window manager reads.
bool OnTop(const QWidget& window) {
  return window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Runs `box`, which shows a modal window, calls `inside` with that window while it is shown,
// and then cancels it.
void WhileShown(const std::function<void()>& box, const std::function<void(QDialog&)>& inside) {
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    shown = true;
    inside(*modal);
    modal->reject();
  });
  box();
  EXPECT_TRUE(shown);
}

// A tool window of the main window that stays on top, as Block Details does.
struct TTool {
  explicit TTool(QWidget& main, QPoint place) : window(&main, Qt::Tool | Qt::WindowStaysOnTopHint) {
    window.move(place);
  }
  QDialog window;
};

// Shown tool windows that stayed on top of a modal window would also stay on top of every other
// program: a user who switched to one would type into a window hidden under this program's.
// While a box or modal window is shown they give the state up, and they stay shown where they
// are (the native window is not re-created); the modal window does not take it either.
TEST(WindowStacking, WhileABoxOrModalWindowIsShownNoWindowStaysOnTop) {
  QWidget main;
  main.show();
  TTool details(main, {0, 300});
  TTool selection(main, {320, 300});
  const std::vector<QDialog*> tools = {&details.window, &selection.window};
  std::vector<std::pair<WId, QPoint>> shown;
  for (QDialog* tool : tools) {
    tool->show();
    shown.emplace_back(tool->winId(), tool->pos());
  }
  test::Activate(main);

  TQtDialogs dialogs;
  QDialog form;  // the program's modal windows are made without a parent
  AnsiString value = "0.0000 0.0000 0.0000";
  std::vector<AnsiString> files;
  AnsiString folder;
  const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
      {"message", [&] { dialogs.ShowMessage("Wrong number format."); }},
      {"question",
       [&] {
         dialogs.MessageDlg("Do you really want to delete this object?", TMsgDlgType::Confirmation,
                            TMsgDlgButtons::YesNoCancel);
       }},
      {"input", [&] { dialogs.InputQuery("Vertex", "Position:", value); }},
      {"file", [&] { dialogs.OpenFile(SFileDialog{}, files); }},
      {"folder", [&] { dialogs.SelectFolder("Folder", "", folder); }},
      {"modal window", [&] { form.exec(); }},
  };
  for (const auto& [kind, box] : boxes) {
    WhileShown(box, [&, kind = kind](QDialog& modal) {
      EXPECT_FALSE(OnTop(modal)) << kind;
      for (size_t i = 0; i < tools.size(); ++i) {
        EXPECT_FALSE(OnTop(*tools[i])) << kind;
        EXPECT_TRUE(tools[i]->isVisible()) << kind;
        EXPECT_EQ(std::make_pair(tools[i]->winId(), tools[i]->pos()), shown[i]) << kind;
      }
    });
    for (QDialog* tool : tools) EXPECT_TRUE(OnTop(*tool)) << "after the " << kind;
  }
}

// A box over a modal window: the tool windows take their state back only once the last modal
// window has closed. The modal window shown last keeps a stay-on-top state that its own form
// asks for (the Bodies dialog), and gives it up while a box is shown over it. A tool window
// shown meanwhile opens without the state and takes it with the others.
TEST(WindowStacking, ToolWindowsStayOnTopAgainOnceTheLastModalWindowHasClosed) {
  QWidget main;
  main.show();
  TTool details(main, {0, 300});
  TTool scale(main, {0, 0});
  details.window.show();
  test::Activate(main);

  TQtDialogs dialogs;
  QDialog bodies(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  WhileShown([&] { bodies.exec(); },
             [&](QDialog& outer) {
               EXPECT_TRUE(OnTop(outer));
               EXPECT_FALSE(OnTop(details.window));
               scale.window.show();
               EXPECT_FALSE(OnTop(scale.window));
               WhileShown([&] { dialogs.ShowMessage("Wrong number format."); },
                          [&](QDialog& box) {
                            EXPECT_FALSE(OnTop(box));
                            EXPECT_FALSE(OnTop(outer));
                            EXPECT_FALSE(OnTop(details.window));
                          });
               EXPECT_TRUE(OnTop(outer));
               EXPECT_FALSE(OnTop(details.window));
               EXPECT_FALSE(OnTop(scale.window));
             });
  EXPECT_TRUE(OnTop(details.window));
  EXPECT_TRUE(OnTop(scale.window));
}

// Right after a box closes no window is active until the window manager activates one: the
// next box belongs to the window the user was in, not to any shown window.
TEST(WindowStacking, WithoutAnActiveWindowBoxesBelongToTheWindowUsedLast) {
  QWidget main;
  main.show();
  test::Activate(main);
  QDialog tool(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
  tool.show();
  test::Activate(tool);
  {
    QDialog closed;
    closed.show();
    test::Activate(closed);
  }
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(DialogParent(), &tool);
}

}  // namespace
}  // namespace quenby

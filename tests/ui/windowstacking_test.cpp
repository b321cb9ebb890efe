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

// Runs `box`, which shows a modal window, and answers whether that window was to stay on top
// when it was shown; the window is then cancelled.
bool ShownOnTop(const std::function<void()>& box) {
  bool onTop = false;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    shown = true;
    onTop = modal->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    modal->reject();
  });
  box();
  EXPECT_TRUE(shown);
  return onTop;
}

// Block Details and the other tool windows stay on top; a box or a modal window that the window
// manager stacked below them would be hidden while it blocks the program.
TEST(WindowStacking, BoxesAndModalWindowsOpenAboveAShownStayOnTopWindow) {
  QWidget main;
  main.show();
  QDialog tool(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
  tool.show();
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
  for (const auto& [kind, box] : boxes) EXPECT_TRUE(ShownOnTop(box)) << kind;

  // Once no window stays on top, neither does the next box; one that has the hint of its own
  // keeps it.
  tool.hide();
  EXPECT_FALSE(ShownOnTop([&] { form.exec(); }));
  EXPECT_FALSE(ShownOnTop([&] { dialogs.ShowMessage("Done."); }));
  QDialog own(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(ShownOnTop([&] { own.exec(); }));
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

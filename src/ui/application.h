// The application object of every Quenby window, and the one place where exceptions that
// leave a handler are caught: Qt does not let them pass through its event loop, so every event
// delivery and every connected handler runs under Guarded, which shows the error in a box and
// lets the program go on. The same delivery hands a key that a tool window leaves on to the
// main window's menu (mainmenukeys.h).
#pragma once

#include <QApplication>
#include <functional>

namespace quenby {

class TQuenbyApplication : public QApplication {
 public:
  // Prepares OpenGL sharing, installs the Qt dialogs, has the windows that stay on top give that
  // up while a modal window is shown (windowstacking.h) and takes the decimal separator from the
  // user's locale.
  TQuenbyApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs `handler`; an exception that leaves it is shown in an error box. Answers false then.
bool Guarded(const std::function<void()>& handler);

// Sets the tool kit's decimal separator from the user's locale.
void TakeDecimalSeparatorFromLocale();

}  // namespace quenby

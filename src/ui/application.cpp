/*
 * Sets up the application and sends event delivery through Guarded. In notify the main menu is
 * offered the event first; if it takes it, the receiver gets nothing. An exception leaves the
 * event reported as unhandled.
 */
#include "ui/application.h"

#include <QLocale>
#include <exception>

#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "ui/mainmenukeys.h"
#include "ui/openglpanel.h"
#include "ui/qtdialogs.h"
#include "ui/qtext.h"
#include "ui/windowstacking.h"

namespace quenby {

namespace {

// Prepares what must exist before the application object: OpenGL sharing and its format.
int& PrepareBeforeApplication(int& argc) {
  // Called from the base initialiser, the last point before QApplication's constructor runs.
  TOpenGLAPPanel::PrepareApplication();
  return argc;
}

void ShowError(const AnsiString& text) { MessageDlg(text, TMsgDlgType::Error, TMsgDlgButtons::Ok); }

}  // namespace

TQuenbyApplication::TQuenbyApplication(int& argc, char** argv)
    : QApplication(PrepareBeforeApplication(argc), argv) {
  // Static, so the registered pointer stays valid after the constructor returns.
  static TQtDialogs dialogs;
  SetUserDialogs(&dialogs);
  InstallWindowStacking(*this);
  TakeDecimalSeparatorFromLocale();
}

bool TQuenbyApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Guarded([&] {
    if (GiveKeyToMainMenu(receiver, *event)) {
      handled = true;
      return;
    }
    handled = QApplication::notify(receiver, event);
    NoteKeyClaim(receiver, *event);
  });
  return handled;
}

bool Guarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Exception& error) {
    ShowError(error.Message());
  } catch (const std::bad_alloc&) {
    // Must precede std::exception, its base class, which would otherwise catch it.
    ShowError("Out of memory");
  } catch (const std::exception& error) {
    ShowError(error.what());
  } catch (...) {
    ShowError("");
  }
  return false;
}

void TakeDecimalSeparatorFromLocale() {
  const QString point = QLocale().decimalPoint();
  // Only the first byte of the converted text is used; an empty one falls back to a point.
  SetDecimalSeparator(point.isEmpty() ? '.' : FromQt(point.left(1))[0]);
}

}  // namespace quenby

#include "ui/mainmenukeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <utility>

namespace quenby {

namespace {

QPointer<QMainWindow>& MainWindow() {
  static QPointer<QMainWindow> window;
  return window;
}

// A key that a tool window's control did not claim. Qt asks the focused control whether it
// claims a key (the shortcut override), then looks for a shortcut of the active window, and
// only when none took the key delivers the key press to the control: a key press after an
// unclaimed override is a key that neither the control nor the window's shortcuts took.
struct SUnclaimedKey {
  QPointer<QObject> Control;
  QKeyCombination Keys;
};

SUnclaimedKey& Unclaimed() {
  static SUnclaimedKey key;
  return key;
}

// The key and the modifiers held, as a shortcut writes them; a key of the number pad is the
// same key as on the main block.
QKeyCombination KeysOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held =
      key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  return QKeyCombination(held, static_cast<Qt::Key>(key.key()));
}

// Keys go first to the native window, which hands them on to its focused control.
bool IsControl(const QObject* receiver) { return receiver && receiver->isWidgetType(); }

// The windows that a user works in beside the main window. Pop-up menus, combo box lists and
// tooltips take keys for themselves, and a modal window keeps the user to itself.
bool IsToolWindow(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  const bool framed = type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
  return framed && !window.isModal();
}

// The main window whose menu may take a key pressed in the control; null when none may.
const QMainWindow* MenuWindowFor(const QObject* receiver) {
  const QMainWindow* main = MainWindow();
  if (!main || !main->isVisible() || QApplication::activeModalWidget()) return nullptr;
  const QWidget* window = static_cast<const QWidget*>(receiver)->window();
  return window != main && IsToolWindow(*window) ? main : nullptr;
}

// The enabled item of `menu` or of its enabled sub-menus whose shortcut `keys` is.
QAction* ItemWithShortcut(const QWidget& menu, const QKeySequence& keys) {
  for (QAction* item : menu.actions()) {
    if (!item->isEnabled() || !item->isVisible()) continue;
    if (const QMenu* submenu = item->menu<QMenu*>()) {
      if (QAction* found = ItemWithShortcut(*submenu, keys)) return found;
      continue;
    }
    if (item->shortcuts().contains(keys)) return item;
  }
  return nullptr;
}

}  // namespace

void SetMainMenuWindow(QMainWindow* window) { MainWindow() = window; }

bool GiveKeyToMainMenu(QObject* receiver, QEvent& event) {
  // A key press that the program sends itself has had no override: it goes where it was sent.
  // The native window hands the key on to its focused control, which is where it is taken.
  if (event.type() != QEvent::KeyPress || !event.spontaneous() || !IsControl(receiver))
    return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  const SUnclaimedKey unclaimed = std::exchange(Unclaimed(), {});
  if (unclaimed.Control != receiver || unclaimed.Keys != KeysOf(key)) return false;
  const QMainWindow* main = MenuWindowFor(receiver);
  const auto* menu = main ? qobject_cast<const QMenuBar*>(main->menuWidget()) : nullptr;
  QAction* item = menu ? ItemWithShortcut(*menu, QKeySequence(KeysOf(key))) : nullptr;
  if (!item) return false;
  event.accept();
  item->trigger();
  return true;
}

void NoteKeyClaim(QObject* receiver, const QEvent& event) {
  if (event.type() != QEvent::ShortcutOverride || !IsControl(receiver)) return;
  const bool claimed = event.isAccepted() || !MenuWindowFor(receiver);
  Unclaimed() = claimed ? SUnclaimedKey{}
                        : SUnclaimedKey{receiver, KeysOf(static_cast<const QKeyEvent&>(event))};
}

}  // namespace quenby

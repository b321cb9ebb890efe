#include "ui/windowstacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace quenby {

namespace {

// Menus, tooltips and splash screens come and go by themselves: no box belongs to them.
bool IsProgramWindow(const QWidget& widget) {
  if (!widget.isWindow()) return false;
  const Qt::WindowType type = widget.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// What the window's form asks for; the native window carries the state in force.
bool FormStaysOnTop(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Gives the native window of `window` the stay-on-top state or takes it away. Only the native
// window changes: under X11 Qt then asks the window manager to move the mapped window into or
// out of its "above" layer, and the window stays shown where it is. Changing the widget's own
// flags would destroy and re-create the native window, which hides it. A window not yet mapped
// takes the state along when it is, as the window manager reads it then.
void SetStaysOnTop(QWidget& window, bool onTop) {
  QWindow* handle = window.windowHandle();
  if (!handle || handle->flags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

// Watches every event of the application for the show and hide events of its windows, and
// follows the window manager's activations.
class TStackingWatch : public QObject {
 public:
  explicit TStackingWatch(QApplication& application) : QObject(&application) {
    application.installEventFilter(this);
    connect(&application, &QGuiApplication::focusWindowChanged, this, [this] {
      if (QWidget* active = QApplication::activeWindow()) Remember(*active);
    });
  }

  QWidget* Recent() const {
    for (const QPointer<QWidget>& window : recent_)
      if (window && window->isVisible()) return window;
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    if (!IsProgramWindow(widget)) return false;
    if (type == QEvent::Show) {
      if (widget.isModal()) PutFirst(modals_, widget);
      Remember(widget);
    }
    // The show event comes before the window is mapped, the hide event after it is unmapped.
    Restack();
    return false;
  }

 private:
  // Windows, the one shown (or activated) latest first; each window once.
  using TWindows = std::vector<QPointer<QWidget>>;

  static void PutFirst(TWindows& windows, QWidget& window) {
    std::erase_if(windows,
                  [&window](const QPointer<QWidget>& seen) { return !seen || seen == &window; });
    windows.insert(windows.begin(), QPointer<QWidget>(&window));
  }

  void Remember(QWidget& window) {
    if (IsProgramWindow(window)) PutFirst(recent_, window);
  }

  // The modal window shown last of those still shown; null when none is.
  QWidget* TopModal() const {
    for (const QPointer<QWidget>& window : modals_)
      if (window && window->isVisible() && window->isModal()) return window;
    return nullptr;
  }

  // While a modal window is shown, it alone keeps what its form asks for (a box stays in the
  // normal layer, a dialog made to stay on top stays so); once none is, every shown window has
  // its form's state again.
  void Restack() const {
    QWidget* modal = TopModal();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && IsProgramWindow(*window))
        SetStaysOnTop(*window, FormStaysOnTop(*window) && (!modal || window == modal));
  }

  TWindows recent_;
  TWindows modals_;
};

QPointer<TStackingWatch>& Watch() {
  static QPointer<TStackingWatch> watch;
  return watch;
}

}  // namespace

void InstallWindowStacking(QApplication& application) {
  if (!Watch()) Watch() = new TStackingWatch(application);
}

QWidget* RecentWindow() { return Watch() ? Watch()->Recent() : nullptr; }

}  // namespace quenby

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

bool StaysOnTop(const QWidget& window) {
  // A modal window gets the hint on its native window alone (StackModalWindow).
  if (const QWindow* handle = window.windowHandle())
    return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Watches every event of the application for the show events of its windows, and follows the
// window manager's activations.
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
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    if (!IsProgramWindow(widget)) return false;
    if (widget.isModal()) StackModalWindow(widget);
    Remember(widget);
    return false;
  }

 private:
  // The latest first; each window once.
  void Remember(QWidget& window) {
    if (!IsProgramWindow(window)) return;
    std::erase_if(recent_,
                  [&window](const QPointer<QWidget>& seen) { return !seen || seen == &window; });
    recent_.insert(recent_.begin(), QPointer<QWidget>(&window));
  }

  std::vector<QPointer<QWidget>> recent_;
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

bool StayOnTopWindowShown(const QWidget* except) {
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window != except && window->isVisible() && IsProgramWindow(*window) && StaysOnTop(*window))
      return true;
  return false;
}

void StackModalWindow(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!handle) return;
  const bool onTop =
      window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) || StayOnTopWindowShown(&window);
  if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
    handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

}  // namespace quenby

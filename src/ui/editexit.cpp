#include "ui/editexit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>

namespace quenby {

namespace {

// Focus that a pop-up menu, the menu bar or another window takes is given back to the edit.
constexpr std::array kStaysInTheEdit = {Qt::PopupFocusReason, Qt::MenuBarFocusReason,
                                        Qt::ActiveWindowFocusReason};

// Set while an exit handler runs.
bool g_exitRunning = false;

// Watches one edit; a child of it, so it goes with the edit.
class TEditExit : public QObject {
 public:
  TEditExit(QLineEdit& edit, std::function<void()> handler)
      : QObject(&edit), handler_(std::move(handler)) {
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::returnPressed, this, [this] { Run(); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // An edit that is being destroyed is no longer a QLineEdit; nobody left it.
    if (event->type() != QEvent::FocusOut || !qobject_cast<QLineEdit*>(watched)) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (std::find(kStaysInTheEdit.begin(), kStaysInTheEdit.end(), reason) != kStaysInTheEdit.end())
      return false;
    // The edit ends its focus first (selection, cursor), so that the handler may put the focus
    // back into it.
    watched->event(event);
    Run();
    return true;
  }

 private:
  void Run() {
    if (g_exitRunning) return;
    const QScopedValueRollback<bool> running(g_exitRunning, true);
    handler_();
  }

  std::function<void()> handler_;
};

}  // namespace

void ConnectEditExit(QLineEdit& edit, std::function<void()> handler) {
  new TEditExit(edit, std::move(handler));  // owned by the edit
}

}  // namespace quenby

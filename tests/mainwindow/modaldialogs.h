// Acting on a modal dialog from a test: the action runs inside the dialog's own event loop once
// the dialog is on screen, as a user's clicks would.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

namespace quenby::test {

// Runs `act` as soon as `dialog` is shown; a dialog that `act` left open is then cancelled,
// so a failing check never leaves the test waiting.
inline void WhenShown(QDialog& dialog, std::function<void()> act) {
  auto* timer = new QTimer(&dialog);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, &dialog, [timer, &dialog, act = std::move(act)] {
    if (!dialog.isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act();
    if (dialog.isVisible()) dialog.reject();
  });
  timer->start();
}

}  // namespace quenby::test

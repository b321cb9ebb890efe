// Making a test's window the active one, so that focus changes and keys reach its controls as
// they reach the user's.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace quenby::test {

// Activates `window` and waits for the display to do so; false when it did not in time.
inline bool Activate(QWidget& window) {
  constexpr int kWaitMs = 2000;
  window.activateWindow();
  QElapsedTimer clock;
  clock.start();
  while (!window.isActiveWindow() && clock.elapsed() < kWaitMs)
    QApplication::processEvents(QEventLoop::AllEvents, kWaitMs);
  return window.isActiveWindow();
}

}  // namespace quenby::test

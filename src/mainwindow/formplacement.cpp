#include "mainwindow/formplacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quenby {

namespace {

// Puts the window's client area where its frame, of `frame` around it, starts at `topLeft`,
// moved back onto `area` where the frame would reach off it. The client area is placed rather
// than the frame, so that the frame the window manager adds later lands where it was reckoned.
void PlaceClient(QWidget& window, QPoint topLeft, const QMargins& frame, const QRect& area) {
  const QSize outer = window.size().grownBy(frame);
  topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width())));
  topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height())));
  window.setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window.size()));
}

// Centres the window, frame included, in `area`.
void CenterIn(QWidget& window, const QRect& area) {
  const QMargins frame = FrameMarginsOf(window);
  const QSize outer = window.size().grownBy(frame);
  PlaceClient(window,
              {area.x() + (area.width() - outer.width()) / 2,
               area.y() + (area.height() - outer.height()) / 2},
              frame, area);
}

}  // namespace

QMargins FrameMarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {std::max(client.left() - frame.left(), kFrameAllowance.left()),
          std::max(client.top() - frame.top(), kFrameAllowance.top()),
          std::max(frame.right() - client.right(), kFrameAllowance.right()),
          std::max(frame.bottom() - client.bottom(), kFrameAllowance.bottom())};
}

void CenterOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) CenterIn(window, screen->availableGeometry());
}

void FitInto(QWidget& window, const QRect& area) {
  const QSize room = area.size().shrunkBy(FrameMarginsOf(window));
  window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
  CenterIn(window, area);
}

void FitOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) FitInto(window, screen->availableGeometry());
}

void PlaceFrameAt(QWidget& window, const QPoint& corner) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QMargins frame = FrameMarginsOf(window);
  const QSize outer = window.size().grownBy(frame);
  PlaceClient(window, corner - QPoint(outer.width() - 1, outer.height() - 1), frame,
              screen->geometry());
}

}  // namespace quenby

#include "mainwindow/nudgeicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>
#include <numbers>

namespace quenby {

namespace {

// Drawn at this many pixels per icon pixel, so that high-density screens get a sharp picture.
constexpr int kOversample = 4;
constexpr double kSize = kNudgeIconSize;
constexpr double kHead = 6.0;   // length of an arrow head
constexpr double kWidth = 2.4;  // line width

// The colour of the axis that a move runs along: X red, Y green, Z blue, as the 3D view's axes.
const QColor kAxisX(200, 30, 30);
const QColor kAxisY(20, 140, 20);
const QColor kAxisZ(30, 60, 210);
const QColor kPlain(40, 40, 40);

// A line from `from` to `to` with a filled head at `to`.
void Arrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  if (length <= 0) return;
  const QPointF unit = along / length;
  const QPointF normal(-unit.y(), unit.x());
  const QPointF base = to - unit * kHead;
  painter.setPen(QPen(colour, kWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, base);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(
      QPolygonF({to, base + normal * (kHead * 0.6), base - normal * (kHead * 0.6)}));
}

void Letter(QPainter& painter, const char* letter, const QColor& colour, QRectF where) {
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(where, Qt::AlignCenter, letter);
}

// An arc of three quarters round the centre, its head at the end: clockwise or not, seen on
// the screen.
void TurnArrow(QPainter& painter, bool clockwise) {
  const QPointF centre(kSize / 2, kSize / 2);
  const double radius = kSize * 0.32;
  const double start = 110;  // degrees, counter-clockwise from 3 o'clock, as Qt measures
  const double span = clockwise ? -270 : 270;
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  painter.setPen(QPen(kAxisY, kWidth, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(box, static_cast<int>(start * 16), static_cast<int>(span * 16));
  const double end = (start + span) * std::numbers::pi / 180;
  const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
  // The head points along the arc's direction at its end.
  const double sign = clockwise ? -1 : 1;
  const QPointF tangent(-std::sin(end) * sign, -std::cos(end) * sign);
  Arrow(painter, tip - tangent * 0.1, tip + tangent * (kHead * 0.9), kAxisY);
}

void ScaleArrows(QPainter& painter, bool grow) {
  const double in = kSize * 0.38;
  const double out = kSize * 0.08;
  const std::array<QPointF, 4> corners = {QPointF(out, out), QPointF(kSize - out, out),
                                          QPointF(out, kSize - out),
                                          QPointF(kSize - out, kSize - out)};
  const QPointF centre(kSize / 2, kSize / 2);
  for (const QPointF& corner : corners) {
    const QPointF toward =
        (centre - corner) / std::hypot((centre - corner).x(), (centre - corner).y());
    const QPointF inner = corner + toward * (in - out) * 1.2;
    if (grow)
      Arrow(painter, inner, corner, kPlain);
    else
      Arrow(painter, corner, inner, kPlain);
  }
}

void Draw(QPainter& painter, TNudgeIcon kind) {
  const double m = kSize * 0.15;  // margin
  const double c = kSize / 2;
  switch (kind) {
    case TNudgeIcon::Right:
      Arrow(painter, {m, c + 3}, {kSize - m, c + 3}, kAxisX);
      Letter(painter, "X", kAxisX, {0, 0, kSize, c - 2});
      break;
    case TNudgeIcon::Left:
      Arrow(painter, {kSize - m, c + 3}, {m, c + 3}, kAxisX);
      Letter(painter, "X", kAxisX, {0, 0, kSize, c - 2});
      break;
    case TNudgeIcon::Up:
      Arrow(painter, {c - 3, kSize - m}, {c - 3, m}, kAxisY);
      Letter(painter, "Y", kAxisY, {c + 1, 0, c - 1, kSize});
      break;
    case TNudgeIcon::Down:
      Arrow(painter, {c - 3, m}, {c - 3, kSize - m}, kAxisY);
      Letter(painter, "Y", kAxisY, {c + 1, 0, c - 1, kSize});
      break;
    case TNudgeIcon::Away:
      Arrow(painter, {m, kSize - m}, {kSize - m, m}, kAxisZ);
      Letter(painter, "Z", kAxisZ, {c + 2, c + 2, c - 2, c - 2});
      break;
    case TNudgeIcon::Towards:
      Arrow(painter, {kSize - m, m}, {m, kSize - m}, kAxisZ);
      Letter(painter, "Z", kAxisZ, {c + 2, c + 2, c - 2, c - 2});
      break;
    case TNudgeIcon::TurnLeft:
      TurnArrow(painter, false);
      break;
    case TNudgeIcon::TurnRight:
      TurnArrow(painter, true);
      break;
    case TNudgeIcon::Shrink:
      ScaleArrows(painter, false);
      break;
    case TNudgeIcon::Grow:
      ScaleArrows(painter, true);
      break;
  }
}

QPixmap Picture(TNudgeIcon kind, bool enabled) {
  QPixmap pixmap(kNudgeIconSize * kOversample, kNudgeIconSize * kOversample);
  pixmap.setDevicePixelRatio(kOversample);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!enabled) painter.setOpacity(0.35);
  Draw(painter, kind);
  return pixmap;
}

}  // namespace

QIcon NudgeIcon(TNudgeIcon kind) {
  QIcon icon;
  icon.addPixmap(Picture(kind, true), QIcon::Normal);
  icon.addPixmap(Picture(kind, false), QIcon::Disabled);
  return icon;
}

}  // namespace quenby

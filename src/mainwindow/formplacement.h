// Where the windows appear on the screen: wholly on it, frame and title bar included, so that
// the user can reach every part of them, on the smallest screen of 1024 x 768 too.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quenby {

// The frame that window managers commonly put around a window: a border of one pixel, a title
// bar, and below a sizeable window a handle to size it by. Until the window is shown its own
// frame is unknown, and this one is reckoned with.
inline constexpr QMargins kFrameAllowance(1, 20, 1, 5);

// The frame around the window's client area: the one on screen where the window manager gave
// it, on each side at least `kFrameAllowance`.
QMargins FrameMarginsOf(const QWidget& window);

// Centres the window, frame included, on the screen it is on.
void CenterOnScreen(QWidget& window);

// Makes the window no larger than the screen leaves room for with its frame (never smaller
// than its minimum size) and centres it.
void FitOnScreen(QWidget& window);
// The same within `area`, the part of a screen that windows may take.
void FitInto(QWidget& window, const QRect& area);

// Puts the window's frame with its bottom right corner at `corner` of the screen, moved left and
// up as far as needed to keep the frame wholly on the screen.
void PlaceFrameAt(QWidget& window, const QPoint& corner);

}  // namespace quenby

// The arrow pictures of the nudge buttons, drawn by the program itself so that they stay sharp
// at any screen scale: straight arrows for moves (a letter names the axis), curved arrows for
// turns, and arrows pointing in or out for scaling.
#pragma once

#include <QIcon>

namespace quenby {

enum class TNudgeIcon {
  Right,      // +X
  Left,       // -X
  Up,         // +Y
  Down,       // -Y
  Away,       // -Z, into the picture
  Towards,    // +Z, out of it
  TurnLeft,   // counter-clockwise seen from above
  TurnRight,  // clockwise
  Shrink,
  Grow,
};

// The side of the square pictures, in device-independent pixels.
constexpr int kNudgeIconSize = 20;

QIcon NudgeIcon(TNudgeIcon kind);

}  // namespace quenby

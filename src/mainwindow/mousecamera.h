// How dragging the mouse over the 3D view moves the camera. The rules are tried in order and
// the first that matches applies (s is the view's zoom, (dx, dy) the move since the last
// event, in panel pixels):
//   Ctrl + left button   centre Z += s * -dy * 100, centre X += s * -dx * 100
//   Ctrl + right button  centre Y += s * -dy * 100
//   left + right button  translation Y += s * -dy, translation X += s * dx
//   left button          rotation Y += dx, rotation X += dy / 2 (whole degrees, toward zero)
//   right button         translation Z += dy * s
#pragma once

#include "model/opengl.h"

namespace quenby {

// The buttons and keys held during a mouse event.
struct SMouseShift {
  bool Left = false;
  bool Right = false;
  bool Ctrl = false;
  bool Alt = false;
};

// Applies the drag from (fromX, fromY) to (x, y); false when no rule matched.
bool DragCamera(COpenGL& view, const SMouseShift& shift, int fromX, int fromY, int x, int y);

// The camera of the main window after a reset: the renderer's reset view, seen from afar.
constexpr float kResetZoom = 0.006f;
void ResetCamera(COpenGL& view);

}  // namespace quenby

/*
 * Maps one mouse move to a change of the view's centre, translation or rotation. Button
 * combinations are tested before single buttons, since a plain left test placed first would also
 * catch them.
 */
#include "mainwindow/mousecamera.h"

namespace quenby {

namespace {

// Moving the turning point takes this many times the zoomed mouse distance.
constexpr float kCentreSpeed = 100;

}  // namespace

bool DragCamera(COpenGL& view, const SMouseShift& shift, int fromX, int fromY, int x, int y) {
  const float s = view.Zoom;
  if (shift.Ctrl && shift.Left) {
    view.CenterZ += s * static_cast<float>(fromY - y) * kCentreSpeed;
    view.CenterX += s * static_cast<float>(fromX - x) * kCentreSpeed;
  } else if (shift.Ctrl && shift.Right) {
    view.CenterY += s * static_cast<float>(fromY - y) * kCentreSpeed;
  } else if (shift.Left && shift.Right) {
    view.TranslationY += s * static_cast<float>(fromY - y);
    view.TranslationX += s * static_cast<float>(x - fromX);
  } else if (shift.Left) {
    view.RotationY += static_cast<float>(x - fromX);
    // The halving is done on integers: a move of 5 pixels turns 2 degrees, a move of 1 none.
    view.RotationX += static_cast<float>((y - fromY) / 2);
  } else if (shift.Right) {
    view.TranslationZ += static_cast<float>(y - fromY) * s;
  } else {
    return false;
  }
  return true;
}

void ResetCamera(COpenGL& view) {
  view.ResetView();
  // Set after ResetView, so that this zoom is the one that stands.
  view.Zoom = kResetZoom;
}

}  // namespace quenby

/*
 * Computes the preview's zoom for a model's size and applies mouse drags to the view's
 * translation, rotation and zoom.
 */
#include "tools/pkgbrowsercamera.h"

#include <cmath>

namespace quenby {

float FitZoom(float extent) {
  // An extent of 6 gives 0.5; zero, infinity and NaN fall back to kPreviewExtent.
  return extent > 0 && std::isfinite(extent) ? kPreviewExtent / extent : kPreviewExtent;
}

bool DragCamera(COpenGL& view, int buttons, int x, int y, int lastX, int lastY) {
  const bool left = (buttons & kDragLeft) != 0;
  const bool right = (buttons & kDragRight) != 0;
  if (left && right) {
    view.TranslationY += view.Zoom * static_cast<float>(lastY - y);
    view.TranslationX += view.Zoom * static_cast<float>(x - lastX);
    return true;
  }
  if (left) {
    view.RotationY += static_cast<float>(x - lastX);
    view.RotationX += static_cast<float>(y - lastY);
    return true;
  }
  if (!right || y <= 0 || lastY <= 0) return false;
  // From row 100 to 150 a zoom of 1 becomes 1.5, and dragging back restores 1.
  const float zoom = view.Zoom * static_cast<float>(y) / static_cast<float>(lastY);
  if (!std::isfinite(zoom) || zoom <= 0) return false;
  view.Zoom = zoom;
  return true;
}

}  // namespace quenby

// The camera of the browser's preview: fitting a model into view, and turning, panning and
// zooming it with the mouse.
#pragma once

#include "model/opengl.h"

namespace quenby {

// The model's largest coordinate is drawn at this distance from the centre.
constexpr float kPreviewExtent = 3;

// The zoom that shows a model of the given largest coordinate whole: kPreviewExtent / extent,
// or kPreviewExtent for a model of points at the origin or of coordinates no number describes.
float FitZoom(float extent);

// Mouse buttons held during a drag.
enum : int { kDragLeft = 1, kDragRight = 2 };

// One move of a drag on the preview from (lastX, lastY) to (x, y), panel coordinates with y
// from the top. Both buttons pan by zoom x the move; the left button turns by one degree per
// pixel (X by the vertical move, Y by the horizontal one); the right button zooms by
// y / lastY, so moving down zooms in. Answers true when the camera changed.
//
// A zoom step is left out where it could not be undone: from or to row 0 or above the panel,
// or where the product is not a finite positive number. The zoom so stays finite and above 0,
// and dragging back always returns to it.
bool DragCamera(COpenGL& view, int buttons, int x, int y, int lastX, int lastY);

}  // namespace quenby

// Moving, turning and scaling a group of placements, the same for every layer that places whole
// models (objects, police cars). The group is the layer's selection in list order: a single
// placement turns and scales about itself; in a larger group the first one is the pivot, the
// others orbit or spread about it, and every one turns or scales by the same amount.
#pragma once

#include <vector>

#include "model/transformation.h"

namespace quenby {

using TPlacements = std::vector<CTransformation*>;

// Every placement moves by (dx, dy, dz).
void MovePlacements(const TPlacements& group, float dx, float dy, float dz);
// With c = cos and s = sin of the degrees, every placement after the first gets the position
// x' = px + c (x - px) + s (z - pz), z' = pz - s (x - px) + c (z - pz) about the first one's
// (px, pz), Y unchanged; then every placement's rotation angle grows by the degrees.
void RotatePlacements(const TPlacements& group, float degrees);
// Every placement after the first gets x' = px + factor (x - px), z' = pz + factor (z - pz);
// then every placement's XZ scale is multiplied by the factor.
void ScalePlacements(const TPlacements& group, float factor);

// The nudge buttons: what a step of the button with `tag` does, and its size for the keys held.
enum class TNudgeKind { None, Move, Rotate, Scale };
struct SNudge {
  TNudgeKind Kind = TNudgeKind::None;
  float DX = 0;
  float DY = 0;
  float DZ = 0;
  float Degrees = 0;
  float Factor = 1;
};
// Tags 1-6 move by +X, -X, +Y, -Y, -Z, +Z; 9 and 10 turn by +step and -step; 13 and 14 scale
// by 1 - step and 1 + step; any other tag does nothing.
SNudge NudgeFor(int tag, float step);
// 0.1; 1 with Shift; then x 20 with Control; then x 0.1 with Alt.
float NudgeStep(bool shift, bool control, bool alt);

}  // namespace quenby

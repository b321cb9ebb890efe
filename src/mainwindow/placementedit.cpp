#include "mainwindow/placementedit.h"

#include <array>
#include <cmath>
#include <numbers>

namespace quenby {

namespace {

constexpr float kBaseStep = 0.1f;
constexpr float kShiftStep = 1.0f;
constexpr float kControlFactor = 20;
constexpr float kAltFactor = 0.1f;

// What each nudge button Tag does with the step: a move along (X, Y, Z) x step, a turn by
// Sign x step degrees, or a scale by the factor 1 + Sign x step. The direction of a button is
// fixed by its Tag: Tag 5 moves towards -Z and Tag 9 turns by +step.
struct SNudgeRow {
  int Tag;
  TNudgeKind Kind;
  float X, Y, Z;
  float Sign;
};
constexpr std::array<SNudgeRow, 10> kNudges = {{
    {1, TNudgeKind::Move, 1, 0, 0, 0},
    {2, TNudgeKind::Move, -1, 0, 0, 0},
    {3, TNudgeKind::Move, 0, 1, 0, 0},
    {4, TNudgeKind::Move, 0, -1, 0, 0},
    {5, TNudgeKind::Move, 0, 0, -1, 0},
    {6, TNudgeKind::Move, 0, 0, 1, 0},
    {9, TNudgeKind::Rotate, 0, 0, 0, 1},
    {10, TNudgeKind::Rotate, 0, 0, 0, -1},
    {13, TNudgeKind::Scale, 0, 0, 0, -1},
    {14, TNudgeKind::Scale, 0, 0, 0, 1},
}};

}  // namespace

void MovePlacements(const TPlacements& group, float dx, float dy, float dz) {
  for (CTransformation* placement : group) placement->Move(dx, dy, dz);
}

void RotatePlacements(const TPlacements& group, float degrees) {
  if (group.empty()) return;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double px = group.front()->Position.x;
  const double pz = group.front()->Position.z;
  for (std::size_t i = 1; i < group.size(); ++i) {
    CTransformation& placement = *group[i];
    const double x = placement.Position.x - px;
    const double z = placement.Position.z - pz;
    placement.SetPosition(static_cast<float>(px + c * x + s * z), placement.Position.y,
                          static_cast<float>(pz - s * x + c * z));
  }
  for (CTransformation* placement : group) placement->Rotate(degrees);
}

void ScalePlacements(const TPlacements& group, float factor) {
  if (group.empty()) return;
  const float px = group.front()->Position.x;
  const float pz = group.front()->Position.z;
  for (std::size_t i = 1; i < group.size(); ++i) {
    CTransformation& placement = *group[i];
    placement.SetPosition(px + factor * (placement.Position.x - px), placement.Position.y,
                          pz + factor * (placement.Position.z - pz));
  }
  for (CTransformation* placement : group) placement->MulScale(factor);
}

SNudge NudgeFor(int tag, float step) {
  SNudge nudge;
  for (const SNudgeRow& row : kNudges) {
    if (row.Tag != tag) continue;
    nudge.Kind = row.Kind;
    nudge.DX = row.X * step;
    nudge.DY = row.Y * step;
    nudge.DZ = row.Z * step;
    nudge.Degrees = row.Sign * step;
    nudge.Factor = 1 + row.Sign * step;
  }
  return nudge;
}

float NudgeStep(bool shift, bool control, bool alt) {
  float step = shift ? kShiftStep : kBaseStep;
  if (control) step *= kControlFactor;
  if (alt) step *= kAltFactor;
  return step;
}

}  // namespace quenby

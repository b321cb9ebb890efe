#include "model/transformation.h"

namespace quenby {

namespace {

// Where the translation lies in a column-order matrix.
constexpr int kTranslation = 12;

}  // namespace

void CTransformation::SetPosition(float x, float y, float z) {
  Position.x = x;
  Position.y = y;
  Position.z = z;
  Matrix[kTranslation + 0] = x;
  Matrix[kTranslation + 1] = y;
  Matrix[kTranslation + 2] = z;
}

void CTransformation::Move(float dx, float dy, float dz) {
  SetPosition(Position.x + dx, Position.y + dy, Position.z + dz);
}

}  // namespace quenby

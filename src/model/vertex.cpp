/*
 * Arithmetic on the model layer's vectors, and their text form. Functions that yield a new vector
 * build it whole from three coordinates, while the in-place ones change just the fields they
 * assign. Normalize and MovePointTowards both rest on Length, and the two text functions share one
 * joiner.
 */
#include "model/vertex.h"

#include <cmath>

#include "platform/numbers.h"

namespace quenby {

namespace {

// The fixed notation of vertex texts: 7 significant digits, 4 decimals.
constexpr int kTextPrecision = 7;
constexpr int kTextDecimals = 4;

// Commas are replaced in the joined text, not per number, so a separator must not contain one.
AnsiString JoinCoordinates(const CVertex& v, const char* separator) {
  AnsiString text = FloatToStrF(v.x, kTextPrecision, kTextDecimals) + separator +
                    FloatToStrF(v.y, kTextPrecision, kTextDecimals) + separator +
                    FloatToStrF(v.z, kTextPrecision, kTextDecimals);
  ReplaceCommas(text);
  return text;
}

}  // namespace

// The right side is complete before it is assigned, so a or b may be this vertex itself.
void CVertex::Sub(const CVertex& a, const CVertex& b) {
  *this = CVertex(a.x - b.x, a.y - b.y, a.z - b.z);
}

void CVertex::SetSum(const CVertex& a, const CVertex& b) {
  *this = CVertex(a.x + b.x, a.y + b.y, a.z + b.z);
}

void CVertex::Add(const CVertex& other) {
  x += other.x;
  y += other.y;
  z += other.z;
}

void CVertex::AddVertex3D(const CVertex3D& other) {
  x += other.x;
  y += other.y;
  z += other.z;
}

void CVertex::SetXYZ(const CVertex3D& other) {
  x = other.x;
  y = other.y;
  z = other.z;
}

void CVertex::SetUV(float au, float av) {
  u = au;
  v = av;
}

float CVertex::Length() const {
  // The squares are summed as doubles: 1e20 squared is 1e40, beyond the float range, yet the
  // length itself fits.
  const double dx = x, dy = y, dz = z;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void CVertex::Normalize() {
  const float length = Length();
  // The negated test also stops a NaN length, which a test for <= 0 would let through to the
  // divisions.
  if (!(length > 0)) return;
  x /= length;
  y /= length;
  z /= length;
}

void CVertex::SwapYZ() { std::swap(y, z); }

void CVertex::NegateXZ() {
  x = -x;
  z = -z;
}

std::unique_ptr<CVertex> CVertex::CloneOffset(float dx, float dy, float dz) const {
  return CloneOffsetUV(dx, dy, dz, u, v);
}

std::unique_ptr<CVertex> CVertex::CloneOffsetUV(float dx, float dy, float dz, float au,
                                                float av) const {
  auto copy = std::make_unique<CVertex>(x + dx, y + dy, z + dz);
  copy->SetUV(au, av);
  return copy;
}

CVertex CrossProduct(const CVertex& a, const CVertex& b, bool yOnly) {
  // The sign gives the turn: a = (1, 0, 0) and b = (0, 0, 1) give y = -1, swapped they give +1.
  if (yOnly) return CVertex(0, a.z * b.x - a.x * b.z, 0);
  return CVertex(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float DotProduct(const CVertex& a, const CVertex& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool MovePointTowards(CVertex& a, const CVertex& b, float distance) {
  CVertex direction;
  direction.Sub(b, a);
  const float length = direction.Length();
  // A negative distance would move the point away from its target, and callers that step
  // towards a target until this answers false would never end.
  if (distance < 0 || !(length >= distance)) return false;
  // Equal points with distance 0 get this far, and dividing would give 0 / 0. Otherwise, from (0,
  // 0, 0) towards (3, 0, 4) by 2, the length is 5, the factor 0.4 and the new point (1.2, 0, 1.6).
  if (length > 0) {
    const float factor = distance / length;
    a.x += direction.x * factor;
    a.y += direction.y * factor;
    a.z += direction.z * factor;
  }
  return true;
}

AnsiString VectorToText(const CVertex& v) { return JoinCoordinates(v, "\t"); }

AnsiString VertexToText(const CVertex& v) { return JoinCoordinates(v, " "); }

}  // namespace quenby

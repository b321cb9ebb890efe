// CTransformation: where a mesh, or one instance of it, is placed in the world.
//
// Two forms exist, as in the object list: a position with a rotation about one axis and
// scales (a Simple entry), or a full matrix (a Coordinate entry), with conversions to and from
// the object list's entries.
#pragma once

#include <array>

#include "formats/instfile.h"
#include "model/vertex.h"
#include "platform/ansistring.h"

namespace quenby {

// The rotation axes of a placement.
enum : int { kAxisX = 1, kAxisY = 2, kAxisZ = 3 };

struct CTransformation {
  // Only x, y and z are used.
  CVertex Position;
  // Uniform scale applied after the placement, also when the matrix is used; the scale-adjust
  // dialog edits it.
  float Scale = 1;
  // Scale of X and Z only: the object list's Simple entry stores it.
  float XZScale = 1;
  float UniformScale = 1;
  // Degrees about RotationAxis.
  float RotationAngle = 0;
  int RotationAxis = kAxisY;
  // OpenGL column order; element 12, 13, 14 is the translation.
  std::array<float, 16> Matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // When set the matrix replaces position, rotation, uniform scale and XZ scale.
  bool UseMatrix = false;
  // A caption: the props tree shows "Base:" or "Auto:" here.
  AnsiString Label;

  // Position and the matrix translation := (x, y, z).
  void SetPosition(float x, float y, float z);
  // Position += (dx, dy, dz); the matrix translation follows.
  void Move(float dx, float dy, float dz);
  void MulScale(float factor) { XZScale *= factor; }
  void SetScale(float value) { XZScale = value; }
  void Rotate(float degrees) { RotationAngle += degrees; }
  void SetRotation(float degrees) { RotationAngle = degrees; }

  // From a Simple object-list entry (X, Y, Z, AxisX, AxisZ, GetScaleAngle): position, XZ scale
  // and heading; the matrix goes out of use and the axis is kept.
  void FromSimpleComponent(const CInstSimpleComponent& entry) {
    Position.x = entry.X;
    Position.y = entry.Y;
    Position.z = entry.Z;
    float scale = 0;
    float heading = 0;
    entry.GetScaleAngle(scale, heading);
    XZScale = scale;
    RotationAngle = heading;
    UseMatrix = false;
  }
  // From a Coordinate entry (XAxis, YAxis, ZAxis, Origin): the axes and the origin become the
  // matrix columns, the origin also the position, and the matrix comes into use.
  void FromCoordinateComponent(const CInstCoordinateComponent& entry) {
    SetColumn(0, entry.XAxis, 0);
    SetColumn(1, entry.YAxis, 0);
    SetColumn(2, entry.ZAxis, 0);
    SetColumn(3, entry.Origin, 1);
    Position = CVertex(entry.Origin.x, entry.Origin.y, entry.Origin.z);
    UseMatrix = true;
  }
  // Position, XZ scale and heading back into a Simple entry (SetScaleAngle).
  void ToSimpleComponent(CInstSimpleComponent& entry) const {
    entry.X = Position.x;
    entry.Y = Position.y;
    entry.Z = Position.z;
    entry.SetScaleAngle(XZScale, RotationAngle);
  }
  // Position and the first three matrix columns back into a Coordinate entry.
  void ToCoordinateComponent(CInstCoordinateComponent& entry) const {
    GetColumn(0, entry.XAxis);
    GetColumn(1, entry.YAxis);
    GetColumn(2, entry.ZAxis);
    entry.Origin.x = Position.x;
    entry.Origin.y = Position.y;
    entry.Origin.z = Position.z;
  }

 private:
  template <class TVector>
  void SetColumn(int column, const TVector& axis, float last) {
    Matrix[column * 4 + 0] = axis.x;
    Matrix[column * 4 + 1] = axis.y;
    Matrix[column * 4 + 2] = axis.z;
    Matrix[column * 4 + 3] = last;
  }
  template <class TVector>
  void GetColumn(int column, TVector& axis) const {
    axis.x = Matrix[column * 4 + 0];
    axis.y = Matrix[column * 4 + 1];
    axis.z = Matrix[column * 4 + 2];
  }
};

}  // namespace quenby

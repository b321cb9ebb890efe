// CVertex3D: the vector of the PSDL and PKG3 files.
//
// File form: f32 x, f32 y, f32 z (12 bytes, little-endian).
#pragma once

#include <memory>

#include "platform/ansistring.h"
#include "platform/files.h"

namespace quenby {

struct CVertex3D {
  float x = 0;
  float y = 0;
  float z = 0;

  CVertex3D() = default;
  CVertex3D(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  bool ReadFromHandle(int handle);
  bool WriteToHandle(int handle) const;
  bool ReadFromStream(TFileStream& stream);
  bool WriteToStream(TFileStream& stream) const;

  // "x y z", 15 significant digits each and always '.': the vector text of every dump.
  AnsiString ToText() const;
  // A new vector moved by (dx, dy, dz), each sum rounded to float.
  std::unique_ptr<CVertex3D> CloneOffset(float dx, float dy, float dz) const;
  // This vector becomes `point` mirrored through `centre` (2 x centre - point).
  void Reflect(const CVertex3D& point, const CVertex3D& centre);

  bool operator==(const CVertex3D& other) const = default;
};

// Replaces every ',' of `text` by '.', in place: numbers formatted in the user's format
// become file text.
void ReplaceCommas(AnsiString& text);

}  // namespace quenby

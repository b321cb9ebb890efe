/*
 * Moves a vector to and from a file as three floats in the order x, y, z, and offers its text form
 * and simple geometry. The handle and stream variants share one reader and one writer, which also
 * turn a null stream into false.
 */
#include "formats/vertex3d.h"

#include "formats/exactio.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

// Stops at the first component that fails, so after false the earlier components may already hold
// new values.
bool ReadVector(TFileStream* stream, CVertex3D& v) {
  if (!stream) return false;
  CBinaryReader reader(*stream);
  return reader.Read(v.x) && reader.Read(v.y) && reader.Read(v.z);
}

bool WriteVector(TFileStream* stream, const CVertex3D& v) {
  if (!stream) return false;
  CBinaryWriter writer(*stream);
  return writer.Write(v.x) && writer.Write(v.y) && writer.Write(v.z);
}

}  // namespace

bool CVertex3D::ReadFromHandle(int handle) { return ReadVector(HandleStream(handle), *this); }
bool CVertex3D::WriteToHandle(int handle) const { return WriteVector(HandleStream(handle), *this); }
bool CVertex3D::ReadFromStream(TFileStream& stream) { return ReadVector(&stream, *this); }
bool CVertex3D::WriteToStream(TFileStream& stream) const { return WriteVector(&stream, *this); }

AnsiString CVertex3D::ToText() const {
  AnsiString text = FloatToStr(x) + " " + FloatToStr(y) + " " + FloatToStr(z);
  // Only decimal commas can occur here, because the separators are blanks.
  ReplaceCommas(text);
  return text;
}

std::unique_ptr<CVertex3D> CVertex3D::CloneOffset(float dx, float dy, float dz) const {
  return std::make_unique<CVertex3D>(x + dx, y + dy, z + dz);
}

// Each axis is read before it is written and no axis uses another, so `point` or `centre` may be
// this vector itself. With centre 5 and point 3 the result is 7.
void CVertex3D::Reflect(const CVertex3D& point, const CVertex3D& centre) {
  x = 2 * centre.x - point.x;
  y = 2 * centre.y - point.y;
  z = 2 * centre.z - point.z;
}

void ReplaceCommas(AnsiString& text) {
  for (char& c : text)
    if (c == ',') c = '.';
}

}  // namespace quenby

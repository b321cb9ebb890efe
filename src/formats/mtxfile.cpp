/*
 * Reads the four vectors beside a model in their stored order and turns them into labelled lines
 * of text.
 */
#include "formats/mtxfile.h"

namespace quenby {

bool ReadMtxFromStream(TFileStream& stream, CVertex3D& minBound, CVertex3D& maxBound,
                       CVertex3D& unknown, CVertex3D& offset) {
  // The chain stops at the first failure, so the vectors after it keep the caller's values.
  return minBound.ReadFromStream(stream) && maxBound.ReadFromStream(stream) &&
         unknown.ReadFromStream(stream) && offset.ReadFromStream(stream);
}

bool LoadMtxFile(CVertex3D& minBound, CVertex3D& maxBound, CVertex3D& unknown, CVertex3D& offset,
                 const AnsiString& fileName) {
  try {
    const auto stream = TFileStream::TryOpen(fileName, TOpenMode::Read);
    // The null test comes first, so a file that did not open is never dereferenced.
    return stream && ReadMtxFromStream(*stream, minBound, maxBound, unknown, offset);
  } catch (...) {
    return false;
  }
}

TStringList MtxToText(const CVertex3D& minBound, const CVertex3D& maxBound,
                      const CVertex3D& unknown, const CVertex3D& offset) {
  return TStringList{"Min Bound: " + minBound.ToText(), "Max Bound: " + maxBound.ToText(),
                     "Unknown: " + unknown.ToText(), "Offset: " + offset.ToText()};
}

}  // namespace quenby

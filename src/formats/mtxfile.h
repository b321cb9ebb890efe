// The ".mtx" file beside a model: bounds and an offset of the model's mesh.
//
// File form: four vectors (3 f32 each, 48 bytes): min bound, max bound, a third vector whose
// meaning to the game is not known (it is read and shown, never used), offset. Bytes after the
// 48th are ignored.
#pragma once

#include "formats/vertex3d.h"
#include "platform/stringlist.h"

namespace quenby {

// Reads the four vectors from the stream's position; false at the first short read, with the
// vectors read so far filled in.
bool ReadMtxFromStream(TFileStream& stream, CVertex3D& minBound, CVertex3D& maxBound,
                       CVertex3D& unknown, CVertex3D& offset);
// False for a file that cannot be opened or holds fewer than 48 bytes; never raises.
bool LoadMtxFile(CVertex3D& minBound, CVertex3D& maxBound, CVertex3D& unknown, CVertex3D& offset,
                 const AnsiString& fileName);
// "Min Bound: ", "Max Bound: ", "Unknown: ", "Offset: ", each with its vector's text.
TStringList MtxToText(const CVertex3D& minBound, const CVertex3D& maxBound,
                      const CVertex3D& unknown, const CVertex3D& offset);

}  // namespace quenby

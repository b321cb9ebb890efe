// The "offset" payload of a PKG3 package: one vector.
//
// File form: f32 x, f32 y, f32 z (12 bytes).
#pragma once

#include "formats/pkgfiledata.h"
#include "formats/vertex3d.h"

namespace quenby {

class CPKGFileData_Offset : public CPKGFileData {
 public:
  CPKGFileData_Offset() : CPKGFileData(kPKGOffset) {}

  CVertex3D Offset;

  bool Read(TFileStream& stream) override { return Offset.ReadFromStream(stream); }
  bool Write(TFileStream& stream) override { return Offset.WriteToStream(stream); }
};

}  // namespace quenby

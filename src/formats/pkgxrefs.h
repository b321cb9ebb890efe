// The "xrefs" payload of a PKG3 package: other models placed inside this one.
//
// File form: i32 count n, then n items of 80 bytes:
//   XAxis, YAxis, ZAxis, Origin (3 f32 each, 48 bytes), Name (32 bytes, zero-padded).
#pragma once

#include <array>

#include "formats/pkgfiledata.h"
#include "formats/unilist.h"
#include "formats/vertex3d.h"

namespace quenby {

// One placed reference: the axes and origin of its frame and the referred model's name.
struct CPKGFileData_Xref_Item {
  static constexpr int kNameSize = 32;
  static constexpr int kFileBytes = 4 * 12 + kNameSize;

  CVertex3D XAxis;
  CVertex3D YAxis;
  CVertex3D ZAxis;
  CVertex3D Origin;
  std::array<char, kNameSize> Name{};

  bool Read(TFileStream& stream);
  bool Write(TFileStream& stream) const;
};

class CPKGFileData_Xref : public CPKGFileData {
 public:
  CPKGFileData_Xref() : CPKGFileData(kPKGReferences) {}

  CList<CPKGFileData_Xref_Item> Items;

  bool Read(TFileStream& stream) override;
  bool Write(TFileStream& stream) override;
};

}  // namespace quenby

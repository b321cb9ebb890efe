// The payload of one FILE entry of a PKG3 package. The entry's name chooses the payload's kind
// (see CPKGFileData::Create); each kind reads and writes its own file form.
#pragma once

#include <memory>

#include "platform/ansistring.h"
#include "platform/files.h"

namespace quenby {

// What a payload holds, as stored in CPKGFileData::Kind.
enum TPKGDataKind : int {
  kPKGGeometry = 0,
  kPKGShaders = 1,
  kPKGOffset = 2,
  kPKGReferences = 3,
};

// The abstract payload. Readers and writers move exactly the payload's bytes and answer false
// at the first transfer that falls short.
class CPKGFileData {
 public:
  explicit CPKGFileData(int kind) : Kind(kind) {}
  virtual ~CPKGFileData() = default;
  CPKGFileData(const CPKGFileData&) = delete;
  CPKGFileData& operator=(const CPKGFileData&) = delete;

  const int Kind;

  virtual bool Read(TFileStream& stream) = 0;
  virtual bool Write(TFileStream& stream) = 0;

  // Raises EFormatLimit, naming what does not fit, when the file form cannot hold this
  // payload. Savers ask every payload before they write a byte.
  virtual void CheckWritable() const {}
  // False when the last Read answered true but kept only what it could of a damaged payload.
  virtual bool ReadWhole() const { return true; }

  // The payload for an entry name: "offset", "xrefs" and "shaders" (exact, case-sensitive) name
  // their kinds; every other name is a geometry body.
  static std::unique_ptr<CPKGFileData> Create(const AnsiString& name);
};

}  // namespace quenby

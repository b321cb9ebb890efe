// CPKG: the PKG3 model package (".pkg"), the game's model file.
//
// Package (little-endian):
//   4 bytes magic "PKG3" (only the fourth byte, '3', is tested)
//   FILE entries to the end of the file; there is no entry count
// FILE entry:
//   4 bytes tag "FILE" (not tested)
//   CString name (u8 length L = characters + 1, then the characters and a zero)
//   u32 payload size S, as the writer knew it; kept but not used, as other tools leave it wrong
//   the payload, read by its own structure: the name chooses its kind
//   (pkggeometry.h, pkgshaders.h, pkgoffset.h, pkgxrefs.h)
#pragma once

#include <array>
#include <cstdint>

#include "formats/cstring.h"
#include "formats/pkgfiledata.h"
#include "formats/pkggeometry.h"
#include "formats/pkgoffset.h"
#include "formats/pkgshaders.h"
#include "formats/pkgxrefs.h"
#include "formats/unilist.h"

namespace quenby {

using TFourCC = std::array<char, 4>;

// One FILE entry: a name and the payload it owns.
class CPKGFile {
 public:
  CPKGFile() = default;
  // Raises EFormatLimit for a name over 254 characters.
  CPKGFile(const AnsiString& name, std::unique_ptr<CPKGFileData> data);

  TFourCC Tag{'F', 'I', 'L', 'E'};
  CString Name;
  // The size field as read (not used by the reader: other tools may store anything there), or
  // the payload's true size once the entry was written.
  std::uint32_t Size = 0;
  std::unique_ptr<CPKGFileData> Data;

  // The header, then a payload made for the name (any payload held before is deleted).
  bool Read(TFileStream& stream);
  // The header and the payload, with the payload's size filled in afterwards; false for an
  // entry without payload.
  bool Write(TFileStream& stream);
  // Raises EFormatLimit, naming the entry, when its payload cannot be stored.
  void CheckWritable() const;
  // True when the last Read took the payload whole by its own structure.
  bool ReadWhole() const { return whole_; }

 private:
  bool whole_ = false;
};

class CPKG {
 public:
  TFourCC Magic{'P', 'K', 'G', '3'};
  CList<CPKGFile> Files;  // in file order

  // Replaces the entries with those of the stream. False only for a short or wrong magic (the
  // entries stay then); damage after the magic ends the entries and still answers true, and
  // ReadWhole tells the two apart.
  bool Read(TFileStream& stream);
  // Raises EFormatLimit before writing anything when an entry cannot be stored; false at the
  // first entry that cannot be written.
  bool Write(TFileStream& stream);
  // False for a file that cannot be opened or read; never raises.
  bool LoadFromFile(const AnsiString& fileName);
  // Writes beside the file and replaces it only when all was written, so false keeps the old
  // file. Raises EFormatLimit (before anything is written) and EFCreateError when the file
  // cannot be created.
  bool SaveToFile(const AnsiString& fileName);
  // True when the last read took every payload whole and the file ends where the last payload
  // ends. A package that is not must never be written back over its file: the bytes after the
  // damage would be lost. Size fields play no part: a save writes the true sizes.
  bool ReadWhole() const { return whole_; }
  void CheckWritable() const;

  // Deletes the shaders that no geometry section uses and renumbers the sections' shader
  // indices. An index outside the shaders is reported ("Incorrect texture index 7 of 5") and
  // turned into the last shader.
  void RemoveUnusedShaders();

 private:
  bool whole_ = false;
};

}  // namespace quenby

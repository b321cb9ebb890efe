// CString: the length-prefixed text of the PKG3 and PSDL files.
//
// File form:  u8 Length (characters + 1; 0 = empty text, nothing follows)
//             Length bytes: the characters and a terminating zero
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ansistring.h"
#include "platform/files.h"

namespace quenby {

class CString {
 public:
  // The most characters the length byte can count with its terminating zero.
  static constexpr int kMaxCharacters = 254;

  CString() = default;
  explicit CString(const AnsiString& text) { Assign(text); }

  // Characters + 1, or 0 for an empty text with no bytes stored.
  std::uint8_t Length = 0;
  // Length + 1 bytes after a read (zero-terminated even when the file's bytes were not), or
  // none.
  std::unique_ptr<char[]> Data;

  bool ReadFromStream(TFileStream& stream);
  bool ReadFromHandle(int handle);
  bool WriteToStream(TFileStream& stream) const;
  bool WriteToHandle(int handle) const;

  // Raises EFormatLimit, leaving the string unchanged, for a text over 254 characters.
  void Assign(const AnsiString& text);
  AnsiString ToString() const;
  std::unique_ptr<CString> Clone() const;
};

}  // namespace quenby

// PKG3 packages written out by hand in tests.
#pragma once

#include <string>

#include "support/files.h"

namespace quenby::test {

// A FILE entry whose size field holds `sizeField`, whatever the payload's length: the tag, the
// name (length with its zero, the characters, the zero), the size field and the payload.
inline ByteBuilder& PKGEntry(ByteBuilder& b, const std::string& name, const Bytes& payload,
                             std::uint32_t sizeField) {
  return b.Text("FILE")
      .U8(static_cast<std::uint8_t>(name.size() + 1))
      .Text(name)
      .U8(0)
      .U32(sizeField)
      .Append(payload);
}

// A FILE entry with the payload's true size.
inline ByteBuilder& PKGEntry(ByteBuilder& b, const std::string& name, const Bytes& payload) {
  return PKGEntry(b, name, payload, static_cast<std::uint32_t>(payload.size()));
}

}  // namespace quenby::test

// PKG3 packages written out by hand in tests.
#pragma once

#include <string>

#include "support/files.h"

namespace quenby::test {

// A FILE entry: the tag, the name (length with its zero, the characters, the zero), the
// payload's size and the payload.
inline ByteBuilder& PKGEntry(ByteBuilder& b, const std::string& name, const Bytes& payload) {
  return b.Text("FILE")
      .U8(static_cast<std::uint8_t>(name.size() + 1))
      .Text(name)
      .U8(0)
      .U32(static_cast<std::uint32_t>(payload.size()))
      .Append(payload);
}

}  // namespace quenby::test

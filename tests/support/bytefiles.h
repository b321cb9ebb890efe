// Running readers and writers of binary formats over bytes held in a test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/files.h"
#include "support/files.h"

namespace quenby::test {

// Answers read(stream) for a file that holds `bytes`.
template <class Read>
auto ReadFromBytes(const Bytes& bytes, Read read) {
  TempDir dir;
  WriteBytes(dir / "in", bytes);
  TFileStream stream(dir / "in", TOpenMode::Read);
  return read(stream);
}

// The bytes that write(stream) puts into a new file; the write must answer true.
template <class Write>
Bytes WrittenBytes(Write write) {
  TempDir dir;
  {
    TFileStream stream(dir / "out", TOpenMode::Create);
    EXPECT_TRUE(write(stream));
  }
  return ReadBytes(dir / "out");
}

// Calls check(path, n) for a file holding the first n bytes of `bytes`, for every n short of
// the whole: a reader must survive a file cut anywhere.
template <class Check>
void ForEachTruncation(const Bytes& bytes, Check check) {
  TempDir dir;
  const AnsiString path = dir / "cut";
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE("cut at byte " + std::to_string(n));
    WriteBytes(path, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    check(path, n);
  }
}

}  // namespace quenby::test

// Temporary folders and byte-level file helpers for tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ansistring.h"

namespace quenby::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const AnsiString& Path() const { return path_; }
  // The path of `name` inside the folder ('/' separated).
  AnsiString operator/(const AnsiString& name) const { return path_ + "/" + name; }
  // Names of everything in the folder, sorted (to see that no temporary file stayed).
  std::vector<AnsiString> Names() const;

 private:
  AnsiString path_;
};

void WriteBytes(const AnsiString& path, const Bytes& bytes);
Bytes ReadBytes(const AnsiString& path);
void WriteText(const AnsiString& path, const std::string& text);
std::string ReadText(const AnsiString& path);

// Builds the bytes of a file by hand, little-endian.
class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint8_t v) { return Raw(&v, 1); }
  ByteBuilder& U16(std::uint16_t v) { return Le(v); }
  ByteBuilder& I16(std::int16_t v) { return Le(v); }
  ByteBuilder& U32(std::uint32_t v) { return Le(v); }
  ByteBuilder& I32(std::int32_t v) { return Le(v); }
  ByteBuilder& F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Le(bits);
  }
  // The characters without a terminating zero.
  ByteBuilder& Text(const std::string& s) { return Raw(s.data(), s.size()); }
  // `s` zero-padded to `size` bytes.
  ByteBuilder& Padded(const std::string& s, std::size_t size);
  ByteBuilder& Append(const Bytes& other) { return Raw(other.data(), other.size()); }
  ByteBuilder& Repeat(std::uint8_t v, std::size_t count) {
    bytes_.insert(bytes_.end(), count, v);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }
  operator const Bytes&() const { return bytes_; }

 private:
  template <class T>
  ByteBuilder& Le(T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bytes_.push_back(
          static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  ByteBuilder& Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
    return *this;
  }
  Bytes bytes_;
};

// Sets the user's decimal separator for its lifetime.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char separator);
  ~ScopedDecimalSeparator();

 private:
  char previous_;
};

}  // namespace quenby::test

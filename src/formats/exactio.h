// Exact-size transfers: every binary reader and writer moves its data in pieces that must
// arrive whole, and stops at the first piece that does not.
//
// CBinaryReader and CBinaryWriter put typed little-endian reads and writes on top, and answer
// the question every reader asks before it trusts a count taken from a file: can that many
// bytes still be read?
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/files.h"

namespace quenby {

// Move exactly n bytes; true only when all n moved.
bool ReadExact(int handle, void* buffer, int n);
bool WriteExact(int handle, const void* buffer, int n);
bool StreamReadExact(TFileStream& stream, void* buffer, int n);
bool StreamWriteExact(TFileStream& stream, const void* buffer, int n);

namespace detail {
template <class T>
T FromLittleEndian(T value) {
  if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    std::memcpy(&value, bytes, sizeof(T));
  }
  return value;
}
}  // namespace detail

// Typed little-endian reads from an open stream (a handle's stream included).
class CBinaryReader {
 public:
  explicit CBinaryReader(TFileStream& stream) : stream_(stream) {}

  bool Read(void* buffer, int n) { return StreamReadExact(stream_, buffer, n); }
  template <class T>
  bool Read(T& value) {
    static_assert(std::is_arithmetic_v<T>);
    T raw;
    if (!Read(&raw, sizeof(T))) return false;
    value = detail::FromLittleEndian(raw);
    return true;
  }
  // True when `n` more bytes are in the file.
  bool CanRead(std::int64_t n) const { return stream_.CanRead(n); }
  // True when `count` items of at least `bytesEach` bytes can still be in the file: a count
  // that fails this is damage, not a reason to allocate.
  bool CanHold(std::int64_t count, std::int64_t bytesEach) const {
    return count >= 0 && (bytesEach <= 0 || count <= Remaining() / bytesEach);
  }
  std::int64_t Remaining() const { return stream_.Size() - stream_.Position(); }
  bool AtEnd() const { return Remaining() <= 0; }
  std::int64_t Position() const { return stream_.Position(); }
  TFileStream& Stream() const { return stream_; }

 private:
  TFileStream& stream_;
};

// Typed little-endian writes to an open stream (a handle's stream included).
class CBinaryWriter {
 public:
  explicit CBinaryWriter(TFileStream& stream) : stream_(stream) {}

  bool Write(const void* buffer, int n) { return StreamWriteExact(stream_, buffer, n); }
  template <class T>
  bool Write(T value) {
    static_assert(std::is_arithmetic_v<T>);
    const T raw = detail::FromLittleEndian(value);
    return Write(&raw, sizeof(T));
  }
  std::int64_t Position() const { return stream_.Position(); }
  TFileStream& Stream() const { return stream_; }

 private:
  TFileStream& stream_;
};

// The handle-based formats read and write through the stream behind the handle: these run
// `read` (`write`) with a reader (writer) on it, and answer false for an invalid handle.
template <class Read>
bool ReadOnHandle(int handle, Read read) {
  TFileStream* stream = HandleStream(handle);
  if (!stream) return false;
  CBinaryReader in(*stream);
  return read(in);
}
template <class Write>
bool WriteOnHandle(int handle, Write write) {
  TFileStream* stream = HandleStream(handle);
  if (!stream) return false;
  CBinaryWriter out(*stream);
  return write(out);
}

// Fixed-width transfers on a handle, one exact-size call each.
bool FileReadDWord(int handle, std::uint32_t& value);
bool FileReadWord(int handle, std::uint16_t& value);
bool FileReadByte(int handle, std::uint8_t& value);
bool FileWriteDWord(int handle, std::uint32_t value);
bool FileWriteWord(int handle, std::uint16_t value);
bool FileWriteByte(int handle, std::uint8_t value);

}  // namespace quenby

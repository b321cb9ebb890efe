/*
 * Turns the byte counts returned by file and stream calls into a plain yes or no, and builds the
 * fixed-width handle calls on the typed reader and writer. Those give them little-endian order and
 * a false answer for an invalid handle.
 */
#include "formats/exactio.h"

namespace quenby {

bool ReadExact(int handle, void* buffer, int n) { return FileRead(handle, buffer, n) == n; }

bool WriteExact(int handle, const void* buffer, int n) { return FileWrite(handle, buffer, n) == n; }

bool StreamReadExact(TFileStream& stream, void* buffer, int n) {
  return stream.Read(buffer, n) == n;
}

bool StreamWriteExact(TFileStream& stream, const void* buffer, int n) {
  return stream.Write(buffer, n) == n;
}

namespace {

template <class T>
bool ReadHandleValue(int handle, T& value) {
  // The reader fills a temporary first, so `value` keeps its old content when the read fails.
  return ReadOnHandle(handle, [&value](CBinaryReader& in) { return in.Read(value); });
}

template <class T>
bool WriteHandleValue(int handle, T value) {
  return WriteOnHandle(handle, [value](CBinaryWriter& out) { return out.Write(value); });
}

}  // namespace

bool FileReadDWord(int handle, std::uint32_t& value) { return ReadHandleValue(handle, value); }
bool FileReadWord(int handle, std::uint16_t& value) { return ReadHandleValue(handle, value); }
bool FileReadByte(int handle, std::uint8_t& value) { return ReadHandleValue(handle, value); }
bool FileWriteDWord(int handle, std::uint32_t value) { return WriteHandleValue(handle, value); }
bool FileWriteWord(int handle, std::uint16_t value) { return WriteHandleValue(handle, value); }
bool FileWriteByte(int handle, std::uint8_t value) { return WriteHandleValue(handle, value); }

}  // namespace quenby

// Buffered binary files: `TFileStream` and the integer file handles that the handle-based
// formats use. Both buffer their data, so reading or writing one field is no system call.
// All paths go through ResolvePath, so Windows-made names work on any system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ansistring.h"

namespace quenby {

enum class TSeekOrigin { Begin, Current, End };
enum class TOpenMode { Read, Create, ReadWrite };

// A buffered binary file. Opening raises EFOpenError, creating EFCreateError; reads and writes
// answer the number of bytes moved, which is short at the end of the file or on a failure.
class TFileStream {
 public:
  TFileStream(const AnsiString& path, TOpenMode mode);
  ~TFileStream();
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  // Null instead of an exception when the file cannot be opened or created.
  static std::unique_ptr<TFileStream> TryOpen(const AnsiString& path, TOpenMode mode);

  int Read(void* buffer, int count);
  int Write(const void* buffer, int count);
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin);
  std::int64_t Position() const { return position_; }
  std::int64_t Size() const { return size_; }
  // True when at least `count` more bytes can be read: the question every reader asks before it
  // trusts a count or size taken from a file.
  bool CanRead(std::int64_t count) const { return count >= 0 && size_ - position_ >= count; }
  // Flushes and closes; false when any write or the flush failed. Idempotent.
  bool Close();
  bool Failed() const { return failed_; }
  const AnsiString& FileName() const { return path_; }

 private:
  TFileStream() = default;
  bool OpenFile(const AnsiString& path, TOpenMode mode);

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  AnsiString path_;
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  bool failed_ = false;
};

// Integer handles over the same buffered files, for the formats that move their data by
// handle. -1 is the invalid handle.
int FileOpen(const AnsiString& path, TOpenMode mode);
int FileCreate(const AnsiString& path);
int FileRead(int handle, void* buffer, int count);
int FileWrite(int handle, const void* buffer, int count);
std::int64_t FileSeek(int handle, std::int64_t offset, TSeekOrigin origin);
// Closes the handle; false when buffered data could not be written.
bool FileClose(int handle);
// The stream behind a handle (null for an invalid one), for size and position questions.
TFileStream* HandleStream(int handle);

// Makes every write fail once `bytes` more bytes were written, while it lives. Tests use it to
// see that a failed save loses nothing, and to count what a save writes so as to fail it at a
// chosen byte.
class TScopedWriteFailure {
 public:
  explicit TScopedWriteFailure(std::int64_t bytes);
  ~TScopedWriteFailure();
  TScopedWriteFailure(const TScopedWriteFailure&) = delete;
  TScopedWriteFailure& operator=(const TScopedWriteFailure&) = delete;

  // The bytes written since it was made (at most `bytes`).
  std::int64_t Written() const;

 private:
  std::int64_t previous_;
  std::int64_t bytes_;
};

// Reads a whole file into memory; false when it cannot be opened or read.
bool ReadWholeFile(const AnsiString& path, std::vector<char>& bytes);

}  // namespace quenby

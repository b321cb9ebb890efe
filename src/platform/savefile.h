// Every save goes through TSaveFile: it writes a temporary file beside the target and replaces
// the target only when everything was written, so a full disk or a failed write never loses
// the file the user had.
#pragma once

#include <cstddef>

#include "platform/ansistring.h"
#include "platform/files.h"

namespace quenby {

// The longest name a file system gives one entry of a folder, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;
// A save writes first to its target's name + ".~" + eight hexadecimal digits + ".tmp".
constexpr std::size_t kSaveTempSuffixBytes = 14;
// The longest file name a save can write, since its temporary name must fit as well.
constexpr std::size_t kMaxSavedNameBytes = kMaxFileNameBytes - kSaveTempSuffixBytes;

class TSaveFile {
 public:
  explicit TSaveFile(const AnsiString& target);
  // Abandons an uncommitted save: the temporary file is removed, the target untouched.
  ~TSaveFile();
  TSaveFile(const TSaveFile&) = delete;
  TSaveFile& operator=(const TSaveFile&) = delete;

  // Creates the temporary file; false when it cannot be created.
  bool Open();
  // The same, raising EFCreateError naming the target.
  void OpenOrThrow();
  // The open file, as a handle and as a stream (the same file).
  int Handle() const { return handle_; }
  TFileStream& Stream() const { return *HandleStream(handle_); }
  // Closes the file and puts it in the target's place; false (and the target as it was) when any
  // write, the close or the replacement failed.
  bool Commit();
  // Commit, raising EFCreateError naming the target when it fails.
  void CommitOrThrow();

  const AnsiString& Target() const { return target_; }

 private:
  void Abandon();

  AnsiString target_;
  AnsiString temp_;
  int handle_ = -1;
};

}  // namespace quenby

/*
 * Open creates the temporary file, the caller writes through its handle, and Commit closes it and
 * moves it over the target. An open handle_ or a non-empty temp_ means there is something to clean
 * up, which Abandon does at any stage.
 */
#include "platform/savefile.h"

#include "platform/exceptions.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace quenby {

namespace {

constexpr const char* kTempMark = ".~";
constexpr int kTempDigits = 8;
constexpr const char* kTempExtension = ".tmp";
static_assert(kSaveTempSuffixBytes == 2 + kTempDigits + 4);

}  // namespace

TSaveFile::TSaveFile(const AnsiString& target) : target_(ResolvePath(target)) {}

TSaveFile::~TSaveFile() { Abandon(); }

bool TSaveFile::Open() {
  Abandon();
  // A name no user file has, beside the target so that the final rename stays on one disk.
  for (int attempt = 0; attempt < 100 && handle_ < 0; ++attempt) {
    temp_ = target_ + kTempMark + IntToHex(static_cast<unsigned>(UniqueNumber()), kTempDigits) +
            kTempExtension;
    if (!FileExists(temp_)) handle_ = FileCreate(temp_);
  }
  if (handle_ < 0) temp_.clear();
  return handle_ >= 0;
}

void TSaveFile::OpenOrThrow() {
  if (!Open()) throw EFCreateError("Cannot create file \"" + ToDisplayPath(target_) + "\"");
}

bool TSaveFile::Commit() {
  if (handle_ < 0) return false;
  const bool written = FileClose(handle_);
  // Cleared whether or not the close succeeded, so that Abandon does not close the same handle
  // twice.
  handle_ = -1;
  if (!written || !ReplaceFile(temp_, target_)) {
    Abandon();
    return false;
  }
  // The temporary name is now the target, so forgetting it leaves the destructor nothing to
  // delete.
  temp_.clear();
  return true;
}

void TSaveFile::CommitOrThrow() {
  if (!Commit()) throw EFCreateError("Cannot write file \"" + ToDisplayPath(target_) + "\"");
}

void TSaveFile::Abandon() {
  if (handle_ >= 0) FileClose(handle_);
  handle_ = -1;
  if (!temp_.empty()) DeleteFile(temp_);
  temp_.clear();
}

}  // namespace quenby

/*
 * Buffered binary file access with 64-bit offsets, offered as stream objects and as integer
 * handles to streams that a table owns. Both ways open through TFileStream::OpenFile, and the
 * handle functions just look up the stream and forward to it. A write that falls short is
 * remembered in the stream, and Close reports it together with errors that show up when the buffer
 * is flushed. A global write budget, set for a scope by TScopedWriteFailure, makes writes fall
 * short after a chosen number of bytes.
 */
#include "platform/files.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "platform/exceptions.h"
#include "platform/paths.h"

namespace quenby {

namespace {

#ifdef _WIN32
int SeekFile(std::FILE* f, std::int64_t offset, int whence) { return _fseeki64(f, offset, whence); }
std::int64_t TellFile(std::FILE* f) { return _ftelli64(f); }
#else
int SeekFile(std::FILE* f, std::int64_t offset, int whence) { return fseeko(f, offset, whence); }
std::int64_t TellFile(std::FILE* f) { return ftello(f); }
#endif

constexpr std::size_t kBufferSize = 64 * 1024;
// Marks the budget as switched off: Write then neither checks it nor counts it down.
constexpr std::int64_t kNoWriteLimit = std::numeric_limits<std::int64_t>::max();

std::int64_t g_writeBudget = kNoWriteLimit;

// Numbers only go up and are not reused after a close, so an old handle finds nothing instead of
// another file.
struct HandleTable {
  std::map<int, std::unique_ptr<TFileStream>> open;
  int next = 1;
};

HandleTable& Handles() {
  // Built on first use, so handles also work while other global objects are being initialised.
  static HandleTable table;
  return table;
}

// Create empties an existing file; ReadWrite keeps its content and fails when there is none. The
// "b" keeps Windows from translating line ends.
const char* ModeText(TOpenMode mode) {
  switch (mode) {
    case TOpenMode::Read:
      return "rb";
    case TOpenMode::Create:
      return "wb";
    case TOpenMode::ReadWrite:
      return "r+b";
  }
  return "rb";
}

int Register(std::unique_ptr<TFileStream> stream) {
  // A failed open becomes -1 and uses up no number.
  if (!stream) return -1;
  auto& table = Handles();
  const int handle = table.next++;
  table.open.emplace(handle, std::move(stream));
  return handle;
}

}  // namespace

bool TFileStream::OpenFile(const AnsiString& path, TOpenMode mode) {
  path_ = ResolvePath(path);
  {
    // Creating a file changes its folder's listing.
    std::optional<TFolderChange> change;
    // The object lives to the end of the block and so spans the fopen, whether that succeeds or
    // not.
    if (mode != TOpenMode::Read) change.emplace(path_);
    file_ = std::fopen(path_.c_str(), ModeText(mode));
  }
  if (!file_) return false;
  // setvbuf must come before any other operation on the file, and the buffer must stay in place
  // until fclose. So buffer_ must not be resized while the file is open.
  buffer_.resize(kBufferSize);
  std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
  if (mode != TOpenMode::Create) {
    SeekFile(file_, 0, SEEK_END);
    size_ = TellFile(file_);
    SeekFile(file_, 0, SEEK_SET);
    // A file that cannot tell its position gives -1 and counts as empty.
    if (size_ < 0) size_ = 0;
  }
  return true;
}

TFileStream::TFileStream(const AnsiString& path, TOpenMode mode) {
  if (!OpenFile(path, mode)) {
    if (mode == TOpenMode::Create)
      throw EFCreateError("Cannot create file \"" + ToDisplayPath(path) + "\"");
    throw EFOpenError("Cannot open file \"" + ToDisplayPath(path) + "\"");
  }
}

// Closing here, before the members go, keeps buffer_ alive for the last flush.
TFileStream::~TFileStream() { Close(); }

std::unique_ptr<TFileStream> TFileStream::TryOpen(const AnsiString& path, TOpenMode mode) {
  std::unique_ptr<TFileStream> stream(new TFileStream());
  if (!stream->OpenFile(path, mode)) return nullptr;
  return stream;
}

int TFileStream::Read(void* buffer, int count) {
  if (!file_ || count <= 0) return 0;
  const auto got = std::fread(buffer, 1, static_cast<std::size_t>(count), file_);
  position_ += static_cast<std::int64_t>(got);
  return static_cast<int>(got);
}

int TFileStream::Write(const void* buffer, int count) {
  if (!file_ || count <= 0) return 0;
  std::int64_t allowed = count;
  if (g_writeBudget != kNoWriteLimit) {
    // With a budget of 10, a first write of 8 passes and leaves 2; a second write of 8 puts 2
    // bytes, leaves 0 and marks the stream as failed.
    allowed = std::min<std::int64_t>(count, std::max<std::int64_t>(g_writeBudget, 0));
    g_writeBudget -= allowed;
  }
  const auto put = std::fwrite(buffer, 1, static_cast<std::size_t>(allowed), file_);
  // Later complete writes do not clear the mark, so a caller may write a whole file and check just
  // Close.
  if (static_cast<int>(put) != count) failed_ = true;
  position_ += static_cast<std::int64_t>(put);
  // Overwriting inside the file leaves the size alone; only writing past the end raises it.
  if (position_ > size_) size_ = position_;
  return static_cast<int>(put);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  if (!file_) return -1;
  const int whence = origin == TSeekOrigin::Begin     ? SEEK_SET
                     : origin == TSeekOrigin::Current ? SEEK_CUR
                                                      : SEEK_END;
  if (SeekFile(file_, offset, whence) != 0) return -1;
  // Asked from the file because an offset may count from the current place or the end. A failed
  // seek leaves position_ unchanged.
  position_ = TellFile(file_);
  return position_;
}

bool TFileStream::Close() {
  // A repeated call gives the first result again, so the destructor may follow an explicit Close.
  if (!file_) return !failed_;
  if (std::fflush(file_) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

int FileOpen(const AnsiString& path, TOpenMode mode) {
  return Register(TFileStream::TryOpen(path, mode));
}

int FileCreate(const AnsiString& path) { return FileOpen(path, TOpenMode::Create); }

// The table keeps ownership: the pointer is valid until FileClose, and opening other files does
// not move the stream.
TFileStream* HandleStream(int handle) {
  auto& open = Handles().open;
  const auto it = open.find(handle);
  return it == open.end() ? nullptr : it->second.get();
}

int FileRead(int handle, void* buffer, int count) {
  TFileStream* stream = HandleStream(handle);
  // -1 means an unknown handle, while 0 means that nothing was read.
  return stream ? stream->Read(buffer, count) : -1;
}

int FileWrite(int handle, const void* buffer, int count) {
  TFileStream* stream = HandleStream(handle);
  return stream ? stream->Write(buffer, count) : -1;
}

std::int64_t FileSeek(int handle, std::int64_t offset, TSeekOrigin origin) {
  TFileStream* stream = HandleStream(handle);
  return stream ? stream->Seek(offset, origin) : -1;
}

bool FileClose(int handle) {
  auto& open = Handles().open;
  const auto it = open.find(handle);
  if (it == open.end()) return false;
  // Closed explicitly because the destructor, run by the erase, would drop the result.
  const bool ok = it->second->Close();
  open.erase(it);
  return ok;
}

TScopedWriteFailure::TScopedWriteFailure(std::int64_t bytes)
    : previous_(g_writeBudget), bytes_(bytes) {
  // The earlier budget is kept in previous_, so scopes can nest if they end in reverse order.
  g_writeBudget = bytes;
}

std::int64_t TScopedWriteFailure::Written() const {
  // What the budget has lost since the start: 10 given and 2 left means 8 written. An inner scope
  // still in force would distort this.
  return bytes_ - std::max<std::int64_t>(g_writeBudget, 0);
}

TScopedWriteFailure::~TScopedWriteFailure() { g_writeBudget = previous_; }

bool ReadWholeFile(const AnsiString& path, std::vector<char>& bytes) {
  auto stream = TFileStream::TryOpen(path, TOpenMode::Read);
  if (!stream) return false;
  bytes.resize(static_cast<std::size_t>(stream->Size()));
  // An empty file succeeds, as 0 bytes are asked for and read. A short read answers false but
  // leaves `bytes` at full size.
  return stream->Read(bytes.data(), static_cast<int>(bytes.size())) ==
         static_cast<int>(bytes.size());
}

}  // namespace quenby

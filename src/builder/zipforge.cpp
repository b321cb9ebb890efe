#include "builder/zipforge.h"

#include <algorithm>
#include <ctime>

#include <minizip/zip.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

constexpr int kStored = 0;
constexpr int kNoZip64 = 0;
// "Made by" MS-DOS (host 0) with version 2.0, the version that stored entries need.
constexpr uLong kMadeByDOS20 = 20;
constexpr std::int64_t kLocalHeaderSize = 30;
constexpr int kChunkSize = 1 << 20;
constexpr double kPercent = 100.0;
// Deeper than any game folder; reached only through a link that leads back to a folder above.
constexpr int kMaxFolderDepth = 64;
constexpr int kFirstDOSYear = 1980;
constexpr int kLastDOSYear = 2107;

// minizip writes through these into the open save file, so the archive gets the tool kit's
// buffered writes, its write failures and its replace-on-success.
voidpf OpenStream(voidpf opaque, const void*, int) { return opaque; }

uLong ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
  return static_cast<uLong>(
      static_cast<TFileStream*>(stream)->Read(buffer, static_cast<int>(size)));
}

// A failed write is not reported to minizip, which would leave part of its state unfreed on some
// of its error paths; the stream remembers the failure, and every call into minizip is followed
// by a look at it (TZipForge::Check).
uLong WriteStream(voidpf, voidpf stream, const void* buffer, uLong size) {
  static_cast<TFileStream*>(stream)->Write(buffer, static_cast<int>(size));
  return size;
}

ZPOS64_T TellStream(voidpf, voidpf stream) {
  return static_cast<ZPOS64_T>(static_cast<TFileStream*>(stream)->Position());
}

long SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  const TSeekOrigin from = origin == ZLIB_FILEFUNC_SEEK_CUR   ? TSeekOrigin::Current
                           : origin == ZLIB_FILEFUNC_SEEK_END ? TSeekOrigin::End
                                                              : TSeekOrigin::Begin;
  return static_cast<TFileStream*>(stream)->Seek(static_cast<std::int64_t>(offset), from) < 0 ? -1
                                                                                              : 0;
}

// The save file is closed by its commit.
int CloseStream(voidpf, voidpf) { return 0; }

int StreamError(voidpf, voidpf stream) {
  return static_cast<TFileStream*>(stream)->Failed() ? 1 : 0;
}

zipFile Handle(void* zip) { return static_cast<zipFile>(zip); }

// The entry time of a file: when it was last written, else the first day DOS times can hold.
tm_zip EntryTime(const AnsiString& path) {
  std::tm local{};
  local.tm_year = kFirstDOSYear - 1900;
  local.tm_mday = 1;
  FileModifiedTime(path, local);
  tm_zip out{};
  out.tm_year = static_cast<uInt>(std::clamp(local.tm_year + 1900, kFirstDOSYear, kLastDOSYear));
  out.tm_mon = static_cast<uInt>(local.tm_mon);
  out.tm_mday = static_cast<uInt>(local.tm_mday);
  out.tm_hour = static_cast<uInt>(local.tm_hour);
  out.tm_min = static_cast<uInt>(local.tm_min);
  out.tm_sec = static_cast<uInt>(local.tm_sec);
  return out;
}

// Raises EFormatLimit when an entry of `size` bytes named `entry` does not fit after `entries`
// entries ending at `offset`; answers where it would end.
std::int64_t CheckEntryFits(const AnsiString& entry, std::int64_t size, std::int64_t entries,
                            std::int64_t offset) {
  const AnsiString what = "\"" + entry + "\" does not fit in the archive: an archive without ZIP64";
  if (entries >= kZipMaxEntries) throw EFormatLimit(what + " holds at most 65,534 files.");
  const std::int64_t end =
      offset + kLocalHeaderSize + static_cast<std::int64_t>(entry.size()) + size;
  if (size > kZipMaxOffset || end > kZipMaxOffset)
    throw EFormatLimit(what + " holds at most 4 GB.");
  return end;
}

}  // namespace

struct TZipForge::SPending {
  AnsiString Path;
  AnsiString Entry;
  std::int64_t Size;
};

TZipForge::TZipForge() = default;

TZipForge::~TZipForge() { AbandonArchive(); }

void TZipForge::OpenArchive() {
  AbandonArchive();
  save_ = std::make_unique<TSaveFile>(FileName);
  save_->OpenOrThrow();
  zlib_filefunc64_def io{OpenStream, ReadStream,  WriteStream, TellStream,
                         SeekStream, CloseStream, StreamError, &save_->Stream()};
  zip_ = zipOpen2_64(save_->Target().c_str(), APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip_) {
    save_.reset();
    WriteFailed();
  }
  entries_ = 0;
  offset_ = 0;
}

void TZipForge::AddFiles(const std::vector<AnsiString>& masks) {
  if (!Active()) throw EFCreateError("The archive \"" + ToDisplayPath(FileName) + "\" is not open");
  try {
    Add(masks);
  } catch (...) {
    AbandonArchive();
    throw;
  }
}

void TZipForge::Add(const std::vector<AnsiString>& masks) {
  const std::vector<SPending> files = Collect(masks);
  std::int64_t entries = entries_, offset = offset_;
  double total = 0;
  for (const SPending& file : files) {
    offset = CheckEntryFits(file.Entry, file.Size, entries++, offset);
    total += static_cast<double>(file.Size) + 1;  // each file counts, also an empty one
  }
  double done = 0;
  for (const SPending& file : files)
    if (!Progress(done, total) || !Store(file, done, total)) return;
  Progress(total, total);
}

void TZipForge::CloseArchive() {
  if (!Active()) return;
  const bool closed = zipClose(Handle(zip_), nullptr) == ZIP_OK && !save_->Stream().Failed();
  zip_ = nullptr;
  buffer_ = {};
  const std::unique_ptr<TSaveFile> save = std::move(save_);
  if (!closed || !save->Commit()) WriteFailed();
}

void TZipForge::AbandonArchive() {
  if (zip_) zipClose(Handle(zip_), nullptr);  // frees minizip's state; the file is dropped
  zip_ = nullptr;
  save_.reset();
  buffer_ = {};
}

void TZipForge::Check(int result) const {
  if (result != ZIP_OK || save_->Stream().Failed()) WriteFailed();
}

void TZipForge::WriteFailed() const {
  throw EFCreateError("Cannot write file \"" + ToDisplayPath(FileName) + "\"");
}

bool TZipForge::IsArchiveItself(const AnsiString& path) const {
  const AnsiString real = NormalizePath(ResolvePath(path));
  return real == NormalizePath(save_->Target()) ||
         real == NormalizePath(save_->Stream().FileName());
}

std::vector<TZipForge::SPending> TZipForge::Collect(const std::vector<AnsiString>& masks) const {
  std::vector<SPending> files;
  for (const AnsiString& mask : masks) {
    const AnsiString folder = ExtractFilePath(mask);
    CollectFolder(JoinPath(BaseDir, folder), ExtractFileName(mask), ReplaceChar(folder, '\\', '/'),
                  0, files);
  }
  return files;
}

void TZipForge::CollectFolder(const AnsiString& folder, const AnsiString& pattern,
                              const AnsiString& entryFolder, int depth,
                              std::vector<SPending>& files) const {
  if (!DirectoryExists(folder)) return;
  if (depth > kMaxFolderDepth)
    throw EFileError("The folder \"" + ToDisplayPath(folder) + "\" lies more than " +
                     IntToStr(kMaxFolderDepth) + " folders deep; a link may lead back up.");
  for (const AnsiString& name : ListFolder(folder, pattern, TListKind::Files)) {
    const AnsiString path = JoinPath(folder, name);
    // Links that lead nowhere, and the archive being written, are left out.
    if (!FileExists(path) || IsArchiveItself(path)) continue;
    files.push_back({path, entryFolder + name, FileSizeOf(path)});
  }
  for (const AnsiString& name : ListFolder(folder, "*", TListKind::Folders))
    CollectFolder(JoinPath(folder, name), pattern, entryFolder + name + "/", depth + 1, files);
}

bool TZipForge::Progress(double done, double total) {
  bool cancel = false;
  // A file that grew since it was listed may carry `done` past `total`.
  const double percent = total > 0 ? std::min(done * kPercent / total, kPercent) : kPercent;
  if (OnOverallProgress) OnOverallProgress(percent, cancel);
  return !cancel;
}

bool TZipForge::Store(const SPending& file, double& done, double total) {
  if (OnFileProgress) OnFileProgress(file.Path);
  TFileStream in(file.Path, TOpenMode::Read);
  const std::int64_t size = in.Size();
  const std::int64_t end = CheckEntryFits(file.Entry, size, entries_, offset_);

  zip_fileinfo info{};
  info.tmz_date = EntryTime(file.Path);
  Check(zipOpenNewFileInZip4_64(Handle(zip_), file.Entry.c_str(), &info, nullptr, 0, nullptr, 0,
                                nullptr, kStored, 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByDOS20, 0, kNoZip64));
  buffer_.resize(kChunkSize);
  bool keepGoing = true;
  for (std::int64_t left = size; left > 0;) {
    const int count = static_cast<int>(std::min<std::int64_t>(left, kChunkSize));
    if (in.Read(buffer_.data(), count) != count)
      throw EFOpenError("Cannot read file \"" + ToDisplayPath(file.Path) + "\"");
    Check(zipWriteInFileInZip(Handle(zip_), buffer_.data(), static_cast<unsigned>(count)));
    left -= count;
    done += count;
    // A stop keeps the file whole: it takes effect once the file is stored.
    if (!Progress(done, total)) keepGoing = false;
  }
  Check(zipCloseFileInZip(Handle(zip_)));
  ++entries_;
  offset_ = end;
  done += 1;
  return keepGoing;
}

}  // namespace quenby

// TZipForge: writes ZIP archives of stored (uncompressed) entries, the form of the game's ".ar"
// archives, file by file, with progress and a way to stop.
//
// Archive layout (little-endian), without ZIP64:
//   per entry, in the order added:
//     local header  "PK\3\4", u16 version needed, u16 flags (0), u16 method (0 = stored),
//                   u16 DOS time, u16 DOS date, u32 CRC-32, u32 size, u32 size again,
//                   u16 name length, u16 extra length (0), the name
//     the file's bytes, unchanged
//   central directory: per entry "PK\1\2" with the same fields, the local header's offset and
//     the name
//   end record "PK\5\6": entry count, the directory's size and offset
// Entry names are paths below the base folder with '/' between folders, as the format demands,
// in the bytes the file system gives. Each entry has the time of its file's last write.
//
// Without ZIP64 an archive holds at most 65,534 entries, and no entry may begin or end 4 GB or
// more into the archive; an addition that would not fit raises EFormatLimit before it writes
// anything.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ansistring.h"

namespace quenby {

class TSaveFile;

// The most entries and the largest offset an archive without ZIP64 can record.
inline constexpr std::int64_t kZipMaxEntries = 0xFFFE;
inline constexpr std::int64_t kZipMaxOffset = 0xFFFFFFFE;

class TZipForge {
 public:
  TZipForge();
  // An archive still open is abandoned: its file is removed and an older archive stays.
  ~TZipForge();
  TZipForge(const TZipForge&) = delete;
  TZipForge& operator=(const TZipForge&) = delete;

  // The archive to write, and the folder that entry names are relative to.
  AnsiString FileName;
  AnsiString BaseDir;

  // Progress of the current addition, 0 to 100, before each file, after every megabyte stored
  // and after each file. Setting `cancel` ends the addition once the file being stored is
  // complete, so every entry in the archive is whole.
  std::function<void(double percent, bool& cancel)> OnOverallProgress;
  // A file is about to be stored; `fileName` is its path on disk.
  std::function<void(const AnsiString& fileName)> OnFileProgress;

  // Starts a new archive beside FileName (FileName itself is replaced only by CloseArchive).
  // Raises EFCreateError when it cannot be created.
  void OpenArchive();
  // Adds, in the order of the masks, the files that each mask names below BaseDir ("city\*.*":
  // the files of "city" matching "*.*", then those of its sub-folders, each folder in name
  // order, recursively). A folder that does not exist adds nothing. The archive's own file is
  // never added. Raises EFormatLimit, before anything of this addition is written, when it
  // would not fit; EFileError when a file cannot be read or the archive cannot be written. Any
  // error abandons the archive.
  void AddFiles(const std::vector<AnsiString>& masks);
  // Finishes the archive and puts it in FileName's place. Raises EFCreateError when that
  // fails, abandoning the archive (FileName then stays as it was).
  void CloseArchive();
  // Ends the archive without writing it: nothing of it is left and FileName stays as it was.
  void AbandonArchive();

  bool Active() const { return zip_ != nullptr; }
  // Entries added since the archive was opened.
  std::int64_t EntryCount() const { return entries_; }

 private:
  struct SPending;
  std::vector<SPending> Collect(const std::vector<AnsiString>& masks) const;
  void CollectFolder(const AnsiString& folder, const AnsiString& pattern,
                     const AnsiString& entryFolder, int depth, std::vector<SPending>& files) const;
  bool IsArchiveItself(const AnsiString& path) const;
  // False when a cancel asked to stop after this file.
  bool Store(const SPending& file, double& done, double total);
  bool Progress(double done, double total);
  void Add(const std::vector<AnsiString>& masks);
  // Raises when a call into minizip or a write of the archive failed.
  void Check(int result) const;
  [[noreturn]] void WriteFailed() const;

  std::unique_ptr<TSaveFile> save_;
  void* zip_ = nullptr;  // minizip's handle
  std::int64_t entries_ = 0;
  std::int64_t offset_ = 0;  // where the next entry begins
  std::vector<char> buffer_;
};

}  // namespace quenby

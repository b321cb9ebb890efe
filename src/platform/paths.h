// File names and folders.
//
// Game folders are made on Windows and must work on any system: both separators are accepted,
// ".." is resolved by text (so "geometry\..\bound" works without a "geometry" folder), and a
// name that does not exist as written is looked up ignoring letter case, folder by folder.
// Folder listings are cached and re-read only when a folder changes, so thousands of look-ups
// in a folder of thousands of files stay cheap.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/ansistring.h"

namespace quenby {

bool IsPathDelimiter(char c);

// Up to and including the last separator ("city\" of "city\a.psdl").
AnsiString ExtractFilePath(std::string_view path);
// The folder without its trailing separator.
AnsiString ExtractFileDir(std::string_view path);
AnsiString ExtractFileName(std::string_view path);
// The extension with its dot (".psdl"), or empty.
AnsiString ExtractFileExt(std::string_view path);
AnsiString ChangeFileExt(std::string_view path, std::string_view extension);
AnsiString IncludeTrailingPathDelimiter(std::string_view path);
// Joins a folder and a name with one separator.
AnsiString JoinPath(std::string_view folder, std::string_view name);

// '/' separators, "." dropped and ".." resolved against the text before it.
AnsiString NormalizePath(std::string_view path);
// The path as it exists on disk, each missing component matched ignoring case. Components that
// match nothing are kept as written.
AnsiString ResolvePath(std::string_view path);
// The one form in which a path reaches the user, in messages, captions and lists: "." and ".."
// resolved as NormalizePath does, the system's separators throughout, a trailing separator
// kept. The files written and the paths opened keep their own form.
AnsiString ToDisplayPath(std::string_view path);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// True when the entry itself is a symbolic link, to a file or a folder, whether or not what it
// points at exists. Commands that empty a folder never follow one.
bool IsLink(std::string_view path);
// True for an ordinary file that is no link: the only kind of entry a folder clean-up deletes.
bool IsPlainFile(std::string_view path);
// Size in bytes, -1 when the file does not exist.
std::int64_t FileSizeOf(std::string_view path);
// When the file or folder was last written, in the user's local time; false when it does not
// exist.
bool FileModifiedTime(std::string_view path, std::tm& local);

bool DeleteFile(std::string_view path);
// Never replaces an existing file: false when `to` exists.
bool RenameFile(std::string_view from, std::string_view to);
// Replaces `to` when it exists; used only to commit a finished save.
bool ReplaceFile(std::string_view from, std::string_view to);
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);
bool CreateDir(std::string_view path);
bool ForceDirectories(std::string_view path);

// What a listing returns.
enum class TListKind { Files, Folders, Both };

// Names (without folder) in `folder` that match `mask` ignoring case, in name order. "*" and "?"
// are wildcards; "*.*" also matches names without a dot.
std::vector<AnsiString> ListFolder(std::string_view folder, std::string_view mask,
                                   TListKind kind = TListKind::Files);
// True when `name` matches a mask of "*" and "?" ignoring case.
bool MatchesMask(std::string_view name, std::string_view mask);

// Forgets every cached folder listing.
void ForgetFolderListings();

// Spans one change that this tool kit makes to the entry `path` (creating, replacing or removing
// a file or folder). When the folder's cached listing was current before the change, it is
// brought up to date for that one entry afterwards instead of being read again, so saving many
// files into one large folder does not list the folder once for each; otherwise it is dropped.
class TFolderChange {
 public:
  explicit TFolderChange(std::string_view path);
  ~TFolderChange();
  TFolderChange(const TFolderChange&) = delete;
  TFolderChange& operator=(const TFolderChange&) = delete;

 private:
  AnsiString path_;
  AnsiString folder_;
  bool current_ = false;
};

}  // namespace quenby

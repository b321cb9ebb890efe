/*
 * Packs a game folder's data folders through a TZipForge whose events are bound to the caller's
 * progress sink and stop flag for one call, and finds that game folder by walking up from a city's
 * path.
 */
#include "builder/cityarchive.h"

#include "platform/paths.h"

namespace quenby {

namespace {

constexpr char kCityFolder[] = "city";

// A root ("/", "D:\") keeps its separator.
AnsiString WithoutTrailingSeparators(AnsiString path) {
  // The size test keeps "/" and the colon test keeps "D:\", while "D:\Game\\" becomes "D:\Game".
  while (path.size() > 1 && IsPathDelimiter(path.back()) && path[path.size() - 2] != ':')
    path.pop_back();
  return path;
}

// Leaves the archive's events pointing at nothing once a packing ends, however it ends.
struct SEventsScope {
  TZipForge& zip;
  ~SEventsScope() {
    zip.OnOverallProgress = nullptr;
    zip.OnFileProgress = nullptr;
  }
};

}  // namespace

bool PackCityArchive(TZipForge& zip, const AnsiString& baseDir, const AnsiString& archive,
                     IArchiveProgress* progress, const bool& stop) {
  const SEventsScope scope{zip};
  // The flag is captured by reference and read after the report, so a stop set during the report
  // cancels at this same step.
  zip.OnOverallProgress = [progress, &stop](double percent, bool& cancel) {
    if (progress) progress->OverallProgress(percent);
    if (stop) cancel = true;
  };
  zip.OnFileProgress = [progress](const AnsiString& fileName) {
    if (progress) progress->FileProgress(fileName);
  };
  zip.BaseDir = baseDir;
  zip.FileName = archive;
  zip.OpenArchive();
  zip.AddFiles({kCityArchiveMasks.begin(), kCityArchiveMasks.end()});
  zip.CloseArchive();
  return !stop;
}

AnsiString ArchiveBaseFolder(const AnsiString& dir) {
  const AnsiString path = WithoutTrailingSeparators(dir);
  // The walk starts at the innermost folder, so the last "city" wins: D:\Game\city\old fails on
  // "old", matches "city" and gives D:\Game. An empty name or an unchanged parent ends it at the
  // root.
  for (AnsiString folder = path;;) {
    const AnsiString name = ExtractFileName(folder);
    if (name.empty()) break;
    if (SameText(name, kCityFolder)) return WithoutTrailingSeparators(ExtractFileDir(folder));
    const AnsiString parent = WithoutTrailingSeparators(ExtractFileDir(folder));
    if (parent == folder) break;
    folder = parent;
  }
  return ExtractFileDir(path);
}

}  // namespace quenby

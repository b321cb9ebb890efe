// A city's ".ar" archive: the ten data folders of a game folder packed into one ZIP archive of
// stored entries (zipforge.h gives the layout), whose entry names are the paths below the game
// folder, such as city/mycity.psdl and city/mycity/props.pathset.
#pragma once

#include <array>

#include "builder/zipforge.h"
#include "platform/ansistring.h"

namespace quenby {

// The folders an archive packs, each with everything below it, in this order.
inline constexpr std::array<const char*, 10> kCityArchiveMasks = {
    "anim\\*.*", "aud\\*.*",  "bound\\*.*", "city\\*.*",    "geometry\\*.*",
    "jpg\\*.*",  "race\\*.*", "scene\\*.*", "texture\\*.*", "tune\\*.*"};

// Where the packer reports while it works.
class IArchiveProgress {
 public:
  virtual ~IArchiveProgress() = default;
  // Share of the packing done, 0 to 100.
  virtual void OverallProgress(double percent) = 0;
  // A file is about to be stored; `fileName` is its path on disk. The archive window lets
  // pending window messages run here, so that its Stop button works.
  virtual void FileProgress(const AnsiString& fileName) = 0;
};

// Packs the data folders below `baseDir` into `archive` through `zip`, which is open while it
// runs. `stop` is read at every progress step: once it is set, the file being stored is
// completed, nothing more is added and the archive is closed, holding what was stored. Folders
// that do not exist add nothing. Answers false when stopped, true when everything was packed.
// Raises the errors of TZipForge; an older archive of that name then stays as it was, and the
// archive is no longer open.
bool PackCityArchive(TZipForge& zip, const AnsiString& baseDir, const AnsiString& archive,
                     IArchiveProgress* progress, const bool& stop);

// The game folder to pack after building a city whose street layout lies in `dir`: the folder
// that holds the last folder of `dir` named "city" (in any letter case), without a trailing
// separator (D:\Game\city\ gives D:\Game). When no folder of `dir` is named "city", the parent
// of `dir`.
AnsiString ArchiveBaseFolder(const AnsiString& dir);

}  // namespace quenby

// The folder work of a city build: emptying the city's texture and geometry folders, and
// copying the modeller's source textures into the game's texture folder with the city's prefix.
//
// Both only ever touch plain files directly inside the folder they are given: sub-folders,
// links and other special entries are left alone, and a folder that is itself a link is not
// emptied, so a build never deletes anything outside the game's own folders.
#pragma once

#include <vector>

#include "platform/ansistring.h"

namespace quenby {

// One line of the import window's material list: a material's texture name in lower case, and
// whether that texture takes the city's prefix. Line i is material i.
struct SMaterialLine {
  AnsiString Texture;
  bool Prefixed = true;
};

// Deletes every plain file of `folder` whose name does not begin with "." (no sub-folders, no
// links). Answers a line for each file that could not be deleted, and one line naming the
// folder when it is a link and was left alone; empty when all went well (also for a folder that
// does not exist).
std::vector<AnsiString> DeleteFilesInDir(const AnsiString& folder);

// Copies `source` to `destination`, replacing a file there. False when the copy failed.
bool CopyFileOverwrite(const AnsiString& source, const AnsiString& destination);

// One copy of a source texture: the file's name in the source folder, and the name it is copied
// under.
struct STextureCopy {
  AnsiString Name;
  AnsiString CopyName;
};

// The copies that CopyTexturesWithPrefix makes of the textures of `source`, in its order, so
// that a build can refuse a name it could not copy under before it empties anything.
std::vector<STextureCopy> TextureCopies(const AnsiString& source, const AnsiString& prefix,
                                        const std::vector<SMaterialLine>& materials);

// Copies the textures of `source` into `target`. For each plain file, in name order, skipping
// names that begin with ".": base = the name up to its first "." in lower case, ext = the name
// from its last ".".
//   - When `source` holds base + "-0001" + ext, the file is not copied (the numbered file is
//     the texture the game uses).
//   - Otherwise, for every material line that begins with base, the file is copied as
//     prefix + name when the line is prefixed, and under its own name when not, so one file
//     may be copied under both names.
//   - When no line begins with base (also when base is empty), it is copied as prefix + name.
// An existing target file is replaced. Answers a line for each copy that failed.
std::vector<AnsiString> CopyTexturesWithPrefix(const AnsiString& source, const AnsiString& target,
                                               const AnsiString& prefix,
                                               const std::vector<SMaterialLine>& materials);

}  // namespace quenby

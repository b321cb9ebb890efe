// What the file browser shows for a file of the game's data folder: the kind its extension
// chooses, the text page of the dumped and plain-text kinds, and where a material's texture
// and a preview model's textures are looked for. No window is needed for any of it.
#pragma once

#include <vector>

#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby {

// The browser's handling of a file, chosen by its extension in any letter case.
enum class TBrowserFileKind {
  None,      // shown nowhere
  Scene3DS,  // ".3ds": 3D preview, convertible to a package
  Package,   // ".pkg": 3D preview, exportable to ASE, structure dump on request
  TER,       // ".ter": text dump
  BBND,      // ".bbnd": text dump
  Mtx,       // ".mtx": text dump
  Text,      // the game's text files (".bnd", ".aimap_p", ".txt", ".cinfo", ...): shown as read
  Image,     // ".tga", ".jpg", ".tex": decoded and shown as a picture
};

TBrowserFileKind BrowserFileKind(const AnsiString& path);

// What the text page shows of a TER, BBND, ".mtx" or text file below its path: the dump, or
// the file's own lines. A dump shows whatever was read, also of a damaged file (fields that
// were not reached keep their defaults); a text file that cannot be read raises EFOpenError.
// Any other kind gives no lines.
TStringList BrowserTextLines(TBrowserFileKind kind, const AnsiString& path);

// The folders a preview model's textures are searched in, in order: "..\texture\",
// "..\jpg\", "texture\", "jpg\" and "_texture\" of the model's folder, then the folder itself.
// `modelFolder` ends with a separator.
TStringList PreviewTextureFolders(const AnsiString& modelFolder);

// The files that may hold the texture `name` of a material, in the order they are tried, for
// the folder `base` (ending with a separator): the name with ".tex", ".tga" and ".jpg" and
// alone in the folder itself, then in "..\texture\" (".tex", ".tga", alone), "..\jpg\"
// (".jpg"), "texture\" (".tex", ".tga", alone), "jpg\" (".jpg") and "_texture\" (".tex",
// ".tga", alone).
std::vector<AnsiString> MaterialTextureCandidates(const AnsiString& base, const AnsiString& name);
// The first candidate that exists; empty when none does.
AnsiString FindMaterialTexture(const AnsiString& base, const AnsiString& name);

}  // namespace quenby

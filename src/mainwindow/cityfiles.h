// Where the files of a city lie. A city is found from its street layout: its folder (the city
// folder) and its name (the layout's file name without ".psdl"). The companion files and the
// shared folders of the game's data folder are reached from there with "..\" steps, written
// with backslashes as the game writes them; the file functions accept them on every system.
#pragma once

#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby {

// The companion layers that a city may have besides its street layout.
enum class TCityLayer { Inst, Props, Decals, Aimap, BaiTxt };

// The folder of a street layout, always ending in a separator.
AnsiString CityDirOf(const AnsiString& psdlFile);
// The layout's file name without its last five characters (".psdl").
AnsiString CityNameOf(const AnsiString& psdlFile);

// The street layout itself and its backup.
AnsiString CityPSDLFile(const AnsiString& cityDir, const AnsiString& cityName);
AnsiString CityBackupFile(const AnsiString& cityDir, const AnsiString& cityName);
// The file of a companion layer:
//   Inst    <dir><name>.inst
//   Props   <dir><name>\props.pathset
//   Decals  <dir><name>\decals.pathset
//   Aimap   <dir>..\race\<name>\roam.aimap_p
//   BaiTxt  <dir><name>_bai.txt
AnsiString CityLayerFile(TCityLayer layer, const AnsiString& cityDir, const AnsiString& cityName);

// The folder of the model packages ("..\geometry\"), and the package of a model.
AnsiString GeometryDir(const AnsiString& cityDir);
AnsiString PackageFile(const AnsiString& cityDir, const AnsiString& package);
// The tuning file that holds a prop's centre of gravity ("..\tune\banger\<name>.dgBangerData").
AnsiString BangerFile(const AnsiString& cityDir, const AnsiString& package);
// Where textures are searched, in order: "..\texture\", "..\jpg\" and the city folder.
TStringList TextureFolders(const AnsiString& cityDir);

}  // namespace quenby

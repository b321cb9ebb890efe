// The folders and starter files of a new city: what the game needs to list a city in its menu
// and open it, before anything is built into it.
//
// With P the city folder (ending in a separator) and B the city's base name:
//   P, then P + "_texture", "bound", "city", "city\" + B, "geometry", "jpg", "race", "texture",
//   "tune"
//   P + "city\" + B + ".psdl"     an empty street layout
//   P + "city\" + B + ".aimap"    the police and ambient map (traffic, pedestrians, lights)
//   P + "city\" + B + ".sky"      the sky description
//   P + "tune\" + B + ".cinfo"    the race info: the name in the menu and the race folders
//   P + "jpg\" + B + "_roam.jpg"  the 640 x 480 title image
// Text files are lines ended by CR LF, replacing files of the same name.
#pragma once

#include <functional>
#include <vector>

#include "platform/ansistring.h"
#include "platform/progress.h"
#include "platform/stringlist.h"

namespace quenby {

// Size of the title image in pixels.
inline constexpr int kRoamImageWidth = 640;
inline constexpr int kRoamImageHeight = 480;

// What the new city is made of, as the user typed it.
struct SNewCity {
  AnsiString CityPath;  // the city folder; a missing trailing separator is added
  AnsiString BaseName;  // base of every starter file name
  AnsiString CityName;  // the name the game's menu shows
};

// The city folder and its nine sub-folders, in the order they are made. `cityPath` ends in a
// separator.
std::vector<AnsiString> CityFolders(const AnsiString& cityPath, const AnsiString& baseName);

// The lines of the starter files.
TStringList CityAimapLines();
TStringList CitySkyLines();
TStringList CityCinfoLines(const AnsiString& cityName, const AnsiString& baseName);

// Write the starter text files; EFCreateError when a file cannot be written (the old one stays).
void WriteCityAimap(const AnsiString& path);
void WriteCitySky(const AnsiString& path);
void WriteCityCinfo(const AnsiString& path, const AnsiString& cityName, const AnsiString& baseName);

// Draws and saves the title image of `cityName` at `path`; raises EFCreateError when it cannot
// be written. The windows draw it with their toolkit's fonts.
using TRoamImageWriter = std::function<void(const AnsiString& path, const AnsiString& cityName)>;

// Creates the city's folders and starter files, in the order of the table above, adding each
// step's text to `console` before the step, and an empty line and "Done" at the end. Raises
// EUnsafeName, before anything is made, for a base name that is empty or would reach outside
// its folders; EFCreateError, leaving the command at that step, for a folder or file that cannot
// be made (the steps before it stay done). Existing starter files are replaced; other files in
// the folders stay.
void CreateCityStructure(const SNewCity& city, IProgress* console,
                         const TRoamImageWriter& writeRoamImage);

}  // namespace quenby

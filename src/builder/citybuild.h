// Building a whole city from a modelled scene: every file of the city, in a fixed order, from
// the scene that the import window opened and sorted (names cut to the naming convention,
// textures without extension; scenesort.h).
//
// The city's street layout DIR + CITY + ".psdl" names everything: DIR is its folder (the game's
// "city" folder) and CITY its name. The build writes, as its options say:
//   DIR..\texture\            emptied, then the source textures of DIR..\_texture\ copied in
//   DIR CITY _bai.txt         the road-network text, and from it DIR CITY .bai (with _log.txt)
//   DIR CITY .psdl, .lmap     the street layout and its lightmap
//   DIR..\geometry\           emptied; hudmap_CITY.pkg and one PREFIX NAME .pkg per high body
//   DIR..\bound\              PREFIX NAME _BOUND.bnd beside each package
//   DIR CITY .inst            the objects, their trees and their blocks
//   DIR CITY \props.pathset   the props, with default tuning files in DIR..\tune\banger
//   DIR CITY \decals.pathset  the decals
//   DIR..\race\CITY\roam.aimap and roam.aimap_p, the police maps
//
// Progress goes to the sink one line per step. A file that could not be written, copied or
// deleted does not stop the build: it is named in a line and in the result, and the build ends
// without "Done". Exceptions of the generators (a file that cannot be created, a value a format
// cannot hold) end the build where they arise, after a line that names them.
#pragma once

#include <vector>

#include "builder/buildfiles.h"
#include "model/model3d.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

// The build's choices: the import window's controls.
struct SCityBuildOptions {
  // The city's street-layout file as the user chose it; its folder is the game's "city" folder.
  AnsiString PsdlPath;
  // The object and texture prefix as typed; the build appends "_" (CompletePrefix).
  AnsiString Prefix;
  // One line per scene material, in material order.
  std::vector<SMaterialLine> Materials;

  bool CreatePSDL = true;   // street layout
  bool CreateBai = true;    // road-network text and route map (with the street layout)
  bool CreateLMAP = false;  // lightmap (with the street layout)
  bool CreateMap = false;   // overview-map model (with the street layout)

  bool ClearGeometry = true;  // delete the old packages first
  bool Overwrite = true;      // replace packages that exist
  bool CreateBodies = false;  // lower bodies copied from higher ones where the scene has none
  bool AutoBound = true;      // an object without a bound is its own bound

  bool CreateInst = true;
  bool GenerateTrees = true;  // trees on the ground objects (with the object list)
  float TreeYOffset = 0.15f;  // how far the trees sink into the ground
  float TreeThreshold = 50;   // ground triangles are divided until smaller than this area
  char AliasLetter = 'H';     // links are turned against the high body ('H') or bound ('B')

  bool CreatePathset = true;  // props
  bool CreateDecals = true;
  bool RoamFile = true;  // police maps
};

// What the build could not do, one line per file, in the order it happened.
struct SCityBuildResult {
  std::vector<AnsiString> Failures;
  bool Succeeded() const { return Failures.empty(); }
};

// The folder and name a street-layout file gives a city: DIR with its trailing separator, and
// the file name less ".psdl".
struct SCityPaths {
  AnsiString Dir;
  AnsiString City;
};
SCityPaths CityPathsOf(const AnsiString& psdlPath);

// The prefix with "_" appended when it is not empty and does not end in one.
AnsiString CompletePrefix(const AnsiString& prefix);

// The texture name each scene material will carry, in material order: prefix + its texture
// when its material line is prefixed, else its texture as it is.
std::vector<AnsiString> PrefixedTextures(const C3DModel& scene,
                                         const std::vector<SMaterialLine>& materials,
                                         const AnsiString& prefix);

// Raises, before the build changes any file, everything a writer of the build would refuse
// under these options, and nothing that no writer ticked would meet, computed from the names the
// build will make (the completed prefix, the city name, object names, the textures as
// PrefixedTextures names them):
//   - EUnsafeName for a prefix, city name or object name that cannot become part of a file
//     name where a writer joins it to one, for a city name too long for its folder, and for a
//     file name of the city, a package, a bound or a tuning file that could not be saved, or
//     of a source texture's prefixed copy (safename.h);
//   - EFormatLimit for what a file cannot store: street meshes giving the layout more vertices
//     than it can refer to, texture names over 254 characters (every texture in the street
//     layout, those the packages' bodies use in their shaders), package names over 126
//     characters (object list, its trees), path names over 32 characters (props, decals);
//   - EConvertError for a numbered street mesh whose number does not read;
//   - Exception for an area threshold that is not above 0 or would plant too many trees.
// With the street layout, its meshes are cleaned first as the layout cleans them (which
// changes the scene, not what the build makes of it).
void CheckCityBuild(C3DModel& scene, const SCityBuildOptions& options);

// Builds the city (CheckCityBuild first). The scene is changed on the way (prefixed textures,
// centred meshes, lifted props) and must be opened again for another build; emptying it is the
// caller's.
SCityBuildResult BuildCity(C3DModel& scene, const SCityBuildOptions& options, IProgress* progress);

// Lifts the props (names beginning 'B' or 'R') to pivot at half their height, then exports
// every high-detail object (P, T, B or R, then 'H', and longer than 2 characters) as a package
// with its bound into `geometryFolder`, made when missing, after the line
// "Creating PKG file (i of n) : " + prefix + name + "...". Answers a line for each package that
// could not be written.
std::vector<AnsiString> CreatePKGFiles(C3DModel& scene, const AnsiString& geometryFolder,
                                       bool overwrite, IProgress* progress,
                                       const AnsiString& prefix, bool additionalBodies,
                                       bool autoBound);

// The closing box of a build: "Operation completed." or the problems, the first few named.
AnsiString CityBuildSummary(const SCityBuildResult& result);

}  // namespace quenby

// A modelled city scene as the city builder takes it in: object names cut to the naming
// convention, texture names without their extension, and every object sorted by its name into
// the lists that the import window shows.
//
// The naming convention is the contract between the modeller and every generator of the
// builder. Names are cut before their first "_" and compared exactly (upper case); the first
// rule that matches decides:
//
//   rule  name                                             list      meaning
//   1     "CW", "SW", "IS" or "GT" + at least one more     PSDL      crosswalk, sidewalk,
//                                                                    intersection, ground
//   2     exactly "SIDE", "ROAD", "ROADS" or "GROUND"      PSDL      street-layout objects
//   3     "IP" + anything                                  PSDL      passed over by the street-
//                                                                    layout generator
//   4     exactly "DECAL"                                  Objects   decals
//   5     "COP" + at least one more                        Cops      police cars
//   6     shorter than 3 characters                        Unknown
//   7     P, T, B or R, then H, M, L, V or B               Objects   models: Placed objects,
//                                                                    Trees, props (B, R turned
//                                                                    at random); High, Medium,
//                                                                    Low, Very low body, Bound
//   8     P, T, B or R, then A                             Links     further copies of a model
//   9     anything else                                    Unknown
//
// What follows the two letters of rules 7 and 8 identifies the model: PH12, PM12 and PB12 are
// the high body, medium body and bound of model 12, PA12 a further copy of it.
#pragma once

#include <vector>

#include "model/model3d.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

enum class TSceneList { PSDL, Objects, Links, Unknown, Cops };

// The list an object name belongs to.
TSceneList SceneListOf(const AnsiString& name);

// The lines of the import window's lists, one per object in scene order (an object name that
// occurs several times gives several lines).
struct SSceneLists {
  std::vector<AnsiString> PSDL;     // "IP" objects as the name + "(ignored)"
  std::vector<AnsiString> Objects;  // a decal as "DECAL(" + its first face's texture + ")"
  std::vector<AnsiString> Links;
  std::vector<AnsiString> Unknown;
  std::vector<AnsiString> Cops;
};

SSceneLists SortSceneObjects(const C3DModel& scene);

// Every high-detail prop line ("BH...") of `objects` whose bound (the same with 'B' second) is
// not a line of `objects`, compared ignoring case; in list order.
std::vector<AnsiString> MissingBounds(const std::vector<AnsiString>& objects);

// Every mesh whose name holds "_" keeps only what comes before its first "_".
void FilterObjectNames(C3DModel& scene);
// Every material's texture loses its extension: from its last "." after the last folder
// separator; a name without one stays.
void FilterTextureNames(C3DModel& scene);

// Empties `scene` and reads the city scene at `path` into it: a name ending in ".3ds" (any
// case) as 3DS, every other one as ASE after a message box that warns of its limits; then the
// names are cut and the normals computed, with a progress line for each step. A file that
// cannot be read raises as its reader does, the scene then empty.
void LoadCityScene(const AnsiString& path, C3DModel& scene, IProgress* progress);

// The count lines that close the opening of a scene, then "Done" and an empty line.
std::vector<AnsiString> SceneCountLines(const SSceneLists& lists, int materials);

}  // namespace quenby

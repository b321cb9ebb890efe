// Links: further placements of a model. An object whose second letter is 'A' (PA12, BA12) is
// another copy of the model with the same number, placed where it lies and turned as it is
// turned relative to the model's alias object: the object of that number whose second letter is
// the alias letter ('H' for the high body, 'B' for the bound: PH12 or PB12, BH12 or BB12).
//
// Turns are measured on the first corner of each object's first face, relative to its own
// centre, by the heading convention of the object list (instfile.h).
#pragma once

#include <optional>
#include <unordered_map>

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The second letter of a link, and of the high body whose package a link places.
constexpr char kLinkLetter = 'A';
constexpr char kHighBodyLetter = 'H';

// The model number of an object name: the characters from the third on, read as an integer.
// Empty when the name is shorter or the rest does not read.
std::optional<int> ModelNumber(const AnsiString& name);

// `name` with its second character made 'H' (PA12 and PH12 both name the package of PH12).
// Names shorter than two characters stay as they are.
AnsiString HighBodyName(const AnsiString& name);

// The alias objects of a scene for one first letter, found by model number whatever its size.
class CAliasTable {
 public:
  // Every object whose first letter is `first`, second letter `aliasLetter` and whose number
  // reads; a later object of the same number replaces an earlier one.
  CAliasTable(const C3DModel& scene, char first, char aliasLetter);
  // The scene position of the alias object of `number`; -1 when none carries it.
  int Find(int number) const;

 private:
  std::unordered_map<int, int> positions_;
};

// Heading of (a.x, a.z) minus heading of (b.x, b.z), in degrees.
float GetHeadingDifference(const CVertex& a, const CVertex& b);

// (cos d, 0, -sin d) for d = GetHeadingDifference(a, b) in radians: one unit in the direction
// that a is turned relative to b. The other fields are 0.
CVertex MakeDirectionVector(const CVertex& a, const CVertex& b);

// The first corners of the first faces of the object at `link` and of its alias object, each
// relative to its own centre; empty when the link's number does not read, no alias object
// carries it, or either object has no face.
struct SLinkCorners {
  CVertex Link;
  CVertex Alias;
};
std::optional<SLinkCorners> FindLinkCorners(const C3DModel& scene, int link,
                                            const CAliasTable& aliases);

}  // namespace quenby

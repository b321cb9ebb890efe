// Level-of-detail siblings: the objects of a scene that hold the lower bodies and the bound of
// a high-detail object. For an object named c + x + rest they are named exactly
//   c + "M" + rest  the medium body      c + "V" + rest  the very-low body
//   c + "L" + rest  the low body         c + "B" + rest  the bound
// (case included); when several objects carry a sibling's name, the last one counts.
#pragma once

#include <string_view>
#include <unordered_map>

#include "model/model3d.h"

namespace quenby {

// Positions in the scene's mesh list; -1 for a sibling that does not exist.
struct SLODSiblings {
  int Medium = -1;
  int Low = -1;
  int VeryLow = -1;
  int Bound = -1;
};

// The scene's mesh names, each with the last position that carries it: exporting every object
// of a city asks for the siblings of each, and this answers each question at once instead of
// walking the whole scene. Valid while no mesh of the scene is added, removed or renamed.
class CMeshNames {
 public:
  explicit CMeshNames(const C3DModel& scene);
  // The last position named exactly `name`; -1 when none.
  int Find(std::string_view name) const;

 private:
  std::unordered_map<std::string_view, int> last_;
};

// The siblings of the object `name`; a name shorter than two characters has none.
SLODSiblings FindLODSiblings(const C3DModel& scene, const AnsiString& name);
SLODSiblings FindLODSiblings(const CMeshNames& names, const AnsiString& name);

}  // namespace quenby

// Trees scattered over the ground objects of a scene: every face of a GT object is split into
// thirds at its centre until the pieces are smaller than an area threshold, and one tree stands
// at the centre of each piece. GT5 plants the package of the tree model TH5.
#pragma once

#include <cstdint>

#include "formats/instfile.h"
#include "model/model3d.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

// The most trees one call plants: a threshold so small that more would follow is refused
// before a single tree is made, rather than filling the memory.
constexpr int kMaxTrees = 1'000'000;

// Appends trees on every ground object (name beginning "GT") to the object list at `instPath`
// and writes it back: in scene order, face by face, each tree the package prefix + "TH" + the
// object's name from its third character, lowered by `yOffset`, with a random whole-degree
// heading and the block index field the object's LinkIndex + 1 (0 for an object without an
// entry). Answers the number of trees added.
//
// A missing object list starts empty. Answers -1, writing nothing, when the list exists but
// cannot be read whole (saying so through `progress` or a message box), and -1 when it could
// not be written. Raises, before anything is written, Exception for a threshold that is not
// above 0, that would plant more than kMaxTrees trees or that is below what the rounding of a
// triangle's corners can divide; EUnsafeName for a prefix or name that cannot name a package
// file; and EFormatLimit for a package name or block number the list cannot hold.
int AddTreesToINST(const C3DModel& scene, const AnsiString& instPath, const AnsiString& prefix,
                   float yOffset, float threshold, IProgress* progress = nullptr);

// The refusals of AddTreesToINST that can be foreseen without planting, raised as it raises
// them: a threshold not above 0 or planting more than kMaxTrees trees, a prefix or ground
// object name that cannot name a package file, and a package name the list cannot hold. A build
// asks this before it changes any file.
void CheckTreePlanting(const C3DModel& scene, const AnsiString& prefix, float threshold);

// The trees of one triangle (corners in scene coordinates): below the threshold one tree at its
// centre, otherwise the trees of (a, b, m), (b, c, m) and (a, c, m) in this order, m being the
// centre. A triangle of area A gets 3^k trees, k the smallest whole number for which A / 3^k is
// below the threshold. Raises Exception, before adding any tree, for a threshold that is not
// above 0 or that would plant more than kMaxTrees trees; and, the trees added so far staying,
// for a threshold below what the rounding of the corners can divide.
void AddTreesOnTriangle(const STriangle& triangle, CInst& inst, const AnsiString& packageName,
                        std::uint16_t blockIndex, float yOffset, float threshold);

}  // namespace quenby

// Editing the placements of one prop path and its mesh together: placement k of a path is
// instance k of the path's mesh and, by the path's Type, point k (single) or points 2k and
// 2k + 1 (directed: the position and a direction point one unit away). Paths of Type 2 (strips)
// generate their placements and are not edited placement by placement.
//
// A directed path may end in a position without a direction point (an odd number of points);
// its placement is shown turned as a point towards itself. Editing never lets another
// placement's point stand in for the missing one: before a command that needs the direction
// point, or that appends points after it, the missing point is added where the shown heading
// puts it.
#pragma once

#include "formats/pathsetfile.h"
#include "model/mesh.h"

namespace quenby {

// True for the Types whose placements are edited one by one (single and directed).
bool EditablePlacements(const CPath& path);

// Adds the direction point that the last position of an odd directed path lacks; nothing for
// other paths.
void CompleteDirectedPath(CPath& path);

// Moves placement k by (relative) or to the values. A direction point moves with its position,
// keeping its offset.
void MovePropPlacement(CPath& path, CMesh& mesh, int k, float x, float y, float z, bool relative);
// Turns placement k by (relative) or to the degrees; a directed path's direction point follows
// (OffsetPoint of the position at the new angle).
void TurnPropPlacement(CPath& path, CMesh& mesh, int k, float degrees, bool relative);
// Appends a placement at the origin, not turned ("Base:"); a directed path's direction point
// is (1, 0, 0).
void AddPropPlacement(CPath& path, CMesh& mesh);
// Appends a copy of placement k: its points and its instance.
void DuplicatePropPlacement(CPath& path, CMesh& mesh, int k);
// Removes placement k: its points and its instance.
void DeletePropPlacement(CPath& path, CMesh& mesh, int k);

}  // namespace quenby

// The lane geometry of the route map: for every section of every road, the centre of each
// sidewalk, the centre line, one point per lane, the distance travelled along each lane, each
// outer edge and the centre line, and an orientation frame. Each value is logged as it is found.
//
// The roadway from the left curb to the right curb is cut into L + R + 1 equal steps (L and R
// the lane counts of the two sides): the left lanes sit at steps L, L - 1, ..., 1 and the right
// lanes at steps L + 1, ..., L + R, so lane 0 of each side is the one next to the other side.
// Right lanes run the other way, so they take their points from the sections in reverse order.
// `xOrientation` points to the right curb, `zOrientation` back along the road towards its start.
//
// Arithmetic is done in double precision and each result is kept as a float.
#pragma once

#include "builder/genbailog.h"
#include "builder/genbaimap.h"

namespace quenby {

// Fills the derived fields of every road, in table order, and ends with an empty log line. The
// map must keep the invariants of the text (genbaitext.h).
void ComputeBaiRoads(SBaiMap& map, CBaiLog& log);

}  // namespace quenby

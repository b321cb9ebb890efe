// The outline of an intersection block, built from its sidewalks and crosswalks: each sidewalk
// gives a chain of its outer vertices, and the chains are put in the order in which crosswalks
// join them, so that the perimeter runs round the intersection.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/psdlattributes.h"

namespace quenby {

// The vertices of one sidewalk's outline, in perimeter order.
using TSidewalkChain = std::vector<std::uint16_t>;
// The vertex references of one crosswalk.
using TCrosswalkGroup = std::vector<std::uint16_t>;

// True for the sidewalk ids 0x08-0x0F.
bool IsSidewalk(std::uint16_t id);
// The chain of a sidewalk with references r0 ... r(n-1) in rows of two: r0, every odd reference
// (r1, r3, ...), then r(n-2); so a single row (r0, r1) gives r0, r1, r0. A sidewalk with fewer
// than two references has no row and gives no chain (empty).
TSidewalkChain SidewalkChain(const CAttribute& sidewalk);
// True when some crosswalk group holds exactly two references that are `a` or `b`.
bool IsJoinedByCrosswalk(const std::vector<TCrosswalkGroup>& groups, std::uint16_t a,
                         std::uint16_t b);
// Reorders the chains: after each chain comes the first later chain whose first vertex a
// crosswalk joins to its last vertex (the two exchange places); chains without such a partner
// stay where they are.
void ChainSidewalks(std::vector<TSidewalkChain>& chains,
                    const std::vector<TCrosswalkGroup>& groups);

}  // namespace quenby

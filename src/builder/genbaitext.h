// Reading the road-network text ("_bai.txt") into the route map, logging every value read.
//
// The text is a sequence of words (see genbaiwords.h); keywords are whole words, compared
// exactly, colon included. It begins with "nRoads: <u16>"; then, in any order and repeated at
// will (a repeated count replaces the earlier one, and a repeated "nIntersections:" starts the
// intersections afresh):
//   nIntersections: <u16>
//   nBlocks: <u32>                        stored + 2 as the block entry count
//   Road <n> { <road keywords> }          n from 1 to the road count
//   Intersection <n> { <intersection keywords> }
// Inside a body the keywords come in any order; any other word ("{" among them) is skipped, a
// repeated keyword replaces what the earlier one stored, and the end of the text closes an open
// body. Road keywords:
//   Blocks: <u16 n> <n x u16>             Settings: <u16> <f32> <f32>
//   RightLanes: RightTrams: RightTrains: RightUnknown0: RightUnknown1: <u16 each>
//   LeftLanes: LeftTrams: LeftTrains: LeftUnknown0: LeftUnknown1: <u16 each>
//   EndIntersection: <u32, 0 for none>    EndSettings: <u16> <u32> <u32>
//   EndTrafficLight: <position x y z> <orientation x y z>
//   StartIntersection: StartSettings: StartTrafficLight: as the End forms
//   Sections: <u16 S> then S x (right outer edge, right curb, left curb, left outer edge)
// Intersection keywords:
//   Block: <u16>   Center: <x y z>   Roads: <u16 n> <n x u32 road numbers>
// Words that match no keyword are skipped with their values. A number that cannot be read ends
// the text where it stands.
//
// The compiler relies on a whole network: counts given for roads, intersections and blocks;
// every road and intersection defined once, with every keyword of its kind; the lane counts
// before "Sections:"; a start intersection inside the intersections or 0 (a dead end); and block
// numbers that a 16-bit field holds. A text that breaks one of these is refused.
#pragma once

#include <string_view>

#include "builder/genbailog.h"
#include "builder/genbaimap.h"
#include "platform/ansistring.h"

namespace quenby {

enum class TBaiReadResult {
  Read,
  // Not one word to read: the compile fails without a word in the log.
  NoText,
  // The text is not a road network the compiler can use; `error` says why.
  Broken,
};

// Reads `text` (read from `inputPath`) into `map`.
TBaiReadResult ReadBaiText(std::string_view text, const AnsiString& inputPath, SBaiMap& map,
                           CBaiLog& log, AnsiString& error);

}  // namespace quenby

// CRoadIndex: one road end recorded while the road-network text is built. The settings line of
// a road end names the road's place in its intersection's road list, which is known only once
// every road is recorded; the index remembers which line to complete.
#pragma once

namespace quenby {

struct CRoadIndex {
  int Intersection = 0;  // 1-based intersection number
  int Road = 0;          // 1-based road number
  int Line = 0;          // index of the road end's "EndSettings" or "StartSettings" line
};

}  // namespace quenby

/*
 * Builds the perimeter of each block that has a crosswalk. The block's sidewalk strips become
 * chains of vertex numbers and its crosswalks become groups of references; the chains are then put
 * in joining order and written out as perimeter points. The helpers work on plain vectors, so only
 * that last step changes the layout.
 */
#include "formats/psdlsidewalks.h"

#include <algorithm>
#include <utility>

#include "formats/psdlfile.h"

namespace quenby {

namespace {

constexpr std::uint16_t kLastSidewalkId = 0x0F;
// A crosswalk joins two sidewalk ends when it holds this many references on them.
constexpr int kJoiningRefs = 2;

std::vector<std::uint16_t> RefsOf(const CAttribute& attribute) {
  std::vector<std::uint16_t> refs;
  refs.reserve(attribute.RefCount());
  for (const CUnsignedShort* ref : attribute.VertexRefs) refs.push_back(ref->Value);
  return refs;
}

}  // namespace

bool IsSidewalk(std::uint16_t id) { return id >= AttributeId::Sidewalk && id <= kLastSidewalkId; }

// Six references r0 to r5 give r0, r1, r3, r5, r4: the odd side in full, closed at both ends by
// the even reference of the first and last row.
TSidewalkChain SidewalkChain(const CAttribute& sidewalk) {
  const int n = sidewalk.RefCount();
  TSidewalkChain chain;
  if (n < 2) return chain;
  chain.push_back(sidewalk.Ref(0));
  for (int i = 1; i < n; i += 2) chain.push_back(sidewalk.Ref(i));
  chain.push_back(sidewalk.Ref(n - 2));
  return chain;
}

bool IsJoinedByCrosswalk(const std::vector<TCrosswalkGroup>& groups, std::uint16_t a,
                         std::uint16_t b) {
  return std::any_of(groups.begin(), groups.end(), [&](const TCrosswalkGroup& group) {
    return std::count_if(group.begin(), group.end(),
                         [&](std::uint16_t ref) { return ref == a || ref == b; }) == kJoiningRefs;
  });
}

void ChainSidewalks(std::vector<TSidewalkChain>& chains,
                    const std::vector<TCrosswalkGroup>& groups) {
  const int count = static_cast<int>(chains.size());
  for (int c = 0; c + 1 < count; ++c) {
    // Swaps touch only places after c, so chain c is final here. If A's end is joined to C's
    // front, then A, B, C becomes A, C, B, and C's end is matched next.
    const std::uint16_t last = chains[c].back();
    for (int d = c + 1; d < count; ++d) {
      if (!IsJoinedByCrosswalk(groups, last, chains[d].front())) continue;
      std::swap(chains[c + 1], chains[d]);
      break;
    }
  }
}

void CPSDL::BuildIntersectionPerimeters() {
  for (CPSDLBlock* block : Blocks) {
    if (!block->HasCrosswalk()) continue;
    std::vector<TSidewalkChain> chains;
    std::vector<TCrosswalkGroup> groups;
    for (const CAttribute* attribute : block->Attributes) {
      if (IsSidewalk(attribute->Id)) {
        TSidewalkChain chain = SidewalkChain(*attribute);
        // ChainSidewalks takes front() and back() of the chains, which an empty vector does not
        // allow.
        if (!chain.empty()) chains.push_back(std::move(chain));
      } else if (attribute->Id == AttributeId::Crosswalk) {
        groups.push_back(RefsOf(*attribute));
      }
    }
    ChainSidewalks(chains, groups);
    for (const TSidewalkChain& chain : chains)
      for (std::uint16_t vertex : chain) block->Perimeters.Emplace(vertex, kNoNeighbour);
  }
}

}  // namespace quenby

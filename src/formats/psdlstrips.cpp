// Joining runs of road strips into one strip, and cutting roads without sidewalks into pieces.
#include <memory>
#include <optional>

#include "formats/psdlfile.h"

namespace quenby {

namespace {

// The last ids of the two road families; each family starts at its joined id.
constexpr std::uint16_t kLastRoadWithSidewalksId = 0x07;
constexpr std::uint16_t kLastRoadWithoutSidewalksId = 0x17;
// The id of the two-row pieces that roads without sidewalks are cut into.
constexpr std::uint16_t kRoadPieceId = 0x12;
// References of one row of a road without sidewalks, and of one two-row piece.
constexpr int kRowRefs = 2;
constexpr int kPieceRefs = 2 * kRowRefs;
// References per row of a road with sidewalks.
constexpr int kSidewalkRoadRowRefs = 4;

// The id with an explicit count that a strip of `id` joins into; none for other attributes.
std::optional<std::uint16_t> JoinedIdOf(std::uint16_t id) {
  if (id <= kLastRoadWithSidewalksId) return AttributeId::RoadWithSidewalks;
  if (id >= AttributeId::RoadWithoutSidewalks && id <= kLastRoadWithoutSidewalksId)
    return AttributeId::RoadWithoutSidewalks;
  return std::nullopt;
}

std::unique_ptr<CStripAttribute> NewStrip(std::uint16_t joinedId) {
  if (joinedId == AttributeId::RoadWithSidewalks)
    return std::make_unique<CAttribute_000x>(joinedId);
  return std::make_unique<CAttribute_001x>(joinedId);
}

}  // namespace

void CPSDL::JoinStrips() {
  for (CPSDLBlock* block : Blocks) {
    CListDebug<CAttribute>& attributes = block->Attributes;
    for (int i = 0; i < attributes.Count(); ++i) {
      const std::uint16_t id = attributes[i]->Id;
      const std::optional<std::uint16_t> joinedId = JoinedIdOf(id);
      if (!joinedId) continue;
      int end = i + 1;
      while (end < attributes.Count() && attributes[end]->Id == id) ++end;

      std::unique_ptr<CStripAttribute> strip = NewStrip(*joinedId);
      for (int r = i; r < end; ++r) strip->AppendRefs(*attributes[r]);
      const int rowRefs =
          *joinedId == AttributeId::RoadWithSidewalks ? kSidewalkRoadRowRefs : kRowRefs;
      strip->Segments = static_cast<std::uint16_t>(strip->RefCount() / rowRefs);
      for (int r = end - 1; r >= i; --r) attributes.Delete(r);
      attributes.Insert(i, std::move(strip));
    }
  }
}

int CPSDL::ApplyMultiblocks() {
  int pieces = 0;
  for (CPSDLBlock* block : Blocks) {
    CListDebug<CAttribute>& attributes = block->Attributes;
    int i = 0;
    while (i < attributes.Count()) {
      const CAttribute& road = *attributes[i];
      if (road.Id != AttributeId::RoadWithoutSidewalks) {
        ++i;
        continue;
      }
      // Rows R0 ... Rm give the pieces (R0, R1), (R1, R2), ..., (Rm-1, Rm); a trailing
      // reference without a partner belongs to no piece.
      for (int first = 0; road.RefCount() - first >= kPieceRefs; first += kRowRefs) {
        auto piece = std::make_unique<CAttribute_001x>(kRoadPieceId);
        for (int r = first; r < first + kPieceRefs; ++r) piece->AddRef(road.Ref(r));
        attributes.Add(std::move(piece));
        ++pieces;
      }
      attributes.Delete(i);
    }
  }
  return pieces;
}

}  // namespace quenby

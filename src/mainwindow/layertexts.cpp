/*
 * Turns layer records into the captions and row colours of the lists and the props tree. A path's
 * Type indexes one table of kinds and one of colours, and the two lookups treat a Type past the
 * table's end differently.
 */
#include "mainwindow/layertexts.h"

#include <array>

#include "model/vertex.h"

namespace quenby {

const char* const kPropsRootCaption = "PROPS";

namespace {

constexpr SRgb kRed{255, 0, 0};
constexpr SRgb kGreen{0, 128, 0};
constexpr SRgb kBlue{0, 0, 255};

constexpr std::array<const char*, 3> kPropsKinds = {"single", "directed", "strips"};
constexpr std::array<SRgb, 3> kPropsColors = {kRed, kGreen, kBlue};

}  // namespace

AnsiString PropsKindText(std::uint8_t type) {
  // A Type past the table is clamped to its last entry, so Type 7 reads "strips" while
  // PropsTypeColor gives it no colour.
  return kPropsKinds[type < kPropsKinds.size() ? type : kPropsKinds.size() - 1];
}

AnsiString PropsPathCaption(const CMesh& mesh, const CPath& path) {
  return mesh.Name() + " " + PropsKindText(path.Type);
}

AnsiString PlacementCaption(const CTransformation& placement) {
  return placement.Label + VertexToText(placement.Position);
}

AnsiString CountText(int count) { return "Count: " + IntToStr(count); }

AnsiString CountAndCurrentText(int count, int current) {
  return CountText(count) + " Sel: " + IntToStr(current);
}

SRgb InstEntryColor(const CInstComponent& entry) { return entry.IsSimple() ? kGreen : kRed; }

std::optional<SRgb> PropsTypeColor(std::uint8_t type) {
  if (type >= kPropsColors.size()) return std::nullopt;
  return kPropsColors[type];
}

}  // namespace quenby

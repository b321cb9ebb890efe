// What the lists and the props tree show of a layer: captions, counts and row colours.
#pragma once

#include <cstdint>
#include <optional>

#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "model/mesh.h"
#include "platform/ansistring.h"

namespace quenby {

// The caption of the props tree's root.
extern const char* const kPropsRootCaption;

// A path's kind as the tree names it: "single" (Type 0), "directed" (1), "strips" (any other).
AnsiString PropsKindText(std::uint8_t type);
// A path node: the mesh's name, a blank and the kind.
AnsiString PropsPathCaption(const CMesh& mesh, const CPath& path);
// A placement node: its label followed directly by its position, "Base:1.0000 0.0000 2.5000".
AnsiString PlacementCaption(const CTransformation& placement);
// "Count: <n>", the information labels under the lists.
AnsiString CountText(int count);
// "Count: <n> Sel: <current>", with -1 when no row is current.
AnsiString CountAndCurrentText(int count, int current);

struct SRgb {
  int R = 0;
  int G = 0;
  int B = 0;
};

// Objects are drawn in the list by their entry's kind: Simple green, Coordinate red.
SRgb InstEntryColor(const CInstComponent& entry);
// Props nodes by their path's Type: 0 red, 1 green, 2 blue; other Types keep the default.
std::optional<SRgb> PropsTypeColor(std::uint8_t type);

}  // namespace quenby

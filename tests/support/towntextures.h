// The source textures of the sample town: one per material, each a small TGA whose colour and
// pattern say what it covers, so that a picture of the town reads as a town.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "support/tgaimage.h"

namespace quenby::test {

// The town's materials, in the scene's material order.
enum TownMaterial : int {
  kRoadMaterial,
  kAsphaltMaterial,
  kSidewalkMaterial,
  kCrosswalkMaterial,
  kGrassMaterial,
  kPavementMaterial,
  kPlasterMaterial,
  kBrickMaterial,
  kGlassMaterial,
  kOfficeMaterial,
  kTileRoofMaterial,
  kFlatRoofMaterial,
  kBarkMaterial,
  kLeavesMaterial,
  kPineMaterial,
  kWoodMaterial,
  kMailboxMaterial,
  kBinMaterial,
  kManholeMaterial,
  kCopCarMaterial,
  kTownMaterialCount
};

struct TownTexture {
  std::string name;             // the material's name; the file is name + ".tga"
  std::array<float, 3> colour;  // the material's diffuse colour, near the texture's own
  bool alpha;                   // 32 bits with a see-through part
  TgaImage image;
};

// Every texture, in material order.
std::vector<TownTexture> TownTextures();

}  // namespace quenby::test

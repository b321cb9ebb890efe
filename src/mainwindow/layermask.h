// LayerMask: the companion layers of a city that the city loader lets the user load with its
// street layout, one bit each.
#pragma once

namespace quenby {

enum TLayerMask : int {
  kLayerInst = 1,
  kLayerProps = 2,
  kLayerDecals = 4,
  kLayerRoam = 8,
  kLayerBai = 16,
};

// All five layers: the mask of a texture reload.
constexpr int kAllLayers = kLayerInst | kLayerProps | kLayerDecals | kLayerRoam | kLayerBai;

}  // namespace quenby

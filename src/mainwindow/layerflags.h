// The per-mesh flags of a layer: one byte per mesh, 1 meaning selected (or visible). The
// renderer reads them by mesh index, so a buffer always holds at least one entry per mesh of
// its layer; it starts with room for 10,000 meshes and grows with its layer beyond that.
#pragma once

#include <cstdint>
#include <vector>

namespace quenby {

using TFlagBuffer = std::vector<std::uint8_t>;

// The entries every buffer holds at least.
constexpr int kMinFlagEntries = 10000;

// A buffer of kMinFlagEntries entries holding `value`.
TFlagBuffer MakeFlags(std::uint8_t value);
// Grows the buffer to hold `count` entries (at least kMinFlagEntries); new entries get `fill`.
void GrowFlags(TFlagBuffer& flags, int count, std::uint8_t fill);
// Every entry := value.
void FillFlags(TFlagBuffer& flags, std::uint8_t value);
// A layer just loaded with `count` meshes: nothing selected, everything visible.
void ResetLayerFlags(TFlagBuffer& selected, TFlagBuffer& visible, int count);

}  // namespace quenby

/*
 * Creates, grows and resets the flag buffers; none of these functions shrinks one.
 */
#include "mainwindow/layerflags.h"

#include <algorithm>

namespace quenby {

TFlagBuffer MakeFlags(std::uint8_t value) { return TFlagBuffer(kMinFlagEntries, value); }

void GrowFlags(TFlagBuffer& flags, int count, std::uint8_t fill) {
  const auto wanted = static_cast<std::size_t>(std::max(count, kMinFlagEntries));
  // A count of 500 still asks for 10,000 entries, 12,000 for 12,000; existing entries keep their
  // values, hence the refill in ResetLayerFlags.
  if (flags.size() < wanted) flags.resize(wanted, fill);
}

void FillFlags(TFlagBuffer& flags, std::uint8_t value) {
  std::fill(flags.begin(), flags.end(), value);
}

void ResetLayerFlags(TFlagBuffer& selected, TFlagBuffer& visible, int count) {
  GrowFlags(selected, count, 0);
  GrowFlags(visible, count, 1);
  FillFlags(selected, 0);
  FillFlags(visible, 1);
}

}  // namespace quenby

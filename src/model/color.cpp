#include "model/color.h"

#include "platform/random.h"

namespace quenby {

namespace {

// A random component is a whole percentage from 0 to 100.
constexpr int kPercentSteps = 101;
constexpr double kPercent = 0.01;
constexpr float kByteMax = 255;

}  // namespace

void RandomColor(TColor4& colour) {
  for (int i = 0; i < 3; ++i)
    colour[i] = static_cast<float>((RandomDraw() % kPercentSteps) * kPercent);
}

void CopyColor(TColor4& destination, const TColor4& source) { destination = source; }

void ColorFromBytes(TColor4& colour, const std::uint8_t bytes[4]) {
  for (int i = 0; i < 4; ++i) colour[i] = bytes[i] / kByteMax;
}

}  // namespace quenby

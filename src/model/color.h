// Colours of materials: four floats, red, green, blue and alpha, each from 0 to 1.
#pragma once

#include <array>
#include <cstdint>

namespace quenby {

using TColor4 = std::array<float, 4>;

constexpr TColor4 kWhite = {1, 1, 1, 1};

// Red, green and blue from three draws of the tool kit's random generator, in that order, each
// a whole percentage; alpha is left alone.
void RandomColor(TColor4& colour);
void CopyColor(TColor4& destination, const TColor4& source);
// Each of the four bytes (R, G, B, A) divided by 255.
void ColorFromBytes(TColor4& colour, const std::uint8_t bytes[4]);

}  // namespace quenby

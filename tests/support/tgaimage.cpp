#include "support/tgaimage.h"

namespace quenby::test {

namespace {

constexpr std::uint8_t kTrueColour = 2;
constexpr std::uint8_t kAlphaBits = 8;

}  // namespace

Bytes TgaImage::Encode(bool withAlpha) const {
  ByteBuilder out;
  // No id, no colour map (first entry, length, entry size), origin 0, 0.
  out.U8(0).U8(0).U8(kTrueColour).U16(0).U16(0).U8(0).U16(0).U16(0);
  out.U16(static_cast<std::uint16_t>(width_)).U16(static_cast<std::uint16_t>(height_));
  out.U8(withAlpha ? 32 : 24).U8(withAlpha ? kAlphaBits : 0);
  for (const TgaPixel& p : pixels_) {
    out.U8(p.b).U8(p.g).U8(p.r);
    if (withAlpha) out.U8(p.a);
  }
  return out.bytes();
}

}  // namespace quenby::test

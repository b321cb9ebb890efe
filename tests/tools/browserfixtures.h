// Small files of every kind that the file browser shows, written out in the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/jpegbytes.h"
#include "tools/shaderpackages.h"

namespace quenby::test {

struct SColour {
  std::uint8_t r, g, b;
};

// A geometry body of one section and one strip: a square in the ground plane from (x, 0, 0)
// to (x + side, 0, side), drawn with both windings so that it shows from above and below.
// Every vertex is used.
inline Bytes GroundSquarePayload(float x, float side) {
  const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
  ByteBuilder b;
  b.I32(1).I32(4).I32(12).I32(1).I32(0x112);
  b.I32(1).I32(0);  // one strip, shader 0
  b.I32(3).I32(4);
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& [u, v] : corners)
    b.F32(x + u * side).F32(0).F32(v * side).F32(0).F32(1).F32(0).F32(u).F32(v);
  b.I32(12);
  for (const std::uint16_t i : indices) b.U16(i);
  return b;
}

// A package of one square body per name, side by side, and one white byte shader showing
// `texture`.
inline Bytes SquaresPackage(const std::vector<std::string>& bodies, const std::string& texture) {
  std::vector<std::pair<std::string, Bytes>> entries;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    entries.push_back({bodies[i], GroundSquarePayload(2.0f * static_cast<float>(i), 1)});
  entries.push_back(
      {"shaders", ByteShadersPayload(
                      {{texture, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, 0}})});
  return Package(entries);
}

// A 2 x 2 uncompressed 24-bit TGA of one colour.
inline Bytes SolidTGA(SColour c) {
  ByteBuilder b;
  // No id, no colour map, type 2; colour-map fields and origin 0; 2 x 2 at 24 bits.
  b.U8(0).U8(0).U8(2).U16(0).U16(0).U8(0).U16(0).U16(0).U16(2).U16(2).U8(24).U8(0);
  for (int i = 0; i < 4; ++i) b.U8(c.b).U8(c.g).U8(c.r);
  return b;
}

// A 2 x 2 TEX of three bytes a pixel.
inline Bytes SolidTEX(SColour c) {
  ByteBuilder b;
  b.U16(2).U16(2).U16(0).Repeat(0, 8);
  for (int i = 0; i < 4; ++i) b.U8(c.r).U8(c.g).U8(c.b);
  return b;
}

// An 8 x 8 JPEG of one colour.
inline Bytes SolidJPEG(SColour c) {
  constexpr int kSide = 8;
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < kSide * kSide; ++i) rgb.insert(rgb.end(), {c.r, c.g, c.b});
  return EncodeJPEG(rgb, kSide, kSide);
}

}  // namespace quenby::test

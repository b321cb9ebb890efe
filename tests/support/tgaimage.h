// True-colour TGA images for test fixtures: painted pixel by pixel, encoded in the one header
// form the game takes (uncompressed, 24 or 32 bits, origin bottom-left, no id, no colour map).
//
// File form (little-endian):
//   u8 0 (id length), u8 0 (no colour map), u8 2 (uncompressed true colour)
//   5 bytes 0 (colour-map fields), u16 0, u16 0 (origin)
//   u16 width, u16 height, u8 bits (24 or 32), u8 descriptor (alpha bits: 0 or 8)
//   pixels: rows from the bottom up, each pixel B, G, R [, A]
#pragma once

#include <cstdint>
#include <vector>

#include "support/files.h"

namespace quenby::test {

struct TgaPixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

class TgaImage {
 public:
  TgaImage(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row y counts from the bottom, as the file stores it.
  TgaPixel& At(int x, int y) { return pixels_[y * width_ + x]; }
  const TgaPixel& At(int x, int y) const { return pixels_[y * width_ + x]; }

  // The file's bytes; `withAlpha` writes 32 bits per pixel, else 24.
  Bytes Encode(bool withAlpha) const;

 private:
  int width_;
  int height_;
  std::vector<TgaPixel> pixels_;
};

}  // namespace quenby::test

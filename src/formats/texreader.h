// Decoding the game's TEX textures into the RGBA pixels that the renderer uploads.
//
// TEX file (little-endian):
//    0  u16 width     2  u16 height     4  u16 kind     6  8 bytes not used
//   14  pixel data, by kind:
//       1 and 14: a palette of 256 entries (blue, green, red, alpha), then width x height
//                 palette indices of one byte
//       18:       width x height pixels of four bytes R, G, B, A
//       others:   width x height pixels of three bytes R, G, B (alpha 255)
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ansistring.h"

namespace quenby {

// No texture has more pixels than this; a header that claims more is damage, not a size.
constexpr std::int64_t kMaxTEXPixels = 8192LL * 8192LL;

// The image as width x height pixels of R, G, B, A, row after row as stored. Pixels the file
// ends before stay 255 in every byte. None when the file cannot be opened, or its header
// claims no pixels or more than a texture can have; width and height are 0 then.
std::unique_ptr<std::uint8_t[]> LoadTEXImage(const AnsiString& fileName, int& width, int& height);

}  // namespace quenby

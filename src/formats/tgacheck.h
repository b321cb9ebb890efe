// The TGA header check: the game accepts one header form only, an uncompressed true-colour
// image of 24 or 32 bits, origin bottom-left, sides powers of two, without id or colour map.
//
// TGA header (18 bytes, little-endian), as checked:
//    0  u8  id length               must be 0
//    1  u8  colour-map type         not tested
//    2  u8  image type              must be 2
//    3  u16 colour-map first entry  must be 0
//    5  u16 colour-map length       must be 0
//    7  u8  colour-map entry size   not tested
//    8  u16 x origin, 10 u16 y origin   must be 0
//   12  u16 width, 14 u16 height    must be powers of two
//   16  u8  pixel depth             must be 24 or 32
//   17  u8  image descriptor        must be 0 or 8
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// The answer when every rule holds.
inline constexpr const char* kTGAHeaderPasses = "0";

// "0" when the header passes, else the first rule it breaks, for example
// "BitsPerPixels:16 should be 24 or 32", or "Width:5" for a width of 640 (its odd factor). A
// file that cannot be opened or is shorter than the header, and a side of 0, are problems of
// their own.
AnsiString CheckTGAHeader(const AnsiString& fileName);

}  // namespace quenby

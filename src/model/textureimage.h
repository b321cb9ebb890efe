// Texture pictures as the renderer uploads them: decoded from TGA, JPEG or TEX files into
// 32-bit RGBA pixels, optionally shrunk to a size limit.
//
// An image buffer holds width times height pixels of four bytes R, G, B, A, rows from the top
// row of the picture down. The caller owns it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ansistring.h"
#include "platform/stringlist.h"

namespace quenby {

using TImageBuffer = std::unique_ptr<std::uint8_t[]>;

constexpr int kImageBytesPerPixel = 4;
// No texture of a city comes near this; a header that claims more in either direction is
// damage, and gets no image rather than an allocation of gigabytes.
constexpr int kMaxImageSide = 8192;

// True when a picture of width by height pixels can be decoded: both at least 1 and at most
// kMaxImageSide.
bool IsPlausibleImageSize(long long width, long long height);

// The decoder that LoadTextureImage uses when the extension does not choose one.
enum : int { kImageByExtension = 0, kImageTGA = 1, kImageJPEG = 2, kImageTEX = 3 };

// Decodes the picture at `path`. The extension in lower case chooses the decoder, tested in
// this order: ".tga" or kind kImageTGA, ".jpg" or kImageJPEG, ".tex" or kImageTEX; anything
// else gives none. Width and height are set for a decoded picture.
TImageBuffer LoadTextureImage(const AnsiString& path, int& width, int& height, int kind);

// Results of LoadTGAFile.
enum : int {
  kTGADecoded = 0,
  // Image type other than 2 (uncompressed true colour) or 10 (run-length true colour).
  kTGABadImageType = -1,
  // A colour map is present, or the pixel size is neither 24 nor 32 bits.
  kTGABadPixelFormat = -2,
  kTGACannotOpen = -3,
  // The header claims no pixels or an implausible size (see IsPlausibleImageSize).
  kTGABadSize = -4,
};

// TGA file layout (little-endian), the 18-byte header then the optional id field and the
// pixels:
//   0 id length (u8)          1 colour-map type (u8)     2 image type (u8)
//   3 colour-map start (u16)  5 colour-map length (u16)  7 colour-map entry size (u8)
//   8 x origin (u16)         10 y origin (u16)          12 width (u16)
//  14 height (u16)           16 bits per pixel (u8)     17 descriptor (u8)
// Pixels are B, G, R and, at 32 bits, A; rows are stored bottom row first (the origin bits of
// the descriptor are not consulted). Type 10 packs them in packets: a header byte m, n = (m and
// 127) + 1; with bit 7 set one pixel follows that repeats n times, otherwise n pixels follow.
// The pixel stream runs across packet and row boundaries. Bytes missing at the end of a short
// file read as 255.
//
// Decodes into `image`; width, height and bits per pixel are handed out where a place is given.
int LoadTGAFile(const AnsiString& path, TImageBuffer& image, int* width = nullptr,
                int* height = nullptr, int* bitsPerPixel = nullptr);

// The JPEG decoder of LoadTextureImage: none, after the message "Error in JPEG file", when the
// file cannot be read or decoded.
TImageBuffer LoadJPEGFile(const AnsiString& path, int& width, int& height);

// Where the texture `name` is read from: in each folder in turn (each ending with a separator)
// the name alone, then with ".tga", ".tex", ".jpg", "-0001.tga", "-0001.tex" and "-0001.jpg";
// the first existing file wins, all suffixes being tried in one folder before the next. When
// no folder holds it, the last folder's plain path (which then fails to decode); without
// folders, the name itself.
AnsiString FindTextureFile(const AnsiString& name, const TStringList& folders);

// A new image of newWidth by newHeight pixels: pixel (column j, row i) is pixel (j * sx,
// i * sy) of the source, with sx = width div newWidth and sy = height div newHeight (nearest
// pixel, no filtering). The new size must be at least 1 and at most the old one.
TImageBuffer SampleImage(const std::uint8_t* image, int width, int height, int newWidth,
                         int newHeight);

}  // namespace quenby

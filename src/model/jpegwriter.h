// The JPEG encoder of the pictures the tool kit makes itself (a new city's title image), on
// libjpeg.
#pragma once

#include <cstdint>

#include "platform/ansistring.h"

namespace quenby {

// The best quality libjpeg writes: every quantisation step is 1.
constexpr int kJPEGBestQuality = 100;

// Encodes a picture of width by height pixels of three bytes R, G, B, rows from the top row
// down, each row starting `bytesPerLine` bytes after the one before, as a baseline JPEG of the
// given quality (1 to 100) without chroma subsampling, and saves it beside the file, replacing
// the file only when everything was written. Raises EFCreateError naming the file when it
// cannot be written (the old file then stays), and Exception when the picture cannot be encoded.
void SaveJPEGFile(const AnsiString& path, const std::uint8_t* rgb, int width, int height,
                  int bytesPerLine, int quality);

}  // namespace quenby

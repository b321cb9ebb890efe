#include "formats/texreader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "formats/exactio.h"
#include "platform/files.h"

namespace quenby {

namespace {

constexpr int kUnusedHeaderBytes = 8;
constexpr int kPaletteEntries = 256;
constexpr int kBytesPerPixel = 4;
constexpr int kRGBBytes = 3;
constexpr std::uint8_t kUnreadByte = 0xFF;

// Pixel data layouts by kind.
constexpr std::uint16_t kPalettedKinds[] = {1, 14};
constexpr std::uint16_t kRGBAKind = 18;

bool IsPaletted(std::uint16_t kind) {
  return std::find(std::begin(kPalettedKinds), std::end(kPalettedKinds), kind) !=
         std::end(kPalettedKinds);
}

// Reads up to `count` bytes; what the file does not hold is simply not there.
int ReadUpTo(int handle, void* buffer, int count) {
  return std::max(FileRead(handle, buffer, count), 0);
}

// The bytes of a pixel table of `count` bytes that the file holds: a header may claim far more
// pixels than a short file has, and the table is read into a buffer of this size.
int HeldBytes(int handle, std::int64_t count) {
  const TFileStream* stream = HandleStream(handle);
  const std::int64_t remaining = stream ? stream->Size() - stream->Position() : 0;
  return static_cast<int>(std::clamp<std::int64_t>(remaining, 0, count));
}

void DecodePaletted(int handle, std::uint8_t* pixels, int pixelCount) {
  std::array<std::uint8_t, kPaletteEntries * kBytesPerPixel> palette;
  palette.fill(kUnreadByte);
  ReadUpTo(handle, palette.data(), static_cast<int>(palette.size()));
  std::vector<std::uint8_t> indices(HeldBytes(handle, pixelCount));
  const int got = ReadUpTo(handle, indices.data(), static_cast<int>(indices.size()));
  for (int i = 0; i < got; ++i) {
    // Palette entries are blue, green, red, alpha.
    const std::uint8_t* entry = &palette[indices[i] * kBytesPerPixel];
    std::uint8_t* pixel = pixels + i * kBytesPerPixel;
    pixel[0] = entry[2];
    pixel[1] = entry[1];
    pixel[2] = entry[0];
    pixel[3] = entry[3];
  }
}

void DecodeRGB(int handle, std::uint8_t* pixels, int pixelCount) {
  std::vector<std::uint8_t> rgb(HeldBytes(handle, std::int64_t{pixelCount} * kRGBBytes));
  const int got = ReadUpTo(handle, rgb.data(), static_cast<int>(rgb.size()));
  for (int i = 0; i < got; ++i) pixels[(i / kRGBBytes) * kBytesPerPixel + i % kRGBBytes] = rgb[i];
}

}  // namespace

std::unique_ptr<std::uint8_t[]> LoadTEXImage(const AnsiString& fileName, int& width, int& height) {
  width = 0;
  height = 0;
  const int handle = FileOpen(fileName, TOpenMode::Read);
  if (handle < 0) return nullptr;
  // The header's reads are not tested: what a short file does not hold reads as zero.
  std::uint16_t fileWidth = 0;
  std::uint16_t fileHeight = 0;
  std::uint16_t kind = 0;
  std::uint8_t unused[kUnusedHeaderBytes];
  FileReadWord(handle, fileWidth);
  FileReadWord(handle, fileHeight);
  FileReadWord(handle, kind);
  ReadUpTo(handle, unused, kUnusedHeaderBytes);

  const std::int64_t pixelCount = std::int64_t{fileWidth} * fileHeight;
  if (pixelCount == 0 || pixelCount > kMaxTEXPixels) {
    FileClose(handle);
    return nullptr;
  }
  const int count = static_cast<int>(pixelCount);
  auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(pixelCount * kBytesPerPixel);
  std::fill_n(pixels.get(), pixelCount * kBytesPerPixel, kUnreadByte);
  if (IsPaletted(kind))
    DecodePaletted(handle, pixels.get(), count);
  else if (kind == kRGBAKind)
    ReadUpTo(handle, pixels.get(), count * kBytesPerPixel);
  else
    DecodeRGB(handle, pixels.get(), count);
  FileClose(handle);
  width = fileWidth;
  height = fileHeight;
  return pixels;
}

}  // namespace quenby

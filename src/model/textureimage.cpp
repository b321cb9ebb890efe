/*
 * Locates, decodes and shrinks texture pictures. FindTextureFile turns a name into a path,
 * LoadTextureImage picks the decoder for it, and SampleImage copies a smaller picture out of the
 * decoded one. The functions share no state, and a failed decode shows as a null buffer.
 */
#include "model/textureimage.h"

#include <array>
#include <cstring>

#include "formats/texreader.h"
#include "platform/paths.h"

namespace quenby {

bool IsPlausibleImageSize(long long width, long long height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

TImageBuffer LoadTextureImage(const AnsiString& path, int& width, int& height, int kind) {
  const AnsiString extension = LowerCase(ExtractFileExt(path));
  // Extension and kind are tested together, so the earlier test wins: kImageTGA sends a ".jpg"
  // file to the TGA decoder, while kImageJPEG does not override ".tga".
  if (extension == ".tga" || kind == kImageTGA) {
    TImageBuffer image;
    // Local sizes keep the caller's width and height unchanged when decoding fails.
    int w = 0, h = 0;
    if (LoadTGAFile(path, image, &w, &h) != kTGADecoded) return nullptr;
    width = w;
    height = h;
    return image;
  }
  if (extension == ".jpg" || kind == kImageJPEG) return LoadJPEGFile(path, width, height);
  if (extension == ".tex" || kind == kImageTEX) {
    int w = 0, h = 0;
    TImageBuffer image = LoadTEXImage(path, w, h);
    if (!image) return nullptr;
    width = w;
    height = h;
    return image;
  }
  return nullptr;
}

AnsiString FindTextureFile(const AnsiString& name, const TStringList& folders) {
  static constexpr std::array<const char*, 6> kSuffixes = {".tga",      ".tex",      ".jpg",
                                                           "-0001.tga", "-0001.tex", "-0001.jpg"};
  AnsiString path = name;
  for (const AnsiString& folder : folders) {
    path = folder + name;
    if (FileExists(path)) return path;
    for (const char* suffix : kSuffixes)
      if (FileExists(path + suffix)) return path + suffix;
  }
  return path;
}

TImageBuffer SampleImage(const std::uint8_t* image, int width, int height, int newWidth,
                         int newHeight) {
  // The division truncates. Going from 300 to 128 columns gives a step of 2, so columns 0 to 254
  // are sampled and the rest are left out.
  const int stepX = width / newWidth;
  const int stepY = height / newHeight;
  auto result = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(newWidth) * newHeight *
                                                 kImageBytesPerPixel);
  std::uint8_t* out = result.get();
  for (int i = 0; i < newHeight; ++i) {
    const std::uint8_t* row =
        image + static_cast<std::size_t>(i) * stepY * width * kImageBytesPerPixel;
    for (int j = 0; j < newWidth; ++j, out += kImageBytesPerPixel)
      std::memcpy(out, row + static_cast<std::size_t>(j) * stepX * kImageBytesPerPixel,
                  kImageBytesPerPixel);
  }
  return result;
}

}  // namespace quenby

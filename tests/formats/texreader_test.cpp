/*
 * Checks that LoadTEXImage turns texture files into RGBA pixels, four bytes each, and reports
 * their width and height. TexHeader and PalettedTex build files in memory, and Decode stores one
 * in a temporary folder, loads it and copies the result into an SImage. Missing pixel data is
 * padded, whereas an impossible size or an unreadable one gives no image.
 */
#include "formats/texreader.h"

#include <gtest/gtest.h>

#include "support/bytefiles.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

ByteBuilder TexHeader(std::uint16_t width, std::uint16_t height, std::uint16_t kind) {
  ByteBuilder b;
  b.U16(width).U16(height).U16(kind).Repeat(0xAA, 8);
  return b;
}

// A 3 x 1 picture whose palette entry 0 is 10 20 30 40 and entry 1 is 1 2 3 4 (blue, green,
// red, alpha); the file holds the indices given.
ByteBuilder PalettedTex(std::uint16_t kind,
                        std::initializer_list<std::uint8_t> indices = {1, 0, 1}) {
  // The palette always has 256 entries of 4 bytes, so the indices start at 14 + 1024 = 1038.
  ByteBuilder b = TexHeader(3, 1, kind);
  b.U8(10).U8(20).U8(30).U8(40).U8(1).U8(2).U8(3).U8(4).Repeat(0, 254 * 4);
  for (const std::uint8_t index : indices) b.U8(index);
  return b;
}

struct SImage {
  Bytes pixels;
  // Starts at -1, a value the loader has to replace, so a failed load that left the size untouched
  // would be noticed.
  int width = -1;
  int height = -1;
  bool none = false;
};

SImage Decode(const Bytes& bytes) {
  test::TempDir dir;
  test::WriteBytes(dir / "t.tex", bytes);
  SImage image;
  const auto pixels = LoadTEXImage(dir / "t.tex", image.width, image.height);
  image.none = !pixels;
  // Without an image there is nothing to copy, and pixels stays empty.
  if (pixels) image.pixels.assign(pixels.get(), pixels.get() + image.width * image.height * 4);
  return image;
}

TEST(LoadTEXImage, DecodesEachPixelLayoutToRGBA) {
  const struct {
    const char* what;
    Bytes file;
    int width, height;
    Bytes pixels;
  } cases[] = {
      {"palette, kind 1", PalettedTex(1), 3, 1, {3, 2, 1, 4, 30, 20, 10, 40, 3, 2, 1, 4}},
      {"palette, kind 14", PalettedTex(14), 3, 1, {3, 2, 1, 4, 30, 20, 10, 40, 3, 2, 1, 4}},
      {"four bytes, kind 18",
       ByteBuilder(TexHeader(1, 2, 18)).Text("abcdefgh"),
       1,
       2,
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
      {"three bytes, kind 0",
       ByteBuilder(TexHeader(2, 1, 0)).Text("abcdef"),
       2,
       1,
       {'a', 'b', 'c', 255, 'd', 'e', 'f', 255}},
      {"three bytes, kind 5",
       ByteBuilder(TexHeader(1, 1, 5)).Text("xyz"),
       1,
       1,
       {'x', 'y', 'z', 255}},
      {"a short file pads with 255",
       ByteBuilder(TexHeader(2, 2, 0)).Text("abcd"),
       2,
       2,
       {'a', 'b', 'c', 255, 'd', 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {"a short palette file", ByteBuilder(TexHeader(2, 1, 1)).U8(10).U8(20), 2, 1, Bytes(8, 255)},
      {"a palette file ending in its indices",
       PalettedTex(1, {1}),
       3,
       1,
       {3, 2, 1, 4, 255, 255, 255, 255, 255, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SImage image = Decode(c.file);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels, c.pixels);
  }
}

TEST(LoadTEXImage, GivesNoImageForSizesNoTextureHasOrMissingFiles) {
  // The last file holds a width but no height.
  for (const Bytes& file : {TexHeader(65535, 65535, 18).bytes(), TexHeader(0, 16, 0).bytes(),
                            TexHeader(16384, 8193, 0).bytes(), Bytes{1, 0}}) {
    const SImage image = Decode(file);
    EXPECT_TRUE(image.none);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
  }
  int width = -1, height = -1;
  EXPECT_EQ(LoadTEXImage("/no such folder/t.tex", width, height), nullptr);
  // A large size is accepted although no pixel data follows the header, since missing data is
  // padded.
  EXPECT_FALSE(Decode(TexHeader(8192, 8192, 0)).none);
}

TEST(LoadTEXImage, SurvivesTruncationAtEveryByte) {
  test::ForEachTruncation(PalettedTex(1), [](const AnsiString& path, std::size_t n) {
    int width = 0, height = 0;
    // From four bytes on an image is expected, even where the cut falls before the kind or inside
    // the palette.
    const auto pixels = LoadTEXImage(path, width, height);
    EXPECT_EQ(pixels != nullptr, n >= 4);  // width and height arrived
  });
}

}  // namespace
}  // namespace quenby

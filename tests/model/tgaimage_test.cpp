/*
 * Checks TGA decoding, the choice of an image decoder and the search for a texture file. The
 * decoding tests build a header, append pixel bytes and pass the file to Decode, which writes it
 * to a temporary folder, calls LoadTGAFile and copies the outcome into a value that is easy to
 * compare. Expected pixels are RGBA with the top row first, while the files hold blue, green, red
 * from the bottom row up. Pixel data that ends early still counts as decoded, with 255 for what is
 * missing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/textureimage.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

// The defaults describe a picture the decoder accepts, uncompressed, 2 by 2 at 24 bits, so a test
// names only what differs. Designated initialisers must follow the order of these members.
struct STGAHeaderFields {
  std::uint8_t idLength = 0;
  std::uint8_t colourMapType = 0;
  std::uint8_t imageType = 2;
  std::uint16_t width = 2;
  std::uint16_t height = 2;
  std::uint8_t bitsPerPixel = 24;
};

// Writes the 18 bytes of a TGA header in file order. The colour map fields stay zero even when
// colourMapType is 1. The zero in the last byte means that rows run from the bottom up.
ByteBuilder Header(const STGAHeaderFields& h) {
  ByteBuilder b;
  b.U8(h.idLength).U8(h.colourMapType).U8(h.imageType);
  b.U16(0).U16(0).U8(0);  // colour map
  b.U16(0).U16(0);        // origin
  b.U16(h.width).U16(h.height).U8(h.bitsPerPixel).U8(0);
  return b;
}

using TPixels = std::vector<std::uint8_t>;

// A size of -1 cannot come from a real picture, so it shows that the decoder set none.
struct SDecoded {
  int result = 0;
  int width = -1;
  int height = -1;
  int bits = -1;
  TPixels pixels;
};

SDecoded Decode(const Bytes& file) {
  test::TempDir dir;
  const AnsiString path = dir / "picture.tga";
  test::WriteBytes(path, file);
  SDecoded d;
  TImageBuffer image;
  d.result = LoadTGAFile(path, image, &d.width, &d.height, &d.bits);
  // The buffer has four bytes for each pixel even when `bits` is 24. Without an image the pixels
  // stay empty, which the refusal test checks.
  if (image) d.pixels.assign(image.get(), image.get() + d.width * d.height * 4);
  return d;
}

// Headers start from the accepted defaults and change what the label says. The 64 bytes behind
// them exceed the 12 that a 2 by 2 picture needs, so a bad type or format is refused for its
// header, not for missing data. At 65535 by 65535 the RGBA buffer would take over 17 billion
// bytes.
TEST(LoadTGAFile, RefusesWhatItCannotDecode) {
  struct SCase {
    const char* what;
    STGAHeaderFields header;
    int result;
  };
  const SCase cases[] = {
      {"colour-mapped", {.imageType = 1}, kTGABadImageType},
      {"run-length colour-mapped", {.imageType = 9}, kTGABadImageType},
      {"16 bits per pixel", {.bitsPerPixel = 16}, kTGABadPixelFormat},
      {"colour map present", {.colourMapType = 1}, kTGABadPixelFormat},
      {"no columns", {.width = 0}, kTGABadSize},
      {"absurd size", {.width = 65535, .height = 65535}, kTGABadSize},
  };
  for (const SCase& c : cases) {
    ByteBuilder file = Header(c.header);
    file.Repeat(0, 64);
    const SDecoded d = Decode(file);
    EXPECT_EQ(d.result, c.result) << c.what;
    EXPECT_TRUE(d.pixels.empty()) << c.what;
  }
  TImageBuffer image;
  EXPECT_EQ(LoadTGAFile("/nonexistent/picture.tga", image), kTGACannotOpen);
}

TEST(LoadTGAFile, UncompressedRowsComeBottomFirstAsRGBA) {
  // Two rows of two pixels after a three-byte id field; the file's first row is the bottom.
  ByteBuilder file = Header({.idLength = 3});
  // These bytes have to be stepped over; read as pixels, they would shift the colours that follow.
  file.Text("abc");
  file.U8(1).U8(2).U8(3).U8(4).U8(5).U8(6);     // bottom row, B G R
  file.U8(7).U8(8).U8(9).U8(10).U8(11).U8(12);  // top row
  const SDecoded d = Decode(file);
  ASSERT_EQ(d.result, kTGADecoded);
  EXPECT_EQ(d.width, 2);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.bits, 24);
  // The pixel stored as 7, 8, 9 starts the top row, so it comes first, as 9, 8, 7 with an alpha of
  // 255.
  EXPECT_EQ(d.pixels, (TPixels{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
}

TEST(LoadTGAFile, ThirtyTwoBitsKeepTheirAlpha) {
  ByteBuilder file = Header({.width = 1, .height = 1, .bitsPerPixel = 32});
  file.U8(10).U8(20).U8(30).U8(40);
  EXPECT_EQ(Decode(file).pixels, (TPixels{30, 20, 10, 40}));
}

TEST(LoadTGAFile, RunLengthPacketsCrossRowsAndStopWhenTheBufferIsFull) {
  // 3 by 2: a run of four fills the bottom row and the first pixel of the top row; a raw
  // packet of three then has room for two, and its third pixel is never read.
  ByteBuilder file = Header({.imageType = 10, .width = 3, .height = 2});
  // The low seven bits of a packet header hold the number of pixels less one: 0x80 | 3 starts a
  // run of four, and 2 starts three raw pixels.
  file.U8(0x80 | 3).U8(1).U8(2).U8(3);
  file.U8(2).U8(4).U8(5).U8(6).U8(7).U8(8).U8(9);
  const SDecoded d = Decode(file);
  ASSERT_EQ(d.result, kTGADecoded);
  EXPECT_EQ(d.pixels, (TPixels{3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255,  // top row
                               3, 2, 1, 255, 3, 2, 1, 255, 3, 2, 1, 255}));
}

TEST(LoadTGAFile, BytesMissingAtTheEndReadAs255) {
  ByteBuilder file = Header({.width = 2, .height = 1});
  file.U8(1).U8(2).U8(3).U8(4);  // one pixel and a third of the next
  const SDecoded d = Decode(file);
  ASSERT_EQ(d.result, kTGADecoded);
  // The 4 is the blue of the second pixel. Its green and red are missing from the file and stay
  // 255.
  EXPECT_EQ(d.pixels, (TPixels{3, 2, 1, 255, 255, 255, 4, 255}));
}

// A file that ends early leaves every pixel after its last byte at 255: the rest of the row it
// ends in and all the rows above, which come first in the buffer.
TEST(LoadTGAFile, AShortFileLeavesEveryLaterPixelAt255) {
  // One whole row: three pixels of four bytes.
  const TPixels white(12, 255);
  // Joins the rows in buffer order, top first, although the files fill them from the bottom.
  const auto rows = [](TPixels top, const TPixels& middle, const TPixels& bottom) {
    top.insert(top.end(), middle.begin(), middle.end());
    top.insert(top.end(), bottom.begin(), bottom.end());
    return top;
  };
  struct SCase {
    const char* what;
    Bytes file;
    TPixels pixels;
  };
  // In the first case 13 bytes make four pixels and the blue of a fifth, the second in the middle
  // row. In the second, the run fills the bottom row and one pixel above it, then the raw packet
  // delivers one of its three pixels. In the third, the header 5 promises six raw pixels and none
  // follow.
  const SCase cases[] = {
      {"uncompressed, ending inside the fifth pixel",
       ByteBuilder(Header({.width = 3, .height = 3}))
           .U8(1)
           .U8(2)
           .U8(3)
           .U8(4)
           .U8(5)
           .U8(6)
           .U8(7)
           .U8(8)
           .U8(9)
           .U8(10)
           .U8(11)
           .U8(12)
           .U8(13),
       rows(white, {12, 11, 10, 255, 255, 255, 13, 255, 255, 255, 255, 255},
            {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255})},
      {"run length, ending inside a raw packet",
       ByteBuilder(Header({.imageType = 10, .width = 3, .height = 3}))
           .U8(0x80 | 3)
           .U8(1)
           .U8(2)
           .U8(3)
           .U8(2)
           .U8(4)
           .U8(5)
           .U8(6),
       rows(white, {3, 2, 1, 255, 6, 5, 4, 255, 255, 255, 255, 255},
            {3, 2, 1, 255, 3, 2, 1, 255, 3, 2, 1, 255})},
      {"run length, ending after a packet header",
       ByteBuilder(Header({.imageType = 10, .width = 3, .height = 3}))
           .U8(0x80 | 2)
           .U8(1)
           .U8(2)
           .U8(3)
           .U8(5),
       rows(white, white, {3, 2, 1, 255, 3, 2, 1, 255, 3, 2, 1, 255})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SDecoded d = Decode(c.file);
    ASSERT_EQ(d.result, kTGADecoded);
    EXPECT_EQ(d.pixels, c.pixels);
  }
}

// The type 2 file has 30 bytes of pixels for a picture of 48, so it is short even uncut. For type
// 10, 0x81 repeats a pixel twice, and six such packets fill 4 by 3 exactly. A cut inside the
// header may give another result, so the size is checked only after kTGADecoded.
TEST(LoadTGAFile, EveryTruncationEndsWithoutFault) {
  for (const std::uint8_t type : {std::uint8_t{2}, std::uint8_t{10}}) {
    ByteBuilder whole = Header({.imageType = type, .width = 4, .height = 3, .bitsPerPixel = 32});
    for (int i = 0; i < 6; ++i) whole.U8(type == 10 ? 0x81 : 0).U8(1).U8(2).U8(3).U8(4);
    const Bytes& bytes = whole.bytes();
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      const SDecoded d = Decode(Bytes(bytes.begin(), bytes.begin() + n));
      if (d.result == kTGADecoded) {
        EXPECT_EQ(d.pixels.size(), 4u * 3 * 4) << n;
      }
    }
  }
}

// The extension, in either case, picks the decoder unless a kind is given, and then the kind
// decides: "c.bin" holds TGA bytes and decodes only with kImageTGA. "d.png" holds the same bytes,
// but neither its extension nor the kind kImageTEX + 1 selects a decoder.
TEST(LoadTextureImage, ChoosesTheDecoderByExtensionOrKind) {
  test::ScriptedDialogs dialogs;  // the TEX file read as a JPEG reports its error
  test::TempDir dir;
  ByteBuilder tga = Header({.width = 1, .height = 1});
  tga.U8(1).U8(2).U8(3);
  for (const char* name : {"a.tga", "b.TGA", "c.bin", "d.png"}) test::WriteBytes(dir / name, tga);
  ByteBuilder tex;
  tex.U16(1).U16(1).U16(0).Repeat(0, 8).U8(1).U8(2).U8(3);
  for (const char* name : {"e.tex", "f.bin"}) test::WriteBytes(dir / name, tex);

  struct SCase {
    const char* name;
    int kind;
    bool decoded;
  };
  const SCase cases[] = {{"a.tga", kImageByExtension, true},  {"b.TGA", kImageByExtension, true},
                         {"c.bin", kImageByExtension, false}, {"c.bin", kImageTGA, true},
                         {"d.png", kImageByExtension, false}, {"d.png", kImageTEX + 1, false},
                         {"e.tex", kImageByExtension, true},  {"f.bin", kImageTEX, true},
                         {"f.bin", kImageJPEG, false}};
  for (const SCase& c : cases) {
    int width = 0, height = 0;
    const TImageBuffer image = LoadTextureImage(dir / c.name, width, height, c.kind);
    EXPECT_EQ(image != nullptr, c.decoded) << c.name << " kind " << c.kind;
    if (image) {
      EXPECT_EQ(width * height, 1) << c.name;
    }
  }
}

// A suffixed name in the first folder beats the plainer "two/road.tga". Within a folder the name
// as given comes before the name with ".tga" added, and ".tex" before ".jpg". When nothing is
// found, the result is the name in the last folder, or the bare name without folders, so a caller
// cannot take a returned path as proof that the file exists.
TEST(FindTextureFile, TriesEverySuffixInOneFolderBeforeTheNext) {
  test::TempDir dir;
  ASSERT_TRUE(ForceDirectories(dir / "one"));
  ASSERT_TRUE(ForceDirectories(dir / "two"));
  for (const char* name : {"two/road.tga", "one/road-0001.tga", "one/brick.jpg",
                           "one/brick.jpg.tga", "two/wall.tex", "two/wall.jpg"})
    test::WriteText(dir / name, "x");
  const TStringList folders = {dir / "one/", dir / "two/"};
  EXPECT_EQ(FindTextureFile("road", folders), dir / "one/road-0001.tga");
  EXPECT_EQ(FindTextureFile("brick.jpg", folders), dir / "one/brick.jpg");
  EXPECT_EQ(FindTextureFile("wall", folders), dir / "two/wall.tex");
  EXPECT_EQ(FindTextureFile("grass", folders), dir / "two/grass");
  EXPECT_EQ(FindTextureFile("grass", TStringList()), "grass");
}

}  // namespace
}  // namespace quenby

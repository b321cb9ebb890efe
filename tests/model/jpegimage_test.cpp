/*
 * Encodes a small three-colour picture in memory, writes it to a temporary directory and decodes
 * it again through LoadTextureImage. Load wraps that round trip and gathers the pixels, the size
 * and the shown messages into one SJPEGResult for the tests to check. The cases are a whole file,
 * damaged files and the same file cut at each shorter length.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "model/textureimage.h"
#include "support/files.h"
#include "support/jpegbytes.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 16;
// JPEG is lossy, so a decoded colour may drift by this many levels; alpha is compared exactly.
constexpr int kTolerance = 6;

// A JPEG of kWidth by kHeight: the top half red on the left and blue on the right, the bottom
// half green (whole 8-pixel blocks, so the colours survive compression nearly unchanged).
test::Bytes EncodeTestPicture() {
  std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = &rgb[(y * kWidth + x) * 3];
      const bool top = y < kHeight / 2, left = x < kWidth / 2;
      p[0] = top && left ? 250 : 0;
      p[1] = top ? 0 : 250;
      p[2] = top && !left ? 250 : 0;
    }
  return test::EncodeJPEG(rgb, kWidth, kHeight);
}

struct SJPEGResult {
  TImageBuffer image;
  int width = 0;
  int height = 0;
  std::vector<AnsiString> messages;
};

SJPEGResult Load(const test::Bytes& file, const char* name = "picture.jpg") {
  test::TempDir dir;
  test::WriteBytes(dir / name, file);
  // Has to exist before the load to collect its messages, which are copied out because it ends
  // with this function.
  test::ScriptedDialogs dialogs;
  SJPEGResult r;
  r.image = LoadTextureImage(dir / name, r.width, r.height, kImageByExtension);
  r.messages = dialogs.messages;
  return r;
}

void ExpectPixel(const SJPEGResult& r, int x, int y, int red, int green, int blue) {
  const std::uint8_t* p = r.image.get() + (y * r.width + x) * 4;
  EXPECT_NEAR(p[0], red, kTolerance) << x << "," << y;
  EXPECT_NEAR(p[1], green, kTolerance) << x << "," << y;
  EXPECT_NEAR(p[2], blue, kTolerance) << x << "," << y;
  EXPECT_EQ(p[3], 255) << x << "," << y;
}

TEST(LoadJPEGFile, DecodesRowsFromTheTopAsOpaqueRGBA) {
  const SJPEGResult r = Load(EncodeTestPicture());
  ASSERT_TRUE(r.image);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.width, kWidth);
  EXPECT_EQ(r.height, kHeight);
  // Row 0 must be the red and blue half; an image decoded bottom-up would show green here.
  ExpectPixel(r, 2, 0, 250, 0, 0);
  ExpectPixel(r, 13, 0, 0, 0, 250);
  ExpectPixel(r, 2, kHeight - 1, 0, 250, 0);
}

TEST(LoadJPEGFile, DamageGivesOneMessageAndNoImage) {
  test::Bytes absurd = EncodeTestPicture();
  // The frame header (SOF0) holds the height and width after its length and precision.
  for (std::size_t i = 0; i + 8 < absurd.size(); ++i)
    if (absurd[i] == 0xFF && absurd[i + 1] == 0xC0) {
      // From the marker at i, the length takes i + 2 and i + 3, the precision i + 4 and the height
      // i + 5 and i + 6, so the width starts at i + 7, high byte first.
      absurd[i + 7] = 0xEA;  // width 60000
      absurd[i + 8] = 0x60;
      break;
    }
  for (const test::Bytes& file :
       {test::Bytes{'n', 'o', 't', 'j', 'p', 'g'}, absurd, test::Bytes{}}) {
    const SJPEGResult r = Load(file);
    EXPECT_FALSE(r.image);
    EXPECT_EQ(r.messages, std::vector<AnsiString>{"Error in JPEG file"});
  }
}

TEST(LoadJPEGFile, EveryTruncationEndsWithoutFault) {
  const test::Bytes whole = EncodeTestPicture();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    const SJPEGResult r = Load(test::Bytes(whole.begin(), whole.begin() + n));
    // Either outcome is accepted, but an image must have the full width, and a refusal must give
    // exactly one message.
    if (r.image) {
      EXPECT_EQ(r.width, kWidth) << n;
    } else {
      EXPECT_EQ(r.messages.size(), 1u) << n;
    }
  }
}

}  // namespace
}  // namespace quenby

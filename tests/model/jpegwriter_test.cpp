/*
 * Saves a padded RGB picture with SaveJPEGFile and checks the result twice: by walking the JPEG
 * segments for its tables and frame header, and by decoding it with LoadJPEGFile and comparing
 * pixels. Picture supplies the input and Segments cuts the written file into marker payloads. The
 * other tests make the save fail, through a write failure, a missing directory or bad arguments,
 * and check what is left on disk.
 */
#include "model/jpegwriter.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/textureimage.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 16;
// 53 bytes a row, of which 48 are pixels; a writer that took rows as tightly packed would slant
// the picture and show the padding.
constexpr int kStride = kWidth * 3 + 5;  // rows padded, as a Qt image pads them
constexpr std::uint8_t kPadding = 0x7F;

// Four 8 x 8 blocks: red, green / blue, white; the row padding holds a grey that must not show.
std::vector<std::uint8_t> Picture() {
  std::vector<std::uint8_t> rgb(kStride * kHeight, kPadding);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = &rgb[y * kStride + x * 3];
      const bool top = y < kHeight / 2, left = x < kWidth / 2;
      // The bottom right block meets all three conditions and becomes white; the bottom left one
      // meets only the last and becomes blue.
      p[0] = (top && left) || (!top && !left) ? 255 : 0;
      p[1] = (top && !left) || (!top && !left) ? 255 : 0;
      p[2] = !top ? 255 : 0;
    }
  return rgb;
}

// The bytes of every segment with `marker` (FF xx), without the marker and length.
std::vector<test::Bytes> Segments(const test::Bytes& jpeg, std::uint8_t marker) {
  std::vector<test::Bytes> out;
  // Starts behind the two-byte start-of-image marker, which has no length field.
  for (std::size_t i = 2; i + 4 <= jpeg.size();) {
    if (jpeg[i] != 0xFF) break;
    // The length counts its own two bytes but not the marker. A frame header of length 17 thus has
    // a payload of 15 bytes, from i + 4 up to i + 17 + 2, where the next marker stands.
    const std::size_t length = (jpeg[i + 2] << 8) | jpeg[i + 3];
    if (jpeg[i + 1] == marker)
      out.emplace_back(jpeg.begin() + i + 4, jpeg.begin() + i + 2 + length);
    if (jpeg[i + 1] == 0xDA) break;  // the entropy-coded data follows
    i += 2 + length;
  }
  return out;
}

TEST(SaveJPEGFile, WritesTheBestQualityWithoutSubsamplingAndDecodesBack) {
  test::TempDir dir;
  const std::vector<std::uint8_t> rgb = Picture();
  SaveJPEGFile(dir / "title.jpg", rgb.data(), kWidth, kHeight, kStride, kJPEGBestQuality);
  const test::Bytes jpeg = test::ReadBytes(dir / "title.jpg");
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);

  // Quality 100: every step of every quantisation table (8-bit entries) is 1.
  const auto tables = Segments(jpeg, 0xDB);
  ASSERT_FALSE(tables.empty());
  for (const test::Bytes& table : tables) {
    // One segment may hold several tables, each a leading byte and 64 entries.
    ASSERT_EQ(table.size() % 65, 0u);
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (i % 65 == 0) continue;  // precision and table number
      EXPECT_EQ(table[i], 1) << i;
    }
  }
  // Baseline frame of the picture's size with three components sampled 1 x 1.
  const auto frames = Segments(jpeg, 0xC0);
  ASSERT_EQ(frames.size(), 1u);
  const test::Bytes& frame = frames[0];
  // Six bytes of precision, height, width and component count, then three for each component.
  ASSERT_EQ(frame.size(), 6u + 3 * 3);
  EXPECT_EQ((frame[1] << 8) | frame[2], kHeight);
  EXPECT_EQ((frame[3] << 8) | frame[4], kWidth);
  EXPECT_EQ(frame[5], 3);
  // The byte after the component's number holds its horizontal and vertical sampling in four bits
  // each, so 0x11 means 1 x 1.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(frame[6 + c * 3 + 1], 0x11) << c;

  test::ScriptedDialogs dialogs;
  int width = 0, height = 0;
  const TImageBuffer image = LoadJPEGFile(dir / "title.jpg", width, height);
  ASSERT_TRUE(image);
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  // The decoded image has four bytes a pixel and no padding, the source three and a stride: pixel
  // (1, 1) is at byte 68 in one and 56 in the other.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(image[(y * kWidth + x) * 4 + c], rgb[y * kStride + x * 3 + c], 3)
            << x << "," << y << " component " << c;
}

TEST(SaveJPEGFile, AFailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "title.jpg", {1, 2, 3});
  const std::vector<std::uint8_t> rgb = Picture();
  {
    // The inner block ends the failure's lifetime, so the save into a missing directory further
    // down has to fail by itself.
    const TScopedWriteFailure failure(100);
    EXPECT_THROW(
        SaveJPEGFile(dir / "title.jpg", rgb.data(), kWidth, kHeight, kStride, kJPEGBestQuality),
        EFCreateError);
  }
  EXPECT_EQ(test::ReadBytes(dir / "title.jpg"), (test::Bytes{1, 2, 3}));
  // No partly written or temporary file may remain beside the old one.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"title.jpg"});
  EXPECT_THROW(SaveJPEGFile(dir / "missing/title.jpg", rgb.data(), kWidth, kHeight, kStride,
                            kJPEGBestQuality),
               EFCreateError);
}

TEST(SaveJPEGFile, RefusesPicturesItCannotEncode) {
  test::TempDir dir;
  const std::vector<std::uint8_t> rgb = Picture();
  struct SCase {
    int width, height, stride, quality;
  };
  // Each case breaks one limit: an empty side, a stride of 47 for rows of 48 bytes, and qualities
  // just outside 1 to 100.
  for (const SCase& c : {SCase{0, kHeight, kStride, 100}, SCase{kWidth, 0, kStride, 100},
                         SCase{kWidth, kHeight, kWidth * 3 - 1, 100},
                         SCase{kWidth, kHeight, kStride, 0}, SCase{kWidth, kHeight, kStride, 101}})
    EXPECT_THROW(SaveJPEGFile(dir / "x.jpg", rgb.data(), c.width, c.height, c.stride, c.quality),
                 Exception)
        << c.width << " " << c.height << " " << c.stride << " " << c.quality;
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace quenby

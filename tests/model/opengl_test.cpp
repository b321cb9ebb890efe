// The renderer's parts that need no OpenGL context. Drawing is tested on a display, in the
// window tests.
#include "model/opengl.h"

#include <gtest/gtest.h>

#include <vector>

namespace quenby {
namespace {

TEST(COpenGL, StartsAtTheDefaultViewAndTurnsToIso) {
  COpenGL view;
  EXPECT_EQ(view.RotationX, 0);
  EXPECT_EQ(view.RotationY, 0);
  EXPECT_EQ(view.RotationZ, 0);
  EXPECT_EQ(view.Zoom, 1);
  EXPECT_EQ(view.TranslationX, 0);
  EXPECT_EQ(view.TranslationY, 0);
  EXPECT_EQ(view.TranslationZ, -10);
  EXPECT_EQ(view.CenterX + view.CenterY + view.CenterZ, 0);
  EXPECT_EQ(view.TextureSizeLimit, 0);
  // Zoom and TranslationX leave their defaults first, so the checks below show that SetIsoView
  // turns the view and keeps the zoom and the shift.
  view.Zoom = 0.006f;
  view.TranslationX = 4;
  view.SetIsoView();
  EXPECT_EQ(view.RotationX, 45);
  EXPECT_EQ(view.RotationY, -45);
  EXPECT_EQ(view.RotationZ, 0);
  EXPECT_EQ(view.Zoom, 0.006f);
  EXPECT_EQ(view.TranslationX, 4);
}

// A picture whose pixel (column j, row i) holds j in its first byte and i in its second.
TImageBuffer Numbered(int width, int height) {
  auto image = std::make_unique<std::uint8_t[]>(width * height * 4);
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) {
      std::uint8_t* p = image.get() + (i * width + j) * 4;
      // Both marks wrap at 256, so row 299 holds 43. The columns and rows that the reduced
      // pictures take end at 254, so their marks stay distinct.
      p[0] = static_cast<std::uint8_t>(j);
      p[1] = static_cast<std::uint8_t>(i);
    }
  return image;
}

TEST(COpenGL, LimitTextureSizeTakesEveryNthPixel) {
  struct SCase {
    int limit;
    int width, height;
    int newWidth, newHeight;
    int stepX, stepY;
  };
  // The step is the size div the cap, which is 128 at limit 1 and 4 at limit 6. In the last case 9
  // div 4 = 2 takes columns 0, 2, 4 and 6, and 5 div 4 = 1 takes rows 0 to 3.
  const SCase cases[] = {
      {1, 256, 64, 128, 64, 2, 1},    // only the width is over 128
      {1, 100, 300, 100, 128, 1, 2},  // 300 div 128 = 2: rows 0, 2, 4, ...
      {6, 9, 5, 4, 4, 2, 1},
  };
  for (const SCase& c : cases) {
    COpenGL view;
    view.TextureSizeLimit = c.limit;
    int width = c.width, height = c.height;
    const TImageBuffer image = view.LimitTextureSize(Numbered(width, height), width, height);
    // The call updates width and height by reference, and the loops below index the new picture
    // with them.
    ASSERT_EQ(width, c.newWidth);
    ASSERT_EQ(height, c.newHeight);
    for (int i = 0; i < height; ++i)
      for (int j = 0; j < width; ++j) {
        const std::uint8_t* p = image.get() + (i * width + j) * 4;
        EXPECT_EQ(p[0], static_cast<std::uint8_t>(j * c.stepX)) << c.width << "x" << c.height;
        EXPECT_EQ(p[1], static_cast<std::uint8_t>(i * c.stepY)) << c.width << "x" << c.height;
      }
  }
}

TEST(COpenGL, LimitTextureSizeKeepsPicturesThatFit) {
  // At limit 1 the width of 128 equals the cap, and an equal size still fits.
  for (const int limit : {0, 1, 7, -1}) {
    COpenGL view;
    view.TextureSizeLimit = limit;
    TImageBuffer image = Numbered(128, 16);
    // Moving a unique_ptr keeps the address of its buffer, so an equal address proves that the
    // picture came back without a copy.
    const std::uint8_t* before = image.get();
    int width = 128, height = 16;
    image = view.LimitTextureSize(std::move(image), width, height);
    EXPECT_EQ(image.get(), before) << limit;
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 16);
  }
}

}  // namespace
}  // namespace quenby

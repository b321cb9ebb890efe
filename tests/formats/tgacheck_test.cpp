/*
 * Writes 18-byte TGA headers to temporary files and compares the text CheckTGAHeader answers for
 * each. Every case starts from the default STgaHeader, which the check accepts with "0", and
 * changes only the fields under test. The other answers name the field and the value found. Files
 * that are too short or absent are tested apart, since no field can be judged there.
 */
#include "formats/tgacheck.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;

struct STgaHeader {
  std::uint8_t idLength = 0;
  std::uint8_t imageType = 2;
  std::uint16_t mapStart = 0;
  std::uint16_t mapLength = 0;
  std::uint16_t xOrigin = 0;
  std::uint16_t yOrigin = 0;
  std::uint16_t width = 256;
  std::uint16_t height = 128;
  std::uint8_t depth = 24;
  std::uint8_t descriptor = 0;

  // The order of these calls is the header's layout, so moving one shifts every field after it.
  // The fields take 18 bytes and the filler 12, 30 in all.
  test::Bytes Bytes() const {
    return ByteBuilder()
        .U8(idLength)
        .U8(1)  // colour-map type: not tested
        .U8(imageType)
        .U16(mapStart)
        .U16(mapLength)
        .U8(16)  // colour-map entry size: not tested
        .U16(xOrigin)
        .U16(yOrigin)
        .U16(width)
        .U16(height)
        .U8(depth)
        .U8(descriptor)
        .Repeat(0x55, 12);  // pixels follow
  }
};

template <class Change>
STgaHeader With(Change change) {
  STgaHeader h;
  change(h);
  return h;
}

TEST(CheckTGAHeader, AnswersTheFirstRuleBroken) {
  // Rows that break two rules pin the order of the checks: imageType 10 with depth 8 answers
  // ImageType, and with idLength 5 it answers Offset. A size that is no power of two is answered
  // with its odd factor: 640 = 128 * 5 gives Width:5, 96 = 32 * 3 gives Height:3. Zero has no such
  // factor and gets its own text.
  const struct {
    STgaHeader header;
    const char* answer;
  } cases[] = {
      {STgaHeader(), "0"},
      {With([](auto& h) { h.descriptor = 8, h.depth = 32; }), "0"},
      {With([](auto& h) { h.width = 1, h.height = 2048; }), "0"},
      {With([](auto& h) { h.descriptor = 0x20; }), "Flags:32 should be 0 or 8"},
      {With([](auto& h) { h.idLength = 5, h.imageType = 10; }), "Offset:5 should be 0"},
      {With([](auto& h) { h.mapStart = 300, h.xOrigin = 1; }), "CMapStart:300 should be 0"},
      {With([](auto& h) { h.mapLength = 256; }), "CMapLength:256 should be 0"},
      {With([](auto& h) { h.xOrigin = 4, h.descriptor = 1; }), "HOffset:4 should be 0"},
      {With([](auto& h) { h.yOrigin = 65535; }), "VOffset:65535 should be 0"},
      {With([](auto& h) { h.imageType = 10, h.depth = 8; }), "ImageType:10 should be 2"},
      {With([](auto& h) { h.depth = 16; }), "BitsPerPixels:16 should be 24 or 32"},
      {With([](auto& h) { h.width = 640, h.height = 3; }), "Width:5"},
      {With([](auto& h) { h.height = 96; }), "Height:3"},
      {With([](auto& h) { h.width = 0; }), "Width:0 should be a power of two"},
      {With([](auto& h) { h.height = 0; }), "Height:0 should be a power of two"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    test::WriteBytes(dir / "t.tga", c.header.Bytes());
    EXPECT_EQ(CheckTGAHeader(dir / "t.tga"), c.answer);
  }
}

TEST(CheckTGAHeader, ShortAndMissingFilesAreProblems) {
  test::TempDir dir;
  test::Bytes cut = STgaHeader().Bytes();
  // Cuts off the filler and the last header byte, one short of the 18 needed.
  cut.resize(17);
  test::WriteBytes(dir / "short.tga", cut);
  EXPECT_EQ(CheckTGAHeader(dir / "short.tga"), "Header:17 bytes should be 18");
  test::WriteBytes(dir / "empty.tga", {});
  EXPECT_EQ(CheckTGAHeader(dir / "empty.tga"), "Header:0 bytes should be 18");
  EXPECT_EQ(CheckTGAHeader(dir / "missing.tga"), "File: cannot be opened");
}

}  // namespace
}  // namespace quenby

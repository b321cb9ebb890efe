/*
 * Builds twelve known floats as a file, loads them as four vectors and checks both the values and
 * the text made from them. Short and missing files are then loaded to show what reaches the
 * caller's vectors.
 */
#include "formats/mtxfile.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;

ByteBuilder MtxBytes() {
  ByteBuilder b;
  // The values run from -0.5 to 10.5 without a repeat, so swapped vectors or components would
  // show.
  for (int i = 0; i < 12; ++i) b.F32(i - 0.5f);
  return b;
}

TEST(MtxFile, ReadsFourVectorsAndIgnoresWhatFollows) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.mtx", ByteBuilder(MtxBytes()).U32(0xDEADBEEF));
  CVertex3D minBound, maxBound, unknown, offset;
  ASSERT_TRUE(LoadMtxFile(minBound, maxBound, unknown, offset, dir / "a.mtx"));
  EXPECT_EQ(minBound, CVertex3D(-0.5f, 0.5f, 1.5f));
  EXPECT_EQ(unknown, CVertex3D(5.5f, 6.5f, 7.5f));
  EXPECT_EQ(offset, CVertex3D(8.5f, 9.5f, 10.5f));
  EXPECT_EQ(MtxToText(minBound, maxBound, unknown, offset).Lines(),
            (std::vector<AnsiString>{"Min Bound: -0.5 0.5 1.5", "Max Bound: 2.5 3.5 4.5",
                                     "Unknown: 5.5 6.5 7.5", "Offset: 8.5 9.5 10.5"}));
}

TEST(MtxFile, AShortOrMissingFileFailsWithTheVectorsReadSoFar) {
  test::TempDir dir;
  test::Bytes shortFile = MtxBytes();
  // 47 of 48 bytes remain, so the last float of the fourth vector is incomplete while the first
  // three vectors are whole.
  shortFile.pop_back();
  test::WriteBytes(dir / "short.mtx", shortFile);
  CVertex3D minBound, maxBound, unknown, offset;
  EXPECT_FALSE(LoadMtxFile(minBound, maxBound, unknown, offset, dir / "short.mtx"));
  EXPECT_EQ(unknown, CVertex3D(5.5f, 6.5f, 7.5f));
  EXPECT_FALSE(LoadMtxFile(minBound, maxBound, unknown, offset, dir / "missing.mtx"));

  const CVertex3D zero;
  // The text must keep the decimal point even when the locale uses a comma.
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(MtxToText(zero, zero, zero, CVertex3D(0.5f, 0, 0)).Lines(),
            (std::vector<AnsiString>{"Min Bound: 0 0 0", "Max Bound: 0 0 0", "Unknown: 0 0 0",
                                     "Offset: 0.5 0 0"}));
}

}  // namespace
}  // namespace quenby

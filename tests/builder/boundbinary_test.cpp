/*
 * Checks the binary bound writer from both sides: one small mesh must give a file equal to bytes
 * laid down by hand, and meshes that signed 16-bit vertex numbers cannot address must be refused
 * with no file left behind.
 */
#include "builder/boundbinary.h"

#include <gtest/gtest.h>

#include "builder/scene_fixtures.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;

// The file of the two faces below, written out by hand.
test::Bytes ExpectedTriangleFile() {
  ByteBuilder b;
  b.Repeat(1, 1).U32(3).U32(1).U32(2);  // version 1, counts
  b.F32(0).F32(0).F32(0).F32(1).F32(2).F32(3).F32(0).F32(0).F32(1);
  b.Padded("default", 32).F32(0.1f).F32(0.5f).Padded("none", 32).Padded("none", 32);
  // Three corners, then two zeros: the 5 that the test gives this face must not reach the file.
  b.I16(0).I16(1).I16(2).I16(0).I16(0);
  b.I16(2).I16(1).I16(0).I16(0).I16(0);
  return b;
}

TEST(BoundBinary, TriangleAsTheBytesOfTheFile) {
  C3DModel scene;
  CMesh* bound =
      test::AddMesh(scene, "PB1", {{0, 0, 0}, {1, 2, 3}, {0, 0, 1}}, {{0, 1, 2, 5}, {2, 1, 0, 0}});
  test::TempDir dir;
  ASSERT_TRUE(WriteBBND(*bound, dir / "b.bbnd"));
  EXPECT_EQ(test::ReadBytes(dir / "b.bbnd"), ExpectedTriangleFile());
}

TEST(BoundBinary, VerticesBeyondSignedSixteenBitsAreRefusedBeforeWriting) {
  C3DModel scene;
  CMesh* bound = scene.Meshes.Emplace("PB9");
  for (int i = 0; i < kMaxBBNDVertices; ++i)
    bound->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
  // The last vertex of a full mesh is used as a corner, so the largest index goes through a write
  // and a read: 32768 vertices make it 32767.
  bound->Faces.Emplace(kMaxBBNDVertices - 1, 0, 1, 0);

  test::TempDir dir;
  ASSERT_TRUE(WriteBBND(*bound, dir / "full.bbnd"));
  CBBNDFile read;
  ASSERT_TRUE(read.LoadFromFile(dir / "full.bbnd"));
  EXPECT_EQ(read.Vertices.Count(), kMaxBBNDVertices);
  EXPECT_EQ(read.Polygons[0]->VertexIndex[0], 32767);

  bound->Vertices().Emplace(0.0f, 0.0f, 0.0f);
  try {
    WriteBBND(*bound, dir / "over.bbnd");
    FAIL() << "not refused";
  } catch (const EFormatLimit& e) {
    EXPECT_NE(e.Message().find("\"PB9\" has 32769 vertices"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(FileExists(dir / "over.bbnd"));

  C3DModel broken;
  // One vertex is well within the count limit; the corner index 40000 alone must cause the
  // refusal.
  test::AddMesh(broken, "PB2", {{0, 0, 0}}, {{0, 0, 40000, 0}});
  EXPECT_THROW(WriteBBND(*broken.Meshes[0], dir / "broken.bbnd"), EFormatLimit);
  EXPECT_FALSE(FileExists(dir / "broken.bbnd"));
}

}  // namespace
}  // namespace quenby

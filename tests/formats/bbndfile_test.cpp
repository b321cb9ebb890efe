/*
 * Checks the binary bound format byte by byte, with files put together by hand. A file is a
 * version byte and three counts, followed by the vertices, materials and polygons in that order.
 * Reading appends, and a file that ends too early gives false but keeps its whole records. A file
 * that cannot be opened or created raises instead. Saving replaces the target only when all of it
 * was written.
 */
#include "formats/bbndfile.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "support/bytefiles.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

// A material takes 104 bytes: a name of 32, two floats of 4, and two more names of 32. The values
// are those a new material starts with, which the writing test relies on.
ByteBuilder& DefaultMaterial(ByteBuilder& b) {
  return b.Padded("default", 32).F32(0.1f).F32(0.5f).Padded("none", 32).Padded("none", 32);
}

// Two vertices, a default material and one whose name fills its field, and `polygons` polygons,
// the first of which starts with index -1.
Bytes SampleBound(std::uint32_t polygons = 2) {
  ByteBuilder b;
  // The header is 13 bytes: one for the version and four for each count.
  b.U8(1).U32(2).U32(2).U32(polygons);
  b.F32(1).F32(2).F32(3).F32(-0.5f).F32(0).F32(4);
  DefaultMaterial(b);
  // The name uses all 32 bytes and leaves no room for a closing zero, so a reader has to stop at
  // the end of the field.
  b.Text(std::string(32, 'm')).F32(0.25f).F32(2).Padded("sparks", 32).Padded("thud", 32);
  // A polygon is five 16-bit numbers, 10 bytes: four vertex indices and the material index. The
  // first is -1 1 0 0 with material 1, the second 0 1 1 0 with material 1.
  for (std::uint32_t i = 0; i < polygons; ++i)
    b.I16(i == 0 ? -1 : 0).I16(1).I16(static_cast<std::int16_t>(i)).I16(0).I16(1);
  return b;
}

bool Load(CBBNDFile& bound, const Bytes& bytes) {
  return test::ReadFromBytes(bytes, [&](TFileStream& s) { return bound.ReadFromStream(s); });
}

TEST(CBBNDFile, WritesTheFileForm) {
  CBBNDFile empty;
  empty.Version = 1;
  EXPECT_EQ(test::WrittenBytes([&](TFileStream& s) { return empty.WriteToStream(s); }),
            ByteBuilder().U8(1).U32(0).U32(0).U32(0).bytes());

  CBBNDFile bound;
  bound.Materials.Emplace();
  ByteBuilder expected;
  // The version of a new bound is 0, unlike the 1 set above.
  expected.U8(0).U32(0).U32(1).U32(0);
  EXPECT_EQ(test::WrittenBytes([&](TFileStream& s) { return bound.WriteToStream(s); }),
            DefaultMaterial(expected).bytes());
}

TEST(CBBNDFile, ReadsTheFileFormAndWritesItBack) {
  CBBNDFile bound;
  ASSERT_TRUE(Load(bound, SampleBound()));
  EXPECT_EQ(bound.Version, 1);
  ASSERT_EQ(bound.Vertices.Count(), 2);
  EXPECT_EQ(*bound.Vertices[1], CVertex3D(-0.5f, 0, 4));
  ASSERT_EQ(bound.Materials.Count(), 2);
  const CBBNDMaterial& m = *bound.Materials[1];
  EXPECT_EQ(m.Elasticity, 0.25f);
  EXPECT_EQ(m.Friction, 2.0f);
  ASSERT_EQ(bound.Polygons.Count(), 2);
  EXPECT_EQ(bound.Polygons[0]->VertexIndex, (std::array<std::int16_t, 4>{-1, 1, 0, 0}));
  EXPECT_EQ(bound.Polygons[1]->MaterialIndex, 1);
  EXPECT_EQ(test::WrittenBytes([&](TFileStream& s) { return bound.WriteToStream(s); }),
            SampleBound());

  // Loading appends.
  ASSERT_TRUE(Load(bound, SampleBound()));
  EXPECT_EQ(bound.Vertices.Count(), 4);
  EXPECT_EQ(bound.Polygons.Count(), 4);
}

TEST(CBBNDFile, DumpsEveryRecord) {
  CBBNDFile bound;
  ASSERT_TRUE(Load(bound, SampleBound()));
  const std::vector<AnsiString> expected = {
      "Version: 1",
      "Vertex count: 2",
      "Materials count: 2",
      "Polygons count: 2",
      "Vertex 0  XYZ(1 2 3)",
      "Vertex 1  XYZ(-0.5 0 4)",
      "Material: 0",
      "  Name: default",
      "  Elasticity: 0,100000001490116",
      "  Friction: 0,5",
      "  Effect: none",
      "  Sound: none",
      "Material: 1",
      "  Name: " + std::string(32, 'm'),
      "  Elasticity: 0,25",
      "  Friction: 2",
      "  Effect: sparks",
      "  Sound: thud",
      "Polygon: 0  Indicies(-1 1 0 0) Material(1)",
      "Polygon: 1  Indicies(0 1 1 0) Material(1)",
  };
  // Elasticity and friction follow the locale and show a comma, while the vertex coordinates keep
  // their point. The long 0,100000001490116 is the float nearest to 0.1 shown with 15 digits.
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(bound.ToText().Lines(), expected);
}

TEST(CBBNDFile, AShortFileKeepsTheRecordsBeforeTheCut) {
  Bytes cut = SampleBound(5);
  // Five polygons take 50 bytes and 25 are cut off, so 25 remain: two whole polygons and half of
  // the third.
  cut.resize(cut.size() - 2 * 10 - 5);  // inside the third of five polygons
  CBBNDFile bound;
  EXPECT_FALSE(Load(bound, cut));
  EXPECT_EQ(bound.Vertices.Count(), 2);
  EXPECT_EQ(bound.Materials.Count(), 2);
  EXPECT_EQ(bound.Polygons.Count(), 2);

  // Counts far beyond the file end with it.
  CBBNDFile huge;
  // Eight bytes follow the header, but a vertex needs twelve, so not even the first is kept. The
  // count must not be trusted for reserving memory.
  EXPECT_FALSE(Load(huge, ByteBuilder().U8(1).U32(0xFFFFFFFF).U32(0).U32(0).F32(1).F32(2)));
  EXPECT_EQ(huge.Vertices.Count(), 0);

  const Bytes whole = SampleBound();
  test::ForEachTruncation(whole, [&](const AnsiString& path, std::size_t n) {
    CBBNDFile part;
    EXPECT_FALSE(part.LoadFromFile(path));
    const int records = part.Vertices.Count() + part.Materials.Count() + part.Polygons.Count();
    // The smallest record takes 10 bytes, so n bytes can never yield more than n / 10 records.
    EXPECT_LE(records, static_cast<int>(n) / 10);
  });
}

TEST(CBBNDFile, SavesBesideTheTargetAndRaisesForFilesItCannotUse) {
  test::TempDir dir;
  const AnsiString path = dir / "a.bbnd";
  test::WriteBytes(path, SampleBound());
  CBBNDFile bound;
  bound.Version = 1;
  {
    // The failure ends with this block, so the same save succeeds further down.
    TScopedWriteFailure failure(5);
    EXPECT_FALSE(bound.SaveToFile(path));
  }
  EXPECT_EQ(test::ReadBytes(path), SampleBound());
  // No partly written file stays beside the target.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"a.bbnd"});
  ASSERT_TRUE(bound.SaveToFile(path));
  EXPECT_EQ(test::ReadBytes(path), ByteBuilder().U8(1).U32(0).U32(0).U32(0).bytes());

  EXPECT_THROW(bound.LoadFromFile(dir / "missing.bbnd"), EFOpenError);
  // A target that cannot be created raises, whereas a write that breaks off returns false.
  EXPECT_THROW(bound.SaveToFile(dir / "no such folder/a.bbnd"), EFCreateError);
}

}  // namespace
}  // namespace quenby

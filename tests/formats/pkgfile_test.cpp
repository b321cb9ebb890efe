/*
 * Builds package files byte by byte, loads them into CPKG, and saves packages built through the
 * model to compare them with the same bytes. SamplePackage and BuildSample describe one package in
 * both forms, so a change to one needs the matching change in the other; SampleEntryEnds gives its
 * entry boundaries. The tests rest on two rules: a payload's own structure, not its stored size,
 * decides where it ends, and damage after the magic still loads the entries before it, with
 * ReadWhole reporting the loss. Failed saves must leave the old file as it was.
 */
#include "formats/pkgfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/exceptions.h"
#include "support/bytefiles.h"
#include "support/files.h"
#include "support/pkgbytes.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

using test::PKGEntry;

// The axes get different multiples of i, so swapped coordinates show from the second vertex on.
CVertex3D Position(int i) { return CVertex3D(i, 2.0f * i, -i); }

// One section (shader 1) of one strip: three vertices of format 0x112, indices 0 1 2.
Bytes TriangleBody() {
  ByteBuilder b;
  // Section, vertex and index counts, the section count again, then the vertex format.
  b.I32(1).I32(3).I32(3).I32(1).I32(0x112);
  b.I32(1).I32(1);  // section: one strip, shader 1
  b.I32(3).I32(3);  // strip: three vertices a face, three vertices
  for (int i = 0; i < 3; ++i) {
    const CVertex3D p = Position(i);
    // Format 0x112 stores position, normal and texture coordinates, 8 floats or 32 bytes. The body
    // is 20 + 8 + 8 + 3 * 32 + 4 + 6 = 142 bytes, the size other tests expect.
    b.F32(p.x).F32(p.y).F32(p.z).F32(0).F32(1).F32(0).F32(0.5f * i).F32(1);
  }
  b.I32(3).U16(0).U16(1).U16(2);
  return b;
}

Bytes ShadersPayload() {
  ByteBuilder b;
  b.I32(0x81).I32(2);
  // The length byte 5 counts the four letters and the zero after them. Four bytes of ambient
  // colour, four each of diffuse and specular, and a float follow, which makes 22 bytes a shader.
  for (const char* texture : {"road", "wall"})
    b.U8(5).Text(texture).U8(0).U8(255).U8(128).U8(0).U8(255).Repeat(7, 8).F32(0.25f);
  return b;
}

Bytes XrefsPayload() {
  ByteBuilder b;
  b.I32(1);
  // The values 0 to 11 fill the three axes and then the origin.
  for (int i = 0; i < 12; ++i) b.F32(static_cast<float>(i));
  b.Padded("tree", 32);
  return b;
}

// The size field stored for entry `index` whose payload has `size` bytes.
using TSizeField = std::function<std::uint32_t(int index, std::uint32_t size)>;

std::uint32_t TrueSize(int, std::uint32_t size) { return size; }

// A caller can falsify the size fields while the payloads stay intact, which is how the size test
// shows that reading does not rely on them.
Bytes SamplePackage(const TSizeField& sizeField = TrueSize) {
  const std::pair<std::string, Bytes> entries[] = {
      {"H", TriangleBody()},
      {"shaders", ShadersPayload()},
      {"offset", ByteBuilder().F32(1).F32(2).F32(3)},
      {"xrefs", XrefsPayload()},
  };
  ByteBuilder b;
  b.Text("PKG3");
  int index = 0;
  for (const auto& [name, payload] : entries)
    PKGEntry(b, name, payload, sizeField(index++, static_cast<std::uint32_t>(payload.size())));
  return b;
}

// Where the magic and each entry of SamplePackage end: a file cut there holds whole entries.
std::vector<std::size_t> SampleEntryEnds() {
  std::vector<std::size_t> ends{4};
  const std::pair<std::string, std::size_t> entries[] = {{"H", TriangleBody().size()},
                                                         {"shaders", ShadersPayload().size()},
                                                         {"offset", 12},
                                                         {"xrefs", XrefsPayload().size()}};
  // An entry puts a 4-byte tag, a length byte, the name with its zero and a 4-byte size before the
  // payload: for "H" 4 + 1 + 1 + 1 + 4 + 142 = 153, so it ends at 157. The ends are 4, 157, 226,
  // 254 and 353.
  for (const auto& [name, size] : entries)
    ends.push_back(ends.back() + 4 + 1 + name.size() + 1 + 4 + size);
  return ends;
}

// SamplePackage, built through the model.
void BuildSample(CPKG& pkg) {
  // Counts and sizes are not set here; the byte comparison with SamplePackage shows that saving
  // derives them from the lists.
  auto body = std::make_unique<CPKGFileData_HKLVL>();
  CPKGSection* section = body->Sections.Emplace(kDefaultVertexFormat);
  section->ShaderIndex = 1;
  CPKGStrip* strip = section->Strips.Emplace(kDefaultVertexFormat);
  for (int i = 0; i < 3; ++i) {
    CPKGVertex* v = strip->Vertices.Emplace(kDefaultVertexFormat);
    v->Position = Position(i);
    v->Normal = CVertex3D(0, 1, 0);
    v->U = 0.5f * i;
    v->V = 1;
    strip->Indices.Emplace()->Value = static_cast<std::uint16_t>(i);
  }
  pkg.Files.Emplace("H", std::move(body));

  auto shaders = std::make_unique<CPKGFileData_Shaders>();
  for (const char* texture : {"road", "wall"}) {
    auto* shader = shaders->Shaders.Emplace<CIntPKGShader>();
    shader->Texture.Assign(texture);
    shader->Ambient = {255, 128, 0, 255};
    shader->Diffuse = shader->Specular = {7, 7, 7, 7};
    shader->Shininess = 0.25f;
  }
  pkg.Files.Emplace("shaders", std::move(shaders));

  auto offset = std::make_unique<CPKGFileData_Offset>();
  offset->Offset = CVertex3D(1, 2, 3);
  pkg.Files.Emplace("offset", std::move(offset));

  auto xrefs = std::make_unique<CPKGFileData_Xref>();
  auto* item = xrefs->Items.Emplace();
  item->XAxis = CVertex3D(0, 1, 2);
  item->YAxis = CVertex3D(3, 4, 5);
  item->ZAxis = CVertex3D(6, 7, 8);
  item->Origin = CVertex3D(9, 10, 11);
  // The other 28 bytes stay as Emplace left them and must equal the padding in XrefsPayload.
  std::memcpy(item->Name.data(), "tree", 4);
  pkg.Files.Emplace("xrefs", std::move(xrefs));
}

AnsiString Text(const TFourCC& four) { return AnsiString(four.data(), four.size()); }

TEST(CPKG, LoadsEveryPayloadKindFromTheFileForm) {
  test::TempDir dir;
  test::WriteBytes(dir / "a.pkg", SamplePackage());
  CPKG pkg;
  ASSERT_TRUE(pkg.LoadFromFile(dir / "a.pkg"));
  EXPECT_TRUE(pkg.ReadWhole());
  ASSERT_EQ(pkg.Files.Count(), 4);

  const CPKGFile& h = *pkg.Files[0];
  EXPECT_EQ(Text(h.Tag), "FILE");
  EXPECT_EQ(h.Name.ToString(), "H");
  EXPECT_EQ(h.Size, 142u);
  // The reference cast throws std::bad_cast if the entry got another payload class, which fails
  // the test.
  const auto& body = dynamic_cast<const CPKGFileData_HKLVL&>(*h.Data);
  EXPECT_EQ(body.Kind, kPKGGeometry);
  EXPECT_EQ(body.VertexCount, 3);
  EXPECT_EQ(body.IndexCount, 3);
  EXPECT_EQ(body.Flags, 0x112);
  ASSERT_EQ(body.Sections.Count(), 1);
  const CPKGSection& section = *body.Sections[0];
  EXPECT_EQ(section.ShaderIndex, 1);
  EXPECT_EQ(section.Flags, 0x112);
  ASSERT_EQ(section.Strips.Count(), 1);
  const CPKGStrip& strip = *section.Strips[0];
  EXPECT_EQ(strip.VertsPerFace, 3);
  ASSERT_EQ(strip.Vertices.Count(), 3);
  ASSERT_EQ(strip.Indices.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(strip.Vertices[i]->Position, Position(i));
    EXPECT_EQ(strip.Vertices[i]->Normal, CVertex3D(0, 1, 0));
    EXPECT_EQ(strip.Vertices[i]->U, 0.5f * i);
    EXPECT_EQ(strip.Vertices[i]->Flags, 0x112);
    EXPECT_EQ(strip.Indices[i]->Value, i);
  }

  const auto& shaders = dynamic_cast<const CPKGFileData_Shaders&>(*pkg.Files[1]->Data);
  EXPECT_EQ(shaders.Shaders.Count(), 2);
  EXPECT_EQ(shaders.Shaders[1]->Texture.ToString(), "wall");

  EXPECT_EQ(dynamic_cast<const CPKGFileData_Offset&>(*pkg.Files[2]->Data).Offset,
            CVertex3D(1, 2, 3));

  const auto& xrefs = dynamic_cast<const CPKGFileData_Xref&>(*pkg.Files[3]->Data);
  ASSERT_EQ(xrefs.Items.Count(), 1);
  EXPECT_EQ(xrefs.Items[0]->ZAxis, CVertex3D(6, 7, 8));
  EXPECT_EQ(xrefs.Items[0]->Origin, CVertex3D(9, 10, 11));
  EXPECT_EQ(FixedFieldToString(xrefs.Items[0]->Name.data(), 32), "tree");
}

TEST(CPKG, WritesTheFileFormWithEachPayloadsSize) {
  test::TempDir dir;
  CPKG built;
  BuildSample(built);
  ASSERT_TRUE(built.SaveToFile(dir / "built.pkg"));
  EXPECT_EQ(test::ReadBytes(dir / "built.pkg"), SamplePackage());
  // SaveToFile also stores the computed size in the entry in memory.
  EXPECT_EQ(built.Files[0]->Size, 142u);
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"built.pkg"});

  // A package read back is written back to the same bytes.
  CPKG read;
  ASSERT_TRUE(read.LoadFromFile(dir / "built.pkg"));
  ASSERT_TRUE(read.SaveToFile(dir / "again.pkg"));
  EXPECT_EQ(test::ReadBytes(dir / "again.pkg"), SamplePackage());
}

TEST(CPKG, OnlyTheFourthMagicByteIsTested) {
  const struct {
    const char* magic;
    bool loads;
  } cases[] = {{"PKG3", true}, {"XYZ3", true}, {"PKG4", false}, {"PKG", false}};
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.magic);
    test::WriteBytes(dir / "m.pkg", ByteBuilder().Text(c.magic));
    CPKG pkg;
    // Filling the package first shows both outcomes: a good file replaces its four entries with
    // none, a bad one leaves them.
    BuildSample(pkg);
    EXPECT_EQ(pkg.LoadFromFile(dir / "m.pkg"), c.loads);
    // A failed read keeps what the package held.
    EXPECT_EQ(pkg.Files.Count(), c.loads ? 0 : 4);
    EXPECT_EQ(pkg.ReadWhole(), c.loads);
    if (!c.loads) continue;
    ASSERT_TRUE(pkg.SaveToFile(dir / "out.pkg"));
    // "XYZ3" comes back unchanged, so the magic is written as it was read.
    EXPECT_EQ(test::ReadBytes(dir / "out.pkg"), ByteBuilder().Text(c.magic).bytes());
  }
}

TEST(CPKGFileData, TheWholeExactNameChoosesThePayload) {
  const struct {
    const char* name;
    int kind;
  } cases[] = {
      {"H", kPKGGeometry},       {"VL", kPKGGeometry},     {"shaders", kPKGShaders},
      {"Shaders", kPKGGeometry}, {"offset", kPKGOffset},   {"OFFSET", kPKGGeometry},
      {"xrefs", kPKGReferences}, {"xrefs2", kPKGGeometry}, {"", kPKGGeometry},
  };
  // Names other than the three exact lower-case ones fall back to geometry, as "Shaders" and
  // "xrefs2" do.
  for (const auto& c : cases) EXPECT_EQ(CPKGFileData::Create(c.name)->Kind, c.kind) << c.name;
}

TEST(CPKG, DamageEndsThePackageButIsToldByReadWhole) {
  const Bytes whole = SamplePackage();
  // The last 10 bytes belong to the name field of the reference, so the xrefs entry is incomplete
  // and dropped.
  const Bytes cut(whole.begin(), whole.end() - 10);
  ByteBuilder badCount;
  badCount.Text("PKG3");
  PKGEntry(badCount, "offset", ByteBuilder().F32(1).F32(2).F32(3));
  // An unusable section count leaves the end of the payload unknown, so the intact "offset" entry
  // after it is lost too and one entry remains.
  PKGEntry(badCount, "H", ByteBuilder().I32(-1).I32(0).I32(0).I32(0).I32(0x112));
  PKGEntry(badCount, "offset", ByteBuilder().F32(4).F32(5).F32(6));
  // A size field that claims bytes after the payload: reading by the payload's structure takes
  // them for the next entry, so a save would lose them.
  ByteBuilder gapBeforeNext;
  gapBeforeNext.Text("PKG3");
  PKGEntry(gapBeforeNext, "offset", ByteBuilder().F32(1).F32(2).F32(3).U32(0), 16);
  PKGEntry(gapBeforeNext, "offset", ByteBuilder().F32(4).F32(5).F32(6));
  ByteBuilder trailing;
  trailing.Text("PKG3");
  PKGEntry(trailing, "offset", ByteBuilder().F32(1).F32(2).F32(3).U32(0), 16);

  const struct {
    const char* what;
    Bytes bytes;
    int entries;
  } cases[] = {
      {"last entry cut off", cut, 3},
      {"negative section count", badCount, 1},
      {"bytes between a payload and the next entry", gapBeforeNext, 1},
      {"bytes after the last payload", trailing, 1},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(dir / "d.pkg", c.bytes);
    CPKG pkg;
    // Loading succeeds once the magic is accepted; a caller who means to save over the file must
    // ask ReadWhole to learn of losses.
    EXPECT_TRUE(pkg.LoadFromFile(dir / "d.pkg"));
    EXPECT_EQ(pkg.Files.Count(), c.entries);
    EXPECT_FALSE(pkg.ReadWhole());
  }
}

TEST(CPKG, SizeFieldsAreNotTheContent) {
  const struct {
    const char* what;
    TSizeField sizeField;
  } cases[] = {
      {"true", TrueSize},
      {"too small", [](int, std::uint32_t size) { return size / 2; }},
      {"too large", [](int, std::uint32_t size) { return size + 1000; }},
      {"zero", [](int, std::uint32_t) { return 0u; }},
      {"largest", [](int, std::uint32_t) { return 0xFFFFFFFFu; }},
      {"each entry off its own way",
       [](int index, std::uint32_t size) {
         // The payload sizes are 142, 52, 12 and 84, so the fields become 0, 53, 11 and 84.
         const std::uint32_t fields[] = {0, size + 1, size - 1, size};
         return fields[index];
       }},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(dir / "s.pkg", SamplePackage(c.sizeField));
    CPKG pkg;
    ASSERT_TRUE(pkg.LoadFromFile(dir / "s.pkg"));
    EXPECT_TRUE(pkg.ReadWhole());
    ASSERT_EQ(pkg.Files.Count(), 4);
    EXPECT_EQ(pkg.Files[3]->Name.ToString(), "xrefs");
    // The field is kept as read until the entry is written again.
    EXPECT_EQ(pkg.Files[0]->Size, c.sizeField(0, 142));
    // Saving corrects the fields, so the bytes equal those of a package with true sizes.
    ASSERT_TRUE(pkg.SaveToFile(dir / "s.pkg"));
    EXPECT_EQ(test::ReadBytes(dir / "s.pkg"), SamplePackage());
    EXPECT_EQ(pkg.Files[0]->Size, 142u);
  }
}

TEST(CPKG, SurvivesTruncationAtEveryByte) {
  const std::vector<std::size_t> ends = SampleEntryEnds();
  // A shaders list cut after its header keeps its entry with the shaders read whole.
  const std::size_t shaderHeaderEnd = ends[1] + 4 + 1 + 8 + 4 + 8;
  test::ForEachTruncation(SamplePackage(), [&](const AnsiString& path, std::size_t n) {
    CPKG pkg;
    EXPECT_EQ(pkg.LoadFromFile(path), n >= 4);
    EXPECT_EQ(pkg.ReadWhole(), std::count(ends.begin(), ends.end(), n) == 1);
    // upper_bound counts the boundaries at or below n, and the magic's own is not an entry, hence
    // the minus 1. A cut at 200 passes 4 and 157, giving 1; it lies beyond the shader header end
    // at 182, so the started list makes it 2. Below 4 bytes the maximum turns -1 into 0.
    int entries = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), n) - ends.begin());
    entries = std::max(entries - 1, 0);
    if (n >= shaderHeaderEnd && n < ends[2]) ++entries;
    EXPECT_EQ(pkg.Files.Count(), entries);
  });
}

// A body of one section and one strip whose counts are given.
Bytes Body(std::int32_t sections, std::int32_t strips, std::int32_t format, std::int32_t vertices,
           std::int32_t indices) {
  // Whatever the counts claim, the bytes hold one section header, one strip header, an index count
  // and one index.
  ByteBuilder b;
  b.I32(sections).I32(0).I32(0).I32(sections).I32(format);
  b.I32(strips).I32(0).I32(3).I32(vertices);
  return b.I32(indices).U16(0);
}

TEST(CPKG, CountsBeyondTheFileAreDamageNotAllocations) {
  // A vertex of format 0 takes no bytes, so comparing byte sizes cannot limit its count; the
  // number itself must be held against the file. The 1000 empty vertices exceed the 57 bytes of
  // their whole file.
  constexpr std::int32_t kHuge = 0x7FFFFFFF;
  const struct {
    const char* what;
    const char* name;
    Bytes payload;
  } cases[] = {
      {"sections", "H", Body(kHuge, 1, 0x112, 0, 1)},
      {"strips", "H", Body(1, kHuge, 0x112, 0, 1)},
      {"vertices", "H", Body(1, 1, 0x112, kHuge, 1)},
      {"vertices that store nothing", "H", Body(1, 1, 0, kHuge, 1)},
      {"more empty vertices than the file", "H", Body(1, 1, 0x4000, 1000, 1)},
      {"indices", "H", Body(1, 1, 0x112, 0, kHuge)},
      {"references", "xrefs", ByteBuilder().I32(kHuge).Repeat(0, 80)},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ByteBuilder b;
    b.Text("PKG3");
    PKGEntry(b, c.name, c.payload);
    test::WriteBytes(dir / "h.pkg", b);
    CPKG pkg;
    EXPECT_TRUE(pkg.LoadFromFile(dir / "h.pkg"));
    // Unlike a cut shader list, a reference list is dropped whole: the 80 bytes would fill one
    // reference, yet no entry stays.
    EXPECT_EQ(pkg.Files.Count(), 0);
    EXPECT_FALSE(pkg.ReadWhole());
  }
}

TEST(CPKGFileData_HKLVL, FormatBitsChooseTheVertexFields) {
  const struct {
    int format;
    Bytes vertex;
  } cases[] = {
      {0x0, {}},
      {0x2, ByteBuilder().F32(1).F32(2).F32(3)},
      {0x10, ByteBuilder().F32(0).F32(1).F32(0)},
      {0x100, ByteBuilder().F32(0.5f).F32(0.25f)},
      {0x102, ByteBuilder().F32(1).F32(2).F32(3).F32(0.5f).F32(0.25f)},
      {0x40 | 0x2, ByteBuilder().F32(1).F32(2).F32(3)},  // no other bit stores anything
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ByteBuilder b;
    b.I32(1).I32(2).I32(0).I32(1).I32(c.format).I32(1).I32(0).I32(3).I32(2);
    // Two equal vertices are read and written back, so a field of the wrong size would shift the
    // index count after them and break the comparison.
    b.Append(c.vertex).Append(c.vertex).I32(0);
    CPKGFileData_HKLVL body;
    ASSERT_TRUE(test::ReadFromBytes(b, [&](TFileStream& s) { return body.Read(s); }));
    const CPKGStrip& strip = *body.Sections[0]->Strips[0];
    ASSERT_EQ(strip.Vertices.Count(), 2);
    EXPECT_EQ(strip.Vertices[1]->Flags, c.format);
    EXPECT_EQ(test::WrittenBytes([&](TFileStream& s) { return body.Write(s); }), b.bytes());
  }
}

TEST(CPKGFileData_HKLVL, NegativeItemCountsReadAsNoItems) {
  ByteBuilder b;
  b.I32(2).I32(0).I32(0).I32(2).I32(0x112);
  // A strip count of -1 is taken as zero, unlike a negative section count, which is damage. The
  // next section then starts right after this header.
  b.I32(-1).I32(0);                        // a section with a negative strip count
  b.I32(1).I32(0).I32(3).I32(-4).I32(-2);  // a strip with negative vertex and index counts
  CPKGFileData_HKLVL body;
  ASSERT_TRUE(test::ReadFromBytes(b, [&](TFileStream& s) { return body.Read(s); }));
  ASSERT_EQ(body.Sections.Count(), 2);
  EXPECT_EQ(body.Sections[0]->Strips.Count(), 0);
  ASSERT_EQ(body.Sections[1]->Strips.Count(), 1);
  EXPECT_EQ(body.Sections[1]->Strips[0]->Vertices.Count(), 0);
  EXPECT_EQ(body.Sections[1]->Strips[0]->Indices.Count(), 0);
}

// A package whose one strip holds `vertices` vertices of position only.
void BuildLargeStrip(CPKG& pkg, int vertices) {
  auto body = std::make_unique<CPKGFileData_HKLVL>();
  // The file stores one format for the whole body, so section, strip and vertices are given the
  // same one.
  body->Flags = kVertexPosition;
  CPKGStrip* strip = body->Sections.Emplace(kVertexPosition)->Strips.Emplace(kVertexPosition);
  strip->Vertices.Reserve(vertices);
  for (int i = 0; i < vertices; ++i) strip->Vertices.Emplace(kVertexPosition);
  pkg.Files.Emplace("H", std::move(body));
}

TEST(CPKG, WhatTheFormCannotHoldIsRefusedBeforeWriting) {
  test::TempDir dir;
  const AnsiString path = dir / "kept.pkg";
  test::WriteBytes(path, SamplePackage());

  CPKG tooMany;
  BuildLargeStrip(tooMany, kMaxStripVertices + 1);
  // The limit is checked before the old file is touched, and an exception rather than false tells
  // the caller that the content is at fault.
  EXPECT_THROW(tooMany.SaveToFile(path), EFormatLimit);
  EXPECT_EQ(test::ReadBytes(path), SamplePackage());
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"kept.pkg"});

  CPKG most;
  BuildLargeStrip(most, kMaxStripVertices);
  EXPECT_TRUE(most.SaveToFile(dir / "most.pkg"));

  EXPECT_THROW(CPKGFile(AnsiString(255, 'n'), std::make_unique<CPKGFileData_Offset>()),
               EFormatLimit);
  // The length byte counts the closing zero: 254 + 1 = 255 fits, 255 + 1 = 256 does not. A null
  // payload is accepted until saving.
  EXPECT_EQ(CPKGFile(AnsiString(254, 'n'), nullptr).Name.Length, 255);
}

TEST(CPKG, AFailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  const AnsiString path = dir / "kept.pkg";
  test::WriteBytes(path, SamplePackage());
  CPKG pkg;
  BuildSample(pkg);
  pkg.Files.Emplace();  // an entry without payload cannot be written
  EXPECT_FALSE(pkg.SaveToFile(path));
  // Removing the entry without payload makes the package writable again, so the next failure comes
  // from the write itself.
  pkg.Files.Delete(4);
  {
    TScopedWriteFailure failure(20);
    EXPECT_FALSE(pkg.SaveToFile(path));
  }
  EXPECT_EQ(test::ReadBytes(path), SamplePackage());
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"kept.pkg"});

  // A target that cannot be created raises, whereas a failed write returns false.
  EXPECT_THROW(pkg.SaveToFile(dir / "no such folder/a.pkg"), EFCreateError);
  EXPECT_FALSE(pkg.LoadFromFile(dir / "missing.pkg"));
  EXPECT_FALSE(pkg.ReadWhole());
}

}  // namespace
}  // namespace quenby

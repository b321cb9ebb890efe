/*
 * Builds packages byte by byte, loads them through a temporary file and compares the text dump of
 * their structure line by line. The same route serves whole packages and packages cut short, so
 * the tests also fix how much of a damaged file is still shown. The remaining tests count the
 * vertices that no face of a mesh uses, and check how both dumps are added to a Qt text page.
 */
#include "tools/pkgdump.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "support/bytefiles.h"
#include "tools/pkgdumpview.h"
#include "tools/shaderpackages.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

std::vector<AnsiString> Lines(const TStringList& list) { return list.Lines(); }

// Goes through a real file because CPKG is loaded by path. The load must return true here, and it
// does so for the package cut short below as well: true does not mean that the whole file was
// read.
TStringList DumpOf(const Bytes& bytes) {
  test::TempDir dir;
  test::WriteBytes(dir / "model.pkg", bytes);
  CPKG package;
  EXPECT_TRUE(package.LoadFromFile(dir / "model.pkg"));
  return PKGStructureLines(package);
}

const AnsiString kDashes = " ------------------------------";

// The entries differ in their lines: xrefs has no Type line, and byte shaders have no inverse
// specular. A stored shader type of 129 is shown beside the real type 1, while the float shaders
// of the next test show 1 beside 0. Two lines of two spaces close each entry.
TEST(PKGStructureLines, EveryKindOfEntryLineByLine) {
  const Bytes bytes = test::Package({
      {"H", test::QuadBodyPayload()},
      {"shaders", test::ByteShadersPayload(
                      {{"road", {255, 128, 0, 255}, {10, 20, 30, 40}, {0, 0, 0, 0}, 0.5f}})},
      {"offset", test::OffsetPayload(1.5f, -2, 0.25f)},
      {"xrefs", test::XrefPayload(3, "tree_1")},
  });
  const std::vector<AnsiString> expected = {
      "Files count: 4",
      "  ",
      "FILE: 0" + kDashes,
      "  File name: H",
      "  File subheader: FILE",
      "  Type: BODY HMLVL",
      "  Flags: 274",
      "  Indices count: 6",
      "  Vertexs count: 4",
      "  Sections count: 1",
      "--SECTION: 0" + kDashes,
      "    Flags: 274",
      "    Shader offset: 0",
      "    Strips count: 1",
      "----STRIP: 0" + kDashes,
      "      Flags: 274",
      "      Vertexs per face: 3",
      "      Vertexs count: 4",
      "      Indicies count: 6",
      "  ",
      "  ",
      "FILE: 1" + kDashes,
      "  File name: shaders",
      "  File subheader: FILE",
      "  Type: SHADERS",
      "  Shader type: 129",
      "  Shaders per paintjob: 1",
      "  Real shader type: 1",
      "  Shaders count: 1",
      "--SHADER: 0" + kDashes,
      "    Texture: road",
      "    Ambient: 255 128 0 255",
      "    Diffuse: 10 20 30 40",
      "    Specular: 0 0 0 0",
      "    Shiniess: 0.5",
      "  ",
      "  ",
      "FILE: 2" + kDashes,
      "  File name: offset",
      "  File subheader: FILE",
      "  Type: OFFSET",
      "  Vector: 1.5 -2 0.25",
      "  ",
      "  ",
      "FILE: 3" + kDashes,
      "  File name: xrefs",
      "  File subheader: FILE",
      "  References count: 1",
      "--REFERENCE: 0" + kDashes,
      "    XAxis: 1 0 0",
      "    YAxis: 0 1 0",
      "    ZAxis: 0 0 1",
      "    Origin: 3 0 0",
      "    Name: tree_1",
      "  ",
      "  ",
  };
  EXPECT_EQ(Lines(DumpOf(bytes)), expected);
}

// Colours and shininess are display numbers in the user's format; vectors always use '.'. The
// tag is shown up to its first zero, the counters start again in every record.
TEST(PKGStructureLines, FloatShadersInTheUsersNumberFormat) {
  // Must be in place before the dump is made, since the numbers are turned into text there.
  // Colours get four decimals (0,5000) and the shininess as few as it needs (0,5).
  const test::ScopedDecimalSeparator comma(',');
  ByteBuilder bytes;
  bytes.Append(
      test::Package({{"shaders", test::FloatShadersPayload({
                                     {"a", {0.5f, 0.25f, 1, 0}, {}, {}, {0, 0, 0, 1}, 0.5f},
                                     {"b", {}, {}, {}, {}, 0},
                                 })}}));
  const Bytes offset = test::OffsetPayload(0.5f, 0, 0);
  // An entry written by hand to get a tag with zeros inside: "FI" and a 16-bit zero fill its four
  // bytes. The name length 7 counts the six letters of "offset" and the closing zero, and 12 is
  // the payload size, three floats of four bytes.
  bytes.Text("FI").U16(0).U8(7).Text("offset").U8(0).U32(12).Append(offset);
  const std::vector<AnsiString> expected = {
      "Files count: 2",
      "  ",
      "FILE: 0" + kDashes,
      "  File name: shaders",
      "  File subheader: FILE",
      "  Type: SHADERS",
      "  Shader type: 1",
      "  Shaders per paintjob: 2",
      "  Real shader type: 0",
      "  Shaders count: 2",
      "--SHADER: 0" + kDashes,
      "    Texture: a",
      "    Ambient: 0,5000 0,2500 1,0000 0,0000",
      "    Diffuse: 0,0000 0,0000 0,0000 0,0000",
      "    Specular: 0,0000 0,0000 0,0000 0,0000",
      "    Inverse Specular: 0,0000 0,0000 0,0000 1,0000",
      "    Shiniess: 0,5",
      "--SHADER: 1" + kDashes,
      "    Texture: b",
      "    Ambient: 0,0000 0,0000 0,0000 0,0000",
      "    Diffuse: 0,0000 0,0000 0,0000 0,0000",
      "    Specular: 0,0000 0,0000 0,0000 0,0000",
      "    Inverse Specular: 0,0000 0,0000 0,0000 0,0000",
      "    Shiniess: 0",
      "  ",
      "  ",
      "FILE: 1" + kDashes,
      "  File name: offset",
      "  File subheader: FI",
      "  Type: OFFSET",
      "  Vector: 0.5 0 0",
      "  ",
      "  ",
  };
  EXPECT_EQ(Lines(DumpOf(bytes)), expected);
}

// An entry that ends too early is dropped as a whole, and the file count follows the entries kept,
// so the cut package gives the same text as one built with the first entry alone.
TEST(PKGStructureLines, PackageReadInPartShowsTheEntriesRead) {
  const Bytes whole = test::Package(
      {{"offset", test::OffsetPayload(1, 2, 3)}, {"xrefs", test::XrefPayload(3, "tree_1")}});
  const TStringList first = DumpOf(test::Package({{"offset", test::OffsetPayload(1, 2, 3)}}));
  // Cut inside the second entry: the first one is dumped alone.
  const TStringList cut = DumpOf(Bytes(whole.begin(), whole.end() - 10));
  EXPECT_EQ(Lines(cut), Lines(first));
  EXPECT_EQ(first[0], "Files count: 1");

  // However short the file, the dump prints what the objects hold and never fails.
  test::ForEachTruncation(whole, [](const AnsiString& path, std::size_t) {
    // The result of the load is ignored on purpose, since the shortest pieces cannot load. Two
    // lines are the least a dump holds: the file count and the blank line after it.
    CPKG package;
    package.LoadFromFile(path);
    EXPECT_GE(PKGStructureLines(package).Count(), 2);
  });
}

// A vertex counts as used once, however many faces share it. In "wall" the valid corners cover 0
// to 7, with 2 and 7 named twice, so 10 - 8 = 2 remain. A mesh without faces has all its vertices
// unused, and one without vertices still gets its line with 0.
TEST(UnusedVertexLines, CountsVerticesNoFaceUses) {
  C3DModel model;
  CMesh* used = model.Meshes.Emplace("wall");
  for (int i = 0; i < 10; ++i) used->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
  used->Faces.Emplace(0, 1, 2);
  used->Faces.Emplace(2, 3, 4);
  used->Faces.Emplace(5, 6, 7);
  used->Faces.Emplace(7, 12, -1);  // corners outside the list mark nothing
  CMesh* bare = model.Meshes.Emplace("bare");
  for (int i = 0; i < 3; ++i) bare->Vertices().Emplace();
  model.Meshes.Emplace("empty");
  EXPECT_EQ(Lines(UnusedVertexLines(model)),
            (std::vector<AnsiString>{"wall - unused vertex count:2", "bare - unused vertex count:3",
                                     "empty - unused vertex count:0"}));
}

// The browser's text page gets both dumps after what it already shows.
TEST(PKGDumpText, AppendsToTheTextPage) {
  test::TempDir dir;
  test::WriteBytes(dir / "m.pkg", test::Package({{"offset", test::OffsetPayload(1, 2, 3)}}));
  auto package = std::make_unique<CPKG>();
  ASSERT_TRUE(package->LoadFromFile(dir / "m.pkg"));
  C3DModel model;
  model.Meshes.Emplace("H")->Vertices().Emplace();
  QPlainTextEdit console;
  // The trailing line break leaves an empty last paragraph. Appended text starts a new paragraph
  // after it, which gives the blank line in the expected text.
  console.setPlainText("m.pkg\n");
  ShowUnusedVertices(console, model);
  // The page takes over the package, so `package` is empty after this call. The order of the two
  // calls is the order of their text on the page.
  PKGDumpText(console, std::move(package));
  EXPECT_EQ(console.toPlainText().toStdString(),
            "m.pkg\n\nH - unused vertex count:1\nFiles count: 1\n  \nFILE: 0" + kDashes +
                "\n  File name: offset\n  File subheader: FILE\n  Type: OFFSET\n"
                "  Vector: 1 2 3\n  \n  ");
}

}  // namespace
}  // namespace quenby

/*
 * Checks how CASEFile turns ASE text into a scene, materials and geometry objects, including text
 * that is cut short, nested deeply or laid out oddly. Most tests hand a short text to Read, which
 * splits it into lines and runs ReadFrom on a new object; the tests about files go through
 * LoadFromFile instead. Together they pin a tolerant reader: unknown blocks are passed over,
 * indices and counts in the text neither place nor limit elements, and what the text leaves out
 * keeps its default. A face line that does not convert is the exception, and stops the read with
 * EConvertError.
 */
#include <gtest/gtest.h>

#include "model/asefile.h"
#include "model/asesample.h"
#include "platform/exceptions.h"
#include "support/files.h"

namespace quenby::ASEUnit {
namespace {

// Hands the file out by pointer, so that a test can also destroy it at a chosen moment, as the
// deep nesting test does. An exception from ReadFrom loses the half-read file, so tests that look
// at one call ReadFrom themselves.
std::unique_ptr<CASEFile> Read(std::string_view text) {
  TStringList lines;
  lines.SetText(text);
  auto file = std::make_unique<CASEFile>();
  file->ReadFrom(lines);
  return file;
}

AnsiString WithLineEnds(std::string_view text, std::string_view end) {
  return ReplaceAll(text, "\n", end);
}

// Shared by the line end test and the locale test, so both must give the same values to the last
// bit: the floats are compared exactly, not within a tolerance.
void ExpectSample(const CASEFile& file) {
  EXPECT_EQ(file.Version, 200);
  EXPECT_EQ(file.Comment.Text, "AsciiExport Version  2,00 - Mon Apr 24 20:01:12 2006");
  EXPECT_EQ(file.Scene.FileName.Text, "city.max");
  EXPECT_EQ(file.Scene.LastFrame, 250);
  EXPECT_EQ(file.Scene.FrameSpeed, 25);
  EXPECT_EQ(file.Scene.TicksPerFrame, 192);
  EXPECT_EQ(file.Scene.AmbientStatic, CVector3f(0.1f, 0.2f, 0.3f));

  ASSERT_EQ(file.Materials.Count(), 2);
  const CMaterial& road = *file.Materials[0];
  EXPECT_EQ(road.Name.Text, "road");
  EXPECT_EQ(road.Diffuse, CVector3f(0.5f, 0.25f, 0.125f));
  EXPECT_EQ(road.Transparency, 0.5f);
  EXPECT_EQ(road.SelfIllum, 0.2f);
  EXPECT_EQ(road.Shading.Text, "Phong");
  EXPECT_EQ(road.Falloff.Text, "Out");
  EXPECT_EQ(road.DiffuseMap.MapName.Text, "Map #1");
  EXPECT_EQ(road.DiffuseMap.Bitmap.Text, "C:\\3dsmax\\maps\\road.tga");
  EXPECT_EQ(road.DiffuseMap.MapType.Text, "Screen");
  EXPECT_EQ(road.DiffuseMap.VOffset, 0.5f);
  EXPECT_EQ(road.DiffuseMap.UTiling, 2.0f);
  EXPECT_EQ(road.DiffuseMap.NoisePhase, 0.0f);
  EXPECT_TRUE(road.SubMaterials.Empty());

  const CMaterial& multi = *file.Materials[1];
  EXPECT_EQ(multi.Class.Text, "Multi/Sub-Object");
  ASSERT_EQ(multi.SubMaterials.Count(), 2);
  EXPECT_EQ(multi.SubMaterials[0]->Name.Text, "wall");
  EXPECT_EQ(multi.SubMaterials[0]->Diffuse, CVector3f(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(multi.SubMaterials[0]->DiffuseMap.Bitmap.Text, "textures\\wall.tga");
  EXPECT_EQ(multi.SubMaterials[1]->Name.Text, "roof");
  EXPECT_EQ(multi.SubMaterials[1]->DiffuseMap.MapName.Text, "");
  EXPECT_EQ(multi.SubMaterials[1]->DiffuseMap.MapType.Text, "Sceen");

  // The light and the camera are not geometry objects; the grouped object is one.
  ASSERT_EQ(file.GeomObjects.Count(), 3);
  const CGeomObject& box = *file.GeomObjects[0];
  EXPECT_EQ(box.NodeName.Text, "Box01");
  EXPECT_EQ(box.NodeTM.InheritRot, CVector3f(0, 1, 0));
  EXPECT_EQ(box.NodeTM.Row2, CVector3f(0, -1, 0));
  EXPECT_EQ(box.NodeTM.Pos, CVector3f(1.5f, -2, 3.25f));
  EXPECT_EQ(box.NodeTM.RotAxis, CVector3f(-1, 0, 0));
  EXPECT_EQ(box.NodeTM.RotAngle, 1.5708f);
  EXPECT_EQ(box.NodeTM.Scale, CVector3f(2, 2, 2));
  EXPECT_EQ(box.CastShadow, 0);
  EXPECT_EQ(box.MaterialRef, 1);
  const CMesh& mesh = box.Mesh;
  ASSERT_EQ(mesh.Vertices.Count(), 4);
  EXPECT_EQ(*mesh.Vertices[1], CVector3f(1, -1, 0));
  EXPECT_EQ(*mesh.Vertices[3], CVector3f(-1, 1, 0.25f));
  ASSERT_EQ(mesh.Faces.Count(), 2);
  // A CFace is its corners A, B and C followed by the material id, here 1. The extra parentheses
  // keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(*mesh.Faces[0], (CFace{0, 1, 2, 1}));
  EXPECT_EQ(*mesh.Faces[1], (CFace{2, 3, 0, 0}));
  ASSERT_EQ(mesh.TVertices.Count(), 4);
  EXPECT_EQ(*mesh.TVertices[2], CVector3f(1, 1, 0));
  ASSERT_EQ(mesh.TFaces.Count(), 2);
  // Texture faces are stored as float vectors, so the corner indices 2, 3 and 0 are compared as
  // floats.
  EXPECT_EQ(*mesh.TFaces[1], CVector3f(2, 3, 0));

  // Numbers that point past their lists are kept as the file gives them.
  EXPECT_EQ(file.GeomObjects[1]->NodeName.Text, "Grouped");
  EXPECT_EQ(file.GeomObjects[1]->MaterialRef, 1);
  const CGeomObject& plain = *file.GeomObjects[2];
  EXPECT_EQ(plain.NodeName.Text, "Plain");
  EXPECT_EQ(plain.NodeTM.Row0, CVector3f(1, 0, 0));
  EXPECT_EQ(plain.CastShadow, 1);
  // The file has two materials, so 9 matches none of them; likewise corner 99 of the face below
  // has no vertex among the three.
  EXPECT_EQ(plain.MaterialRef, 9);
  EXPECT_EQ(plain.Mesh.Vertices.Count(), 3);
  ASSERT_EQ(plain.Mesh.Faces.Count(), 1);
  EXPECT_EQ(*plain.Mesh.Faces[0], (CFace{0, 1, 99, 7}));
  EXPECT_TRUE(plain.Mesh.TVertices.Empty());
  EXPECT_TRUE(plain.Mesh.TFaces.Empty());
}

// Goes through a real file, because line ends are what LoadFromFile has to sort out. A lone CR
// must separate lines just as LF and CR LF do.
TEST(AseReader, ReadsWhatModellingProgramsExportWithAnyLineEnd) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    test::TempDir dir;
    test::WriteText(dir / "scene.ase", WithLineEnds(test::kSampleASE, end));
    CASEFile file;
    file.LoadFromFile(dir / "scene.ase");
    ExpectSample(file);
  }
}

// The separator has to be in place before Read runs. A conversion that followed the locale would
// stop at the point and turn 0.5 into 0.
TEST(AseReader, NumbersReadWithAPointInACommaLocale) {
  test::ScopedDecimalSeparator comma(',');
  ExpectSample(*Read(test::kSampleASE));
}

// These defaults are also what a read leaves behind for tags that the text does not have, so
// changing one changes the result of reading sparse files.
TEST(AseReader, ANewFileHoldsTheDefaults) {
  const CASEFile file;
  EXPECT_EQ(file.Version, 200);
  EXPECT_EQ(file.Scene.FirstFrame, 0);
  EXPECT_EQ(file.Scene.LastFrame, 100);
  EXPECT_EQ(file.Scene.FrameSpeed, 30);
  EXPECT_EQ(file.Scene.TicksPerFrame, 160);
  EXPECT_EQ(file.Scene.AmbientStatic, CVector3f(0.0431f, 0.0431f, 0.0431f));
  const CMaterial material;
  EXPECT_EQ(material.Class.Text, "Standard");
  EXPECT_EQ(material.Shine, 0.25f);
  EXPECT_EQ(material.ShineStrength, 0.05f);
  EXPECT_EQ(material.DiffuseMap.MapClass.Text, "Bitmap");
  EXPECT_EQ(material.DiffuseMap.BitmapFilter.Text, "Pyramidal");
  const CGeomObject object;
  EXPECT_EQ(object.RecvShadow, 1);
  EXPECT_EQ(object.NodeTM.Row2, CVector3f(0, 0, 1));
}

TEST(AseReader, TheVersionLineMayStandAnywhere) {
  auto only = Read("*3DSMAX_ASCIIEXPORT 200\n");
  // 200 is the default as well, so this shows little by itself; the 100 further down can come from
  // the version line alone.
  EXPECT_EQ(only->Version, 200);
  EXPECT_EQ(only->Scene.LastFrame, 100);
  EXPECT_TRUE(only->Materials.Empty());
  EXPECT_TRUE(only->GeomObjects.Empty());

  EXPECT_EQ(Read("*COMMENT \"no version\"\n")->Version, 200);
  // Nine empty lines come first and a tab stands between tag and value; neither keeps the version
  // from being found.
  auto late = Read("\n\n\n\n\n\n\n\n\n*3DSMAX_ASCIIEXPORT\t100\n");
  EXPECT_EQ(late->Version, 100);
  EXPECT_EQ(late->Scene.TicksPerFrame, 160);
}

// The second scene block sets the last frame alone, so the first frame stays 5 while 50 becomes
// 60. Both materials carry index 0 and the second list announces a count of 1, yet the result is
// two materials in the order of the text.
TEST(AseReader, RepeatedBlocksAddToWhatWasRead) {
  auto file = Read(
      "*SCENE {\n*SCENE_FIRSTFRAME 5\n*SCENE_LASTFRAME 50\n}\n"
      "*SCENE {\n*SCENE_LASTFRAME 60\n}\n"
      "*MATERIAL_LIST {\n*MATERIAL 0 {\n*MATERIAL_NAME \"a\"\n}\n}\n"
      "*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n*MATERIAL 0 {\n*MATERIAL_NAME \"b\"\n}\n}\n"
      "}\n*3DSMAX_ASCIIEXPORT 110\n");
  EXPECT_EQ(file->Scene.FirstFrame, 5);
  EXPECT_EQ(file->Scene.LastFrame, 60);
  ASSERT_EQ(file->Materials.Count(), 2);
  EXPECT_EQ(file->Materials[1]->Name.Text, "b");
  // A "}" at the top level closes nothing.
  EXPECT_EQ(file->Version, 110);
}

// Covers an unknown block that opens and closes on one line, one inside a known object and one
// that is still open when the text ends. Skipping must count nested braces, or the lines after a
// block would be read at the wrong level.
TEST(AseReader, BlocksItDoesNotKnowAreSkippedWholeAndGroupsAreOpened) {
  auto file = Read(
      "*GEOMOBJECT {\n*NODE_NAME \"before\"\n}\n"
      "*HELPEROBJECT { *NODE_NAME \"one line\" }\n"
      "*GROUP \"g\" {\n*GEOMOBJECT {\n*NODE_NAME \"inside\"\n*MESH {\n}\n}\n}\n"
      "*GEOMOBJECT {\n*NODE_NAME \"after\"\n*USERDATA {\n*MATERIAL_REF 4\n}\n}\n"
      "*SHAPEOBJECT {\n*GEOMOBJECT {\n*NODE_NAME \"never closed\"\n}\n");
  // The objects named "one line" and "never closed" sit inside unknown blocks and add nothing.
  // SHAPEOBJECT lacks its own closing brace, so the skip runs to the end of the text without
  // raising.
  ASSERT_EQ(file->GeomObjects.Count(), 3);
  EXPECT_EQ(file->GeomObjects[0]->NodeName.Text, "before");
  EXPECT_EQ(file->GeomObjects[1]->NodeName.Text, "inside");  // grouped objects are scene objects
  EXPECT_EQ(file->GeomObjects[2]->NodeName.Text, "after");
  // The reference to 4 stands inside USERDATA and is skipped with it, which leaves the default 0.
  EXPECT_EQ(file->GeomObjects[2]->MaterialRef, 0);
}

// The name line is known, so its brace is plain text. The USER_TEXT line is unknown, and the brace
// in "x}y" closes the object; the reference to 3 is then met at the top level and has no effect.
TEST(AseReader, AClosingBraceOnAnUnknownLineEndsTheBlock) {
  auto file = Read("*GEOMOBJECT {\n*NODE_NAME \"a}b\"\n*USER_TEXT \"x}y\"\n*MATERIAL_REF 3\n}\n");
  ASSERT_EQ(file->GeomObjects.Count(), 1);
  EXPECT_EQ(file->GeomObjects[0]->NodeName.Text, "a}b");
  EXPECT_EQ(file->GeomObjects[0]->MaterialRef, 0);
}

// The line "*MESH" starts the mesh even without a brace, and the lone "{" then counts as an
// unknown block inside it. After that block the mesh reads TIMEVALUE, passes over MATERIAL_REF and
// takes the "}" meant for the object. The object is therefore still open when the second
// GEOMOBJECT comes, which is skipped as unknown there, so one object results.
TEST(AseReader, AnOpeningBraceOnTheNextLineIsABlockOfItsOwn) {
  auto file = Read(
      "*GEOMOBJECT {\n*MESH\n{\n*MESH_VERTEX_LIST {\n*MESH_VERTEX 0 1 2 3\n}\n}\n"
      "*TIMEVALUE 5\n*MATERIAL_REF 2\n}\n*GEOMOBJECT {\n*NODE_NAME \"next\"\n}\n");
  // The mesh skipped the braced lines and took the object's remaining lines as its own.
  ASSERT_EQ(file->GeomObjects.Count(), 1);
  const CGeomObject& object = *file->GeomObjects[0];
  EXPECT_TRUE(object.Mesh.Vertices.Empty());
  EXPECT_EQ(object.Mesh.TimeValue, 5);
  EXPECT_EQ(object.MaterialRef, 0);
}

// Gathers cases where the text is read literally: a comma in a number, counts that do not match, a
// name without quotes, a doubled blank and a line in the wrong list.
TEST(AseReader, ValuesInTheirBlocks) {
  auto file = Read(
      "*MATERIAL_LIST {\n*MATERIAL 0 {\n*MATERIAL_SHINE 0,5\n*NUMSUBMTLS 5\n"
      "*SUBMATERIAL 0 {\n}\n*SUBMATERIAL 1 {\n*SUBMATERIAL 0 {\n*MATERIAL_NAME \"deep\"\n}\n}\n"
      "*MATERIAL_NAME \"top\"\n}\n}\n"
      "*GEOMOBJECT {\n*NODE_NAME Box01\n*MESH {\n*MESH_NUMVERTEX 10\n*MESH_VERTEX_LIST {\n"
      "*MESH_VERTEX 5\t1.0\t2.0\t3.0\n*MESH_VERTEX 0  1.0\t2.0\t3.0\n}\n"
      "*MESH_FACE_LIST {\n*MESH_VERTEX 0 9 9 9\n*MESH_FACE 0: A: 0 B: 1 C: 0 AB: 1 *MESH_MTLID "
      "0\n}\n"
      "*MESH_TFACELIST {\n*MESH_TFACE 0\t4\t5\t6\n}\n}\n}\n"
      "*GEOMOBJECT {\n*NODE_NAME \"\"\n}\n");
  const CMaterial& top = *file->Materials[0];
  // This name comes after the submaterials, so it shows that closing a submaterial returns to the
  // material around it.
  EXPECT_EQ(top.Name.Text, "top");
  // Reading "0,5" stops at the comma and gives 0, not the default 0.25.
  EXPECT_EQ(top.Shine, 0.0f);
  // Two submaterials were read although NUMSUBMTLS says 5; in the same way MESH_NUMVERTEX 10 does
  // not pad the vertex list.
  ASSERT_EQ(top.SubMaterials.Count(), 2);
  ASSERT_EQ(top.SubMaterials[1]->SubMaterials.Count(), 1);
  EXPECT_EQ(top.SubMaterials[1]->SubMaterials[0]->Name.Text, "deep");

  const CMesh& mesh = file->GeomObjects[0]->Mesh;
  EXPECT_EQ(file->GeomObjects[0]->NodeName.Text, "ox0");
  // The MESH_VERTEX line inside the face list is not added here; a tag counts in its own block
  // alone.
  ASSERT_EQ(mesh.Vertices.Count(), 2);
  EXPECT_EQ(*mesh.Vertices[0], CVector3f(1, 2, 3));
  // Two blanks follow the index 0. The second one stands for an empty number read as 0, so 1.0 and
  // 2.0 move one place on and 3.0 drops out.
  EXPECT_EQ(*mesh.Vertices[1], CVector3f(0, 1, 2));
  EXPECT_EQ(mesh.Faces.Count(), 1);
  ASSERT_EQ(mesh.TFaces.Count(), 1);
  EXPECT_EQ(*mesh.TFaces[0], CVector3f(4, 5, 6));
  EXPECT_EQ(file->GeomObjects[1]->NodeName.Text, "");
}

// The face has no material id, which raises. What was complete before it stays in the file; the
// object being read is not added, and later objects are not reached.
TEST(AseReader, AFaceThatDoesNotConvertStopsTheRead) {
  TStringList lines;
  lines.SetText(
      "*MATERIAL_LIST {\n*MATERIAL 0 {\n}\n}\n"
      "*GEOMOBJECT {\n*NODE_NAME \"good\"\n}\n"
      "*GEOMOBJECT {\n*NODE_NAME \"bad\"\n*MESH {\n*MESH_FACE_LIST {\n"
      "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1\n}\n}\n}\n"
      "*GEOMOBJECT {\n*NODE_NAME \"later\"\n}\n");
  // A local object rather than Read, because its contents are examined after the exception.
  CASEFile file;
  EXPECT_THROW(file.ReadFrom(lines), EConvertError);
  EXPECT_EQ(file.Materials.Count(), 1);
  ASSERT_EQ(file.GeomObjects.Count(), 1);
  EXPECT_EQ(file.GeomObjects[0]->NodeName.Text, "good");
}

// A load appends to what the object holds, so two loads of the sample double its 2 materials and 3
// objects.
TEST(AseReader, LoadingAddsToTheObjectAndAMissingFileRaises) {
  test::TempDir dir;
  test::WriteText(dir / "scene.ase", test::kSampleASE);
  CASEFile file;
  file.LoadFromFile(dir / "scene.ase");
  // The same file under a name in other letter case; the loader must find it even where the file
  // system tells the cases apart.
  file.LoadFromFile(dir / "SCENE.ASE");
  EXPECT_EQ(file.Materials.Count(), 4);
  EXPECT_EQ(file.GeomObjects.Count(), 6);
  EXPECT_THROW(file.LoadFromFile(dir / "missing.ase"), EFOpenError);
  // The failed open came before any change, so the count is still 6.
  EXPECT_EQ(file.GeomObjects.Count(), 6);
}

// Puts the length in a name, in the blanks after it, in the blanks before a tag and in the digits
// of a number. The blanks after the name must be trimmed first, since the quotes are removed as
// the first and last character.
TEST(AseReader, LongLinesAreReadInFull) {
  const AnsiString name(100000, 'n');
  const AnsiString padding(5000, ' ');
  auto file = Read("*GEOMOBJECT {\n*NODE_NAME \"" + name + "\"" + padding + "\n*MESH {\n" +
                   "*MESH_VERTEX_LIST {\n" + padding + "*MESH_VERTEX 0\t1.0\t2.0\t3." +
                   AnsiString(1000, '5') + "\n}\n}\n}\n");
  ASSERT_EQ(file->GeomObjects.Count(), 1);
  EXPECT_EQ(file->GeomObjects[0]->NodeName.Text, name);
  ASSERT_EQ(file->GeomObjects[0]->Mesh.Vertices.Count(), 1);
  EXPECT_EQ(*file->GeomObjects[0]->Mesh.Vertices[0],
            CVector3f(1, 2, static_cast<float>(3.5555555555555556)));
}

// A recursive reader, skipper, writer or destructor would need a stack frame for each of the
// 200000 levels and overflow. The text therefore nests known blocks and unknown ones, and the test
// goes on to write and destroy the result.
TEST(AseReader, DeepNestingCostsNoStack) {
  constexpr int kDepth = 200000;
  AnsiString text = "*MATERIAL_LIST {\n*MATERIAL 0 {\n";
  for (int i = 0; i < kDepth; ++i) text += "*SUBMATERIAL 0 {\n";
  text += "*MATERIAL_NAME \"innermost\"\n";
  for (int i = 0; i < kDepth; ++i) text += "}\n";
  text += "}\n}\n*UNKNOWN {\n";
  for (int i = 0; i < kDepth; ++i) text += "*UNKNOWN {\n";
  // Runs once more than kDepth, because the first UNKNOWN block was opened before the loop. One
  // brace fewer would leave "after" inside a skipped block.
  for (int i = 0; i <= kDepth; ++i) text += "}\n";
  text += "*GEOMOBJECT {\n*NODE_NAME \"after\"\n}\n";

  auto file = Read(text);
  const CMaterial* material = file->Materials[0];
  int depth = 0;
  while (!material->SubMaterials.Empty()) {
    material = material->SubMaterials[0];
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(material->Name.Text, "innermost");
  ASSERT_EQ(file->GeomObjects.Count(), 1);

  TStringList written;
  file->WriteTo(written);
  // Destroys the whole chain of submaterials here, before a second one is built from the written
  // text.
  file.reset();
  TStringList rewritten;
  Read(written.Text())->WriteTo(rewritten);
  EXPECT_EQ(rewritten.Lines(), written.Lines());
}

// Tries each prefix, from the empty text to the whole sample, so cuts fall inside tags, numbers
// and quotes. EConvertError is the one exception let through; another type would fail the test.
TEST(AseReader, EveryTruncationOfAFileReads) {
  const std::string_view sample = test::kSampleASE;
  for (std::size_t size = 0; size <= sample.size(); ++size) {
    TStringList lines;
    lines.SetText(sample.substr(0, size));
    CASEFile file;
    try {
      file.ReadFrom(lines);
    } catch (const EConvertError&) {
      // A face line cut before its material id.
    }
    // The whole sample has three geometry objects, and a cut must not make more of them.
    ASSERT_LE(file.GeomObjects.Count(), 3) << size;
  }
}

}  // namespace
}  // namespace quenby::ASEUnit

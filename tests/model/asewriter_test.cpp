/*
 * Checks the text that CASEFile writes and that the reader understands it. BuildScene fills a file
 * whose expected text is kExpected, and the two must be kept in step: a change to one needs the
 * matching change in the other. The tests save that scene and compare the file character by
 * character, read kExpected back and write it again, and send the sample scene through two rounds
 * of writing. The last test makes saving fail and looks at what is left on disk.
 */
#include <gtest/gtest.h>

#include "model/asefile.h"
#include "model/asesample.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/files.h"

namespace quenby::ASEUnit {
namespace {

// The text that the writer must give for the scene of BuildScene, written out by hand. Lines end
// in LF here; the file has CR LF.
constexpr const char* kExpected = R"ase(*3DSMAX_ASCIIEXPORT 200
*COMMENT "QNB ASE Exporter 1.0"
*SCENE {
	*SCENE_FILENAME ""
	*SCENE_FIRSTFRAME 0
	*SCENE_LASTFRAME 100
	*SCENE_FRAMESPEED 30
	*SCENE_TICKSPERFRAME 160
	*SCENE_BACKGROUND_STATIC 0.0000	0.0000	0.0000
	*SCENE_AMBIENT_STATIC 0.0431	0.0431	0.0431
}
*MATERIAL_LIST {
	*MATERIAL_COUNT	2
	*MATERIAL 0 {
		*MATERIAL_NAME "Material"
		*MATERIAL_CLASS "Multi/Sub-Object"
		*MATERIAL_AMBIENT 1.0000	1.0000	1.0000
		*MATERIAL_DIFFUSE 1.0000	1.0000	1.0000
		*MATERIAL_SPECULAR 1.0000	1.0000	1.0000
		*MATERIAL_SHINE 0.2500
		*MATERIAL_SHINESTRENGTH 0.0500
		*MATERIAL_TRANSPARENCY 0.0000
		*MATERIAL_WIRESIZE 1.0000
		*NUMSUBMTLS 2
		*SUBMATERIAL 0 {
			*MATERIAL_NAME "road"
			*MATERIAL_CLASS "Standard"
			*MATERIAL_AMBIENT 1.0000	1.0000	1.0000
			*MATERIAL_DIFFUSE 1.0000	1.0000	1.0000
			*MATERIAL_SPECULAR 1.0000	1.0000	1.0000
			*MATERIAL_SHINE 0.2500
			*MATERIAL_SHINESTRENGTH 0.0500
			*MATERIAL_TRANSPARENCY 0.0000
			*MATERIAL_WIRESIZE 1.0000
			*MATERIAL_SHADING Blinn
			*MATERIAL_XP_FALLOFF 0.0000
			*MATERIAL_SELFILLUM 0.0000
			*MATERIAL_FALLOFF In
			*MATERIAL_XP_TYPE Filter
			*MAP_DIFFUSE {
				*MAP_NAME "road"
				*MAP_CLASS "Bitmap"
				*MAP_SUBNO 1
				*MAP_AMOUNT 1.0000
				*BITMAP "road"
				*MAP_TYPE Sceen
				*UVW_U_OFFSET 0.0000
				*UVW_V_OFFSET 0.0000
				*UVW_U_TILING 1.0000
				*UVW_V_TILING 1.0000
				*UVW_ANGLE 0.0000
				*UVW_BLUR 1.0000
				*UVW_BLUR_OFFSET 0.0000
				*UVW_NOUSE_AMT 1.0000
				*UVW_NOISE_SIZE 1.0000
				*UVW_NOISE_LEVEL 1
				*UVW_NOISE_PHASE 1.0000
				*BITMAP_FILTER Pyramidal
			}
		}
		*SUBMATERIAL 1 {
			*MATERIAL_NAME "nested"
			*MATERIAL_CLASS "Standard"
			*MATERIAL_AMBIENT 1.0000	1.0000	1.0000
			*MATERIAL_DIFFUSE 1.0000	1.0000	1.0000
			*MATERIAL_SPECULAR 1.0000	1.0000	1.0000
			*MATERIAL_SHINE 0.2500
			*MATERIAL_SHINESTRENGTH 0.0500
			*MATERIAL_TRANSPARENCY 0.0000
			*MATERIAL_WIRESIZE 1.0000
			*NUMSUBMTLS 1
		*SUBMATERIAL 0 {
			*MATERIAL_NAME "inner"
			*MATERIAL_CLASS "Standard"
			*MATERIAL_AMBIENT 1.0000	1.0000	1.0000
			*MATERIAL_DIFFUSE 1.0000	1.0000	1.0000
			*MATERIAL_SPECULAR 1.0000	1.0000	1.0000
			*MATERIAL_SHINE 0.2500
			*MATERIAL_SHINESTRENGTH 0.0500
			*MATERIAL_TRANSPARENCY 0.0000
			*MATERIAL_WIRESIZE 1.0000
			*MATERIAL_SHADING Blinn
			*MATERIAL_XP_FALLOFF 0.0000
			*MATERIAL_SELFILLUM 0.0000
			*MATERIAL_FALLOFF In
			*MATERIAL_XP_TYPE Filter
		}
		}
	}
	*MATERIAL 1 {
		*MATERIAL_NAME "single"
		*MATERIAL_CLASS "Standard"
		*MATERIAL_AMBIENT 1.0000	1.0000	1.0000
		*MATERIAL_DIFFUSE 0.5000	0.2500	1.0000
		*MATERIAL_SPECULAR 1.0000	1.0000	1.0000
		*MATERIAL_SHINE 0.2500
		*MATERIAL_SHINESTRENGTH 0.0500
		*MATERIAL_TRANSPARENCY 0.0000
		*MATERIAL_WIRESIZE 1.0000
		*MATERIAL_SHADING Blinn
		*MATERIAL_XP_FALLOFF 0.0000
		*MATERIAL_SELFILLUM 0.0000
		*MATERIAL_FALLOFF In
		*MATERIAL_XP_TYPE Filter
			*MAP_DIFFUSE {
				*MAP_NAME "tex"
				*MAP_CLASS "Bitmap"
				*MAP_SUBNO 1
				*MAP_AMOUNT 1.0000
				*BITMAP "C:\maps\tex.tga"
				*MAP_TYPE Sceen
				*UVW_U_OFFSET 0.0000
				*UVW_V_OFFSET 0.0000
				*UVW_U_TILING 2.0000
				*UVW_V_TILING 1.0000
				*UVW_ANGLE 0.0000
				*UVW_BLUR 1.0000
				*UVW_BLUR_OFFSET 0.0000
				*UVW_NOUSE_AMT 1.0000
				*UVW_NOISE_SIZE 1.0000
				*UVW_NOISE_LEVEL 1
				*UVW_NOISE_PHASE 1.0000
				*BITMAP_FILTER Pyramidal
			}
	}
}
*GEOMOBJECT {
	*NODE_NAME "Box"
	*NODE_TM {
		*NODE_NAME "Box"
		*INHERIT_POS 0.0000	0.0000	0.0000
		*INHERIT_ROT 0.0000	0.0000	0.0000
		*INHERIT_SCL 0.0000	0.0000	0.0000
		*TM_ROW0 1.0000	0.0000	0.0000
		*TM_ROW1 0.0000	1.0000	0.0000
		*TM_ROW2 0.0000	0.0000	1.0000
		*TM_ROW3 0.0000	0.0000	0.0000
		*TM_POS 0.0000	0.0000	0.0000
		*TM_ROTAXIS 0.0000	0.0000	0.0000
		*TM_ROTANGLE 0.0000
		*TM_SCALE 1.0000	1.0000	1.0000
		*TM_SCALEAXIS 0.0000	0.0000	0.0000
		*TM_SCALEAXISANG 0.0000
	}
	*MESH {
		*TIMEVALUE 0
		*MESH_NUMVERTEX 3
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0	-1.0000	3.0000	2.0000
			*MESH_VERTEX 1	0.5000	0.0000	0.0000
			*MESH_VERTEX 2	1.0000	1.0000	1.0000
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0:	A:	0	B:	1	C:	2	AB:	1	BC:	1	CA:	1	*MESH_SMOOTHING	1	*MESH_MTLID	0
			*MESH_FACE 1:	A:	2	B:	1	C:	0	AB:	1	BC:	1	CA:	1	*MESH_SMOOTHING	1	*MESH_MTLID	-1
		}
		*MESH_NUMTVERTEX	2
		*MESH_TVERTLIST {
			*MESH_TVERT 0	0.0000	0.0000	0.0000
			*MESH_TVERT 1	1.0000	0.5000	0.0000
		}
		*MESH_NUMTVFACES 2
		*MESH_TFACELIST {
			*MESH_TFACE 0	0.0000	1.0000	1.0000
			*MESH_TFACE 1	1.0000	0.0000	0.0000
		}
	}
	*PROP_MOTIONBLUR 0
	*PROP_CASTSHADOW 1
	*PROP_RECVSHADOW 1
	*MATERIAL_REF 0
}
*GEOMOBJECT {
	*NODE_NAME "Empty"
	*NODE_TM {
		*NODE_NAME "Empty"
		*INHERIT_POS 0.0000	0.0000	0.0000
		*INHERIT_ROT 0.0000	0.0000	0.0000
		*INHERIT_SCL 0.0000	0.0000	0.0000
		*TM_ROW0 1.0000	0.0000	0.0000
		*TM_ROW1 0.0000	1.0000	0.0000
		*TM_ROW2 0.0000	0.0000	1.0000
		*TM_ROW3 0.0000	0.0000	0.0000
		*TM_POS 0.0000	0.0000	0.0000
		*TM_ROTAXIS 0.0000	0.0000	0.0000
		*TM_ROTANGLE 0.0000
		*TM_SCALE 1.0000	1.0000	1.0000
		*TM_SCALEAXIS 0.0000	0.0000	0.0000
		*TM_SCALEAXISANG 0.0000
	}
	*MESH {
		*TIMEVALUE 0
		*MESH_NUMVERTEX 0
		*MESH_NUMFACES 0
		*MESH_VERTEX_LIST {
		}
		*MESH_FACE_LIST {
		}
		*MESH_NUMTVERTEX	0
		*MESH_NUMTVFACES 0
	}
	*PROP_MOTIONBLUR 0
	*PROP_CASTSHADOW 1
	*PROP_RECVSHADOW 1
	*MATERIAL_REF 0
}
)ase";

// The line ends are added here, because CR LF inside the literal would be hard to see and easy to
// lose in an editor.
AnsiString ExpectedFileText() { return ReplaceAll(kExpected, "\n", "\r\n"); }

// Sets a few fields and leaves the others at their defaults, so the expected text also pins the
// defaults, such as 0.2500 for the shine. The lists own what Emplace creates; the pointers serve
// to fill it in.
void BuildScene(CASEFile& file) {
  file.Comment = "QNB ASE Exporter 1.0";
  // This material gets children, so the text has NUMSUBMTLS and the SUBMATERIAL blocks where a
  // material without children has its shading lines.
  CMaterial* multi = file.Materials.Emplace();
  multi->Name = "Material";
  multi->Class = "Multi/Sub-Object";
  CMaterial* road = multi->SubMaterials.Emplace();
  road->Name = "road";
  // Giving the map a name and a bitmap is what brings out the MAP_DIFFUSE block; "inner" below
  // sets neither and is written without one.
  road->DiffuseMap.MapName = "road";
  road->DiffuseMap.Bitmap = "road";
  CMaterial* nested = multi->SubMaterials.Emplace();
  nested->Name = "nested";
  // The class of "nested" stays "Standard", yet it is written with NUMSUBMTLS 1: the children
  // decide the form, not the class text.
  nested->SubMaterials.Emplace()->Name = "inner";
  CMaterial* single = file.Materials.Emplace();
  single->Name = "single";
  single->Diffuse = {0.5f, 0.25f, 1};
  single->DiffuseMap.MapName = "tex";
  // The doubled backslashes are C++ escapes. The file holds single ones, as the raw literal of
  // kExpected shows, because the format has no escapes of its own here.
  single->DiffuseMap.Bitmap = "C:\\maps\\tex.tga";
  // Differs from the default so that U and V can be told apart in the text: 2.0000 for U and
  // 1.0000 for V.
  single->DiffuseMap.UTiling = 2;

  CGeomObject* box = file.GeomObjects.Emplace();
  // The name is stored in the object and again in its transform, and both are written, so a name
  // set in one place would leave the other empty.
  box->NodeName = box->NodeTM.NodeName = "Box";
  CMesh& mesh = box->Mesh;
  // The three vertices have a negative number, a fraction and whole numbers, which all come out
  // with four decimals, as in -1.0000 and 0.5000.
  mesh.Vertices.Emplace(-1.0f, 3.0f, 2.0f);
  mesh.Vertices.Emplace(0.5f, 0.0f, 0.0f);
  mesh.Vertices.Emplace(1.0f, 1.0f, 1.0f);
  *mesh.Faces.Emplace() = {0, 1, 2, 0};
  *mesh.Faces.Emplace() = {2, 1, 0, -1};
  mesh.TVertices.Emplace(0.0f, 0.0f, 0.0f);
  mesh.TVertices.Emplace(1.0f, 0.5f, 0.0f);
  // Texture faces are float vectors, so their indices are written with decimals: 0, 1, 1 becomes
  // 0.0000, 1.0000, 1.0000.
  mesh.TFaces.Emplace(0.0f, 1.0f, 1.0f);
  mesh.TFaces.Emplace(1.0f, 0.0f, 0.0f);
  // An object with an empty mesh pins what is left out: the vertex and face lists are written as
  // empty blocks, while the texture lists shrink to their counts of 0 without a block.
  CGeomObject* empty = file.GeomObjects.Emplace();
  empty->NodeName = empty->NodeTM.NodeName = "Empty";
}

// Compares the content of the saved file, so line ends, tabs and the order of tags count too. If
// the locale reached the numbers, the second round would give 0,0431 for 0.0431.
TEST(AseWriter, WritesTheTextToTheCharacterInEveryLocale) {
  for (const char separator : {'.', ','}) {
    test::ScopedDecimalSeparator locale(separator);
    // A new directory for each round, so that the text compared cannot be left over from the round
    // before.
    test::TempDir dir;
    CASEFile file;
    BuildScene(file);
    file.SaveToFile(dir / "scene.ase");
    EXPECT_EQ(test::ReadText(dir / "scene.ase"), ExpectedFileText());
  }
}

// Feeds the reader the expected text rather than fresh writer output, so a reader error shows here
// even if the writer has one as well.
TEST(AseWriter, ItsTextReadsBack) {
  TStringList lines;
  lines.SetText(kExpected);
  CASEFile file;
  file.ReadFrom(lines);
  ASSERT_EQ(file.Materials.Count(), 2);
  const CMaterial& multi = *file.Materials[0];
  // Checked with ASSERT because the lines below index into the list; going on with fewer elements
  // would reach past its end.
  ASSERT_EQ(multi.SubMaterials.Count(), 2);
  EXPECT_EQ(multi.SubMaterials[0]->DiffuseMap.Bitmap.Text, "road");
  ASSERT_EQ(multi.SubMaterials[1]->SubMaterials.Count(), 1);
  // The SUBMATERIAL line of "inner" is indented like that of its parent. The reader finds the
  // level from the braces, since blanks before a tag are trimmed.
  EXPECT_EQ(multi.SubMaterials[1]->SubMaterials[0]->Name.Text, "inner");
  EXPECT_EQ(file.Materials[1]->DiffuseMap.Bitmap.Text, "C:\\maps\\tex.tga");
  EXPECT_EQ(file.Materials[1]->DiffuseMap.UTiling, 2.0f);
  ASSERT_EQ(file.GeomObjects.Count(), 2);
  const CMesh& mesh = file.GeomObjects[0]->Mesh;
  ASSERT_EQ(mesh.Vertices.Count(), 3);
  EXPECT_EQ(*mesh.Vertices[0], CVector3f(-1, 3, 2));
  ASSERT_EQ(mesh.Faces.Count(), 2);
  // The material id -1 must survive as a negative number and not turn into 0.
  EXPECT_EQ(*mesh.Faces[1], (CFace{2, 1, 0, -1}));
  ASSERT_EQ(mesh.TVertices.Count(), 2);
  EXPECT_EQ(*mesh.TVertices[1], CVector3f(1, 0.5f, 0));
  ASSERT_EQ(mesh.TFaces.Count(), 2);
  EXPECT_EQ(*mesh.TFaces[0], CVector3f(0, 1, 1));
  // The empty vertex block of the second object adds no vertex.
  EXPECT_TRUE(file.GeomObjects[1]->Mesh.Vertices.Empty());

  TStringList again;
  file.WriteTo(again);
  // The text went in with LF and comes out with CR LF, which Text puts between the lines. Equality
  // here means that reading lost nothing that the writer puts out for this scene.
  EXPECT_EQ(again.Text(), ExpectedFileText());
}

// Compares the first written text with the second, not with the sample, whose layout differs and
// which also has a light and a camera that are no geometry objects. Once values have been through
// the writer's rounding, another round must not change them.
TEST(AseWriter, AReadSceneWritesBackTheSameValues) {
  TStringList sample;
  sample.SetText(test::kSampleASE);
  CASEFile read;
  read.ReadFrom(sample);
  TStringList written;
  read.WriteTo(written);
  CASEFile reread;
  reread.ReadFrom(written);
  TStringList rewritten;
  reread.WriteTo(rewritten);
  EXPECT_EQ(rewritten.Lines(), written.Lines());

  // Matching texts could both lack the same value, so the checks from here on look at the values
  // themselves.
  EXPECT_EQ(reread.Comment.Text, read.Comment.Text);
  // 192 comes from the sample; the default would be 160.
  EXPECT_EQ(reread.Scene.TicksPerFrame, 192);
  EXPECT_EQ(reread.Materials[0]->DiffuseMap.Bitmap.Text, "C:\\3dsmax\\maps\\road.tga");
  EXPECT_EQ(reread.Materials[1]->SubMaterials[0]->DiffuseMap.Bitmap.Text, "textures\\wall.tga");
  ASSERT_EQ(reread.GeomObjects.Count(), 3);
  // 1.5708 has four decimals, so the writer's form holds it without loss.
  EXPECT_EQ(reread.GeomObjects[0]->NodeTM.RotAngle, 1.5708f);
  const CMesh& before = read.GeomObjects[0]->Mesh;
  const CMesh& after = reread.GeomObjects[0]->Mesh;
  // The counts must agree first, because the loop runs to the count of one list and indexes both.
  ASSERT_EQ(after.TVertices.Count(), before.TVertices.Count());
  for (int i = 0; i < before.TVertices.Count(); ++i)
    EXPECT_EQ(*after.TVertices[i], *before.TVertices[i]);
  ASSERT_EQ(after.TFaces.Count(), before.TFaces.Count());
  for (int i = 0; i < before.TFaces.Count(); ++i) EXPECT_EQ(*after.TFaces[i], *before.TFaces[i]);
  // Corner 99 and material 7 point past their lists; neither writer nor reader may drop or limit
  // them.
  EXPECT_EQ(*reread.GeomObjects[2]->Mesh.Faces[0], (CFace{0, 1, 99, 7}));
  EXPECT_EQ(reread.GeomObjects[2]->MaterialRef, 9);
}

// A save that fails must raise, leave the old content in place and leave no other file behind.
TEST(AseWriter, AFailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  test::WriteText(dir / "scene.ase", "old");
  CASEFile file;
  BuildScene(file);
  {
    // The failure ends with this inner block, so the checks after it and the last save run under
    // normal conditions.
    TScopedWriteFailure failure(100);
    EXPECT_THROW(file.SaveToFile(dir / "scene.ase"), EFCreateError);
  }
  EXPECT_EQ(test::ReadText(dir / "scene.ase"), "old");
  // Comparing the full list of names catches a partly written file left under another name.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"scene.ase"});
  // Here the directory does not exist, and this raises the same exception type as a failed write.
  EXPECT_THROW(file.SaveToFile(dir / "missing/scene.ase"), EFCreateError);
}

}  // namespace
}  // namespace quenby::ASEUnit

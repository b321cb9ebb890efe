/*
 * Checks the export of a model to an ASE scene, both as exact text and as objects. SmallModel
 * builds a scene full of values the export must drop, convert or renumber; ExportModelToASE turns
 * it into a CASEFile, which is then saved, read back or inspected directly. The remaining cases
 * cover material numbering in a file that already holds materials, faces with bad corners, and
 * meshes that share one vertex list. Expected vertices follow one conversion throughout: (x, y, z)
 * is written as (-x, z, y).
 */
#include "model/modelexport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "model/mesh_fixtures.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using ASEUnit::CASEFile;

// The scene that the export of SmallModel must give, written out by hand. Lines end in LF here;
// the file has CR LF.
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
	*MATERIAL_COUNT	1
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
		*NUMSUBMTLS 3
		*SUBMATERIAL 0 {
			*MATERIAL_NAME "Road"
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
			*MATERIAL_NAME "Wall"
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
				*MAP_NAME "Wall.TGA"
				*MAP_CLASS "Bitmap"
				*MAP_SUBNO 1
				*MAP_AMOUNT 1.0000
				*BITMAP "Wall.TGA"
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
		*SUBMATERIAL 2 {
			*MATERIAL_NAME "Glass"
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
*GEOMOBJECT {
	*NODE_NAME "Block01"
	*NODE_TM {
		*NODE_NAME "Block01"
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
		*MESH_NUMFACES 3
		*MESH_VERTEX_LIST {
			*MESH_VERTEX 0	-1.0000	3.0000	2.0000
			*MESH_VERTEX 1	0.2500	0.0000	-0.5000
			*MESH_VERTEX 2	4.0000	6.1250	5.0000
		}
		*MESH_FACE_LIST {
			*MESH_FACE 0:	A:	0	B:	1	C:	2	AB:	1	BC:	1	CA:	1	*MESH_SMOOTHING	1	*MESH_MTLID	0
			*MESH_FACE 1:	A:	2	B:	1	C:	0	AB:	1	BC:	1	CA:	1	*MESH_SMOOTHING	1	*MESH_MTLID	-1
			*MESH_FACE 2:	A:	1	B:	2	C:	0	AB:	1	BC:	1	CA:	1	*MESH_SMOOTHING	1	*MESH_MTLID	2
		}
		*MESH_NUMTVERTEX	0
		*MESH_NUMTVFACES 0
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

// The diffuse colour and shine set here differ from the 1.0000 and 0.2500 in the expected text.
// The comparison would therefore fail if the export began to pass the model's own values through.
void AddMaterial(C3DModel& model, const AnsiString& name, const AnsiString& texture) {
  CMaterial* material = model.Materials.Emplace();
  material->Name = name;
  material->Texture = texture;
  material->Diffuse = {0.5f, 0.25f, 0.125f, 1};
  material->Shine = 0.75f;
}

// Three materials (one without texture) and two meshes: one whose first vertex no face uses,
// placed, centred and moved (none of which the export applies), and one without faces.
void SmallModel(C3DModel& model) {
  AddMaterial(model, "Road", "road");
  AddMaterial(model, "Wall", "Wall.TGA");
  AddMaterial(model, "Glass", "");
  // Vertex 0 is used by no face, so it is dropped and the others move down by one. With the axes
  // converted, vertex 1 at (1, 2, 3) is written as vertex 0 at (-1, 3, 2).
  model.Meshes.Add(
      test::MakeMesh({{9, 9, 9}, {1, 2, 3}, {-0.25f, -0.5f, 0}, {-4, 5, 6.125f}}, {}, "Block01"));
  CMesh* block = model.Meshes.Last();
  block->Faces.Emplace(1, 2, 3, 0);
  // The corner order is kept as it is: {3, 2, 1} becomes {2, 1, 0} after renumbering. With no
  // material, the face is written with id -1.
  block->Faces.Emplace(3, 2, 1, kNoMaterial);
  block->Faces.Emplace(2, 3, 1, 2);
  block->Center = CVertex(10, 20, 30);
  block->Transformation.SetPosition(5, 6, 7);
  block->Instances.Emplace()->SetPosition(1, 1, 1);
  // The single vertex belongs to no face, so the object is written with empty vertex and face
  // lists. The object itself is not skipped.
  model.Meshes.Add(test::MakeMesh({{1, 1, 1}}, {}, "Empty"));
  model.X = 100;
}

// Copies corners and material id into tuples, which compare by value; the list itself holds
// pointers, so comparing it directly would compare addresses. Edge flags and smoothing are left to
// the text comparison.
std::vector<std::tuple<int, int, int, int>> FaceValues(const ASEUnit::CMesh& mesh) {
  std::vector<std::tuple<int, int, int, int>> values;
  for (const ASEUnit::CFace* f : mesh.Faces) values.emplace_back(f->a, f->b, f->c, f->MaterialID);
  return values;
}

// Copies the vectors out for the same reason, keeping list order so that the new numbering is
// checked along with the coordinates.
std::vector<ASEUnit::CVector3f> Vertices(const ASEUnit::CMesh& mesh) {
  std::vector<ASEUnit::CVector3f> values;
  for (const ASEUnit::CVector3f* v : mesh.Vertices) values.push_back(*v);
  return values;
}

TEST(ModelExport, WritesTheHandWrittenTextInEveryLocale) {
  C3DModel model;
  SmallModel(model);
  // The comma pass shows that numbers are written with a point whatever the locale says. Both
  // passes start with a new CASEFile, because an export adds to what the file object already
  // holds.
  for (const char separator : {'.', ','}) {
    test::ScopedDecimalSeparator locale(separator);
    test::TempDir dir;
    CASEFile file;
    ExportModelToASE(model, file);
    file.SaveToFile(dir / "model.ase");
    // The expected text has bare line feeds, so they are widened to match the file. The comparison
    // covers the whole text, including tabs and the four decimals of the numbers.
    EXPECT_EQ(test::ReadText(dir / "model.ase"), ReplaceAll(kExpected, "\n", "\r\n"));
  }
}

TEST(ModelExport, TheWrittenSceneReadsBack) {
  C3DModel model;
  SmallModel(model);
  test::TempDir dir;
  {
    // The writing object goes out of scope before reading starts, so the checks below can only see
    // what went through the file on disk.
    CASEFile file;
    ExportModelToASE(model, file);
    file.SaveToFile(dir / "model.ase");
  }
  CASEFile read;
  read.LoadFromFile(dir / "model.ase");
  EXPECT_EQ(read.Comment.Text, kASEExportComment);
  ASSERT_EQ(read.Materials.Count(), 1);
  const ASEUnit::CMaterial& multi = *read.Materials[0];
  EXPECT_EQ(multi.Class.Text, kASEMultiMaterialClass);
  ASSERT_EQ(multi.SubMaterials.Count(), 3);
  // Name, map name and bitmap for the submaterials. A texture is written twice, as map name and as
  // bitmap, with its case kept. Glass has no texture and gets no map block, so both read back
  // empty.
  const std::vector<std::tuple<AnsiString, AnsiString, AnsiString>> subs = {
      {"Road", "road", "road"}, {"Wall", "Wall.TGA", "Wall.TGA"}, {"Glass", "", ""}};
  for (int i = 0; i < 3; ++i) {
    const ASEUnit::CMaterial& sub = *multi.SubMaterials[i];
    EXPECT_EQ(std::tuple(sub.Name.Text, sub.DiffuseMap.MapName.Text, sub.DiffuseMap.Bitmap.Text),
              subs[i]);
    // All submaterials come back white with a shine of 0.25, not with the 0.5, 0.25, 0.125 and
    // 0.75 that AddMaterial set.
    EXPECT_EQ(sub.Diffuse, ASEUnit::CVector3f(1, 1, 1));
    EXPECT_EQ(sub.Shine, 0.25f);
  }
  // One multi material with three submaterials counts as three slots, not as one or four.
  EXPECT_EQ(CountASEMaterialSlots(read), 3);

  ASSERT_EQ(read.GeomObjects.Count(), 2);
  const ASEUnit::CGeomObject& block = *read.GeomObjects[0];
  EXPECT_EQ(block.NodeName.Text, "Block01");
  EXPECT_EQ(block.NodeTM.NodeName.Text, "Block01");
  // The fractions in the model are exact in four decimals, so the values survive the trip through
  // text and can be compared without a tolerance.
  EXPECT_EQ(Vertices(block.Mesh),
            (std::vector<ASEUnit::CVector3f>{{-1, 3, 2}, {0.25f, 0, -0.5f}, {4, 6.125f, 5}}));
  EXPECT_EQ(FaceValues(block.Mesh), (std::vector<std::tuple<int, int, int, int>>{
                                        {0, 1, 2, 0}, {2, 1, 0, -1}, {1, 2, 0, 2}}));
  EXPECT_EQ(block.MaterialRef, 0);
  EXPECT_TRUE(block.Mesh.TVertices.Empty());
  EXPECT_TRUE(block.Mesh.TFaces.Empty());
  // The mesh without faces keeps its place, so object numbers in the file match mesh numbers in
  // the model.
  EXPECT_EQ(read.GeomObjects[1]->NodeName.Text, "Empty");
  EXPECT_TRUE(read.GeomObjects[1]->Mesh.Vertices.Empty());
  EXPECT_TRUE(read.GeomObjects[1]->Mesh.Faces.Empty());

  // The model itself is left as it was.
  EXPECT_EQ(model.Meshes[0]->VertexCount(), 4);
  EXPECT_EQ(model.Meshes[0]->Vertex(0).x, 9);
}

TEST(ModelExport, AModelWithoutMaterialsGetsAnEmptyMultiMaterial) {
  C3DModel model;
  model.Meshes.Add(test::MakeMesh({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}}));
  CASEFile file;
  ExportModelToASE(model, file);
  // The enclosing material is added even when there is nothing to put in it, so the file has one
  // material with no submaterials.
  ASSERT_EQ(file.Materials.Count(), 1);
  EXPECT_EQ(file.Materials[0]->Name.Text, kASEExportMaterialName);
  EXPECT_TRUE(file.Materials[0]->SubMaterials.Empty());
  // The file held no slots, so a face without material gets 0 - 1 = -1.
  EXPECT_EQ(FaceValues(file.GeomObjects[0]->Mesh),
            (std::vector<std::tuple<int, int, int, int>>{{0, 1, 2, -1}}));

  // Written as a plain material (shading and falloff lines) without a map block.
  TStringList lines;
  file.Materials.WriteTo(lines);
  // Takes the last eight lines: six material properties, then the brace that closes the material
  // and the one that closes the list. A map block or a submaterial would appear between the
  // falloff type and the first brace.
  const std::vector<AnsiString> tail(lines.Lines().end() - 8, lines.Lines().end());
  EXPECT_EQ(tail, (std::vector<AnsiString>{
                      "\t\t*MATERIAL_WIRESIZE 1.0000", "\t\t*MATERIAL_SHADING Blinn",
                      "\t\t*MATERIAL_XP_FALLOFF 0.0000", "\t\t*MATERIAL_SELFILLUM 0.0000",
                      "\t\t*MATERIAL_FALLOFF In", "\t\t*MATERIAL_XP_TYPE Filter", "\t}", "}"}));
}

// A material with submaterials counts as many slots as it has submaterials, whatever its class.
// One without submaterials counts as one slot, unless its class is exactly the multi material
// class, in which case it counts as none. The mix therefore gives 1 + 2 + 1 = 4, and the
// lower-case spelling is treated as an ordinary class.
TEST(ModelExport, CountsTheSlotsOfTheMaterialsAFileHolds) {
  struct SCase {
    const char* Name;
    std::vector<std::tuple<const char*, int>> Materials;  // class, submaterial count
    int Slots;
  };
  const std::vector<SCase> cases = {
      {"none", {}, 0},
      {"one standard material", {{"Standard", 0}}, 1},
      {"an empty multi material", {{"Multi/Sub-Object", 0}}, 0},
      {"a multi material", {{"Multi/Sub-Object", 3}}, 3},
      {"submaterials of any class", {{"Standard", 2}}, 2},
      {"the class compared whole", {{"multi/sub-object", 0}}, 1},
      {"a mix", {{"Standard", 0}, {"Multi/Sub-Object", 2}, {"Standard", 0}}, 4},
  };
  for (const SCase& c : cases) {
    CASEFile file;
    for (const auto& [kind, subs] : c.Materials) {
      ASEUnit::CMaterial* material = file.Materials.Emplace();
      material->Class = kind;
      for (int i = 0; i < subs; ++i) material->SubMaterials.Emplace();
    }
    // The case name is added to the failure text, since the loop would otherwise not show which
    // row went wrong.
    EXPECT_EQ(CountASEMaterialSlots(file), c.Slots) << c.Name;
  }
}

// Material ids name the exported submaterials after the slots the file already held; a face
// whose material the model does not hold is written without material.
TEST(ModelExport, MaterialIdsStartAfterTheSlotsTheFileHeld) {
  C3DModel model;
  AddMaterial(model, "a", "a");
  AddMaterial(model, "b", "");
  CMesh* mesh = model.Meshes.Emplace("m");
  for (int i = 0; i < 3; ++i) mesh->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
  // Two faces with materials the model holds, followed by four without a usable one: none at all,
  // 2 as the first number past the end, 7 far past it, and a negative number other than
  // kNoMaterial.
  for (const int material : {0, 1, kNoMaterial, 2, 7, -2}) mesh->Faces.Emplace(0, 1, 2, material);

  CASEFile file;
  // Left at its default class and without submaterials, this material counts as one slot. With the
  // two below, three slots are taken before the export starts.
  file.Materials.Emplace();  // one slot
  ASEUnit::CMaterial* held = file.Materials.Emplace();
  held->Class = kASEMultiMaterialClass;
  held->SubMaterials.Emplace();
  held->SubMaterials.Emplace();  // two slots
  ExportModelToASE(model, file);
  // The export appends its material after the two that were there and leaves them in place.
  ASSERT_EQ(file.Materials.Count(), 3);
  EXPECT_EQ(file.Materials[2]->SubMaterials.Count(), 2);
  std::vector<int> ids;
  for (const ASEUnit::CFace* face : file.GeomObjects[0]->Mesh.Faces)
    ids.push_back(face->MaterialID);
  // Material 0 becomes 0 + 3 and material 1 becomes 1 + 3. The other four faces get 2, one below
  // the first new id, in the same way that -1 is one below 0 in an empty file.
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 2, 2, 2, 2}));
}

// Faces with a corner outside the vertex list are left out, marking nothing, and nothing is
// read outside the list or shown.
TEST(ModelExport, LeavesOutFacesWithCornersOutsideTheVertexList) {
  test::ScriptedDialogs dialogs;
  C3DModel model;
  // Four vertices allow corners 0 to 3. Face 0 goes one past the end with 4, face 2 goes below
  // zero, and the last face goes far beyond the list; only {3, 2, 1} can be written.
  model.Meshes.Add(test::MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                  {{0, 1, 4}, {3, 2, 1}, {-1, 0, 2}, {0, 3, 1000000}}));
  CASEFile file;
  ExportModelToASE(model, file);
  const ASEUnit::CMesh& mesh = file.GeomObjects[0]->Mesh;
  // Vertex 0 is named only by faces that are left out, so it must not appear. This requires all
  // three corners of a face to be checked before any of them is marked as used; marking while
  // checking would let vertex 0 in.
  EXPECT_EQ(Vertices(mesh), (std::vector<ASEUnit::CVector3f>{{-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}}));
  EXPECT_EQ(FaceValues(mesh), (std::vector<std::tuple<int, int, int, int>>{{2, 1, 0, -1}}));
  // Bad corners are skipped silently here, unlike in RemoveUnusedVertices, which reports them.
  EXPECT_TRUE(dialogs.messages.empty());
}

// Layout meshes share one vertex list: each object holds the vertices its own faces use, in list
// order, whatever the meshes before it used.
TEST(ModelExport, MeshesSharingOneVertexListEachWriteTheirOwnVertices) {
  C3DModel model;
  CMesh* first = model.Meshes.Emplace("first");
  // Each vertex has its own index as x, so a written coordinate reveals which entry of the shared
  // list it came from.
  for (int i = 0; i < 40; ++i) first->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
  first->Faces.Emplace(30, 2, 17);
  first->Faces.Emplace(2, 30, 39);
  CMesh* second = model.Meshes.Emplace("second");
  second->ShareVertices(*first);
  // Vertex 17 is also used by the first mesh, but 2, 30 and 39 are not used here. Usage marks left
  // over from the first mesh would add them to this object.
  second->Faces.Emplace(17, 5, 3);
  CMesh* third = model.Meshes.Emplace("third");
  third->ShareVertices(*first);
  // Uses nearly the whole list.
  for (int i = 39; i >= 2; --i) third->Faces.Emplace(i, i - 1, i - 2);

  CASEFile file;
  ExportModelToASE(model, file);
  // Undoes the sign change of x, which turns the written coordinates back into indices of the
  // shared list.
  const auto xs = [&](int object) {
    std::vector<float> values;
    for (const ASEUnit::CVector3f* v : file.GeomObjects[object]->Mesh.Vertices)
      values.push_back(-v->x);
    return values;
  };
  // The vertices appear in list order, not in the order in which the faces name them (30, 2, 17,
  // 39). The new numbers are positions in this list, so face {30, 2, 17} becomes {2, 0, 1}.
  EXPECT_EQ(xs(0), (std::vector<float>{2, 17, 30, 39}));
  EXPECT_EQ(FaceValues(file.GeomObjects[0]->Mesh),
            (std::vector<std::tuple<int, int, int, int>>{{2, 0, 1, -1}, {0, 2, 3, -1}}));
  EXPECT_EQ(xs(1), (std::vector<float>{3, 5, 17}));
  // The numbering starts again for this object: 3, 5 and 17 become 0, 1 and 2, although 17 was
  // number 1 in the first object.
  EXPECT_EQ(FaceValues(file.GeomObjects[1]->Mesh),
            (std::vector<std::tuple<int, int, int, int>>{{2, 1, 0, -1}}));
  ASSERT_EQ(xs(2).size(), 40u);
  EXPECT_EQ(xs(2).front(), 0);
  EXPECT_EQ(xs(2).back(), 39);
  // With the whole list in use, old and new numbers are the same, so the first corner is still 39.
  EXPECT_EQ(std::get<0>(FaceValues(file.GeomObjects[2]->Mesh).front()), 39);
}

}  // namespace
}  // namespace quenby

/*
 * Builds small 3DS files in memory, loads them through TAll3dsMesh and checks the scene that comes
 * out. The tests put nested chunks together by hand or with the Chunk3ds and Scene3ds helpers.
 * Load then writes the bytes to a temporary folder and reads them into the fixture's scene, which
 * a later Load in the same test reuses. The first tests fix how chunks become materials, objects,
 * triangle groups and pivots. The later ones use stray chunks, short lists, wrong lengths and cut
 * files to fix which damage is tolerated and which raises E3dsFormatError.
 */
#include "model/reader3ds.h"

#include <gtest/gtest.h>

#include "support/chunk3ds.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;
using test::Chunk3ds;

// Loads `bytes` as a file named `name` in a fresh folder.
class Reader3dsTest : public ::testing::Test {
 protected:
  // The reader takes a path, not a buffer, so the bytes must go to disk first. The returned
  // reference is the fixture's own scene, so a second call loads over the first result. The ending
  // of `name` matters, because the reader looks at it before it reads anything.
  TAll3dsMesh& Load(const Bytes& bytes, const AnsiString& name = "scene.3ds") {
    test::WriteBytes(dir / name, bytes);
    scene.LoadFromFile(dir / name);
    return scene;
  }

  test::TempDir dir;
  TAll3dsMesh scene;
};

// Spells out the bytes so that the reader is checked without relying on Chunk3ds. A chunk is a
// 16-bit id, a 32-bit length that includes these 6 bytes of header, and a body. The material's 31
// is 6 + 10 for the name chunk + 15 for the colour chunk, and the 127 around it is 6 + 31 + 90.
// Adding bytes to a body means raising the lengths of the chunks that enclose it.
TEST_F(Reader3dsTest, ReadsBytesWrittenByHand) {
  // One material "red" and one object "tri" with a triangle that uses it. The mesh chunk's
  // length is 0: lengths of entered chunks are not checked, as some exporters get them wrong.
  const Bytes file = ByteBuilder()
                         .U16(0x4D4D)
                         .U32(143)
                         .U16(0x0002)
                         .U32(10)
                         .U32(3)
                         .U16(0x3D3D)
                         .U32(127)
                         .U16(0xAFFF)
                         .U32(31)
                         .U16(0xA000)
                         .U32(10)
                         .Text("red")
                         .U8(0)
                         .U16(0xA020)
                         .U32(15)
                         .U16(0x0011)
                         .U32(9)
                         .U8(255)
                         .U8(0)
                         .U8(51)
                         .U16(0x4000)
                         .U32(90)
                         .Text("tri")
                         .U8(0)
                         .U16(0x4100)
                         .U32(0)
                         .U16(0x4110)
                         .U32(44)
                         .U16(3)
                         .F32(1)
                         .F32(2)
                         .F32(3)
                         .F32(4)
                         .F32(5)
                         .F32(6)
                         .F32(7)
                         .F32(8)
                         .F32(9)
                         .U16(0x4120)
                         .U32(30)
                         .U16(1)
                         .U16(0)
                         .U16(1)
                         .U16(2)
                         .U16(0)
                         .U16(0x4130)
                         .U32(14)
                         .Text("RED")
                         .U8(0)
                         .U16(1)
                         .U16(0)
                         .bytes();
  Load(file);

  EXPECT_EQ(scene.Format, 1);
  EXPECT_EQ(scene.Version, 3u);
  ASSERT_EQ(scene.MaterialCount(), 1);
  const T3dsMaterial& red = scene.GetMaterial(0);
  EXPECT_EQ(red.Name, "red");
  EXPECT_TRUE(red.ColorSeen);
  // Colour bytes are divided by 255, so 51 becomes 0.2. The file gives no ambient colour or
  // transparency, so the next two checks show what a material starts with.
  EXPECT_EQ(red.Diffuse, (TRGB{1, 0, 0.2f}));
  EXPECT_EQ(red.Ambient, (TRGB{0, 0, 0}));
  EXPECT_EQ(red.Opacity, 1);
  ASSERT_EQ(scene.ObjectCount(), 1);
  const T3dsMesh& tri = scene.GetMesh(0);
  EXPECT_EQ(tri.Name, "tri");
  EXPECT_EQ(tri.Number, 1);
  EXPECT_EQ(tri.VertexCount(), 3);
  EXPECT_EQ(tri.GetVertex(2), CVertex3D(7, 8, 9));
  // Counts corners, not triangles: one triangle gives 3.
  EXPECT_EQ(tri.FaceIndexCount(), 3);
  EXPECT_EQ(tri.GetFace(1), 1);
  // The mesh keeps the group's name as the file spells it, although the material is called "red".
  EXPECT_EQ(tri.MaterialNames, std::vector<AnsiString>{"RED"});
  EXPECT_EQ(tri.GetMatID(0), 0);
  // No texture coordinates in the file: every vertex maps to (0, 0).
  EXPECT_EQ(tri.GetMapping(2).u, 0);
  // Index 3 is one past the last vertex and still gives 0, not an error.
  EXPECT_EQ(tri.GetMapping(3).v, 0);
}

// Lights and cameras take places in the object list, so the wall is the third object, with index 2
// and Number 3. The background colour chunk at the end has to be stepped over without changing the
// scene.
TEST_F(Reader3dsTest, ReadsWhatModellingProgramsExport) {
  test::Material3ds brick{
      "BRICK", {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}, "Brick01.tga"};
  test::Object3ds wall{"wall",
                       {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {2, 0, 0}, {2, 0, 1}},
                       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.25f, 0.75f}, {2, 1}},
                       {{0, 1, 2}, {0, 2, 3}, {1, 4, 5}, {1, 5, 2}},
                       {{"brick", {0, 2}}}};
  Load(test::Scene3ds({test::MaterialChunk(brick), test::LightObjectChunk("Omni01"),
                       test::CameraObjectChunk("Camera01"), test::MeshObjectChunk(wall),
                       Chunk3ds(0x1200).F32(0).F32(0).F32(0)},  // a background colour
                      {}, 4));

  EXPECT_EQ(scene.Version, 4u);
  EXPECT_EQ(scene.MasterScale, 1);
  ASSERT_EQ(scene.MaterialCount(), 1);
  const T3dsMaterial& material = scene.GetMaterial(0);
  EXPECT_EQ(material.Ambient, brick.ambient);
  EXPECT_EQ(material.Diffuse, brick.diffuse);
  EXPECT_EQ(material.Specular, brick.specular);
  EXPECT_TRUE(material.HasTexture);
  EXPECT_EQ(material.TextureFile, "Brick01.tga");
  EXPECT_FALSE(material.HasBumpMap);

  ASSERT_EQ(scene.ObjectCount(), 3);
  // The light and the camera are entries without geometry, so code that walks the objects must
  // cope with empty meshes.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(scene.GetMesh(i).VertexCount(), 0);
    EXPECT_EQ(scene.GetMesh(i).FaceIndexCount(), 0);
  }
  EXPECT_EQ(scene.GetMesh(0).Name, "Omni01");
  EXPECT_EQ(scene.GetMesh(1).Name, "Camera01");
  const T3dsMesh& mesh = scene.GetMesh(2);
  EXPECT_EQ(mesh.Number, 3);
  EXPECT_EQ(mesh.VertexCount(), 6);
  EXPECT_EQ(mesh.GetMapping(4).u, 0.25f);
  EXPECT_EQ(mesh.GetMapping(4).v, 0.75f);
  EXPECT_EQ(mesh.FaceIndexCount(), 12);
  // Four triangles give 12 indices, and index 9 is the first corner of triangle 3, which is {1, 5,
  // 2}.
  EXPECT_EQ(mesh.GetFace(9), 1);
  // Triangles 0 and 2 are in the group of material 0; 1 and 3 keep 0 by default.
  EXPECT_EQ(mesh.MaterialIds, (std::vector<std::int16_t>{0, 0, 0, 0}));
  // The material is called "BRICK", so this lookup must ignore case. A name that no material has
  // gives -1, because 0 is a real index.
  EXPECT_EQ(scene.GetMaterialIdByName("brick"), 0);
  EXPECT_EQ(scene.GetMaterialIdByName("stone"), -1);
}

// The chunk 0xA300 holds a file name for whichever map encloses it: the texture inside 0xA200, the
// bump map inside 0xA230. If the reader entered 0xA204 instead of skipping it, "specular.tga"
// could replace one of those names.
TEST_F(Reader3dsTest, MaterialDetails) {
  Chunk3ds fancy(0xAFFF);
  fancy
      .Add(Chunk3ds(0xA000).Text("glass"))
      // A 24-bit colour, then the linear one that exporters add: only the first counts.
      .Add(Chunk3ds(0xA020)
               .Add(Chunk3ds(0x0011).U8(0).U8(255).U8(0))
               .Add(Chunk3ds(0x0012).U8(255).U8(255).U8(255)))
      .Add(Chunk3ds(0xA050).Add(Chunk3ds(0x0030).I16(40)))
      .Add(Chunk3ds(0xA081))
      .Add(Chunk3ds(0xA200)
               .Add(Chunk3ds(0x0030).I16(100))
               .Add(Chunk3ds(0xA300).Text("glass.tga"))
               .Add(Chunk3ds(0xA354).F32(2))
               .Add(Chunk3ds(0xA356).F32(3))
               .Add(Chunk3ds(0xA358).F32(0.5f))
               .Add(Chunk3ds(0xA35A).F32(0.25f))
               .Add(Chunk3ds(0xA35C).F32(90)))
      .Add(Chunk3ds(0xA230).Add(Chunk3ds(0x0030).I16(2500)).Add(Chunk3ds(0xA300).Text("bump.tga")))
      .Add(Chunk3ds(0xA204).Add(Chunk3ds(0xA300).Text("specular.tga")));  // skipped whole
  Load(test::Scene3ds({fancy}));
  const T3dsMaterial& glass = scene.GetMaterial(0);
  // Pure green is the first colour; white would mean that the second one had overwritten it.
  EXPECT_EQ(glass.Diffuse, (TRGB{0, 1, 0}));
  // The file stores transparency in percent, so 40 becomes an opacity of 1 - 40/100 = 0.6.
  EXPECT_FLOAT_EQ(glass.Opacity, 0.6f);
  EXPECT_TRUE(glass.TwoSided);
  EXPECT_EQ(glass.TextureFile, "glass.tga");
  // The five values differ from one another, so two swapped chunk ids would show.
  EXPECT_EQ(std::tuple(glass.MapUScale, glass.MapVScale, glass.MapUOffset, glass.MapVOffset,
                       glass.MapRotation),
            std::tuple(2.0f, 3.0f, 0.5f, 0.25f, 90.0f));
  EXPECT_TRUE(glass.HasBumpMap);
  EXPECT_EQ(glass.BumpFile, "bump.tga");
  // The stored 2500 becomes 0.25, a division by 10000, unlike the percentage used for
  // transparency.
  EXPECT_FLOAT_EQ(glass.BumpStrength, 0.25f);
}

// Group names are matched to materials ignoring case: "a" is material 0 and "b" is material 1.
// Triangle 2 gets 1 from group "b", triangle 0 gets -1 from the name that matches nothing, and
// triangle 1, in no group, keeps 0. Numbers 7 and 65535 lie outside the three triangles and must
// not write past the list.
TEST_F(Reader3dsTest, MaterialGroups) {
  test::Object3ds quad{"quad",
                       {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
                       {},
                       {{0, 1, 2}, {0, 2, 3}, {2, 1, 0}},
                       // Later materials, an unknown one, and triangle numbers past the list.
                       {{"b", {2, 7}}, {"nowhere", {0}}, {"a", {65535}}}};
  Load(test::Scene3ds(
      {test::MaterialChunk("A"), test::MaterialChunk("B"), test::MeshObjectChunk(quad)}));
  const T3dsMesh& mesh = scene.GetMesh(0);
  EXPECT_EQ(mesh.MaterialNames, (std::vector<AnsiString>{"b", "nowhere", "a"}));
  EXPECT_EQ(mesh.MaterialIds, (std::vector<std::int16_t>{-1, 0, 1}));
  // The stored -1 comes back as an unsigned 16-bit value, 65535, so a caller cannot test the
  // result for -1. An index past the list, such as 3 below, gives 0 instead of an error.
  EXPECT_EQ(mesh.GetMatID(0), 65535);
  EXPECT_EQ(mesh.GetMatID(2), 1);
  EXPECT_EQ(mesh.GetMatID(3), 0);
}

// Both objects are called "box", so a name alone cannot pair nodes with objects: the first node
// sets the first object and the second node moves on to the next. The pivot of nines comes before
// a node has started, and the node with x = 7 finds no object left, so both are dropped.
TEST_F(Reader3dsTest, PivotsComeFromTheKeyFrameNodes) {
  test::Object3ds box{"box", {{0, 0, 0}}, {}, {}, {}};
  // Only x varies, so it tells which node a pivot came from. The fives in the 0xB020 chunk belong
  // to the same node and must not end up in the pivot.
  const auto node = [](float x) {
    return Chunk3ds(0xB002)
        .Add(Chunk3ds(0xB010).Text("box").U16(0).U16(0).U16(0xFFFF))
        .Add(Chunk3ds(0xB013).F32(x).F32(2).F32(3))
        .Add(
            Chunk3ds(0xB020).U16(0).U32(0).U32(0).U32(0).U32(1).U32(0).U16(0).F32(5).F32(5).F32(5));
  };
  // A pivot before any node, one for each object, and one for a node with no object.
  Load(test::Scene3ds({test::MeshObjectChunk(box), test::MeshObjectChunk(box)},
                      {Chunk3ds(0xB000)
                           .Add(Chunk3ds(0xB013).F32(9).F32(9).F32(9))
                           .Add(node(1))
                           .Add(node(4))
                           .Add(node(7))}));
  ASSERT_EQ(scene.ObjectCount(), 2);
  EXPECT_EQ(scene.GetMesh(0).Pivot, CVertex3D(1, 2, 3));
  EXPECT_EQ(scene.GetMesh(1).Pivot, CVertex3D(4, 2, 3));
}

// Number follows the objects that are kept, not the 0x4000 chunks: "dummy" uses up no number, so
// "twice" is 1 and "sun" is 2. The second mesh chunk of "twice" puts its vertex into the object
// already counted for the first.
TEST_F(Reader3dsTest, ObjectsCountOnceAndOnlyWithMeshLightOrCamera) {
  // A dummy object with an unknown chunk only, then an object with two mesh chunks.
  Chunk3ds dummy = Chunk3ds(0x4000).Text("dummy").Add(Chunk3ds(0x4010));
  Chunk3ds twice = Chunk3ds(0x4000)
                       .Text("twice")
                       .Add(Chunk3ds(0x4100))
                       .Add(Chunk3ds(0x4100).Add(Chunk3ds(0x4110).U16(1).F32(1).F32(2).F32(3)));
  Load(test::Scene3ds({dummy, twice, test::LightObjectChunk("sun")}));
  ASSERT_EQ(scene.ObjectCount(), 2);
  EXPECT_EQ(scene.GetMesh(0).Name, "twice");
  EXPECT_EQ(scene.GetMesh(0).Number, 1);
  EXPECT_EQ(scene.GetMesh(0).VertexCount(), 1);
  EXPECT_EQ(scene.GetMesh(1).Name, "sun");
  EXPECT_EQ(scene.GetMesh(1).Number, 2);
  EXPECT_THROW(scene.GetMesh(2), EListError);
}

// The stray values would show if they leaked into the real scene: an opacity of 0.5, the texture
// "lost.tga", two vertices instead of one, or three face indices instead of none.
TEST_F(Reader3dsTest, ChunksOutsideTheirObjectOrMaterialChangeNothing) {
  // Material and mesh chunks before any material or object, then a real scene.
  const Bytes stray = Chunk3ds(0x3D3D)
                          .Add(Chunk3ds(0xA020).Add(Chunk3ds(0x0010).F32(1).F32(0).F32(0)))
                          .Add(Chunk3ds(0xA300).Text("lost.tga"))
                          .Add(Chunk3ds(0xA050).Add(Chunk3ds(0x0030).I16(50)))
                          .Add(Chunk3ds(0x4110).U16(2).F32(1).F32(1).F32(1).F32(2).F32(2).F32(2))
                          .Add(Chunk3ds(0x4120).U16(1).U16(0).U16(1).U16(1).U16(0))
                          .Add(Chunk3ds(0x4130).Text("x").U16(1).U16(0))
                          .Add(Chunk3ds(0x4140).U16(1).F32(0.5f).F32(0.5f))
                          .bytes();
  test::Object3ds one{"one", {{1, 2, 3}}, {}, {}, {}};
  // The stray 0x3D3D chunk opens the file with no 0x4D4D chunk around it, and the reader must
  // still go on to the complete scene that follows.
  Bytes file = stray;
  const Bytes rest = test::Scene3ds({test::MaterialChunk("m"), test::MeshObjectChunk(one)});
  file.insert(file.end(), rest.begin(), rest.end());
  Load(file);
  ASSERT_EQ(scene.MaterialCount(), 1);
  EXPECT_EQ(scene.GetMaterial(0).TextureFile, "");
  EXPECT_EQ(scene.GetMaterial(0).Opacity, 1);
  EXPECT_EQ(scene.GetMaterial(0).Diffuse, (TRGB{1, 1, 1}));
  ASSERT_EQ(scene.ObjectCount(), 1);
  EXPECT_EQ(scene.GetMesh(0).VertexCount(), 1);
  EXPECT_EQ(scene.GetMesh(0).FaceIndexCount(), 0);
}

// Only vertex 0 has a texture coordinate. GetMapping gives zeros for an index outside its list,
// even a negative one, since a file may hold fewer coordinates than vertices. GetVertex and
// GetFace are strict and throw for an index one past the end.
TEST_F(Reader3dsTest, ShortTextureCoordinateListReadsZeroPastItsEnd) {
  test::Object3ds mesh{"m", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0.5f, 0.5f}}, {{0, 1, 2}}, {}};
  Load(test::Scene3ds({test::MeshObjectChunk(mesh)}));
  const T3dsMesh& m = scene.GetMesh(0);
  EXPECT_EQ(m.GetMapping(0).u, 0.5f);
  EXPECT_EQ(m.GetMapping(2).u, 0);
  EXPECT_EQ(m.GetMapping(-1).u, 0);
  EXPECT_THROW(m.GetVertex(3), EListError);
  EXPECT_THROW(m.GetFace(3), EListError);
}

// The name decides whether the bytes are read at all: under ".ase" the same valid bytes leave the
// scene empty and Format at 0, with no exception. The ending is compared ignoring case.
TEST_F(Reader3dsTest, OnlyNamesEndingIn3dsAreRead) {
  const Bytes file = test::Scene3ds({test::MaterialChunk("m")});
  Load(file, "scene.ase");
  EXPECT_EQ(scene.MaterialCount(), 0);
  EXPECT_EQ(scene.Format, 0);
  Load(file, "SCENE.3DS");
  EXPECT_EQ(scene.MaterialCount(), 1);
  EXPECT_EQ(scene.FileName, dir / "SCENE.3DS");
  EXPECT_THROW(scene.LoadFromFile(dir / "missing.3ds"), EFOpenError);
  // An empty file is an empty scene.
  Load({});
  // The second Load gave this scene a material, and none may remain after the empty file.
  EXPECT_EQ(scene.ObjectCount(), 0);
  EXPECT_EQ(scene.MaterialCount(), 0);
}

// The reader moves past a skipped chunk by its length, so a length below the 6 header bytes is an
// error: 0 would bring it back to the same chunk again and again, and 5 would land inside the
// header. The vertex case promises 400 vertices, 4800 bytes, and holds 12 bytes. The last two
// cases end inside a name and inside a header.
TEST_F(Reader3dsTest, DamagedFilesEndWithAClearError) {
  test::Object3ds one{"one", {{1, 2, 3}}, {}, {}, {}};
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"skipped chunk of length 0", test::Scene3ds({Chunk3ds(0x1200).WrongLength(0)})},
      {"skipped chunk of length 5", test::Scene3ds({Chunk3ds(0x1200).WrongLength(5)})},
      {"light of length 2",
       test::Scene3ds({Chunk3ds(0x4000).Text("l").Add(Chunk3ds(0x4600).WrongLength(2))})},
      {"vertex count past the data",
       test::Scene3ds({Chunk3ds(0x4000).Text("v").Add(
           Chunk3ds(0x4100).Add(Chunk3ds(0x4110).U16(400).F32(1).F32(2).F32(3)))})},
      {"name without its zero", ByteBuilder().U16(0x4D4D).U32(100).U16(0xA000).U32(10).Text("abc")},
      {"half a header", ByteBuilder().U16(0x4D4D).U32(100).U16(0x4000).U8(1)},
  };
  for (const Case& c : cases) {
    test::WriteBytes(dir / "bad.3ds", c.file);
    // A new object for each case, so that nothing left by one failed load can affect the next.
    TAll3dsMesh damaged;
    EXPECT_THROW(damaged.LoadFromFile(dir / "bad.3ds"), E3dsFormatError) << c.what;
  }
  // The message says where.
  test::WriteBytes(dir / "bad.3ds", cases[0].file);
  // The loop above has already shown that this file throws, so only the text of the message is at
  // stake here.
  try {
    TAll3dsMesh damaged;
    damaged.LoadFromFile(dir / "bad.3ds");
  } catch (const E3dsFormatError& e) {
    EXPECT_NE(e.Message().find("chunk 0x1200 at offset"), std::string::npos) << e.Message();
  }
}

// A skip that reaches beyond the file counts as the end of the walk, not as damage. This differs
// from a count that promises more data than there is, which throws.
TEST_F(Reader3dsTest, ASkipPastTheEndEndsTheWalkAndKeepsWhatWasRead) {
  test::Object3ds one{"one", {{1, 2, 3}}, {}, {}, {}};
  Load(test::Scene3ds({test::MaterialChunk("m"), test::MeshObjectChunk(one),
                       Chunk3ds(0x1200).WrongLength(1000000)}));
  EXPECT_EQ(scene.MaterialCount(), 1);
  EXPECT_EQ(scene.ObjectCount(), 1);
}

// Cuts the file at each length short of the whole, so the end falls inside headers, names, counts
// and lists in turn. Only E3dsFormatError is caught; another exception fails the test. The scene
// is examined even after a failed load, because a partly read one must stay usable: at most the
// light and the wall, with no more than the wall's three vertices.
TEST_F(Reader3dsTest, EveryTruncationLoadsOrFailsCleanly) {
  test::Material3ds brick{"brick", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, "b.tga"};
  test::Object3ds wall{"wall",
                       {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}},
                       {{0, 0}, {1, 0}, {1, 1}},
                       {{0, 1, 2}},
                       {{"brick", {0}}}};
  const Bytes whole = test::Scene3ds(
      {test::MaterialChunk(brick), test::LightObjectChunk("l"), test::MeshObjectChunk(wall)},
      {Chunk3ds(0xB000).Add(Chunk3ds(0xB002).Add(Chunk3ds(0xB013).F32(1).F32(2).F32(3)))});
  for (std::size_t size = 0; size < whole.size(); ++size) {
    TAll3dsMesh cut;
    test::WriteBytes(dir / "cut.3ds", Bytes(whole.begin(), whole.begin() + size));
    try {
      cut.LoadFromFile(dir / "cut.3ds");
    } catch (const E3dsFormatError&) {
    }
    ASSERT_LE(cut.ObjectCount(), 2) << size;
    for (int i = 0; i < cut.ObjectCount(); ++i) ASSERT_LE(cut.GetMesh(i).VertexCount(), 3) << size;
  }
}

}  // namespace
}  // namespace quenby

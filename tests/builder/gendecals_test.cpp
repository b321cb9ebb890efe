/*
 * Builds small scenes in memory, runs CreateDecalsPathset on them and checks the file it leaves,
 * either byte by byte or by loading it back into a CPathset. The tests share the fixture's scene,
 * whose materials the faces refer to by number, and its temporary path. Where a build must fail,
 * known text is put there first, so an untouched file can be told from a rewritten one.
 */
#include "builder/gendecals.h"

#include <gtest/gtest.h>

#include "builder/scene_fixtures.h"
#include "formats/pathsetfile.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::AddMaterial;
using test::AddMesh;
using test::ByteBuilder;

// A unit quad of two faces in material `material`, centred at `centre`.
CMesh* AddQuad(C3DModel& scene, const AnsiString& name, const CVertex& centre, int material = 0) {
  // The two faces share the diagonal 0-2, which leaves four outline edges. The corners are
  // relative to the centre set below.
  CMesh* mesh = AddMesh(scene, name, {{0, 0, 0}, {2, 0, 0}, {2, 0.5f, 1}, {0, 0.5f, 1}},
                        {{0, 1, 2, material}, {0, 2, 3, material}});
  mesh->Center = centre;
  return mesh;
}

class Decals : public ::testing::Test {
 protected:
  // The order fixes the numbers the tests use: "ab_oil" is 0, "crack" is 1, and the next one added
  // is 2.
  Decals() {
    AddMaterial(scene, "ab_oil");
    AddMaterial(scene, "crack");
  }
  C3DModel scene;
  test::TempDir dir;
  AnsiString path = dir / "decals.pathset";
};

TEST_F(Decals, QuadDecalsAreWrittenWithTheirCornersInRows) {
  AddQuad(scene, "DECAL", CVertex(10, 1, 20));
  AddQuad(scene, "DECAL", CVertex(0, 0, 0), 1);
  ASSERT_TRUE(CreateDecalsPathset(scene, path));
  // The outline runs 0, 1, 2, 3 round the quad; its corners are written 0, 1, 3, 2.
  ByteBuilder expected;
  expected.Text("PTH1").I32(2).I32(0x90);
  expected.Padded("ab_oil", 32).I32(4).I32(3);
  // The centre is added to each corner: corner 1, (2, 0, 0), lands at (12, 1, 20).
  expected.I32(0).F32(10).F32(1).F32(20).I32(0).F32(12).F32(1).F32(20);
  expected.I32(0).F32(10).F32(1.5f).F32(21).I32(0).F32(12).F32(1.5f).F32(21);
  expected.U8(0).U8(0).U16(0);
  expected.Padded("crack", 32).I32(4).I32(3);
  expected.I32(0).F32(0).F32(0).F32(0).I32(0).F32(2).F32(0).F32(0);
  expected.I32(0).F32(0).F32(0.5f).F32(1).I32(0).F32(2).F32(0.5f).F32(1);
  expected.U8(0).U8(0).U16(0);
  EXPECT_EQ(test::ReadBytes(path), expected.bytes());
}

TEST_F(Decals, OnlyQuadDecalsWithATextureAreWritten) {
  test::ScriptedDialogs dialogs;  // the outline's own messages
  // The name has to match exactly: lower case or a trailing digit rules the quad out.
  AddQuad(scene, "decal", CVertex(0, 0, 0));
  AddQuad(scene, "DECAL1", CVertex(0, 0, 0));
  AddQuad(scene, "DECAL", CVertex(0, 0, 0), kNoMaterial);
  AddQuad(scene, "DECAL", CVertex(0, 0, 0), 7);  // no such material
  scene.Meshes.Emplace("DECAL");                 // no faces
  AddMesh(scene, "DECAL", {{0, 0, 0}, {2, 0, 0}, {3, 0, 1}, {1, 0, 2}, {-1, 0, 1}},
          {{0, 1, 2, 0}, {0, 2, 3, 0}, {0, 3, 4, 0}});                         // five outline edges
  AddMesh(scene, "DECAL", {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}}, {{0, 1, 2, 0}});  // three
  // The one quad that qualifies comes last, so the rejected objects before it must be skipped
  // without ending the pass.
  AddQuad(scene, "DECAL", CVertex(5, 0, 5), 1);
  ASSERT_TRUE(CreateDecalsPathset(scene, path));
  CPathset set;
  ASSERT_TRUE(set.LoadFromFile(path));
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Get(0)->Name(), "crack");
  EXPECT_EQ(set.Get(0)->Get(0)->X, 5);
}

TEST_F(Decals, TexturesTooLongForAPathNameAreRefusedAndFailedWritesReported) {
  AddMaterial(scene, AnsiString(33, 't'));
  AddQuad(scene, "DECAL", CVertex(0, 0, 0), 2);
  test::WriteText(path, "old");
  EXPECT_THROW(CreateDecalsPathset(scene, path), EFormatLimit);
  // Exactly 32 characters fill the name field and are still accepted.
  scene.Materials[2]->Texture = AnsiString(32, 't');
  {
    // The braces end the failure before the last build, which has to succeed.
    TScopedWriteFailure failure(8);
    EXPECT_FALSE(CreateDecalsPathset(scene, path));
  }
  EXPECT_EQ(test::ReadText(path), "old");
  ASSERT_TRUE(CreateDecalsPathset(scene, path));
  CPathset set;
  ASSERT_TRUE(set.LoadFromFile(path));
  EXPECT_EQ(set.Get(0)->Name(), AnsiString(32, 't'));
}

}  // namespace
}  // namespace quenby

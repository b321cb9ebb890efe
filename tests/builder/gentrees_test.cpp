/*
 * Plants trees on ground objects with AddTreesToINST, which splits each triangle into thirds round
 * its centre until the pieces are small enough, puts one tree on each piece and appends them to
 * the list on disk. Trees take the number in their name from the ground object and their block
 * from its LinkIndex. The tests work out counts and positions by hand from right triangles, and
 * check that bad thresholds, unsafe names and unusable lists change nothing.
 */
#include "builder/gentrees.h"

#include <gtest/gtest.h>

#include "builder/placement_fixtures.h"
#include "builder/safename.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::ReadSimpleEntries;

// A ground object of one right triangle in the XZ plane with legs `a` along X and `b` along Z
// (area a * b / 2), at height 2, centred at (100, 1, 50).
CMesh* AddGround(C3DModel& scene, const AnsiString& name, float a, float b) {
  // The corners are at height 1 and the centre adds another 1, which puts the ground at 2.
  CMesh* mesh = scene.Meshes.Emplace(name);
  mesh->Vertices().Emplace(0.0f, 1.0f, 0.0f);
  mesh->Vertices().Emplace(a, 1.0f, 0.0f);
  mesh->Vertices().Emplace(0.0f, 1.0f, b);
  mesh->Faces.Emplace(0, 1, 2);
  mesh->Center = CVertex(100, 1, 50);
  return mesh;
}

class Trees : public ::testing::Test {
 protected:
  // Headings are random, so the seed keeps the runs alike.
  Trees() { RandomSeed(3); }
  C3DModel scene;
  test::TempDir dir;
  AnsiString path = dir / "town.inst";
};

TEST_F(Trees, EachThirdOfATriangleGetsItsTreeUntilTheyAreSmallEnough) {
  struct SCase {
    float a, b;  // legs: area a * b / 2
    std::size_t trees;
  };
  // With a threshold of 50, an area of 40 or 49.5 takes one tree. 120 splits into three pieces of
  // 40. 160 splits into pieces of about 53.3, still too large, and each of these splits again into
  // three, which makes nine.
  for (const SCase& c : {SCase{8, 10, 1}, SCase{12, 20, 3}, SCase{16, 20, 9}, SCase{10, 9.9f, 1}}) {
    SCOPED_TRACE(c.a * c.b / 2);
    C3DModel ground;
    AddGround(ground, "GT2", c.a, c.b);
    // Trees are appended to an existing list, so the file of the previous case would add to the
    // count.
    DeleteFile(path);
    ASSERT_EQ(AddTreesToINST(ground, path, "ab_", 0.15f, 50, nullptr), static_cast<int>(c.trees));
    const auto trees = ReadSimpleEntries(path);
    ASSERT_EQ(trees.size(), c.trees);
    // The thirds' centres average to their triangle's centre, at every level.
    double x = 0, y = 0, z = 0;
    for (const auto& tree : trees) {
      EXPECT_EQ(tree.Header.PackageName(), "ab_TH2");
      EXPECT_EQ(tree.Header.BlockIndex, 0);  // no entry of its own: no block yet
      const float heading = test::HeadingOf(tree);
      EXPECT_NEAR(heading, std::round(heading), 1e-3f);
      x += tree.X, y += tree.Y, z += tree.Z;
    }
    EXPECT_NEAR(x / c.trees, 100 + c.a / 3, 1e-3);
    // The offset is subtracted from the ground height: 2 - 0.15 = 1.85.
    EXPECT_NEAR(y / c.trees, 2 - 0.15, 1e-5);
    EXPECT_NEAR(z / c.trees, 50 + c.b / 3, 1e-3);
  }
}

TEST_F(Trees, ThirdsArePlantedDepthFirstInTheirOrder) {
  // Area 120: the thirds (a, b, m), (b, c, m), (a, c, m) of a = (0, 0), b = (12, 0), c = (0, 20)
  // and m = (4, 20 / 3).
  AddGround(scene, "GT2", 12, 20);
  ASSERT_EQ(AddTreesToINST(scene, path, "", 0, 50, nullptr), 3);
  const auto trees = ReadSimpleEntries(path);
  ASSERT_EQ(trees.size(), 3u);
  const float m = 20.0f / 3;
  // Each centre is the mean of three corners: the first X is (0 + 12 + 4) / 3, which with the
  // object's 100 gives about 105.33.
  const std::vector<std::pair<float, float>> centres{
      {16.0f / 3, m / 3}, {16.0f / 3, (20 + m) / 3}, {4.0f / 3, (20 + m) / 3}};
  for (std::size_t i = 0; i < centres.size(); ++i) {
    EXPECT_NEAR(trees[i].X, 100 + centres[i].first, 1e-4f) << i;
    EXPECT_NEAR(trees[i].Z, 50 + centres[i].second, 1e-4f) << i;
  }
}

TEST_F(Trees, TreesAreAddedAfterTheEntriesThereWithTheirObjectsBlock) {
  CInst inst;
  auto placed = std::make_unique<CInstSimpleComponent>();
  placed->Header.SetPackageName("house");
  placed->Header.BlockIndex = 9;
  inst.Add(std::move(placed));
  ASSERT_TRUE(inst.SaveToFile(path));
  // The block stored is LinkIndex plus one, so 4 gives block 5 below. An area of 40 gives just one
  // tree.
  AddGround(scene, "GT5", 8, 10)->LinkIndex = 4;
  // Its area of 160 would show up as nine extra trees if the name were taken for ground.
  AddGround(scene, "PH1", 16, 20);  // no ground
  AddGround(scene, "GT6x", 8, 10);
  // The result counts the trees added, not the entry that was there before.
  EXPECT_EQ(AddTreesToINST(scene, path, "c_", 0.15f, 50, nullptr), 2);
  const auto entries = ReadSimpleEntries(path);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Header.PackageName(), "house");
  EXPECT_EQ(entries[0].Header.BlockIndex, 9);
  EXPECT_EQ(entries[1].Header.PackageName(), "c_TH5");
  EXPECT_EQ(entries[1].Header.BlockIndex, 5);
  EXPECT_EQ(entries[2].Header.PackageName(), "c_TH6x");
}

TEST_F(Trees, ThresholdsThatCannotEndAreRefusedBeforeAnyTree) {
  AddGround(scene, "GT2", 16, 20);
  test::WriteText(path, "");
  // No area falls below zero, and a comparison with NaN is false, so such a splitting would have
  // no proper end. 1e-6 is positive but far too small: an area of 160 would need 18 levels, about
  // 387 million trees.
  for (const float threshold : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), 1e-6f}) {
    SCOPED_TRACE(threshold);
    EXPECT_THROW(AddTreesToINST(scene, path, "", 0.15f, threshold, nullptr), Exception);
    CInst inst;
    // AddTreesOnTriangle can be called directly, so it has to refuse the threshold itself, before
    // it adds anything.
    EXPECT_THROW(
        AddTreesOnTriangle(scene.Meshes[0]->GetFaceTriangle(0), inst, "TH2", 0, 0, threshold),
        Exception);
    EXPECT_EQ(inst.Count(), 0);
  }
  EXPECT_EQ(test::ReadText(path), "");
}

TEST_F(Trees, AThinTriangleEnds) {
  // Long and very thin: the areas of its thirds are mostly rounding.
  CMesh* mesh = scene.Meshes.Emplace("GT1");
  mesh->Vertices().Emplace(0.0f, 0.0f, 0.0f);
  mesh->Vertices().Emplace(3000.0f, 0.0f, 0.001f);
  mesh->Vertices().Emplace(6000.0f, 0.0f, 0.0f);
  mesh->Faces.Emplace(0, 1, 2);
  // The exact area is 3, which would end after ten levels. The rounding makes the real count hard
  // to foretell, so only its limits are checked.
  const int trees = AddTreesToINST(scene, path, "", 0, 1e-4f, nullptr);
  EXPECT_GT(trees, 0);
  EXPECT_LE(trees, kMaxTrees);
}

TEST_F(Trees, ListsThatCannotBeReadOrWrittenAreLeftAlone) {
  AddGround(scene, "GT2", 8, 10);
  test::WriteText(path, "broken");
  {
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(AddTreesToINST(scene, path, "", 0.15f, 50, nullptr), -1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
  }
  EXPECT_EQ(test::ReadText(path), "broken");
  // The list is still unreadable here, yet the prefix is what gets reported, so names are checked
  // before the list is read.
  EXPECT_THROW(AddTreesToINST(scene, path, "a/", 0.15f, 50, nullptr), EUnsafeName);
  // A missing list is no error in itself, so only the write can fail next, and it must not leave a
  // partial file.
  DeleteFile(path);
  {
    TScopedWriteFailure failure(3);
    EXPECT_EQ(AddTreesToINST(scene, path, "", 0.15f, 50, nullptr), -1);
  }
  EXPECT_FALSE(FileExists(path));
}

}  // namespace
}  // namespace quenby

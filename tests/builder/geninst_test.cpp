/*
 * Covers three steps of placing objects: CreateINSTFromScene writes one entry per placed object,
 * UpdateINSTBlocks later renumbers the blocks in a saved list from a street layout, and
 * CBlockFinder looks up the block under a point. The first two are checked on files in a temporary
 * folder, read back as bytes or as entries. The finder is compared with the plain walk of
 * C3DModel::FindMeshAt on random blocks. Refused or failed runs must leave the earlier file as it
 * was.
 */
#include "builder/geninst.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "builder/blockfinder.h"
#include "builder/placement_fixtures.h"
#include "builder/safename.h"
#include "model/psdlimport.h"
#include "platform/files.h"
#include "platform/random.h"
#include "support/bytefiles.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::AddPlacedObject;
using test::ByteBuilder;
using test::Bytes;
using test::ExpectSameHeading;
using test::ReadSimpleEntries;
using test::TurnedCorner;

// A simple entry as the file holds it.
void AddEntryBytes(ByteBuilder& bytes, std::uint16_t block, const std::string& name, float axisX,
                   float axisZ, float x, float y, float z) {
  // The length byte counts the closing zero and has its top bit set: "ab_PH1" has 6 characters, so
  // it is 0x80 | 7 = 0x87.
  bytes.U16(block).U16(0x0100).U8(static_cast<std::uint8_t>(0x80 | (name.size() + 1)));
  bytes.Text(name).U8(0).F32(axisX).F32(axisZ).F32(x).F32(y).F32(z);
}

class CreateInst : public ::testing::Test {
 protected:
  C3DModel scene;
  test::TempDir dir;
  AnsiString path = dir / "town.inst";
};

TEST_F(CreateInst, PlacedObjectsAreWrittenAsTheFileLaysThemOut) {
  AddPlacedObject(scene, "PH1", CVertex(10, 0, 5));
  AddPlacedObject(scene, "PH2x", CVertex(-1.5f, 2, 0.25f));
  ASSERT_TRUE(CreateINSTFromScene(scene, path, "ab_", 'H'));
  // Heading 0 stores the X axis (1, -0): the sine of minus the heading.
  ByteBuilder expected;
  // The sign of the zero matters because bytes are compared: -0.0f equals 0.0f as a number but
  // differs in its sign bit.
  AddEntryBytes(expected, 1, "ab_PH1", 1, -0.0f, 10, 0, 5);
  AddEntryBytes(expected, 1, "ab_PH2x", 1, -0.0f, -1.5f, 2, 0.25f);
  EXPECT_EQ(test::ReadBytes(path), expected.bytes());
}

TEST_F(CreateInst, QuarterTurnedLinkPlacesTheModelTurned) {
  AddPlacedObject(scene, "PH1", CVertex(10, 0, 5));
  AddPlacedObject(scene, "PA1", CVertex(20, 0, 5), TurnedCorner(90));
  ASSERT_TRUE(CreateINSTFromScene(scene, path, "ab_", 'H'));
  const auto entries = ReadSimpleEntries(path);
  ASSERT_EQ(entries.size(), 2u);
  // The link is written under its model's name but keeps its own position and heading.
  EXPECT_EQ(entries[1].Header.PackageName(), "ab_PH1");
  EXPECT_EQ(entries[1].X, 20);
  EXPECT_EQ(entries[1].Z, 5);
  ExpectSameHeading(test::HeadingOf(entries[0]), 0);
  ExpectSameHeading(test::HeadingOf(entries[1]), 90);
}

TEST_F(CreateInst, LinkIsTurnedAgainstTheChosenAliasObject) {
  // PH1 lies unturned, its bound PB1 turned by 30 degrees, the link by 120.
  AddPlacedObject(scene, "PH1", CVertex(0, 0, 0));
  AddPlacedObject(scene, "PB1", CVertex(0, 0, 0), TurnedCorner(30));
  AddPlacedObject(scene, "PA1", CVertex(5, 0, 0), TurnedCorner(120));
  // The alias letter picks the object whose heading is subtracted: 120 - 0 = 120 against PH1, 120
  // - 30 = 90 against PB1. The entry is named after PH1 either way.
  for (const auto& [alias, heading] : {std::pair{'H', 120.0f}, std::pair{'B', 90.0f}}) {
    SCOPED_TRACE(alias);
    ASSERT_TRUE(CreateINSTFromScene(scene, path, "", alias));
    const auto entries = ReadSimpleEntries(path);
    ASSERT_EQ(entries.size(), 2u);  // the bound is no placement
    EXPECT_EQ(entries[1].Header.PackageName(), "PH1");
    ExpectSameHeading(test::HeadingOf(entries[1]), heading);
  }
}

TEST_F(CreateInst, AliasesAreFoundByNumberAndMissingOnesKeepHeadingZero) {
  AddPlacedObject(scene, "PH500", CVertex(0, 0, 0));
  AddPlacedObject(scene, "PA500", CVertex(1, 0, 0), TurnedCorner(45));
  // The minus sign is read as part of the number, so PA-3 finds PH-3 and gets 70 - 10 = 60. The
  // model's own entry stays at heading 0 although its corner is turned by 10.
  AddPlacedObject(scene, "PH-3", CVertex(0, 0, 0), TurnedCorner(10));
  AddPlacedObject(scene, "PA-3", CVertex(1, 0, 0), TurnedCorner(70));
  AddPlacedObject(scene, "PA7", CVertex(2, 0, 0), TurnedCorner(45));  // no PH7
  AddPlacedObject(scene, "PAx", CVertex(3, 0, 0), TurnedCorner(45));  // no number
  scene.Meshes.Emplace("PH8");                                        // no face
  AddPlacedObject(scene, "PA8", CVertex(4, 0, 0), TurnedCorner(45));
  AddPlacedObject(scene, "PH9", CVertex(0, 0, 0));
  scene.Meshes.Emplace("PA9");  // no face
  ASSERT_TRUE(CreateINSTFromScene(scene, path, "", 'H'));
  const auto entries = ReadSimpleEntries(path);
  ASSERT_EQ(entries.size(), 10u);
  // An entry is written even where no heading can be worked out. PA7 becomes "PH7" without any
  // such model, and objects without a face, on either side of the link, give heading 0.
  const std::vector<std::pair<std::string, float>> expected{
      {"PH500", 0}, {"PH500", 45}, {"PH-3", 0}, {"PH-3", 60}, {"PH7", 0},
      {"PHx", 0},   {"PH8", 0},    {"PH8", 0},  {"PH9", 0},   {"PH9", 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].Header.PackageName(), expected[i].first);
    ExpectSameHeading(test::HeadingOf(entries[i]), expected[i].second);
  }
}

TEST_F(CreateInst, OnlyPlacedObjectsAndTreesGetEntriesAndTheirPositions) {
  // Tree headings are random, so the seed is fixed and only their form, a whole number of degrees,
  // is checked.
  RandomSeed(7);
  // The first seven names give no entry: one is too short, one is in lower case and the others
  // have different letters. TH2, TA2 and PA1 are the three that do.
  for (const char* name : {"PH", "PM1", "PB1", "XH1", "GT1", "BH1", "ph1", "TH2", "TA2", "PA1"})
    AddPlacedObject(scene, name, CVertex(1, 2, 3));
  ASSERT_TRUE(CreateINSTFromScene(scene, path, "c_", 'H'));
  const auto entries = ReadSimpleEntries(path);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Header.PackageName(), "c_TH2");
  EXPECT_EQ(entries[1].Header.PackageName(), "c_TH2");
  EXPECT_EQ(entries[2].Header.PackageName(), "c_PH1");
  for (const auto& entry : entries) {
    const float heading = test::HeadingOf(entry);
    EXPECT_NEAR(heading, std::round(heading), 1e-3f);  // whole degrees
    EXPECT_EQ(entry.Header.BlockIndex, 1);
  }
  // Each object written remembers the index of its entry in LinkIndex, and the skipped ones hold
  // -1. AddTreesToINST uses this number for the block of the trees it plants, so the indices must
  // follow the order of the entries.
  std::vector<int> links;
  for (const CMesh* mesh : scene.Meshes) links.push_back(mesh->LinkIndex);
  EXPECT_EQ(links, (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, 0, 1, 2}));
}

TEST_F(CreateInst, UnsafeNamesAndFailedWritesLeaveTheOldFile) {
  AddPlacedObject(scene, "PH1", CVertex(0, 0, 0));
  test::WriteText(path, "old");
  EXPECT_THROW(CreateINSTFromScene(scene, path, "..\\x", 'H'), EUnsafeName);
  // The bad name comes second, after an object that is fine, so the old file survives only if
  // nothing is written before all names have been checked.
  AddPlacedObject(scene, "PH2/../../up", CVertex(0, 0, 0));
  EXPECT_THROW(CreateINSTFromScene(scene, path, "", 'H'), EUnsafeName);
  // Takes the bad object out again, so that the next build can fail only in the write.
  scene.Meshes.Delete(1);
  {
    TScopedWriteFailure failure(4);
    EXPECT_FALSE(CreateINSTFromScene(scene, path, "", 'H'));
  }
  EXPECT_EQ(test::ReadText(path), "old");
  // The folder listing also shows that a failed write leaves no partial or temporary file beside
  // the old one.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"town.inst"});
}

// ---- Block numbers ----

class InstBlocks : public ::testing::Test {
 protected:
  // Block 0 covers (0..10, 0..10), block 1 overlaps it on (5..15, 5..15), block 2 lies apart.
  InstBlocks() {
    // The order of the squares sets the block numbers, which decide the winner where blocks 0 and
    // 1 overlap. The last square is raised to 4, the height at which the tests place the entry
    // over it.
    CPSDL layout;
    layout.Textures.Emplace("grass");
    test::AddGroundSquare(layout, 0, 0, 10, 10);
    test::AddGroundSquare(layout, 5, 5, 15, 15);
    test::AddGroundSquare(layout, 100, 0, 110, 10, 4);
    EXPECT_TRUE(layout.SaveToFile(psdl));
  }

  void AddEntry(CInst& inst, float x, float y, float z, std::uint16_t block) {
    auto entry = std::make_unique<CInstSimpleComponent>();
    entry->X = x;
    entry->Y = y;
    entry->Z = z;
    entry->Header.BlockIndex = block;
    // All entries get the same name and so the same size in the file, which the truncation test
    // needs to find where one ends.
    entry->Header.SetPackageName("obj");
    inst.Add(std::move(entry));
  }

  test::TempDir dir;
  AnsiString psdl = dir / "town.psdl";
  AnsiString path = dir / "town.inst";
};

TEST_F(InstBlocks, EachPlacedEntryGetsTheFirstBlockUnderIt) {
  // The 77 given to every entry matches none of the three blocks, so it marks an entry whose
  // number was left alone.
  CInst inst;
  AddEntry(inst, 7, 0, 7, 77);    // on blocks 0 and 1: the first wins
  AddEntry(inst, 12, 0, 12, 77);  // on block 1 only
  AddEntry(inst, 105, 4, 5, 77);  // on block 2
  AddEntry(inst, 50, 0, 50, 77);  // on no block: kept
  auto frame = std::make_unique<CInstCoordinateComponent>();
  frame->Origin = CVertex3D(7, 0, 7);
  frame->Header.BlockIndex = 77;
  frame->Header.SetPackageName("frame");
  inst.Add(std::move(frame));  // coordinate entries keep theirs
  ASSERT_TRUE(inst.SaveToFile(path));

  ASSERT_TRUE(UpdateINSTBlocks(psdl, path));
  CInst read;
  ASSERT_EQ(read.LoadFromFile(path), 5);
  std::vector<int> blocks;
  for (const CInstComponent* entry : read.Items) blocks.push_back(entry->Header.BlockIndex);
  // The file stores the block's index plus one: blocks 0, 1 and 2 become 1, 2 and 3. The last two
  // keep 77, one for lying on no block and one for being a coordinate entry, although that one is
  // at the same spot as the first entry.
  EXPECT_EQ(blocks, (std::vector<int>{1, 2, 3, 77, 77}));
  EXPECT_FALSE(read.Get(4)->IsSimple());
}

TEST_F(InstBlocks, ListsThatCannotBeReadWholeAreLeftAlone) {
  CInst inst;
  AddEntry(inst, 7, 0, 7, 77);
  AddEntry(inst, 12, 0, 12, 77);
  ASSERT_TRUE(inst.SaveToFile(path));
  const Bytes whole = test::ReadBytes(path);
  // Both entries are equally long, so half of the file is one entry.
  const std::size_t entryBytes = whole.size() / 2;
  test::ScriptedDialogs dialogs;
  test::ForEachTruncation(whole, [&](const AnsiString& cut, std::size_t n) {
    const Bytes before = test::ReadBytes(cut);
    test::RecordingProgress progress;
    const bool updated = UpdateINSTBlocks(psdl, cut, &progress);
    // A cut that falls between entries leaves a shorter list that still reads as whole, so the
    // update goes through. Any other cut splits an entry and must be refused.
    EXPECT_EQ(updated, n % entryBytes == 0);
    if (!updated) {
      EXPECT_EQ(test::ReadBytes(cut), before);
      // Inside a lambda a failed ASSERT leaves only the lambda, so the remaining cuts are still
      // tried.
      ASSERT_EQ(progress.texts.size(), 1u);
      EXPECT_TRUE(Contains(progress.texts[0], "could not be read whole"));
    }
  });
  EXPECT_TRUE(dialogs.messages.empty());  // the sink was told, not the user
}

TEST_F(InstBlocks, LayoutsThatCannotBeReadWholeGiveNoBlocks) {
  CInst inst;
  AddEntry(inst, 7, 0, 7, 77);
  ASSERT_TRUE(inst.SaveToFile(path));
  const Bytes before = test::ReadBytes(path);
  const Bytes layout = test::ReadBytes(psdl);
  test::ScriptedDialogs dialogs;
  test::ForEachTruncation(layout, [&](const AnsiString& cut, std::size_t) {
    test::RecordingProgress progress;
    // Unlike the entry list, a layout has no point at which a cut goes unnoticed: each shortened
    // copy has to be refused, with the list untouched and one message sent to the sink.
    EXPECT_FALSE(UpdateINSTBlocks(cut, path, &progress));
    EXPECT_EQ(test::ReadBytes(path), before);
    ASSERT_EQ(progress.texts.size(), 1u);
    EXPECT_TRUE(Contains(progress.texts[0], "street layout")) << progress.texts[0];
  });
}

TEST_F(InstBlocks, FailedWriteIsReported) {
  CInst inst;
  AddEntry(inst, 7, 0, 7, 77);
  ASSERT_TRUE(inst.SaveToFile(path));
  const Bytes before = test::ReadBytes(path);
  // The failure lasts to the end of the test, which is fine because only reading follows the
  // update.
  TScopedWriteFailure failure(2);
  EXPECT_FALSE(UpdateINSTBlocks(psdl, path));
  EXPECT_EQ(test::ReadBytes(path), before);
}

// The finder must answer exactly what walking every block answers, on blocks that overlap, on
// thin and flat faces, and for points above, below, outside and not finite.
TEST(BlockFinder, AnswersWhatWalkingEveryBlockAnswers) {
  // A fixed seed repeats the same blocks and points from run to run, so a mismatch can be
  // reproduced.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-200, 200);
  std::uniform_real_distribution<float> size(0.5f, 40);
  std::uniform_real_distribution<float> height(-3, 3);
  C3DModel blocks;
  for (int b = 0; b < 300; ++b) {
    CMesh* mesh = blocks.Meshes.Emplace("block");
    const float x = across(random), z = across(random), y = height(random);
    const float w = size(random), d = size(random);
    // Corners 0 to 3 run round a rectangle of w by d. Each one is moved up or down by as much as
    // 0.3, so the two faces are tilted and seldom lie in one plane.
    for (int k = 0; k < 4; ++k)
      mesh->Vertices().Emplace(x + (k == 1 || k == 2 ? w : 0), y + height(random) * 0.1f,
                               z + (k >= 2 ? d : 0));
    mesh->Faces.Emplace(0, 1, 2);
    mesh->Faces.Emplace(0, 2, 3);
    if (b % 7 == 0) {
      // A flat face (all corners on one line): only the distance test bounds it.
      const int first = mesh->VertexCount();
      mesh->Vertices().Emplace(x, y, z);
      mesh->Vertices().Emplace(x + w, y, z + d);
      mesh->Vertices().Emplace(x + 2 * w, y, z + 2 * d);
      mesh->Faces.Emplace(first, first + 1, first + 2);
    }
    // Some blocks lose all their faces, block 0 among them. They can never be found but still
    // count, so a finder that leaves them out must keep the numbers of the others.
    if (b % 11 == 0) mesh->Faces.Clear();
  }
  const CBlockFinder finder(blocks);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  int found = 0;
  for (int p = 0; p < 4000; ++p) {
    // Points reach 240 to each side and 30 up and down, while blocks start within 200 and stay
    // close to height 0, so many points miss on purpose.
    CVertex point(across(random) * 1.2f, height(random) * 10, across(random) * 1.2f);
    // With p = 0 both coordinates are not a number, later mostly one at a time.
    if (p % 97 == 0) point.y = nan;
    if (p % 89 == 0) point.x = nan;
    const int expected = blocks.FindMeshAt(point);
    ASSERT_EQ(finder.Find(point), expected) << point.x << " " << point.y << " " << point.z;
    found += expected >= 0;
  }
  // Guards the comparison itself: if nearly all points missed, two finders that find nothing would
  // agree as well.
  EXPECT_GT(found, 1000);
}

}  // namespace
}  // namespace quenby

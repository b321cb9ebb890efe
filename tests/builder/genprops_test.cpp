/*
 * Checks the two outputs of CreatePropsPathset: the pathset with the placed props, and a tuning
 * file for each bound that has none yet. In the pathset a model and its links share one path, and
 * every placement is a pair of points, the position and a second point that gives the heading. The
 * tests compare bytes, measure headings on the loaded set or list the tuning folder. Refused names
 * and failed writes must leave both places as they were.
 */
#include "builder/genprops.h"

#include <gtest/gtest.h>

#include <memory>

#include "builder/placement_fixtures.h"
#include "builder/safename.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/stringlist.h"
#include "support/files.h"

namespace quenby {
namespace {

using test::AddPlacedObject;
using test::ByteBuilder;
using test::TurnedCorner;

// A bound from (-x, -y, -z) to (x, y, z): its size is (2x, 2y, 2z).
CMesh* AddBound(C3DModel& scene, const AnsiString& name, float x, float y, float z) {
  CMesh* mesh = scene.Meshes.Emplace(name);
  mesh->Vertices().Emplace(-x, -y, -z);
  mesh->Vertices().Emplace(x, y, z);
  // The third corner lies within the box of the other two, so it completes a face without changing
  // the size.
  mesh->Vertices().Emplace(x, -y, 0.0f);
  mesh->Faces.Emplace(0, 1, 2);
  return mesh;
}

void AddPathBytes(ByteBuilder& bytes, const std::string& name, const std::vector<CVertex>& points) {
  // The name fills 32 bytes. The number of points follows, and then that number less one: 2 and 1
  // for a single prop.
  bytes.Padded(name, 32).I32(static_cast<std::int32_t>(points.size()));
  bytes.I32(static_cast<std::int32_t>(points.size()) - 1);
  for (const CVertex& p : points) bytes.I32(0).F32(p.x).F32(p.y).F32(p.z);
  bytes.U8(1).U8(0).U16(0);
}

class Props : public ::testing::Test {
 protected:
  // Only the folder of the pathset is made. The tuning folder is left out, so that a build has to
  // make it.
  Props() { ForceDirectories(dir / "city/town"); }
  bool Create(const AnsiString& prefix = "ab_", char alias = 'H') {
    return CreatePropsPathset(scene, path, prefix, alias);
  }
  std::unique_ptr<CPathset> ReadBack() {
    auto set = std::make_unique<CPathset>();
    test::ReadPathset(path, *set);
    return set;
  }
  // Tuning files lie beside the "city" folder, two levels above the pathset's own.
  AnsiString Tuning(const AnsiString& name) const { return dir / "tune/banger/" + name; }

  C3DModel scene;
  test::TempDir dir;
  AnsiString path = dir / "city/town/props.pathset";
};

TEST_F(Props, PropsAreWrittenAsTheFileLaysThemOut) {
  AddPlacedObject(scene, "BH3", CVertex(2, 1, 3));
  AddPlacedObject(scene, "BHx", CVertex(-4, 0.5f, 8));  // no number: two equal points
  ASSERT_TRUE(Create());
  ByteBuilder expected;
  expected.Text("PTH1").I32(2).I32(0x90);
  // Heading 0 points along X, so the second point is one unit further on: (2, 1, 3) gives (3, 1,
  // 3).
  AddPathBytes(expected, "ab_BH3", {{2, 1, 3}, {3, 1, 3}});
  AddPathBytes(expected, "ab_BHx", {{-4, 0.5f, 8}, {-4, 0.5f, 8}});
  EXPECT_EQ(test::ReadBytes(path), expected.bytes());
}

TEST_F(Props, LinksJoinTheirModelsPathTurnedAgainstTheAliasObject) {
  AddPlacedObject(scene, "BH3", CVertex(0, 1, 0));
  AddPlacedObject(scene, "BB3", CVertex(0, 1, 0), TurnedCorner(30));
  AddPlacedObject(scene, "BA3", CVertex(10, 1, 0), TurnedCorner(120));
  AddPlacedObject(scene, "BA3", CVertex(20, 1, 5), TurnedCorner(-45));
  // With 'B' the bound's 30 degrees are taken off every heading, the model's own included: 0, 120
  // and -45 become -30, 90 and -75.
  for (const auto& [alias, headings] : {std::pair{'H', std::vector<float>{0, 120, -45}},
                                        std::pair{'B', std::vector<float>{-30, 90, -75}}}) {
    SCOPED_TRACE(alias);
    ASSERT_TRUE(Create("ab_", alias));
    const auto set = ReadBack();
    ASSERT_EQ(set->Count(), 1);
    // This local hides the fixture's path for the rest of the loop body. Create and ReadBack have
    // already used the member by then.
    const CPath& path = *set->Get(0);
    EXPECT_EQ(path.Name(), "ab_BH3");
    EXPECT_EQ(path.Type, kPathLines);
    ASSERT_EQ(path.Count(), 6);
    const std::vector<CVertex> positions{{0, 1, 0}, {10, 1, 0}, {20, 1, 5}};
    // Placement n owns points 2n and 2n + 1, the model first and then its links in scene order.
    for (int pair = 0; pair < 3; ++pair) {
      SCOPED_TRACE(pair);
      const CPoint& from = *path.Get(2 * pair);
      const CPoint& to = *path.Get(2 * pair + 1);
      EXPECT_EQ(from.X, positions[pair].x);
      EXPECT_EQ(from.Z, positions[pair].z);
      EXPECT_EQ(to.Y, from.Y);
      EXPECT_NEAR(std::hypot(to.X - from.X, to.Z - from.Z), 1, 1e-5);
      test::ExpectSameHeading(GetAngleBetween(from, to), headings[pair]);
    }
  }
}

TEST_F(Props, RandomPropsPointOneUnitAwayAtAWholeDegree) {
  RandomSeed(5);
  AddPlacedObject(scene, "RH4", CVertex(3, 2, 1));
  AddPlacedObject(scene, "RA4", CVertex(6, 2, 1));
  ASSERT_TRUE(Create());
  const auto set = ReadBack();
  ASSERT_EQ(set->Count(), 1);
  ASSERT_EQ(set->Get(0)->Count(), 4);
  EXPECT_EQ(set->Get(0)->Name(), "ab_RH4");
  for (int pair = 0; pair < 2; ++pair) {
    const CPoint& from = *set->Get(0)->Get(2 * pair);
    const CPoint& to = *set->Get(0)->Get(2 * pair + 1);
    // The model stands at X = 3 and its link at X = 6, so the pair's number gives the expected
    // value.
    EXPECT_EQ(from.X, 3.0f * (pair + 1));
    EXPECT_NEAR(std::hypot(to.X - from.X, to.Z - from.Z), 1, 1e-5);
    const float heading = GetAngleBetween(from, to);
    // The heading is worked back from rounded coordinates, hence the tolerance around the whole
    // degree.
    EXPECT_NEAR(heading, std::round(heading), 1e-2);
  }
}

TEST_F(Props, BoundsGetADefaultTuningFileOnlyWhereNoneExists) {
  AddPlacedObject(scene, "BH3", CVertex(0, 0, 0));
  // The tuning file is named after the model, not the bound: BB3 gives "ab_BH3" and RB4 gives
  // "ab_RH4", although the scene has no RH4. The half sizes 1, 2 and 3.5 appear in it as 2, 4 and
  // 7.
  AddBound(scene, "BB3", 1, 2, 3.5f);
  AddBound(scene, "RB4", 1, 1, 1);
  AddBound(scene, "BB", 1, 1, 1);  // too short a name for a prop
  ASSERT_TRUE(Create());           // the tuning folder is made

  TStringList lines;
  lines.LoadFromFile(Tuning("ab_BH3.dgBangerData"));
  ASSERT_EQ(lines.Count(), 46);
  EXPECT_EQ(lines[0], "type: a");
  EXPECT_EQ(lines[3], "  Size 2.0000\t4.0000\t7.0000");
  EXPECT_EQ(lines[4], "  CG 0.0 0.0 0.0");
  EXPECT_EQ(lines[14], "    Position 0.000000\t0.000000\t0.000000");
  EXPECT_EQ(lines[45], "}");
  // The string list drops line ends, so the raw text is read to check that the last line is closed
  // too.
  EXPECT_TRUE(
      EndsWith(test::ReadText(Tuning("ab_BH3.dgBangerData")), "  CollisionType 16\r\n}\r\n"));
  EXPECT_EQ(ListFolder(dir / "tune/banger", "*.*"),
            (std::vector<AnsiString>{"ab_BH3.dgBangerData", "ab_RH4.dgBangerData"}));

  // A second build keeps what the user tuned.
  test::WriteText(Tuning("ab_BH3.dgBangerData"), "tuned");
  // A file whose name differs only in case counts as present, so the deleted "ab_RH4" must not be
  // made again.
  test::WriteText(Tuning("AB_rh4.dgbangerdata"), "tuned");
  DeleteFile(Tuning("ab_RH4.dgBangerData"));
  ASSERT_TRUE(Create());
  EXPECT_EQ(test::ReadText(Tuning("ab_BH3.dgBangerData")), "tuned");
  EXPECT_EQ(ListFolder(dir / "tune/banger", "*.*"),
            (std::vector<AnsiString>{"ab_BH3.dgBangerData", "AB_rh4.dgbangerdata"}));
}

TEST_F(Props, NamesThatDoNotFitAreRefusedBeforeAnythingIsWritten) {
  // The bound is here so that a build which checked names too late would leave a tuning file and
  // be noticed.
  AddBound(scene, "BB1", 1, 1, 1);
  AddPlacedObject(scene, "BH1", CVertex(0, 0, 0));
  const AnsiString longest = "BH" + AnsiString(27, '7');  // 32 characters with "ab_"
  AddPlacedObject(scene, longest, CVertex(0, 0, 0));
  ASSERT_TRUE(Create("ab_"));
  EXPECT_EQ(ReadBack()->Get(1)->Name(), "ab_" + longest);
  // Both results of the good build are removed, so that anything found at the end was written by a
  // refused one.
  DeleteFile(Tuning("ab_BH1.dgBangerData"));
  DeleteFile(path);
  // One more character in the prefix makes the longest name 33 characters, one too many for its
  // field.
  EXPECT_THROW(Create("abc_"), EFormatLimit);
  // This prefix is three characters long, like "ab_", so the length limit is kept and only the
  // unsafe path can be the reason.
  EXPECT_THROW(Create("..\\"), EUnsafeName);
  AddPlacedObject(scene, "BH1/x", CVertex(0, 0, 0));
  // The shorter prefix keeps the long name within the limit, at 31 characters, so the slash in
  // "BH1/x" is what gets refused.
  EXPECT_THROW(Create("a_"), EUnsafeName);
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(ListFolder(dir / "tune/banger", "*.*").empty());
}

TEST_F(Props, FailedWritesAreReportedAndKeepTheOldFiles) {
  AddPlacedObject(scene, "BH1", CVertex(0, 0, 0));
  test::WriteText(path, "old");
  {
    TScopedWriteFailure failure(10);
    // Without a bound only the pathset is written, and its failure is returned as false.
    EXPECT_FALSE(Create());
  }
  EXPECT_EQ(test::ReadText(path), "old");
  AddBound(scene, "BB1", 1, 1, 1);
  {
    TScopedWriteFailure failure(10);
    // With a bound there is a tuning file to write as well, and a failure there raises instead.
    EXPECT_THROW(Create(), EFCreateError);
  }
  EXPECT_TRUE(ListFolder(dir / "tune/banger", "*.*").empty());
  EXPECT_EQ(test::ReadText(path), "old");
}

}  // namespace
}  // namespace quenby

/*
 * Runs CreateRoamAIMap on scenes with police objects and checks the two files it writes, the path
 * itself and the same path with "_p" added. The car names come from questions to the user, which
 * the fixture's scripted dialogs answer from a list and record. Positions come from the objects,
 * so the map is loaded back and compared car by car.
 */
#include "builder/genpolice.h"

#include <gtest/gtest.h>

#include "builder/placement_fixtures.h"
#include "formats/aimapfile.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::AddPlacedObject;

class PoliceMap : public ::testing::Test {
 protected:
  C3DModel scene;
  test::TempDir dir;
  AnsiString path = dir / "roam.aimap";
  test::ScriptedDialogs dialogs;
};

TEST_F(PoliceMap, SceneWithoutPoliceGivesAnEmptyPoliceSectionInBothFiles) {
  AddPlacedObject(scene, "COP", CVertex(1, 2, 3));  // three characters: no police car
  AddPlacedObject(scene, "PH1", CVertex(1, 2, 3));
  CreateRoamAIMap(scene, path);
  // An empty section is still written in full, with its count of 0 and Windows line ends.
  EXPECT_EQ(test::ReadText(path), "[Police]\r\n0\r\n");
  EXPECT_EQ(test::ReadText(path + "_p"), "[Police]\r\n0\r\n");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PoliceMap, EachDistinctNameIsAskedOnceAndEveryCarStandsAtItsObject) {
  AddPlacedObject(scene, "COP1", CVertex(1, 0, 2));
  AddPlacedObject(scene, "COPB", CVertex(3, 0.5f, 4));
  AddPlacedObject(scene, "COP1", CVertex(5, 0, 6));
  AddPlacedObject(scene, "COPC", CVertex(0, 0, 0));
  AddPlacedObject(scene, "COP1", CVertex(-7, 1, -8));
  AddPlacedObject(scene, "COPD", CVertex(0, 0, 0));
  // Two answers serve four questions, so the list runs out after COPB. A blank answer and a
  // cancelled question both fall back to "vpcop".
  dialogs.inputs = {"vpmustang", "  "};  // COPB blank, COPC and COPD cancelled
  CreateRoamAIMap(scene, path);
  // Six objects give four questions, in the order in which the names first appear. The answer for
  // COP1 is kept for its other two objects.
  EXPECT_EQ(dialogs.messages,
            (std::vector<AnsiString>{"Type object name for COP1:", "Type object name for COPB:",
                                     "Type object name for COPC:", "Type object name for COPD:"}));
  CAIMAP map;
  map.LoadFromFile(path);
  ASSERT_EQ(map.Police.Count(), 6);
  const std::vector<std::pair<std::string, CVertex>> expected{
      {"vpmustang", {1, 0, 2}}, {"vpcop", {3, 0.5f, 4}},    {"vpmustang", {5, 0, 6}},
      {"vpcop", {0, 0, 0}},     {"vpmustang", {-7, 1, -8}}, {"vpcop", {0, 0, 0}}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const CPoliceItem& car = *map.Police[i];
    EXPECT_EQ(car.Name, expected[i].first);
    EXPECT_EQ(car.X, expected[i].second.x);
    EXPECT_EQ(car.Y, expected[i].second.y);
    EXPECT_EQ(car.Z, expected[i].second.z);
    // No particular angle is expected, only its form: a whole number of degrees from 0 to 359.
    EXPECT_EQ(car.Angle, std::round(car.Angle));
    EXPECT_GE(car.Angle, 0);
    EXPECT_LT(car.Angle, 360);
    EXPECT_EQ(car.StartMode, 15);
    EXPECT_EQ(car.PatrolRoute, 50.0f);
  }
  EXPECT_EQ(test::ReadBytes(path + "_p"), test::ReadBytes(path));
}

TEST_F(PoliceMap, FailedWriteRaisesAndKeepsTheOldMap) {
  AddPlacedObject(scene, "COP1", CVertex(1, 0, 2));
  dialogs.inputs = {"vpcop"};
  test::WriteText(path, "old");
  TScopedWriteFailure failure(4);
  // A failed write raises here, while CreateHudMapPKG reports it by returning false, so callers
  // have to handle the two differently.
  EXPECT_THROW(CreateRoamAIMap(scene, path), EFCreateError);
  EXPECT_EQ(test::ReadText(path), "old");
}

}  // namespace
}  // namespace quenby

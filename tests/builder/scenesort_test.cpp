// The naming convention that sorts a modelled city's objects, and the name clean-up before it.
#include "builder/scenesort.h"

#include <gtest/gtest.h>

#include "builder/scene_fixtures.h"
#include "platform/exceptions.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;

// SceneListOf picks a list from the name alone, and the table sets matching names beside near
// misses. A number must follow some prefixes (GT1 matches, GT does not), others also match bare
// (IP and IP7), and ROADS and DECAL match only as whole names. Letter case counts: PH12 is an
// object, ph12 is unknown.
TEST(SceneSort, EveryNameGoesToTheListOfTheFirstRuleThatMatches) {
  struct SCase {
    const char* name;
    TSceneList list;
  };
  const std::vector<SCase> cases = {
      {"GT1", TSceneList::PSDL},       {"GT", TSceneList::Unknown},
      {"CW12", TSceneList::PSDL},      {"SW", TSceneList::Unknown},
      {"ROADS", TSceneList::PSDL},     {"ROADS2", TSceneList::Unknown},
      {"GROUND", TSceneList::PSDL},    {"IP7", TSceneList::PSDL},
      {"IP", TSceneList::PSDL},        {"DECAL", TSceneList::Objects},
      {"DECAL2", TSceneList::Unknown}, {"COP1", TSceneList::Cops},
      {"COP", TSceneList::Unknown},    {"PH12", TSceneList::Objects},
      {"ph12", TSceneList::Unknown},   {"TV3", TSceneList::Objects},
      {"RB1", TSceneList::Objects},    {"BA2", TSceneList::Links},
      {"PA", TSceneList::Unknown},     {"PX1", TSceneList::Unknown},
      {"XH1", TSceneList::Unknown},
  };
  for (const SCase& c : cases) EXPECT_EQ(SceneListOf(c.name), c.list) << c.name;
}

TEST(SceneSort, ListsHoldOneLinePerObjectWithIgnoredAndDecalLinesMarked) {
  C3DModel scene;
  AddMaterial(scene, "Manhole");
  AddMarkedTriangle(scene, "DECAL", 0);
  // The mesh still gets a line of its own, with empty brackets, so the object count below comes to
  // 2.
  scene.Meshes.Emplace("DECAL");  // no face, so no texture to name
  AddMarkedTriangle(scene, "IP3", 0);
  AddMarkedTriangle(scene, "COP1", 0);
  // Two cars may share a name: both lines stay in the list, and the count of cop cars is 2.
  AddMarkedTriangle(scene, "COP1", 0);
  AddMarkedTriangle(scene, "PA1", 0);
  AddMarkedTriangle(scene, "x", 0);
  const SSceneLists lists = SortSceneObjects(scene);
  EXPECT_EQ(lists.Objects, (std::vector<AnsiString>{"DECAL(Manhole)", "DECAL()"}));
  EXPECT_EQ(lists.PSDL, (std::vector<AnsiString>{"IP3(ignored)"}));
  EXPECT_EQ(lists.Cops, (std::vector<AnsiString>{"COP1", "COP1"}));
  EXPECT_EQ(lists.Links, (std::vector<AnsiString>{"PA1"}));
  EXPECT_EQ(lists.Unknown, (std::vector<AnsiString>{"x"}));
  // The counts come from the lists, except for the materials, whose number is passed in as the
  // second argument. The street layout's list has no count line. The texts are compared letter for
  // letter, so their spelling is part of what is tested, as is the empty line at the end.
  EXPECT_EQ(SceneCountLines(lists, 1),
            (std::vector<AnsiString>{"Uniqe objects count: 2", "Links count: 1",
                                     "Unknown objects count: 1", "Materials count: 1",
                                     "Cop cars count: 2", "Done", ""}));
}

TEST(SceneSort, HighDetailPropsNeedTheirBoundWhateverItsCase) {
  // BH1 is satisfied by bb1 although the case differs, and BH4 by BB4 further down the list, so
  // order does not matter. PH3 asks for no bound, which leaves BH2.
  EXPECT_EQ(MissingBounds({"BH1", "bb1", "BH2", "PH3", "BH4", "BB4"}),
            (std::vector<AnsiString>{"BH2"}));
  EXPECT_TRUE(MissingBounds({"PH3", "RH1", "DECAL(road)"}).empty());
}

TEST(SceneSort, NamesAreCutAtTheirFirstUnderscoreAndTexturesLoseTheirExtension) {
  C3DModel scene;
  // Only the last extension goes, so a.b.tga becomes a.b. The dot in maps.v2 belongs to a folder,
  // so that path stays whole.
  for (const char* texture : {"Road.TGA", "a.b.tga", "maps.v2\\grass", "plain"})
    AddMaterial(scene, texture);
  // A name that starts with the underscore is cut to nothing, and its mesh stays in the scene with
  // an empty name.
  for (const char* name : {"PH12_copy3", "COP1_a_b", "_x", "ROADS"}) scene.Meshes.Emplace(name);
  FilterObjectNames(scene);
  FilterTextureNames(scene);
  std::vector<AnsiString> names, textures;
  for (const CMesh* mesh : scene.Meshes) names.push_back(mesh->Name());
  for (const CMaterial* material : scene.Materials) textures.push_back(material->Texture);
  EXPECT_EQ(names, (std::vector<AnsiString>{"PH12", "COP1", "", "ROADS"}));
  EXPECT_EQ(textures, (std::vector<AnsiString>{"Road", "a.b", "maps.v2\\grass", "plain"}));
}

TEST(SceneSort, AnythingButA3dsNameIsReadAsAseAfterAWarning) {
  TempDir dir;
  ScriptedDialogs dialogs;
  RecordingProgress progress;
  C3DModel scene;
  AddMarkedTriangle(scene, "PH1", 0);
  // Neither file exists: the reader raises, and the scene of before is gone.
  EXPECT_THROW(LoadCityScene(dir / "town.ASE", scene, &progress), EFOpenError);
  EXPECT_EQ(
      dialogs.messages,
      (std::vector<AnsiString>{"Using ASE format is not recommended and not full supported"}));
  // The ASE line shows the whole path, while the 3DS line further down shows the file name alone.
  EXPECT_EQ(progress.texts,
            (std::vector<AnsiString>{"Loading ASE file (" + (dir / "town.ASE") + ")..."}));
  EXPECT_EQ(scene.Meshes.Count(), 0);

  // Both records are emptied so that the second load is judged by its own output.
  dialogs.messages.clear();
  progress.texts.clear();
  EXPECT_THROW(LoadCityScene(dir / "town.3DS", scene, &progress), EFOpenError);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(progress.texts, (std::vector<AnsiString>{"Loading 3DS file (town.3DS)..."}));
}

}  // namespace
}  // namespace quenby

/*
 * Saves small street layouts to a temporary city folder, runs CreateHudMapPKG on them and loads
 * the resulting package from the geometry folder beside it. The checks cover the flattened body,
 * the entries that the layout's name can add, and what happens when the layout or the write fails.
 * Messages go to the progress sink if one is passed and to a dialog otherwise, so the tests listen
 * on either side.
 */
#include "builder/genmap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "builder/placement_fixtures.h"
#include "formats/pkgfile.h"
#include "formats/pkggeometry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/bytefiles.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

class HudMap : public ::testing::Test {
 protected:
  // Two raised ground blocks side by side in city/<name>.psdl.
  AnsiString WriteLayout(const AnsiString& name, int blocks = 2) {
    CPSDL layout;
    layout.Textures.Emplace("grass");
    // The two heights differ, 3 and 5, so a map at height 0 shows that both blocks were flattened.
    if (blocks > 0) test::AddGroundSquare(layout, 0, 0, 10, 10, 3);
    if (blocks > 1) test::AddGroundSquare(layout, 10, 0, 20, 10, 5);
    // The slash binds tighter than the plus, so the name and ending are appended to the finished
    // folder path.
    const AnsiString path = dir / "city/" + name + ".psdl";
    ForceDirectories(dir / "city");
    EXPECT_TRUE(layout.SaveToFile(path));
    return path;
  }
  // The entry names of a package.
  std::vector<std::string> Entries(const CPKG& package) const {
    std::vector<std::string> names;
    for (const CPKGFile* file : package.Files) names.push_back(file->Name.ToString());
    return names;
  }

  test::TempDir dir;
};

TEST_F(HudMap, TheLayoutBecomesOneFlatBodyInTheGeometryFolder) {
  WriteLayout("town");
  test::RecordingProgress progress;
  // The path mixes both kinds of slash, and the output folder must still be found as the sibling
  // of "city".
  ASSERT_TRUE(CreateHudMapPKG(dir / "city\\town.psdl", &progress));  // the folder is made
  EXPECT_TRUE(progress.texts.empty());
  CPKG package;
  ASSERT_TRUE(package.LoadFromFile(dir / "geometry/hudmap_town.pkg"));
  EXPECT_EQ(Entries(package), (std::vector<std::string>{"H", "shaders", "offset"}));
  // The cast to a reference throws if the first entry holds any other kind of data, which fails
  // the test.
  const auto& body = dynamic_cast<const CPKGFileData_HKLVL&>(*package.Files[0]->Data);
  // A set drops repeats: the squares have eight corners between them but share (10, 0) and (10,
  // 10), which leaves six.
  std::set<std::pair<float, float>> corners;
  int vertices = 0;
  for (const CPKGSection* section : body.Sections)
    for (const CPKGStrip* strip : section->Strips)
      for (const CPKGVertex* vertex : strip->Vertices) {
        EXPECT_EQ(vertex->Position.y, 0);
        corners.emplace(vertex->Position.x, vertex->Position.z);
        ++vertices;
      }
  EXPECT_GE(vertices, 6);  // both blocks' faces
  EXPECT_EQ(corners, (std::set<std::pair<float, float>>{
                         {0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {20, 10}}));
  EXPECT_FALSE(DirectoryExists(dir / "bound"));
}

TEST_F(HudMap, ANameThatReadsAsALowerBodyOrBoundMakesTheMapItsOwnSibling) {
  struct SCase {
    const char* name;
    std::vector<std::string> entries;
    bool bound;
  };
  // The capital inside the name decides. M and L add an entry of that letter, V adds "VL", and B
  // writes a separate bound file instead of an entry. H stays the first entry in all five cases.
  for (const SCase& c : {SCase{"oMaha", {"H", "M", "shaders", "offset"}, false},
                         SCase{"aLb", {"H", "L", "shaders", "offset"}, false},
                         SCase{"xVy", {"H", "VL", "shaders", "offset"}, false},
                         SCase{"aBc", {"H", "shaders", "offset"}, true},
                         SCase{"town", {"H", "shaders", "offset"}, false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CreateHudMapPKG(WriteLayout(c.name)));
    CPKG package;
    ASSERT_TRUE(package.LoadFromFile(dir / "geometry/hudmap_" + c.name + ".pkg"));
    EXPECT_EQ(Entries(package), c.entries);
    EXPECT_EQ(FileExists(dir / "bound/hudmap_" + AnsiString(c.name) + "_BOUND.bnd"), c.bound);
  }
}

TEST_F(HudMap, LayoutsWithoutBlocksOrNotReadWholeGiveNoMapAndSaySo) {
  const AnsiString empty = WriteLayout("empty", 0);
  test::RecordingProgress progress;
  EXPECT_FALSE(CreateHudMapPKG(empty, &progress));
  ASSERT_EQ(progress.texts.size(), 1u);
  EXPECT_TRUE(Contains(progress.texts[0], "has no blocks")) << progress.texts[0];

  test::ScriptedDialogs dialogs;
  // No sink is passed here, so the message has to reach the user as a dialog.
  EXPECT_FALSE(CreateHudMapPKG(dir / "city/missing.psdl"));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(Contains(dialogs.messages[0], "could not be read whole"));

  const test::Bytes whole = test::ReadBytes(WriteLayout("town", 1));
  test::ForEachTruncation(whole, [&](const AnsiString& cut, std::size_t) {
    test::RecordingProgress told;
    EXPECT_FALSE(CreateHudMapPKG(cut, &told));
    EXPECT_EQ(told.texts.size(), 1u);
  });
  // Not one of the refused layouts, whether empty, missing or cut short, may leave a package
  // behind.
  EXPECT_TRUE(ListFolder(dir / "geometry", "*.*").empty());
}

TEST_F(HudMap, FailedWriteIsReportedAndKeepsTheOldMap) {
  const AnsiString layout = WriteLayout("town");
  // No build has run yet to make this folder, and the old map has to be in place before the first
  // one.
  ForceDirectories(dir / "geometry");
  test::WriteText(dir / "geometry/hudmap_town.pkg", "old");
  {
    TScopedWriteFailure failure(16);
    EXPECT_FALSE(CreateHudMapPKG(layout));
  }
  EXPECT_EQ(test::ReadText(dir / "geometry/hudmap_town.pkg"), "old");
}

}  // namespace
}  // namespace quenby

// Route maps compiled outside the city build: the names of the files beside the route map, and
// a compile from a text and from the sample town's street layout, whole and cut short.
#include "builder/routemapcommands.h"

#include <gtest/gtest.h>

#include "builder/psdlgenerator.h"
#include "genbaifixture.h"
#include "support/sampletown.h"
#include "support/scene3dsreading.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;

TEST(RouteMapFiles, AreNamedFromTheRouteMapLessItsExtension) {
  struct SCase {
    const char* RouteMap;
    const char* Log;
    const char* RoadText;
  };
  // The expected names fit a cut of the last four characters, whatever they are: ".bai" and ".BAI"
  // both go, and "ab", being shorter than that, leaves an empty stem, so the suffixes stand alone.
  const SCase cases[] = {
      {"D:\\maps\\town.bai", "D:\\maps\\town_log.txt", "D:\\maps\\town_bai.txt"},
      {"/maps/x.BAI", "/maps/x_log.txt", "/maps/x_bai.txt"},
      {"ab", "_log.txt", "_bai.txt"},
  };
  for (const SCase& c : cases) {
    const SRouteMapFiles files = RouteMapFiles(c.RouteMap);
    EXPECT_EQ(files.Log, c.Log);
    EXPECT_EQ(files.RoadText, c.RoadText);
  }
}

TEST(CompileRouteMapFromText, WritesTheRouteMapAndTheLogBesideIt) {
  TempDir dir;
  WriteText(dir / "roads.txt", kTownText);
  EXPECT_TRUE(CompileRouteMapFromText(dir / "roads.txt", dir / "town.bai"));
  EXPECT_TRUE(FileExists(dir / "town.bai"));
  EXPECT_TRUE(FileExists(dir / "town_log.txt"));
  // EXPECT_STREQ compares characters rather than pointers, so the whole wording is fixed here,
  // line break included.
  EXPECT_STREQ(RouteMapMessage(true),
               "BAI file was succesful generated.\nCheck _log.txt for details");
  EXPECT_STREQ(RouteMapMessage(false),
               "Error duirng BAI file generating.\nCheck _log.txt for details");
}

class RouteMapFromLayout : public testing::Test {
 protected:
  // Scene and layout are locals; what the tests get is the saved file at psdl. A failed save is
  // fatal, so the test body is then not run.
  void SetUp() override {
    const STownFiles files = WriteSampleTown(dir / "source", 2);
    C3DModel scene;
    LoadSceneForBuild(files.scene, scene);
    CPSDL layout;
    CreatePSDLFromScene(layout, scene);
    ASSERT_TRUE(layout.SaveToFile(psdl));
  }
  // The text the layout gives with the settings, as the export writes it after joining strips.
  std::string ExpectedText(const SRoadTextSettings& settings) {
    // Loads the layout afresh on each call, since joining strips works on the object in place and
    // has to come before the export.
    CPSDL layout;
    EXPECT_TRUE(layout.LoadFromFile(psdl));
    layout.JoinStrips();
    layout.ExportRoadText(dir / "expected.txt", settings.DeadEnds, settings.WithoutSidewalks,
                          settings.ByBlockType);
    return ReadText(dir / "expected.txt");
  }

  ScriptedDialogs dialogs;  // the reader's messages about a cut layout
  TempDir dir;
  // Both paths are built from dir, so dir must stay declared above them.
  const AnsiString psdl = dir / "town.psdl";
  const AnsiString routeMap = dir / "maps/town.bai";
};

TEST_F(RouteMapFromLayout, WritesTheTextWithTheSettingsAndCompilesIt) {
  ForceDirectories(dir / "maps");
  const SRoadTextSettings defaults;
  SRoadTextSettings narrow;
  narrow.DeadEnds = false;
  narrow.WithoutSidewalks = false;
  // Both passes write to the same paths, so the second also shows that the text of the first is
  // replaced.
  for (const SRoadTextSettings& settings : {defaults, narrow}) {
    EXPECT_EQ(CompileRouteMapFromLayout(psdl, routeMap, settings), TRouteMapResult::Compiled);
    EXPECT_EQ(ReadText(dir / "maps/town_bai.txt"), ExpectedText(settings));
    EXPECT_TRUE(FileExists(dir / "maps/town_log.txt"));
    EXPECT_GT(FileSizeOf(routeMap), 0);
  }
  // Were the two texts equal, the loop above would pass even with the settings ignored.
  EXPECT_NE(ExpectedText(defaults), ExpectedText(narrow));
}

TEST_F(RouteMapFromLayout, ALayoutCutShortGivesNoTextAndKeepsTheOldRouteMap) {
  ForceDirectories(dir / "maps");
  WriteText(routeMap, "old");
  const Bytes whole = ReadBytes(psdl);
  // Empty, 30 bytes, half, and one byte short. Each cut is taken from the copy read before the
  // loop, because psdl itself is overwritten on every pass.
  for (std::size_t size : {std::size_t{0}, std::size_t{30}, whole.size() / 2, whole.size() - 1}) {
    WriteBytes(psdl, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_EQ(CompileRouteMapFromLayout(psdl, routeMap, {}), TRouteMapResult::LayoutUnreadable)
        << size;
  }
  // Checked after all four attempts, so none of them may have touched the route map.
  EXPECT_EQ(ReadText(routeMap), "old");
  EXPECT_FALSE(FileExists(dir / "maps/town_bai.txt"));
  EXPECT_FALSE(FileExists(dir / "maps/town_log.txt"));
}

}  // namespace
}  // namespace quenby

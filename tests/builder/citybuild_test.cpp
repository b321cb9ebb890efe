// The city build without its window: the order of its steps, what it refuses before it changes
// anything, how it names what it could not write, and the folder work it does.
#include "builder/citybuild.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "builder/buildfiles.h"
#include "builder/safename.h"
#include "builder/scene_fixtures.h"
#include "builder/scenesort.h"
#include "formats/instfile.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Messages carry paths in display form, so expected texts must go through the same conversion to
// match.
AnsiString Shown(const AnsiString& path) { return ToDisplayPath(NormalizePath(path)); }

// Writes a small file, making its folder.
void Put(const AnsiString& path, const std::string& text) {
  ForceDirectories(ExtractFilePath(path));
  WriteText(path, text);
}

// Compares whole lines, so a search for "Done" is not satisfied by a longer line that contains it.
bool Has(const std::vector<AnsiString>& lines, const AnsiString& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A street with sidewalks of three rows, which the layout makes into a road without
// intersections.
void AddStreet(C3DModel& scene) {
  CMesh* street = scene.Meshes.Emplace("ROADS");
  // Four points across make three strips: sidewalks 3 wide on both sides of a roadway 10 wide. The
  // rows lie 10 apart.
  const float across[] = {-8, -5, 5, 8};
  for (int row = 0; row < 3; ++row)
    for (float x : across) street->Vertices().Emplace(x, 0.0f, 10.0f * static_cast<float>(row));
  for (int row = 0; row < 2; ++row)
    for (int lane = 0; lane < 3; ++lane) {
      // Vertices are numbered row by row, four to a row, so b is the point one row beyond a. Row
      // 1, lane 2 gives a = 6 and b = 10, and the triangles 6, 10, 11 and 6, 11, 7. The bounds of
      // 2 rows and 3 lanes keep b + 1 at 11 or less, the last of the 12 vertices.
      const int a = 4 * row + lane, b = a + 4;
      street->Faces.Emplace(a, b, b + 1, 0);
      street->Faces.Emplace(a, b + 1, a + 1, 0);
    }
}

// Starts each test from a small build: one material, one object PH1 and the optional generators
// listed in SetUp switched off. A test turns on what it needs. Options that SetUp does not touch
// keep their defaults, so a changed default can alter the steps seen here.
class CityBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ForceDirectories(dir / "city");
    AddMaterial(scene, "road");
    AddMarkedTriangle(scene, "PH1", 0);
    options.PsdlPath = dir / "city/town.psdl";
    options.Prefix = "ab";
    // The flag asks for the prefix: with "ab" the texture road becomes ab_road.
    options.Materials = {{"road", true}};
    options.CreatePSDL = false;
    options.GenerateTrees = false;
    options.CreatePathset = false;
    options.CreateDecals = false;
    options.RoamFile = false;
  }
  // The build works on the fixture's own scene, so renamed textures are still there after it
  // returns, and a second call starts from the changed scene.
  SCityBuildResult Build() { return BuildCity(scene, options, &progress); }

  TempDir dir;
  C3DModel scene;
  SCityBuildOptions options;
  RecordingProgress progress;
  ScriptedDialogs dialogs;
};

TEST_F(CityBuild, StepsRunInOrderAndEndWithDone) {
  Put(dir / "geometry/old.pkg", "old");
  // The meshes are added again so that GROUND comes first. It gets no package line of its own; the
  // only one names PH1 and reads 1 of 2.
  scene.Meshes.Clear();
  AddMarkedTriangle(scene, "GROUND", 0);
  AddMarkedTriangle(scene, "PH1", 0);
  ASSERT_TRUE(Build().Succeeded());
  const std::vector<AnsiString> expected = {"Delete all textures...",
                                            "Changing textures names in meshes...",
                                            "Copying textures and adding prefixs...",
                                            "Calculating offsets...",
                                            "Deleting old pkg files...",
                                            "Creating PKG file (1 of 2) : ab_PH1...",
                                            "Creating INST file...",
                                            "Done",
                                            ""};
  // The whole list is compared, so an added, missing or reordered message fails the test, as does
  // the loss of the blank line after "Done".
  EXPECT_EQ(progress.texts, expected);
  EXPECT_EQ(scene.Materials[0]->Texture, "ab_road");
  EXPECT_FALSE(FileExists(dir / "geometry/old.pkg"));
  EXPECT_TRUE(FileExists(dir / "geometry/ab_PH1.pkg"));
  EXPECT_TRUE(FileExists(dir / "city/town.inst"));
  EXPECT_TRUE(DirectoryExists(dir / "city/town"));
}

TEST_F(CityBuild, NamesThatCannotBecomeFileNamesAreRefusedBeforeAnythingChanges) {
  Put(dir / "texture/old.tga", "old");
  struct SCase {
    const char* prefix;
    const char* object;
    const char* psdl;
  };
  // A ground object's name goes into the names of its trees.
  options.GenerateTrees = true;
  // Each case has one bad part: a separator or colon in the prefix or object name, or a layout
  // path that leaves no city name once its extension is removed.
  for (const SCase& refused : {SCase{"a\\b", "PH1", "town.psdl"}, SCase{"ab", "PH1:2", "town.psdl"},
                               SCase{"ab", "PA/1", "town.psdl"}, SCase{"ab", "GT\\1", "town.psdl"},
                               SCase{"ab", "PH1", ".psdl"}}) {
    options.Prefix = refused.prefix;
    options.PsdlPath = dir / "city/" + refused.psdl;
    scene.Meshes[0]->SetName(refused.object);
    EXPECT_THROW(Build(), EUnsafeName) << refused.prefix << " " << refused.object;
    EXPECT_TRUE(progress.texts.empty());
    // Deleting the textures is the first step of a build, so a surviving old texture shows that
    // the refusal came earlier.
    EXPECT_TRUE(FileExists(dir / "texture/old.tga"));
  }
  // Names that reach no file name that the options write are no reason to refuse.
  options.Prefix = "ab";
  options.PsdlPath = dir / "city/town.psdl";
  options.GenerateTrees = false;
  // GT\1 was refused above and passes here, because with trees off its name reaches no file name.
  // Only the check is called, so nothing is built.
  for (const char* name : {"IP/1", "GT\\1", "PM1/2"}) {
    scene.Meshes[0]->SetName(name);
    EXPECT_NO_THROW(CheckCityBuild(scene, options)) << name;
  }
}

TEST_F(CityBuild, AThresholdThatCannotPlantIsRefusedBeforeAnythingChanges) {
  Put(dir / "texture/old.tga", "old");
  AddMarkedTriangle(scene, "GT1", 0);
  options.GenerateTrees = true;
  // The last value is positive but too small, so a test for greater than zero alone would let it
  // through.
  for (float threshold : {0.0f, -1.0f, 1e-9f}) {
    options.TreeThreshold = threshold;
    EXPECT_THROW(Build(), Exception) << threshold;
    EXPECT_TRUE(FileExists(dir / "texture/old.tga"));
  }
  // Without the object list no trees are planted, so the threshold does not matter.
  options.CreateInst = false;
  EXPECT_TRUE(Build().Succeeded());
}

TEST_F(CityBuild, AnOldLayoutThatDoesNotReadGivesAnErrorNotBlocks) {
  // The file breaks off one byte after its two numbers, so it cannot be read to its end.
  // CreatePSDL is off, which leaves the build to take this old file for the blocks.
  WriteBytes(dir / "city/town.psdl", ByteBuilder().Text("PSD0").U32(2).U32(100).U8(1));
  const SCityBuildResult result = Build();
  ASSERT_EQ(result.Failures.size(), 1u);
  EXPECT_TRUE(StartsWith(result.Failures[0], "Could not give the objects of"))
      << result.Failures[0];
  EXPECT_TRUE(Has(progress.texts, "Calculating blocks connections..."));
  // A recorded failure does not raise: the build runs to its end and returns the result, but the
  // closing line is no longer "Done".
  EXPECT_FALSE(Has(progress.texts, "Done"));
  EXPECT_TRUE(Has(progress.texts, result.Failures[0]));
  EXPECT_TRUE(StartsWith(CityBuildSummary(result), "The city is not complete. 1 file(s)"));
}

TEST_F(CityBuild, ALayoutWithoutIntersectionsDeletesTheOldRouteMap) {
  AddStreet(scene);
  options.CreatePSDL = true;
  // Stands for the route map of an earlier layout. If it stayed, it would describe streets that
  // the new layout has replaced.
  Put(dir / "city/town.bai", "old");
  ASSERT_TRUE(Build().Succeeded());
  EXPECT_TRUE(Has(progress.texts, "No intersections in city."));
  EXPECT_FALSE(Has(progress.texts, "Creating BAI file..."));
  EXPECT_FALSE(FileExists(dir / "city/town.bai"));
  EXPECT_TRUE(FileExists(dir / "city/town_bai.txt"));
}

TEST_F(CityBuild, ALayoutThatWasNotWrittenGivesNoMapAndNoBlocksFromAnOldOne) {
  AddStreet(scene);
  options.CreatePSDL = true;
  options.CreateMap = true;
  options.CreateBai = false;
  // A folder in the layout's place: it cannot be replaced.
  ForceDirectories(dir / "city/town.psdl");
  const SCityBuildResult result = Build();
  // One blocked write gives three entries, because the map and the objects' blocks both depend on
  // the layout. They are reported as not made rather than taken from whatever stands at the
  // layout's path.
  const std::vector<AnsiString> expected = {
      "Could not write " + Shown(dir / "city/town.psdl"),
      "Not made: the overview map " + Shown(dir / "geometry/hudmap_town.pkg") +
          ", as the street layout was not written",
      "Not given: the blocks of the objects, as the street layout was not written"};
  EXPECT_EQ(result.Failures, expected);
  EXPECT_FALSE(FileExists(dir / "geometry/hudmap_town.pkg"));
  EXPECT_TRUE(
      Has(progress.texts, "Not completed: 3 file(s) could not be written, copied or deleted."));
}

// Unlike a file that cannot be written and is collected in Failures, an exception from a generator
// leaves BuildCity. It is first reported in a "Stopped: " line, which must be the last one.
TEST_F(CityBuild, AnErrorOfAGeneratorStopsTheBuildWithALineThatNamesIt) {
  options.RoamFile = true;
  scene.Meshes.Emplace("COP1")->Vertices().Emplace(0.0f, 0.0f, 0.0f);
  // The race folder cannot be made where a file stands, so the police map cannot be created.
  Put(dir / "race", "a file");
  EXPECT_THROW(Build(), EFCreateError);
  ASSERT_FALSE(progress.texts.empty());
  EXPECT_TRUE(StartsWith(progress.texts.back(), "Stopped: ")) << progress.texts.back();
  EXPECT_FALSE(Has(progress.texts, "Done"));
}

TEST(CityPaths, TheLayoutFileNamesTheCityAndThePrefixEndsInAnUnderscore) {
  struct SCase {
    const char* path;
    const char* dir;
    const char* city;
  };
  // The extension is removed whatever its case, and the city name keeps its own capitals. Another
  // ending such as .v2 is part of the name.
  for (const SCase& c : {SCase{"D:\\Game\\city\\town.psdl", "D:\\Game\\city\\", "town"},
                         SCase{"/g/city/Town.PSDL", "/g/city/", "Town"},
                         SCase{"/g/city/town.v2", "/g/city/", "town.v2"}}) {
    const SCityPaths paths = CityPathsOf(c.path);
    EXPECT_EQ(paths.Dir, c.dir) << c.path;
    EXPECT_EQ(paths.City, c.city) << c.path;
  }
  // An underscore is added only where a prefix lacks one. An empty prefix stays empty, otherwise
  // unprefixed names would start with a bare underscore.
  for (const auto& [prefix, complete] : std::vector<std::pair<AnsiString, AnsiString>>{
           {"ab", "ab_"}, {"ab_", "ab_"}, {"", ""}, {"_", "_"}})
    EXPECT_EQ(CompletePrefix(prefix), complete) << prefix;
}

TEST(CityPaths, TheClosingBoxNamesTheFirstProblemsAndCountsTheRest) {
  EXPECT_EQ(CityBuildSummary({}), "Operation completed.");
  SCityBuildResult result;
  // Twelve problems are two more than the box lists, so the last line must count 12 - 10 = 2.
  for (int i = 1; i <= 12; ++i) result.Failures.push_back("problem " + IntToStr(i));
  const AnsiString box = CityBuildSummary(result);
  EXPECT_TRUE(StartsWith(box, "The city is not complete. 12 file(s)"));
  // The line breaks on both sides show that problem 10 has a line to itself and that the closing
  // count follows it.
  EXPECT_TRUE(Contains(box, "\nproblem 10\n"));
  EXPECT_FALSE(Contains(box, "problem 11"));
  EXPECT_TRUE(EndsWith(box, "... and 2 more (see Messages)."));
}

class BuildFolders : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(BuildFolders, EmptyingDeletesPlainFilesOnlyAndNeverFollowsALink) {
  const AnsiString folder = dir / "texture";
  Put(folder + "/a.tga", "a");
  Put(folder + "/.keep", "k");
  Put(folder + "/sub/b.tga", "b");
  Put(dir / "elsewhere/c.tga", "c");
  // Two kinds of link are planted, to a file and to a folder, both pointing outside the folder to
  // be emptied. Following either could destroy elsewhere/c.tga.
  fs::create_symlink(fs::path(dir / "elsewhere/c.tga"), fs::path(folder + "/c.tga"));
  fs::create_directory_symlink(fs::path(dir / "elsewhere"), fs::path(folder + "/linked"));

  // The returned list names problems, so empty means success. Skipped dot files, subfolders and
  // links are not reported as problems.
  EXPECT_TRUE(DeleteFilesInDir(folder).empty());
  EXPECT_FALSE(FileExists(folder + "/a.tga"));
  EXPECT_TRUE(FileExists(folder + "/.keep"));
  EXPECT_TRUE(FileExists(folder + "/sub/b.tga"));
  EXPECT_TRUE(IsLink(folder + "/c.tga"));
  EXPECT_TRUE(FileExists(dir / "elsewhere/c.tga"));

  // A folder that is itself a link is named and left alone.
  const std::vector<AnsiString> refused = DeleteFilesInDir(folder + "/linked");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_TRUE(StartsWith(refused[0], "Not emptied: ")) << refused[0];
  EXPECT_TRUE(FileExists(dir / "elsewhere/c.tga"));
  // A folder that does not exist counts as already empty.
  EXPECT_TRUE(DeleteFilesInDir(dir / "missing").empty());
}

TEST_F(BuildFolders, TexturesAreCopiedByTheirMaterialLines) {
  const AnsiString source = dir / "_texture/";
  const AnsiString target = dir / "texture/";
  // Each file holds its own name as text, so a copy can be traced to its source after renaming.
  // README tests a name without an extension, and .hidden must not be copied.
  for (const char* name : {"Road.tga", "water.tga", "water-0001.tga", "x.tga", "README", ".hidden"})
    Put(source + name, name);
  ForceDirectories(target);
  const std::vector<SMaterialLine> lines = {{"road", true}, {"roadside", false}, {"water", false}};

  EXPECT_TRUE(CopyTexturesWithPrefix(source, target, "ab_", lines).empty());
  // Road matches both road lines: prefixed for the first, under its own name for the second.
  // water.tga gives way to its numbered file; names no line begins with take the prefix.
  EXPECT_EQ(ListFolder(target, "*.*", TListKind::Both),
            (std::vector<AnsiString>{"ab_README", "ab_Road.tga", "ab_water-0001.tga", "ab_x.tga",
                                     "Road.tga"}));
  EXPECT_EQ(ReadText(target + "ab_Road.tga"), "Road.tga");

  // A copy that cannot be made is named; the others are still made.
  fs::remove_all(fs::path(target));
  // A folder now occupies the name of one copy. Making it also creates the target folder again,
  // which the line above removed.
  ForceDirectories(target + "ab_x.tga");
  const std::vector<AnsiString> failed = CopyTexturesWithPrefix(source, target, "ab_", lines);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_TRUE(EndsWith(failed[0], Shown(target + "ab_x.tga"))) << failed[0];
  EXPECT_TRUE(FileExists(target + "ab_Road.tga"));
}

}  // namespace
}  // namespace quenby

// What a city build refuses, it refuses before it changes anything: each case below is a name
// or a count that some writer of the build cannot store, one step over its limit. The build is
// run whole on a game folder that holds a city built before, and that folder must stay byte for
// byte as it was, with the problem named. One step back, at the limit itself, the city builds;
// and one step over, with options under which no writer stores what is over, it builds too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "builder/citybuild.h"
#include "builder/psdlgenerator.h"
#include "builder/scenesort.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/samplecity.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using namespace test;
namespace fs = std::filesystem;

constexpr int kTownSize = 2;  // the smallest town with props and decals, as the shipped sample
constexpr const char* kPrefix = "town_";  // as the sample's prefix "town" is completed

// Every folder and file below `root`, each file with its bytes.
std::map<std::string, std::string> Snapshot(const AnsiString& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root.c_str())) {
    const std::string name = fs::relative(entry.path(), root.c_str()).generic_string();
    entries[name] = entry.is_regular_file() ? ReadText(entry.path().string()) : "<folder>";
  }
  return entries;
}

// The entries that differ between two snapshots: changed, made or gone.
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) changed.push_back(name + " (gone)");
  return changed;
}

// A name of `length` characters that begins with `start`.
AnsiString NameOf(const AnsiString& start, int length) {
  AnsiString name = start;
  for (int i = 0; name.size() < static_cast<std::size_t>(length); ++i) name += 'a' + i % 26;
  return name;
}

void RenameObjects(C3DModel& scene, const AnsiString& from, const AnsiString& to) {
  int renamed = 0;
  for (CMesh* mesh : scene.Meshes)
    if (mesh->Name() == from) {
      mesh->SetName(to);
      ++renamed;
    }
  ASSERT_GT(renamed, 0) << "the sample town has no " << from;
}

// The sample town's material of `texture`.
CMaterial& MaterialOf(C3DModel& scene, const AnsiString& texture) {
  for (CMaterial* material : scene.Materials)
    if (material->Texture == texture) return *material;
  throw Exception("the sample town has no material " + texture);
}
// Used by the street meshes alone, and by the houses' packages.
constexpr const char* kStreetTexture = "road";
constexpr const char* kHouseTexture = "plaster";

// The city's street layout renamed to a city name of `length` characters.
void RenameCity(SCityBuildOptions& options, int length) {
  options.PsdlPath = ExtractFilePath(options.PsdlPath) + NameOf("city", length) + ".psdl";
}

// One limit: `Change` makes the scene or the options reach `over` steps past it (0: exactly at
// it), and a refusal names `Named`. `Unwritten` changes the options so that no writer stores
// what is over the limit; none where every build stores it.
struct SLimit {
  friend void PrintTo(const SLimit& limit, std::ostream* out) { *out << limit.What; }
  const char* What;
  std::function<void(C3DModel&, SCityBuildOptions&, int over)> Change;
  const char* Named;
  std::function<void(SCityBuildOptions&)> Unwritten;
};

const SLimit kLimits[] = {
    {"a prefix whose decal path names pass 32 characters",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       // Completed with "_", the decal "manhole" is named prefix + "_manhole".
       options.Prefix = NameOf("", 32 - 8 + over);
     },
     "_manhole\" is longer than 32",
     [](SCityBuildOptions& options) { options.CreateDecals = false; }},
    {"a prop whose path name with the prefix passes 32 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       RenameObjects(scene, "BH1", NameOf("BH1", 32 - 5 + over));
     },
     "is longer than 32", [](SCityBuildOptions& options) { options.CreatePathset = false; }},
    {"a placed object whose package name with the prefix passes 126 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       RenameObjects(scene, "PH1", NameOf("PH1", 126 - 5 + over));
     },
     "is longer than 126", [](SCityBuildOptions& options) { options.CreateInst = false; }},
    {"a ground object whose trees' package name passes 126 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       // Its trees are prefix + "TH" + the name from its third character.
       RenameObjects(scene, "GT1", NameOf("GT1", 126 - 7 + 2 + over));
     },
     "is longer than 126", [](SCityBuildOptions& options) { options.GenerateTrees = false; }},
    {"a texture of the street meshes alone whose name with the prefix passes 254 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       MaterialOf(scene, kStreetTexture).Texture = NameOf(kStreetTexture, 254 - 5 + over);
     },
     "is longer than 254", [](SCityBuildOptions& options) { options.CreatePSDL = false; }},
    {"a texture of packages whose name with the prefix passes 254 characters in their shaders",
     [](C3DModel& scene, SCityBuildOptions& options, int over) {
       options.CreatePSDL = false;
       MaterialOf(scene, kHouseTexture).Texture = NameOf(kHouseTexture, 254 - 5 + over);
     },
     "is longer than 254",
     // The packages of the earlier build stay as they are.
     [](SCityBuildOptions& options) {
       options.ClearGeometry = false;
       options.Overwrite = false;
     }},
    // A save's temporary name is its target's + 14 bytes, and a folder entry holds 255.
    {"a city name whose overview map's file name passes 241 bytes",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       RenameCity(options, 241 - 7 - 4 + over);
     },
     "\" is longer than 241 bytes", [](SCityBuildOptions& options) { options.CreateMap = false; }},
    {"a city name whose road-network text's file name passes 241 bytes",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       options.CreateMap = false;
       RenameCity(options, 241 - 8 + over);
     },
     "_bai.txt\" is longer than 241 bytes",
     [](SCityBuildOptions& options) { options.CreatePSDL = false; }},
    {"a city name whose object list's file name passes 241 bytes without a street layout",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       options.CreatePSDL = false;
       RenameCity(options, 241 - 5 + over);
     },
     ".inst\" is longer than 241 bytes",
     [](SCityBuildOptions& options) { options.CreateInst = false; }},
    // Every build makes the folder DIR + CITY, and the police maps go into race/CITY.
    {"a city name longer than a folder's name can be, without street layout and object list",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       options.CreatePSDL = false;
       options.CreateInst = false;
       RenameCity(options, 255 + over);
     },
     "is longer than the 255 bytes", nullptr},
    {"an object whose bound's file name passes 241 bytes without an object list",
     [](C3DModel& scene, SCityBuildOptions& options, int over) {
       options.CreateInst = false;
       RenameObjects(scene, "PH1", NameOf("PH1", 241 - 5 - 10 + over));
     },
     "_BOUND.bnd\" is longer than 241 bytes",
     // Renamed, PH1 has no bound sibling any more.
     [](SCityBuildOptions& options) { options.AutoBound = false; }},
    {"street meshes holding more vertices than the street layout can refer to",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       const long long town = CleanStreetMeshes(scene);
       // A ground mesh without faces adds its vertices to the layout, and no tree.
       CMesh* extra = scene.Meshes.Emplace("GT99");
       for (long long i = 0; i < kMaxStreetVertices - town + over; ++i)
         extra->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
     },
     "at most 65535", [](SCityBuildOptions& options) { options.CreatePSDL = false; }},
};

// A game folder holding the sample city, built once, and the build to run on it.
class BuiltCityFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildSampleCity(dir.Path(), kTownSize, nullptr).Succeeded());
    before = Snapshot(dir.Path());
  }
  // The sample scene opened again, its options, and then `change`.
  void Prepare(const std::function<void(C3DModel&, SCityBuildOptions&)>& change) {
    scene = std::make_unique<C3DModel>();
    LoadCityScene(dir / "town.3ds", *scene, nullptr);
    options = SampleCityOptions(*scene, dir / "city/town.psdl");
    change(*scene, options);
    // The material lines show the scene's textures as the window would.
    options.Materials = SampleCityOptions(*scene, options.PsdlPath).Materials;
  }

  // The build refuses, naming `named`, and the folder stays as it was.
  void ExpectRefused(const char* named) {
    try {
      BuildCity(*scene, options, &progress);
      ADD_FAILURE() << "built";
    } catch (const Exception& refusal) {
      EXPECT_TRUE(Contains(refusal.Message(), named)) << refusal.Message();
    }
    EXPECT_TRUE(progress.texts.empty()) << progress.texts.front();
    EXPECT_EQ(Changes(before, Snapshot(dir.Path())), std::vector<std::string>{});
  }
  // The build ends with "Done".
  void ExpectBuilt() {
    try {
      EXPECT_TRUE(BuildCity(*scene, options, &progress).Succeeded());
    } catch (const Exception& refusal) {
      ADD_FAILURE() << refusal.Message();
    }
    ASSERT_GE(progress.texts.size(), 2u);
    EXPECT_EQ(progress.texts[progress.texts.size() - 2], "Done");
  }

  TempDir dir;
  std::map<std::string, std::string> before;
  std::unique_ptr<C3DModel> scene;
  SCityBuildOptions options;
  RecordingProgress progress;
  ScriptedDialogs dialogs;
};

class BuildRefusals : public BuiltCityFolder, public ::testing::WithParamInterface<SLimit> {
 protected:
  // The limit's change, `over` steps past it.
  void Prepare(int over) {
    BuiltCityFolder::Prepare([&](C3DModel& scene, SCityBuildOptions& options) {
      GetParam().Change(scene, options, over);
    });
  }
};

TEST_P(BuildRefusals, OnePastTheLimitIsRefusedBeforeAnyFileChanges) {
  Prepare(1);
  ExpectRefused(GetParam().Named);
}

TEST_P(BuildRefusals, AtTheLimitTheCityBuilds) {
  Prepare(0);
  ExpectBuilt();
}

// The limits that some options leave unwritten.
class UnwrittenLimits : public BuildRefusals {};

TEST_P(UnwrittenLimits, OnePastTheLimitBuildsWhenNoWriterStoresIt) {
  Prepare(1);
  GetParam().Unwritten(options);
  ExpectBuilt();
}

// The layout passes over a street mesh without faces, so its vertices count toward no limit.
TEST_F(BuiltCityFolder, StreetMeshesWithoutFacesAddNoVerticesToTheLayout) {
  Prepare([](C3DModel& scene, SCityBuildOptions&) {
    const long long town = CleanStreetMeshes(scene);
    CMesh* surface = scene.Meshes.Emplace("IS99");
    for (long long i = 0; i <= kMaxStreetVertices - town; ++i)
      surface->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
  });
  ExpectBuilt();
  const std::string layout = "city/town.psdl";
  EXPECT_EQ(Snapshot(dir.Path())[layout], before[layout]);
}

// The street layout numbers an intersection's block by the name's digits.
TEST_F(BuiltCityFolder, AStreetMeshNumberThatDoesNotReadIsRefusedOnlyWithTheStreetLayout) {
  const auto misnamed = [](C3DModel& scene, SCityBuildOptions&) {
    RenameObjects(scene, "IS1", "IS1x");
  };
  Prepare(misnamed);
  ExpectRefused("'1x' is not a valid integer value");

  progress.texts.clear();
  Prepare([&](C3DModel& scene, SCityBuildOptions& options) {
    misnamed(scene, options);
    options.CreatePSDL = false;
  });
  ExpectBuilt();
}

// Every build copies the source textures with the prefix, straight to their names.
TEST_F(BuiltCityFolder, ASourceTextureWhoseCopyWouldPassAFileNameIsRefused) {
  const auto texture = [](int over) { return NameOf("zz", 255 - 5 - 4 + over) + ".tga"; };
  const AnsiString tooLong = dir / ("_texture/" + texture(1));
  WriteText(tooLong, "texture");
  before = Snapshot(dir.Path());
  Prepare([](C3DModel&, SCityBuildOptions&) {});
  ExpectRefused("is longer than the 255 bytes");

  ASSERT_TRUE(DeleteFile(tooLong));
  WriteText(dir / ("_texture/" + texture(0)), "texture");
  Prepare([](C3DModel&, SCityBuildOptions&) {});
  ExpectBuilt();
  EXPECT_EQ(ReadText(dir / ("texture/" + AnsiString(kPrefix) + texture(0))), "texture");
}

std::string LimitName(const ::testing::TestParamInfo<SLimit>& info) {
  for (std::size_t i = 0; i < std::size(kLimits); ++i)
    if (kLimits[i].What == info.param.What) return "Limit" + std::to_string(i);
  return "Limit";
}

std::vector<SLimit> LimitsLeftUnwritten() {
  std::vector<SLimit> limits;
  for (const SLimit& limit : kLimits)
    if (limit.Unwritten) limits.push_back(limit);
  return limits;
}

INSTANTIATE_TEST_SUITE_P(EveryLimit, BuildRefusals, ::testing::ValuesIn(kLimits), LimitName);
INSTANTIATE_TEST_SUITE_P(EveryLimit, UnwrittenLimits, ::testing::ValuesIn(LimitsLeftUnwritten()),
                         LimitName);

}  // namespace
}  // namespace quenby

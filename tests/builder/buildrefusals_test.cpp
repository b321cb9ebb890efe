// What a city build refuses, it refuses before it changes anything: each case below is a name
// or a count that some writer of the build cannot store, one step over its limit. The build is
// run whole on a game folder that holds a city built before, and that folder must stay byte for
// byte as it was, with the problem named. One step back, at the limit itself, the city builds.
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

// The first material whose texture no decal uses.
CMaterial& PlainMaterial(C3DModel& scene) {
  for (CMaterial* material : scene.Materials)
    if (material->Texture != "manhole") return *material;
  throw Exception("the sample town has no material");
}

// One limit: `Change` makes the scene or the options reach `over` steps past it (0: exactly at
// it), and a refusal names `Named`.
struct SLimit {
  friend void PrintTo(const SLimit& limit, std::ostream* out) { *out << limit.What; }
  const char* What;
  std::function<void(C3DModel&, SCityBuildOptions&, int over)> Change;
  const char* Named;
};

const SLimit kLimits[] = {
    {"a prefix whose decal path names pass 32 characters",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       // Completed with "_", the decal "manhole" is named prefix + "_manhole".
       options.Prefix = NameOf("", 32 - 8 + over);
     },
     "_manhole\" is longer than 32"},
    {"a prop whose path name with the prefix passes 32 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       RenameObjects(scene, "BH1", NameOf("BH1", 32 - 5 + over));
     },
     "is longer than 32"},
    {"a placed object whose package name with the prefix passes 126 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       RenameObjects(scene, "PH1", NameOf("PH1", 126 - 5 + over));
     },
     "is longer than 126"},
    {"a ground object whose trees' package name passes 126 characters",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       // Its trees are prefix + "TH" + the name from its third character.
       RenameObjects(scene, "GT1", NameOf("GT1", 126 - 7 + 2 + over));
     },
     "is longer than 126"},
    {"a texture whose name with the prefix passes 254 characters in the street layout",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       PlainMaterial(scene).Texture = NameOf("road", 254 - 5 + over);
     },
     "is longer than 254"},
    {"a texture whose name with the prefix passes 254 characters in the packages' shaders",
     [](C3DModel& scene, SCityBuildOptions& options, int over) {
       options.CreatePSDL = false;
       PlainMaterial(scene).Texture = NameOf("road", 254 - 5 + over);
     },
     "is longer than 254"},
    // A save's temporary name is its target's + 14 bytes, and a folder entry holds 255.
    {"a city name whose overview map's file name passes 241 bytes",
     [](C3DModel&, SCityBuildOptions& options, int over) {
       options.PsdlPath =
           ExtractFilePath(options.PsdlPath) + NameOf("city", 241 - 7 - 4 + over) + ".psdl";
     },
     "\" is longer than 241 bytes"},
    {"an object whose bound's file name passes 241 bytes without an object list",
     [](C3DModel& scene, SCityBuildOptions& options, int over) {
       options.CreateInst = false;
       RenameObjects(scene, "PH1", NameOf("PH1", 241 - 5 - 10 + over));
     },
     "_BOUND.bnd\" is longer than 241 bytes"},
    {"street meshes holding more vertices than the street layout can refer to",
     [](C3DModel& scene, SCityBuildOptions&, int over) {
       const int town = CleanStreetMeshes(scene);
       // A street mesh without faces is passed over, but its vertices count.
       CMesh* extra = scene.Meshes.Emplace("IS99");
       for (int i = 0; i < kMaxStreetVertices - town + over; ++i)
         extra->Vertices().Emplace(static_cast<float>(i), 0.0f, 0.0f);
     },
     "at most 65535"},
};

class BuildRefusals : public ::testing::TestWithParam<SLimit> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildSampleCity(dir.Path(), kTownSize, nullptr).Succeeded());
    before = Snapshot(dir.Path());
  }
  // The sample scene opened again, its options, and then the limit's change.
  void Prepare(int over) {
    scene = std::make_unique<C3DModel>();
    LoadCityScene(dir / "town.3ds", *scene, nullptr);
    options = SampleCityOptions(*scene, dir / "city/town.psdl");
    GetParam().Change(*scene, options, over);
    // The material lines show the scene's textures as the window would.
    options.Materials = SampleCityOptions(*scene, options.PsdlPath).Materials;
  }

  TempDir dir;
  std::map<std::string, std::string> before;
  std::unique_ptr<C3DModel> scene;
  SCityBuildOptions options;
  RecordingProgress progress;
  ScriptedDialogs dialogs;
};

TEST_P(BuildRefusals, OnePastTheLimitIsRefusedBeforeAnyFileChanges) {
  Prepare(1);
  try {
    BuildCity(*scene, options, &progress);
    ADD_FAILURE() << "built";
  } catch (const Exception& refusal) {
    EXPECT_TRUE(Contains(refusal.Message(), GetParam().Named)) << refusal.Message();
  }
  EXPECT_TRUE(progress.texts.empty()) << progress.texts.front();
  EXPECT_EQ(Changes(before, Snapshot(dir.Path())), std::vector<std::string>{});
}

TEST_P(BuildRefusals, AtTheLimitTheCityBuilds) {
  Prepare(0);
  try {
    EXPECT_TRUE(BuildCity(*scene, options, &progress).Succeeded());
  } catch (const Exception& refusal) {
    ADD_FAILURE() << refusal.Message();
  }
  ASSERT_GE(progress.texts.size(), 2u);
  EXPECT_EQ(progress.texts[progress.texts.size() - 2], "Done");
}

INSTANTIATE_TEST_SUITE_P(EveryLimit, BuildRefusals, ::testing::ValuesIn(kLimits),
                         [](const ::testing::TestParamInfo<SLimit>& info) {
                           return "Limit" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace quenby

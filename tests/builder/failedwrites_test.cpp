// Every writer of the tool kit made to fail part-way: at its first byte, in the middle and at
// its last byte. Each time the writer must tell its caller, the file that the user had must
// stay as it was, and no temporary file may be left beside it. A writer of several files may
// have finished some of them: each is then either the file it was or the whole new one, never
// a part.
//
// Not in the table, and why:
//   - TStringList::SaveToFile and TSaveFile: every text writer below saves through them; the
//     platform tests hold them on their own.
//   - CompileRouteMapFromText, WriteCityAimap, WriteCitySky, WriteCityCinfo, WriteBangerData:
//     the rows of GenerateBai, CreateCityStructure and CreatePropsPathset write through them.
//   - The texture copies of the city build: they copy the user's source files, and the build
//     empties the texture folder before them by design.
//   - TER, TEX and TGA files: read, never written.
//   - The saves of the windows (street layout with its ".bak", object list, path sets, police
//     map, shaders): they call the writers below and are held in the window tests.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "builder/boundbinary.h"
#include "builder/boundtext.h"
#include "builder/cityarchive.h"
#include "builder/citybuild.h"
#include "builder/citystructure.h"
#include "builder/exportpkg.h"
#include "builder/genbai.h"
#include "builder/gendecals.h"
#include "builder/geninst.h"
#include "builder/genmap.h"
#include "builder/genpolice.h"
#include "builder/genprops.h"
#include "builder/gentrees.h"
#include "builder/routemapcommands.h"
#include "builder/scenesort.h"
#include "formats/aimapfile.h"
#include "formats/bbndfile.h"
#include "formats/instfile.h"
#include "formats/lightmap.h"
#include "formats/pathsetfile.h"
#include "formats/pkgfile.h"
#include "formats/psdlfile.h"
#include "model/asefile.h"
#include "model/jpegwriter.h"
#include "model/modelexport.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/files.h"
#include "support/samplecity.h"
#include "support/sampletown.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

constexpr std::uint32_t kSeed = 7;  // the objects' and police cars' headings, alike in every run
constexpr std::int64_t kUncounted = std::numeric_limits<std::int64_t>::max() / 2;
constexpr char kPrefix[] = "town_";

// What a writer told its caller.
enum class TAnswer { Written, Failed };

TAnswer Flag(bool written) { return written ? TAnswer::Written : TAnswer::Failed; }

// For writers that raise EFCreateError when they cannot write; any other exception is a fault.
TAnswer Raising(const std::function<void()>& write) {
  try {
    write();
    return TAnswer::Written;
  } catch (const EFCreateError&) {
    return TAnswer::Failed;
  }
}

// The sample town, its scene written as a modelling program exports it and its city built
// once: the inputs of every row, read and never written.
class TTown {
 public:
  TTown() {
    files_ = test::WriteSampleTown(dir_.Path());
    ForceDirectories(dir_ / "city");
    auto scene = Scene();
    SCityBuildOptions options = BuildOptions(*scene, dir_ / "city/town.psdl");
    if (!BuildCity(*scene, options, nullptr).Succeeded()) throw Exception("the town did not build");
  }

  // A fresh copy of the scene for each run: generators move and rename its meshes.
  std::unique_ptr<C3DModel> Scene() const {
    auto scene = std::make_unique<C3DModel>();
    LoadCityScene(files_.scene, *scene, nullptr);
    return scene;
  }
  static SCityBuildOptions BuildOptions(const C3DModel& scene, const AnsiString& psdl) {
    return test::SampleCityOptions(scene, psdl);
  }
  static int MeshIndex(const C3DModel& scene, const AnsiString& name) {
    for (int i = 0; i < scene.Meshes.Count(); ++i)
      if (scene.Meshes[i]->Name() == name) return i;
    throw Exception("the town has no " + name);
  }
  AnsiString operator/(const AnsiString& name) const { return dir_ / name; }
  const AnsiString& Base() const { return dir_.Path(); }
  const test::STownFiles& Files() const { return files_; }

 private:
  test::TempDir dir_;
  test::STownFiles files_;
};

// A folder's files by their path inside it.
using TFiles = std::map<AnsiString, Bytes>;

TFiles Snapshot(const test::TempDir& dir) {
  TFiles files;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), dir.Path()).generic_string()] =
          test::ReadBytes(entry.path().string());
  return files;
}

// Puts the folder back as `files` had it.
void Restore(const test::TempDir& dir, const TFiles& files) {
  for (const auto& [name, bytes] : Snapshot(dir))
    if (!files.count(name)) fs::remove(dir / name);
  for (const auto& [name, bytes] : files) test::WriteBytes(dir / name, bytes);
  ForgetFolderListings();
}

std::vector<AnsiString> Names(const TFiles& files) {
  std::vector<AnsiString> names;
  for (const auto& entry : files) names.push_back(entry.first);
  return names;
}

struct SWriter {
  const char* name;
  // The file that the writer finishes last, inside the row's folder.
  const char* target;
  // Writes into the folder, from the town; may read what an earlier run left there.
  std::function<TAnswer(const TTown&, const AnsiString& dir)> write;
  // Puts the row's own inputs into its folder.
  std::function<void(const TTown&, const AnsiString& dir)> prepare = nullptr;
};

void CopyFromTown(const TTown& town, const AnsiString& from, const AnsiString& to) {
  ForceDirectories(ExtractFilePath(to));
  test::WriteBytes(to, test::ReadBytes(town / from));
}

const SWriter kWriters[] = {
    // ---- The file models: each reads the built town's file and saves it again.
    {"street layout", "city.psdl",
     [](const TTown& town, const AnsiString& dir) {
       CPSDL layout;
       layout.LoadFromFile(town / "city/town.psdl");
       return Flag(layout.SaveToFile(dir + "/city.psdl"));
     }},
    {"object list", "town.inst",
     [](const TTown& town, const AnsiString& dir) {
       CInst inst;
       inst.LoadFromFile(town / "city/town.inst");
       return Flag(inst.SaveToFile(dir + "/town.inst"));
     }},
    {"path set", "props.pathset",
     [](const TTown& town, const AnsiString& dir) {
       CPathset set;
       set.LoadFromFile(town / "city/town/props.pathset");
       return Flag(set.SaveToFile(dir + "/props.pathset"));
     }},
    {"package with shaders", "model.pkg",
     [](const TTown& town, const AnsiString& dir) {
       CPKG package;
       package.LoadFromFile(town / "geometry/town_PH1.pkg");
       return Flag(package.SaveToFile(dir + "/model.pkg"));
     }},
    {"binary bound", "model.bbnd",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       const auto bound = BuildBBND(*scene->Meshes[town.MeshIndex(*scene, "PB1")]);
       return Flag(bound->SaveToFile(dir + "/model.bbnd"));
     }},
    {"lightmap", "town.lmap",
     [](const TTown&, const AnsiString& dir) {
       CLigthMap lightmap;
       lightmap.AddDefaultBlocks(40);
       return Flag(lightmap.SaveToFile(dir + "/town.lmap"));
     }},
    {"police map", "roam.aimap",
     [](const TTown& town, const AnsiString& dir) {
       CAIMAP map;
       map.LoadFromFile(town / "race/town/roam.aimap");
       return Raising([&] { map.SaveToFile(dir + "/roam.aimap"); });
     }},
    {"road-network text", "town_bai.txt",
     [](const TTown& town, const AnsiString& dir) {
       CPSDL layout;
       layout.LoadFromFile(town / "city/town.psdl");
       layout.JoinStrips();
       return Raising([&] { layout.ExportRoadText(dir + "/town_bai.txt", true, false, false); });
     }},

    // ---- The model layer's writers.
    {"JPEG picture", "title.jpg",
     [](const TTown&, const AnsiString& dir) {
       std::vector<std::uint8_t> rgb(64 * 48 * 3);
       for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
       return Raising([&] { SaveJPEGFile(dir + "/title.jpg", rgb.data(), 64, 48, 64 * 3, 90); });
     }},
    {"ASE scene", "town.ase",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       ASEUnit::CASEFile file;
       ExportModelToASE(*scene, file);
       return Raising([&] { file.SaveToFile(dir + "/town.ase"); });
     }},

    // ---- The builder: bounds, packages and the generators, on the town's scene.
    {"text bound", "bound/town_PH1_BOUND.bnd",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       ForceDirectories(dir + "/geometry");
       return Flag(WriteBoundText(*scene->Meshes[town.MeshIndex(*scene, "PB1")],
                                  dir + "/geometry\\", "town_PH1"));
     }},
    {"plain text bound", "model_BOUND.bnd",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       return Flag(WriteBoundTextPlain(*scene->Meshes[town.MeshIndex(*scene, "PB1")],
                                       dir + "/model_BOUND.bnd"));
     }},
    {"binary bound of a mesh", "model.bbnd",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       return Flag(WriteBBND(*scene->Meshes[town.MeshIndex(*scene, "PB1")], dir + "/model.bbnd"));
     }},
    {"object package and its bound", "geometry/town_PH1.pkg",
     [](const TTown& town, const AnsiString& dir) {
       auto scene = town.Scene();
       ForceDirectories(dir + "/geometry");
       return Flag(ExportObjectToPKG(*scene, town.MeshIndex(*scene, "PH1"), dir + "/geometry\\",
                                     true, kPrefix, true, true));
     }},
    {"whole-scene package with bounds", "car.pkg",
     [](const TTown& town, const AnsiString& dir) {
       C3DModel car;
       const auto scene = town.Scene();
       car.Materials.Add(std::make_unique<CMaterial>(*scene->Materials[0]));
       for (const char* name : {"PH1", "PM1"})
         car.Meshes.Add(scene->Meshes[town.MeshIndex(*scene, name)]->Clone(0));
       car.Meshes.Add(scene->Meshes[town.MeshIndex(*scene, "PB1")]->Clone(0));
       car.Meshes.Last()->SetName("bound");
       return Flag(
           ExportModelToPKG(car, dir + "/car.pkg", dir + "/car_BOUND.bnd", dir + "/car.bbnd"));
     }},
    {"overview-map model", "geometry/hudmap_town.pkg",
     [](const TTown&, const AnsiString& dir) {
       return Flag(CreateHudMapPKG(dir + "/city/town.psdl"));
     },
     [](const TTown& town, const AnsiString& dir) {
       CopyFromTown(town, "city/town.psdl", dir + "/city/town.psdl");
       ForceDirectories(dir + "/geometry");
     }},
    {"object list of the scene", "town.inst",
     [](const TTown& town, const AnsiString& dir) {
       auto scene = town.Scene();
       return Flag(CreateINSTFromScene(*scene, dir + "/town.inst", kPrefix, 'H'));
     }},
    {"trees added to the object list", "town.inst",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       return Flag(AddTreesToINST(*scene, dir + "/town.inst", kPrefix, 0.15f, 50) >= 0);
     }},
    {"blocks of the objects", "town.inst",
     [](const TTown& town, const AnsiString& dir) {
       return Flag(UpdateINSTBlocks(town / "city/town.psdl", dir + "/town.inst"));
     },
     [](const TTown& town, const AnsiString& dir) {
       CopyFromTown(town, "city/town.inst", dir + "/town.inst");
     }},
    {"props and their tuning files", "city/props.pathset",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       ForceDirectories(dir + "/city");
       return Raising([&] {
         if (!CreatePropsPathset(*scene, dir + "/city/props.pathset", kPrefix, 'H'))
           throw EFCreateError("the path set was not written");
       });
     }},
    {"decals", "decals.pathset",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       return Flag(CreateDecalsPathset(*scene, dir + "/decals.pathset"));
     }},
    {"police maps", "roam.aimap_p",
     [](const TTown& town, const AnsiString& dir) {
       const auto scene = town.Scene();
       return Raising([&] { CreateRoamAIMap(*scene, dir + "/roam.aimap"); });
     }},
    {"route map and its log", "town_log.txt",
     [](const TTown& town, const AnsiString& dir) {
       return Flag(
           GenerateBai(town / "city/town_bai.txt", dir + "/town.bai", dir + "/town_log.txt"));
     }},
    {"route map from a street layout", "town_log.txt",
     [](const TTown& town, const AnsiString& dir) {
       return Raising([&] {
         if (CompileRouteMapFromLayout(town / "city/town.psdl", dir + "/town.bai", {}) !=
             TRouteMapResult::Compiled)
           throw EFCreateError("the route map was not compiled");
       });
     }},
    {"new city's folders and starter files", "c/jpg/b_roam.jpg",
     [](const TTown&, const AnsiString& dir) {
       const auto picture = [](const AnsiString& path, const AnsiString&) {
         const std::vector<std::uint8_t> grey(32 * 24 * 3, 128);
         SaveJPEGFile(path, grey.data(), 32, 24, 32 * 3, kJPEGBestQuality);
       };
       return Raising([&] {
         CreateCityStructure({dir + "/c", "b", "Bee Town"}, nullptr, picture);
       });
     }},
    {"city archive", "town.ar",
     [](const TTown& town, const AnsiString& dir) {
       TZipForge zip;
       const bool stop = false;
       return Raising([&] { PackCityArchive(zip, town.Base(), dir + "/town.ar", nullptr, stop); });
     }},
    {"whole city build", "race/town/roam.aimap_p",
     [](const TTown& town, const AnsiString& dir) {
       auto scene = town.Scene();
       SCityBuildOptions options = TTown::BuildOptions(*scene, dir + "/city/town.psdl");
       // The packages of the first build stay, so that each file is either the old or the new.
       options.ClearGeometry = false;
       return Raising([&] {
         if (!BuildCity(*scene, options, nullptr).Succeeded())
           throw EFCreateError("the city was not built whole");
       });
     },
     [](const TTown& town, const AnsiString& dir) {
       CopyFromTown(town, "town.3ds", dir + "/town.3ds");
       for (const AnsiString& name : ListFolder(town / "_texture", "*.*"))
         CopyFromTown(town, "_texture/" + name, dir + "/_texture/" + name);
       ForceDirectories(dir + "/city");
     }},
};

class FailedWrites : public ::testing::TestWithParam<SWriter> {
 protected:
  static void SetUpTestSuite() { town_ = std::make_unique<TTown>(); }
  static void TearDownTestSuite() { town_.reset(); }

  TAnswer Write() const {
    RandomSeed(kSeed);
    return GetParam().write(*town_, dir_.Path());
  }

  static std::unique_ptr<TTown> town_;
  const TScopedFixedSeed seed_{kSeed};  // for the writers that seed from the time
  test::ScriptedDialogs dialogs_;       // the police cars keep their model; messages are recorded
  test::TempDir dir_;
};

std::unique_ptr<TTown> FailedWrites::town_;

TEST_P(FailedWrites, LeaveTheOldFilesAndTellTheCaller) {
  const SWriter& writer = GetParam();
  if (writer.prepare) writer.prepare(*town_, dir_.Path());
  ASSERT_EQ(Write(), TAnswer::Written);
  const TFiles old = Snapshot(dir_);
  ASSERT_TRUE(old.count(writer.target)) << writer.target;

  std::int64_t bytes = 0;
  {
    const TScopedWriteFailure counting(kUncounted);
    ASSERT_EQ(Write(), TAnswer::Written);
    bytes = counting.Written();
  }
  const TFiles written = Snapshot(dir_);
  ASSERT_EQ(Names(written), Names(old));
  ASSERT_GT(bytes, 0);

  for (const std::int64_t budget : {std::int64_t{0}, bytes / 2, bytes - 1}) {
    SCOPED_TRACE("failing after " + std::to_string(budget) + " of " + std::to_string(bytes) +
                 " bytes");
    Restore(dir_, old);
    {
      const TScopedWriteFailure failure(budget);
      EXPECT_EQ(Write(), TAnswer::Failed);
    }
    const TFiles after = Snapshot(dir_);
    EXPECT_EQ(Names(after), Names(old));  // nothing left beside the files
    EXPECT_TRUE(after.count(writer.target) && after.at(writer.target) == old.at(writer.target))
        << writer.target << " changed";
    for (const auto& [name, content] : after) {
      if (!old.count(name)) continue;
      const bool isOld = content == old.at(name);
      EXPECT_TRUE(isOld || (budget > 0 && content == written.at(name))) << name << " is a part";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FailedWrites, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<SWriter>& info) {
                           AnsiString name;
                           for (const char c : AnsiString(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace quenby

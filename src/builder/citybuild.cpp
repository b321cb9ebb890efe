/*
 * Checks and then runs a whole city build. BuildCity first calls CheckCityBuild, which computes
 * the names and limits the writers will meet, and then CCityBuild takes the scene through its
 * steps in a fixed order. The steps share one scene and change it as they go, so later ones see
 * prefixed textures, centred meshes and lifted props. Failures that can be survived gather in the
 * result, while exceptions end the run. A failed save of the street layout is remembered, because
 * the overview map and the object blocks are read back from that file.
 */
#include "builder/citybuild.h"

#include "builder/exportpkg.h"
#include "builder/genbai.h"
#include "builder/gendecals.h"
#include "builder/geninst.h"
#include "builder/genmap.h"
#include "builder/genpolice.h"
#include "builder/genprops.h"
#include "builder/gentrees.h"
#include "builder/lodsiblings.h"
#include "builder/pkgbody.h"
#include "builder/psdlgenerator.h"
#include "builder/safename.h"
#include "formats/lightmap.h"
#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "platform/paths.h"

namespace quenby {

namespace {

constexpr const char* kPsdlExtension = ".psdl";
constexpr char kPrefixEnd = '_';
constexpr std::string_view kModelKinds = "PTBR";
constexpr std::string_view kLiftedKinds = "BR";
constexpr char kHighLetter = 'H';
constexpr std::size_t kShortestModel = 3;
// The closing box names this many problems; the memo holds them all.
constexpr std::size_t kSummaryLines = 10;

// The files of one build, all from DIR and CITY.
struct SCityFiles {
  // For D:\Game\city\lon.psdl, Dir is D:\Game\city\, City is "lon" and Base is D:\Game\city\lon.
  // Dir keeps its trailing separator, which is why the methods below append "..\" to it directly.
  explicit SCityFiles(const AnsiString& psdlPath) {
    const SCityPaths paths = CityPathsOf(psdlPath);
    Dir = paths.Dir;
    City = paths.City;
    Base = Dir + City;
  }
  AnsiString Dir, City, Base;
  AnsiString Textures() const { return Dir + "..\\texture\\"; }
  AnsiString SourceTextures() const { return Dir + "..\\_texture\\"; }
  AnsiString Geometry() const { return Dir + "..\\geometry\\"; }
  AnsiString RaceFolder() const { return Dir + "..\\race\\" + City; }
  AnsiString Psdl() const { return Base + kPsdlExtension; }
};

// Performs one build. It keeps references to the scene and options, so both must outlive it, and
// it is good for a single Run, which moves the result out.
class CCityBuild {
 public:
  CCityBuild(C3DModel& scene, const SCityBuildOptions& options, IProgress* progress)
      : scene_(scene),
        options_(options),
        progress_(progress),
        files_(options.PsdlPath),
        prefix_(CompletePrefix(options.Prefix)) {}

  SCityBuildResult Run() {
    try {
      Steps();
    } catch (const Exception& error) {
      // The reason goes into the memo first; the bare throw then passes the same exception on to
      // the caller.
      Line("Stopped: " + error.Message());
      throw;
    }
    if (result_.Succeeded()) {
      Line("Done");
    } else {
      Line("Not completed: " + IntToStr(static_cast<long long>(result_.Failures.size())) +
           " file(s) could not be written, copied or deleted.");
    }
    Line("");
    return std::move(result_);
  }

 private:
  void Line(const AnsiString& text) { ReportProgress(progress_, text); }
  // Pass shown as true when the memo already has a line about this problem; the text is then only
  // recorded in the result and not printed twice.
  void Fail(const AnsiString& text, bool shown = false) {
    if (!shown) Line(text);
    result_.Failures.push_back(text);
  }
  void Fail(const std::vector<AnsiString>& texts, bool shown = false) {
    for (const AnsiString& text : texts) Fail(text, shown);
  }
  void NeedFolder(const AnsiString& folder) {
    if (!ForceDirectories(folder)) Fail("Could not create the folder " + ToDisplayPath(folder));
  }
  void Written(bool ok, const AnsiString& path) {
    if (!ok) Fail("Could not write " + ToDisplayPath(path));
  }

  // The order matters: each step relies on files written or scene changes made by the ones before
  // it. A recorded failure does not skip the following steps, except where layoutFailed_ or an
  // early return says so.
  void Steps() {
    NeedFolder(files_.Base);

    Line("Delete all textures...");
    NeedFolder(files_.Textures());
    Fail(DeleteFilesInDir(files_.Textures()));

    Line("Changing textures names in meshes...");
    // The names are worked out from the scene's present textures and then stored back. Doing this
    // twice on one scene would prefix twice, "road" becoming "lon_road" and then "lon_lon_road".
    const std::vector<AnsiString> textures = PrefixedTextures(scene_, options_.Materials, prefix_);
    for (int i = 0; i < scene_.Materials.Count(); ++i) scene_.Materials[i]->Texture = textures[i];

    Line("Copying textures and adding prefixs...");
    Fail(CopyTexturesWithPrefix(files_.SourceTextures(), files_.Textures(), prefix_,
                                options_.Materials));

    // The layout is made from the meshes before CenterMeshes changes them; the packages and the
    // object list come after it.
    if (options_.CreatePSDL) StreetLayout();

    Line("Calculating offsets...");
    scene_.CenterMeshes();

    // The old packages must go before the overview map is made, since that package lands in the
    // same folder and would be deleted with them.
    if (options_.ClearGeometry) {
      Line("Deleting old pkg files...");
      Fail(DeleteFilesInDir(files_.Geometry()));
    }
    if (options_.CreatePSDL && options_.CreateMap) OverviewMap();
    // CreatePKGFiles reports its own failures to the sink, hence the true, which only records
    // them.
    Fail(CreatePKGFiles(scene_, files_.Geometry(), options_.Overwrite, progress_, prefix_,
                        options_.CreateBodies, options_.AutoBound),
         true);
    if (options_.CreateInst) ObjectList();

    NeedFolder(files_.Base);
    if (options_.CreatePathset) {
      Line("Creating PATHSET file...");
      const AnsiString path = files_.Base + "\\props.pathset";
      Written(CreatePropsPathset(scene_, path, prefix_, options_.AliasLetter), path);
    }
    if (options_.CreateDecals) {
      Line("Creating DECALS file...");
      const AnsiString path = files_.Base + "\\decals.pathset";
      Written(CreateDecalsPathset(scene_, path), path);
    }
    if (options_.RoamFile) {
      Line("Creating ROAM.AIMAP/.AIMAP_P file...");
      NeedFolder(files_.RaceFolder());
      CreateRoamAIMap(scene_, files_.RaceFolder() + "\\roam.aimap");
    }
  }

  void StreetLayout() {
    Line("Creating PSDL file...");
    CPSDL layout;
    Line("Reduced vertexs count: " + IntToStr(CreatePSDLFromScene(layout, scene_)));
    // The route map is taken from the layout before ApplyMultiblocks changes it, so these two
    // steps must not be swapped.
    if (options_.CreateBai) RouteMap(layout);

    Line("Applying mulitblocks...");
    Line("Added attributes count: " + IntToStr(layout.ApplyMultiblocks()));

    Line("Saving PSDL file...");
    // OverviewMap and ObjectList read this file from disk, not the layout in memory, and so
    // consult the flag before using it.
    layoutFailed_ = !layout.SaveToFile(files_.Psdl());
    Written(!layoutFailed_, files_.Psdl());

    if (options_.CreateLMAP) {
      CLigthMap lightmap;
      // The lightmap gets its default entries by the layout's block count, so it has to follow the
      // steps that fill the layout.
      lightmap.AddDefaultBlocks(layout.Blocks.Count());
      const AnsiString path = files_.Base + ".lmap";
      Written(lightmap.SaveToFile(path), path);
    }
  }

  void RouteMap(CPSDL& layout) {
    Line("Creating BAI TXT file...");
    const AnsiString text = files_.Base + "_bai.txt";
    const AnsiString routeMap = files_.Base + ".bai";
    // A false answer is treated as a city without intersections, not as a failure: no route map is
    // made and only a leftover one is removed.
    if (layout.ExportRoadText(text, true, false, false)) {
      Line("Creating BAI file...");
      if (GenerateBai(text, routeMap, files_.Base + "_log.txt")) {
        Line("BAI file created sucessful, see _log.txt for details");
      } else {
        Line("Error during BAI file generating, see _log.txt for details");
        // The line above already told the memo, so this is only recorded.
        Fail("Could not make the route map " + ToDisplayPath(routeMap), true);
      }
      return;
    }
    Line("No intersections in city.");
    // An old route map of this city would no longer fit its streets.
    if (FileExists(routeMap) && !DeleteFile(routeMap))
      Fail("Could not delete the old route map " + ToDisplayPath(routeMap));
  }

  void OverviewMap() {
    Line("Generating map for city...");
    const AnsiString map = files_.Dir + "..\\geometry\\hudmap_" + files_.City + ".pkg";
    // A map drawn from the layout of an earlier build would not show this city.
    if (layoutFailed_) {
      Fail("Not made: the overview map " + ToDisplayPath(map) +
           ", as the street layout was not written");
      return;
    }
    if (!CreateHudMapPKG(files_.Psdl(), progress_)) Fail("Could not make " + ToDisplayPath(map));
  }

  // Writes the object list, then adds trees and blocks to that same file. A failure in one stage
  // ends the method, because the later ones would work on a list that is old or incomplete.
  void ObjectList() {
    Line("Creating INST file...");
    const AnsiString inst = files_.Base + ".inst";
    if (!CreateINSTFromScene(scene_, inst, prefix_, options_.AliasLetter)) {
      // Trees and blocks would go into the old list of an earlier build.
      Written(false, inst);
      return;
    }
    if (options_.GenerateTrees) {
      Line("Adding trees...");
      const int trees = AddTreesToINST(scene_, inst, prefix_, options_.TreeYOffset,
                                       options_.TreeThreshold, progress_);
      // A negative count signals failure; zero is a normal answer for a scene that gets no trees.
      if (trees < 0) {
        Fail("Could not add the trees to " + ToDisplayPath(inst));
        return;
      }
      Line("Count of added trees: " + IntToStr(trees));
    }
    // Blocks from the layout of an earlier build would not fit this city's streets.
    if (layoutFailed_) {
      Fail("Not given: the blocks of the objects, as the street layout was not written");
      return;
    }
    // When this build makes no street layout, layoutFailed_ stays false and the blocks come from a
    // layout already on disk. Without one the objects are left without blocks, and that is no
    // failure.
    if (!FileExists(files_.Psdl())) return;
    Line("Calculating blocks connections...");
    if (!UpdateINSTBlocks(files_.Psdl(), inst, progress_))
      Fail("Could not give the objects of " + ToDisplayPath(inst) + " their blocks from " +
           ToDisplayPath(files_.Psdl()));
  }

  C3DModel& scene_;
  const SCityBuildOptions& options_;
  IProgress* progress_;
  const SCityFiles files_;
  const AnsiString prefix_;
  SCityBuildResult result_;
  // Set only by StreetLayout, so false means either that the layout was saved or that none was
  // asked for.
  bool layoutFailed_ = false;
};

// "PH01" passes, while "PH" is too short, "PM01" is not a high body and "ph01" fails because
// letter case counts. The size test comes first, so that name[0] and name[1] exist when they are
// read.
bool IsHighDetailObject(const AnsiString& name) {
  return name.size() >= kShortestModel && kModelKinds.find(name[0]) != std::string_view::npos &&
         name[1] == kHighLetter;
}

// A file of the city named CITY + Suffix, and the options that make it.
struct SCityFile {
  // Needs and AlsoNeeds point to option members, and the file is made only when both are true. A
  // file that hangs on one option names it twice, which lets one test serve every row.
  const char* Suffix;
  bool SCityBuildOptions::*Needs;
  bool SCityBuildOptions::*AlsoNeeds;
};

constexpr SCityFile kCityFiles[] = {
    {kPsdlExtension, &SCityBuildOptions::CreatePSDL, &SCityBuildOptions::CreatePSDL},
    {"_bai.txt", &SCityBuildOptions::CreatePSDL, &SCityBuildOptions::CreateBai},
    {".bai", &SCityBuildOptions::CreatePSDL, &SCityBuildOptions::CreateBai},
    {"_log.txt", &SCityBuildOptions::CreatePSDL, &SCityBuildOptions::CreateBai},
    {".lmap", &SCityBuildOptions::CreatePSDL, &SCityBuildOptions::CreateLMAP},
    {".inst", &SCityBuildOptions::CreateInst, &SCityBuildOptions::CreateInst},
};

// The city's own files that the options make must all be names a save can write; the overview
// map is exported as an object named CITY with the prefix "hudmap_".
void CheckCityFiles(const AnsiString& city, const SCityBuildOptions& options) {
  for (const SCityFile& file : kCityFiles)
    if (options.*file.Needs && options.*file.AlsoNeeds) CheckSavedFileName(city + file.Suffix);
  if (!options.CreatePSDL || !options.CreateMap) return;
  // The overview map has no mesh in the scene, so a scratch model with a single mesh named after
  // the city stands in for it in the export check.
  C3DModel map;
  map.Meshes.Emplace(city);
  CheckObjectExport(kHudMapPrefix, city, FindLODSiblings(map, city), false);
}

// What CreatePKGFiles would refuse: the names of every package and bound, and the shaders of
// the packages it writes, each holding the materials its bodies use. A package that exists is
// left as it is when the old packages stay and are not overwritten, so its shaders are not
// stored.
void CheckPackages(const C3DModel& scene, const SCityBuildOptions& options, const SCityFiles& files,
                   const AnsiString& prefix, const std::vector<AnsiString>& textures) {
  const AnsiString geometry = files.Geometry();
  // Clearing the folder removes the old packages before any export, so a file found now protects
  // nothing. Only with both options off does an existing package stay.
  const bool keepsOld = !options.ClearGeometry && !options.Overwrite;
  const CMeshNames names(scene);
  // One set of marks gathers the materials of all packages to be written, and the shader check
  // runs once over it after the loop.
  std::vector<bool> used(textures.size(), false);
  for (const CMesh* mesh : scene.Meshes) {
    if (!IsHighDetailObject(mesh->Name())) continue;
    const SLODSiblings siblings = FindLODSiblings(names, mesh->Name());
    CheckObjectExport(prefix, mesh->Name(), siblings, options.AutoBound);
    // This comes after CheckObjectExport on purpose: the names are checked even for a package that
    // stays, and only its materials are passed over.
    if (keepsOld && FileExists(geometry + PackageFileName(prefix, mesh->Name()))) continue;
    // Every body is the object's own or a lower sibling's, copied or not.
    MarkUsedMaterials(*mesh, used);
    // A negative index means that the object has no sibling at that level.
    for (const int body : {siblings.Medium, siblings.Low, siblings.VeryLow})
      if (body >= 0) MarkUsedMaterials(*scene.Meshes[body], used);
  }
  CheckShaderTextures(textures, used);
}

}  // namespace

SCityPaths CityPathsOf(const AnsiString& psdlPath) {
  SCityPaths paths;
  paths.Dir = ExtractFilePath(psdlPath);
  paths.City = ExtractFileName(psdlPath);
  // Only this extension is cut, in any letter case: "lon.PSDL" gives "lon", but "lon.v2" stays
  // whole.
  if (SameText(ExtractFileExt(paths.City), kPsdlExtension))
    paths.City.resize(paths.City.size() - std::string_view(kPsdlExtension).size());
  return paths;
}

AnsiString CompletePrefix(const AnsiString& prefix) {
  // An empty prefix stays empty, so names do not start with a lone "_". "lon" becomes "lon_" and
  // "lon_" is kept.
  if (prefix.empty() || prefix.back() == kPrefixEnd) return prefix;
  return prefix + kPrefixEnd;
}

std::vector<AnsiString> PrefixedTextures(const C3DModel& scene,
                                         const std::vector<SMaterialLine>& materials,
                                         const AnsiString& prefix) {
  std::vector<AnsiString> textures = scene.MaterialTextures();
  // The shorter list sets the limit: a material without a line keeps its texture unprefixed, and
  // surplus lines are ignored.
  for (std::size_t i = 0; i < textures.size() && i < materials.size(); ++i)
    if (materials[i].Prefixed) textures[i] = prefix + textures[i];
  return textures;
}

void CheckCityBuild(C3DModel& scene, const SCityBuildOptions& options) {
  const AnsiString prefix = CompletePrefix(options.Prefix);
  CheckSafeName(prefix, "prefix");
  const SCityFiles files(options.PsdlPath);
  const AnsiString& city = files.City;
  if (city.empty()) throw EUnsafeName("The city's street layout needs a file name.");
  CheckSafeName(city, "city name");
  // Every build makes the folder DIR + CITY, and the police maps go into race\CITY.
  CheckFolderName(city);
  CheckCityFiles(city, options);

  // In the order of the build's steps, so that the refusal is the one the build would meet.
  // Every build copies the source textures with the prefix.
  for (const STextureCopy& copy : TextureCopies(files.SourceTextures(), prefix, options.Materials))
    CheckCopiedFileName(copy.CopyName);
  // The prefixed names are kept in a separate list and handed to the checks. The scene's own
  // textures stay as they are, since Steps adds the prefix to them later.
  const std::vector<AnsiString> textures = PrefixedTextures(scene, options.Materials, prefix);
  if (options.CreatePSDL) CheckStreetLayout(scene, textures);
  CheckPackages(scene, options, files, prefix, textures);
  if (options.CreateInst) {
    CheckObjectList(scene, prefix);
    if (options.GenerateTrees) CheckTreePlanting(scene, prefix, options.TreeThreshold);
  }
  if (options.CreatePathset) CheckPropsPathset(scene, prefix);
  if (options.CreateDecals) CheckDecalsPathset(scene, textures);
}

SCityBuildResult BuildCity(C3DModel& scene, const SCityBuildOptions& options, IProgress* progress) {
  // A refusal throws here, before the build has emptied a folder or written a file.
  CheckCityBuild(scene, options);
  return CCityBuild(scene, options, progress).Run();
}

std::vector<AnsiString> CreatePKGFiles(C3DModel& scene, const AnsiString& geometryFolder,
                                       bool overwrite, IProgress* progress,
                                       const AnsiString& prefix, bool additionalBodies,
                                       bool autoBound) {
  std::vector<AnsiString> failures;
  const AnsiString folder = IncludeTrailingPathDelimiter(geometryFolder);
  // Records and reports at once, which is why the caller in Steps must not print these lines
  // again.
  const auto fail = [&](const AnsiString& text) {
    failures.push_back(text);
    ReportProgress(progress, text);
  };
  if (!ForceDirectories(folder)) fail("Could not create the folder " + ToDisplayPath(folder));
  // All props are lifted before the first export, lower siblings included, because a package also
  // takes in bodies from other meshes of the scene.
  for (CMesh* mesh : scene.Meshes)
    if (!mesh->Name().empty() && kLiftedKinds.find(mesh->Name()[0]) != std::string_view::npos)
      mesh->CenterY();

  // The name lookup is built once and shared by all the exports instead of being made anew for
  // each object.
  const CMeshNames names(scene);
  const int count = scene.Meshes.Count();
  for (int i = 0; i < count; ++i) {
    const AnsiString name = scene.Meshes[i]->Name();
    if (!IsHighDetailObject(name)) continue;
    // The number is the mesh's 0-based place among all meshes, so the lines may start at 0 and
    // skip numbers where a mesh is not exported.
    ReportProgress(progress, "Creating PKG file (" + IntToStr(i) + " of " + IntToStr(count) +
                                 ") : " + prefix + name + "...");
    if (!ExportObjectToPKG(scene, i, folder, overwrite, prefix, additionalBodies, autoBound,
                           &names)) {
      fail("Could not write " + ToDisplayPath(folder + prefix + name + ".pkg") + " or its bound");
    }
  }
  return failures;
}

AnsiString CityBuildSummary(const SCityBuildResult& result) {
  if (result.Succeeded()) return "Operation completed.";
  const std::size_t count = result.Failures.size();
  AnsiString text = "The city is not complete. " + IntToStr(static_cast<long long>(count)) +
                    " file(s) could not be written, copied or deleted:";
  for (std::size_t i = 0; i < count && i < kSummaryLines; ++i) text += "\n" + result.Failures[i];
  // With 12 failures ten are named and the last line says "... and 2 more"; with exactly ten there
  // is no such line.
  if (count > kSummaryLines)
    text += "\n... and " + IntToStr(static_cast<long long>(count - kSummaryLines)) +
            " more (see Messages).";
  return text;
}

}  // namespace quenby

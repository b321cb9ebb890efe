/*
 * Lays out a new city on disk: a fixed tree of folders, then one small file per format, each named
 * after the base name. The functions that return lines build the text without touching the disk,
 * and the writers pair that text with a path. CreateCityStructure ties them together and depends
 * on its order, because the files go into the "city", "tune" and "jpg" folders made by its earlier
 * steps. Failures travel as exceptions, so the first one ends the run and nothing is rolled back.
 */
#include "builder/citystructure.h"

#include <iterator>

#include "builder/safename.h"
#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "platform/paths.h"

namespace quenby {

namespace {

// The sub-folders of a city, in the order they are made; one of them is named after the base
// name, inside "city".
struct SSubfolder {
  const char* Name;
  bool PlusBaseName;
};
constexpr SSubfolder kSubfolders[] = {{"_texture", false}, {"bound", false},    {"city", false},
                                      {"city/", true},     {"geometry", false}, {"jpg", false},
                                      {"race", false},     {"texture", false},  {"tune", false}};

// Traffic that drives through a new city, and the share of each kind (the last reaches 1).
constexpr const char* kAmbientLines[] = {
    "va_bus_f 0.1 0",      "va_diesels_s 0.2 0", "va_largesuv_s 0.3 0", "va_wedelivertruck_f 0.4 0",
    "va_taxi_f 0.5 0",     "va_2siter_s 0.6 0",  "va_compact_s 0.7 0",  "va_smallsuv_s 0.8 0",
    "va_eurovan_f 0.85 0", "va_sedans_s 0.9 0",  "va_limo_f 0.95 0",    "va_bus_f 1.0 0"};
// Pedestrians in good weather, then in bad weather.
constexpr const char* kPedestrianLines[] = {"pedmodel_man pedmodel_woman",
                                            "pedmodel_man pedmodel_woman"};

void Save(const TStringList& lines, const AnsiString& path) { lines.SaveToFile(path); }

// Turns the boolean answer into an exception, so callers need no check. A folder that already
// exists counts as success, which lets a city be created over an old one.
void MakeFolder(const AnsiString& folder) {
  if (!ForceDirectories(folder))
    throw EFCreateError("Cannot create folder \"" + ToDisplayPath(folder) + "\"");
}

}  // namespace

std::vector<AnsiString> CityFolders(const AnsiString& cityPath, const AnsiString& baseName) {
  std::vector<AnsiString> folders{cityPath};
  // The parts are joined without adding a separator: "new/" and base name "b" give "new/city/b" at
  // index 4, right after its parent "new/city".
  for (const SSubfolder& sub : kSubfolders)
    folders.push_back(cityPath + sub.Name + (sub.PlusBaseName ? baseName : AnsiString()));
  return folders;
}

TStringList CityAimapLines() {
  TStringList lines{"[Speed Limit]",          "10.00", "", "[Ambients Drive On The Left]", "0", "",
                    "[Ambient Types/Density]"};
  // The count is taken from the table, here 12, so it stays in step with the lines below it when
  // one is added or removed.
  lines.Add(IntToStr(std::size(kAmbientLines)));
  for (const char* line : kAmbientLines) lines.Add(line);
  lines.Add("");
  lines.Add("[GoodWeatherPedName / BadWeatherPedName]");
  lines.Add(IntToStr(std::size(kPedestrianLines)));
  for (const char* line : kPedestrianLines) lines.Add(line);
  lines.Add("");
  lines.Add("[Traffic Lights]");
  lines.Add("sp_traflitsingle_ped_l sp_traflitsingle_ped_l");
  return lines;
}

TStringList CitySkyLines() { return {"sky_dome 0 0.95 0.005"}; }

TStringList CityCinfoLines(const AnsiString& cityName, const AnsiString& baseName) {
  return {"LocalizedName=" + cityName,
          "MapName=" + baseName,
          "RaceDir=" + baseName,
          "BlitzCount=0",
          "CircuitCount=0",
          "CheckpointCount=0",
          "BlitzNames=None",
          "CircuitNames=None",
          "CheckpointNames=None",
          "MustPlace=1",
          "UnlockGroup=1"};
}

void WriteCityAimap(const AnsiString& path) { Save(CityAimapLines(), path); }
void WriteCitySky(const AnsiString& path) { Save(CitySkyLines(), path); }
void WriteCityCinfo(const AnsiString& path, const AnsiString& cityName,
                    const AnsiString& baseName) {
  Save(CityCinfoLines(cityName, baseName), path);
}

void CreateCityStructure(const SNewCity& city, IProgress* console,
                         const TRoamImageWriter& writeRoamImage) {
  const AnsiString& base = city.BaseName;
  // An empty name would turn the files into bare extensions such as "city/.psdl".
  if (base.empty()) throw EUnsafeName("The city basename is empty.");
  CheckSafeName(base, "city basename");
  const AnsiString p = IncludeTrailingPathDelimiter(city.CityPath);
  const std::vector<AnsiString> folders = CityFolders(p, base);

  ReportProgress(console, "Creating base directory...");
  MakeFolder(folders.front());
  ReportProgress(console, "Creating subdirectories...");
  // Starts at 1 because entry 0 is the city folder itself, made above.
  for (std::size_t i = 1; i < folders.size(); ++i) MakeFolder(folders[i]);

  ReportProgress(console, "Creating PSDL file...");
  const AnsiString psdl = p + "city/" + base + ".psdl";
  // A default-constructed CPSDL is the empty layout. Its save reports failure by returning false,
  // so it is raised here to stop the run as the other steps do.
  if (!CPSDL().SaveToFile(psdl))
    throw EFCreateError("Cannot create file \"" + ToDisplayPath(psdl) + "\"");
  ReportProgress(console, "Creating AIMAP...");
  WriteCityAimap(p + "city/" + base + ".aimap");
  ReportProgress(console, "Creating SKY...");
  WriteCitySky(p + "city/" + base + ".sky");
  ReportProgress(console, "Creating CINFO...");
  WriteCityCinfo(p + "tune/" + base + ".cinfo", city.CityName, base);
  ReportProgress(console, "Creating ROAM Image...");
  // The callback must be set: an empty std::function would throw here, after the other files are
  // written.
  writeRoamImage(p + "jpg/" + base + "_roam.jpg", city.CityName);

  ReportProgress(console, "");
  ReportProgress(console, "Done");
}

}  // namespace quenby

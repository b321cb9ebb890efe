/*
 * Builds the paths of a city's files from the path of its PSDL file, purely by joining strings.
 * CityDirOf and CityNameOf split that path, and the other functions combine the two parts again.
 * They add no delimiter after the folder, so `cityDir` must end with one, as CityDirOf's answer
 * does.
 */
#include "mainwindow/cityfiles.h"

#include <array>

#include "platform/paths.h"

namespace quenby {

namespace {

constexpr std::size_t kPSDLExtensionLength = 5;  // ".psdl"

// A companion file is <city folder><before><city name><after>.
struct SLayerFileForm {
  const char* Before;
  const char* After;
};

// Indexed by the numeric value of TCityLayer, so the order here must follow the enumeration.
constexpr std::array<SLayerFileForm, 5> kLayerFiles = {{
    {"", ".inst"},
    {"", "\\props.pathset"},
    {"", "\\decals.pathset"},
    {"..\\race\\", "\\roam.aimap_p"},
    {"", "_bai.txt"},
}};

}  // namespace

AnsiString CityDirOf(const AnsiString& psdlFile) {
  return IncludeTrailingPathDelimiter(ExtractFilePath(psdlFile));
}

// Cuts five characters without comparing them: "sample.psdl" gives "sample", and a name of five
// characters or fewer gives an empty one.
AnsiString CityNameOf(const AnsiString& psdlFile) {
  const AnsiString name = ExtractFileName(psdlFile);
  return name.substr(0,
                     name.size() > kPSDLExtensionLength ? name.size() - kPSDLExtensionLength : 0);
}

AnsiString CityPSDLFile(const AnsiString& cityDir, const AnsiString& cityName) {
  return cityDir + cityName + ".psdl";
}

AnsiString CityBackupFile(const AnsiString& cityDir, const AnsiString& cityName) {
  return cityDir + cityName + ".bak";
}

AnsiString CityLayerFile(TCityLayer layer, const AnsiString& cityDir, const AnsiString& cityName) {
  const SLayerFileForm& form = kLayerFiles[static_cast<std::size_t>(layer)];
  // With folder "C:\city\" and name "sample", the fourth form gives
  // "C:\city\..\race\sample\roam.aimap_p".
  return cityDir + form.Before + cityName + form.After;
}

AnsiString GeometryDir(const AnsiString& cityDir) { return cityDir + "..\\geometry\\"; }

AnsiString PackageFile(const AnsiString& cityDir, const AnsiString& package) {
  return GeometryDir(cityDir) + package + ".pkg";
}

AnsiString BangerFile(const AnsiString& cityDir, const AnsiString& package) {
  return cityDir + "..\\tune\\banger\\" + package + ".dgBangerData";
}

TStringList TextureFolders(const AnsiString& cityDir) {
  return {cityDir + "..\\texture\\", cityDir + "..\\jpg\\", cityDir};
}

}  // namespace quenby

/*
 * Loads a city scene from a model file and sorts its meshes into lists by their names.
 * LoadCityScene empties the scene, reads the file, shortens the names and computes the normals.
 * SortSceneObjects asks SceneListOf where each mesh belongs and keeps the scene's order within
 * each list. Whole names such as "ROAD" are matched exactly, so names must have been cut by
 * FilterObjectNames before sorting. MissingBounds and SceneCountLines work from the lists.
 */
#include "builder/scenesort.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/modelimport.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

namespace quenby {

namespace {

// These count only with something after them: "CW5" is a street mesh, a bare "CW" is not.
constexpr std::array<std::string_view, 4> kStreetPrefixes = {"CW", "SW", "IS", "GT"};
constexpr std::array<std::string_view, 4> kStreetNames = {"SIDE", "ROAD", "ROADS", "GROUND"};
constexpr std::string_view kIgnoredPrefix = "IP";
constexpr std::string_view kIgnoredMark = "(ignored)";
constexpr std::string_view kDecal = "DECAL";
constexpr std::string_view kPolicePrefix = "COP";
constexpr std::string_view kModelKinds = "PTBR";
constexpr std::string_view kBodyLetters = "HMLVB";
constexpr char kLinkLetter = 'A';
constexpr char kPropLetter = 'B';
constexpr char kHighLetter = 'H';
constexpr char kBoundLetter = 'B';
constexpr std::size_t kShortestKnown = 3;
constexpr const char* k3dsExtension = ".3ds";
constexpr const char* kAseWarning = "Using ASE format is not recommended and not full supported";

// The text must not be empty, since front() reads its first character; SceneListOf checks the
// length beforehand.
bool OneOf(std::string_view text, std::string_view letters) {
  return letters.find(text.front()) != std::string_view::npos;
}

template <std::size_t N>
bool Among(std::string_view text, const std::array<std::string_view, N>& texts) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The decal's list line: it names the texture its first face wears.
AnsiString DecalLine(const C3DModel& scene, const CMesh& decal) {
  AnsiString texture;
  // A decal without faces, or whose material index lies outside the scene's materials, is listed
  // as "DECAL()".
  if (decal.FaceCount() > 0) {
    const int material = decal.Faces[0]->material;
    if (material >= 0 && material < scene.Materials.Count())
      texture = scene.Materials[material]->Texture;
  }
  return AnsiString(kDecal) + "(" + texture + ")";
}

}  // namespace

// The first test that fits decides, so the order matters: "ROAD" begins with a model letter, yet
// the street names are tried earlier. "BH12" passes both letter tests and goes to Objects, "TA01"
// goes to Links, and "TX01" ends as Unknown.
TSceneList SceneListOf(const AnsiString& name) {
  const std::string_view first2 = std::string_view(name).substr(0, 2);
  if (name.size() > 2 && Among(first2, kStreetPrefixes)) return TSceneList::PSDL;
  if (Among(name, kStreetNames)) return TSceneList::PSDL;
  if (first2 == kIgnoredPrefix) return TSceneList::PSDL;
  if (name == kDecal) return TSceneList::Objects;
  // A bare "COP" is not enough; it falls through to Unknown because "C" is no model letter.
  if (name.size() > kPolicePrefix.size() && StartsWith(name, kPolicePrefix))
    return TSceneList::Cops;
  // From here on the name has at least three characters, so reading its first two is in range.
  if (name.size() < kShortestKnown) return TSceneList::Unknown;
  if (!OneOf(name, kModelKinds)) return TSceneList::Unknown;
  if (OneOf(name.substr(1), kBodyLetters)) return TSceneList::Objects;
  if (name[1] == kLinkLetter) return TSceneList::Links;
  return TSceneList::Unknown;
}

SSceneLists SortSceneObjects(const C3DModel& scene) {
  SSceneLists lists;
  for (const CMesh* mesh : scene.Meshes) {
    const AnsiString& name = mesh->Name();
    switch (SceneListOf(name)) {
      case TSceneList::PSDL:
        // The mark is added to the list line only, as in "IP3(ignored)"; the mesh keeps its name.
        lists.PSDL.push_back(StartsWith(name, kIgnoredPrefix) ? name + AnsiString(kIgnoredMark)
                                                              : name);
        break;
      case TSceneList::Objects:
        lists.Objects.push_back(name == kDecal ? DecalLine(scene, *mesh) : name);
        break;
      case TSceneList::Links:
        lists.Links.push_back(name);
        break;
      case TSceneList::Unknown:
        lists.Unknown.push_back(name);
        break;
      case TSceneList::Cops:
        lists.Cops.push_back(name);
        break;
    }
  }
  return lists;
}

// For a line such as "BH12" the list must also hold "BB12", which is found by changing the second
// letter. Lines are returned as they stand, so one that occurs twice without its partner is
// reported twice.
std::vector<AnsiString> MissingBounds(const std::vector<AnsiString>& objects) {
  std::vector<AnsiString> missing;
  for (const AnsiString& line : objects) {
    if (line.size() < 2 || line[0] != kPropLetter || line[1] != kHighLetter) continue;
    AnsiString bound = line;
    bound[1] = kBoundLetter;
    const bool found = std::any_of(objects.begin(), objects.end(),
                                   [&](const AnsiString& other) { return SameText(other, bound); });
    if (!found) missing.push_back(line);
  }
  return missing;
}

void FilterObjectNames(C3DModel& scene) {
  for (CMesh* mesh : scene.Meshes) {
    // "ROAD_12" becomes "ROAD", so several meshes may share a name afterwards. A name that starts
    // with "_" becomes empty and sorts as Unknown.
    const auto cut = mesh->Name().find('_');
    if (cut != AnsiString::npos) mesh->SetName(mesh->Name().substr(0, cut));
  }
}

void FilterTextureNames(C3DModel& scene) {
  for (CMaterial* material : scene.Materials) {
    AnsiString& texture = material->Texture;
    const auto dot = texture.find_last_of('.');
    const auto folder = texture.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "maps.v2/wall" stays whole, while
    // "maps/wall.tga" becomes "maps/wall".
    if (dot != AnsiString::npos && (folder == AnsiString::npos || dot > folder))
      texture.resize(dot);
  }
}

void LoadCityScene(const AnsiString& path, C3DModel& scene, IProgress* progress) {
  // The old contents go before the file is read, so they are lost even if the load fails.
  scene.Materials.Clear();
  scene.Meshes.Clear();
  // The extension is compared in lower case, so ".3DS" fits too; a file with another extension is
  // read as ASE, after the warning.
  if (LowerCase(ExtractFileExt(path)) == k3dsExtension) {
    ReportProgress(progress, "Loading 3DS file (" + ExtractFileName(path) + ")...");
    LoadModelFrom3DS(path, scene);
  } else {
    ShowMessage(kAseWarning);
    ReportProgress(progress, "Loading ASE file (" + path + ")...");
    LoadModelFromASE(path, scene);
  }
  ReportProgress(progress, "Filtering objects names...");
  FilterObjectNames(scene);
  ReportProgress(progress, "Filtering textures names...");
  FilterTextureNames(scene);
  ReportProgress(progress, "Calculating normals...");
  scene.CalcNormals();
}

std::vector<AnsiString> SceneCountLines(const SSceneLists& lists, int materials) {
  const auto count = [](const std::vector<AnsiString>& list) {
    return IntToStr(static_cast<long long>(list.size()));
  };
  // The street list gets no line here, and materials come as a number because the lists hold only
  // mesh names.
  return {"Uniqe objects count: " + count(lists.Objects),
          "Links count: " + count(lists.Links),
          "Unknown objects count: " + count(lists.Unknown),
          "Materials count: " + IntToStr(materials),
          "Cop cars count: " + count(lists.Cops),
          "Done",
          ""};
}

}  // namespace quenby

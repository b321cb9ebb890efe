/*
 * Decides from a file's extension how it is shown, produces the lines of the text kinds, and
 * builds the ordered search paths for textures. BrowserFileKind picks the kind that
 * BrowserTextLines then turns into a dump or plain lines. The texture searches are driven by two
 * tables whose order is the order of preference.
 */
#include "tools/pkgbrowserfiles.h"

#include <array>
#include <string_view>
#include <utility>

#include "formats/bbndfile.h"
#include "formats/mtxfile.h"
#include "formats/terfile.h"
#include "platform/paths.h"

namespace quenby {

namespace {

// Extensions are written in lower case with their dot, because BrowserFileKind lowers the path's
// extension before comparing.
struct SExtensionKind {
  std::string_view Extension;
  TBrowserFileKind Kind;
};

using enum TBrowserFileKind;

// The game's text files among its data; all of them are shown line by line as they are.
constexpr SExtensionKind kExtensionKinds[] = {
    {".3ds", Scene3DS},   {".pkg", Package},        {".ter", TER},           {".bbnd", BBND},
    {".mtx", Mtx},        {".bnd", Text},           {".asnode", Text},       {".csv", Text},
    {".movie", Text},     {".asbirthrule", Text},   {".bkhudmap", Text},     {".info", Text},
    {".bkmirror", Text},  {".dgbangerdata", Text},  {".campovcs", Text},     {".camtrackcs", Text},
    {".vehcarsim", Text}, {".aivehicledata", Text}, {".vehcardamage", Text}, {".vehgyro", Text},
    {".vehstuck", Text},  {".aimap", Text},         {".aimap_p", Text},      {".opp", Text},
    {".reset", Text},     {".txt", Text},           {".ini", Text},          {".cinfo", Text},
    {".tga", Image},      {".jpg", Image},          {".tex", Image},
};

// A folder below or beside the base, and the endings tried in it, in order ("" is the name
// alone).
struct STextureFolder {
  std::string_view Folder;
  std::vector<std::string_view> Endings;
};

// Const rather than constexpr because the endings are vectors, which allocate. The empty ending
// lets a name that already carries its extension match as it is.
const std::array<STextureFolder, 6> kMaterialTextureFolders = {{
    {"", {".tex", ".tga", ".jpg", ""}},
    {"..\\texture\\", {".tex", ".tga", ""}},
    {"..\\jpg\\", {".jpg"}},
    {"texture\\", {".tex", ".tga", ""}},
    {"jpg\\", {".jpg"}},
    {"_texture\\", {".tex", ".tga", ""}},
}};

// Unlike the material search above, the model's own folder comes last here.
constexpr std::array<std::string_view, 6> kPreviewTextureFolders = {
    "..\\texture\\", "..\\jpg\\", "texture\\", "jpg\\", "_texture\\", ""};

TStringList TERDump(const AnsiString& path) {
  CTERFile ter;
  ter.LoadFromFile(path);  // a short file still shows the fields it held
  return ter.ToText();
}

TStringList BBNDDump(const AnsiString& path) {
  CBBNDFile bound;
  bound.LoadFromFile(path);  // likewise: the records before the damage are shown
  return bound.ToText();
}

// The loader fills its four vectors by reference, and MtxToText must get them in the same order.
TStringList MtxDump(const AnsiString& path) {
  CVertex3D minBound, maxBound, unknown, offset;
  LoadMtxFile(minBound, maxBound, unknown, offset, path);
  return MtxToText(minBound, maxBound, unknown, offset);
}

TStringList TextFileLines(const AnsiString& path) {
  TStringList lines;
  lines.LoadFromFile(path);
  return lines;
}

}  // namespace

TBrowserFileKind BrowserFileKind(const AnsiString& path) {
  const AnsiString extension = LowerCase(ExtractFileExt(path));
  for (const SExtensionKind& entry : kExtensionKinds)
    if (entry.Extension == extension) return entry.Kind;
  // An unlisted extension is no error; the file simply has nothing to show.
  return None;
}

TStringList BrowserTextLines(TBrowserFileKind kind, const AnsiString& path) {
  switch (kind) {
    case TER:
      return TERDump(path);
    case BBND:
      return BBNDDump(path);
    case Mtx:
      return MtxDump(path);
    case Text:
      return TextFileLines(path);
    // Scenes, packages and images have no text page here, so they give an empty list, as does
    // None.
    default:
      return {};
  }
}

TStringList PreviewTextureFolders(const AnsiString& modelFolder) {
  TStringList folders;
  for (std::string_view folder : kPreviewTextureFolders)
    folders.Add(modelFolder + AnsiString(folder));
  return folders;
}

// Builds all 15 paths without touching the disk. For base "C:\g\" and name "road" the list starts
// with "C:\g\road.tex", "C:\g\road.tga", "C:\g\road.jpg" and "C:\g\road", and only then goes on to
// "C:\g\..\texture\road.tex".
std::vector<AnsiString> MaterialTextureCandidates(const AnsiString& base, const AnsiString& name) {
  std::vector<AnsiString> candidates;
  for (const STextureFolder& folder : kMaterialTextureFolders)
    for (std::string_view ending : folder.Endings)
      candidates.push_back(base + AnsiString(folder.Folder) + name + AnsiString(ending));
  return candidates;
}

AnsiString FindMaterialTexture(const AnsiString& base, const AnsiString& name) {
  // The loop keeps the temporary list alive until it ends, so the match can be moved out instead
  // of copied. Stopping at the first hit makes the table order decide between several existing
  // files.
  for (AnsiString& candidate : MaterialTextureCandidates(base, name))
    if (FileExists(candidate)) return std::move(candidate);
  return "";
}

}  // namespace quenby

/*
 * Empties folders and copies textures by first listing a folder's plain files and then acting on
 * each one. TextureCopies decides the source and target names without touching a file, and
 * CopyTexturesWithPrefix carries out that same list, so a check made beforehand sees the names the
 * copy will use. Failures are collected as text lines and never stop a loop.
 */
#include "builder/buildfiles.h"

#include "platform/paths.h"

namespace quenby {

namespace {

constexpr const char* kAllFiles = "*.*";
constexpr const char* kNumberedTexture = "-0001";

// The plain files of a folder that a build may touch, in name order.
std::vector<AnsiString> PlainFiles(const AnsiString& folder) {
  std::vector<AnsiString> files;
  // IsPlainFile gets folder + name joined directly, so callers must pass the folder with its
  // trailing delimiter.
  for (AnsiString& name : ListFolder(folder, kAllFiles, TListKind::Files))
    if (!name.empty() && name.front() != '.' && IsPlainFile(folder + name))
      files.push_back(std::move(name));
  return files;
}

}  // namespace

std::vector<AnsiString> DeleteFilesInDir(const AnsiString& folder) {
  const AnsiString dir = IncludeTrailingPathDelimiter(folder);
  if (IsLink(dir)) return {"Not emptied: " + ToDisplayPath(dir) + " is a link to another folder"};
  std::vector<AnsiString> failures;
  for (const AnsiString& name : PlainFiles(dir))
    if (!DeleteFile(dir + name))
      failures.push_back("Could not delete " + ToDisplayPath(dir + name));
  return failures;
}

bool CopyFileOverwrite(const AnsiString& source, const AnsiString& destination) {
  return CopyFile(source, destination, false);
}

std::vector<STextureCopy> TextureCopies(const AnsiString& source, const AnsiString& prefix,
                                        const std::vector<SMaterialLine>& materials) {
  const AnsiString from = IncludeTrailingPathDelimiter(source);
  std::vector<STextureCopy> copies;
  for (const AnsiString& name : PlainFiles(from)) {
    // "Road.v2.TGA" gives base "road" and ext ".TGA"; a name without a dot is all base, with an
    // empty ext.
    const AnsiString base = LowerCase(name.substr(0, name.find('.')));
    const auto lastDot = name.find_last_of('.');
    const AnsiString ext = lastDot == AnsiString::npos ? AnsiString() : name.substr(lastDot);
    if (FileExists(from + base + kNumberedTexture + ext)) continue;

    bool matched = false;
    if (!base.empty())
      for (const SMaterialLine& line : materials) {
        // The line's texture must begin with the file's base, not the reverse: "road.tga" serves
        // both "road" and "road_wet". Two such lines may list the same copy twice, and the second
        // then replaces the first.
        if (!StartsWith(line.Texture, base)) continue;
        matched = true;
        copies.push_back({name, line.Prefixed ? prefix + name : name});
      }
    if (!matched) copies.push_back({name, prefix + name});
  }
  return copies;
}

std::vector<AnsiString> CopyTexturesWithPrefix(const AnsiString& source, const AnsiString& target,
                                               const AnsiString& prefix,
                                               const std::vector<SMaterialLine>& materials) {
  const AnsiString from = IncludeTrailingPathDelimiter(source);
  const AnsiString to = IncludeTrailingPathDelimiter(target);
  std::vector<AnsiString> failures;
  for (const STextureCopy& copy : TextureCopies(from, prefix, materials))
    if (!CopyFileOverwrite(from + copy.Name, to + copy.CopyName))
      failures.push_back("Could not copy " + ToDisplayPath(from + copy.Name) + " to " +
                         ToDisplayPath(to + copy.CopyName));
  return failures;
}

}  // namespace quenby

/*
 * Rebuilds a folder path from a stack of its parts, from which each ".." pops the latest.
 */
#include "mainwindow/normalizepath.h"

#include <vector>

#include "platform/paths.h"

namespace quenby::folderdisplay {

AnsiString NormalizePath(const AnsiString& path) {
  std::size_t start = 0;
  while (start < path.size() && IsPathDelimiter(path[start])) ++start;
  AnsiString result = path.substr(0, start);

  std::vector<AnsiString> parts;
  AnsiString part;
  const auto endPart = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    part.clear();
  };
  for (std::size_t i = start; i < path.size(); ++i) {
    if (IsPathDelimiter(path[i])) {
      endPart();
    } else {
      part += path[i];
    }
  }
  // Ends a last part that no separator closed: "C:\city\..\geometry" gives "C:\geometry\". After a
  // trailing separator the part is empty and adds nothing.
  endPart();

  for (const AnsiString& kept : parts) result += kept + '\\';
  return result;
}

}  // namespace quenby::folderdisplay

// The folder-wide tools for model packages and textures: stripping the lower-detail bodies and
// the references from every package of a folder, and checking the header of every TGA texture
// of a folder. Both work through the folder's files in name order.
#pragma once

#include <vector>

#include "formats/pkgfile.h"
#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

// Which entries of a package go.
struct SBodiesToRemove {
  bool M = true;
  bool L = true;
  bool VL = true;
  bool References = false;
};

// Removes the chosen entries: a lower body ("m", "l", "vl", names compared lower-cased) only
// after the high-detail body "h", since the game reads the bodies that follow it as its lower
// details; the references entry wherever it stands. Answers the number of entries removed.
int RemoveBodies(CPKG& package, const SBodiesToRemove& choice);

struct SRemoveBodiesReport {
  int Removed = 0;  // entries removed from the packages that were written back
  // "<name> -> <reason>" for each package that was left as it was.
  std::vector<AnsiString> Untouched;
};

// Every "*.pkg" of `folder` (ending in a separator), each reported to `progress` as
// "Optimizing <name>..." and written back whether or not anything was removed. A package that
// cannot be read whole, or whose new form cannot be written, is left as it was and named.
SRemoveBodiesReport RemoveBodiesInFolder(const AnsiString& folder, const SBodiesToRemove& choice,
                                         IProgress& progress);
// The message that ends the command: "<n> additional bodies or references were removed", then
// the packages left as they were.
AnsiString RemoveBodiesSummary(const SRemoveBodiesReport& report);

// Checks every "*.tga" of `folder` (ending in a separator) whose name does not begin with '.',
// and answers the message: "No TGA files found", "All(<n>) TGA files are OK." or
// "Incorrect TGA files:\n" with one "<name> -> <problem>\n" line per file that fails, a file
// that cannot be opened included.
AnsiString ValidateTGAFolder(const AnsiString& folder);

}  // namespace quenby

// Names from a scene (object names, the texture and object prefix, a city's name) become parts
// of file names. A name that holds a path separator or a drive, or that is "." or "..", would
// put a file somewhere else than the folder it was meant for, so every generator checks the
// names it joins to a folder before it writes anything.
#pragma once

#include <string_view>

#include "platform/exceptions.h"

namespace quenby {

// A name that cannot become part of a file name. It is a creation failure: the file it would
// name is not made.
class EUnsafeName : public EFCreateError {
 public:
  using EFCreateError::EFCreateError;
};

// True when `name` joined to a folder stays inside that folder: no separator of either system,
// no drive colon, no control character, and not "." or "..". An empty name is safe: it adds
// nothing to the path.
bool IsSafeName(std::string_view name);

// Raises EUnsafeName when a file named `fileName` (no folder) could not be saved: when it is
// longer than kMaxSavedNameBytes (savefile.h).
void CheckSavedFileName(std::string_view fileName);

// Raises EUnsafeName when a folder named `folderName` (no parent) could not be made: when it
// is longer than kMaxFileNameBytes (savefile.h).
void CheckFolderName(std::string_view folderName);

// Raises EUnsafeName when a file copied under the name `fileName` (no folder) could not be
// made: a copy goes straight to its name, so it may take all of kMaxFileNameBytes.
void CheckCopiedFileName(std::string_view fileName);

// Raises EUnsafeName when `name` is not safe, with a message that names it; `what` says what
// the name is ("object", "prefix", ...).
void CheckSafeName(std::string_view name, std::string_view what);

}  // namespace quenby

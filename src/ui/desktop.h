// Handing a web address, a mail address or a folder to the desktop, which opens it with the
// user's own programs.
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// Opens a link ("https://...", "mailto:...") with the user's program for it.
bool OpenLink(const AnsiString& link);
// Shows a folder in the user's file manager.
bool ExploreFolder(const AnsiString& folder);

}  // namespace quenby

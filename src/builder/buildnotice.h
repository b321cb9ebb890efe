// What a generator tells the user when it leaves something out or refuses a file: a line in the
// build's progress memo when it runs inside a build, otherwise a message box.
#pragma once

#include "platform/ansistring.h"
#include "platform/progress.h"

namespace quenby {

void TellUser(IProgress* progress, const AnsiString& text);

}  // namespace quenby

// The route-map compiler: turns a city's road-network text ("_bai.txt") into the ".bai" route
// map that the game's traffic drives on, and writes a log of everything it read and computed.
//
// Its callers learn only whether it worked; every reason is in the log, which they point the
// user at. The log is written whenever the text could be opened; the route map only when the
// text is a whole road network and every byte of it was written, so a failed compile never
// loses the route map that was there.
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// Compiles `input` into `output`, logging to `log`; true on success.
bool GenerateBai(const AnsiString& input, const AnsiString& output, const AnsiString& log);

// The same with plain paths: 1 on success, 0 on every failure.
int CompileBai(const char* input, const char* output, const char* log);

}  // namespace quenby

// Compiling a route map outside the city build: from a hand-written road-network text, or from
// a street layout that is first turned into one. Both work on files only. The files beside the
// route map are named from it: its base is the path less its last four characters (".bai"),
// the log is base + "_log.txt" and the road-network text made from a layout base + "_bai.txt".
#pragma once

#include "platform/ansistring.h"

namespace quenby {

// What the road-network text made from a street layout holds.
struct SRoadTextSettings {
  bool DeadEnds = true;          // roads with only one end at an intersection too
  bool WithoutSidewalks = true;  // roads without sidewalks too
  bool ByBlockType = false;      // intersections by their block type, else by a crosswalk
};

struct SRouteMapFiles {
  AnsiString Base;
  AnsiString Log;
  AnsiString RoadText;
};
SRouteMapFiles RouteMapFiles(const AnsiString& routeMap);

// The messages that tell how a compile went.
inline constexpr const char* kRouteMapDone =
    "BAI file was succesful generated.\nCheck _log.txt for details";
inline constexpr const char* kRouteMapFailed =
    "Error duirng BAI file generating.\nCheck _log.txt for details";
const char* RouteMapMessage(bool compiled);

// Compiles `roadText` into `routeMap`, logging beside the route map; true on success.
bool CompileRouteMapFromText(const AnsiString& roadText, const AnsiString& routeMap);

enum class TRouteMapResult { Compiled, CompileFailed, LayoutUnreadable };

// Reads the layout, joins its road strips, writes the road-network text beside the route map
// (replacing one of that name) and compiles it. A layout that cannot be read whole gives no
// text and no compile: a route map of part of a city would send the traffic astray. Raises
// what the text export raises (a block without its block type, a layout too large for the
// text's road numbers, a text that cannot be written).
TRouteMapResult CompileRouteMapFromLayout(const AnsiString& psdl, const AnsiString& routeMap,
                                          const SRoadTextSettings& settings);

}  // namespace quenby

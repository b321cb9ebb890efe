/*
 * Compiles a route map either from a road-network text or from a street layout that is first
 * written out as such a text. Both ways end in GenerateBai and take the names of the files beside
 * the route map from RouteMapFiles, so the log lies in the same place whichever way was taken.
 */
#include "builder/routemapcommands.h"

#include "builder/genbai.h"
#include "formats/psdlfile.h"

namespace quenby {

namespace {

constexpr std::size_t kRouteMapExtension = 4;  // ".bai"

}  // namespace

SRouteMapFiles RouteMapFiles(const AnsiString& routeMap) {
  SRouteMapFiles files;
  // The length test keeps the unsigned subtraction from wrapping: a path of four characters or
  // fewer gives an empty base.
  files.Base = routeMap.substr(
      0, routeMap.size() > kRouteMapExtension ? routeMap.size() - kRouteMapExtension : 0);
  files.Log = files.Base + "_log.txt";
  files.RoadText = files.Base + "_bai.txt";
  return files;
}

const char* RouteMapMessage(bool compiled) { return compiled ? kRouteMapDone : kRouteMapFailed; }

bool CompileRouteMapFromText(const AnsiString& roadText, const AnsiString& routeMap) {
  return GenerateBai(roadText, routeMap, RouteMapFiles(routeMap).Log);
}

TRouteMapResult CompileRouteMapFromLayout(const AnsiString& psdl, const AnsiString& routeMap,
                                          const SRoadTextSettings& settings) {
  CPSDL layout;
  // This returns ahead of the text export, so a road text from an earlier run is not replaced.
  if (!layout.LoadFromFile(psdl) || !layout.ReadWhole()) return TRouteMapResult::LayoutUnreadable;
  layout.JoinStrips();
  const SRouteMapFiles files = RouteMapFiles(routeMap);
  layout.ExportRoadText(files.RoadText, settings.DeadEnds, settings.WithoutSidewalks,
                        settings.ByBlockType);
  return GenerateBai(files.RoadText, routeMap, files.Log) ? TRouteMapResult::Compiled
                                                          : TRouteMapResult::CompileFailed;
}

}  // namespace quenby

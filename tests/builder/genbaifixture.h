// A small road network written by hand in the form the street layout's road-network export
// writes, and a helper that compiles a text and collects what the compile left behind.
#pragma once

#include <string>
#include <vector>

#include "builder/genbai.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby::test {

// Three intersections: road 1 runs from intersection 1 to 2 over three sections whose curbs
// shift by (4, 0, 3) each section; road 2 from 2 to 3 has one section, no left lane and two
// right lanes; road 3 starts at a dead end and reaches 3 over two sections, with four right
// lanes and one left lane.
inline const std::string kTownText =
    "nRoads: 3\r\n"
    "nIntersections: 3\r\n"
    "nBlocks: 6\r\n"
    "\r\n"
    "Road 1 {\r\n"
    "  Blocks: 1 2\r\n"
    "  Settings: 0 0.0 15.0\r\n"
    "\r\n"
    "  RightLanes: 1\r\n"
    "  RightTrams: 0\r\n"
    "  RightTrains: 0\r\n"
    "  RightUnknown0: 1\r\n"
    "  RightUnknown1: 0\r\n"
    "\r\n"
    "  LeftLanes: 1\r\n"
    "  LeftTrams: 0\r\n"
    "  LeftTrains: 0\r\n"
    "  LeftUnknown0: 1\r\n"
    "  LeftUnknown1: 0\r\n"
    "\r\n"
    "  EndIntersection: 2\r\n"
    "  EndSettings: 52685 1 1\r\n"
    "  EndTrafficLight: 4 0.25 -2\r\n"
    "                   8 0.25 1\r\n"
    "\r\n"
    "  StartIntersection: 1\r\n"
    "  StartSettings: 52685 1 0\r\n"
    "  StartTrafficLight: 4 0.25 8\r\n"
    "                     0 0.25 5\r\n"
    "\r\n"
    "  Sections: 3\r\n"
    "    0 0.25 -5\r\n"
    "    0 0 -3\r\n"
    "    0 0 3\r\n"
    "    0 0.25 5\r\n"
    "    4 0.25 -2\r\n"
    "    4 0 0\r\n"
    "    4 0 6\r\n"
    "    4 0.25 8\r\n"
    "    8 0.25 1\r\n"
    "    8 0 3\r\n"
    "    8 0 9\r\n"
    "    8 0.25 11\r\n"
    "}\r\n"
    "\r\n"
    "Road 2 {\r\n"
    "  Blocks: 1 4\r\n"
    "  Settings: 0 0.0 15.0\r\n"
    "\r\n"
    "  RightLanes: 2\r\n"
    "  RightTrams: 0\r\n"
    "  RightTrains: 0\r\n"
    "  RightUnknown0: 1\r\n"
    "  RightUnknown1: 0\r\n"
    "\r\n"
    "  LeftLanes: 0\r\n"
    "  LeftTrams: 0\r\n"
    "  LeftTrains: 0\r\n"
    "  LeftUnknown0: 1\r\n"
    "  LeftUnknown1: 0\r\n"
    "\r\n"
    "  EndIntersection: 3\r\n"
    "  EndSettings: 52685 1 1\r\n"
    "  EndTrafficLight: 15 0 14\r\n"
    "                   15 0 16\r\n"
    "\r\n"
    "  StartIntersection: 2\r\n"
    "  StartSettings: 52685 1 0\r\n"
    "  StartTrafficLight: 12 1 14\r\n"
    "                     12 1 12\r\n"
    "\r\n"
    "  Sections: 1\r\n"
    "    16 0.2 14\r\n"
    "    15 0 14\r\n"
    "    12 1 14\r\n"
    "    11 1.2 14\r\n"
    "}\r\n"
    "\r\n"
    "Road 3 {\r\n"
    "  Blocks: 2 6 5\r\n"
    "  Settings: 2 0.5 20.0\r\n"
    "\r\n"
    "  RightLanes: 4\r\n"
    "  RightTrams: 1\r\n"
    "  RightTrains: 2\r\n"
    "  RightUnknown0: 3\r\n"
    "  RightUnknown1: 4\r\n"
    "\r\n"
    "  LeftLanes: 1\r\n"
    "  LeftTrams: 5\r\n"
    "  LeftTrains: 6\r\n"
    "  LeftUnknown0: 7\r\n"
    "  LeftUnknown1: 8\r\n"
    "\r\n"
    "  EndIntersection: 3\r\n"
    "  EndSettings: 52685 1 0\r\n"
    "  EndTrafficLight: 28 0 20\r\n"
    "                   28 0 26\r\n"
    "\r\n"
    "  StartIntersection: 0\r\n"
    "  StartSettings: 52685 1 0\r\n"
    "  StartTrafficLight: 20 0 26\r\n"
    "                     20 0 20\r\n"
    "\r\n"
    "  Sections: 2\r\n"
    "    20 0.25 19\r\n"
    "    20 0 20\r\n"
    "    20 0 26\r\n"
    "    20 0.25 27\r\n"
    "    28 0.25 19\r\n"
    "    28 0 20\r\n"
    "    28 0 26\r\n"
    "    28 0.25 27\r\n"
    "}\r\n"
    "\r\n"
    "Intersection 1 {\r\n"
    "  Block: 1\r\n"
    "  Center: -4 0 -3\r\n"
    "  Roads: 1 1\r\n"
    "}\r\n"
    "\r\n"
    "Intersection 2 {\r\n"
    "  Block: 3\r\n"
    "  Center: 13.5 0.5 8\r\n"
    "  Roads: 2 2 1\r\n"
    "}\r\n"
    "\r\n"
    "Intersection 3 {\r\n"
    "  Block: 5\r\n"
    "  Center: 32 0 23\r\n"
    "  Roads: 2 3 2\r\n"
    "}\r\n"
    "\r\n";

// What one compile left: its answer, the route map's bytes (empty when there is none) and the
// log's lines (empty when there is none).
struct CompileOutcome {
  bool ok = false;
  Bytes routeMap;
  std::vector<std::string> log;
  std::string LastLogLine() const { return log.empty() ? std::string() : log.back(); }
};

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

inline CompileOutcome CompileText(const TempDir& dir, const std::string& text) {
  const AnsiString input = dir / "town_bai.txt";
  const AnsiString output = dir / "town.bai";
  const AnsiString log = dir / "town_log.txt";
  WriteText(input, text);
  CompileOutcome outcome;
  outcome.ok = GenerateBai(input, output, log);
  if (FileExists(output)) outcome.routeMap = ReadBytes(output);
  if (FileExists(log)) outcome.log = SplitLines(ReadText(log));
  return outcome;
}

}  // namespace quenby::test

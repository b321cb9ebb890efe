// The route map in memory: the records that one compile fills from the road-network text and
// then completes with the lane geometry, and that the ".bai" writer puts out field by field.
// Every number has the width that the ".bai" file gives it (see genbaiwriter.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/vertex3d.h"

namespace quenby {

// The words that fill the not-yet-computed part of a side's `unknown` table; the game's own
// route maps hold them there.
constexpr std::uint32_t kBaiUnknownPattern = 0xCDCDCDCDu;
// A side's `unknown` table holds this many words more than the side has lanes.
constexpr int kBaiUnknownExtraWords = 11;
// The value of an intersection field that names no intersection (a dead end).
constexpr std::int32_t kBaiNoIntersection = -1;

// The traffic light at one end of a road: where it stands and where it faces.
struct SBaiTrafficLight {
  CVertex3D position;
  CVertex3D orientation;
};

// One side of a road: its lanes and edges as read, and what the geometry derives from them.
struct SBaiRoadSide {
  std::uint16_t lanes = 0;
  std::uint16_t trams = 0;
  std::uint16_t trains = 0;
  std::uint16_t unknown0 = 0;
  std::uint16_t unknown1 = 0;
  // One point per section: the outer edge of the side's sidewalk and the edge of the roadway.
  std::vector<CVertex3D> outerEdge;
  std::vector<CVertex3D> curb;

  // Derived. Lane tables are indexed [lane][section].
  std::vector<std::vector<float>> lanesDistances;
  std::vector<float> distance;
  std::vector<std::uint32_t> unknown;
  std::vector<std::vector<CVertex3D>> lanesVertices;
  std::vector<CVertex3D> sidewalkCenter;
};

// One road of the network, from its start intersection to its end intersection.
struct SBaiRoad {
  // The road's number - 1.
  std::uint16_t index = 0;
  std::uint16_t sectionCount = 0;
  std::uint16_t settings0 = 0;
  float settings1 = 0;
  float settings2 = 0;
  // Block numbers as the text gives them.
  std::uint16_t blockCount = 0;
  std::vector<std::uint16_t> blocks;
  SBaiRoadSide right;
  SBaiRoadSide left;

  // Intersection numbers - 1; kBaiNoIntersection at a dead end.
  std::int32_t endIntersection = kBaiNoIntersection;
  std::uint16_t endSettings0 = 0;
  std::uint32_t endSettings1 = 0;
  std::uint32_t endSettings2 = 0;
  SBaiTrafficLight endTrafficLight;
  std::int32_t startIntersection = kBaiNoIntersection;
  std::uint16_t startSettings0 = 0;
  std::uint32_t startSettings1 = 0;
  std::uint32_t startSettings2 = 0;
  SBaiTrafficLight startTrafficLight;

  // Derived, one entry per section.
  std::vector<float> centralDistance;
  std::vector<CVertex3D> center;
  std::vector<CVertex3D> xOrientation;
  std::vector<CVertex3D> yOrientation;
  std::vector<CVertex3D> zOrientation;
  std::vector<CVertex3D> zOrientationFromX;
};

// One intersection: where it lies and which roads meet there.
struct SBaiIntersection {
  // The intersection's number - 1.
  std::uint16_t index = 0;
  std::uint16_t block = 0;
  CVertex3D center;
  std::uint16_t roadCount = 0;
  // Road numbers - 1.
  std::vector<std::uint32_t> roads;
};

// The whole route map of one compile.
struct SBaiMap {
  std::array<char, 4> magic{'C', 'A', 'I', '1'};
  std::uint16_t intersectionCount = 0;
  std::uint16_t roadCount = 0;
  // Road number N at N - 1, intersection number N at N - 1.
  std::vector<SBaiRoad> roads;
  std::vector<SBaiIntersection> intersections;
  // The street layout's block count + 2.
  std::uint32_t blockEntryCount = 0;
};

}  // namespace quenby

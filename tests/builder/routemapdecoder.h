// The tests' own reader of ".bai" route maps, written from the file layout alone so that the
// compiler's output is checked field by field against an independent decoding.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/vertex3d.h"
#include "support/files.h"

namespace quenby::test {

// One side of a road. The inner lists hold one entry per cross-section and the outer ones one per
// lane; unknown holds lanes + 11 words whatever the number of sections.
struct DecodedSide {
  std::uint16_t lanes = 0, trams = 0, trains = 0, unknown0 = 0, unknown1 = 0;
  std::vector<std::vector<float>> lanesDistances;
  std::vector<float> distance;
  std::vector<std::uint32_t> unknown;
  std::vector<std::vector<CVertex3D>> lanesVertices;
  std::vector<CVertex3D> sidewalkCenter, curb, outerEdge;
};

// Fixed in size: 4 + 2 + 4 + 4 + 6 * 4 = 38 bytes in the file.
struct DecodedEnd {
  std::int32_t intersection = 0;
  std::uint16_t settings0 = 0;
  std::uint32_t settings1 = 0, settings2 = 0;
  std::array<float, 6> trafficLight{};
};

// Members stand in file order, which puts the right side before the left and the end before the
// start.
struct DecodedRoad {
  std::uint16_t index = 0, sectionCount = 0, settings0 = 0, blockCount = 0;
  std::vector<std::uint16_t> blocks;
  float settings1 = 0, settings2 = 0;
  DecodedSide right, left;
  std::vector<float> centralDistance;
  std::vector<CVertex3D> center, xOrientation, yOrientation, zOrientation, zOrientationFromX;
  DecodedEnd end, start;
};

// Takes 18 bytes plus 4 for each road: two u16, a point of three floats, and the u16 count.
struct DecodedIntersection {
  std::uint16_t index = 0, block = 0;
  CVertex3D center;
  std::uint16_t roadCount = 0;
  std::vector<std::uint32_t> roads;
};

struct DecodedRouteMap {
  std::string magic;
  std::uint16_t intersectionCount = 0, roadCount = 0;
  std::vector<DecodedRoad> roads;
  std::vector<DecodedIntersection> intersections;
  std::uint32_t blockEntryCount = 0;
  // Both block tables as u16 words.
  std::array<std::vector<std::uint16_t>, 2> blockTables;
  // True when every field could be read and nothing followed.
  bool whole = false;
};

// Reads fields one after another from bytes it does not own, so the buffer must outlive the
// cursor. A read that does not fit returns zero, leaves the position alone and sets overrun_.
// Nothing clears that flag, so decoders can read on and check it later.
class RouteMapCursor {
 public:
  explicit RouteMapCursor(const Bytes& bytes) : bytes_(bytes) {}
  template <class T>
  T Get() {
    T value{};
    if (at_ + sizeof(T) > bytes_.size()) {
      overrun_ = true;
      return value;
    }
    // Fields follow each other without padding, so at_ may not be aligned for T; copying avoids a
    // misaligned access.
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));  // the tests run little-endian
    at_ += sizeof(T);
    return value;
  }
  CVertex3D Point() {
    // Declarators are evaluated left to right. Three Get calls passed straight as constructor
    // arguments would have no fixed order and could swap the coordinates.
    const float x = Get<float>(), y = Get<float>(), z = Get<float>();
    return CVertex3D(x, y, z);
  }
  template <class T>
  std::vector<T> Many(std::size_t count) {
    std::vector<T> values;
    // Counts come from the file and may be far too large, so the loop ends at the first overrun.
    // The failed read is still stored: five values asked for with two left give two values and a
    // zero.
    for (std::size_t i = 0; i < count && !overrun_; ++i) values.push_back(Get<T>());
    return values;
  }
  std::vector<CVertex3D> Points(std::size_t count) {
    std::vector<CVertex3D> points;
    // A point cut in the middle keeps the coordinates that were read and has zero for the rest.
    for (std::size_t i = 0; i < count && !overrun_; ++i) points.push_back(Point());
    return points;
  }
  // False for leftover bytes as well as for missing ones.
  bool AtEndWhole() const { return !overrun_ && at_ == bytes_.size(); }
  bool Overrun() const { return overrun_; }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
  bool overrun_ = false;
};

// Sizes depend on lanes and sections alone; trams and trains add no data. Two lanes and three
// sections take 10 + 24 + 12 + 52 + 72 + 108 = 278 bytes.
inline DecodedSide DecodeSide(RouteMapCursor& in, std::size_t sections) {
  DecodedSide side;
  side.lanes = in.Get<std::uint16_t>();
  side.trams = in.Get<std::uint16_t>();
  side.trains = in.Get<std::uint16_t>();
  side.unknown0 = in.Get<std::uint16_t>();
  side.unknown1 = in.Get<std::uint16_t>();
  for (int k = 0; k < side.lanes; ++k) side.lanesDistances.push_back(in.Many<float>(sections));
  side.distance = in.Many<float>(sections);
  side.unknown = in.Many<std::uint32_t>(side.lanes + 11u);
  for (int k = 0; k < side.lanes; ++k) side.lanesVertices.push_back(in.Points(sections));
  side.sidewalkCenter = in.Points(sections);
  side.curb = in.Points(sections);
  side.outerEdge = in.Points(sections);
  return side;
}

inline DecodedEnd DecodeEnd(RouteMapCursor& in) {
  DecodedEnd end;
  end.intersection = in.Get<std::int32_t>();
  end.settings0 = in.Get<std::uint16_t>();
  end.settings1 = in.Get<std::uint32_t>();
  end.settings2 = in.Get<std::uint32_t>();
  for (float& value : end.trafficLight) value = in.Get<float>();
  return end;
}

inline DecodedRouteMap DecodeRouteMap(const Bytes& bytes) {
  RouteMapCursor in(bytes);
  DecodedRouteMap map;
  // Missing bytes are read as '\0', so magic has four characters even for an empty file.
  for (int c = 0; c < 4; ++c) map.magic.push_back(in.Get<char>());
  map.intersectionCount = in.Get<std::uint16_t>();
  map.roadCount = in.Get<std::uint16_t>();
  // The road in which the data ran out is still added, so after an overrun roads may be shorter
  // than roadCount and its last entry partly zero.
  for (int r = 0; r < map.roadCount && !in.Overrun(); ++r) {
    DecodedRoad road;
    road.index = in.Get<std::uint16_t>();
    road.sectionCount = in.Get<std::uint16_t>();
    road.settings0 = in.Get<std::uint16_t>();
    road.blockCount = in.Get<std::uint16_t>();
    road.blocks = in.Many<std::uint16_t>(road.blockCount);
    road.settings1 = in.Get<float>();
    road.settings2 = in.Get<float>();
    const std::size_t sections = road.sectionCount;
    road.right = DecodeSide(in, sections);
    road.left = DecodeSide(in, sections);
    road.centralDistance = in.Many<float>(sections);
    road.center = in.Points(sections);
    road.xOrientation = in.Points(sections);
    road.yOrientation = in.Points(sections);
    road.zOrientation = in.Points(sections);
    road.zOrientationFromX = in.Points(sections);
    road.end = DecodeEnd(in);
    road.start = DecodeEnd(in);
    map.roads.push_back(std::move(road));
  }
  for (int i = 0; i < map.intersectionCount && !in.Overrun(); ++i) {
    DecodedIntersection intersection;
    intersection.index = in.Get<std::uint16_t>();
    intersection.block = in.Get<std::uint16_t>();
    intersection.center = in.Point();
    intersection.roadCount = in.Get<std::uint16_t>();
    intersection.roads = in.Many<std::uint32_t>(intersection.roadCount);
    map.intersections.push_back(std::move(intersection));
  }
  map.blockEntryCount = in.Get<std::uint32_t>();
  // The first entry is one word, each further one a word plus one per road: 5 entries and 12 roads
  // give 1 + 4 * 13 = 53 words per table. Zero entries are handled apart because the unsigned
  // subtraction would wrap round.
  const std::size_t tableWords =
      map.blockEntryCount == 0 ? 1
                               : 1 + (map.blockEntryCount - 1) * (1 + std::size_t{map.roadCount});
  for (auto& table : map.blockTables) table = in.Many<std::uint16_t>(tableWords);
  // Has to follow both tables, as it asks whether the last read ended exactly at the last byte.
  map.whole = in.AtEndWhole();
  return map;
}

}  // namespace quenby::test

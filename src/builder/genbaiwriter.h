// The ".bai" route map that the game's traffic drives on.
//
// All numbers little-endian, no padding; f32 is an IEEE single, a point three f32 x, y, z.
//   header       "CAI1", u16 intersectionCount, u16 roadCount
//   roadCount road records, in table order (S sections, B blocks, R and L the lanes right/left):
//     u16 index, u16 sectionCount, u16 settings0, u16 blockCount, B x u16 blocks,
//     f32 settings1, f32 settings2,
//     right side: u16 lanes, trams, trains, unknown0, unknown1; R x S f32 lanesDistances
//       (lane by lane); S f32 distance; R + 11 u32 unknown; R x S points lanesVertices;
//       S points sidewalkCenter; S points curb; S points outerEdge
//     left side: the same with L
//     S f32 centralDistance; S points each: center, xOrientation, yOrientation, zOrientation,
//       zOrientationFromX
//     end: i32 intersection, u16 settings0, u32 settings1, u32 settings2, 6 f32 traffic light
//     start: the same
//     = 200 + 2B + 144 S + 16 (L + R) S + 4 (L + R) bytes
//   intersectionCount intersection records, in table order:
//     u16 index, u16 block, point center, u16 roadCount, roadCount x u32 road index (18 + 4n)
//   u32 blockEntryCount, then two identical block tables, each: u16 0, then
//     blockEntryCount - 1 entries of u16 roadCount and the u16 index of every road
#pragma once

#include <cstdint>
#include <limits>

#include "builder/genbaimap.h"
#include "platform/ansistring.h"
#include "platform/files.h"

namespace quenby {

// The largest route map that is written: the most that a 32-bit file offset addresses.
constexpr std::uint64_t kMaxBaiFileSize = std::numeric_limits<std::int32_t>::max();

// Byte counts, in 64 bits so that counts beyond reason show as sizes and never wrap. They need
// only what the text gives (counts), not the computed tables.
std::uint64_t BaiRoadRecordSize(const SBaiRoad& road);
std::uint64_t BaiIntersectionRecordSize(const SBaiIntersection& intersection);
std::uint64_t BaiBlockTableSize(const SBaiMap& map);
std::uint64_t BaiFileSize(const SBaiMap& map);

// Empty when the map fits a route map of at most kMaxBaiFileSize bytes; else what does not fit.
AnsiString BaiSizeError(const SBaiMap& map);

// Writes the computed map; false at the first write that fails.
bool WriteBaiMap(const SBaiMap& map, TFileStream& stream);

}  // namespace quenby

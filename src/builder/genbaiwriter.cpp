/*
 * Turns a computed SBaiMap into the byte layout described in genbaiwriter.h, and works out its
 * size beforehand from the counts alone. WriteBaiMap sends the header, the road records and the
 * intersection records through one reused CRecordBuffer, one stream write per record, and leaves
 * the two block tables to WriteBlockTables. The size functions repeat the layout of the Put
 * functions as arithmetic, so a field added to one side must be added to the other. WriteBaiMap
 * does not ask BaiSizeError itself: a caller that wants the refusal has to ask before writing.
 */
#include "builder/genbaiwriter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "formats/exactio.h"

namespace quenby {

namespace {

constexpr std::uint64_t kHeaderSize = 8;
// Index and three more u16 (8), two floats (8), two sides of five u16 and eleven u32 (2 x 54), two
// ends of 38 bytes: 8 + 8 + 108 + 76 = 200.
constexpr std::uint64_t kRoadFixedSize = 200;
// Each side has one float and three points per section (40), the middle one float and five points
// (64): 2 x 40 + 64 = 144.
constexpr std::uint64_t kRoadBytesPerSection = 144;
// One float of lanesDistances and one point of lanesVertices.
constexpr std::uint64_t kRoadBytesPerLaneSection = 16;
// The part of a side's unknown list that grows with its lanes, one u32 each; the other eleven are
// in the fixed size.
constexpr std::uint64_t kRoadBytesPerLane = 4;
constexpr std::uint64_t kIntersectionFixedSize = 18;
constexpr std::uint64_t kBlockEntryCountSize = 4;
constexpr int kBlockTables = 2;
// Block tables are written in pieces of about this size: whole entries, one write each.
constexpr std::size_t kBlockChunkBytes = 1 << 20;
// Most records fit without growing the buffer.
constexpr std::size_t kInitialCapacity = 4096;

// Little-endian fields appended to one buffer, so that a record is one write.
class CRecordBuffer {
 public:
  CRecordBuffer() { bytes_.reserve(kInitialCapacity); }

  // The argument's type sets the width in the file: a uint16_t takes two bytes, an int four.
  // Changing the type of a map field therefore moves everything after it.
  template <class T>
  void Put(T value) {
    static_assert(std::is_arithmetic_v<T>);
    const T raw = detail::FromLittleEndian(value);
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof raw);
    std::memcpy(bytes_.data() + at, &raw, sizeof raw);
  }
  // Chosen over the template for points, which are not arithmetic; writing x, y and z singly keeps
  // any padding of the struct out of the file.
  void Put(const CVertex3D& point) {
    Put(point.x);
    Put(point.y);
    Put(point.z);
  }
  // Writes no element count. A reader finds the end from counts stored earlier in the record, so
  // each container must hold exactly as many values as those counts say.
  template <class Range>
  void PutAll(const Range& values) {
    for (const auto& value : values) Put(value);
  }
  template <class T>
  void PutRows(const std::vector<std::vector<T>>& rows) {
    for (const auto& row : rows) PutAll(row);
  }
  // Keeps the capacity, so that the next record reuses the memory of the largest one so far.
  void Clear() { bytes_.clear(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  bool WriteTo(TFileStream& stream) const {
    // The length is passed as an int, so a record must stay below 2^31 bytes; BaiSizeError names a
    // road beyond that.
    return StreamWriteExact(stream, bytes_.data(), static_cast<int>(bytes_.size()));
  }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

void PutSideCounts(CRecordBuffer& out, const SBaiRoadSide& side) {
  for (const std::uint16_t count :
       {side.lanes, side.trams, side.trains, side.unknown0, side.unknown1})
    out.Put(count);
}

void PutSide(CRecordBuffer& out, const SBaiRoadSide& side) {
  PutSideCounts(out, side);
  out.PutRows(side.lanesDistances);
  out.PutAll(side.distance);
  out.PutAll(side.unknown);
  out.PutRows(side.lanesVertices);
  out.PutAll(side.sidewalkCenter);
  out.PutAll(side.curb);
  out.PutAll(side.outerEdge);
}

// One end of a road in 38 bytes: 4 + 2 + 4 + 4 for the numbers and 24 for the light's two points.
void PutEnd(CRecordBuffer& out, std::int32_t intersection, std::uint16_t settings0,
            std::uint32_t settings1, std::uint32_t settings2, const SBaiTrafficLight& light) {
  out.Put(intersection);
  out.Put(settings0);
  out.Put(settings1);
  out.Put(settings2);
  out.Put(light.position);
  out.Put(light.orientation);
}

void PutRoad(CRecordBuffer& out, const SBaiRoad& road) {
  out.Put(road.index);
  out.Put(road.sectionCount);
  out.Put(road.settings0);
  out.Put(road.blockCount);
  out.PutAll(road.blocks);
  out.Put(road.settings1);
  out.Put(road.settings2);
  PutSide(out, road.right);
  PutSide(out, road.left);
  out.PutAll(road.centralDistance);
  for (const auto* points : {&road.center, &road.xOrientation, &road.yOrientation,
                             &road.zOrientation, &road.zOrientationFromX})
    out.PutAll(*points);
  // The end goes before the start. Both have the same shape, so swapping them would leave the size
  // right and the directions wrong.
  PutEnd(out, road.endIntersection, road.endSettings0, road.endSettings1, road.endSettings2,
         road.endTrafficLight);
  PutEnd(out, road.startIntersection, road.startSettings0, road.startSettings1, road.startSettings2,
         road.startTrafficLight);
}

void PutIntersection(CRecordBuffer& out, const SBaiIntersection& intersection) {
  out.Put(intersection.index);
  out.Put(intersection.block);
  out.Put(intersection.center);
  out.Put(intersection.roadCount);
  out.PutAll(intersection.roads);
}

// Each table is quadratic in size (every entry lists every road), so its entries are copied
// into one buffer of many entries that is written in a few large pieces.
bool WriteBlockTables(const SBaiMap& map, TFileStream& stream) {
  CRecordBuffer entry;
  entry.Put(map.roadCount);
  for (const SBaiRoad& road : map.roads) entry.Put(road.index);
  // The stored count is one more than the entries that follow. A count of 0 is caught because 0 -
  // 1 would wrap to a huge number.
  const std::uint64_t entries = map.blockEntryCount > 0 ? map.blockEntryCount - 1 : 0;
  // With 1000 roads an entry is 2 + 2000 bytes, so 1048576 / 2002 gives 523 entries per piece. The
  // lower bound of 1 matters for an entry larger than a piece: with 0 the loop below would never
  // advance.
  const std::uint64_t perChunk =
      std::min(entries, std::max<std::uint64_t>(1, kBlockChunkBytes / entry.Size()));
  std::vector<std::uint8_t> chunk;
  chunk.reserve(perChunk * entry.Size());
  for (std::uint64_t e = 0; e < perChunk; ++e)
    chunk.insert(chunk.end(), entry.Bytes().begin(), entry.Bytes().end());

  CRecordBuffer start;
  start.Put(map.blockEntryCount);
  if (!start.WriteTo(stream)) return false;
  for (int table = 0; table < kBlockTables; ++table) {
    CRecordBuffer empty;
    // The type is spelled out because a plain 0 would be an int and take four bytes.
    empty.Put(std::uint16_t{0});
    if (!empty.WriteTo(stream)) return false;
    for (std::uint64_t written = 0; written < entries;) {
      // All entries are equal, so a shorter last piece is simply the front of the chunk: 1000
      // entries at 523 per piece go out as 523 and 477.
      const std::uint64_t now = std::min(perChunk, entries - written);
      if (!StreamWriteExact(stream, chunk.data(), static_cast<int>(now * entry.Size())))
        return false;
      written += now;
    }
  }
  return true;
}

}  // namespace

// Must match PutRoad byte for byte. With 2 + 2 lanes, 10 sections and 3 blocks: 200 + 6 + 1440 +
// 640 + 16 = 2302. The counts are widened before they are added or multiplied, so the sum is not
// cut to 32 bits.
std::uint64_t BaiRoadRecordSize(const SBaiRoad& road) {
  const std::uint64_t lanes = std::uint64_t{road.left.lanes} + road.right.lanes;
  const std::uint64_t sections = road.sectionCount;
  return kRoadFixedSize + 2 * std::uint64_t{road.blockCount} + kRoadBytesPerSection * sections +
         kRoadBytesPerLaneSection * lanes * sections + kRoadBytesPerLane * lanes;
}

std::uint64_t BaiIntersectionRecordSize(const SBaiIntersection& intersection) {
  return kIntersectionFixedSize + 4 * std::uint64_t{intersection.roadCount};
}

// One table only; BaiFileSize counts it twice. With 1000 roads and a blockEntryCount of 11 it is 2
// + 10 x 2002 = 20022 bytes.
std::uint64_t BaiBlockTableSize(const SBaiMap& map) {
  const std::uint64_t entries = map.blockEntryCount > 0 ? map.blockEntryCount - 1 : 0;
  return 2 + entries * (2 + 2 * std::uint64_t{map.roadCount});
}

std::uint64_t BaiFileSize(const SBaiMap& map) {
  std::uint64_t size = kHeaderSize;
  for (const SBaiRoad& road : map.roads) size += BaiRoadRecordSize(road);
  for (const SBaiIntersection& intersection : map.intersections)
    size += BaiIntersectionRecordSize(intersection);
  return size + kBlockEntryCountSize + kBlockTables * BaiBlockTableSize(map);
}

AnsiString BaiSizeError(const SBaiMap& map) {
  const AnsiString limit = IntToStr(static_cast<long long>(kMaxBaiFileSize));
  // Roads are tried singly first, so that the message can name the one to change; it counts them
  // from 1.
  for (const SBaiRoad& road : map.roads) {
    if (BaiRoadRecordSize(road) > kMaxBaiFileSize)
      return "Road " + IntToStr(road.index + 1) + ": " + IntToStr(road.right.lanes) + " + " +
             IntToStr(road.left.lanes) + " lanes over " + IntToStr(road.sectionCount) +
             " sections are more than a route map of " + limit + " bytes holds";
  }
  const std::uint64_t size = BaiFileSize(map);
  if (size > kMaxBaiFileSize)
    return "The route map would be " + IntToStr(static_cast<long long>(size)) +
           " bytes, more than the " + limit + " that it may have (its two block tables of " +
           IntToStr(map.roadCount) + " roads in " + IntToStr(map.blockEntryCount) +
           " entries take " +
           IntToStr(static_cast<long long>(kBlockTables * BaiBlockTableSize(map))) + ")";
  return {};
}

// The header's counts come from their own fields while the loops follow the containers, so the two
// must agree. After a failed write the records already sent remain in the stream.
bool WriteBaiMap(const SBaiMap& map, TFileStream& stream) {
  CRecordBuffer out;
  out.PutAll(map.magic);
  out.Put(map.intersectionCount);
  out.Put(map.roadCount);
  if (!out.WriteTo(stream)) return false;
  for (const SBaiRoad& road : map.roads) {
    out.Clear();
    PutRoad(out, road);
    if (!out.WriteTo(stream)) return false;
  }
  for (const SBaiIntersection& intersection : map.intersections) {
    out.Clear();
    PutIntersection(out, intersection);
    if (!out.WriteTo(stream)) return false;
  }
  return WriteBlockTables(map, stream);
}

}  // namespace quenby

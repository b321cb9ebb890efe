// The pieces of a street layout: blocks with their outline and attributes, and block paths.
//
// Block (little-endian):
//   u32 N   perimeter point count
//   u32 A   size of the attribute stream in 16-bit words (back-patched by the writer)
//   N x     u16 vertex, u16 neighbour (adjacent block + 1; 0 = none)
//   2A bytes attribute stream (see psdlattributes.h)
//
// Block path:
//   u16 Unknown0, u16 Unknown1, u8 DensityCount0, u8 DensityCount1,
//   (DensityCount0 + DensityCount1) x f32 densities, 4 x u16 Blocks0, 4 x u16 Blocks1,
//   u8 k, k x u16 road blocks
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "formats/exactio.h"
#include "formats/psdlattributes.h"
#include "formats/unilist.h"
#include "formats/vertex3d.h"
#include "platform/ansistring.h"

namespace quenby {

class CPSDL;

// A perimeter point's `Neighbour` when no block lies beside it.
constexpr std::uint16_t kNoNeighbour = 0;
// The highest block number a neighbour field can name (it stores the number + 1 in 16 bits).
constexpr int kMaxNeighbourBlock = 0xFFFE;

// One point of a block's outline.
struct CPSDLPerimeterPoint {
  std::uint16_t Vertex = 0;     // index into the layout's vertices
  std::uint16_t Neighbour = 0;  // adjacent block + 1; kNoNeighbour for none

  CPSDLPerimeterPoint() = default;
  CPSDLPerimeterPoint(std::uint16_t vertex, std::uint16_t neighbour)
      : Vertex(vertex), Neighbour(neighbour) {}

  bool Read(CBinaryReader& in);
  bool Write(CBinaryWriter& out) const;
  bool Read(int handle);
  bool Write(int handle) const;
  // A copy with the vertex offset added, and the block offset added to a neighbour (none stays
  // none).
  std::unique_ptr<CPSDLPerimeterPoint> CloneOffset(const SPSDLOffsets& offsets) const;
};

// A road of the road-network text that ends at a block; kept only in memory.
struct SRoad {
  std::uint16_t Road = 0;      // 1-based road number of the road-network text
  std::uint16_t Position = 0;  // index of the perimeter point that holds the road's end vertex
};

// One street block.
class CPSDLBlock {
 public:
  CPSDLBlock();
  ~CPSDLBlock();
  CPSDLBlock(const CPSDLBlock&) = delete;
  CPSDLBlock& operator=(const CPSDLBlock&) = delete;

  std::uint32_t PerimeterCount = 0;  // as last read or written
  std::uint32_t AttributeSize = 0;   // attribute stream in 16-bit words, as last read or written
  CList<SRoad> Roads;                // sorted by Position; filled by the road-network export
  CListDebug<CPSDLPerimeterPoint> Perimeters{"Perimeters"};
  CListDebug<CAttribute> Attributes{"Attributes"};

  // Reads one block. Shows "Error in perimeter points" or the attribute messages of the failing
  // step, and answers false at the first failure.
  bool Read(CBinaryReader& in);
  bool Read(int handle);
  // Writes the block, recomputing both counts from what it writes; false at the first short
  // write. Raises EFormatLimit, before writing, when an attribute cannot be stored.
  bool Write(CBinaryWriter& out);
  bool Write(int handle);
  // Raises EFormatLimit when the block cannot be stored as it is.
  void CheckStorable() const;

  // A copy with all indices moved by `offsets`; the road list stays empty.
  std::unique_ptr<CPSDLBlock> Clone(const SPSDLOffsets& offsets) const;

  // Index of the first perimeter point on `vertex`; -1 when none.
  int FindPerimeterVertex(std::uint16_t vertex) const;
  // When point `index` has no neighbour, it gets `block` (false); otherwise a new point
  // {vertex, block + 1} is inserted before it (true). The neighbour functions raise EFormatLimit
  // for a block above kMaxNeighbourBlock, whose number + 1 a neighbour cannot hold.
  bool SetNeighbour(int index, std::uint16_t vertex, int block);
  // False when no point lies on `vertex`; otherwise the first such point gets `block`, or a new
  // point {vertex, block + 1} is inserted before it when it already has a neighbour; true.
  bool SetNeighbourAtVertex(std::uint16_t vertex, int block);
  // Every attribute reference and every perimeter vertex below `mapSize` becomes
  // map[reference]; attribute references outside the map show "Index error <r> of <n>".
  void RemapVertices(const std::uint16_t* map, int mapSize);
  // True when some attribute is a crosswalk.
  bool HasCrosswalk() const;

  // Inserts {road, position} after every entry whose position is not greater.
  void AddRoad(std::uint16_t road, std::uint16_t position);
  // False when no perimeter point lies on `vertex`; otherwise records the road there when
  // `record` is set, and true.
  bool AddRoadAtVertex(std::uint16_t vertex, std::uint16_t road, bool record);
  // How many entries lie after the last one of `road` (the last entry has position 0); -1 when
  // the road is absent.
  int GetRoadPosition(std::uint16_t road) const;
  // The entry count, then the road numbers from the last entry to the first, each after a blank.
  AnsiString RoadsToText() const;
  // The average of the perimeter's layout vertices, leaving out a point on the same vertex as
  // the point before it; zero for an empty perimeter.
  CVertex3D GetCenter(const CPSDL& layout) const;
};

// A path of blocks with its densities.
class CPSDLBlockPath {
 public:
  CPSDLBlockPath();
  ~CPSDLBlockPath();
  CPSDLBlockPath(const CPSDLBlockPath&) = delete;
  CPSDLBlockPath& operator=(const CPSDLBlockPath&) = delete;

  std::uint16_t Unknown0 = 0;
  std::uint16_t Unknown1 = 0;
  std::uint8_t DensityCount0 = 0;
  std::uint8_t DensityCount1 = 0;
  std::array<std::uint16_t, 4> Blocks0{};
  std::array<std::uint16_t, 4> Blocks1{};
  std::uint8_t RoadBlockCount = 0;  // set from RoadBlocks when written
  CListDebug<CFloat> Density{"Density"};
  CListDebug<CUnsignedShort> RoadBlocks{"RoadBlocks"};

  bool Read(CBinaryReader& in);
  bool Read(int handle);
  // Writes the first DensityCount0 + DensityCount1 densities and every road block.
  bool Write(CBinaryWriter& out);
  bool Write(int handle);
  // Raises EFormatLimit when the path cannot be stored as it is (fewer densities than its
  // counts, more than 255 road blocks).
  void CheckStorable() const;

  // A copy with the block offset added to every block number.
  std::unique_ptr<CPSDLBlockPath> Clone(const SPSDLOffsets& offsets) const;

  int DensityTotal() const { return DensityCount0 + DensityCount1; }
};

}  // namespace quenby

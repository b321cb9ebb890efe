// CPSDL: the street layout of a city (".psdl"): the shared vertex pool, the height table, the
// texture names and the blocks, with their types, prop rules and block paths.
//
// File form (little-endian, each field directly after the previous one):
//   4 bytes  magic ("PSD0")             u32 version (2)
//   u32 V    vertex count               V x (f32 x, y, z)
//   u32 H    height count               H x f32
//   u32 T+1  texture count + 1          T x CString (length byte, characters, zero)
//   u32 B+1  block count + 1            u32 Unknown0
//   B x block (psdlblock.h)
//   u8 0     lead byte (ignored)        block types, one byte each, ended by the byte 0xCD
//   B bytes  prop rules                 3 x (f32 x, y, z) UnknownVectors, u32 Unknown1
//   u32 P    block-path count           P x block path (psdlblock.h)
// A new, empty layout is 74 bytes long.
#pragma once

#include <array>
#include <cstdint>

#include "formats/cstring.h"
#include "formats/exactio.h"
#include "formats/psdlblock.h"
#include "formats/unilist.h"
#include "formats/vertex3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The byte that ends the block types; no block type can hold it.
constexpr std::uint8_t kBlockTypesEnd = 0xCD;
// The most vertices that 16-bit references address.
constexpr int kMaxLayoutVertices = 0x10000;
// The most blocks a layout can hold: a neighbour stores a block's number + 1 in 16 bits.
constexpr int kMaxLayoutBlocks = kMaxNeighbourBlock + 1;

// Block types that the tool kit writes for the blocks it generates, and the bit that marks an
// intersection.
namespace BlockType {
constexpr std::uint8_t Ground = 4;
constexpr std::uint8_t Road = 8;
constexpr std::uint8_t Intersection = 16;
}  // namespace BlockType

class CPSDL {
 public:
  CPSDL();
  ~CPSDL();
  CPSDL(const CPSDL&) = delete;
  CPSDL& operator=(const CPSDL&) = delete;

  // The header. The counts mirror the lists only when the layout was last read or written;
  // between those moments the lists are the truth.
  std::array<char, 4> Magic{'P', 'S', 'D', '0'};
  std::uint32_t Version = 2;
  std::uint32_t VertexCount = 0;
  std::uint32_t HeightCount = 0;
  std::uint32_t TextureCount = 0;  // textures + 1
  std::uint32_t BlockCount = 0;    // blocks + 1
  std::uint32_t Unknown0 = 0;      // kept as read
  std::array<CVertex3D, 3> UnknownVectors{};
  std::uint32_t Unknown1 = 0;  // kept as read
  std::uint32_t BlockPathCount = 0;

  CListDebug<CVertex3D> Vertices{"Vertices"};
  CListDebug<CFloat> Heights{"Heights"};
  CListDebug<CString> Textures{"Textures"};
  CListDebug<CPSDLBlock> Blocks{"Blocks"};
  CListDebug<CChar> BlockTypes{"BlockTypes"};  // one per block by convention
  CListDebug<CChar> PropRules{"PropRules"};    // exactly one per block
  CListDebug<CPSDLBlockPath> BlockPaths{"BlockPaths"};

  // Empties the seven lists; the header stays.
  void Clear();

  // Reads a whole layout; false at the first failure. The lists read so far hold what was read,
  // the later ones keep their contents. A block that cannot be read shows its messages and
  // "Index of ignored block: <i>".
  bool Read(CBinaryReader& in);
  bool Read(int handle);
  // Writes the whole layout; false at the first failed write. Raises EFormatLimit, before a
  // single byte is written, when the layout holds what the file cannot.
  bool Write(CBinaryWriter& out);
  bool Write(int handle);
  // Raises EFormatLimit naming the first thing that the file cannot hold: more than 65,536
  // vertices or 65,535 blocks, a prop rule count other than the block count, a block type of
  // 0xCD, or a block, attribute or block path that cannot be stored.
  void CheckStorable() const;

  // False when the file cannot be opened, otherwise the read's answer.
  bool LoadFromFile(const AnsiString& path);
  // Writes beside the file and replaces it only when everything was written: false when it
  // cannot be created or a write fails, and the old file stays. EFormatLimit as for Write.
  bool SaveToFile(const AnsiString& path);
  // True when the last Read or LoadFromFile read the whole layout without a failure (and for a
  // layout never read). Commands check it so that a partly read file is never written back.
  bool ReadWhole() const { return readWhole_; }

  // ---- Tools that repair, restructure or combine a layout ----
  // With a progress sink the long tools report what they are doing; without one they are silent.

  // Merges vertices that lie closer than 0.1 on every axis (differences in double precision):
  // walking the vertices in order, each one that lies that close to a vertex kept before it is
  // removed and its references go to the kept vertex with the lowest index. The kept vertices
  // keep their order. Answers the number of vertices removed. A layout of more than 65,535
  // vertices, which the walk cannot count, is refused with a message and left unchanged (0).
  int OptimizeVertices(class IProgress* progress = nullptr);
  // Gives every perimeter point whose vertex also lies on an earlier block's perimeter that
  // block as neighbour, and the earlier block's first point on the vertex this block; a point
  // that already has a neighbour gets a further point on the same vertex inserted before it.
  // Existing neighbours are never cleared. Raises EFormatLimit, before any change, for more
  // blocks than a neighbour can number.
  void CalcPerimeterNeighbours(class IProgress* progress = nullptr);
  // Appends to the perimeter of every block with a crosswalk the outline of its sidewalks,
  // chained so that sidewalks joined by a crosswalk follow each other. A sidewalk without a
  // whole row has no outline and adds nothing.
  void BuildIntersectionPerimeters();
  // Replaces every run of consecutive road strips of the same id by one strip with an explicit
  // count (id 0x00 with sidewalks, 0x10 without), sharing the rows where the strips meet.
  void JoinStrips();
  // Cuts every road without sidewalks (id 0x10) into two-row pieces (id 0x12) appended to its
  // block's attributes; the cut road is removed. Answers the number of pieces made.
  int ApplyMultiblocks();
  // Appends a copy of `other` moved by (dx, dy, dz), every index of the copy moved past this
  // layout's items; `other` is not changed and the two parts are not linked as neighbours.
  // Raises EFormatLimit, leaving this layout unchanged, when the result would hold more
  // vertices, heights, textures or blocks than the layout's 16-bit indices address.
  void Append(const CPSDL& other, float dx, float dy, float dz);

  // ---- Road-network text ----

  // Writes the road-network text of this layout to `path` (through a safe save; EFCreateError
  // when it cannot be written): every block's first road strip that ends at intersections, and
  // every intersection block with the roads that end on it. Intersections are blocks whose type
  // has the intersection bit (`byBlockType`) or blocks with a crosswalk. `deadEnds` admits roads
  // with sidewalks that reach only one intersection; `withoutSidewalks` admits roads without
  // sidewalks (with at least one intersection). Records the road ends in the intersection blocks'
  // `Roads`, which must be empty before. Answers true when at least one intersection was written.
  // A strip of fewer than two references has no ends and is passed over. Every block needs its
  // block type: a missing one shows the list's message and raises EListError before anything
  // changes; more blocks than 16-bit road numbers count raise EFormatLimit.
  bool ExportRoadText(const AnsiString& path, bool deadEnds, bool withoutSidewalks,
                      bool byBlockType);
  // The 1-based number of the first intersection block whose perimeter holds `vertex` (counting
  // intersection blocks only), after recording `road` there when `record` is set; 0 when no
  // intersection block holds the vertex.
  std::uint16_t AddRoadToIntersection(std::uint16_t vertex, std::uint16_t road, bool byBlockType,
                                      bool record);

 private:
  bool readWhole_ = true;
};

}  // namespace quenby

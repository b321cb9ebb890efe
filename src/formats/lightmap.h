// CLigthMap: a city's lightmap (".lmap"), four bytes of lighting for each street-layout block.
// The city builder writes one with the same default entry for every block; nothing reads it.
//
// File layout (little-endian):
//   char[4] magic    'L' 'M' 'P' '0'
//   u32     N + 1    one more than the entries that follow
//   u8      0xCD     the low byte of Header
//   N entries of 4 bytes
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "formats/unilist.h"
#include "platform/ansistring.h"

namespace quenby {

// The lighting of one block, four bytes in file order; new entries hold the default lighting.
struct CBlockLighting {
  std::array<std::uint8_t, 4> Values = {245, 254, 255, 255};
};

class CLigthMap {
 public:
  static constexpr std::array<char, 4> kMagic = {'L', 'M', 'P', '0'};

  std::array<char, 4> Magic = kMagic;
  // Only the low byte is stored.
  std::uint32_t Header = 0xCDCDCDCD;

  // Takes the entry over.
  void Add(std::unique_ptr<CBlockLighting> entry) { Blocks.Add(std::move(entry)); }
  // A bad index raises EListError.
  CBlockLighting* Get(int index) const { return Blocks.Get(index); }
  void Clear() { Blocks.Clear(); }
  // Appends `count` entries of the default lighting.
  void AddDefaultBlocks(int count);

  // False when the file cannot be created or a write fails, the old file then staying as it
  // was.
  bool SaveToFile(const AnsiString& fileName) const;
  bool WriteToFile(int handle) const;

  // One entry per street-layout block, in block order.
  CList<CBlockLighting> Blocks;
};

}  // namespace quenby

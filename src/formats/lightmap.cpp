/*
 * Fills a lightmap with default entries and writes it in one pass; a save reaches Commit only
 * after every write has succeeded.
 */
#include "formats/lightmap.h"

#include "formats/exactio.h"
#include "platform/savefile.h"

namespace quenby {

void CLigthMap::AddDefaultBlocks(int count) {
  for (int i = 0; i < count; ++i) Blocks.Emplace();
}

bool CLigthMap::SaveToFile(const AnsiString& fileName) const {
  TSaveFile file(fileName);
  return file.Open() && WriteToFile(file.Handle()) && file.Commit();
}

bool CLigthMap::WriteToFile(int handle) const {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) {
    // The stored count is one above the entries: 10 blocks give 11, and an empty map gives 1.
    const auto count = static_cast<std::uint32_t>(Blocks.Count()) + 1;
    if (!out.Write(Magic.data(), static_cast<int>(Magic.size())) || !out.Write(count) ||
        !out.Write(static_cast<std::uint8_t>(Header & 0xFF)))
      return false;
    for (const CBlockLighting* entry : Blocks)
      for (const std::uint8_t value : entry->Values)
        if (!out.Write(value)) return false;
    return true;
  });
}

}  // namespace quenby

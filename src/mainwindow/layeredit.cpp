/*
 * Closes the gaps that deleted records leave in a flag buffer, and trims a selection to rows that
 * have records.
 */
#include "mainwindow/layeredit.h"

#include <algorithm>

namespace quenby {

void DeleteFlagIndices(TFlagBuffer& flags, const TIndexList& indices, std::uint8_t fill) {
  if (indices.empty()) return;
  std::size_t next = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // Relies on ascending indices: one out of order would block all after it. Flags 1,0,1,1
    // without index 1 become 1,1,1 plus the fill.
    if (next < indices.size() && static_cast<std::size_t>(indices[next]) == i) {
      ++next;
      continue;
    }
    flags[kept++] = flags[i];
  }
  std::fill(flags.begin() + static_cast<std::ptrdiff_t>(kept), flags.end(), fill);
}

TIndexList SelectionWithin(TIndexList selectedRows, int count) {
  std::erase_if(selectedRows, [count](int row) { return row < 0 || row >= count; });
  return selectedRows;
}

}  // namespace quenby

#include "mainwindow/layeredit.h"

#include <algorithm>

namespace quenby {

void DeleteFlagIndices(TFlagBuffer& flags, const TIndexList& indices, std::uint8_t fill) {
  if (indices.empty()) return;
  std::size_t next = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (next < indices.size() && static_cast<std::size_t>(indices[next]) == i) {
      ++next;
      continue;
    }
    flags[kept++] = flags[i];
  }
  std::fill(flags.begin() + static_cast<std::ptrdiff_t>(kept), flags.end(), fill);
}

std::vector<std::pair<int, int>> RunsFromEnd(const TIndexList& indices) {
  std::vector<std::pair<int, int>> runs;
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i + 1;
    while (j < indices.size() && indices[j] == indices[j - 1] + 1) ++j;
    runs.emplace_back(indices[i], static_cast<int>(j - i));
    i = j;
  }
  std::reverse(runs.begin(), runs.end());
  return runs;
}

}  // namespace quenby

// Removing records from a layer while its parallel sequences (file records, scene meshes,
// list rows, flag buffers) stay in step: every sequence loses the same indices and keeps the
// order of the rest. Each removal is one pass over its sequence, so that deleting thousands of
// selected objects costs no more than walking the layer once.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/unilist.h"
#include "mainwindow/layerflags.h"

namespace quenby {

// Indices in ascending order, each once.
using TIndexList = std::vector<int>;

// Destroys the items at `indices` (ascending, each within the list); the others keep their
// order.
template <class T>
void DeleteIndices(CList<T>& list, const TIndexList& indices) {
  if (indices.empty()) return;
  std::size_t next = 0;
  int kept = 0;
  for (int i = 0; i < list.Count(); ++i) {
    if (next < indices.size() && indices[next] == i) {
      ++next;
      continue;
    }
    if (kept != i) list.Exchange(kept, i);
    ++kept;
  }
  while (list.Count() > kept) list.Delete(list.Count() - 1);
}

// The flags at `indices` removed, the later ones moved up; the entries freed at the end get
// `fill`, so a buffer keeps its size.
void DeleteFlagIndices(TFlagBuffer& flags, const TIndexList& indices, std::uint8_t fill);

// The rows a command on the selection acts on: the selected rows in list order (with exactly
// one selected, that is the current one), leaving out any that has no record of the layer's
// `count`.
TIndexList SelectionWithin(TIndexList selectedRows, int count);

}  // namespace quenby

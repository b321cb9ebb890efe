// FirstOccurrences: for every key of a list, the index of the first key equal to it.
//
// The mesh clean-up operations ask "did an earlier vertex, face or edge have this key?" once
// per item of meshes with hundreds of thousands of items. A hash table that large lives in
// main memory, and every look-up waits for it; so the keys are first sorted, stably, into
// groups by their hash, and each group is looked up in a table small enough for the
// processor's cache. The time stays linear in the number of keys.
#pragma once

#include <cstdint>
#include <vector>

namespace quenby {

// Three 32-bit words: a position's bits, a face's corners, an edge's ends.
struct TIndexKey {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  bool operator==(const TIndexKey&) const = default;
};

// Entry i is the smallest j with keys[j] == keys[i] (i itself for a first occurrence).
std::vector<int> FirstOccurrences(const std::vector<TIndexKey>& keys);

}  // namespace quenby

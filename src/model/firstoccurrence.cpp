#include "model/firstoccurrence.h"

namespace quenby {

namespace {

// Keys in one group at the most on average: its table, at half load, stays in cache.
constexpr std::size_t kGroupSize = 8192;

// Keys such as the bits of whole-number coordinates differ in a few bits only, so every bit
// of the key is mixed into every bit of the hash.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Hash(const TIndexKey& key) {
  return Mix(Mix(key.a | (static_cast<std::uint64_t>(key.b) << 32)) ^ key.c);
}

// An open-addressing table from key to the first index seen with it, reused group by group.
class CFirstIndexTable {
 public:
  // Empties the table and gives it room for `count` keys.
  void Reset(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    slots_.assign(capacity, TSlot{});
    mask_ = capacity - 1;
  }
  // The index stored for the key; when there is none, stores `index` and answers it.
  int FindOrAdd(const TIndexKey& key, std::uint64_t hash, int index) {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      TSlot& slot = slots_[i];
      if (slot.index < 0) {
        slot = {key, index};
        return index;
      }
      if (slot.key == key) return slot.index;
    }
  }

 private:
  // Key and index side by side, so that a look-up touches one place in memory.
  struct TSlot {
    TIndexKey key;
    int index = -1;
  };
  std::vector<TSlot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

std::vector<int> FirstOccurrences(const std::vector<TIndexKey>& keys) {
  const std::size_t n = keys.size();
  std::vector<int> first(n);
  // Groups by the top bits of the hash; equal keys always share a group.
  int bits = 0;
  while ((n >> bits) > kGroupSize) ++bits;
  const std::size_t groups = std::size_t{1} << bits;
  std::vector<std::uint32_t> groupOf(n, 0);
  if (bits > 0)
    for (std::size_t i = 0; i < n; ++i)
      groupOf[i] = static_cast<std::uint32_t>(Hash(keys[i]) >> (64 - bits));

  // A stable counting sort of keys and indices, so that each group lies in one piece and
  // holds its keys in list order.
  std::vector<std::size_t> start(groups + 1, 0);
  for (std::size_t i = 0; i < n; ++i) ++start[groupOf[i] + 1];
  for (std::size_t g = 0; g < groups; ++g) start[g + 1] += start[g];
  struct TEntry {
    TIndexKey key;
    int index;
  };
  std::vector<TEntry> sorted(n);
  std::vector<std::size_t> fill(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < n; ++i) sorted[fill[groupOf[i]]++] = {keys[i], static_cast<int>(i)};

  CFirstIndexTable table;
  for (std::size_t g = 0; g < groups; ++g) {
    table.Reset(start[g + 1] - start[g]);
    for (std::size_t k = start[g]; k < start[g + 1]; ++k) {
      const TEntry& entry = sorted[k];
      first[entry.index] = table.FindOrAdd(entry.key, Hash(entry.key), entry.index);
    }
  }
  return first;
}

}  // namespace quenby

// CFlatIndex: remembers the first index at which each key was seen, in one flat table.
//
// The mesh clean-up operations ask "did an earlier vertex, face or edge have this key?" once
// per item of meshes with hundreds of thousands of items; a table without a heap node per
// entry keeps that question cheap and the time linear in the size of the mesh.
#pragma once

#include <cstdint>
#include <vector>

namespace quenby {

// Keys are three 32-bit words (a position's bits, a face's corners, an edge's ends).
struct TIndexKey {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  bool operator==(const TIndexKey&) const = default;
};

class CFlatIndex {
 public:
  // Room for `count` keys without growing. The table grows with the keys it holds, so a
  // mesh with many repeated keys keeps a small table that stays in the processor's cache.
  explicit CFlatIndex(int expected = 0) {
    std::size_t capacity = kMinimumCapacity;
    while (capacity < static_cast<std::size_t>(expected) * 2) capacity *= 2;
    slots_.assign(capacity, TSlot{});
    mask_ = capacity - 1;
  }

  // The index stored for `key`; when there is none, stores `index` and answers -1.
  int FindOrAdd(const TIndexKey& key, int index) {
    if (used_ * 2 >= slots_.size()) Grow();
    for (std::size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
      TSlot& slot = slots_[i];
      if (slot.value == kEmpty) {
        slot = {key, index};
        ++used_;
        return -1;
      }
      if (slot.key == key) return slot.value;
    }
  }

 private:
  static constexpr int kEmpty = -1;
  static constexpr std::size_t kMinimumCapacity = 1024;

  // Key and value side by side, so that a look-up touches one place in memory.
  struct TSlot {
    TIndexKey key;
    int value = kEmpty;
  };

  // Keys such as the bits of whole-number coordinates differ only in a few high bits, so every
  // bit of the key is mixed into the low bits that pick the slot.
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  static std::size_t Hash(const TIndexKey& key) {
    return static_cast<std::size_t>(
        Mix(Mix(key.a | (static_cast<std::uint64_t>(key.b) << 32)) ^ key.c));
  }

  void Grow() {
    std::vector<TSlot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    used_ = 0;
    for (const TSlot& slot : old)
      if (slot.value != kEmpty) FindOrAdd(slot.key, slot.value);
  }

  std::vector<TSlot> slots_;
  std::size_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace quenby

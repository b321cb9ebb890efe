// The tool kit's one random generator. Seeded with the time by the windows that draw headings
// and fractions; tests seed it to get a repeatable run.
#pragma once

#include <cstdint>
#include <optional>

namespace quenby {

// The largest value RandomDraw answers.
constexpr int kRandomMax = 32767;

void RandomSeed(std::uint32_t seed);
// Seeds from the current time, or from the seed of a living TScopedFixedSeed.
void Randomize();
// A draw from 0 to kRandomMax; callers take it modulo their range.
int RandomDraw();
// A number unlikely to repeat within the run (temporary file names); not from the seeded
// sequence, so saving never changes what a seeded run draws.
std::uint64_t UniqueNumber();

// While it lives, Randomize seeds with `seed` instead of the time, so that a test can repeat what
// a command that seeds from the time draws, byte for byte.
class TScopedFixedSeed {
 public:
  explicit TScopedFixedSeed(std::uint32_t seed);
  ~TScopedFixedSeed();
  TScopedFixedSeed(const TScopedFixedSeed&) = delete;
  TScopedFixedSeed& operator=(const TScopedFixedSeed&) = delete;

 private:
  std::optional<std::uint32_t> previous_;
};

}  // namespace quenby

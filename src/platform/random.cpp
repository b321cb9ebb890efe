/*
 * Keeps one generator for the repeatable draws and a second, seeded from the system's random
 * device, for unique numbers.
 */
#include "platform/random.h"

#include <chrono>
#include <random>

namespace quenby {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(1);
  return generator;
}

std::optional<std::uint32_t>& FixedSeed() {
  static std::optional<std::uint32_t> seed;
  return seed;
}

}  // namespace

void RandomSeed(std::uint32_t seed) { Generator().seed(seed); }

void Randomize() {
  if (FixedSeed()) return RandomSeed(*FixedSeed());
  RandomSeed(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int RandomDraw() {
  // The modulus is 32768, so a draw keeps the generator's low 15 bits: 32770 gives 2.
  return static_cast<int>(Generator()() % (static_cast<unsigned>(kRandomMax) + 1));
}

TScopedFixedSeed::TScopedFixedSeed(std::uint32_t seed) : previous_(FixedSeed()) {
  FixedSeed() = seed;
}

// Puts back the seed found at construction, so nested scopes must end in reverse order.
TScopedFixedSeed::~TScopedFixedSeed() { FixedSeed() = previous_; }

std::uint64_t UniqueNumber() {
  static std::mt19937_64 unique(std::random_device{}());
  return unique();
}

}  // namespace quenby

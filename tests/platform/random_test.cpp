/*
 * Checks that Randomize, while a TScopedFixedSeed lives, restarts the very sequence that
 * RandomSeed gives for the same number, and that the end of an inner scope brings the outer seed
 * back.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace quenby {
namespace {

std::vector<int> Draws() {
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(RandomDraw());
  return draws;
}

TEST(Random, AFixedSeedMakesTimeSeededRunsRepeat) {
  RandomSeed(5);
  const std::vector<int> seeded = Draws();
  for (const int draw : seeded) EXPECT_LE(draw, kRandomMax);
  {
    const TScopedFixedSeed outer(5);
    Randomize();
    EXPECT_EQ(Draws(), seeded);
    {
      const TScopedFixedSeed inner(6);
      Randomize();
      EXPECT_NE(Draws(), seeded);
    }
    Randomize();  // the outer seed is back
    EXPECT_EQ(Draws(), seeded);
  }
}

}  // namespace
}  // namespace quenby

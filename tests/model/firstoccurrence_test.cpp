/*
 * Checks that FirstOccurrences gives, for each key, the index of the first key equal to it,
 * comparing large lists with a simple map.
 */
#include "model/firstoccurrence.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

namespace quenby {
namespace {

// try_emplace keeps the index already stored for an equal key, so repeats receive the first one.
std::vector<int> Reference(const std::vector<TIndexKey>& keys) {
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, int> first;
  std::vector<int> result;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i)
    result.push_back(first.try_emplace({keys[i].a, keys[i].b, keys[i].c}, i).first->second);
  return result;
}

TEST(FirstOccurrences, SmallAndGroupedListsGiveTheFirstEqualKey) {
  EXPECT_TRUE(FirstOccurrences({}).empty());
  EXPECT_EQ(FirstOccurrences({{1, 2, 3}, {3, 2, 1}, {1, 2, 3}, {3, 2, 1}, {0, 0, 0}}),
            (std::vector<int>{0, 1, 0, 1, 4}));
  // Lists large enough to be looked up group by group, with few and with many repeats.
  std::mt19937 random(3);
  // Among 100000 keys, 50 values repeat heavily and a million seldom.
  for (std::uint32_t distinct : {50u, 20000u, 1000000u}) {
    std::uniform_int_distribution<std::uint32_t> pick(0, distinct - 1);
    std::vector<TIndexKey> keys(100000);
    for (TIndexKey& key : keys) {
      const std::uint32_t k = pick(random);
      // Keys are equal exactly when k is.
      key = {k, k * 7, k % 3};
    }
    EXPECT_EQ(FirstOccurrences(keys), Reference(keys)) << distinct;
  }
}

}  // namespace
}  // namespace quenby

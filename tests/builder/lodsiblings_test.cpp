#include "builder/lodsiblings.h"

#include <gtest/gtest.h>

#include "builder/scene_fixtures.h"

namespace quenby {
namespace {

void ExpectSiblings(const SLODSiblings& s, int medium, int low, int veryLow, int bound) {
  EXPECT_EQ(s.Medium, medium);
  EXPECT_EQ(s.Low, low);
  EXPECT_EQ(s.VeryLow, veryLow);
  EXPECT_EQ(s.Bound, bound);
}

// The walk over the scene and the name index answer alike.
TEST(LODSiblings, FoundByExactNameTheLastOneCounting) {
  C3DModel scene;
  for (const char* name : {"PM1", "PH1", "PL1", "pB1", "PM1x", "PM1", "Pv1", "PB1", "X", "TM1"})
    scene.Meshes.Emplace(name);
  const CMeshNames names(scene);
  for (const auto& find : {+[](const C3DModel&s, const CMeshNames&, const AnsiString&n) {
                             return FindLODSiblings(s, n);
                           },
                           +[](const C3DModel&, const CMeshNames&i, const AnsiString&n) {
                             return FindLODSiblings(i, n);
                           }}) {
    ExpectSiblings(find(scene, names, "PH1"), 5, 2, -1, 7);
    ExpectSiblings(find(scene, names, "TH1"), 9, -1, -1, -1);
    // The object may be its own sibling when its second letter is one of theirs.
    ExpectSiblings(find(scene, names, "PM1"), 5, 2, -1, 7);
    ExpectSiblings(find(scene, names, "X"), -1, -1, -1, -1);
    ExpectSiblings(find(scene, names, ""), -1, -1, -1, -1);
  }
  EXPECT_EQ(names.Find("PM1"), 5);
  EXPECT_EQ(names.Find("pm1"), -1);
}

}  // namespace
}  // namespace quenby

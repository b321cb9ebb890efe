// Scenes and street layouts for the tests of the placement generators (object list, trees,
// props, decals, police cars, overview map), and readers of what they write.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "formats/instfile.h"
#include "formats/pathsetfile.h"
#include "formats/psdlattributes.h"
#include "formats/psdlfile.h"
#include "model/model3d.h"
#include "support/psdl_layouts.h"

namespace quenby::test {

// An object of one triangle (material 0) centred at `centre`, whose first face's first corner
// lies at `corner` relative to the centre: the corner that turns links are measured on.
inline CMesh* AddPlacedObject(C3DModel& scene, const AnsiString& name, const CVertex& centre,
                              const CVertex& corner = CVertex(1, 0, 0)) {
  CMesh* mesh = scene.Meshes.Emplace(name);
  mesh->Vertices().Emplace(corner);
  mesh->Vertices().Emplace(0.0f, 1.0f, 0.0f);
  mesh->Vertices().Emplace(-corner.x, 0.0f, -corner.z);
  mesh->Faces.Emplace(0, 1, 2, 0);
  mesh->Center = centre;
  return mesh;
}

// The corner (1, 0, 0) turned by `degrees` the way the object list counts headings.
inline CVertex TurnedCorner(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return CVertex(std::cos(radians), 0.0f, -std::sin(radians));
}

// The entries of an object list file; every entry must be simple.
inline std::vector<CInstSimpleComponent> ReadSimpleEntries(const AnsiString& path) {
  CInst inst;
  EXPECT_GE(inst.LoadFromFile(path), 0) << path;
  EXPECT_TRUE(inst.ReadWhole()) << path;
  std::vector<CInstSimpleComponent> entries;
  for (const CInstComponent* entry : inst.Items) {
    EXPECT_TRUE(entry->IsSimple());
    if (entry->IsSimple()) entries.push_back(static_cast<const CInstSimpleComponent&>(*entry));
  }
  return entries;
}

// The heading of an entry, in degrees.
inline float HeadingOf(const CInstSimpleComponent& entry) {
  float scale = 0, heading = 0;
  entry.GetScaleAngle(scale, heading);
  EXPECT_NEAR(scale, 1.0f, 1e-5f);
  return heading;
}

// Headings that differ by whole turns are the same heading.
inline void ExpectSameHeading(float actual, float expected) {
  const float difference = std::remainder(actual - expected, 360.0f);
  EXPECT_NEAR(difference, 0.0f, 1e-3f) << actual << " against " << expected;
}

// A path set read back whole.
inline void ReadPathset(const AnsiString& path, CPathset& set) {
  EXPECT_TRUE(set.LoadFromFile(path)) << path;
  EXPECT_TRUE(set.ReadWhole()) << path;
}

// A square ground block from (x0, z0) to (x1, z1) at height `y`, covered by a triangle fan.
inline void AddGroundSquare(CPSDL& layout, float x0, float z0, float x1, float z1, float y = 0) {
  const auto first = static_cast<std::uint16_t>(layout.Vertices.Count());
  layout.Vertices.Emplace(x0, y, z0);
  layout.Vertices.Emplace(x1, y, z0);
  layout.Vertices.Emplace(x1, y, z1);
  layout.Vertices.Emplace(x0, y, z1);
  const std::vector<std::uint16_t> corners{first, static_cast<std::uint16_t>(first + 1),
                                           static_cast<std::uint16_t>(first + 2),
                                           static_cast<std::uint16_t>(first + 3)};
  CPSDLBlock& block = AddBlock(layout, BlockType::Ground, corners);
  AddAttribute<CAttribute_003x>(block, AttributeId::TriangleFan, corners);
}

}  // namespace quenby::test

/*
 * Checks that appending one street layout to another copies its content behind the existing
 * content and shifts the indices to match. Two fill functions build layouts with different counts,
 * so each kind of index moves by a different amount and a mix-up shows. The tests then follow the
 * copied block through its perimeter, attributes, types, rules and paths. Others append a layout
 * to itself, go past the index limits and land exactly on the last usable index.
 */
#include <gtest/gtest.h>

#include <functional>

#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "support/psdl_layouts.h"

namespace quenby {
namespace {

using namespace test;

void AddTextures(CPSDL& layout, int count) {
  // Both layouts number their names from tex0, so the names overlap. The expected total of 5 + 3 =
  // 8 shows that textures are appended without merging equal names.
  for (int i = 0; i < count; ++i) layout.Textures.Emplace()->Assign("tex" + IntToStr(i));
}

void AddHeights(CPSDL& layout, int count) {
  // The value equals the index, which makes a height recognisable after it has moved.
  for (int i = 0; i < count; ++i) layout.Heights.Emplace()->Value = static_cast<float>(i);
}

// A layout with five textures, ten heights, two vertices and one block.
void FillBase(CPSDL& layout) {
  AddTextures(layout, 5);
  AddHeights(layout, 10);
  layout.Vertices.Emplace(1.0f, 2.0f, 3.0f);
  layout.Vertices.Emplace(4.0f, 5.0f, 6.0f);
  AddBlock(layout, BlockType::Ground, {0, 1});
  // AddBlock has to come first, as it is what brings the block's prop rule into the list.
  layout.PropRules[0]->Value = 9;
  layout.Unknown0 = 77;
}

// A layout with three textures, two heights, three vertices, two blocks and a block path.
void FillOther(CPSDL& other) {
  AddTextures(other, 3);
  AddHeights(other, 2);
  other.Vertices.Emplace(0.5f, 0.0f, -1.0f);
  other.Vertices.Emplace(1.5f, 0.0f, -1.0f);
  other.Vertices.Emplace(2.5f, 0.0f, -1.0f);
  CPSDLBlock& first = AddBlock(other, BlockType::Intersection, {0, 1, 2});
  first.Perimeters[1]->Neighbour = 2;  // block 1 of the other layout
  for (int t = 0; t < 3; ++t)
    AddAttribute<CAttribute_0050_51>(first, AttributeId::Texture, {}).SetTextureIndex(t);
  auto& facade = AddAttribute<CAttribute_005e>(first, AttributeId::Facade, {0, 2});
  facade.Bottom = 1;
  facade.Top = 3;
  AddBlock(other, BlockType::Road, {2, 1});
  other.PropRules[0]->Value = 5;
  CPSDLBlockPath* path = other.BlockPaths.Emplace();
  // Path entries count blocks from 0 with no value for none, so zeros move as well: {0, 1, 0, 0}
  // becomes {1, 2, 1, 1}. Neighbours count from 1 and keep 0 as none.
  path->Blocks0 = {0, 1, 0, 0};
  path->RoadBlocks.Emplace()->Value = 1;
  other.Unknown0 = 12;
}

TEST(Append, CopiesTheOtherLayoutBehindThisOne) {
  CPSDL layout, other;
  FillBase(layout);
  FillOther(other);
  // Taken before the call to prove that appending leaves its source unchanged.
  const auto otherBefore = Describe(other);
  layout.Append(other, 10.0f, 0.5f, 1.0f);

  EXPECT_EQ(Describe(other), otherBefore);
  ASSERT_EQ(layout.Vertices.Count(), 5);
  // The shift is added to the copied vertices alone: 0.5 + 10, 0 + 0.5 and -1 + 1.
  EXPECT_EQ(*layout.Vertices[2], CVertex3D(10.5f, 0.5f, 0.0f));
  EXPECT_EQ(*layout.Vertices[4], CVertex3D(12.5f, 0.5f, 0.0f));
  ASSERT_EQ(layout.Heights.Count(), 12);
  EXPECT_EQ(layout.Heights[11]->Value, 1.0f);
  ASSERT_EQ(layout.Textures.Count(), 8);
  EXPECT_EQ(layout.Textures[7]->ToString(), "tex2");

  ASSERT_EQ(layout.Blocks.Count(), 3);
  const CPSDLBlock& copy = *layout.Blocks[1];
  // Vertices move past the two of this layout; a neighbour moves past its one block, none
  // stays none.
  EXPECT_EQ(PerimeterOf(copy), (Perimeter{{2, 0}, {3, 3}, {4, 0}}));
  for (int t = 0; t < 3; ++t)
    EXPECT_EQ(dynamic_cast<const CAttribute_0050_51&>(*copy.Attributes[t]).GetTextureIndex(),
              5 + t);
  const auto& facade = dynamic_cast<const CAttribute_005e&>(*copy.Attributes[3]);
  EXPECT_EQ(facade.Bottom, 11);
  EXPECT_EQ(facade.Top, 13);
  EXPECT_EQ(RefsOf(facade), (Refs{2, 4}));

  std::vector<int> types, rules;
  for (const CChar* c : layout.BlockTypes) types.push_back(c->Value);
  for (const CChar* c : layout.PropRules) rules.push_back(c->Value);
  EXPECT_EQ(types, (std::vector<int>{BlockType::Ground, BlockType::Intersection, BlockType::Road}));
  // The rule 5 of the other layout is not taken over; copied blocks get 0. In the same way
  // Unknown0 keeps this layout's 77.
  EXPECT_EQ(rules, (std::vector<int>{9, 0, 0}));
  ASSERT_EQ(layout.BlockPaths.Count(), 1);
  EXPECT_EQ(layout.BlockPaths[0]->Blocks0, (std::array<std::uint16_t, 4>{1, 2, 1, 1}));
  EXPECT_EQ(layout.BlockPaths[0]->RoadBlocks[0]->Value, 2);
  EXPECT_EQ(layout.Unknown0, 77u);
}

TEST(Append, ALayoutAppendedToItselfIsCopiedOnce) {
  CPSDL layout;
  FillOther(layout);
  // Source and target are the same lists, so the number of items to copy must be fixed before the
  // first is added, or the loop would chase its own additions.
  layout.Append(layout, 0.0f, 1.0f, 0.0f);
  EXPECT_EQ(layout.Vertices.Count(), 6);
  EXPECT_EQ(layout.Blocks.Count(), 4);
  EXPECT_EQ(layout.BlockPaths.Count(), 2);
  // The copy of the second block, whose vertices 2 and 1 move past the three originals to 5 and 4.
  EXPECT_EQ(PerimeterOf(*layout.Blocks[3]), (Perimeter{{5, 0}, {4, 0}}));
}

TEST(Append, RefusesWhatSixteenBitIndicesCannotAddressAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(CPSDL&)> fill;  // filled into this layout, plus one item in the other
  };
  // Each row fills one list to its limit, and FillOther then tips it over. Textures stop one short
  // of the heights' 0x10000 because a texture attribute stores index plus one, which must fit in
  // 16 bits too.
  const Case cases[] = {
      {"vertices",
       [](CPSDL& l) {
         for (int i = 0; i < kMaxLayoutVertices; ++i) l.Vertices.Emplace();
       }},
      {"heights", [](CPSDL& l) { AddHeights(l, 0x10000); }},
      {"textures", [](CPSDL& l) { AddTextures(l, 0xFFFF); }},
      {"blocks",
       [](CPSDL& l) {
         for (int i = 0; i < kMaxLayoutBlocks; ++i) AddBlock(l, BlockType::Ground, {});
       }},
  };
  for (const Case& c : cases) {
    CPSDL layout, other;
    c.fill(layout);
    FillOther(other);
    const int counts[] = {layout.Vertices.Count(), layout.Heights.Count(), layout.Textures.Count(),
                          layout.Blocks.Count(), layout.BlockPaths.Count()};
    // Caught by hand because the message matters: it has to name the list that is full, so a
    // refusal for another reason fails.
    try {
      layout.Append(other, 0, 0, 0);
      ADD_FAILURE() << c.what << " were not refused";
    } catch (const EFormatLimit& e) {
      EXPECT_TRUE(Contains(e.Message(), c.what)) << e.Message();
    }
    // All five lists must keep their sizes, so the limits have to be checked before the first item
    // is copied, even for blocks, which depend on the vertices.
    const int after[] = {layout.Vertices.Count(), layout.Heights.Count(), layout.Textures.Count(),
                         layout.Blocks.Count(), layout.BlockPaths.Count()};
    EXPECT_TRUE(std::equal(std::begin(counts), std::end(counts), std::begin(after))) << c.what;
  }
}

TEST(Append, FillsTheLastAddressableIndex) {
  CPSDL layout, other;
  // Leaves room for exactly the three vertices of the other layout. The last point of its first
  // block then gets the highest allowed index.
  for (int i = 0; i < kMaxLayoutVertices - 3; ++i) layout.Vertices.Emplace();
  FillOther(other);
  layout.Append(other, 0, 0, 0);
  EXPECT_EQ(layout.Vertices.Count(), kMaxLayoutVertices);
  EXPECT_EQ(PerimeterOf(*layout.Blocks[0]).back().first, kMaxLayoutVertices - 1);
}

}  // namespace
}  // namespace quenby

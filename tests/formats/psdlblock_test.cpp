/*
 * Checks how blocks and block paths travel between bytes and memory, and how a block is edited in
 * between. Small hand-built streams feed Read, and what Write produces is compared with the same
 * streams, so a change in the stored form shows on both sides. A block's PerimeterCount and
 * AttributeSize are results of Write, not inputs to it: the lists decide what is stored. Two
 * numberings meet here: the neighbour calls take block numbers from 0, while a perimeter point
 * stores that number plus one and keeps 0 for no neighbour.
 */
#include "formats/psdlblock.h"

#include <gtest/gtest.h>

#include "formats/psdl_samples.h"
#include "formats/psdlfile.h"
#include "platform/exceptions.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

// The perimeter as (vertex, neighbour) pairs.
std::vector<std::pair<int, int>> PointsOf(const CPSDLBlock& block) {
  std::vector<std::pair<int, int>> points;
  for (const CPSDLPerimeterPoint* p : block.Perimeters)
    points.emplace_back(p->Vertex, p->Neighbour);
  return points;
}

// Appends points in their stored form, so the second number is a block number plus one, or 0 for
// none. The casts drop anything above 16 bits, so values must stay within 0 to 65535.
void AddPoints(CPSDLBlock& block, const std::vector<std::pair<int, int>>& points) {
  for (auto [vertex, neighbour] : points)
    block.Perimeters.Emplace(static_cast<std::uint16_t>(vertex),
                             static_cast<std::uint16_t>(neighbour));
}

// A block of two perimeter points, a texture switch and a flagged crosswalk.
Bytes SmallBlock(std::uint32_t storedAttributeSize) {
  // The attribute size counts 16-bit words, not bytes: the texture switch takes 2 (id and value)
  // and the crosswalk 5 (id and four references), which gives the 7 that the round trip expects.
  // The parameter lets a caller store another size over the same attributes.
  ByteBuilder b;
  b.U32(2).U32(storedAttributeSize).U16(5).U16(0).U16(6).U16(3);
  b.U16(0x50).U16(2);
  b.U16(0x24 | kLastAttributeFlag).U16(5).U16(6).U16(7).U16(8);
  return b;
}

TEST(PSDLBlock, ReadsAndWritesItsBytes) {
  test::ByteSource source(SmallBlock(7));
  CPSDLBlock block;
  ASSERT_TRUE(block.Read(source.In()));
  EXPECT_EQ(block.PerimeterCount, 2u);
  EXPECT_EQ(block.AttributeSize, 7u);
  EXPECT_EQ(PointsOf(block), (std::vector<std::pair<int, int>>{{5, 0}, {6, 3}}));
  ASSERT_EQ(block.Attributes.Count(), 2);
  EXPECT_EQ(block.Attributes[0]->Id, 0x50);
  // The last-attribute flag is part of the stored id word only; the id in memory comes back
  // without it.
  EXPECT_EQ(block.Attributes[1]->Id, 0x24);
  EXPECT_TRUE(block.HasCrosswalk());

  // Counts held in memory are stale until the write recomputes them from what it writes.
  block.AttributeSize = 99;
  block.PerimeterCount = 42;
  Bytes written = test::WrittenBytes([&](CBinaryWriter& out) { EXPECT_TRUE(block.Write(out)); });
  EXPECT_EQ(written, SmallBlock(7));
  EXPECT_EQ(block.AttributeSize, 7u);
  EXPECT_EQ(block.PerimeterCount, 2u);
}

// An attribute that claims a size other than the bytes it writes.
class CMisjudgedAttribute : public CAttribute {
 public:
  // Write puts out two words, the flagged id from the base class and an extra 1, while StoredSize
  // claims 8. The gap between the two shows which of them the block trusts.
  CMisjudgedAttribute() : CAttribute(0x24) {}
  bool Read(CBinaryReader&) override { return true; }
  bool Write(CBinaryWriter& out, bool last) override {
    return CAttribute::Write(out, last) && out.Write(std::uint16_t{1});
  }
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets&) const override { return nullptr; }
  int StoredSize() const override { return 8; }
};

TEST(PSDLBlock, TheStoredSizeIsTheSizeActuallyWritten) {
  CPSDLBlock block;
  block.Attributes.Emplace<CMisjudgedAttribute>();
  Bytes written = test::WrittenBytes([&](CBinaryWriter& out) { EXPECT_TRUE(block.Write(out)); });
  // With no perimeter the header is a count of 0 and a size of 2, the words really written. 0xA4
  // is the id 0x24 with the last-attribute flag 0x80. The size precedes the attributes in the
  // stream, yet has to match what follows it.
  EXPECT_EQ(written, ByteBuilder().U32(0).U32(2).U16(0xA4).U16(1).bytes());
  EXPECT_EQ(block.AttributeSize, 2u);
}

TEST(PSDLBlock, AttributeSizeZeroMeansNoAttributes) {
  // The extra id word after the two counts must stay unread. Consuming more than the 8 header
  // bytes would shift whatever follows the block in a layout.
  test::ByteSource source(ByteBuilder().U32(0).U32(0).U16(0x24));
  CPSDLBlock block;
  ASSERT_TRUE(block.Read(source.In()));
  EXPECT_EQ(block.Attributes.Count(), 0);
  EXPECT_EQ(source.Consumed(), 8);
}

TEST(PSDLBlock, ReadFailuresShowTheFailingStep) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<AnsiString> messages;
  };
  // Messages run from the innermost failure outwards, and attribute numbers start at 0. In the
  // unknown attribute case the texture switch uses 2 of the 4 words, so the id 0x0001 belongs to
  // attribute number 1. In the last case the switch carries no last-attribute flag and the size
  // promises more, so the reader goes on to attribute 1 and meets the end of the data. A header
  // cut short fails without a message.
  const Case cases[] = {
      {"short counts", ByteBuilder().U32(1), {}},
      {"short perimeter",
       ByteBuilder().U32(2).U32(0).U16(1).U16(0).U16(1),
       {"Error in perimeter points"}},
      {"perimeter count beyond the file",
       ByteBuilder().U32(0xFFFFFFF0).U32(0),
       {"Error in perimeter points"}},
      {"unknown attribute",
       ByteBuilder().U32(0).U32(4).U16(0x50).U16(1).U16(0x01).U16(0),
       {"Unknown attribute: 0001", "Cannot read attribute number 1"}},
      {"attribute size beyond the file",
       ByteBuilder().U32(0).U32(0xFFFFFFFF).U16(0x50).U16(1),
       {"Cannot read attribute number 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedDialogs dialogs;
    test::ByteSource source(c.bytes);
    CPSDLBlock block;
    // The scripted dialogs must exist before Read, because the messages are compared with what
    // they collected during the call.
    EXPECT_FALSE(block.Read(source.In()));
    EXPECT_EQ(dialogs.messages, c.messages);
  }
}

TEST(PSDLBlock, NeighboursFillAFreePointOrInsertBeforeATakenOne) {
  CPSDLBlock block;
  AddPoints(block, {{10, 0}, {11, 4}, {12, 0}});
  // The result tells whether a point was inserted, not whether the call worked. Point 0 is free,
  // so block 6 is stored in it as 7 and the result is false. Point 1 already holds 4, so {11, 3}
  // goes in before it and the result is true; later indexes move up by one.
  EXPECT_FALSE(block.SetNeighbour(0, 10, 6));
  EXPECT_TRUE(block.SetNeighbour(1, 11, 2));
  EXPECT_EQ(PointsOf(block),
            (std::vector<std::pair<int, int>>{{10, 7}, {11, 3}, {11, 4}, {12, 0}}));

  // Here the result means that the vertex was found: filling a free point and inserting before a
  // taken one both give true. Vertex 12 first takes block 0 as 1, then block 8 as 9 in a new point
  // ahead of it.
  EXPECT_FALSE(block.SetNeighbourAtVertex(99, 1));
  EXPECT_TRUE(block.SetNeighbourAtVertex(12, 0));
  EXPECT_TRUE(block.SetNeighbourAtVertex(12, 8));
  EXPECT_EQ(PointsOf(block),
            (std::vector<std::pair<int, int>>{{10, 7}, {11, 3}, {11, 4}, {12, 9}, {12, 1}}));
  // A neighbour stores the block number + 1 in 16 bits.
  EXPECT_THROW(block.SetNeighbourAtVertex(10, kMaxNeighbourBlock + 1), EFormatLimit);
  // The refused neighbour must not leave a half-made point behind, so the count stays at 5.
  EXPECT_EQ(block.Perimeters.Count(), 5);
}

TEST(PSDLBlock, RoadsKeepPerimeterOrderAndCountPositionsFromTheEnd) {
  CPSDLBlock block;
  AddPoints(block,
            {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}});
  // Three roads ending at points 4, 9 and 2.
  EXPECT_TRUE(block.AddRoadAtVertex(5, 1, true));
  // The vertices sit at indexes 4, 9 and 2. Sorted by index the roads are 3, 1, 2, and counted
  // from the end they are 2, 1, 3, which is the order in the text after its leading count.
  EXPECT_TRUE(block.AddRoadAtVertex(10, 2, true));
  EXPECT_TRUE(block.AddRoadAtVertex(3, 3, true));
  EXPECT_FALSE(block.AddRoadAtVertex(77, 4, true));
  EXPECT_TRUE(block.AddRoadAtVertex(1, 5, false));  // found, not recorded
  EXPECT_EQ(block.RoadsToText(), "3 2 1 3");
  EXPECT_EQ(block.GetRoadPosition(2), 0);
  EXPECT_EQ(block.GetRoadPosition(1), 1);
  EXPECT_EQ(block.GetRoadPosition(3), 2);
  // A road that was never recorded gives -1, which keeps it apart from position 0, the road
  // nearest the end of the perimeter.
  EXPECT_EQ(block.GetRoadPosition(5), -1);

  // Equal positions keep their order of arrival.
  CPSDLBlock same;
  same.AddRoad(5, 1);
  same.AddRoad(2, 1);
  same.AddRoad(7, 3);
  // In perimeter order the roads are 5, 2, 7. The text runs from the end, so of the two roads at
  // position 1 the later arrival, 2, is printed first.
  EXPECT_EQ(same.RoadsToText(), "3 7 2 5");
  EXPECT_EQ(CPSDLBlock().RoadsToText(), "0");
}

TEST(PSDLBlock, CenterLeavesOutAPointRepeatedStraightAfterItself) {
  CPSDL layout;
  layout.Vertices.Emplace(0.f, 0.f, 0.f);
  layout.Vertices.Emplace(4.f, 0.f, 0.f);
  layout.Vertices.Emplace(4.f, 0.f, 8.f);
  CPSDLBlock block;
  // A block without points has its centre at the default vertex, so no division by a count of zero
  // may take place.
  EXPECT_EQ(block.GetCenter(layout), CVertex3D());
  // The second point on vertex 1 is dropped, but the closing point on vertex 0 counts again
  // because it does not directly follow its twin. Four points remain: x is (0 + 4 + 4 + 0) / 4 = 2
  // and z is (0 + 0 + 8 + 0) / 4 = 2.
  AddPoints(block, {{0, 0}, {1, 0}, {1, 3}, {2, 0}, {0, 0}});
  EXPECT_EQ(block.GetCenter(layout), CVertex3D(2.f, 0.f, 2.f));

  test::ScriptedDialogs dialogs;
  AddPoints(block, {{7, 0}});
  EXPECT_THROW(block.GetCenter(layout), EListError);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Vertices index of bound 7 of 3"});
}

TEST(PSDLBlock, RemapVerticesMapsPointsAndReferencesInsideTheMap) {
  test::ScriptedDialogs dialogs;
  CPSDLBlock block;
  AddPoints(block, {{0, 0}, {2, 1}, {5, 0}});
  auto road = std::make_unique<CAttribute_001x>(0x10);
  road->AddRef(2);
  road->AddRef(4);
  block.Attributes.Add(std::move(road));
  // The map is indexed by old vertex number, so 2 becomes 1. Numbers at or above its length of 3
  // are kept as they are: perimeter vertex 5 passes silently, whereas attribute reference 4 is
  // also reported.
  const std::uint16_t map[] = {0, 0, 1};
  block.RemapVertices(map, 3);
  EXPECT_EQ(PointsOf(block), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {5, 0}}));
  EXPECT_EQ(block.Attributes[0]->Ref(0), 1);
  EXPECT_EQ(block.Attributes[0]->Ref(1), 4);
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Index error 4 of 3"});
}

TEST(PSDLBlock, CloneMovesPointsAndAttributesButNotRoads) {
  CPSDLBlock block;
  block.PerimeterCount = 2;
  block.AttributeSize = 11;
  AddPoints(block, {{1, 0}, {2, 3}});
  auto texture = std::make_unique<CAttribute_0050_51>(0x50);
  texture->Value = 1;
  block.Attributes.Add(std::move(texture));
  block.AddRoad(1, 0);

  // Vertices move by 10, texture indexes by 5 and neighbours by 100. The neighbour 0 must not
  // move, since 0 + 100 would turn a free side into a link to a block.
  auto copy = block.Clone(SPSDLOffsets{10, 5, 0, 100});
  EXPECT_EQ(PointsOf(*copy), (std::vector<std::pair<int, int>>{{11, 0}, {12, 103}}));
  EXPECT_EQ(copy->PerimeterCount, 2u);
  EXPECT_EQ(copy->AttributeSize, 11u);
  EXPECT_EQ(static_cast<CAttribute_0050_51&>(*copy->Attributes[0]).GetTextureIndex(), 5);
  EXPECT_EQ(copy->Roads.Count(), 0);
}

Bytes SmallPath() {
  // The two single bytes 1 and 2 are density counts whose sum, 3, is the number of floats that
  // follow. The byte before the last two words counts the road blocks.
  return ByteBuilder()
      .U16(7)
      .U16(8)
      .U8(1)
      .U8(2)
      .F32(0.5f)
      .F32(1.5f)
      .F32(2.5f)
      .U16(1)
      .U16(2)
      .U16(3)
      .U16(4)
      .U16(5)
      .U16(6)
      .U16(7)
      .U16(8)
      .U8(2)
      .U16(20)
      .U16(21);
}

TEST(PSDLBlockPath, ReadsAndWritesItsBytes) {
  test::ByteSource source(SmallPath());
  CPSDLBlockPath path;
  ASSERT_TRUE(path.Read(source.In()));
  EXPECT_EQ(path.Unknown0, 7);
  EXPECT_EQ(path.Unknown1, 8);
  ASSERT_EQ(path.Density.Count(), 3);
  EXPECT_EQ(path.Density[2]->Value, 2.5f);
  EXPECT_EQ(path.Blocks0, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(path.Blocks1, (std::array<std::uint16_t, 4>{5, 6, 7, 8}));
  ASSERT_EQ(path.RoadBlocks.Count(), 2);
  EXPECT_EQ(path.RoadBlocks[1]->Value, 21);
  EXPECT_EQ(test::WrittenBytes([&](CBinaryWriter& out) { EXPECT_TRUE(path.Write(out)); }),
            SmallPath());

  // The road-block count is taken from the list when written.
  path.RoadBlocks.Delete(1);
  Bytes shorter = test::WrittenBytes([&](CBinaryWriter& out) { path.Write(out); });
  // One road block less saves one 16-bit word; its count stays a single byte.
  EXPECT_EQ(shorter.size(), SmallPath().size() - 2);
  EXPECT_EQ(path.RoadBlockCount, 1);
}

TEST(PSDLBlockPath, CloneAddsTheBlockOffsetToEveryBlockNumber) {
  test::ByteSource source(SmallPath());
  CPSDLBlockPath path;
  ASSERT_TRUE(path.Read(source.In()));
  // The four offsets all differ, so using the wrong one would show. Only the last, 100, applies: 1
  // becomes 101 and road block 20 becomes 120, while counts, densities and the unknown fields are
  // copied unchanged.
  auto copy = path.Clone(SPSDLOffsets{1, 2, 3, 100});
  EXPECT_EQ(copy->Unknown0, 7);
  EXPECT_EQ(copy->DensityCount1, 2);
  EXPECT_EQ(copy->Density.Count(), 3);
  EXPECT_EQ(copy->Blocks0, (std::array<std::uint16_t, 4>{101, 102, 103, 104}));
  EXPECT_EQ(copy->Blocks1, (std::array<std::uint16_t, 4>{105, 106, 107, 108}));
  EXPECT_EQ(copy->RoadBlocks[0]->Value, 120);
}

TEST(PSDLBlockPath, WhatTheFileCannotHoldIsRefused) {
  CPSDLBlockPath fewDensities;
  // The counts promise 2 densities but the list holds 1.
  fewDensities.DensityCount0 = 2;
  fewDensities.Density.Emplace();
  CPSDLBlockPath manyRoadBlocks;
  // The road-block count is stored in one byte, so 255 is the most it can express and 256 would
  // wrap to 0.
  for (int i = 0; i < 256; ++i) manyRoadBlocks.RoadBlocks.Emplace();
  for (CPSDLBlockPath* path : {&fewDensities, &manyRoadBlocks}) {
    Bytes bytes = test::WrittenBytes(
        [&](CBinaryWriter& out) { EXPECT_THROW(path->Write(out), EFormatLimit); });
    // The check has to come before the first byte is written, or a refused path would leave a
    // partial record in the output.
    EXPECT_TRUE(bytes.empty());
  }
}

}  // namespace
}  // namespace quenby

/*
 * Checks the two conversions between road strips of fixed length and counted ones. JoinStrips
 * merges neighbouring strips of one id into a counted strip, while ApplyMultiblocks cuts counted
 * strips without sidewalks into overlapping pieces. Both work on the attributes of a block in
 * place, so the tests fill a block from a list of SAttr, run the conversion and compare the list
 * that AttributesOf reads back, order included.
 */
#include <gtest/gtest.h>

#include "formats/psdlfile.h"
#include "support/psdl_layouts.h"

namespace quenby {
namespace {

using namespace test;

// A plain copy of an attribute's id and references. Comparing these checks contents, where
// comparing the block's attribute pointers would check identity.
struct SAttr {
  std::uint16_t id;
  Refs refs;
  bool operator==(const SAttr&) const = default;
};

std::vector<SAttr> AttributesOf(const CPSDLBlock& block) {
  std::vector<SAttr> list;
  for (const CAttribute* a : block.Attributes) list.push_back({a->Id, RefsOf(*a)});
  return list;
}

void Fill(CPSDLBlock& block, const std::vector<SAttr>& attributes) {
  for (const SAttr& a : attributes) {
    std::unique_ptr<CAttribute> attribute = MakeAttribute(a.id);
    for (std::uint16_t r : a.refs) attribute->AddRef(r);
    block.Attributes.Add(std::move(attribute));
  }
}

// Lets the test library print an attribute when a comparison fails. The stream is set back to
// decimal after the id, because std::hex would otherwise stay in force for the references.
std::ostream& operator<<(std::ostream& out, const SAttr& a) {
  out << std::hex << a.id << std::dec << ":";
  for (std::uint16_t r : a.refs) out << " " << r;
  return out;
}

constexpr std::uint16_t kTexture = AttributeId::Texture;
constexpr std::uint16_t kCrosswalk = AttributeId::Crosswalk;

TEST(JoinStrips, EachRunOfOneIdBecomesOneCountedStrip) {
  struct Case {
    const char* name;
    std::vector<SAttr> before, after;
  };
  // A row is four references for ids 0x00 to 0x05 and two for 0x10 to 0x16. A strip that starts
  // with the row its predecessor ended on adds that row once: {1, 2, 3, 4} and {3, 4, 5, 6} share
  // the row 3 4. The run is decided by the old id, so strips 0x02 and 0x03 stay apart although
  // both become 0x00.
  const Case cases[] = {
      {"shared rows appear once",
       {{0x12, {1, 2, 3, 4}}, {0x12, {3, 4, 5, 6}}},
       {{0x10, {1, 2, 3, 4, 5, 6}}}},
      {"unshared rows are all kept",
       {{0x02, {1, 2, 3, 4, 5, 6, 7, 8}}, {0x02, {9, 10, 11, 12, 13, 14, 15, 16}}},
       {{0x00, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}}},
      {"a run of one is replaced too", {{0x05, {1, 2, 3, 4}}}, {{0x00, {1, 2, 3, 4}}}},
      {"adjacent runs of different ids stay apart",
       {{0x02, {1, 2, 3, 4}}, {0x03, {3, 4, 5, 6}}},
       {{0x00, {1, 2, 3, 4}}, {0x00, {3, 4, 5, 6}}}},
      {"other attributes keep their places",
       {{kTexture, {}},
        {0x14, {1, 2}},
        {0x14, {1, 2, 3, 4}},
        {kCrosswalk, {5, 6, 7, 8}},
        {0x16, {9, 10}}},
       {{kTexture, {}}, {0x10, {1, 2, 3, 4}}, {kCrosswalk, {5, 6, 7, 8}}, {0x10, {9, 10}}}},
      {"no roads, no change", {{kCrosswalk, {1, 2, 3, 4}}}, {{kCrosswalk, {1, 2, 3, 4}}}},
  };
  for (const Case& c : cases) {
    CPSDL layout;
    CPSDLBlock& block = AddBlock(layout, BlockType::Road, {});
    Fill(block, c.before);
    layout.JoinStrips();
    EXPECT_EQ(AttributesOf(block), c.after) << c.name;
  }
}

TEST(JoinStrips, TheJoinedStripCountsItsRows) {
  CPSDL layout;
  CPSDLBlock& block = AddBlock(layout, BlockType::Road, {});
  Fill(block, {{0x03, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {0x13, {1, 2, 3, 4, 5, 6}}});
  layout.JoinStrips();
  // 12 references in rows of four and 6 in rows of two both make 3 rows. The cast to a reference
  // throws if the joined strip has another class.
  EXPECT_EQ(dynamic_cast<CAttribute_000x&>(*block.Attributes[0]).Segments, 3);
  EXPECT_EQ(dynamic_cast<CAttribute_001x&>(*block.Attributes[1]).Segments, 3);
}

TEST(ApplyMultiblocks, CutsRoadsWithoutSidewalksIntoTwoRowPieces) {
  struct Case {
    const char* name;
    std::vector<SAttr> before, after;
    int pieces;
  };
  // Each piece spans two rows and starts on the row where the one before ended, so n rows give n -
  // 1 pieces: six references are three rows and two pieces. The counted strip is removed even when
  // it is too short to give a piece.
  const Case cases[] = {
      {"one row gives nothing", {{0x10, {1, 2}}}, {}, 0},
      {"a row and a half gives nothing", {{0x10, {1, 2, 3}}}, {}, 0},
      {"three rows give two pieces",
       {{0x10, {1, 2, 3, 4, 5, 6}}},
       {{0x12, {1, 2, 3, 4}}, {0x12, {3, 4, 5, 6}}},
       2},
      {"a trailing reference belongs to no piece",
       {{0x10, {1, 2, 3, 4, 5, 6, 7}}},
       {{0x12, {1, 2, 3, 4}}, {0x12, {3, 4, 5, 6}}},
       2},
      {"adjacent roads are both cut, pieces go to the end",
       {{0x10, {1, 2, 3, 4}}, {0x10, {5, 6, 7, 8}}, {kTexture, {}}, {0x12, {9, 10, 11, 12}}},
       {{kTexture, {}}, {0x12, {9, 10, 11, 12}}, {0x12, {1, 2, 3, 4}}, {0x12, {5, 6, 7, 8}}},
       2},
      {"other strips stay",
       {{0x00, {1, 2, 3, 4, 5, 6, 7, 8}}},
       {{0x00, {1, 2, 3, 4, 5, 6, 7, 8}}},
       0},
  };
  for (const Case& c : cases) {
    CPSDL layout;
    CPSDLBlock& block = AddBlock(layout, BlockType::Road, {});
    Fill(block, c.before);
    EXPECT_EQ(layout.ApplyMultiblocks(), c.pieces) << c.name;
    EXPECT_EQ(AttributesOf(block), c.after) << c.name;
  }
}

TEST(ApplyMultiblocks, CountsPiecesOverAllBlocks) {
  CPSDL layout;
  Fill(AddBlock(layout, BlockType::Road, {}), {{0x10, {1, 2, 3, 4, 5, 6, 7, 8}}});
  Fill(AddBlock(layout, BlockType::Road, {}), {{0x10, {1, 2, 3, 4}}});
  // Four rows give three pieces and two rows give one.
  EXPECT_EQ(layout.ApplyMultiblocks(), 4);
}

}  // namespace
}  // namespace quenby

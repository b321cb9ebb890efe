/*
 * Checks a whole layout as a stored file: reading, writing, damage and the limits of the format.
 * Most tests start from byte streams made by EmptyLayout, SmallLayout or the shared head and tail
 * builders, pass them through Read, and compare lists or rewritten bytes. Reading goes part by
 * part, keeps what came before a failing step, and leaves ReadWhole false after any failure shown
 * here. Saving checks that the layout can be stored before it touches the target, so a refused or
 * failed save leaves the old file as it was.
 */
#include "formats/psdlfile.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/psdl_samples.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

Bytes EmptyLayout() {
  ByteBuilder b = test::LayoutHead(0);
  return test::LayoutTail(b, {}, 0);
}

// Offsets of the counts in SmallLayout, for damaging them.
constexpr std::size_t kVertexCountAt = 8;
// These offsets follow from the sizes of the parts before them: 8 + 4 + 3 vertices of 12 bytes is
// 48, and 48 + 4 + 2 heights of 4 bytes is 60. The textures take 4 + 7 bytes, which gives 71; the
// block count and the unknown field after it take 8, which gives 79. A change to SmallLayout must
// be followed here.
constexpr std::size_t kHeightCountAt = 48;
constexpr std::size_t kTextureCountAt = 60;
constexpr std::size_t kBlockCountAt = 71;
constexpr std::size_t kFirstPerimeterCountAt = 79;

// A small layout of every part: 3 vertices, 2 heights, 2 textures (one stored empty), 2 blocks
// with perimeters and attributes, 2 block types, 2 prop rules, the unknown fields set and one
// block path.
Bytes SmallLayout() {
  ByteBuilder b;
  b.Text("PSD0").U32(2);
  b.U32(3).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).F32(-1).F32(0.5f).F32(0);
  b.U32(2).F32(1.5f).F32(10);
  // The stored texture count is one more than the number of textures, so 3 stands for 2. A name's
  // length byte includes its closing zero, 5 for "road", while an empty name is a lone length byte
  // of 0.
  b.U32(3).U8(5).Text("road").U8(0).U8(0);
  // The block count is stored plus one as well: 3 for the two blocks.
  b.U32(3).U32(0xDEADBEEF);
  // Block 0: two points, a texture switch and a flagged road without sidewalks.
  b.U32(2).U32(6).U16(0).U16(2).U16(1).U16(0);
  b.U16(0x50).U16(1).U16(0x10 | kLastAttributeFlag).U16(1).U16(0).U16(1);
  // Block 1: one point, no attributes.
  b.U32(1).U32(0).U16(2).U16(1);
  // A lead byte comes first, then one byte for each block type, closed by the terminator instead
  // of being preceded by a count.
  b.U8(0).U8(BlockType::Ground).U8(BlockType::Intersection).U8(kBlockTypesEnd);
  // The prop rules carry neither count nor terminator. Their number comes from the block count, so
  // two blocks need exactly two bytes here.
  b.U8(0).U8(3);
  for (int i = 1; i <= 9; ++i) b.F32(static_cast<float>(i));
  b.U32(42);
  b.U32(1).U16(7).U16(8).U8(1).U8(0).F32(0.25f);
  for (int i = 0; i < 8; ++i) b.U16(static_cast<std::uint16_t>(i));
  b.U8(1).U16(1);
  return b;
}

Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value) {
  // Writes the lowest byte first, as the layout stores its numbers: 0x7FFFFFF0 becomes F0 FF FF
  // 7F. The bytes are taken by value, so the caller's copy stays intact.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

bool ReadBytesInto(CPSDL& layout, const Bytes& bytes) {
  test::ByteSource source(bytes);
  return layout.Read(source.In());
}

Bytes WrittenLayout(CPSDL& layout) {
  // The expectation sits inside the callback, so a failed write is reported even where the caller
  // looks only at the bytes.
  return test::WrittenBytes([&](CBinaryWriter& out) { EXPECT_TRUE(layout.Write(out)); });
}

TEST(PSDLFile, ANewLayoutIsThe74ByteEmptyFile) {
  test::TempDir dir;
  CPSDL layout;
  ASSERT_TRUE(layout.SaveToFile(dir / "city.psdl"));
  EXPECT_EQ(test::ReadBytes(dir / "city.psdl"), EmptyLayout());
  EXPECT_EQ(EmptyLayout().size(), 74u);

  CPSDL back;
  // A value the file does not hold, so that the 2 checked below can only come from loading.
  back.Version = 9;
  ASSERT_TRUE(back.LoadFromFile(dir / "city.psdl"));
  EXPECT_TRUE(back.ReadWhole());
  EXPECT_EQ(back.Version, 2u);
  // Both stored counts are 1 for an empty list, because they hold the number of items plus one.
  EXPECT_EQ(back.TextureCount, 1u);
  EXPECT_EQ(back.BlockCount, 1u);
  EXPECT_EQ(back.Vertices.Count() + back.Heights.Count() + back.Textures.Count() +
                back.Blocks.Count() + back.BlockTypes.Count() + back.PropRules.Count() +
                back.BlockPaths.Count(),
            0);
}

TEST(PSDLFile, ReadsEveryPartOfAHandWrittenLayoutAndWritesTheSameBytes) {
  CPSDL layout;
  ASSERT_TRUE(ReadBytesInto(layout, SmallLayout()));
  EXPECT_TRUE(layout.ReadWhole());
  ASSERT_EQ(layout.Vertices.Count(), 3);
  EXPECT_EQ(*layout.Vertices[2], CVertex3D(-1, 0.5f, 0));
  ASSERT_EQ(layout.Heights.Count(), 2);
  EXPECT_EQ(layout.Heights[0]->Value, 1.5f);
  ASSERT_EQ(layout.Textures.Count(), 2);
  EXPECT_EQ(layout.Textures[0]->ToString(), "road");
  EXPECT_EQ(layout.Textures[1]->ToString(), "");
  EXPECT_EQ(layout.Unknown0, 0xDEADBEEF);
  ASSERT_EQ(layout.Blocks.Count(), 2);
  EXPECT_EQ(layout.Blocks[0]->Attributes.Count(), 2);
  EXPECT_EQ(layout.Blocks[1]->Perimeters[0]->Neighbour, 1);
  ASSERT_EQ(layout.BlockTypes.Count(), 2);
  EXPECT_EQ(layout.BlockTypes[1]->Value, BlockType::Intersection);
  ASSERT_EQ(layout.PropRules.Count(), 2);
  EXPECT_EQ(layout.PropRules[1]->Value, 3);
  EXPECT_EQ(layout.UnknownVectors[2], CVertex3D(7, 8, 9));
  EXPECT_EQ(layout.Unknown1, 42u);
  ASSERT_EQ(layout.BlockPaths.Count(), 1);
  EXPECT_EQ(layout.BlockPaths[0]->Density[0]->Value, 0.25f);

  // Comparing the bytes also covers what the field checks above skip, such as the attribute
  // references and the stored sizes.
  EXPECT_EQ(WrittenLayout(layout), SmallLayout());
}

TEST(PSDLFile, ALayoutWithEveryAttributeClassIsWrittenBackToTheSameBytes) {
  test::TempDir dir;
  ByteBuilder b = test::LayoutHead(1);
  test::BlockWith(b, test::AllAttributesStream());
  test::WriteBytes(dir / "all.psdl", test::LayoutTail(b, {BlockType::Road}, 1));

  CPSDL layout;
  ASSERT_TRUE(layout.LoadFromFile(dir / "all.psdl"));
  ASSERT_EQ(layout.Blocks.Count(), 1);
  // Guards the round trip: without it, attributes lost on reading could go unnoticed until the
  // file comparison, which would not say where.
  EXPECT_EQ(layout.Blocks[0]->Attributes.Count(),
            static_cast<int>(test::AttributeSamples().size()));
  ASSERT_TRUE(layout.SaveToFile(dir / "again.psdl"));
  EXPECT_EQ(test::ReadBytes(dir / "again.psdl"), test::ReadBytes(dir / "all.psdl"));
}

TEST(PSDLFile, StoredCountsOfZeroMeanNoTexturesOrBlocks) {
  ByteBuilder b;
  // The six numbers after the tag are the version, the vertex, height, texture and block counts,
  // and the unknown field. Taking one from a texture or block count of 0 would wrap to 0xFFFFFFFF,
  // so 0 has to be handled as empty too.
  b.Text("PSD0").U32(2).U32(0).U32(0).U32(0).U32(0).U32(0);
  CPSDL layout;
  ASSERT_TRUE(ReadBytesInto(layout, test::LayoutTail(b, {}, 0)));
  EXPECT_EQ(layout.Textures.Count(), 0);
  EXPECT_EQ(layout.Blocks.Count(), 0);
  // Writing does not repeat the zeros: the counts come out as 1, which makes the result equal to
  // the empty layout and not to the input.
  EXPECT_EQ(WrittenLayout(layout), EmptyLayout());
}

TEST(PSDLFile, BlockTypesHoldAnyByteButTheTerminator) {
  ByteBuilder b = test::LayoutHead(0);
  // The first 0xCD is the lead byte and the last one ends the list. The 44 bytes after it are nine
  // floats, the unknown number and the path count: 36 + 4 + 4.
  b.U8(kBlockTypesEnd).U8(0).U8(0xFF).U8(0x10).U8(kBlockTypesEnd).Repeat(0, 44);
  CPSDL layout;
  ASSERT_TRUE(ReadBytesInto(layout, b));  // the lead byte is ignored, even when it is 0xCD
  ASSERT_EQ(layout.BlockTypes.Count(), 3);
  EXPECT_EQ(layout.BlockTypes[1]->Value, 0xFF);

  // A block type of 0xCD would end the list on reading: it is refused.
  layout.BlockTypes[1]->Value = kBlockTypesEnd;
  Bytes bytes = test::WrittenBytes(
      [&](CBinaryWriter& out) { EXPECT_THROW(layout.Write(out), EFormatLimit); });
  EXPECT_TRUE(bytes.empty());
}

TEST(PSDLFile, AnUnknownAttributeInBlockFiveKeepsTheBlocksBeforeIt) {
  ByteBuilder b = test::LayoutHead(7);
  for (int i = 0; i < 7; ++i)
    test::BlockWith(b, i == 5 ? Bytes{0x01, 0x00} : Bytes{0x50, 0x80, 0x01, 0x00});
  test::LayoutTail(b, {8, 8, 8, 8, 8, 8, 8}, 7);

  test::ScriptedDialogs dialogs;
  CPSDL layout;
  // This entry is in place before the read. The read fails in the blocks, which come before the
  // block types, so the entry must survive.
  layout.BlockTypes.Emplace()->Value = 99;
  EXPECT_FALSE(ReadBytesInto(layout, b));
  EXPECT_FALSE(layout.ReadWhole());
  EXPECT_EQ(layout.Blocks.Count(), 5);
  // The messages come from three levels: the id, the attribute's number within the block and the
  // block's index in the file. The index 5 equals the number of blocks kept.
  EXPECT_EQ(dialogs.messages,
            (std::vector<AnsiString>{"Unknown attribute: 0001", "Cannot read attribute number 0",
                                     "Index of ignored block: 5"}));
  // The lists after the failing step keep what they held.
  ASSERT_EQ(layout.BlockTypes.Count(), 1);
  EXPECT_EQ(layout.BlockTypes[0]->Value, 99);
}

TEST(PSDLFile, ALayoutCutShortAtAnyByteFailsAndSaysSo) {
  ByteBuilder all = test::LayoutHead(1);
  test::BlockWith(all, test::AllAttributesStream());
  test::LayoutTail(all, {BlockType::Road}, 1);
  for (const Bytes& whole : {SmallLayout(), all.bytes()}) {
    // Tries every length from 0 to one byte short of the whole, so each field boundary and each
    // split inside a field is covered. The full length is read afterwards to show that the cut
    // alone caused the failures.
    for (std::size_t size = 0; size < whole.size(); ++size) {
      // A fresh collector for each length takes up the error messages, which this test does not
      // compare.
      test::ScriptedDialogs dialogs;
      CPSDL layout;
      EXPECT_FALSE(ReadBytesInto(layout, Bytes(whole.begin(), whole.begin() + size))) << size;
      EXPECT_FALSE(layout.ReadWhole()) << size;
    }
    CPSDL layout;
    EXPECT_TRUE(ReadBytesInto(layout, whole));
    EXPECT_TRUE(layout.ReadWhole());
  }
}

TEST(PSDLFile, CountsBeyondTheFileAreDamageNotAllocations) {
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t held;
  };
  // The held value is the low byte expected at each offset. Checking it first stops a shifted
  // offset from damaging some other field and passing for the wrong reason.
  const Case cases[] = {
      {"vertices", kVertexCountAt, 3},          {"heights", kHeightCountAt, 2},
      {"textures", kTextureCountAt, 3},         {"blocks", kBlockCountAt, 3},
      {"perimeter", kFirstPerimeterCountAt, 2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(SmallLayout()[c.at], c.held) << c.name;
    // The first count still fits a signed 32-bit integer and the second does not, so both a huge
    // and a possibly negative reading are tried. Reserving room from the count before reading
    // would ask for gigabytes.
    for (std::uint32_t count : {0x7FFFFFF0u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(c.name);
      test::ScriptedDialogs dialogs;
      CPSDL layout;
      EXPECT_FALSE(ReadBytesInto(layout, WithU32(SmallLayout(), c.at, count)));
      EXPECT_FALSE(layout.ReadWhole());
    }
  }
  // The block-path count comes just before the one path of 29 bytes.
  Bytes paths = SmallLayout();
  // The path is 4 bytes of unknowns, 2 density counts, one float of 4, eight block numbers of 16,
  // a road-block count of 1 and one road block of 2, together 29.
  const std::size_t pathCountAt = paths.size() - 29 - 4;
  ASSERT_EQ(paths[pathCountAt], 1);
  CPSDL layout;
  EXPECT_FALSE(ReadBytesInto(layout, WithU32(paths, pathCountAt, 0x7FFFFFF0u)));
}

TEST(PSDLFile, ABlockCountBeyondTheFileNamesTheBlockThatFailed) {
  test::ScriptedDialogs dialogs;
  CPSDL layout;
  EXPECT_FALSE(ReadBytesInto(layout, WithU32(SmallLayout(), kBlockCountAt, 0xFFFFFFFF)));
  // Both real blocks are read, then the reader takes the block types for a third block. Their four
  // bytes end in 0xCD, so the perimeter count comes out above 0xCD000000 and fails at once.
  EXPECT_EQ(layout.Blocks.Count(), 2);
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back(), "Index of ignored block: 2");
}

TEST(PSDLFile, AFailedSaveKeepsTheOldFile) {
  test::TempDir dir;
  const Bytes old = SmallLayout();
  test::WriteBytes(dir / "city.psdl", old);
  CPSDL layout;
  ASSERT_TRUE(layout.LoadFromFile(dir / "city.psdl"));
  // The extra vertex makes the new content differ from the old, so an overwritten file could not
  // pass for a kept one.
  layout.Vertices.Emplace(9.f, 9.f, 9.f);
  {
    TScopedWriteFailure failure(40);
    EXPECT_FALSE(layout.SaveToFile(dir / "city.psdl"));
  }
  EXPECT_EQ(test::ReadBytes(dir / "city.psdl"), old);
  // Only the old name may be present: a failed save must not leave a temporary file in the folder.
  EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"city.psdl"});

  EXPECT_FALSE(layout.SaveToFile(dir / "no such folder/city.psdl"));
  ASSERT_TRUE(layout.SaveToFile(dir / "city.psdl"));
  // Once the failure object is gone the same layout saves normally, and its one new vertex adds
  // three floats, 12 bytes.
  EXPECT_EQ(test::ReadBytes(dir / "city.psdl").size(), old.size() + 12);
}

TEST(PSDLFile, AFileThatCannotBeOpenedIsNotReadWhole) {
  test::TempDir dir;
  CPSDL layout;
  // A new layout counts as whole. This makes the false below the effect of the failed load and not
  // the starting state.
  EXPECT_TRUE(layout.ReadWhole());
  EXPECT_FALSE(layout.LoadFromFile(dir / "missing.psdl"));
  EXPECT_FALSE(layout.ReadWhole());
}

TEST(PSDLFile, HandlesReadAndWriteTheSameBytes) {
  test::TempDir dir;
  test::WriteBytes(dir / "in.psdl", SmallLayout());
  CPSDL layout;
  const int in = FileOpen(dir / "in.psdl", TOpenMode::Read);
  ASSERT_GE(in, 0);
  EXPECT_TRUE(layout.Read(in));
  // The layout only borrows the handle; the caller opens and closes it.
  FileClose(in);
  const int out = FileCreate(dir / "out.psdl");
  ASSERT_GE(out, 0);
  EXPECT_TRUE(layout.Write(out));
  EXPECT_TRUE(FileClose(out));
  EXPECT_EQ(test::ReadBytes(dir / "out.psdl"), SmallLayout());
}

// Fills `layout` with blocks that have one prop rule each.
void AddBlocks(CPSDL& layout, int count) {
  // A layout can be stored only with as many prop rules as blocks, because the file holds no count
  // for them. Adding both together keeps that rule, so tests fail for the reason they mean to
  // check.
  for (int i = 0; i < count; ++i) {
    layout.Blocks.Emplace();
    layout.PropRules.Emplace();
  }
}

TEST(PSDLFile, WhatTheFileCannotHoldIsRefusedBeforeTheSave) {
  struct Case {
    const char* name;
    std::function<void(CPSDL&)> change;
  };
  // Each change breaks one rule of an otherwise empty layout. The loop with <= adds one vertex
  // beyond the limit, and the case with a missing prop rule avoids AddBlocks on purpose.
  const Case cases[] = {
      {"65,537 vertices",
       [](CPSDL& l) {
         for (int i = 0; i <= kMaxLayoutVertices; ++i) l.Vertices.Emplace();
       }},
      {"65,536 blocks", [](CPSDL& l) { AddBlocks(l, kMaxLayoutBlocks + 1); }},
      {"a prop rule short", [](CPSDL& l) { l.Blocks.Emplace(); }},
      {"a block type of 0xCD", [](CPSDL& l) { l.BlockTypes.Emplace()->Value = kBlockTypesEnd; }},
      {"a crosswalk of one reference",
       [](CPSDL& l) {
         AddBlocks(l, 1);
         l.Blocks[0]->Attributes.Emplace<CAttribute_0024>()->AddRef(1);
       }},
      {"a block path short of densities",
       [](CPSDL& l) { l.BlockPaths.Emplace()->DensityCount1 = 1; }},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(dir / "city.psdl", SmallLayout());
    CPSDL layout;
    c.change(layout);
    EXPECT_THROW(layout.SaveToFile(dir / "city.psdl"), EFormatLimit);
    // The refusal is an exception, unlike a failed write, which returns false. In both cases the
    // old file and the folder must look as before.
    EXPECT_EQ(test::ReadBytes(dir / "city.psdl"), SmallLayout());
    EXPECT_EQ(dir.Names(), std::vector<AnsiString>{"city.psdl"});
  }
}

TEST(PSDLFile, TheLargestLayoutTheFileAddressesIsWritten) {
  CPSDL layout;
  for (int i = 0; i < kMaxLayoutVertices; ++i) layout.Vertices.Emplace();
  AddBlocks(layout, kMaxLayoutBlocks);
  const Bytes bytes = WrittenLayout(layout);
  // The empty file's 74 bytes grow by 12 for each vertex and 9 for each block: two counts of 4
  // bytes and one prop rule. No block types were added, so they cost nothing.
  EXPECT_EQ(bytes.size(), 74u + 12u * kMaxLayoutVertices + 9u * kMaxLayoutBlocks);
  CPSDL back;
  ASSERT_TRUE(ReadBytesInto(back, bytes));
  EXPECT_EQ(back.Blocks.Count(), kMaxLayoutBlocks);
}

TEST(PSDLFile, ErrorMessagesNameTheBlockOfAnAttributeThatDoesNotFit) {
  CPSDL layout;
  AddBlocks(layout, 3);
  layout.Blocks[2]->Attributes.Emplace<CAttribute_002x>(std::uint16_t{0x28});
  try {
    layout.CheckStorable();
    // Reached only if nothing was thrown. The exception is caught by hand because the text of its
    // message is checked too, and only as far as the part that names the block and the attribute.
    FAIL();
  } catch (const EFormatLimit& e) {
    EXPECT_TRUE(StartsWith(e.Message(), "Block 2: the intersection surface 0x28")) << e.Message();
  }
}

}  // namespace
}  // namespace quenby

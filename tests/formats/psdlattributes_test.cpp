/*
 * Checks the attribute records of a street layout: reading, writing, copying with shifted indices
 * and editing of references. Hand-written samples go through ReadAttribute and back to bytes,
 * which ties every class to its file form. The remaining tests build attributes in memory and look
 * at the edges, such as cut input, counts that do not fit the references and indices too large for
 * their field. Complaints that the code shows to the user are collected by a scripted dialog
 * object, which has to exist before the call that may raise them.
 */
#include "formats/psdlattributes.h"

#include <gtest/gtest.h>

#include <set>

#include "formats/psdl_samples.h"
#include "platform/exceptions.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

// Copies the numbers out of the reference objects so that they can be compared with a plain list.
std::vector<std::uint16_t> RefsOf(const CAttribute& a) {
  std::vector<std::uint16_t> refs;
  for (const CUnsignedShort* r : a.VertexRefs) refs.push_back(r->Value);
  return refs;
}

template <class T>
std::unique_ptr<T> WithRefs(std::uint16_t id, const std::vector<std::uint16_t>& refs) {
  // The id is passed in because one class serves several ids, and the id decides whether a count
  // is stored or implied.
  auto a = std::make_unique<T>(id);
  for (std::uint16_t r : refs) a->AddRef(r);
  return a;
}

Bytes Written(CAttribute& a, bool last = false) {
  // Also expects Write to report success, so a caller that awaits an exception cannot use this
  // helper.
  return test::WrittenBytes([&](CBinaryWriter& out) { EXPECT_TRUE(a.Write(out, last)); });
}

TEST(Attributes, EveryClassReadsItsRecordAndWritesTheSameBytes) {
  for (const auto& sample : test::AttributeSamples()) {
    SCOPED_TRACE(sample.Name);
    test::ByteSource source(sample.Record);
    std::unique_ptr<CAttribute> a = ReadAttribute(source.In());
    // Stops this test when nothing was read, since the checks below follow the pointer.
    ASSERT_TRUE(a);
    EXPECT_EQ(source.Consumed(), static_cast<std::int64_t>(sample.Record.size()));
    EXPECT_EQ(std::type_index(typeid(*a)), sample.Class);
    EXPECT_EQ(a->Id, sample.Record[0]);
    EXPECT_EQ(RefsOf(*a), sample.Refs);
    EXPECT_EQ(a->ToText(), sample.Text);
    EXPECT_EQ(Written(*a), sample.Record);
    // The stored size includes the two header bytes, as the sample record does.
    EXPECT_EQ(a->StoredSize(), static_cast<int>(sample.Record.size()));
    // A copy without offsets is the same record.
    EXPECT_EQ(Written(*a->Clone(SPSDLOffsets{})), sample.Record);
  }
}

TEST(Attributes, TheLastFlagIsWrittenAndDroppedOnReading) {
  // 0x24 with the flag 0x80 is 0xA4 in the file. The flag is stripped from Id on reading and comes
  // back solely through the argument of Write, so an attribute can change its place in a block
  // without being edited.
  test::ByteSource source(test::Refs(ByteBuilder().U16(0x24 | kLastAttributeFlag), {1, 2, 3, 4}));
  std::unique_ptr<CAttribute> a = ReadAttribute(source.In());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Id, 0x24);
  EXPECT_EQ(Written(*a, true)[0], 0xA4);
  EXPECT_EQ(Written(*a, false)[0], 0x24);
}

TEST(Attributes, TheFactoryKnowsExactlyTheTableIds) {
  test::ScriptedDialogs dialogs;
  const std::set<int> rejected = {0x01, 0x09, 0x11, 0x41, 0x5F, 0x61, 0x49, 0x4A};
  int accepted = 0;
  // Ids end below 0x80 because that bit is the last-attribute flag.
  for (int id = 0; id < 0x80; ++id) {
    // Zeros are a valid payload for every class: counts of 0 and their references.
    Bytes record(34, 0);
    record[0] = static_cast<std::uint8_t>(id);
    test::ByteSource source(record);
    std::unique_ptr<CAttribute> a = ReadAttribute(source.In());
    if (a) ++accepted;
    if (rejected.count(id)) {
      EXPECT_FALSE(a) << id;
    }
  }
  EXPECT_EQ(accepted, 59);
  // One message per refused id, 69 in all. Id 0 is accepted, so the first message is about 0001
  // and the last about 007F.
  EXPECT_EQ(dialogs.messages.size(), 128u - 59u);
  EXPECT_EQ(dialogs.messages.front(), "Unknown attribute: 0001");
  EXPECT_EQ(dialogs.messages.back(), "Unknown attribute: 007F");
}

TEST(Attributes, AHeaderCutShortGivesNothingAndACutPayloadKeepsWhatArrived) {
  test::ScriptedDialogs dialogs;
  // One byte of the two-byte header: there is no id to report, so the result is null and no
  // message appears.
  test::ByteSource header(Bytes{0x24});
  EXPECT_FALSE(ReadAttribute(header.In()));

  // A crosswalk needs four references and two are there. The attribute is still returned with
  // those two, again without a message.
  test::ByteSource payload(test::Refs(ByteBuilder().U16(0x24), {1, 2}));
  std::unique_ptr<CAttribute> a = ReadAttribute(payload.In());
  ASSERT_TRUE(a);
  EXPECT_EQ(RefsOf(*a), (std::vector<std::uint16_t>{1, 2}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Attributes, StoredCountsAreRecomputedFromTheReferences) {
  // A road of 10 references stores 2 segments and only the 8 references of whole rows.
  auto road = WithRefs<CAttribute_000x>(0x00, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Ten references make 10 / 4 = 2 whole rows; the ninth and tenth are left out of the file.
  EXPECT_EQ(Written(*road),
            test::Refs(ByteBuilder().U16(0x00).U16(2), {1, 2, 3, 4, 5, 6, 7, 8}).bytes());
  // Writing updates the field in the object as well, so it agrees with the file afterwards.
  EXPECT_EQ(road->Segments, 2);
  // A 5-vertex fan stores 3; a 4-vertex roof stores 3.
  auto fan = WithRefs<CAttribute_002x>(0x28, {1, 2, 3, 4, 5});
  EXPECT_EQ(Written(*fan), test::Refs(ByteBuilder().U16(0x28).U16(3), {1, 2, 3, 4, 5}).bytes());
  auto roof = WithRefs<CAttribute_006x>(0x60, {1, 2, 3, 4});
  roof->Height = 9;
  EXPECT_EQ(Written(*roof),
            test::Refs(ByteBuilder().U16(0x60).U16(3).U16(9), {1, 2, 3, 4}).bytes());
  // An id that implies its count writes that many references and no count.
  auto strip = WithRefs<CAttribute_001x>(0x12, {1, 2, 3, 4, 5});
  EXPECT_EQ(strip->Segments, 2);
  EXPECT_EQ(Written(*strip), test::Refs(ByteBuilder().U16(0x12), {1, 2, 3, 4}).bytes());
}

TEST(Attributes, WhatTheFileCannotHoldIsRefusedBeforeAnyByte) {
  struct Case {
    const char* name;
    std::unique_ptr<CAttribute> attribute;
  };
  // Fans store references minus two and roofs minus one, so the first three rows would give -1, -2
  // and -1. Road 0x02 needs 2 * 4 = 8 references and has four; a crosswalk needs four and has
  // three.
  std::vector<Case> cases;
  cases.push_back({"fan of one", WithRefs<CAttribute_002x>(0x28, {1})});
  cases.push_back({"triangle fan of none", WithRefs<CAttribute_003x>(0x30, {})});
  cases.push_back({"roof of none", WithRefs<CAttribute_006x>(0x60, {})});
  cases.push_back({"road 02 short of its rows", WithRefs<CAttribute_000x>(0x02, {1, 2, 3, 4})});
  cases.push_back({"crosswalk of three", WithRefs<CAttribute_0024>(0x24, {1, 2, 3})});
  auto huge = std::make_unique<CAttribute_000x>(0x00);
  // The loop includes its bound, so it adds one reference more than allowed. As road segments,
  // 65536 / 4 = 16384 would still fit a 16-bit count; it is the limit on references that refuses
  // them.
  for (int i = 0; i <= kMaxAttributeRefs; ++i) huge->AddRef(1);
  cases.push_back({"over 65535 references", std::move(huge)});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The exception is caught inside the callback, so the file closes normally and can be read
    // back. That it is empty shows the check comes before the header is written.
    Bytes bytes = test::WrittenBytes(
        [&](CBinaryWriter& out) { EXPECT_THROW(c.attribute->Write(out, false), EFormatLimit); });
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(Attributes, ClonesMoveTheirIndicesByTheOffsets) {
  // In the order used below, 100 is added to vertex references, 300 to texture indices and 10 to
  // heights. The last number moves none of the values checked here.
  const SPSDLOffsets offsets{100, 300, 10, 7};

  auto road = WithRefs<CAttribute_000x>(0x03, {1, 2});
  auto roadCopy = road->Clone(offsets);
  EXPECT_EQ(RefsOf(*roadCopy), (std::vector<std::uint16_t>{101, 102}));
  // The count comes from id 0x03, not from the two references; copying does not ask for complete
  // rows, writing does.
  EXPECT_EQ(static_cast<CAttribute_000x&>(*roadCopy).Segments, 3);

  CAttribute_004x divided(0x40);
  // 250 + 300 is 550, and 550 - 2 * 256 leaves 38 in the 8-bit field.
  divided.TextureIndex = 250;
  divided.Flags = 5;
  divided.Value = 6;
  auto dividedCopy = divided.Clone(offsets);
  const auto& d = static_cast<const CAttribute_004x&>(*dividedCopy);
  EXPECT_EQ(d.TextureIndex, static_cast<std::uint8_t>(250 + 44));  // 300 modulo 256, 8-bit sum
  EXPECT_EQ(d.Flags, 5);
  EXPECT_EQ(d.Value, 6);

  CAttribute_005e facade;
  facade.Bottom = 1;
  facade.Top = 3;
  facade.XRepeat = 2;
  facade.YRepeat = 4;
  auto f = facade.Clone(offsets);
  const auto& fc = static_cast<const CAttribute_005e&>(*f);
  EXPECT_EQ(fc.Bottom, 11);
  EXPECT_EQ(fc.Top, 13);
  EXPECT_EQ(fc.XRepeat, 2);
  EXPECT_EQ(fc.YRepeat, 4);

  CAttribute_0048 tunnel;
  tunnel.Unknown0 = 1;
  tunnel.Flags = 2;
  tunnel.LeftHeight = 3;
  tunnel.RightHeight = 4;
  tunnel.Unknown1 = 5;
  auto t = tunnel.Clone(offsets);
  const auto& tc = static_cast<const CAttribute_0048&>(*t);
  // Just the two heights move by 10; the flags and both unknown values are copied as they are.
  EXPECT_EQ((std::vector<int>{tc.Unknown0, tc.Flags, tc.LeftHeight, tc.RightHeight, tc.Unknown1}),
            (std::vector<int>{1, 2, 13, 14, 5}));

  CAttribute_0050_51 texture(0x51);
  // 65535 + 300 is 65835, less 65536 gives 299. Copying wraps silently where SetTextureIndex
  // refuses, so a caller has to check the limits before it clones.
  texture.Value = 0xFFFF;
  auto tex = texture.Clone(offsets);
  EXPECT_EQ(tex->Id, 0x51);
  EXPECT_EQ(static_cast<const CAttribute_0050_51&>(*tex).Value, 299);  // 16-bit wrap

  CAttribute_006x roof(0x63);
  roof.Height = 2;
  auto r = roof.Clone(offsets);
  EXPECT_EQ(static_cast<const CAttribute_006x&>(*r).Height, 12);
  // Id 0x63 implies 3 + 1 = 4 even though no reference was added.
  EXPECT_EQ(static_cast<const CAttribute_006x&>(*r).Count, 4);
}

TEST(Attributes, TextureIndexEncodingDependsOnTheId) {
  CAttribute_0050_51 low(0x50);
  // Id 0x50 stores index + 1, so 300 becomes 301. The id stays as it is, although 0x51 could hold
  // an index above 255 too.
  low.SetTextureIndex(300);
  EXPECT_EQ(low.Value, 301);
  EXPECT_EQ(low.GetTextureIndex(), 300);
  EXPECT_EQ(low.Id, 0x50);

  CAttribute_0050_51 high(0x51);
  // Id 0x51 stores index - 255, so 256 is the smallest index it can hold, written as 1. Index 10
  // would need -245.
  high.SetTextureIndex(256);
  EXPECT_EQ(high.Value, 1);
  EXPECT_EQ(high.GetTextureIndex(), 256);
  // Indices the 16-bit value cannot encode for its id are refused, not wrapped.
  EXPECT_THROW(high.SetTextureIndex(10), EFormatLimit);
  // 0xFFFF + 1 no longer fits in 16 bits. The check after it shows that a refused call leaves the
  // earlier value in place.
  EXPECT_THROW(low.SetTextureIndex(0xFFFF), EFormatLimit);
  EXPECT_EQ(low.Value, 301);
}

TEST(Attributes, AppendRefsSharesAMatchingPairOnce) {
  struct Case {
    std::vector<std::uint16_t> onto, other, expected;
  };
  // The last two references of the first list are compared with the first two of the second, and a
  // match in the same order is stored once so that the strips join. An empty first list has no
  // last pair and simply takes the whole second list.
  const Case cases[] = {
      {{1, 2, 9, 10}, {9, 10, 11, 12}, {1, 2, 9, 10, 11, 12}},
      {{1, 2, 3, 4}, {9, 10, 11, 12}, {1, 2, 3, 4, 9, 10, 11, 12}},
      {{}, {9, 10, 11, 12}, {9, 10, 11, 12}},
      {{1, 2, 10, 9}, {9, 10, 11, 12}, {1, 2, 10, 9, 9, 10, 11, 12}},  // order matters
  };
  for (const Case& c : cases) {
    auto onto = WithRefs<CAttribute_001x>(0x10, c.onto);
    auto other = WithRefs<CAttribute_001x>(0x12, c.other);
    onto->AppendRefs(*other);
    EXPECT_EQ(RefsOf(*onto), c.expected);
  }
}

TEST(Attributes, RemapRefsReportsReferencesOutsideTheMap) {
  test::ScriptedDialogs dialogs;
  auto a = WithRefs<CAttribute_0024>(0x24, {0, 2, 3, 1});
  // The map gives the new index for each old one: 0 and 1 become 0, and 2 becomes 1. The 3 lies
  // beyond its three entries, so it is reported and left unchanged while the references after it
  // are still mapped.
  const std::uint16_t map[] = {0, 0, 1};
  a->RemapRefs(map, 3);
  EXPECT_EQ(RefsOf(*a), (std::vector<std::uint16_t>{0, 1, 3, 0}));
  EXPECT_EQ(dialogs.messages, std::vector<AnsiString>{"Index error 3 of 3"});
}

}  // namespace
}  // namespace quenby

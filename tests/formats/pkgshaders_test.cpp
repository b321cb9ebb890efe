/*
 * Checks how shader lists in a package are read, written, converted and pruned, by building file
 * bytes by hand and comparing them with what the payload classes hold and give back. Two small
 * builders produce one shader in byte or float form, and two adapters run a payload's Read and
 * Write through a real file stream. Most tests start from such bytes; the limit, conversion and
 * pruning tests fill the payload in memory instead. The expected values fix the file format, so a
 * change to a builder changes what the tests claim about that format.
 */
#include "formats/pkgshaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formats/pkgfile.h"
#include "platform/exceptions.h"
#include "support/bytefiles.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

namespace quenby {
namespace {

using test::ByteBuilder;
using test::Bytes;

// Appends to the caller's builder and returns the same one, so calls can be nested to put several
// shaders in a row.
ByteBuilder& ByteShader(ByteBuilder& b, const std::string& texture) {
  // The length byte counts the closing zero too: "road" is stored as 5, four letters and a 0.
  b.U8(static_cast<std::uint8_t>(texture.size() + 1)).Text(texture).U8(0);
  // Three colours of four bytes, in the order ambient, diffuse, specular, and then the shininess
  // as a float. The twelve bytes differ enough that swapped colours show up in the comparison.
  return b.U8(255).U8(128).U8(0).U8(255).U8(1).U8(2).U8(3).U8(4).U8(9).U8(8).U8(7).U8(6).F32(2.5f);
}

ByteBuilder& FloatShader(ByteBuilder& b, const std::string& texture) {
  b.U8(static_cast<std::uint8_t>(texture.size() + 1)).Text(texture).U8(0);
  // The float form has four colours where the byte form has three. The first number of each is
  // 0.25 times its position and the fourth ends in 0, so the first colour is {0, 0.5, 1, 1} and
  // the last {0.75, 0.5, 1, 0}.
  for (int colour = 0; colour < 4; ++colour)
    b.F32(0.25f * colour).F32(0.5f).F32(1).F32(colour == 3 ? 0.f : 1.f);
  return b.F32(16);
}

bool ReadShaders(const Bytes& bytes, CPKGFileData_Shaders& payload) {
  return test::ReadFromBytes(bytes, [&](TFileStream& s) { return payload.Read(s); });
}

Bytes WriteShaders(CPKGFileData_Shaders& payload) {
  return test::WrittenBytes([&](TFileStream& s) { return payload.Write(s); });
}

// The first header word carries two things: bit 0x80 selects byte shaders and the low seven bits
// count paint jobs. The number of shaders is that count times the second word: 0x81 with 3 gives 1
// * 3 = 3 byte shaders, 0x02 with 2 gives 2 * 2 = 4 float ones. A negative product, as in 0x82
// with -3, reads as an empty list and still succeeds.
TEST(CPKGFileData_Shaders, HeaderWordsGiveTheShaderCountAndKind) {
  const struct {
    std::int32_t type;
    std::int32_t perPaintjob;
    int shaders;
    int kind;
  } cases[] = {
      {0x81, 3, 3, kByteShader},
      {0x02, 2, 4, kFloatShader},
      {0x02, 0, 0, kFloatShader},
      {0x82, -3, 0, kByteShader},
  };
  for (const auto& c : cases) {
    // Folds both header words into one number for the failure message; 0x81 with 3 shows as 12903.
    SCOPED_TRACE(c.type * 100 + c.perPaintjob);
    ByteBuilder b;
    b.I32(c.type).I32(c.perPaintjob);
    for (int i = 0; i < c.shaders; ++i) {
      const std::string texture = "t" + std::to_string(i);
      c.kind == kByteShader ? ByteShader(b, texture) : FloatShader(b, texture);
    }
    CPKGFileData_Shaders payload;
    ASSERT_TRUE(ReadShaders(b, payload));
    EXPECT_TRUE(payload.ReadWhole());
    EXPECT_EQ(payload.ShaderType, c.type);
    EXPECT_EQ(payload.ShadersPerPaintjob, c.perPaintjob);
    EXPECT_EQ(payload.RealShaderType, c.kind);
    ASSERT_EQ(payload.Shaders.Count(), c.shaders);
    for (const CPKGShader* shader : payload.Shaders) EXPECT_EQ(shader->Kind, c.kind);
    // The round trip is claimed just for rows with shaders. A default payload without shaders is
    // written with a paint job count of 0, so a header such as 0x02 with 0 need not come back as
    // it was.
    if (c.shaders > 0) {
      EXPECT_EQ(WriteShaders(payload), b.bytes());
    }
  }
}

TEST(CPKGShader, BothKindsHoldTheirFileForm) {
  ByteBuilder bytes;
  ByteShader(bytes.I32(0x81).I32(1), "road");
  CPKGFileData_Shaders payload;
  ASSERT_TRUE(ReadShaders(bytes, payload));
  // A cast to a reference throws when the object has another class, so a shader of the wrong kind
  // fails here instead of being read through a bad pointer.
  const auto& b = dynamic_cast<const CIntPKGShader&>(*payload.Shaders[0]);
  EXPECT_EQ(b.Texture.ToString(), "road");
  EXPECT_EQ(b.Ambient, (TByteColor{255, 128, 0, 255}));
  EXPECT_EQ(b.Diffuse, (TByteColor{1, 2, 3, 4}));
  EXPECT_EQ(b.Specular, (TByteColor{9, 8, 7, 6}));
  EXPECT_EQ(b.Shininess, 2.5f);

  ByteBuilder floats;
  FloatShader(floats.I32(0x01).I32(1), "wall");
  // Reading into a payload that already holds shaders replaces its list. The reference b points
  // into the old list, so it must not be used from here on.
  ASSERT_TRUE(ReadShaders(floats, payload));
  const auto& f = dynamic_cast<const CFloatPKGShader&>(*payload.Shaders[0]);
  EXPECT_EQ(f.Texture.ToString(), "wall");
  EXPECT_EQ(f.Ambient, (TFloatColor{0, 0.5f, 1, 1}));
  EXPECT_EQ(f.InverseSpecular, (TFloatColor{0.75f, 0.5f, 1, 0}));
  EXPECT_EQ(f.Shininess, 16.0f);
  EXPECT_EQ(WriteShaders(payload), floats.bytes());

  EXPECT_EQ(CPKGShader::Create(2), nullptr);
}

TEST(CPKGFileData_Shaders, AShortListKeepsTheWholeShaders) {
  ByteBuilder b;
  // The header promises three shaders. The third announces nine characters but has five, so it is
  // dropped whole while the two before it stay. Read still returns true; ReadWhole is what tells
  // the caller that the list is short.
  ByteShader(ByteShader(b.I32(0x81).I32(3), "a"), "b").U8(9).Text("trunc");
  CPKGFileData_Shaders payload;
  EXPECT_TRUE(ReadShaders(b, payload));
  EXPECT_EQ(payload.Shaders.Count(), 2);
  EXPECT_FALSE(payload.ReadWhole());
  // Here the second header word has two of its four bytes. Without a complete header there is no
  // count to work from, so Read itself returns false.
  EXPECT_FALSE(ReadShaders(ByteBuilder().I32(0x81).U16(3), payload));

  // A count far beyond the file ends with the file.
  ByteBuilder huge;
  // 0xFF means byte shaders with 127 paint jobs, and 127 * 0x7FFFFFFF is far above what 32 bits
  // hold. The product must neither wrap to a small or negative count nor be used to reserve memory
  // up front.
  ByteShader(huge.I32(0xFF).I32(0x7FFFFFFF), "a");
  EXPECT_TRUE(ReadShaders(huge, payload));
  EXPECT_EQ(payload.Shaders.Count(), 1);
  EXPECT_FALSE(payload.ReadWhole());
}

TEST(CPKGFileData_Shaders, APayloadWithoutShadersWritesAndReadsBack) {
  for (int kind : {kByteShader, kFloatShader}) {
    CPKGFileData_Shaders empty;
    // With no shader in the list to tell the kind, RealShaderType alone decides whether bit 0x80
    // is written, and it must survive the round trip.
    empty.RealShaderType = kind;
    const Bytes bytes = WriteShaders(empty);
    EXPECT_EQ(bytes, ByteBuilder().I32(kind == kByteShader ? 0x80 : 0).I32(0).bytes());
    CPKGFileData_Shaders read;
    ASSERT_TRUE(ReadShaders(bytes, read));
    EXPECT_EQ(read.Shaders.Count(), 0);
    EXPECT_EQ(read.RealShaderType, kind);
  }
}

TEST(CPKGFileData_Shaders, ShadersTheFileWouldReadBackOtherwiseAreRefused) {
  // Builds the payload in memory and leaves RealShaderType at its default, so the kind of the
  // added shaders can disagree with the payload's.
  const auto payloadOf = [](int shaders, int perPaintjob, int kind) {
    auto payload = std::make_unique<CPKGFileData_Shaders>();
    payload->ShadersPerPaintjob = perPaintjob;
    for (int i = 0; i < shaders; ++i) payload->Shaders.Add(CPKGShader::Create(kind));
    return payload;
  };
  // The shader count is not stored but multiplied out on reading. Five shaders at two per paint
  // job would come back as 2 * 2 = 4. 127 paint jobs just fill the seven bits, while 128 is 0x80,
  // the bit that marks the kind.
  const struct {
    const char* what;
    int shaders;
    int perPaintjob;
    int kind;
    bool writable;
  } cases[] = {
      {"whole paint jobs", 6, 3, kByteShader, true},
      {"a part paint job", 5, 2, kByteShader, false},
      {"127 paint jobs", 127, 1, kByteShader, true},
      {"128 paint jobs", 128, 1, kByteShader, false},
      {"a float shader among byte shaders", 1, 0, kFloatShader, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPKG pkg;
    pkg.Files.Emplace("shaders", payloadOf(c.shaders, c.perPaintjob, c.kind));
    test::TempDir dir;
    if (c.writable) {
      EXPECT_TRUE(pkg.SaveToFile(dir / "s.pkg"));
      continue;
    }
    EXPECT_THROW(pkg.SaveToFile(dir / "s.pkg"), EFormatLimit);
    // A refused save must leave the directory empty, with neither a partial target nor a temporary
    // file.
    EXPECT_TRUE(dir.Names().empty());
  }
  // 255 characters and the closing zero make 256, one more than the length byte holds. The name is
  // refused when assigned, long before a save.
  EXPECT_THROW(CPKGShader::Create(kByteShader)->Texture.Assign(AnsiString(255, 't')), EFormatLimit);
}

TEST(ShaderColours, BytesToFloatsAndBackAreExactForEveryByte) {
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const TByteColor colour{byte, byte, byte, byte};
    EXPECT_EQ(ColorToBytes(BytesToColor(colour)), colour) << value;
  }
  const TFloatColor f = BytesToColor({255, 128, 0, 255});
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_NEAR(f[1], 0.50196f, 1e-5);
  EXPECT_EQ(f[2], 0.0f);
  EXPECT_EQ(ColorToBytes(f), (TByteColor{255, 128, 0, 255}));
  // A fraction rounded a hair under its byte elsewhere still gives the byte.
  const float under51 = std::nextafter(51 / 255.0f, 0.0f);
  // The largest float below 1 times 255 is about 254.99998, which plain truncation would turn into
  // 254. The conversion has to forgive a gap this small and yet keep 0.999, which is 254.745, at
  // 254.
  const float under255 = std::nextafter(1.0f, 0.0f);
  EXPECT_EQ(ColorToBytes({under51, under255, 0, 0}), (TByteColor{51, 255, 0, 0}));
  // Truncation toward zero; values outside 0 to 1 (and NaN) stay within the byte.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ColorToBytes({0.999f, 0.5f, 1.5f, -0.5f}), (TByteColor{254, 127, 255, 0}));
  // 0.0039 * 255 is 0.9945 and gives 0, while 0.0040 * 255 is 1.02 and gives 1. NaN and 1e30 need
  // handling before the cast, since converting a float outside the integer's range is undefined in
  // C++.
  EXPECT_EQ(ColorToBytes({nan, 1e30f, 0.0039f, 0.0040f}), (TByteColor{0, 255, 0, 1}));
}

TEST(ShaderColours, TextsKeepTheUsersDecimalSeparator) {
  EXPECT_EQ(ColorToText({1, 0.5f, 0, 1}), "1.0000 0.5000 0.0000 1.0000");
  EXPECT_EQ(ColorBytesToText({255, 128, 0, 7}), "255 128 0 7");
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(ColorToText({1, 0.5f, 0, 1}), "1,0000 0,5000 0,0000 1,0000");
}

TEST(CPKGFileData_Shaders, ConversionReplacesOnlyShadersOfTheOtherKind) {
  CPKGFileData_Shaders payload;
  auto* byteShader = payload.Shaders.Emplace<CIntPKGShader>();
  byteShader->Texture.Assign("road");
  byteShader->Ambient = {255, 128, 0, 255};
  byteShader->Shininess = 3;
  const CPKGShader* floatShader = payload.Shaders.Emplace<CFloatPKGShader>();

  // Both calls ask for the kind the shader already has. The pointer comparisons below prove that
  // the objects stay in place, not merely that equal ones replace them.
  payload.ToIntShader(0);
  payload.ToFloatShader(1);
  EXPECT_EQ(payload.Shaders[0], byteShader);
  EXPECT_EQ(payload.Shaders[1], floatShader);

  // This puts a new object in the slot, so byteShader must not be followed afterwards; the same
  // goes for f once the shader is converted back.
  payload.ToFloatShader(0);
  const auto& f = dynamic_cast<const CFloatPKGShader&>(*payload.Shaders[0]);
  EXPECT_EQ(f.Texture.ToString(), "road");
  EXPECT_EQ(f.Ambient[0], 1.0f);
  // The byte form has no such colour to convert from, so it starts as zeros.
  EXPECT_EQ(f.InverseSpecular, (TFloatColor{0, 0, 0, 0}));
  EXPECT_EQ(f.Shininess, 3);

  payload.ToIntShader(0);
  const auto& b = dynamic_cast<const CIntPKGShader&>(*payload.Shaders[0]);
  EXPECT_EQ(b.Texture.ToString(), "road");
  EXPECT_EQ(b.Ambient, (TByteColor{255, 128, 0, 255}));
  EXPECT_EQ(b.Shininess, 3);
}

// A package with `shaders` byte shaders named s0, s1, ... and one body whose sections use
// `indices`.
void BuildPackage(CPKG& pkg, int shaders, std::initializer_list<int> indices) {
  auto body = std::make_unique<CPKGFileData_HKLVL>();
  for (int index : indices) body->Sections.Emplace()->ShaderIndex = index;
  // The body goes in first and the shaders second; the test below fetches them by position as
  // Files[0] and Files[1].
  pkg.Files.Emplace("H", std::move(body));
  auto payload = std::make_unique<CPKGFileData_Shaders>();
  for (int i = 0; i < shaders; ++i)
    payload->Shaders.Emplace<CIntPKGShader>()->Texture.Assign("s" + std::to_string(i));
  pkg.Files.Emplace("shaders", std::move(payload));
}

// An index outside the list is reported and then treated as the last shader. In the second row 9
// becomes 3, so s1 and s3 are kept and renumbered 0 and 1, which turns {9, 1} into {1, 0}. With an
// empty list the index stays as it is and nothing is reported.
TEST(CPKG, RemoveUnusedShadersKeepsAndRenumbersTheUsedOnes) {
  const struct {
    int shaders;
    // An initializer_list does not own its numbers. They live as long as the local array of cases,
    // so a row must not be copied out to outlive it.
    std::initializer_list<int> indices;
    std::vector<std::string> kept;
    std::vector<int> renumbered;
    std::vector<AnsiString> messages;
  } cases[] = {
      {4, {0, 2, 2}, {"s0", "s2"}, {0, 1, 1}, {}},
      {4, {9, 1}, {"s1", "s3"}, {1, 0}, {"Incorrect texture index 9 of 4"}},
      {3, {-1}, {"s2"}, {0}, {"Incorrect texture index -1 of 3"}},
      {0, {5}, {}, {5}, {}},  // no shaders: nothing to keep or refer to
  };
  for (const auto& c : cases) {
    // Set up before the pruning so that its messages are collected here for the comparison at the
    // end.
    test::ScriptedDialogs dialogs;
    CPKG pkg;
    BuildPackage(pkg, c.shaders, c.indices);
    pkg.RemoveUnusedShaders();
    std::vector<std::string> kept;
    for (const CPKGShader* s : dynamic_cast<CPKGFileData_Shaders&>(*pkg.Files[1]->Data).Shaders)
      kept.push_back(s->Texture.ToString());
    std::vector<int> renumbered;
    for (const CPKGSection* s : dynamic_cast<CPKGFileData_HKLVL&>(*pkg.Files[0]->Data).Sections)
      renumbered.push_back(s->ShaderIndex);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(renumbered, c.renumbered);
    EXPECT_EQ(dialogs.messages, c.messages);
  }
}

}  // namespace
}  // namespace quenby

/*
 * Checks the arithmetic between shader values, the positions of the editor's bars and the text
 * beside them, without opening a window. A bar position is ten times a value on the 0 to 255
 * scale, so a float of 1 sits at 2550. The tests follow a value from shader to bar, from bar or
 * typed text back to the shader, and then cover the commands that work on a whole shader list:
 * setting the shininess by texture name, changing between byte and float shaders, and finding the
 * list in a package.
 */
#include "tools/shaderedit.h"

#include <gtest/gtest.h>

#include "support/files.h"

namespace quenby {
namespace {

// Diffuse and specular get eight different values, so a write to the wrong colour or component
// shows up in the comparisons.
std::unique_ptr<CIntPKGShader> ByteShader(const AnsiString& texture, TByteColor ambient,
                                          float shininess = 0) {
  auto shader = std::make_unique<CIntPKGShader>();
  shader->Texture.Assign(texture);
  shader->Ambient = ambient;
  shader->Diffuse = {1, 2, 3, 4};
  shader->Specular = {5, 6, 7, 8};
  shader->Shininess = shininess;
  return shader;
}

TEST(ShaderBars, ByteColoursSitAtTenTimesTheirValue) {
  const SShaderBars bars = ShaderBars(*ByteShader("a", {200, 0, 255, 128}, 20));
  EXPECT_EQ(bars.Colors[kShaderAmbient], (std::array<int, 4>{2000, 0, 2550, 1280}));
  EXPECT_EQ(bars.Colors[kShaderSpecular], (std::array<int, 4>{50, 60, 70, 80}));
  EXPECT_EQ(bars.Colors[kShaderInverseSpecular], (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(bars.Shininess, kShaderBarMax);  // a shininess of 20 sits at the bar's end
}

TEST(ShaderBars, FloatsOutsideTheScaleSitAtItsEnds) {
  CFloatPKGShader shader;
  shader.Diffuse = {0.3f, 0.5f, 1.7f, -0.2f};
  shader.InverseSpecular = {0, 0, 0, 1};
  shader.Shininess = 0.25f;
  const SShaderBars bars = ShaderBars(shader);
  EXPECT_EQ(bars.Colors[kShaderDiffuse], (std::array<int, 4>{765, 1275, 2550, 0}));
  EXPECT_EQ(bars.Colors[kShaderInverseSpecular][3], 2550);
  EXPECT_EQ(bars.Shininess, 637);
}

// A value written from a bar shows the same position when the package is opened again.
TEST(ShaderBars, EveryWrittenPositionReadsBack) {
  CFloatPKGShader shader;
  CIntPKGShader bytes;
  // Most quotients of a position and 2550 have no exact float, so cutting the product on the way
  // back could land one position lower. That is why the loop tries the whole bar, and ASSERT stops
  // it at the first miss.
  for (int position = 0; position <= kShaderBarMax; ++position) {
    WriteShaderValue(shader, kShaderSpecular, 2, position);
    WriteShaderValue(shader, kShaderShininess, 0, position);
    WriteShaderValue(bytes, kShaderShininess, 0, position);
    ASSERT_EQ(ShaderBars(shader).Colors[kShaderSpecular][2], position);
    ASSERT_EQ(ShaderBars(shader).Shininess, position);
    ASSERT_EQ(ShaderBars(bytes).Shininess, position);
  }
}

TEST(WriteShaderValue, ChangesOnlyTheMovedComponent) {
  auto bytes = ByteShader("a", {200, 10, 20, 30}, 20);
  // 1275 stands for 127.5, and a byte keeps 127.
  WriteShaderValue(*bytes, kShaderAmbient, 0, 1275);
  WriteShaderValue(*bytes, kShaderInverseSpecular, 1, 1000);  // byte shaders have none
  EXPECT_EQ(bytes->Ambient, (TByteColor{127, 10, 20, 30}));
  EXPECT_EQ(bytes->Diffuse, (TByteColor{1, 2, 3, 4}));
  EXPECT_EQ(bytes->Specular, (TByteColor{5, 6, 7, 8}));
  EXPECT_EQ(bytes->Shininess, 20);

  CFloatPKGShader floats;
  // The 1.7 lies beyond the bar. It has to survive a change of its neighbour, which it would not
  // if all four components were written back from their bars.
  floats.Ambient = {1.7f, 0.3f, 0.3f, 0.3f};
  WriteShaderValue(floats, kShaderAmbient, 1, 2550);
  WriteShaderValue(floats, kShaderInverseSpecular, 3, 1275);
  WriteShaderValue(floats, kShaderShininess, 0, 255);
  EXPECT_EQ(floats.Ambient, (TFloatColor{1.7f, 1.0f, 0.3f, 0.3f}));
  EXPECT_EQ(floats.InverseSpecular, (TFloatColor{0, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(floats.Shininess, 0.1f);
}

TEST(ShaderBarText, TenthsWithFourDecimalsInTheUsersFormat) {
  EXPECT_EQ(ShaderBarText(1275), "127.5000");
  EXPECT_EQ(ShaderBarText(0), "0.0000");
  EXPECT_EQ(ShaderBarText(2550), "255.0000");
  const test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(ShaderBarText(2001), "200,1000");
}

// Typed numbers are cut to tenths and held within the bar: 12.34 becomes 123 and 300 becomes 2550.
// The huge values must be limited before they become an int, which cannot hold them. A refused
// text leaves `position` as it was, hence the -1.
TEST(ShaderBarFromText, TypedValuesLandOnTheBar) {
  const struct {
    const char* text;
    bool valid;
    int position;
  } cases[] = {{"127.5", true, 1275}, {" 12.34 ", true, 123}, {"300", true, 2550},
               {"-5", true, 0},       {"1e30", true, 2550},   {"-1e30", true, 0},
               {"abc", false, -1},    {"", false, -1},        {"12,5", false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int position = -1;
    EXPECT_EQ(ShaderBarFromText(c.text, position), c.valid);
    EXPECT_EQ(position, c.position);
  }
  const test::ScopedDecimalSeparator comma(',');
  int position = -1;
  EXPECT_TRUE(ShaderBarFromText("12,5", position));
  EXPECT_EQ(position, 125);
}

// The value is given from 0 to 255 and stored as a fraction, 63 as 63 / 255. The result is the
// number of shaders matched.
TEST(SetShininessWhere, MatchesTexturePartsInAnyCase) {
  CPKGFileData_Shaders shaders;
  shaders.Shaders.Add(ByteShader("tree$leaf", {}, 0.9f));
  shaders.Shaders.Add(ByteShader("ROAD", {}, 0.9f));
  shaders.Shaders.Add(ByteShader("$glass", {}, 0.9f));
  EXPECT_EQ(SetShininessWhere(shaders, "$", 63), 2);
  EXPECT_FLOAT_EQ(static_cast<CIntPKGShader*>(shaders.Shaders[0])->Shininess, 63 / 255.0f);
  EXPECT_FLOAT_EQ(static_cast<CIntPKGShader*>(shaders.Shaders[1])->Shininess, 0.9f);
  EXPECT_EQ(SetShininessWhere(shaders, "rOaD", 255), 1);
  EXPECT_FLOAT_EQ(static_cast<CIntPKGShader*>(shaders.Shaders[1])->Shininess, 1.0f);
  // An empty text is part of every name, so it has to be excluded or it would change the whole
  // list.
  EXPECT_EQ(SetShininessWhere(shaders, "", 0), 0);
}

TEST(ParseShininessValue, WholeNumbersFromZeroTo255) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"0", true},   {"63", true},   {"255", true},  {"256", false},
               {"-1", false}, {"1.5", false}, {"abc", false}, {"", false}};
  for (const auto& c : cases) {
    int value = -1;
    EXPECT_EQ(ParseShininessValue(c.text, value), c.valid) << c.text;
  }
}

// The list gets new shader objects of the other class, so the pointer is fetched again after each
// change. The float for 128 / 255 is not exact, yet the way back must give 128.
TEST(ChangeShaderKind, ByteShadersComeBackUnchanged) {
  CPKGFileData_Shaders shaders;
  shaders.Shaders.Add(ByteShader("a", {255, 128, 0, 7}, 0.3f));
  ChangeShaderKind(shaders);
  EXPECT_EQ(shaders.RealShaderType, kFloatShader);
  const auto* floats = dynamic_cast<CFloatPKGShader*>(shaders.Shaders[0]);
  ASSERT_NE(floats, nullptr);
  EXPECT_EQ(floats->InverseSpecular, (TFloatColor{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(floats->Ambient[1], 128 / 255.0f);
  ChangeShaderKind(shaders);
  EXPECT_EQ(shaders.RealShaderType, kByteShader);
  const auto* bytes = dynamic_cast<CIntPKGShader*>(shaders.Shaders[0]);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes->Ambient, (TByteColor{255, 128, 0, 7}));
  EXPECT_EQ(bytes->Specular, (TByteColor{5, 6, 7, 8}));
  EXPECT_EQ(bytes->Texture.ToString(), "a");
  EXPECT_FLOAT_EQ(bytes->Shininess, 0.3f);
}

TEST(FindShaders, FirstShadersPayloadOrNone) {
  CPKG package;
  package.Files.Emplace("H", CPKGFileData::Create("H"));
  EXPECT_EQ(FindShaders(package), nullptr);
  package.Files.Emplace("shaders", CPKGFileData::Create("shaders"));
  package.Files.Emplace("shaders", CPKGFileData::Create("shaders"));
  // The result points into the package itself, so edits made through it reach the package, and it
  // is valid only as long as that entry lives.
  EXPECT_EQ(FindShaders(package), package.Files[1]->Data.get());
}

}  // namespace
}  // namespace quenby

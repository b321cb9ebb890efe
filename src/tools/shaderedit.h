// What the shader editor does to a package's shaders, apart from its window: the track-bar
// scale of colours and shininess, writing one moved value into a shader, the bulk shininess
// command and the change of every shader's kind.
//
// A bar runs from 0 to 2550, tenths of the 0-255 scale that users think in: a byte colour sits
// at byte x 10, a float colour or a shininess at value x 2550. Only a value that the user moves
// or types is written back, one component at a time, so looking at a shader never quantises
// or clamps the values it holds (a float colour of 1.7, a byte shader's shininess of 20).
#pragma once

#include <array>

#include "formats/pkgfile.h"

namespace quenby {

constexpr int kShaderBarMax = 2550;
constexpr int kShaderBarPage = 100;
// Bar positions per unit of the 0-255 scale.
constexpr int kShaderBarTenths = 10;

// The editor's value groups, in the order of the window.
enum TShaderGroup : int {
  kShaderAmbient = 0,
  kShaderDiffuse = 1,
  kShaderSpecular = 2,
  kShaderInverseSpecular = 3,
  kShaderShininess = 4,
};
constexpr int kShaderColorGroups = 4;
constexpr int kShaderGroups = 5;
// R, G, B, A of a colour group; the shininess group has component 0 only.
constexpr int kColorComponents = 4;

// The bar positions that show a shader: four colour groups of R, G, B, A (inverse specular at 0
// for a byte shader), then the shininess. Values outside the scale sit at its ends.
struct SShaderBars {
  std::array<std::array<int, kColorComponents>, kShaderColorGroups> Colors{};
  int Shininess = 0;
};
SShaderBars ShaderBars(const CPKGShader& shader);

// Writes the bar position of one component into the shader: a byte colour becomes position / 10,
// a float colour or the shininess position / 2550. Inverse specular exists in float shaders only;
// a byte shader ignores it.
void WriteShaderValue(CPKGShader& shader, TShaderGroup group, int component, int position);

// A bar position as the edits show it: position x 0.1, four decimals, the user's separator.
AnsiString ShaderBarText(int position);
// The bar position for a typed value of the 0-255 scale (user's number format): value x 10,
// truncated and kept on the bar. False for a text that is not a number a float holds.
bool ShaderBarFromText(const AnsiString& text, int& position);

// The first payload of the shaders kind; none when the package has no shaders entry.
CPKGFileData_Shaders* FindShaders(const CPKG& package);

// Every shader whose texture name holds `part` (both in lower case) gets the shininess
// value / 255. Answers the number changed.
int SetShininessWhere(CPKGFileData_Shaders& shaders, const AnsiString& part, int value);
// The bulk shininess as typed: a whole number from 0 to 255.
bool ParseShininessValue(const AnsiString& text, int& value);
constexpr int kMaxShininessValue = 255;

// Byte shaders become float shaders and float shaders byte shaders, and RealShaderType flips.
void ChangeShaderKind(CPKGFileData_Shaders& shaders);

}  // namespace quenby

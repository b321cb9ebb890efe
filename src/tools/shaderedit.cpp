/*
 * Converts shader values to and from the positions of edit bars, which run from 0 to
 * kShaderBarMax, and makes changes across a whole shader list. ShaderBars reads a shader into
 * positions and WriteShaderValue puts one position back, each handling the byte and the float
 * kind. ShaderBarText and ShaderBarFromText do the same between a position and its text. The
 * functions that compute a position go through ClampToBar or scale a byte, so the result stays on
 * the bar.
 */
#include "tools/shaderedit.h"

#include <cmath>

#include "platform/numbers.h"

namespace quenby {

namespace {

constexpr double kFloatScale = kShaderBarMax;
// Added to value x 2550 before truncation. A float written from a bar position (position / 2550)
// may read back a hair under it and must still give that position, or reopening a package would
// show every edited value one step lower; the slack is far below one step.
constexpr double kBarRoundingSlack = 1e-3;

// The limits are tested before the cast, because converting a NaN or a double too large for an int
// is undefined. Fractions are cut off: 127.9 gives 127.
int ClampToBar(double scaled) {
  if (!(scaled > 0)) return 0;  // negatives and NaN
  if (scaled >= kShaderBarMax) return kShaderBarMax;
  return static_cast<int>(scaled);
}

int FloatToBar(float value) { return ClampToBar(value * kFloatScale + kBarRoundingSlack); }

float BarToFloat(int position) { return static_cast<float>(position / kFloatScale); }

// Integer division drops the last digit: position 127 is stored as 12 and reads back as 120. The
// clamp keeps the result at 255 or less, so it fits the byte.
std::uint8_t BarToByte(int position) {
  return static_cast<std::uint8_t>(ClampToBar(position) / kShaderBarTenths);
}

// Returns null for a group that is not one of these three, which makes a write of inverse specular
// to a byte shader do nothing.
template <class Color>
Color* ColorOf(Color& ambient, Color& diffuse, Color& specular, TShaderGroup group) {
  switch (group) {
    case kShaderAmbient:
      return &ambient;
    case kShaderDiffuse:
      return &diffuse;
    case kShaderSpecular:
      return &specular;
    default:
      return nullptr;
  }
}

}  // namespace

SShaderBars ShaderBars(const CPKGShader& shader) {
  SShaderBars bars;
  if (const auto* bytes = dynamic_cast<const CIntPKGShader*>(&shader)) {
    const TByteColor* colors[] = {&bytes->Ambient, &bytes->Diffuse, &bytes->Specular};
    // The byte kind fills three groups; the inverse specular bars keep the values SShaderBars
    // starts with.
    for (int g = 0; g < 3; ++g)
      for (int c = 0; c < kColorComponents; ++c)
        bars.Colors[g][c] = (*colors[g])[c] * kShaderBarTenths;
    bars.Shininess = FloatToBar(bytes->Shininess);
  } else if (const auto* floats = dynamic_cast<const CFloatPKGShader*>(&shader)) {
    const TFloatColor* colors[] = {&floats->Ambient, &floats->Diffuse, &floats->Specular,
                                   &floats->InverseSpecular};
    for (int g = 0; g < kShaderColorGroups; ++g)
      for (int c = 0; c < kColorComponents; ++c) bars.Colors[g][c] = FloatToBar((*colors[g])[c]);
    bars.Shininess = FloatToBar(floats->Shininess);
  }
  return bars;
}

void WriteShaderValue(CPKGShader& shader, TShaderGroup group, int component, int position) {
  // This applies to shininess too, although it has no components, so its callers must also pass an
  // index in range.
  if (component < 0 || component >= kColorComponents) return;
  if (auto* bytes = dynamic_cast<CIntPKGShader*>(&shader)) {
    if (group == kShaderShininess) {
      bytes->Shininess = BarToFloat(ClampToBar(position));
    } else if (auto* color = ColorOf(bytes->Ambient, bytes->Diffuse, bytes->Specular, group)) {
      (*color)[component] = BarToByte(position);
    }
  } else if (auto* floats = dynamic_cast<CFloatPKGShader*>(&shader)) {
    if (group == kShaderShininess) {
      floats->Shininess = BarToFloat(ClampToBar(position));
    } else if (group == kShaderInverseSpecular) {
      floats->InverseSpecular[component] = BarToFloat(ClampToBar(position));
    } else if (auto* color = ColorOf(floats->Ambient, floats->Diffuse, floats->Specular, group)) {
      (*color)[component] = BarToFloat(ClampToBar(position));
    }
  }
}

AnsiString ShaderBarText(int position) { return FloatToStrF(position * 0.1, 7, 4); }

// On failure the position is left untouched. Numbers beyond the bar are accepted and clamped: 300
// gives 2550, -1 gives 0, and 12.75 is cut to 127.
bool ShaderBarFromText(const AnsiString& text, int& position) {
  // A float edit: what a float cannot hold is no number. The bar takes the value as typed, so
  // that 12.7 is position 127 and not the float's 126.99998.
  float single = 0;
  double value = 0;
  if (!TryStrToSingle(text, single) || !TryStrToFloat(text, value)) return false;
  position = ClampToBar(std::trunc(value * kShaderBarTenths));
  return true;
}

// Returns the first shader payload, still owned by its package entry, so the pointer must not
// outlive that. Entries without data fail the cast and are passed over.
CPKGFileData_Shaders* FindShaders(const CPKG& package) {
  for (const CPKGFile* file : package.Files)
    if (file)
      if (auto* shaders = dynamic_cast<CPKGFileData_Shaders*>(file->Data.get())) return shaders;
  return nullptr;
}

// Matches part of the texture name, ignoring case. The value is not clamped here, so it should
// already have passed ParseShininessValue. The result counts matching shaders, including those
// that already had this shininess.
int SetShininessWhere(CPKGFileData_Shaders& shaders, const AnsiString& part, int value) {
  const AnsiString wanted = LowerCase(part);
  const float shininess = static_cast<float>(value) / kMaxShininessValue;
  int changed = 0;
  for (CPKGShader* shader : shaders.Shaders) {
    if (!shader || !Contains(LowerCase(shader->Texture.ToString()), wanted)) continue;
    if (auto* bytes = dynamic_cast<CIntPKGShader*>(shader)) bytes->Shininess = shininess;
    if (auto* floats = dynamic_cast<CFloatPKGShader*>(shader)) floats->Shininess = shininess;
    ++changed;
  }
  return changed;
}

bool ParseShininessValue(const AnsiString& text, int& value) {
  return TryStrToInt(text, value) && value >= 0 && value <= kMaxShininessValue;
}

// The direction is decided once for the whole list, and any type other than kByteShader converts
// to bytes. The type is updated after the loop so that it agrees with the converted shaders.
void ChangeShaderKind(CPKGFileData_Shaders& shaders) {
  const bool toFloat = shaders.RealShaderType == kByteShader;
  for (int i = 0; i < shaders.Shaders.Count(); ++i) {
    if (toFloat)
      shaders.ToFloatShader(i);
    else
      shaders.ToIntShader(i);
  }
  shaders.RealShaderType = toFloat ? kFloatShader : kByteShader;
}

}  // namespace quenby

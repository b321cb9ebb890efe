// PKG3 packages of the tools' tests, written out byte by byte.
#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/pkgbytes.h"

namespace quenby::test {

using TFloat4 = std::array<float, 4>;
using TByte4 = std::array<std::uint8_t, 4>;

struct SFloatShaderBytes {
  std::string Texture;
  TFloat4 Ambient, Diffuse, Specular, InverseSpecular;
  float Shininess;
};

struct SByteShaderBytes {
  std::string Texture;
  TByte4 Ambient, Diffuse, Specular;
  float Shininess;
};

inline ByteBuilder& TextureName(ByteBuilder& b, const std::string& name) {
  return b.U8(static_cast<std::uint8_t>(name.size() + 1)).Text(name).U8(0);
}

template <class Color>
ByteBuilder& Color4(ByteBuilder& b, const Color& color) {
  for (const auto c : color) {
    if constexpr (sizeof(c) == 1)
      b.U8(c);
    else
      b.F32(c);
  }
  return b;
}

// One paint job of shaders; byte shaders set bit 7 of the shader type and have no inverse
// specular.
template <class Shader>
Bytes ShadersPayload(const std::vector<Shader>& shaders) {
  constexpr bool kBytes = std::is_same_v<Shader, SByteShaderBytes>;
  ByteBuilder b;
  b.I32(kBytes ? 0x81 : 1).I32(static_cast<std::int32_t>(shaders.size()));
  for (const auto& s : shaders) {
    TextureName(b, s.Texture);
    Color4(b, s.Ambient);
    Color4(b, s.Diffuse);
    Color4(b, s.Specular);
    if constexpr (!kBytes) Color4(b, s.InverseSpecular);
    b.F32(s.Shininess);
  }
  return b;
}
inline Bytes FloatShadersPayload(const std::vector<SFloatShaderBytes>& shaders) {
  return ShadersPayload(shaders);
}
inline Bytes ByteShadersPayload(const std::vector<SByteShaderBytes>& shaders) {
  return ShadersPayload(shaders);
}

// One section of one strip: 4 vertices of position, normal and u, v (flags 0x112) and the
// indices 0 1 2 0 2 3.
inline Bytes QuadBodyPayload() {
  ByteBuilder b;
  b.I32(1).I32(4).I32(6).I32(1).I32(0x112);
  b.I32(1).I32(0);  // strips, shader index
  b.I32(3).I32(4);  // vertices per face, vertices
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& [x, z] : corners) b.F32(x).F32(0).F32(z).F32(0).F32(1).F32(0).F32(x).F32(z);
  b.I32(6);
  for (const std::uint16_t i : {0, 1, 2, 0, 2, 3}) b.U16(i);
  return b;
}

inline Bytes OffsetPayload(float x, float y, float z) { return ByteBuilder().F32(x).F32(y).F32(z); }

// One reference with the unit axes, the origin (origin, 0, 0) and the name.
inline Bytes XrefPayload(float origin, const std::string& name) {
  ByteBuilder b;
  b.I32(1);
  b.F32(1).F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(origin).F32(0).F32(0);
  b.Padded(name, 32);
  return b;
}

inline Bytes Package(const std::vector<std::pair<std::string, Bytes>>& entries) {
  ByteBuilder b;
  b.Text("PKG3");
  for (const auto& [name, payload] : entries) PKGEntry(b, name, payload);
  return b;
}

}  // namespace quenby::test

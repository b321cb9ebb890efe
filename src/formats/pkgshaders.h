// The "shaders" payload of a PKG3 package: the model's materials, a set of shaders for each
// paint job, all with float colours or all with byte colours.
//
// Shaders payload (little-endian):
//   i32 ShaderType: bits 0-6 the number of paint jobs, bit 7 set for byte shaders
//   i32 ShadersPerPaintjob
//   (ShaderType & 0x7F) x ShadersPerPaintjob shaders, paint job after paint job
// Float shader: Texture (CString), Ambient, Diffuse, Specular, InverseSpecular (4 f32 each,
//               R, G, B, A), f32 Shininess: L + 69 bytes.
// Byte shader:  Texture (CString), Ambient, Diffuse, Specular (4 u8 each, R, G, B, A),
//               f32 Shininess: L + 17 bytes.
#pragma once

#include <array>
#include <cstdint>

#include "formats/cstring.h"
#include "formats/pkgfiledata.h"
#include "formats/unilist.h"

namespace quenby {

// A colour: R, G, B, A.
using TFloatColor = std::array<float, 4>;
using TByteColor = std::array<std::uint8_t, 4>;

// Each byte / 255.
TFloatColor BytesToColor(const TByteColor& color);
// Each component x 255, truncated toward zero and kept within 0 to 255. A float a hair under a
// byte's own fraction still gives that byte, so byte -> float -> byte is exact.
TByteColor ColorToBytes(const TFloatColor& color);
bool StreamReadFloat4(TFileStream& stream, TFloatColor& color);
bool StreamWriteFloat4(TFileStream& stream, const TFloatColor& color);
bool StreamReadBytes4(TFileStream& stream, TByteColor& color);
bool StreamWriteBytes4(TFileStream& stream, const TByteColor& color);
// "R G B A", each fixed with 4 decimals in the user's decimal separator: display text.
AnsiString ColorToText(const TFloatColor& color);
// "R G B A" in decimal.
AnsiString ColorBytesToText(const TByteColor& color);

// What a shader's colours are, as stored in CPKGShader::Kind and RealShaderType.
enum TPKGShaderKind : int {
  kFloatShader = 0,
  kByteShader = 1,
};

// The abstract shader: a texture and colours of its kind.
class CPKGShader {
 public:
  explicit CPKGShader(int kind) : Kind(kind) {}
  virtual ~CPKGShader() = default;
  CPKGShader(const CPKGShader&) = delete;
  CPKGShader& operator=(const CPKGShader&) = delete;

  const int Kind;
  CString Texture;  // the texture's name without extension

  virtual bool Read(TFileStream& stream) = 0;
  virtual bool Write(TFileStream& stream) const = 0;

  // A zeroed shader of that kind; none for any other kind.
  static std::unique_ptr<CPKGShader> Create(int kind);
};

class CIntPKGShader;

class CFloatPKGShader : public CPKGShader {
 public:
  CFloatPKGShader() : CPKGShader(kFloatShader) {}
  // The byte colours become floats; InverseSpecular is zero.
  explicit CFloatPKGShader(const CIntPKGShader& shader);

  TFloatColor Ambient{};
  TFloatColor Diffuse{};
  TFloatColor Specular{};
  TFloatColor InverseSpecular{};
  float Shininess = 0;

  bool Read(TFileStream& stream) override;
  bool Write(TFileStream& stream) const override;
};

class CIntPKGShader : public CPKGShader {
 public:
  CIntPKGShader() : CPKGShader(kByteShader) {}
  // The float colours become bytes; InverseSpecular is dropped.
  explicit CIntPKGShader(const CFloatPKGShader& shader);

  TByteColor Ambient{};
  TByteColor Diffuse{};
  TByteColor Specular{};
  float Shininess = 0;

  bool Read(TFileStream& stream) override;
  bool Write(TFileStream& stream) const override;
};

class CPKGFileData_Shaders : public CPKGFileData {
 public:
  // Bit 7 of ShaderType: the shaders have byte colours.
  static constexpr int kByteShaderBit = 0x80;
  // Bits 0-6 of ShaderType: the paint jobs.
  static constexpr int kMaxPaintjobs = 0x7F;

  CPKGFileData_Shaders() : CPKGFileData(kPKGShaders) {}

  int ShaderType = 0;                // as read; recomputed by every write
  int ShadersPerPaintjob = 0;        // 0: the writer takes the shader count
  int RealShaderType = kByteShader;  // the kind of every shader in Shaders
  CList<CPKGShader> Shaders;

  // A shader list that ends early keeps the shaders read whole and still answers true (see
  // ReadWhole); only a short header fails.
  bool Read(TFileStream& stream) override;
  bool Write(TFileStream& stream) override;
  // The shaders must fill whole paint jobs, at most 127 of them, all of RealShaderType's kind,
  // or the file would read back other shaders than these.
  void CheckWritable() const override;
  bool ReadWhole() const override { return whole_; }

  // Replace the shader at `index` by its float (byte) form; one already of that form stays.
  void ToFloatShader(int index);
  void ToIntShader(int index);

 private:
  bool whole_ = true;
};

}  // namespace quenby

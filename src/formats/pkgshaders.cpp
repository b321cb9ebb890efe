/*
 * Converts shader colours between floats and bytes, and moves shaders and the whole shader list to
 * and from a stream. The list's header decides one kind for all its shaders; Create builds an
 * empty shader of that kind, which then reads its own fields. Writing goes the other way:
 * CheckWritable refuses a list the header cannot describe, then the header is worked out from the
 * shaders held, and the shaders follow. ToFloatShader and ToIntShader swap single shaders through
 * the converting constructors and leave RealShaderType to the caller.
 */
#include "formats/pkgshaders.h"

#include "formats/exactio.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

constexpr float kByteScale = 255.0f;
// Added to component x 255 before truncation. A float that stands for a byte (byte / 255, or
// the same fraction rounded by another tool or typed in) may lie a hair under it, and must
// still give that byte; the slack is far smaller than a byte's step, so 0.999 still gives 254.
constexpr double kByteRoundingSlack = 1e-3;

// Scales, adds the slack and cuts off the fraction: 0.5 gives 127.501 and so 127, while 128 / 255
// gives 128 even if the float lies slightly low.
std::uint8_t ComponentToByte(float value) {
  // The test is negated because NaN fails any comparison; written as value <= 0 it would let NaN
  // through to the cast, which is undefined for it.
  if (!(value > 0)) return 0;  // negatives and NaN
  const double scaled = static_cast<double>(value) * kByteScale + kByteRoundingSlack;
  // Values of one and above, infinity included, end here, so the cast below gets only numbers that
  // fit a byte.
  if (scaled >= kByteScale) return 0xFF;
  return static_cast<std::uint8_t>(scaled);
}

template <class Color, class Format>
AnsiString JoinComponents(const Color& color, Format format) {
  AnsiString text;
  for (std::size_t i = 0; i < color.size(); ++i) {
    if (i > 0) text += ' ';
    text += format(color[i]);
  }
  return text;
}

// Stops at the first component that cannot be read; those before it already hold their new values.
template <class Color>
bool ReadComponents(TFileStream& stream, Color& color) {
  CBinaryReader in(stream);
  for (auto& component : color)
    if (!in.Read(component)) return false;
  return true;
}

template <class Color>
bool WriteComponents(TFileStream& stream, const Color& color) {
  CBinaryWriter out(stream);
  for (auto component : color)
    if (!out.Write(component)) return false;
  return true;
}

}  // namespace

TFloatColor BytesToColor(const TByteColor& color) {
  TFloatColor result{};
  // kByteScale is a float, so this is no integer division, which would give 0 for any byte below
  // 255.
  for (std::size_t i = 0; i < color.size(); ++i) result[i] = color[i] / kByteScale;
  return result;
}

TByteColor ColorToBytes(const TFloatColor& color) {
  TByteColor result{};
  for (std::size_t i = 0; i < color.size(); ++i) result[i] = ComponentToByte(color[i]);
  return result;
}

bool StreamReadFloat4(TFileStream& stream, TFloatColor& color) {
  return ReadComponents(stream, color);
}
bool StreamWriteFloat4(TFileStream& stream, const TFloatColor& color) {
  return WriteComponents(stream, color);
}
bool StreamReadBytes4(TFileStream& stream, TByteColor& color) {
  return ReadComponents(stream, color);
}
bool StreamWriteBytes4(TFileStream& stream, const TByteColor& color) {
  return WriteComponents(stream, color);
}

AnsiString ColorToText(const TFloatColor& color) {
  return JoinComponents(color, [](float v) { return FloatToStrF(v, 7, 4); });
}

AnsiString ColorBytesToText(const TByteColor& color) {
  return JoinComponents(color, [](std::uint8_t v) { return IntToStr(v); });
}

// Callers must expect null for an unknown kind. CPKGFileData_Shaders::Read can skip that test
// because it passes only the two known kinds.
std::unique_ptr<CPKGShader> CPKGShader::Create(int kind) {
  switch (kind) {
    case kFloatShader:
      return std::make_unique<CFloatPKGShader>();
    case kByteShader:
      return std::make_unique<CIntPKGShader>();
    default:
      return nullptr;
  }
}

// InverseSpecular is not in this list and keeps its zeros, so a float shader turned into bytes and
// back has lost it.
CFloatPKGShader::CFloatPKGShader(const CIntPKGShader& shader)
    : CPKGShader(kFloatShader),
      Ambient(BytesToColor(shader.Ambient)),
      Diffuse(BytesToColor(shader.Diffuse)),
      Specular(BytesToColor(shader.Specular)),
      Shininess(shader.Shininess) {
  Texture = std::move(*shader.Texture.Clone());
}

// The chain fixes the file order, which must stay equal to Write's, and ends at the first short
// read with the later fields unchanged.
bool CFloatPKGShader::Read(TFileStream& stream) {
  return Texture.ReadFromStream(stream) && StreamReadFloat4(stream, Ambient) &&
         StreamReadFloat4(stream, Diffuse) && StreamReadFloat4(stream, Specular) &&
         StreamReadFloat4(stream, InverseSpecular) && CBinaryReader(stream).Read(Shininess);
}

bool CFloatPKGShader::Write(TFileStream& stream) const {
  return Texture.WriteToStream(stream) && StreamWriteFloat4(stream, Ambient) &&
         StreamWriteFloat4(stream, Diffuse) && StreamWriteFloat4(stream, Specular) &&
         StreamWriteFloat4(stream, InverseSpecular) && CBinaryWriter(stream).Write(Shininess);
}

CIntPKGShader::CIntPKGShader(const CFloatPKGShader& shader)
    : CPKGShader(kByteShader),
      Ambient(ColorToBytes(shader.Ambient)),
      Diffuse(ColorToBytes(shader.Diffuse)),
      Specular(ColorToBytes(shader.Specular)),
      Shininess(shader.Shininess) {
  Texture = std::move(*shader.Texture.Clone());
}

bool CIntPKGShader::Read(TFileStream& stream) {
  return Texture.ReadFromStream(stream) && StreamReadBytes4(stream, Ambient) &&
         StreamReadBytes4(stream, Diffuse) && StreamReadBytes4(stream, Specular) &&
         CBinaryReader(stream).Read(Shininess);
}

bool CIntPKGShader::Write(TFileStream& stream) const {
  return Texture.WriteToStream(stream) && StreamWriteBytes4(stream, Ambient) &&
         StreamWriteBytes4(stream, Diffuse) && StreamWriteBytes4(stream, Specular) &&
         CBinaryWriter(stream).Write(Shininess);
}

// ShaderType 0x83 with 5 shaders per paint job means byte colours (bit 7) and 3 paint jobs (low
// bits), so 15 shaders are expected. The members change only once both header numbers are read, so
// a short header leaves the payload as it was.
bool CPKGFileData_Shaders::Read(TFileStream& stream) {
  CBinaryReader in(stream);
  std::int32_t shaderType = 0;
  std::int32_t perPaintjob = 0;
  if (!in.Read(shaderType) || !in.Read(perPaintjob)) return false;
  ShaderType = shaderType;
  ShadersPerPaintjob = perPaintjob;
  RealShaderType = (shaderType & kByteShaderBit) ? kByteShader : kFloatShader;
  Shaders.Clear();
  whole_ = true;
  // Every shader takes at least 17 bytes, so the loop ends with the file whatever it claims.
  const std::int64_t count = static_cast<std::int64_t>(shaderType & kMaxPaintjobs) * perPaintjob;
  // The 64-bit count cannot overflow, and a negative ShadersPerPaintjob makes it zero or less, so
  // no shader is read.
  for (std::int64_t i = 0; i < count; ++i) {
    auto shader = CPKGShader::Create(RealShaderType);
    // The shader cut short is dropped. If 7 of 10 remain at 5 per paint job, Write throws until
    // the list fills whole paint jobs again.
    if (!shader->Read(stream)) {
      whole_ = false;
      break;
    }
    Shaders.Add(std::move(shader));
  }
  return true;
}

bool CPKGFileData_Shaders::Write(TFileStream& stream) {
  // Runs before the first byte goes out, so a refused payload leaves nothing in the stream.
  CheckWritable();
  const int count = Shaders.Count();
  // With no shaders this can stay 0, which is why the division below has its own case for it.
  if (ShadersPerPaintjob == 0) ShadersPerPaintjob = count;
  // A payload without shaders has no paint jobs, whatever ShadersPerPaintjob says.
  const int paintjobs = ShadersPerPaintjob == 0 ? 0 : count / ShadersPerPaintjob;
  // Ten byte shaders at 5 per paint job give 2 + 0x80 = 0x82.
  ShaderType = paintjobs + (RealShaderType == kByteShader ? kByteShaderBit : 0);
  CBinaryWriter out(stream);
  if (!out.Write<std::int32_t>(ShaderType) || !out.Write<std::int32_t>(ShadersPerPaintjob))
    return false;
  for (const CPKGShader* shader : Shaders)
    if (!shader->Write(stream)) return false;
  return true;
}

void CPKGFileData_Shaders::CheckWritable() const {
  if (RealShaderType != kFloatShader && RealShaderType != kByteShader)
    throw EFormatLimit("The shader type " + IntToStr(RealShaderType) +
                       " is neither float (0) nor byte (1) colours.");
  const int count = Shaders.Count();
  for (int i = 0; i < count; ++i)
    if (Shaders[i]->Kind != RealShaderType)
      throw EFormatLimit("Shader " + IntToStr(i) + " is not of the payload's shader type " +
                         IntToStr(RealShaderType) + ".");
  // The same replacement for 0 that Write makes, so the layout judged is the one that gets
  // written.
  const int perPaintjob = ShadersPerPaintjob == 0 ? count : ShadersPerPaintjob;
  // Must come before the remainder below, since an empty list may have 0 shaders per paint job.
  if (count == 0) return;
  // The sign needs its own test: 10 % -5 is 0 and would pass as whole paint jobs.
  if (perPaintjob < 0 || count % perPaintjob != 0)
    throw EFormatLimit(IntToStr(count) + " shaders do not fill whole paint jobs of " +
                       IntToStr(perPaintjob) + " shaders.");
  // 128 paint jobs would be 0x80, which reads back as the byte shader bit with no paint jobs.
  if (count / perPaintjob > kMaxPaintjobs)
    throw EFormatLimit(IntToStr(count / perPaintjob) + " paint jobs are more than the " +
                       IntToStr(kMaxPaintjobs) + " a shaders entry can hold.");
}

void CPKGFileData_Shaders::ToFloatShader(int index) {
  // The cast gives null for a shader that already has float colours. RealShaderType does not
  // change here, so until it agrees with all the shaders CheckWritable throws.
  if (const auto* shader = dynamic_cast<const CIntPKGShader*>(Shaders[index]))
    Shaders.Put(index, std::make_unique<CFloatPKGShader>(*shader));
}

// Colours lose their fractions and InverseSpecular is gone, so ToFloatShader cannot restore the
// old shader.
void CPKGFileData_Shaders::ToIntShader(int index) {
  if (const auto* shader = dynamic_cast<const CFloatPKGShader*>(Shaders[index]))
    Shaders.Put(index, std::make_unique<CIntPKGShader>(*shader));
}

}  // namespace quenby

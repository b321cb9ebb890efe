/*
 * Reads and writes the geometry payload: sections hold strips, and strips hold vertices and
 * indices. One flags value, handed down from the payload to each vertex, decides which parts a
 * vertex stores, so it must be known before any section is read. Counts from the file are tested
 * before memory is reserved for them, and a budget passed by reference through all levels bounds
 * the vertices that take no bytes. Writing checks the limits and recounts the totals before the
 * first byte.
 */
#include "formats/pkggeometry.h"

#include "formats/exactio.h"
#include "formats/readrecords.h"
#include "platform/exceptions.h"

namespace quenby {

namespace {

constexpr int kVectorBytes = 12;
constexpr int kTexturePairBytes = 8;
constexpr int kIndexBytes = 2;
// The smallest strip: VertsPerFace, vertex count and index count.
constexpr int kMinStripBytes = 12;
// The smallest section: strip count and shader index.
constexpr int kMinSectionBytes = 8;

// A count read from the file; negative counts hold no items.
int ItemCount(std::int32_t count) { return count < 0 ? 0 : count; }

// Fills the strip under one of two bounds. Vertices with stored parts must fit in the rest of the
// file: at 32 bytes each, 320 remaining bytes hold 10. Flags without any known part make a vertex
// 0 bytes long, so the file size would permit any count; the strip limit and the budget apply
// instead.
bool ReadVertices(CBinaryReader& in, CPKGStrip& strip, int count, std::int64_t& emptyVertexBudget) {
  const int bytesEach = PKGVertexBytes(strip.Flags);
  if (bytesEach == 0) {
    if (count > kMaxStripVertices || count > emptyVertexBudget) return false;
    // The caller's budget shrinks for the strips that follow: from 1000, a strip of 600 empty
    // vertices leaves 400, and a next one of 500 is refused.
    emptyVertexBudget -= count;
  } else if (!in.CanHold(count, bytesEach)) {
    return false;
  }
  strip.Vertices.Reserve(count);
  for (int i = 0; i < count; ++i) {
    auto vertex = std::make_unique<CPKGVertex>(strip.Flags);
    if (!vertex->Read(in.Stream())) return false;
    strip.Vertices.Add(std::move(vertex));
  }
  return true;
}

// What is left of the file bounds the vertices that store nothing, over a whole payload.
std::int64_t EmptyVertexBudget(TFileStream& stream) { return CBinaryReader(stream).Remaining(); }

}  // namespace

// Position and texture give 12 + 8 = 20 bytes, all three parts 32, no known bit 0. The sum has to
// match what CPKGVertex reads and writes; a part added there but not here would make the size test
// in ReadVertices wrong.
int PKGVertexBytes(int flags) {
  int bytes = 0;
  if (flags & kVertexPosition) bytes += kVectorBytes;
  if (flags & kVertexNormal) bytes += kVectorBytes;
  if (flags & kVertexTexture) bytes += kTexturePairBytes;
  return bytes;
}

// Parts missing from Flags take no bytes from the stream and keep their present values. The order
// of position, normal, texture is the file's, and Write repeats the same tests in the same order.
bool CPKGVertex::Read(TFileStream& stream) {
  CBinaryReader in(stream);
  if ((Flags & kVertexPosition) && !Position.ReadFromStream(stream)) return false;
  if ((Flags & kVertexNormal) && !Normal.ReadFromStream(stream)) return false;
  if ((Flags & kVertexTexture) && !(in.Read(U) && in.Read(V))) return false;
  return true;
}

bool CPKGVertex::Write(TFileStream& stream) const {
  CBinaryWriter out(stream);
  if ((Flags & kVertexPosition) && !Position.WriteToStream(stream)) return false;
  if ((Flags & kVertexNormal) && !Normal.WriteToStream(stream)) return false;
  if ((Flags & kVertexTexture) && !(out.Write(U) && out.Write(V))) return false;
  return true;
}

// For a strip read on its own; within a section the other overload is called, so that all strips
// draw on one budget.
bool CPKGStrip::Read(TFileStream& stream) {
  std::int64_t budget = EmptyVertexBudget(stream);
  return Read(stream, budget);
}

bool CPKGStrip::Read(TFileStream& stream, std::int64_t& emptyVertexBudget) {
  CBinaryReader in(stream);
  std::int32_t vertsPerFace = 0;
  std::int32_t vertexCount = 0;
  if (!in.Read(vertsPerFace) || !in.Read(vertexCount)) return false;
  VertsPerFace = vertsPerFace;
  Vertices.Clear();
  if (!ReadVertices(in, *this, ItemCount(vertexCount), emptyVertexBudget)) return false;
  // The index count is stored behind the vertices, so it can be read only when their size was
  // computed correctly from the flags.
  std::int32_t indexCount = 0;
  if (!in.Read(indexCount)) return false;
  Indices.Clear();
  return ReadRecords(in, Indices, ItemCount(indexCount), kIndexBytes,
                     [&in](CPKGIndic& index) { return in.Read(index.Value); });
}

bool CPKGStrip::Write(TFileStream& stream) const {
  CBinaryWriter out(stream);
  if (!out.Write<std::int32_t>(VertsPerFace) || !out.Write<std::int32_t>(Vertices.Count()))
    return false;
  for (const CPKGVertex* vertex : Vertices)
    if (!vertex->Write(stream)) return false;
  if (!out.Write<std::int32_t>(Indices.Count())) return false;
  for (const CPKGIndic* index : Indices)
    if (!out.Write(index->Value)) return false;
  return true;
}

bool CPKGSection::Read(TFileStream& stream) {
  std::int64_t budget = EmptyVertexBudget(stream);
  return Read(stream, budget);
}

bool CPKGSection::Read(TFileStream& stream, std::int64_t& emptyVertexBudget) {
  CBinaryReader in(stream);
  std::int32_t stripCount = 0;
  std::int32_t shaderIndex = 0;
  if (!in.Read(stripCount) || !in.Read(shaderIndex)) return false;
  ShaderIndex = shaderIndex;
  Strips.Clear();
  const int count = ItemCount(stripCount);
  // Every strip needs at least 12 bytes, so 100 remaining bytes can hold no more than 8. A damaged
  // count is refused here, before Reserve asks for memory.
  if (!in.CanHold(count, kMinStripBytes)) return false;
  Strips.Reserve(count);
  for (int i = 0; i < count; ++i) {
    auto strip = std::make_unique<CPKGStrip>(Flags);
    // A strip that fails is discarded with its pointer, while those added before it remain in the
    // section.
    if (!strip->Read(stream, emptyVertexBudget)) return false;
    Strips.Add(std::move(strip));
  }
  return true;
}

bool CPKGSection::Write(TFileStream& stream) const {
  CBinaryWriter out(stream);
  if (!out.Write<std::int32_t>(Strips.Count()) || !out.Write<std::int32_t>(ShaderIndex))
    return false;
  for (const CPKGStrip* strip : Strips)
    if (!strip->Write(stream)) return false;
  return true;
}

// Adds to the caller's sums without resetting them, which lets CalcTotals run one pair of totals
// through all sections.
void CPKGSection::CountTotals(int& vertices, int& indices) const {
  for (const CPKGStrip* strip : Strips) {
    vertices += strip->Vertices.Count();
    indices += strip->Indices.Count();
  }
}

bool CPKGFileData_HKLVL::Read(TFileStream& stream) {
  CBinaryReader in(stream);
  std::int32_t sectionCount = 0;
  std::int32_t vertexCount = 0;
  std::int32_t indexCount = 0;
  std::int32_t repeatedCount = 0;
  std::int32_t flags = 0;
  // A negative section, vertex or index count ends the read before any member has changed, so the
  // earlier sections survive it.
  if (!in.Read(sectionCount) || sectionCount < 0) return false;
  if (!in.Read(vertexCount) || vertexCount < 0) return false;
  if (!in.Read(indexCount) || indexCount < 0) return false;
  // The repeated count is read only to step over its four bytes; its value is neither compared nor
  // kept, and Write stores the section count in both places.
  if (!in.Read(repeatedCount) || !in.Read(flags)) return false;
  // These totals are kept as the file states them and are not compared with the sections;
  // CalcTotals replaces them at the next write.
  VertexCount = vertexCount;
  IndexCount = indexCount;
  Flags = flags;
  Sections.Clear();
  if (!in.CanHold(sectionCount, kMinSectionBytes)) return false;
  Sections.Reserve(sectionCount);
  // Taken once, outside the loop: a fresh budget for each section would let every one of them
  // claim the whole remainder again.
  std::int64_t budget = EmptyVertexBudget(stream);
  for (int i = 0; i < sectionCount; ++i) {
    auto section = std::make_unique<CPKGSection>(Flags);
    if (!section->Read(stream, budget)) return false;
    Sections.Add(std::move(section));
  }
  return true;
}

bool CPKGFileData_HKLVL::Write(TFileStream& stream) {
  // The order matters: the check raises before anything is written, and the totals must be current
  // because they go into the header, ahead of the sections. Strips of 10 and 20 vertices store a
  // VertexCount of 30.
  CheckWritable();
  CalcTotals();
  CBinaryWriter out(stream);
  const std::int32_t sectionCount = Sections.Count();
  if (!out.Write(sectionCount) || !out.Write<std::int32_t>(VertexCount) ||
      !out.Write<std::int32_t>(IndexCount) || !out.Write(sectionCount) ||
      !out.Write<std::int32_t>(Flags))
    return false;
  for (const CPKGSection* section : Sections)
    if (!section->Write(stream)) return false;
  return true;
}

// A strip of exactly kMaxStripVertices passes, one more raises. Reading applies this limit only to
// vertices without stored parts, so a larger strip can be loaded and is then refused here.
void CPKGFileData_HKLVL::CheckWritable() const {
  for (const CPKGSection* section : Sections)
    for (const CPKGStrip* strip : section->Strips)
      if (strip->Vertices.Count() > kMaxStripVertices)
        throw EFormatLimit("A strip has " + IntToStr(strip->Vertices.Count()) +
                           " vertices, more than its 16-bit indices address (" +
                           IntToStr(kMaxStripVertices) + ").");
}

void CPKGFileData_HKLVL::CalcTotals() {
  VertexCount = 0;
  IndexCount = 0;
  for (const CPKGSection* section : Sections) section->CountTotals(VertexCount, IndexCount);
}

}  // namespace quenby

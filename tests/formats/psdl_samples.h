// Street-layout bytes written out by hand, shared by the street-layout tests.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "formats/exactio.h"
#include "formats/psdlattributes.h"
#include "formats/psdlfile.h"
#include "support/files.h"

namespace quenby::test {

// One attribute record as the file holds it (header without the last flag), with what reading
// it must give.
struct SAttributeSample {
  const char* Name;
  // Starts with the two header bytes, low byte first, so Record[0] is the id.
  Bytes Record;
  // Compared with the typeid of the object that reading returns, which shows that the id led to
  // the right class.
  std::type_index Class;
  // Empty for the records that carry no references, such as the tunnel heights and the two
  // textures.
  std::vector<std::uint16_t> Refs;
  // The exact text, including the blank after every reference; records without references end with
  // no blank.
  std::string Text;
};

// Takes the builder by value and returns the extended copy, so a chain started on a temporary can
// be passed in and nothing refers to it afterwards.
inline ByteBuilder Refs(ByteBuilder b, std::initializer_list<std::uint16_t> refs) {
  for (std::uint16_t r : refs) b.U16(r);
  return b;
}

// Every attribute class, and each counted class with both a stored and an implied count.
inline std::vector<SAttributeSample> AttributeSamples() {
  using B = ByteBuilder;
  // The low three bits of a counted id hold the count, and 0 there means that a separate word
  // follows. Roads use four references per segment, both sidewalk and plain strips two, divided
  // roads six: 0x02 needs 2 * 4 = 8, 0x0B needs 3 * 2 = 6 and 0x42 needs 2 * 6 = 12. The fans hold
  // two more than their count, so 0x33 has 3 + 2 = 5, and roofs one more, so 0x64 has 4 + 1 = 5.
  // Textures store the index plus one, and 0x51 adds 256: a stored 1 means 0 or 256.
  return {
      {"road, stored count",
       Refs(B().U16(0x00).U16(1), {1, 2, 3, 4}),
       typeid(CAttribute_000x),
       {1, 2, 3, 4},
       "Vertexs indexs (int):\n  1 2 3 4 "},
      {"road, id count",
       Refs(B().U16(0x02), {1, 2, 3, 4, 5, 6, 7, 8}),
       typeid(CAttribute_000x),
       {1, 2, 3, 4, 5, 6, 7, 8},
       "Vertexs indexs (int):\n  1 2 3 4 5 6 7 8 "},
      {"sidewalk, stored count",
       Refs(B().U16(0x08).U16(2), {9, 8, 7, 6}),
       typeid(CAttribute_0008x),
       {9, 8, 7, 6},
       "Vertexs indexs (int):\n  9 8 7 6 "},
      {"sidewalk, id count",
       Refs(B().U16(0x0B), {1, 2, 3, 4, 5, 6}),
       typeid(CAttribute_0008x),
       {1, 2, 3, 4, 5, 6},
       "Vertexs indexs (int):\n  1 2 3 4 5 6 "},
      {"road without sidewalks, stored count",
       Refs(B().U16(0x10).U16(1), {4, 5}),
       typeid(CAttribute_001x),
       {4, 5},
       "Vertexs indexs (int):\n  4 5 "},
      {"road without sidewalks, id count",
       Refs(B().U16(0x12), {1, 2, 3, 4}),
       typeid(CAttribute_001x),
       {1, 2, 3, 4},
       "Vertexs indexs (int):\n  1 2 3 4 "},
      {"groundlevel facade",
       Refs(B().U16(0x1C).U16(3).U16(7), {5, 6}),
       typeid(CAttribute_001c),
       {5, 6},
       "Height:\n  3\nUnknown:\n  7\nVertexs indexs (int):\n  5 6 "},
      {"crosswalk",
       Refs(B().U16(0x24), {1, 2, 3, 4}),
       typeid(CAttribute_0024),
       {1, 2, 3, 4},
       "Vertexs indexs (int):\n  1 2 3 4 "},
      {"intersection surface, stored count",
       Refs(B().U16(0x28).U16(3), {1, 2, 3, 4, 5}),
       typeid(CAttribute_002x),
       {1, 2, 3, 4, 5},
       "Vertexs indexs (int):\n  1 2 3 4 5 "},
      {"intersection surface, id count",
       Refs(B().U16(0x2A), {1, 2, 3, 4}),
       typeid(CAttribute_002x),
       {1, 2, 3, 4},
       "Vertexs indexs (int):\n  1 2 3 4 "},
      {"triangle fan, stored count",
       Refs(B().U16(0x30).U16(1), {7, 8, 9}),
       typeid(CAttribute_003x),
       {7, 8, 9},
       "Vertexs indexs (int):\n  7 8 9 "},
      {"triangle fan, id count",
       Refs(B().U16(0x33), {1, 2, 3, 4, 5}),
       typeid(CAttribute_003x),
       {1, 2, 3, 4, 5},
       "Vertexs indexs (int):\n  1 2 3 4 5 "},
      {"facade bounds",
       Refs(B().U16(0x3C).U16(9).U16(2), {3, 4}),
       typeid(CAttribute_003c),
       {3, 4},
       "Normal:\n  9\nHeight:\n  2\nVertexs indexs (int):\n  3 4 "},
      {"divided road, stored count",
       Refs(B().U16(0x40).U16(1).U8(0x11).U8(3).U16(500), {1, 2, 3, 4, 5, 6}),
       typeid(CAttribute_004x),
       {1, 2, 3, 4, 5, 6},
       "Flags:\n  17\nTexture index:\n  3\nValue:\n  500\nSections:\n  1\n"
       "Vertexs indexs (int):\n  1 2 3 4 5 6 "},
      {"divided road, id count",
       Refs(B().U16(0x42).U8(1).U8(2).U16(3), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
       typeid(CAttribute_004x),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       "Flags:\n  1\nTexture index:\n  2\nValue:\n  3\nSections:\n  2\n"
       "Vertexs indexs (int):\n  1 2 3 4 5 6 7 8 9 10 11 12 "},
      {"tunnel",
       Refs(B().U16(0x48).U16(1).U16(2).U16(3).U16(4).U16(5), {6, 7, 8, 9, 10, 11}),
       typeid(CAttribute_0048),
       {6, 7, 8, 9, 10, 11},
       "Unknown0:\n  1\nFlags:\n  2\nLeft Height:\n  3\nRight Height:\n  4\nUnknown1:\n  5\n"
       "Vertexs indexs (int):\n  6 7 8 9 10 11 "},
      {"tunnel heights",
       B().U16(0x4B).U16(6).U16(1).U16(2),
       typeid(CAttribute_004b),
       {},
       "Flags:\n  6\nLeft Height:\n  1\nRight Height:\n  2"},
      {"texture 50",
       B().U16(0x50).U16(1),
       typeid(CAttribute_0050_51),
       {},
       "Texture index (int):\n  0"},
      {"texture 51",
       B().U16(0x51).U16(1),
       typeid(CAttribute_0050_51),
       {},
       "Texture index (int):\n  256"},
      {"facade",
       Refs(B().U16(0x5E).U16(1).U16(3).U16(4).U16(2), {8, 9}),
       typeid(CAttribute_005e),
       {8, 9},
       "Bottom:\n  1\nTop:\n  3\nXRepeat:\n  4\nYRepeat:\n  2\nVertexs indexs (int):\n  8 9 "},
      {"roof, stored count",
       Refs(B().U16(0x60).U16(3).U16(2), {1, 2, 3, 4}),
       typeid(CAttribute_006x),
       {1, 2, 3, 4},
       "Heights:\n  2\nVertexs indexs (int):\n  1 2 3 4 "},
      {"roof, id count",
       Refs(B().U16(0x64).U16(7), {1, 2, 3, 4, 5}),
       typeid(CAttribute_006x),
       {1, 2, 3, 4, 5},
       "Heights:\n  7\nVertexs indexs (int):\n  1 2 3 4 5 "},
  };
}

// The attribute stream of all samples in order, the last one flagged.
inline Bytes AllAttributesStream() {
  ByteBuilder b;
  const auto samples = AttributeSamples();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    Bytes record = samples[i].Record;
    // Works on a copy of the record, and the flag shares the low header byte with the id. The
    // closing roof, 0x64, therefore becomes 0xE4 in the stream, while records before it stay
    // unflagged so that a reader goes on past them.
    if (i + 1 == samples.size()) record[0] |= kLastAttributeFlag;
    b.Append(record);
  }
  return b;
}

// A file holding `bytes`, open for reading.
class ByteSource {
 public:
  // Each step needs the one before: the file has to exist before it is opened, and the reader
  // keeps working on the stream for as long as it is used.
  explicit ByteSource(const Bytes& bytes) {
    WriteBytes(dir_ / "in.bin", bytes);
    stream_ = std::make_unique<TFileStream>(dir_ / "in.bin", TOpenMode::Read);
    reader_ = std::make_unique<CBinaryReader>(*stream_);
  }
  CBinaryReader& In() { return *reader_; }
  // The position in the file after reading. Tests compare it with the record's length to show that
  // a class took exactly its own bytes and left the next record untouched.
  std::int64_t Consumed() const { return stream_->Position(); }

 private:
  // Members are destroyed from last to first, so the reader goes before its stream and the stream
  // closes the file before the directory object ends. Reordering these fields would break that.
  TempDir dir_;
  std::unique_ptr<TFileStream> stream_;
  std::unique_ptr<CBinaryReader> reader_;
};

// The bytes that `write` (given a writer) puts into a new file.
template <class F>
Bytes WrittenBytes(F write) {
  TempDir dir;
  {
    // The inner block ends the writer and closes the stream before the file is read back;
    // otherwise bytes could still be waiting in a buffer.
    TFileStream stream(dir / "out.bin", TOpenMode::Create);
    CBinaryWriter out(stream);
    // The result of the write is not looked at here. A callback that expects an exception has to
    // catch it itself, or the bytes written so far are never returned.
    write(out);
  }
  return ReadBytes(dir / "out.bin");
}

// The header of a layout up to the blocks: no vertices, heights or textures, `blocks` blocks.
inline ByteBuilder LayoutHead(std::uint32_t blocks) {
  ByteBuilder b;
  // Textures and blocks are stored as one more than their number, so the 1 stands for no textures
  // and two blocks are written as 3. The vertex and height counts are stored plainly.
  b.Text("PSD0").U32(2).U32(0).U32(0).U32(1).U32(blocks + 1).U32(0);
  return b;
}

// The end of a layout after its blocks: block types, prop rules (0 each), zero vectors, no paths.
inline ByteBuilder& LayoutTail(ByteBuilder& b, std::initializer_list<std::uint8_t> types,
                               std::size_t propRules) {
  // A zero byte comes ahead of the listed types, so the type of the first block is the second byte
  // of this list.
  b.U8(0);
  for (std::uint8_t t : types) b.U8(t);
  // The type list ends with a marker, whereas the prop rules have none and must match the number
  // of blocks. Nothing here checks types and propRules against the count given to LayoutHead; the
  // caller keeps all three in step.
  b.U8(kBlockTypesEnd).Repeat(0, propRules).Repeat(0, 36).U32(0).U32(0);
  return b;
}

// A block with no perimeter and the given attribute stream.
inline ByteBuilder& BlockWith(ByteBuilder& b, const Bytes& attributes) {
  // The first word is the empty perimeter. The second gives the attribute length in 16-bit units:
  // a crosswalk record of 10 bytes is written as 5. The stream must have an even length, since an
  // odd byte would be missing from the count and be taken for the start of the next field.
  b.U32(0).U32(static_cast<std::uint32_t>(attributes.size() / 2)).Append(attributes);
  return b;
}

}  // namespace quenby::test

/*
 * Moves a street layout between its binary form and the lists of CPSDL. Read and Write must follow
 * the same field order, since the sections carry no markers and a single misplaced byte shifts
 * everything after it. Reading trusts the stored counts for list lengths, while writing recomputes
 * them from the lists. Write runs CheckStorable before its first byte, and the handle and path
 * variants end in the stream versions. Each load leaves its outcome in readWhole_.
 */
#include "formats/psdlfile.h"

#include "formats/readrecords.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

// The fewest bytes that one item of each list takes in the file: room is reserved only for a
// count that the rest of the file can hold, so a damaged count costs no more than the file.
constexpr int kVertexBytes = 12;
constexpr int kHeightBytes = 4;
constexpr int kTextureBytes = 1;     // an empty name is its length byte alone
constexpr int kBlockBytes = 8;       // the two counts
// Two u16, two count bytes, eight u16 block numbers and the road block count: 4 + 2 + 16 + 1 = 23,
// for a path without densities or road blocks.
constexpr int kBlockPathBytes = 23;  // the fixed fields

// A stored "count + 1" as the number of items that follow (none for 0 or 1).
std::uint32_t ItemsOf(std::uint32_t countPlusOne) {
  // A stored 5 means four items. Testing for more than 1 also keeps a stored 0 from wrapping round
  // to 4294967295.
  return countPlusOne > 1 ? countPlusOne - 1 : 0;
}

// Blocks are read one by one even when the count claims more than the file holds: each takes
// at least eight bytes, so the loop ends at the end of the file with the failing block's
// messages.
bool ReadBlocks(CBinaryReader& in, CListDebug<CPSDLBlock>& blocks, std::uint32_t count) {
  blocks.Clear();
  if (in.CanHold(count, kBlockBytes)) blocks.Reserve(static_cast<int>(count));
  for (std::uint32_t i = 0; i < count; ++i) {
    // The block joins the list after its read succeeds, so a failure at index i leaves exactly the
    // i complete blocks before it.
    auto block = std::make_unique<CPSDLBlock>();
    if (!block->Read(in)) {
      ShowMessage("Index of ignored block: " + IntToStr(i));
      return false;
    }
    blocks.Add(std::move(block));
  }
  return true;
}

// Every byte up to the terminator is a block type.
bool ReadBlockTypes(CBinaryReader& in, CListDebug<CChar>& types) {
  types.Clear();
  // No count precedes the types, so the loop ends at the terminator, or fails when the data runs
  // out first.
  for (;;) {
    std::uint8_t type;
    if (!in.Read(type)) return false;
    if (type == kBlockTypesEnd) return true;
    types.Emplace()->Value = type;
  }
}

}  // namespace

CPSDL::CPSDL() = default;

CPSDL::~CPSDL() = default;

// readWhole_ is left alone too: a layout whose read failed still answers false to ReadWhole after
// being emptied.
void CPSDL::Clear() {
  Vertices.Clear();
  Heights.Clear();
  Textures.Clear();
  Blocks.Clear();
  BlockTypes.Clear();
  PropRules.Clear();
  BlockPaths.Clear();
}

bool CPSDL::Read(CBinaryReader& in) {
  // Cleared up front so that every early return below leaves it false; the last step alone sets it
  // again.
  readWhole_ = false;
  if (!in.Read(Magic.data(), static_cast<int>(Magic.size())) || !in.Read(Version) ||
      !in.Read(VertexCount))
    return false;
  Vertices.Clear();
  if (!ReadRecords(in, Vertices, VertexCount, kVertexBytes,
                   [&in](CVertex3D& v) { return v.ReadFromStream(in.Stream()); }))
    return false;

  if (!in.Read(HeightCount)) return false;
  Heights.Clear();
  if (!ReadRecords(in, Heights, HeightCount, kHeightBytes,
                   [&in](CFloat& height) { return in.Read(height.Value); }))
    return false;

  if (!in.Read(TextureCount)) return false;
  Textures.Clear();
  if (!ReadRecords(in, Textures, ItemsOf(TextureCount), kTextureBytes,
                   [&in](CString& name) { return name.ReadFromStream(in.Stream()); }))
    return false;

  if (!in.Read(BlockCount) || !in.Read(Unknown0)) return false;
  // Kept in a variable because it also sizes the prop rules further down, which have no count of
  // their own in the file.
  const std::uint32_t blocks = ItemsOf(BlockCount);
  if (!ReadBlocks(in, Blocks, blocks)) return false;

  std::uint8_t leadByte;
  // The lead byte is read just to move the stream past it.
  if (!in.Read(leadByte) || !ReadBlockTypes(in, BlockTypes)) return false;
  PropRules.Clear();
  if (!ReadRecords(in, PropRules, blocks, 1, [&in](CChar& rule) { return in.Read(rule.Value); }))
    return false;

  for (CVertex3D& v : UnknownVectors)
    if (!v.ReadFromStream(in.Stream())) return false;
  if (!in.Read(Unknown1) || !in.Read(BlockPathCount)) return false;
  BlockPaths.Clear();
  if (!ReadRecords(in, BlockPaths, BlockPathCount, kBlockPathBytes,
                   [&in](CPSDLBlockPath& path) { return path.Read(in); }))
    return false;

  readWhole_ = true;
  return true;
}

bool CPSDL::Read(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) { return Read(in); });
}

void CPSDL::CheckStorable() const {
  if (Vertices.Count() > kMaxLayoutVertices)
    throw EFormatLimit("The street layout has " + IntToStr(Vertices.Count()) +
                       " vertices; its file can address at most " + IntToStr(kMaxLayoutVertices) +
                       ".");
  // The last permitted block is number 65534, whose neighbour value 65535 still fits in 16 bits.
  if (Blocks.Count() > kMaxLayoutBlocks)
    throw EFormatLimit("The street layout has " + IntToStr(Blocks.Count()) +
                       " blocks; its file can number at most " + IntToStr(kMaxLayoutBlocks) + ".");
  // The reader takes as many rules as there are blocks, so one rule too many or too few would
  // shift the vectors and block paths behind them.
  if (PropRules.Count() != Blocks.Count())
    throw EFormatLimit("The street layout has " + IntToStr(PropRules.Count()) + " prop rules for " +
                       IntToStr(Blocks.Count()) +
                       " blocks; its file stores exactly one per block.");
  // Such a type would end the list early on reading, and the types after it would be taken for
  // prop rules.
  for (int i = 0; i < BlockTypes.Count(); ++i)
    if (BlockTypes[i]->Value == kBlockTypesEnd)
      throw EFormatLimit("The block type of block " + IntToStr(i) + " is 205 (0xCD), which " +
                         "the file uses to end the block types.");
  for (int i = 0; i < Blocks.Count(); ++i) {
    try {
      Blocks[i]->CheckStorable();
    } catch (const EFormatLimit& e) {
      // Rethrown with the block's index in front, since the block does not know its own place in
      // the layout.
      throw EFormatLimit("Block " + IntToStr(i) + ": " + e.Message());
    }
  }
  for (const CPSDLBlockPath* path : BlockPaths) path->CheckStorable();
}

bool CPSDL::Write(CBinaryWriter& out) {
  CheckStorable();
  if (!out.Write(Magic.data(), static_cast<int>(Magic.size())) || !out.Write(Version)) return false;

  VertexCount = static_cast<std::uint32_t>(Vertices.Count());
  if (!out.Write(VertexCount)) return false;
  for (const CVertex3D* v : Vertices)
    if (!v->WriteToStream(out.Stream())) return false;

  HeightCount = static_cast<std::uint32_t>(Heights.Count());
  if (!out.Write(HeightCount)) return false;
  for (const CFloat* height : Heights)
    if (!out.Write(height->Value)) return false;

  // An empty list is stored as 1, which ItemsOf turns back into 0; three textures are stored as 4.
  TextureCount = static_cast<std::uint32_t>(Textures.Count()) + 1;
  if (!out.Write(TextureCount)) return false;
  for (const CString* name : Textures)
    if (!name->WriteToStream(out.Stream())) return false;

  BlockCount = static_cast<std::uint32_t>(Blocks.Count()) + 1;
  if (!out.Write(BlockCount) || !out.Write(Unknown0)) return false;
  // Not const: writing a block refreshes its own PerimeterCount and AttributeSize.
  for (CPSDLBlock* block : Blocks)
    if (!block->Write(out)) return false;

  if (!out.Write(std::uint8_t{0})) return false;  // the lead byte
  for (const CChar* type : BlockTypes)
    if (!out.Write(type->Value)) return false;
  if (!out.Write(kBlockTypesEnd)) return false;
  for (const CChar* rule : PropRules)
    if (!out.Write(rule->Value)) return false;

  for (const CVertex3D& v : UnknownVectors)
    if (!v.WriteToStream(out.Stream())) return false;
  if (!out.Write(Unknown1)) return false;

  BlockPathCount = static_cast<std::uint32_t>(BlockPaths.Count());
  if (!out.Write(BlockPathCount)) return false;
  for (CPSDLBlockPath* path : BlockPaths)
    if (!path->Write(out)) return false;
  return true;
}

bool CPSDL::Write(int handle) {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) { return Write(out); });
}

bool CPSDL::LoadFromFile(const AnsiString& path) {
  std::unique_ptr<TFileStream> stream = TFileStream::TryOpen(path, TOpenMode::Read);
  if (!stream) {
    // The lists are untouched here, yet ReadWhole now answers false even if they hold an earlier
    // complete layout.
    readWhole_ = false;
    return false;
  }
  CBinaryReader in(*stream);
  return Read(in);
}

bool CPSDL::SaveToFile(const AnsiString& path) {
  // Write repeats this check, but by then the save has already been opened.
  CheckStorable();  // before the temporary file exists
  TSaveFile file(path);
  if (!file.Open()) return false;
  CBinaryWriter out(file.Stream());
  // Commit is reached only after a complete write; a short write skips it and the old file stays
  // in place.
  return Write(out) && file.Commit();
}

}  // namespace quenby

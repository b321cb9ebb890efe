/*
 * Loads, saves, copies and edits street blocks and block paths, the records of a layout that refer
 * to vertices and blocks by 16-bit numbers. Reading fills the lists from the stored counts.
 * Writing first checks that everything fits, then derives a block's counts and a path's road block
 * count from the lists, so edits need not keep those fields current. Copying shifts the indices by
 * the given offsets so that a record can join another layout. The neighbour, road and centre
 * methods all work on the perimeter list, whose order matters because roads record positions in
 * it.
 */
#include "formats/psdlblock.h"

#include "formats/psdlfile.h"
#include "formats/readrecords.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"

namespace quenby {

namespace {

// The bytes of one perimeter point, one density and one road block.
constexpr int kPerimeterPointBytes = 4;
constexpr int kDensityBytes = 4;
constexpr int kRoadBlockBytes = 2;

// A neighbour is stored as the block number plus one, so block 0 becomes 1 and block 41 becomes
// 42. The range is tested before the cast, which keeps only the low 16 bits: 65536 would otherwise
// come out as 1.
std::uint16_t NeighbourOf(int block) {
  if (block < 0 || block > kMaxNeighbourBlock)
    throw EFormatLimit("The block number " + IntToStr(block) +
                       " cannot be stored as a neighbour; a layout holds at most " +
                       IntToStr(kMaxNeighbourBlock + 1) + " blocks.");
  return static_cast<std::uint16_t>(block + 1);
}

}  // namespace

// ---- CPSDLPerimeterPoint ----

bool CPSDLPerimeterPoint::Read(CBinaryReader& in) { return in.Read(Vertex) && in.Read(Neighbour); }

bool CPSDLPerimeterPoint::Write(CBinaryWriter& out) const {
  return out.Write(Vertex) && out.Write(Neighbour);
}

bool CPSDLPerimeterPoint::Read(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) { return Read(in); });
}

bool CPSDLPerimeterPoint::Write(int handle) const {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) { return Write(out); });
}

std::unique_ptr<CPSDLPerimeterPoint> CPSDLPerimeterPoint::CloneOffset(
    const SPSDLOffsets& offsets) const {
  // The marker for no neighbour must stay as it is, since adding the offset would turn it into a
  // real block. With a block offset of 100, a stored 5 (block 4) becomes 105 (block 104).
  const std::uint16_t neighbour = Neighbour == kNoNeighbour
                                      ? kNoNeighbour
                                      : static_cast<std::uint16_t>(Neighbour + offsets.Block);
  return std::make_unique<CPSDLPerimeterPoint>(static_cast<std::uint16_t>(Vertex + offsets.Vertex),
                                               neighbour);
}

// ---- CPSDLBlock ----

CPSDLBlock::CPSDLBlock() = default;

CPSDLBlock::~CPSDLBlock() = default;

// On failure the block keeps whatever was read up to that point, so a caller must not use it as
// complete after false.
bool CPSDLBlock::Read(CBinaryReader& in) {
  if (!in.Read(PerimeterCount) || !in.Read(AttributeSize)) return false;

  Perimeters.Clear();
  if (!ReadRecords(in, Perimeters, PerimeterCount, kPerimeterPointBytes,
                   [&in](CPSDLPerimeterPoint& point) { return point.Read(in); })) {
    ShowMessage("Error in perimeter points");
    return false;
  }

  // Every attribute takes at least its two header bytes, so this loop ends at the end of the
  // file whatever the stored size says.
  Attributes.Clear();
  const std::int64_t start = in.Position();
  // AttributeSize counts 16-bit words: 5 means 10 bytes, which is exactly one crosswalk (2 header
  // bytes and 4 references). The doubling is done in 64 bits because a large stored value would
  // overflow 32.
  const std::int64_t size = 2 * static_cast<std::int64_t>(AttributeSize);
  // The stored size alone ends this loop; the header's last-attribute bit is not tested here. An
  // empty stream, size 0, reads nothing and succeeds.
  while (in.Position() - start < size) {
    std::unique_ptr<CAttribute> attribute = ReadAttribute(in);
    if (!attribute) {
      // The number shown is zero-based: it equals the count of attributes already read.
      ShowMessage("Cannot read attribute number " + IntToStr(Attributes.Count()));
      return false;
    }
    Attributes.Add(std::move(attribute));
  }
  return true;
}

bool CPSDLBlock::Read(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) { return Read(in); });
}

void CPSDLBlock::CheckStorable() const {
  for (const CAttribute* attribute : Attributes) attribute->CheckStorable();
}

// Raises EFormatLimit before the first byte when an attribute does not fit, so the output is
// untouched in that case. PerimeterCount and AttributeSize are overwritten from the lists, which
// is why the method is not const.
bool CPSDLBlock::Write(CBinaryWriter& out) {
  CheckStorable();
  // The stream's size is known before it is written, so the file needs no seek back to it.
  std::int64_t size = 0;
  for (const CAttribute* attribute : Attributes) size += attribute->StoredSize();
  PerimeterCount = static_cast<std::uint32_t>(Perimeters.Count());
  // Sizes are even, as the divided road's two single bytes form a pair. A crosswalk (10 bytes) and
  // a texture (4) give 14 bytes, stored as 7.
  AttributeSize = static_cast<std::uint32_t>(size / 2);
  if (!out.Write(PerimeterCount)) return false;
  // Remembered for the correction at the end, which has to overwrite this one field.
  const std::int64_t sizeAt = out.Position();
  if (!out.Write(AttributeSize)) return false;
  for (const CPSDLPerimeterPoint* point : Perimeters)
    if (!point->Write(out)) return false;

  const std::int64_t start = out.Position();
  // With no attributes this is -1 and the loop does not run. The last-attribute bit follows the
  // position in the list, so reordering or appending needs no upkeep of it.
  const int last = Attributes.Count() - 1;
  for (int i = 0; i <= last; ++i)
    if (!Attributes[i]->Write(out, i == last)) return false;
  const std::int64_t end = out.Position();
  if (end - start == size) return true;

  // The size always comes from the bytes actually written.
  AttributeSize = static_cast<std::uint32_t>((end - start) / 2);
  TFileStream& stream = out.Stream();
  // The final seek returns to the end of the block, so that the next record follows it instead of
  // overwriting the perimeter.
  return stream.Seek(sizeAt, TSeekOrigin::Begin) == sizeAt && out.Write(AttributeSize) &&
         stream.Seek(end, TSeekOrigin::Begin) == end;
}

bool CPSDLBlock::Write(int handle) {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) { return Write(out); });
}

// The two counts are copied as held, not recounted; Write derives them again. Roads are not
// carried over, so the copy starts without any.
std::unique_ptr<CPSDLBlock> CPSDLBlock::Clone(const SPSDLOffsets& offsets) const {
  auto copy = std::make_unique<CPSDLBlock>();
  copy->PerimeterCount = PerimeterCount;
  copy->AttributeSize = AttributeSize;
  copy->Perimeters.Reserve(Perimeters.Count());
  for (const CPSDLPerimeterPoint* point : Perimeters)
    copy->Perimeters.Add(point->CloneOffset(offsets));
  copy->Attributes.Reserve(Attributes.Count());
  for (const CAttribute* attribute : Attributes) copy->Attributes.Add(attribute->Clone(offsets));
  return copy;
}

// Returns the first match. A vertex can occur at several points, because SetNeighbour inserts a
// second one for a second neighbour.
int CPSDLBlock::FindPerimeterVertex(std::uint16_t vertex) const {
  for (int i = 0; i < Perimeters.Count(); ++i)
    if (Perimeters[i]->Vertex == vertex) return i;
  return -1;
}

// A point without a neighbour takes the block in place, and `vertex` is then unused. An occupied
// point is kept and a new one is inserted at `index`. True means that the perimeter grew, so
// indices the caller holds from there on have moved by one. An unstorable block number raises
// before anything changes.
bool CPSDLBlock::SetNeighbour(int index, std::uint16_t vertex, int block) {
  const std::uint16_t neighbour = NeighbourOf(block);
  CPSDLPerimeterPoint* point = Perimeters.Checked(index);
  if (point->Neighbour == kNoNeighbour) {
    point->Neighbour = neighbour;
    return false;
  }
  Perimeters.Insert(index, std::make_unique<CPSDLPerimeterPoint>(vertex, neighbour));
  return true;
}

// The result tells whether the vertex was found, not whether a point was inserted.
bool CPSDLBlock::SetNeighbourAtVertex(std::uint16_t vertex, int block) {
  const int index = FindPerimeterVertex(vertex);
  if (index < 0) return false;
  SetNeighbour(index, vertex, block);
  return true;
}

// Vertices at or above `mapSize` stay unchanged; for perimeter points this happens without a
// message.
void CPSDLBlock::RemapVertices(const std::uint16_t* map, int mapSize) {
  for (CAttribute* attribute : Attributes) attribute->RemapRefs(map, mapSize);
  for (CPSDLPerimeterPoint* point : Perimeters)
    if (point->Vertex < mapSize) point->Vertex = map[point->Vertex];
}

bool CPSDLBlock::HasCrosswalk() const {
  for (const CAttribute* attribute : Attributes)
    if (attribute->Id == AttributeId::Crosswalk) return true;
  return false;
}

// Keeps Roads sorted by ascending position, with equal positions in order of arrival. Adding
// position 5 to 2, 5, 5, 9 inserts at index 3.
void CPSDLBlock::AddRoad(std::uint16_t road, std::uint16_t position) {
  int at = 0;
  while (at < Roads.Count() && Roads[at]->Position <= position) ++at;
  auto entry = std::make_unique<SRoad>();
  entry->Road = road;
  entry->Position = position;
  Roads.Insert(at, std::move(entry));
}

// With `record` false this only tests whether the vertex lies on the perimeter.
bool CPSDLBlock::AddRoadAtVertex(std::uint16_t vertex, std::uint16_t road, bool record) {
  const int index = FindPerimeterVertex(vertex);
  if (index < 0) return false;
  if (record) AddRoad(road, static_cast<std::uint16_t>(index));
  return true;
}

// Counts from the end of the list, the order in which RoadsToText prints: of three roads, Roads[2]
// gives 0 and Roads[0] gives 2. For a road listed twice, the entry nearest the end is found.
int CPSDLBlock::GetRoadPosition(std::uint16_t road) const {
  const int last = Roads.Count() - 1;
  for (int i = last; i >= 0; --i)
    if (Roads[i]->Road == road) return last - i;
  return -1;
}

AnsiString CPSDLBlock::RoadsToText() const {
  AnsiString text = IntToStr(Roads.Count());
  for (int i = Roads.Count() - 1; i >= 0; --i) text += " " + IntToStr(Roads[i]->Road);
  return text;
}

CVertex3D CPSDLBlock::GetCenter(const CPSDL& layout) const {
  double x = 0, y = 0, z = 0;
  int counted = 0;
  for (int i = 0; i < Perimeters.Count(); ++i) {
    const std::uint16_t vertex = Perimeters[i]->Vertex;
    // A point repeated straight after itself would weigh the centre towards it.
    if (i > 0 && Perimeters[i - 1]->Vertex == vertex) continue;
    const CVertex3D* v = layout.Vertices.Checked(vertex);
    x += v->x;
    y += v->y;
    z += v->z;
    ++counted;
  }
  // An empty perimeter has no mean; returning here avoids dividing by zero.
  if (counted == 0) return CVertex3D();
  return CVertex3D(static_cast<float>(x / counted), static_cast<float>(y / counted),
                   static_cast<float>(z / counted));
}

// ---- CPSDLBlockPath ----

CPSDLBlockPath::CPSDLBlockPath() = default;

CPSDLBlockPath::~CPSDLBlockPath() = default;

bool CPSDLBlockPath::Read(CBinaryReader& in) {
  if (!in.Read(Unknown0) || !in.Read(Unknown1) || !in.Read(DensityCount0) ||
      !in.Read(DensityCount1))
    return false;
  Density.Clear();
  if (!ReadRecords(in, Density, DensityTotal(), kDensityBytes,
                   [&in](CFloat& density) { return in.Read(density.Value); }))
    return false;
  for (std::uint16_t& block : Blocks0)
    if (!in.Read(block)) return false;
  for (std::uint16_t& block : Blocks1)
    if (!in.Read(block)) return false;
  if (!in.Read(RoadBlockCount)) return false;
  RoadBlocks.Clear();
  return ReadRecords(in, RoadBlocks, RoadBlockCount, kRoadBlockBytes,
                     [&in](CUnsignedShort& block) { return in.Read(block.Value); });
}

bool CPSDLBlockPath::Read(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) { return Read(in); });
}

// The density counts are written as held, so the list must cover them; surplus densities are
// allowed and stay unwritten. The road block count is taken from the list but stored in one byte,
// where 256 would become 0.
void CPSDLBlockPath::CheckStorable() const {
  if (Density.Count() < DensityTotal())
    throw EFormatLimit("A block path counts " + IntToStr(DensityTotal()) + " densities but holds " +
                       IntToStr(Density.Count()) + ".");
  if (RoadBlocks.Count() > 0xFF)
    throw EFormatLimit("A block path holds " + IntToStr(RoadBlocks.Count()) +
                       " road blocks; the file stores at most 255.");
}

bool CPSDLBlockPath::Write(CBinaryWriter& out) {
  CheckStorable();
  if (!out.Write(Unknown0) || !out.Write(Unknown1) || !out.Write(DensityCount0) ||
      !out.Write(DensityCount1))
    return false;
  for (int i = 0; i < DensityTotal(); ++i)
    if (!out.Write(Density[i]->Value)) return false;
  for (std::uint16_t block : Blocks0)
    if (!out.Write(block)) return false;
  for (std::uint16_t block : Blocks1)
    if (!out.Write(block)) return false;
  RoadBlockCount = static_cast<std::uint8_t>(RoadBlocks.Count());
  if (!out.Write(RoadBlockCount)) return false;
  for (const CUnsignedShort* block : RoadBlocks)
    if (!out.Write(block->Value)) return false;
  return true;
}

bool CPSDLBlockPath::Write(int handle) {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) { return Write(out); });
}

std::unique_ptr<CPSDLBlockPath> CPSDLBlockPath::Clone(const SPSDLOffsets& offsets) const {
  auto copy = std::make_unique<CPSDLBlockPath>();
  copy->Unknown0 = Unknown0;
  copy->Unknown1 = Unknown1;
  copy->DensityCount0 = DensityCount0;
  copy->DensityCount1 = DensityCount1;
  copy->RoadBlockCount = RoadBlockCount;
  for (const CFloat* density : Density) copy->Density.Emplace()->Value = density->Value;
  // Applies to both block arrays and to the road blocks: with an offset of 100, block 7 becomes
  // 107. Densities and their counts hold no indices and are copied unchanged.
  const auto moved = [&](std::uint16_t block) {
    return static_cast<std::uint16_t>(block + offsets.Block);
  };
  for (int i = 0; i < 4; ++i) {
    copy->Blocks0[i] = moved(Blocks0[i]);
    copy->Blocks1[i] = moved(Blocks1[i]);
  }
  for (const CUnsignedShort* block : RoadBlocks)
    copy->RoadBlocks.Emplace()->Value = moved(block->Value);
  return copy;
}

}  // namespace quenby

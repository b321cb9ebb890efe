/*
 * Reads, writes, copies and describes the attributes that make up a street layout's blocks. An
 * attribute is a header word with its id, then the fields of its kind and its vertex references.
 * ReadAttribute looks the id up in one table, creates the matching class and lets it read the
 * rest. Counted kinds take their size from the id or from a stored count, fixed kinds from a field
 * list and a constant. Clone shifts indices for a layout appended to another, and Write first has
 * CheckStorable throw on what the file form cannot hold.
 */
#include "formats/psdlattributes.h"

#include "platform/dialogs.h"
#include "platform/exceptions.h"

namespace quenby {

namespace {

// Gives the constructors one common function type, so that the table can hold them as plain
// pointers.
template <class T>
std::unique_ptr<CAttribute> Make(std::uint16_t id) {
  return std::make_unique<T>(id);
}

// The attribute kinds by id: every id of a row selects the row's class.
struct SAttributeKind {
  // Both ends belong to the row; a row for a single id has First equal to Last.
  std::uint16_t First;
  std::uint16_t Last;
  const char* Label;
  std::unique_ptr<CAttribute> (*Create)(std::uint16_t id);
};

// The ranges do not overlap, so the order of rows is free. Ids in the gaps, such as 0x01, 0x09 or
// 0x41, have no class and count as unknown.
constexpr SAttributeKind kKinds[] = {
    {0x00, 0x00, "road with sidewalks", Make<CAttribute_000x>},
    {0x02, 0x07, "road with sidewalks", Make<CAttribute_000x>},
    {0x08, 0x08, "sidewalk", Make<CAttribute_0008x>},
    {0x0A, 0x0F, "sidewalk", Make<CAttribute_0008x>},
    {0x10, 0x10, "road without sidewalks", Make<CAttribute_001x>},
    {0x12, 0x17, "road without sidewalks", Make<CAttribute_001x>},
    {0x1C, 0x1C, "groundlevel facade", Make<CAttribute_001c>},
    {0x24, 0x24, "crosswalk", Make<CAttribute_0024>},
    {0x28, 0x2F, "intersection surface", Make<CAttribute_002x>},
    {0x30, 0x37, "triangle fan", Make<CAttribute_003x>},
    {0x3C, 0x3C, "facade bounds", Make<CAttribute_003c>},
    {0x40, 0x40, "divided road", Make<CAttribute_004x>},
    {0x42, 0x47, "divided road", Make<CAttribute_004x>},
    {0x48, 0x48, "tunnel", Make<CAttribute_0048>},
    {0x4B, 0x4B, "tunnel", Make<CAttribute_004b>},
    {0x50, 0x51, "texture", Make<CAttribute_0050_51>},
    {0x5E, 0x5E, "facade", Make<CAttribute_005e>},
    {0x60, 0x60, "roof", Make<CAttribute_006x>},
    {0x62, 0x67, "roof", Make<CAttribute_006x>},
};

const SAttributeKind* FindKind(std::uint16_t id) {
  for (const SAttributeKind& kind : kKinds)
    if (id >= kind.First && id <= kind.Last) return &kind;
  return nullptr;
}

// "the road with sidewalks 0x02": how a limit message names an attribute.
AnsiString Describe(std::uint16_t id) {
  const SAttributeKind* kind = FindKind(id);
  return AnsiString("the ") + (kind ? kind->Label : "attribute") + " 0x" + IntToHex(id, 2);
}

AnsiString FieldText(const char* label, long long value) {
  return AnsiString(label) + ":\n  " + IntToStr(value);
}

// A form holds the family's first id, the references per counted unit, and the bias by which the
// stored count is lower than the real one. Where the count is stored, a road of 12 references
// stores 12 / 4 = 3, and a triangle fan of 5 references stores 5 - 2 = 3.
constexpr CCountedAttribute::SCountForm kRoadForm{AttributeId::RoadWithSidewalks, 4, 0};
constexpr CCountedAttribute::SCountForm kSidewalkForm{AttributeId::Sidewalk, 2, 0};
constexpr CCountedAttribute::SCountForm kRoadNoSidewalkForm{AttributeId::RoadWithoutSidewalks, 2,
                                                            0};
constexpr CCountedAttribute::SCountForm kSurfaceForm{AttributeId::IntersectionSurface, 1, 2};
constexpr CCountedAttribute::SCountForm kTriangleForm{AttributeId::TriangleFan, 1, 2};
constexpr CCountedAttribute::SCountForm kDividedForm{AttributeId::DividedRoad, 6, 0};
constexpr CCountedAttribute::SCountForm kRoofForm{AttributeId::Roof, 1, 1};

}  // namespace

// ---- CAttribute ----

CAttribute::CAttribute(std::uint16_t id) : Id(id) {}

CAttribute::~CAttribute() = default;

// Writes only the header word; the derived writers call it first and then add their own data. The
// check comes before any output, so a refused attribute leaves no header behind.
bool CAttribute::Write(CBinaryWriter& out, bool last) {
  CheckStorable();
  const std::uint16_t header = static_cast<std::uint16_t>(
      (Id & kAttributeIdMask) | (last ? kLastAttributeFlag : std::uint16_t{0}));
  return out.Write(header);
}

AnsiString CAttribute::ToText() const {
  AnsiString text = "Vertexs indexs (int):\n  ";
  for (const CUnsignedShort* ref : VertexRefs) text += IntToStr(ref->Value) + " ";
  return text;
}

void CAttribute::CheckStorable() const {
  if (RefCount() > kMaxAttributeRefs)
    throw EFormatLimit(Describe(Id) + " holds " + IntToStr(RefCount()) +
                       " vertex references; one attribute can store at most " +
                       IntToStr(kMaxAttributeRefs) + ".");
}

// Only too few references are refused. With more than n the attribute passes, and WriteRefs stores
// the first n.
void CAttribute::RequireRefs(int n) const {
  if (RefCount() < n)
    throw EFormatLimit(Describe(Id) + " holds " + IntToStr(RefCount()) +
                       " vertex references, but its kind stores " + IntToStr(n) + ".");
}

bool CAttribute::ReadRefs(CBinaryReader& in, int n) {
  VertexRefs.Clear();
  // Space is reserved only for a count the reader accepts, so a damaged count does not drive the
  // allocation. The loop still ends at the first failed read and keeps the references before it.
  if (in.CanHold(n, sizeof(std::uint16_t))) VertexRefs.Reserve(n);
  for (int i = 0; i < n; ++i) {
    std::uint16_t ref;
    if (!in.Read(ref)) return false;
    AddRef(ref);
  }
  return true;
}

// Needs at least n references, which CheckStorable has made sure of by the time the writers get
// here.
bool CAttribute::WriteRefs(CBinaryWriter& out, int n) const {
  for (int i = 0; i < n; ++i)
    if (!out.Write(Ref(i))) return false;
  return true;
}

// Adds to what the target holds instead of replacing it, so Clone calls it on a new attribute.
// With 500 vertices already in the layout, reference 10 becomes 510.
void CAttribute::CopyRefsTo(CAttribute& target, const SPSDLOffsets& offsets) const {
  target.VertexRefs.Reserve(target.RefCount() + RefCount());
  for (const CUnsignedShort* ref : VertexRefs)
    target.AddRef(static_cast<std::uint16_t>(ref->Value + offsets.Vertex));
}

// The map gives the new index at the place of the old one: with the map 0, 0, 1, reference 2
// becomes 1 and reference 1 becomes 0.
void CAttribute::RemapRefs(const std::uint16_t* map, int mapSize) {
  for (CUnsignedShort* ref : VertexRefs) {
    // A reference beyond the map is reported and keeps its old value; the rest are still mapped.
    if (ref->Value < mapSize)
      ref->Value = map[ref->Value];
    else
      ShowMessage("Index error " + IntToStr(ref->Value) + " of " + IntToStr(mapSize));
  }
}

// Joins two runs that meet at a shared pair and keeps that pair once: 5 6 7 8 and 7 8 9 10 give 5
// 6 7 8 9 10. Without a shared pair the lists are simply put end to end. Segments or Count of a
// derived class is not changed here; a write refreshes it only if the id stores its count.
void CAttribute::AppendRefs(const CAttribute& other) {
  const int n = RefCount();
  if (n >= 2 && other.RefCount() >= 2 && Ref(n - 2) == other.Ref(0) && Ref(n - 1) == other.Ref(1)) {
    // The higher place goes first, so that n - 2 still names the right reference.
    VertexRefs.Delete(n - 1);
    VertexRefs.Delete(n - 2);
  }
  for (const CUnsignedShort* ref : other.VertexRefs) AddRef(ref->Value);
}

// ---- the factory ----

std::unique_ptr<CAttribute> MakeAttribute(std::uint16_t id) {
  // The exact id is passed on, not just the row, because counted kinds may draw their count from
  // it.
  const SAttributeKind* kind = FindKind(id);
  return kind ? kind->Create(id) : nullptr;
}

// Null stands for both a failed header read and an unknown id; only the second shows a message.
// The flag for the last attribute is masked off and not handed to the caller.
std::unique_ptr<CAttribute> ReadAttribute(CBinaryReader& in) {
  std::uint16_t header;
  if (!in.Read(header)) return nullptr;
  const std::uint16_t id = header & kAttributeIdMask;
  std::unique_ptr<CAttribute> attribute = MakeAttribute(id);
  // The length of an unknown attribute is not known either, so the stream stays just behind its
  // header.
  if (!attribute) {
    ShowMessage("Unknown attribute: " + IntToHex(id, 4));
    return nullptr;
  }
  // A payload cut short by the end of the file is noticed by the next read of the block.
  attribute->Read(in);
  return attribute;
}

std::unique_ptr<CAttribute> ReadAttribute(int handle) {
  TFileStream* stream = HandleStream(handle);
  if (!stream) return nullptr;
  CBinaryReader in(*stream);
  return ReadAttribute(in);
}

// ---- counted attributes ----

CCountedAttribute::CCountedAttribute(std::uint16_t id, SCountForm form)
    : CAttribute(id), form_(form) {}

// An id three above FirstId in a family with bias 2 implies a count of 5. For ids that store their
// count the result is 0, a mere starting value until Read replaces it.
std::uint16_t CCountedAttribute::ImpliedCount() const {
  if (StoresCount()) return 0;
  return static_cast<std::uint16_t>(Id - form_.FirstId + form_.Bias);
}

// Leaves count alone when the id implies it, so callers must fill it with their current value
// first. A stored 3 with bias 2 gives 5.
bool CCountedAttribute::ReadCount(CBinaryReader& in, int& count) const {
  if (!StoresCount()) return true;
  std::uint16_t stored;
  if (!in.Read(stored)) return false;
  count = stored + form_.Bias;
  return true;
}

// Refreshes the caller's count from the references held, so that the references written next agree
// with it. The division drops an unfinished unit: 14 references at 4 a unit give 3. For an id that
// implies its count nothing is written or changed.
bool CCountedAttribute::WriteCount(CBinaryWriter& out, std::uint16_t& count) const {
  if (!StoresCount()) return true;
  count = static_cast<std::uint16_t>(RefCount() / form_.Unit);
  return out.Write(static_cast<std::uint16_t>(count - form_.Bias));
}

// A roof that stores its count and has no references is refused here: its count 0 less bias 1
// would go into the file as 65535.
void CCountedAttribute::CheckStorable() const {
  CAttribute::CheckStorable();
  const int count = CountToWrite();
  // The file keeps count - Bias; a smaller count would be stored wrapped around.
  if (count < form_.Bias)
    throw EFormatLimit(Describe(Id) + " holds " + IntToStr(RefCount()) +
                       " vertex references; its kind needs at least " +
                       IntToStr(form_.Bias * form_.Unit) + ".");
  // Matters most where the id implies the count, since the references held may then be fewer than
  // the id promises.
  RequireRefs(count * form_.Unit);
}

CStripAttribute::CStripAttribute(std::uint16_t id, SCountForm form)
    : CCountedAttribute(id, form), Segments(ImpliedCount()) {}

bool CStripAttribute::Read(CBinaryReader& in) {
  // Starts from the count the constructor took from the id, which ReadCount replaces only if the
  // file stores one.
  int count = Segments;
  if (!ReadCount(in, count)) return false;
  Segments = static_cast<std::uint16_t>(count);
  return ReadRefs(in, count * Unit());
}

bool CStripAttribute::Write(CBinaryWriter& out, bool last) {
  // The order matters beyond the file layout: WriteCount updates Segments, and WriteRefs then uses
  // the new value.
  return CAttribute::Write(out, last) && WriteCount(out, Segments) &&
         WriteRefs(out, Segments * Unit());
}

// Uses the count a write would store, not Segments, which may be out of date until then. Three
// road segments take 3 x 4 = 12 words after the head.
int CStripAttribute::StoredSize() const {
  return CountedHeadBytes() + kWordBytes * CountToWrite() * Unit();
}

// The three strip kinds differ in the form they pass: 4 references a segment here, 2 in the next
// two.
CAttribute_000x::CAttribute_000x(std::uint16_t id) : CStripAttribute(id, kRoadForm) {}
std::unique_ptr<CAttribute> CAttribute_000x::Clone(const SPSDLOffsets& offsets) const {
  return CloneAs<CAttribute_000x>(offsets);
}

CAttribute_0008x::CAttribute_0008x(std::uint16_t id) : CStripAttribute(id, kSidewalkForm) {}
std::unique_ptr<CAttribute> CAttribute_0008x::Clone(const SPSDLOffsets& offsets) const {
  return CloneAs<CAttribute_0008x>(offsets);
}

CAttribute_001x::CAttribute_001x(std::uint16_t id) : CStripAttribute(id, kRoadNoSidewalkForm) {}
std::unique_ptr<CAttribute> CAttribute_001x::Clone(const SPSDLOffsets& offsets) const {
  return CloneAs<CAttribute_001x>(offsets);
}

CFanAttribute::CFanAttribute(std::uint16_t id, SCountForm form)
    : CCountedAttribute(id, form), Count(ImpliedCount()) {}

bool CFanAttribute::Read(CBinaryReader& in) {
  int count = Count;
  if (!ReadCount(in, count)) return false;
  Count = static_cast<std::uint16_t>(count);
  // There is no factor for the unit, so this class suits only forms with one reference per counted
  // item.
  return ReadRefs(in, count);
}

bool CFanAttribute::Write(CBinaryWriter& out, bool last) {
  return CAttribute::Write(out, last) && WriteCount(out, Count) && WriteRefs(out, Count);
}

int CFanAttribute::StoredSize() const { return CountedHeadBytes() + kWordBytes * CountToWrite(); }

CAttribute_002x::CAttribute_002x(std::uint16_t id) : CFanAttribute(id, kSurfaceForm) {}
std::unique_ptr<CAttribute> CAttribute_002x::Clone(const SPSDLOffsets& offsets) const {
  return CloneAs<CAttribute_002x>(offsets);
}

CAttribute_003x::CAttribute_003x(std::uint16_t id) : CFanAttribute(id, kTriangleForm) {}
std::unique_ptr<CAttribute> CAttribute_003x::Clone(const SPSDLOffsets& offsets) const {
  return CloneAs<CAttribute_003x>(offsets);
}

// ---- divided road ----

CAttribute_004x::CAttribute_004x(std::uint16_t id)
    : CCountedAttribute(id, kDividedForm), Segments(ImpliedCount()) {}

bool CAttribute_004x::Read(CBinaryReader& in) {
  int count = Segments;
  if (!ReadCount(in, count)) return false;
  Segments = static_cast<std::uint16_t>(count);
  // The three fields lie between the count and the references, an order that Write must share.
  return in.Read(Flags) && in.Read(TextureIndex) && in.Read(Value) && ReadRefs(in, count * Unit());
}

bool CAttribute_004x::Write(CBinaryWriter& out, bool last) {
  return CAttribute::Write(out, last) && WriteCount(out, Segments) && out.Write(Flags) &&
         out.Write(TextureIndex) && out.Write(Value) && WriteRefs(out, Segments * Unit());
}

std::unique_ptr<CAttribute> CAttribute_004x::Clone(const SPSDLOffsets& offsets) const {
  auto copy = std::make_unique<CAttribute_004x>(Id);
  // A new attribute knows only the count its id implies, so the stored kind needs its count
  // copied.
  copy->Segments = Segments;
  copy->Flags = Flags;
  copy->TextureIndex = static_cast<std::uint8_t>(TextureIndex + (offsets.Texture & 0xFF));
  copy->Value = Value;
  CopyRefsTo(*copy, offsets);
  return copy;
}

int CAttribute_004x::StoredSize() const {
  // The fields are written one by one without padding, so the sum of their sizes is what the file
  // takes.
  constexpr int kFieldBytes = sizeof(Flags) + sizeof(TextureIndex) + sizeof(Value);
  return CountedHeadBytes() + kFieldBytes + kWordBytes * CountToWrite() * Unit();
}

AnsiString CAttribute_004x::ToText() const {
  // The number of sections comes from the references held, not from Segments, so the text also
  // fits an edited attribute.
  return FieldText("Flags", Flags) + "\n" + FieldText("Texture index", TextureIndex) + "\n" +
         FieldText("Value", Value) + "\n" + FieldText("Sections", RefCount() / Unit()) + "\n" +
         CAttribute::ToText();
}

// ---- roof ----

CAttribute_006x::CAttribute_006x(std::uint16_t id)
    : CCountedAttribute(id, kRoofForm), Count(ImpliedCount()) {}

bool CAttribute_006x::Read(CBinaryReader& in) {
  int count = Count;
  if (!ReadCount(in, count)) return false;
  Count = static_cast<std::uint16_t>(count);
  return in.Read(Height) && ReadRefs(in, count);
}

bool CAttribute_006x::Write(CBinaryWriter& out, bool last) {
  return CAttribute::Write(out, last) && WriteCount(out, Count) && out.Write(Height) &&
         WriteRefs(out, Count);
}

std::unique_ptr<CAttribute> CAttribute_006x::Clone(const SPSDLOffsets& offsets) const {
  auto copy = std::make_unique<CAttribute_006x>(Id);
  copy->Count = Count;
  // Height is an index into the layout's heights: 4 becomes 104 when 100 heights are already
  // there.
  copy->Height = static_cast<std::uint16_t>(Height + offsets.Height);
  CopyRefsTo(*copy, offsets);
  return copy;
}

int CAttribute_006x::StoredSize() const {
  return CountedHeadBytes() + kWordBytes * (1 + CountToWrite());  // the height, the references
}

AnsiString CAttribute_006x::ToText() const {
  return FieldText("Heights", Height) + "\n" + CAttribute::ToText();
}

// ---- fixed attributes ----

template <class T, int Refs>
bool CFixedAttribute<T, Refs>::Read(CBinaryReader& in) {
  // T's field list names the members by pointer, and its order is the file order. Write walks the
  // same list, so a change to it alters both directions together.
  for (const auto& field : T::Fields())
    if (!in.Read(Self().*field.Member)) return false;
  return ReadRefs(in, Refs);
}

template <class T, int Refs>
bool CFixedAttribute<T, Refs>::Write(CBinaryWriter& out, bool last) {
  if (!CAttribute::Write(out, last)) return false;
  for (const auto& field : T::Fields())
    if (!out.Write(Self().*field.Member)) return false;
  return WriteRefs(out, Refs);
}

template <class T, int Refs>
std::unique_ptr<CAttribute> CFixedAttribute<T, Refs>::Clone(const SPSDLOffsets& offsets) const {
  auto copy = std::make_unique<T>(Id);
  for (const auto& field : T::Fields()) {
    // The list also tells what a field refers to. With 40 textures already held, a texture field
    // of 5 becomes 45; a field that is neither a height nor a texture is copied as it is.
    const std::uint16_t add = field.Offset == TFieldOffset::Height    ? offsets.Height
                              : field.Offset == TFieldOffset::Texture ? offsets.Texture
                                                                      : std::uint16_t{0};
    (*copy).*field.Member = static_cast<std::uint16_t>(Self().*field.Member + add);
  }
  CopyRefsTo(*copy, offsets);
  return copy;
}

template <class T, int Refs>
AnsiString CFixedAttribute<T, Refs>::ToText() const {
  AnsiString text;
  for (const auto& field : T::Fields()) {
    if (!text.empty()) text += "\n";
    text += FieldText(field.Label, Self().*field.Member);
  }
  // A kind without references leaves out the vertex heading, and one without fields gets no empty
  // line before it.
  if (Refs == 0) return text;
  return text.empty() ? CAttribute::ToText() : text + "\n" + CAttribute::ToText();
}

template <class T, int Refs>
void CFixedAttribute<T, Refs>::CheckStorable() const {
  CAttribute::CheckStorable();
  RequireRefs(Refs);
}

// The template bodies exist only in this source, so a new fixed kind needs its own line here or it
// will not link. The number is how many references the kind stores.
template class CFixedAttribute<CAttribute_001c, 2>;
template class CFixedAttribute<CAttribute_0024, 4>;
template class CFixedAttribute<CAttribute_003c, 2>;
template class CFixedAttribute<CAttribute_0048, 6>;
template class CFixedAttribute<CAttribute_004b, 0>;
template class CFixedAttribute<CAttribute_0050_51, 0>;
template class CFixedAttribute<CAttribute_005e, 2>;

// ---- texture ----

int CAttribute_0050_51::GetTextureIndex() const {
  // The two texture ids split the range: a stored 1 means texture 0 under the Texture id and
  // texture 256 under the other.
  return Id == AttributeId::Texture ? Value - 1 : Value + 255;
}

// Reverses GetTextureIndex for the id the attribute already has; it does not switch ids. Under the
// other id texture 300 is stored as 45, and one below 255 throws because the result would be
// negative. Value keeps its old content when it throws.
void CAttribute_0050_51::SetTextureIndex(int t) {
  const int stored = Id == AttributeId::Texture ? t + 1 : t - 255;
  if (stored < 0 || stored > 0xFFFF)
    throw EFormatLimit("The texture " + IntToStr(t) + " cannot be named by " + Describe(Id) + ".");
  Value = static_cast<std::uint16_t>(stored);
}

// Shows the decoded texture number, where the inherited text would show the stored value.
AnsiString CAttribute_0050_51::ToText() const {
  return FieldText("Texture index (int)", GetTextureIndex());
}

}  // namespace quenby

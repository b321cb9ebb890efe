// The attributes of a street block: typed records that describe the block's geometry (road
// strips, sidewalks, triangle fans, facades, roofs, tunnels) and switch its texture.
//
// Stream form inside a block (all little-endian):
//   u16 header: bits 0-6 the id, bit 7 (0x80) set on the block's last attribute
//   the payload of the id's class:
//     00, 02-07  road with sidewalks     [00: u16 Segments]  4 x Segments refs
//     08, 0A-0F  sidewalk                [08: u16 Segments]  2 x Segments refs
//     10, 12-17  road without sidewalks  [10: u16 Segments]  2 x Segments refs
//     1C         groundlevel facade      u16 Height, u16 Unknown, 2 refs
//     24         crosswalk               4 refs
//     28-2F      intersection surface    [28: u16 Count - 2]  Count refs (a triangle fan)
//     30-37      triangle fan            [30: u16 Count - 2]  Count refs
//     3C         facade bounds           u16 Normal, u16 Height, 2 refs
//     40, 42-47  divided road            [40: u16 Segments]  u8 Flags, u8 TextureIndex,
//                                        u16 Value, 6 x Segments refs
//     48         tunnel                  u16 Unknown0, Flags, LeftHeight, RightHeight,
//                                        Unknown1, 6 refs
//     4B         tunnel                  u16 Flags, LeftHeight, RightHeight
//     50, 51     texture                 u16 Value
//     5E         facade                  u16 Bottom, Top, XRepeat, YRepeat, 2 refs
//     60, 62-67  roof                    [60: u16 Count - 1]  u16 Height, Count refs
//   A ref is a u16 index into the layout's vertices. The bracketed count is stored only for the
//   first id of its row; the other ids of the row imply it (02 holds 2 segments, 29 a fan of 3,
//   62 a roof of 3). Heights are indices into the layout's height table. No other id is an
//   attribute.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "formats/exactio.h"
#include "formats/unilist.h"
#include "platform/ansistring.h"

namespace quenby {

// What copying blocks, attributes and block paths into another layout adds to their indices.
// All sums are 16-bit and wrap around.
struct SPSDLOffsets {
  std::uint16_t Vertex = 0;   // vertex references and perimeter vertices
  std::uint16_t Texture = 0;  // texture references
  std::uint16_t Height = 0;   // height-table references
  std::uint16_t Block = 0;    // block numbers
};

// The ids that the rest of the tool kit tests for.
namespace AttributeId {
constexpr std::uint16_t RoadWithSidewalks = 0x00;
constexpr std::uint16_t Sidewalk = 0x08;
constexpr std::uint16_t RoadWithoutSidewalks = 0x10;
constexpr std::uint16_t GroundFacade = 0x1C;
constexpr std::uint16_t Crosswalk = 0x24;
constexpr std::uint16_t IntersectionSurface = 0x28;
constexpr std::uint16_t TriangleFan = 0x30;
constexpr std::uint16_t FacadeBounds = 0x3C;
constexpr std::uint16_t DividedRoad = 0x40;
constexpr std::uint16_t Tunnel = 0x48;
constexpr std::uint16_t TunnelHeights = 0x4B;
constexpr std::uint16_t Texture = 0x50;
constexpr std::uint16_t TextureHigh = 0x51;
constexpr std::uint16_t Facade = 0x5E;
constexpr std::uint16_t Roof = 0x60;
}  // namespace AttributeId

// Header bits.
constexpr std::uint16_t kAttributeIdMask = 0x7F;
constexpr std::uint16_t kLastAttributeFlag = 0x80;
// The most vertex references one attribute can store: its counts are 16-bit.
constexpr int kMaxAttributeRefs = 0xFFFF;
// Every header, count, field and reference of the stream is a 16-bit word, but for the two
// bytes of the divided road.
constexpr int kHeaderBytes = 2;
constexpr int kWordBytes = 2;

// Base of the attribute family: the id and the vertex references.
class CAttribute {
 public:
  explicit CAttribute(std::uint16_t id);
  virtual ~CAttribute();
  CAttribute(const CAttribute&) = delete;
  CAttribute& operator=(const CAttribute&) = delete;

  std::uint16_t Id;  // always below 0x80
  CListDebug<CUnsignedShort> VertexRefs{"VertexRefs"};

  // Reads the payload that follows the header; false at the first short read.
  virtual bool Read(CBinaryReader& in) = 0;
  // Writes the header (0x80 added when `last`) and the payload; false at the first short write.
  // Raises EFormatLimit, before writing anything, when the attribute cannot be stored as it is.
  // The base writes only the header; the classes call it first and then write their payload.
  virtual bool Write(CBinaryWriter& out, bool last);
  // A new attribute of the same class and id, its indices moved by `offsets`.
  virtual std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const = 0;
  // The description shown by the block details window; "\n" separates its lines.
  virtual AnsiString ToText() const;
  // Raises EFormatLimit naming what does not fit, when Write could not store this attribute
  // faithfully. Layouts check every attribute this way before they write a single byte.
  virtual void CheckStorable() const;
  // The bytes that Write stores, header included, so that a block knows the size of its
  // attribute stream before writing it.
  virtual int StoredSize() const { return kHeaderBytes; }

  // Empties the references and reads `n` of them; false at the first short read.
  bool ReadRefs(CBinaryReader& in, int n);
  // Writes the first `n` references; false at the first short write.
  bool WriteRefs(CBinaryWriter& out, int n) const;

  // Appends every reference plus the vertex offset to `target`'s references.
  void CopyRefsTo(CAttribute& target, const SPSDLOffsets& offsets) const;
  // Every reference below `mapSize` becomes map[reference]; one at or above it stays and shows
  // "Index error <r> of <mapSize>".
  void RemapRefs(const std::uint16_t* map, int mapSize);
  // Appends `other`'s references; when this attribute's last two equal `other`'s first two, the
  // shared pair appears once.
  void AppendRefs(const CAttribute& other);

  int RefCount() const { return VertexRefs.Count(); }
  std::uint16_t Ref(int index) const { return VertexRefs.Checked(index)->Value; }
  void AddRef(std::uint16_t vertex) { VertexRefs.Emplace()->Value = vertex; }

 protected:
  // Raises EFormatLimit unless at least `n` references are held for a write of `n`.
  void RequireRefs(int n) const;
};

// Reads one attribute: the header, then the payload of the id's class. Nothing when the header
// cannot be read, or (after the message "Unknown attribute: XXXX") when the id is no attribute.
// A payload cut short by the end of the file leaves the attribute with what could be read.
std::unique_ptr<CAttribute> ReadAttribute(CBinaryReader& in);
std::unique_ptr<CAttribute> ReadAttribute(int handle);
// A new, empty attribute of the class that `id` selects; nothing for an id that is none.
std::unique_ptr<CAttribute> MakeAttribute(std::uint16_t id);

// Attributes whose size is a count: stored after the header for the row's first id, implied by
// the id for the others. `Unit` references belong to each counted unit, and the file stores the
// count minus `Bias`.
class CCountedAttribute : public CAttribute {
 public:
  struct SCountForm {
    std::uint16_t FirstId;
    int Unit;
    int Bias;
  };

  // True when the count follows the header (the row's first id).
  bool StoresCount() const { return Id == form_.FirstId; }
  void CheckStorable() const override;

 protected:
  CCountedAttribute(std::uint16_t id, SCountForm form);
  // The count that the id implies, or 0 for the row's first id.
  std::uint16_t ImpliedCount() const;
  // For the first id: reads the stored count into `count` (which keeps the implied count for
  // the others).
  bool ReadCount(CBinaryReader& in, int& count) const;
  // For the first id: recomputes `count` from the references and writes it; the implied count
  // of the other ids stays as held.
  bool WriteCount(CBinaryWriter& out, std::uint16_t& count) const;
  // References per counted unit.
  int Unit() const { return form_.Unit; }
  // The count that Write stores: recomputed for the first id, as held for the others.
  int CountToWrite() const { return StoresCount() ? RefCount() / form_.Unit : HeldCount(); }
  // The header and, for the first id, the stored count.
  int CountedHeadBytes() const { return kHeaderBytes + (StoresCount() ? kWordBytes : 0); }
  virtual std::uint16_t HeldCount() const = 0;

 private:
  SCountForm form_;
};

// Rows of references (roads, sidewalks): `Segments` rows of a fixed width.
class CStripAttribute : public CCountedAttribute {
 public:
  std::uint16_t Segments;

  bool Read(CBinaryReader& in) override;
  bool Write(CBinaryWriter& out, bool last) override;
  int StoredSize() const override;

 protected:
  CStripAttribute(std::uint16_t id, SCountForm form);
  std::uint16_t HeldCount() const override { return Segments; }
  template <class T>
  std::unique_ptr<CAttribute> CloneAs(const SPSDLOffsets& offsets) const {
    auto copy = std::make_unique<T>(Id);
    copy->Segments = Segments;
    CopyRefsTo(*copy, offsets);
    return copy;
  }
};

// Road with sidewalks (ids 00, 02-07): rows of 4 references.
class CAttribute_000x : public CStripAttribute {
 public:
  explicit CAttribute_000x(std::uint16_t id);
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
};

// Sidewalk (ids 08, 0A-0F): rows of 2 references.
class CAttribute_0008x : public CStripAttribute {
 public:
  explicit CAttribute_0008x(std::uint16_t id);
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
};

// Road without sidewalks (ids 10, 12-17): rows of 2 references.
class CAttribute_001x : public CStripAttribute {
 public:
  explicit CAttribute_001x(std::uint16_t id);
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
};

// A triangle fan of `Count` references (the file stores Count - 2 for the first id).
class CFanAttribute : public CCountedAttribute {
 public:
  std::uint16_t Count;

  bool Read(CBinaryReader& in) override;
  bool Write(CBinaryWriter& out, bool last) override;
  int StoredSize() const override;

 protected:
  CFanAttribute(std::uint16_t id, SCountForm form);
  std::uint16_t HeldCount() const override { return Count; }
  template <class T>
  std::unique_ptr<CAttribute> CloneAs(const SPSDLOffsets& offsets) const {
    auto copy = std::make_unique<T>(Id);
    copy->Count = Count;
    CopyRefsTo(*copy, offsets);
    return copy;
  }
};

// Intersection surface (ids 28-2F): a triangle fan.
class CAttribute_002x : public CFanAttribute {
 public:
  explicit CAttribute_002x(std::uint16_t id);
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
};

// Triangle fan (ids 30-37).
class CAttribute_003x : public CFanAttribute {
 public:
  explicit CAttribute_003x(std::uint16_t id);
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
};

// Divided road (ids 40, 42-47): rows of 6 references with a divider texture.
class CAttribute_004x : public CCountedAttribute {
 public:
  explicit CAttribute_004x(std::uint16_t id);

  std::uint16_t Segments;
  std::uint8_t Flags = 0;
  std::uint8_t TextureIndex = 0;
  std::uint16_t Value = 0;

  bool Read(CBinaryReader& in) override;
  bool Write(CBinaryWriter& out, bool last) override;
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
  AnsiString ToText() const override;
  int StoredSize() const override;

 protected:
  std::uint16_t HeldCount() const override { return Segments; }
};

// Roof (ids 60, 62-67): `Count` references at one height (the file stores Count - 1 for 60).
class CAttribute_006x : public CCountedAttribute {
 public:
  explicit CAttribute_006x(std::uint16_t id);

  std::uint16_t Count;
  std::uint16_t Height = 0;

  bool Read(CBinaryReader& in) override;
  bool Write(CBinaryWriter& out, bool last) override;
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
  AnsiString ToText() const override;
  int StoredSize() const override;

 protected:
  std::uint16_t HeldCount() const override { return Count; }
};

// What a copy into another layout adds to a 16-bit field of a fixed attribute.
enum class TFieldOffset { None, Height, Texture };

// One 16-bit field of a fixed attribute: its label in the description, where it lives and what
// a copy adds to it.
template <class T>
struct SAttributeField {
  const char* Label;
  std::uint16_t T::*Member;
  TFieldOffset Offset;
};

// Attributes of fixed size: 16-bit fields in table order (T::Fields()), then `Refs` references.
template <class T, int Refs>
class CFixedAttribute : public CAttribute {
 public:
  using CAttribute::CAttribute;
  static constexpr int kRefCount = Refs;

  bool Read(CBinaryReader& in) override;
  bool Write(CBinaryWriter& out, bool last) override;
  std::unique_ptr<CAttribute> Clone(const SPSDLOffsets& offsets) const override;
  AnsiString ToText() const override;
  void CheckStorable() const override;
  int StoredSize() const override {
    return kHeaderBytes + kWordBytes * static_cast<int>(T::Fields().size() + Refs);
  }

 private:
  const T& Self() const { return static_cast<const T&>(*this); }
  T& Self() { return static_cast<T&>(*this); }
};

// Groundlevel facade (id 1C).
class CAttribute_001c : public CFixedAttribute<CAttribute_001c, 2> {
 public:
  explicit CAttribute_001c(std::uint16_t id = AttributeId::GroundFacade) : CFixedAttribute(id) {}
  std::uint16_t Height = 0;
  std::uint16_t Unknown = 0;
  static auto Fields() {
    return std::array<SAttributeField<CAttribute_001c>, 2>{{
        {"Height", &CAttribute_001c::Height, TFieldOffset::Height},
        {"Unknown", &CAttribute_001c::Unknown, TFieldOffset::None},
    }};
  }
};

// Crosswalk (id 24): four references.
class CAttribute_0024 : public CFixedAttribute<CAttribute_0024, 4> {
 public:
  explicit CAttribute_0024(std::uint16_t id = AttributeId::Crosswalk) : CFixedAttribute(id) {}
  static auto Fields() { return std::array<SAttributeField<CAttribute_0024>, 0>{}; }
};

// Facade bounds (id 3C).
class CAttribute_003c : public CFixedAttribute<CAttribute_003c, 2> {
 public:
  explicit CAttribute_003c(std::uint16_t id = AttributeId::FacadeBounds) : CFixedAttribute(id) {}
  std::uint16_t Normal = 0;
  std::uint16_t Height = 0;
  static auto Fields() {
    return std::array<SAttributeField<CAttribute_003c>, 2>{{
        {"Normal", &CAttribute_003c::Normal, TFieldOffset::None},
        {"Height", &CAttribute_003c::Height, TFieldOffset::Height},
    }};
  }
};

// Tunnel (id 48) over six references.
class CAttribute_0048 : public CFixedAttribute<CAttribute_0048, 6> {
 public:
  explicit CAttribute_0048(std::uint16_t id = AttributeId::Tunnel) : CFixedAttribute(id) {}
  std::uint16_t Unknown0 = 0;
  std::uint16_t Flags = 0;
  std::uint16_t LeftHeight = 0;
  std::uint16_t RightHeight = 0;
  std::uint16_t Unknown1 = 0;
  static auto Fields() {
    return std::array<SAttributeField<CAttribute_0048>, 5>{{
        {"Unknown0", &CAttribute_0048::Unknown0, TFieldOffset::None},
        {"Flags", &CAttribute_0048::Flags, TFieldOffset::None},
        {"Left Height", &CAttribute_0048::LeftHeight, TFieldOffset::Height},
        {"Right Height", &CAttribute_0048::RightHeight, TFieldOffset::Height},
        {"Unknown1", &CAttribute_0048::Unknown1, TFieldOffset::None},
    }};
  }
};

// Tunnel heights (id 4B), without references.
class CAttribute_004b : public CFixedAttribute<CAttribute_004b, 0> {
 public:
  explicit CAttribute_004b(std::uint16_t id = AttributeId::TunnelHeights) : CFixedAttribute(id) {}
  std::uint16_t Flags = 0;
  std::uint16_t LeftHeight = 0;
  std::uint16_t RightHeight = 0;
  static auto Fields() {
    return std::array<SAttributeField<CAttribute_004b>, 3>{{
        {"Flags", &CAttribute_004b::Flags, TFieldOffset::None},
        {"Left Height", &CAttribute_004b::LeftHeight, TFieldOffset::Height},
        {"Right Height", &CAttribute_004b::RightHeight, TFieldOffset::Height},
    }};
  }
};

// Texture switch (ids 50, 51). Id 50 stores texture t as t + 1, id 51 as t - 255, so that one
// 16-bit value reaches textures past 254.
class CAttribute_0050_51 : public CFixedAttribute<CAttribute_0050_51, 0> {
 public:
  explicit CAttribute_0050_51(std::uint16_t id = AttributeId::Texture) : CFixedAttribute(id) {}
  std::uint16_t Value = 0;
  static auto Fields() {
    return std::array<SAttributeField<CAttribute_0050_51>, 1>{{
        {"Texture index (int)", &CAttribute_0050_51::Value, TFieldOffset::Texture},
    }};
  }

  int GetTextureIndex() const;
  // Encodes `t` for the attribute's id; the id stays.
  void SetTextureIndex(int t);
  AnsiString ToText() const override;
};

// Facade (id 5E) between two heights.
class CAttribute_005e : public CFixedAttribute<CAttribute_005e, 2> {
 public:
  explicit CAttribute_005e(std::uint16_t id = AttributeId::Facade) : CFixedAttribute(id) {}
  std::uint16_t Bottom = 0;
  std::uint16_t Top = 0;
  std::uint16_t XRepeat = 0;
  std::uint16_t YRepeat = 0;
  static auto Fields() {
    return std::array<SAttributeField<CAttribute_005e>, 4>{{
        {"Bottom", &CAttribute_005e::Bottom, TFieldOffset::Height},
        {"Top", &CAttribute_005e::Top, TFieldOffset::Height},
        {"XRepeat", &CAttribute_005e::XRepeat, TFieldOffset::None},
        {"YRepeat", &CAttribute_005e::YRepeat, TFieldOffset::None},
    }};
  }
};

}  // namespace quenby

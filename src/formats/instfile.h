// CInst: the object list of a city (".inst"): which model package is placed where, and in which
// street-layout block.
//
// File layout (little-endian; no magic and no count: entries follow one another to the end):
//   u16 BlockIndex    the street-layout block + 1
//   u16 Modifiers     flag word
//   u8  Flags         bit 7 set: simple entry, clear: coordinate entry;
//                     bits 0-6: L, the name's byte length with its terminating zero
//   L   PackageName   the package name without folder and extension, and its zero
//   then the body of the entry's kind:
//     simple      20 bytes: f32 AxisX, AxisZ, X, Y, Z
//     coordinate  48 bytes: f32 XAxis[3], YAxis[3], ZAxis[3], Origin[3]
#pragma once

#include <cstdint>
#include <memory>

#include "formats/unilist.h"
#include "formats/vertex3d.h"
#include "platform/ansistring.h"

namespace quenby {

// Placements count as equal when every float differs by less than this.
constexpr float kInstTolerance = 0.0001f;

// |a - b| < kInstTolerance.
bool FloatsEqual(float a, float b);

// The heading convention of every placement: the object's X axis in the horizontal plane is
// scale x (cos(-heading), sin(-heading)), headings in degrees. A vertical axis (|axisX| below
// 0.00001) gives -90 when axisZ is positive, else 90; (-1, 0) gives -180.
void AxisToScaleAngle(float axisX, float axisZ, float& scale, float& heading);
void ScaleAngleToAxis(float scale, float heading, float& axisX, float& axisZ);

// The part every entry shares: block, flag word, kind and package name.
class CInstComponentHeader {
 public:
  // Bit 7 of Flags marks a simple entry; bits 0-6 count the name bytes with their zero.
  static constexpr std::uint8_t kSimpleBit = 0x80;
  static constexpr std::uint8_t kLengthMask = 0x7F;
  // The longest name the seven length bits can count together with its zero.
  static constexpr int kMaxNameCharacters = kLengthMask - 1;

  // The street-layout block + 1 (1 means block 0).
  std::uint16_t BlockIndex = 1;
  std::uint16_t Modifiers = 0x0100;

  // Kind bit and name length; the length always agrees with the stored name bytes.
  std::uint8_t Flags() const { return flags_; }
  bool IsSimple() const { return (flags_ & kSimpleBit) != 0; }
  // The name up to its first zero (all stored bytes when they hold none).
  AnsiString PackageName() const;

  // Stores `name` and its zero and sets the length bits, keeping the kind bit. A name over
  // kMaxNameCharacters raises EFormatLimit and leaves the header unchanged.
  void SetPackageName(const AnsiString& name);
  // Block, flag word and name of `other`; this header keeps its own kind.
  void Assign(const CInstComponentHeader& other);
  // Equal block, flag word, Flags (the kind included) and name bytes.
  bool Equals(const CInstComponentHeader& other) const;
  // "name:block:MODS:Simple", e.g. "lampost01:0:0100:Simple" (block counted from 0).
  AnsiString ToText() const;

  bool ReadFromFile(int handle);
  bool WriteToFile(int handle) const;

 private:
  friend class CInstComponent;
  void SetSimple(bool simple);

  std::uint8_t flags_ = 0;
  AnsiString nameBytes_;
};

// One placed object: a header and the body of its kind.
class CInstComponent {
 public:
  virtual ~CInstComponent() = default;

  // Reads the body that follows the header.
  virtual bool ReadFromFile(int handle) = 0;
  // Writes the header and the body.
  virtual bool WriteToFile(int handle) const = 0;
  virtual std::unique_ptr<CInstComponent> Clone() const = 0;
  virtual bool Equals(const CInstComponent& other) const = 0;

  bool IsSimple() const { return Header.IsSimple(); }
  AnsiString ToText() const { return Header.ToText(); }

  CInstComponentHeader Header;

 protected:
  // The header's kind bit is made to agree with the entry's kind.
  CInstComponent(CInstComponentHeader header, bool simple);
};

// A position, a heading about the vertical axis and a uniform scale.
class CInstSimpleComponent : public CInstComponent {
 public:
  static constexpr int kBodyBytes = 5 * 4;

  CInstSimpleComponent();
  // Takes over a header already read.
  explicit CInstSimpleComponent(CInstComponentHeader header);

  // The X axis scaled: scale x cos(-heading), scale x sin(-heading).
  float AxisX = 1;
  float AxisZ = 0;
  float X = 0;
  float Y = 0;
  float Z = 0;

  void GetScaleAngle(float& scale, float& heading) const;
  void SetScaleAngle(float scale, float heading);

  bool ReadFromFile(int handle) override;
  bool WriteToFile(int handle) const override;
  std::unique_ptr<CInstComponent> Clone() const override;
  bool Equals(const CInstComponent& other) const override;
};

// A full coordinate frame: the images of the three unit axes and the origin, the rows of the
// placement matrix.
class CInstCoordinateComponent : public CInstComponent {
 public:
  static constexpr int kBodyBytes = 12 * 4;

  CInstCoordinateComponent();
  explicit CInstCoordinateComponent(CInstComponentHeader header);

  CVertex3D XAxis;
  CVertex3D YAxis;
  CVertex3D ZAxis;
  CVertex3D Origin;

  // A simple entry at Origin with heading 0 and scale 1; the axes are dropped.
  std::unique_ptr<CInstSimpleComponent> ToSimpleComponent() const;

  bool ReadFromFile(int handle) override;
  bool WriteToFile(int handle) const override;
  std::unique_ptr<CInstComponent> Clone() const override;
  bool Equals(const CInstComponent& other) const override;
};

// The object list, in file order.
class CInst {
 public:
  // With `keepCoordinate` false the reader turns coordinate entries into simple ones.
  explicit CInst(bool keepCoordinate = true) : KeepCoordinate(keepCoordinate) {}

  const bool KeepCoordinate;

  // Appends the file's entries (the list is not cleared) and answers the new count; -1 when the
  // file cannot be opened. Damage ends the list quietly, keeping the entries before it.
  int LoadFromFile(const AnsiString& fileName);
  // Writes every entry; false when the file cannot be created or a write fails, the old file
  // then staying as it was.
  bool SaveToFile(const AnsiString& fileName) const;
  int ReadFromFile(int handle);
  bool WriteToFile(int handle) const;

  // True when the last load read every entry and the last one ended exactly at the end of the
  // file: only then may the list be written back over the file it came from. True for a list
  // that was never loaded or was cleared since.
  bool ReadWhole() const { return readWhole_; }

  int Count() const { return Items.Count(); }
  // A bad index raises EListError.
  CInstComponent* Get(int index) const { return Items.Get(index); }
  int Add(std::unique_ptr<CInstComponent> entry) { return Items.Add(std::move(entry)); }
  // False, and nothing done, for an index out of range.
  bool Delete(int index);
  void Clear();
  // The first entry whose package name is `name` (letter case counts); -1 when none.
  int IndexOfName(const AnsiString& name) const;

  CList<CInstComponent> Items;

 private:
  bool readWhole_ = true;
};

}  // namespace quenby

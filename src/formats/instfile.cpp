/*
 * Loads, edits and saves a city's list of placed objects. CInst reads a header, picks the entry
 * class from its kind bit and lets that entry read its own body; writing goes the other way, each
 * entry putting out its header and then its body. The kind bit decides how many bytes follow, so
 * it must agree with the entry's class, and the constructors and the header's Assign keep it so.
 * Placements compare with a tolerance, headers exactly.
 */
#include "formats/instfile.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "formats/exactio.h"
#include "platform/exceptions.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

// Below this the X axis counts as vertical: its heading is a right angle.
constexpr double kVerticalAxis = 0.00001;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Values before a failed one are already stored, so callers that must not end up half changed read
// into a local array.
bool ReadFloats(int handle, float* values, int count) {
  return ReadOnHandle(handle, [&](CBinaryReader& in) {
    for (int i = 0; i < count; ++i)
      if (!in.Read(values[i])) return false;
    return true;
  });
}

bool WriteFloats(int handle, const float* values, int count) {
  return WriteOnHandle(handle, [&](CBinaryWriter& out) {
    for (int i = 0; i < count; ++i)
      if (!out.Write(values[i])) return false;
    return true;
  });
}

// A vertex changes only when all three of its floats arrived, but the vertices before a failed one
// keep their new values.
bool ReadVertices(int handle, std::initializer_list<CVertex3D*> vertices) {
  for (CVertex3D* v : vertices) {
    float xyz[3];
    if (!ReadFloats(handle, xyz, 3)) return false;
    *v = CVertex3D(xyz[0], xyz[1], xyz[2]);
  }
  return true;
}

bool WriteVertices(int handle, std::initializer_list<const CVertex3D*> vertices) {
  for (const CVertex3D* v : vertices) {
    const float xyz[3] = {v->x, v->y, v->z};
    if (!WriteFloats(handle, xyz, 3)) return false;
  }
  return true;
}

bool VerticesEqual(const CVertex3D& a, const CVertex3D& b) {
  return FloatsEqual(a.x, b.x) && FloatsEqual(a.y, b.y) && FloatsEqual(a.z, b.z);
}

}  // namespace

// The comparison is strict, and false for NaN, so an entry holding a NaN does not equal even its
// own clone.
bool FloatsEqual(float a, float b) { return std::fabs(a - b) < kInstTolerance; }

// The scale is a length and so never negative: scale -1 with heading 0, sent through
// ScaleAngleToAxis and back, returns as scale 1 with heading -180.
void AxisToScaleAngle(float axisX, float axisZ, float& scale, float& heading) {
  scale = static_cast<float>(std::sqrt(double(axisX) * axisX + double(axisZ) * axisZ));
  double a;
  // Taken apart because the division below needs a nonzero axisX; only the sign of axisZ counts
  // here, and (0, 0) gives scale 0 with heading 90.
  if (std::fabs(axisX) < kVerticalAxis) {
    a = axisZ > 0 ? 90 : -90;
  } else {
    a = std::atan(double(axisZ) / axisX) * kDegreesPerRadian;
    // atan covers only -90 to 90, so the left half-plane is turned by half a circle: (-1, 1) gives
    // atan(-1) = -45, then 135, and heading -135.
    if (axisX < 0) a += 180;
  }
  heading = static_cast<float>(-a);
}

// Scale 2 with heading -90 gives an axisX that is zero but for rounding and an axisZ of about 2;
// the threshold in AxisToScaleAngle absorbs that rounding and returns heading -90.
void ScaleAngleToAxis(float scale, float heading, float& axisX, float& axisZ) {
  const float c = static_cast<float>(-double(heading) / kDegreesPerRadian);
  axisX = static_cast<float>(scale * std::cos(double(c)));
  axisZ = static_cast<float>(scale * std::sin(double(c)));
}

// --- CInstComponentHeader ---

AnsiString CInstComponentHeader::PackageName() const {
  return FixedFieldToString(nameBytes_.data(), nameBytes_.size());
}

void CInstComponentHeader::SetPackageName(const AnsiString& name) {
  if (static_cast<int>(name.size()) > kMaxNameCharacters)
    throw EFormatLimit("The package name \"" + name + "\" is longer than " +
                       IntToStr(kMaxNameCharacters) +
                       " characters and cannot be stored in an object list.");
  nameBytes_ = name;
  // The zero is pushed before the length is taken, because the length counts it. "lampost01"
  // stores 10 bytes, so a simple entry gets flags 0x80 | 10 = 0x8A. The limit of 126 characters
  // keeps the size within seven bits.
  nameBytes_.push_back('\0');
  flags_ = static_cast<std::uint8_t>((flags_ & kSimpleBit) | nameBytes_.size());
}

void CInstComponentHeader::Assign(const CInstComponentHeader& other) {
  BlockIndex = other.BlockIndex;
  Modifiers = other.Modifiers;
  // The bytes themselves, so that a copy of an entry read from a file equals it even when its
  // stored name lacks the zero.
  nameBytes_ = other.nameBytes_;
  // Kind from this header, length from the other: a simple header given a coordinate one with
  // flags 0x0A ends up with 0x8A. Copying the whole byte would make a converted entry announce the
  // wrong body.
  flags_ = static_cast<std::uint8_t>((flags_ & kSimpleBit) | (other.flags_ & kLengthMask));
}

bool CInstComponentHeader::Equals(const CInstComponentHeader& other) const {
  return BlockIndex == other.BlockIndex && Modifiers == other.Modifiers && flags_ == other.flags_ &&
         nameBytes_ == other.nameBytes_;
}

AnsiString CInstComponentHeader::ToText() const {
  // The block is stored plus one, so a stored 0 shows as -1.
  return PackageName() + ":" + IntToStr(static_cast<int>(BlockIndex) - 1) + ":" +
         IntToHex(Modifiers, 4) + ":" + (IsSimple() ? "Simple" : "Coordinate");
}

bool CInstComponentHeader::ReadFromFile(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) {
    if (!in.Read(BlockIndex) || !in.Read(Modifiers) || !in.Read(flags_)) return false;
    // The buffer must have its full size before the read fills it: flags 0x8A give 10 bytes. They
    // are kept as they came, so an unchanged header writes back the same bytes.
    nameBytes_.assign(flags_ & kLengthMask, '\0');
    return in.Read(nameBytes_.data(), static_cast<int>(nameBytes_.size()));
  });
}

bool CInstComponentHeader::WriteToFile(int handle) const {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) {
    return out.Write(BlockIndex) && out.Write(Modifiers) && out.Write(flags_) &&
           out.Write(nameBytes_.data(), static_cast<int>(nameBytes_.size()));
  });
}

void CInstComponentHeader::SetSimple(bool simple) {
  flags_ = static_cast<std::uint8_t>(simple ? flags_ | kSimpleBit : flags_ & ~kSimpleBit);
}

CInstComponent::CInstComponent(CInstComponentHeader header, bool simple)
    : Header(std::move(header)) {
  // A default header has the kind bit clear, so a new simple entry needs it set here.
  Header.SetSimple(simple);
}

// --- CInstSimpleComponent ---

CInstSimpleComponent::CInstSimpleComponent() : CInstComponent(CInstComponentHeader(), true) {}

CInstSimpleComponent::CInstSimpleComponent(CInstComponentHeader header)
    : CInstComponent(std::move(header), true) {}

void CInstSimpleComponent::GetScaleAngle(float& scale, float& heading) const {
  AxisToScaleAngle(AxisX, AxisZ, scale, heading);
}

void CInstSimpleComponent::SetScaleAngle(float scale, float heading) {
  ScaleAngleToAxis(scale, heading, AxisX, AxisZ);
}

bool CInstSimpleComponent::ReadFromFile(int handle) {
  float body[5];
  // Read through a local array, so a short read leaves the placement as it was.
  if (!ReadFloats(handle, body, 5)) return false;
  AxisX = body[0];
  AxisZ = body[1];
  X = body[2];
  Y = body[3];
  Z = body[4];
  return true;
}

bool CInstSimpleComponent::WriteToFile(int handle) const {
  const float body[5] = {AxisX, AxisZ, X, Y, Z};
  return Header.WriteToFile(handle) && WriteFloats(handle, body, 5);
}

std::unique_ptr<CInstComponent> CInstSimpleComponent::Clone() const {
  auto copy = std::make_unique<CInstSimpleComponent>();
  // The copy already has its kind bit from its constructor; Assign brings over everything else.
  copy->Header.Assign(Header);
  copy->AxisX = AxisX;
  copy->AxisZ = AxisZ;
  copy->X = X;
  copy->Y = Y;
  copy->Z = Z;
  return copy;
}

bool CInstSimpleComponent::Equals(const CInstComponent& other) const {
  // An entry of the other kind makes the cast null, and the answer is false.
  const auto* o = dynamic_cast<const CInstSimpleComponent*>(&other);
  return o && Header.Equals(o->Header) && FloatsEqual(AxisX, o->AxisX) &&
         FloatsEqual(AxisZ, o->AxisZ) && FloatsEqual(X, o->X) && FloatsEqual(Y, o->Y) &&
         FloatsEqual(Z, o->Z);
}

// --- CInstCoordinateComponent ---

CInstCoordinateComponent::CInstCoordinateComponent()
    : CInstComponent(CInstComponentHeader(), false) {}

CInstCoordinateComponent::CInstCoordinateComponent(CInstComponentHeader header)
    : CInstComponent(std::move(header), false) {}

std::unique_ptr<CInstSimpleComponent> CInstCoordinateComponent::ToSimpleComponent() const {
  auto simple = std::make_unique<CInstSimpleComponent>();
  simple->Header.Assign(Header);
  simple->X = Origin.x;
  simple->Y = Origin.y;
  simple->Z = Origin.z;
  return simple;
}

bool CInstCoordinateComponent::ReadFromFile(int handle) {
  return ReadVertices(handle, {&XAxis, &YAxis, &ZAxis, &Origin});
}

bool CInstCoordinateComponent::WriteToFile(int handle) const {
  return Header.WriteToFile(handle) && WriteVertices(handle, {&XAxis, &YAxis, &ZAxis, &Origin});
}

std::unique_ptr<CInstComponent> CInstCoordinateComponent::Clone() const {
  auto copy = std::make_unique<CInstCoordinateComponent>();
  copy->Header.Assign(Header);
  copy->XAxis = XAxis;
  copy->YAxis = YAxis;
  copy->ZAxis = ZAxis;
  copy->Origin = Origin;
  return copy;
}

bool CInstCoordinateComponent::Equals(const CInstComponent& other) const {
  const auto* o = dynamic_cast<const CInstCoordinateComponent*>(&other);
  return o && Header.Equals(o->Header) && VerticesEqual(XAxis, o->XAxis) &&
         VerticesEqual(YAxis, o->YAxis) && VerticesEqual(ZAxis, o->ZAxis) &&
         VerticesEqual(Origin, o->Origin);
}

// --- CInst ---

int CInst::LoadFromFile(const AnsiString& fileName) {
  const int handle = FileOpen(fileName, TOpenMode::Read);
  if (handle < 0) {
    // ReadFromFile is not reached on this path, so the result of an earlier load has to be cleared
    // here.
    readWhole_ = false;
    return -1;
  }
  const int count = ReadFromFile(handle);
  FileClose(handle);
  return count;
}

bool CInst::SaveToFile(const AnsiString& fileName) const {
  TSaveFile file(fileName);
  return file.Open() && WriteToFile(file.Handle()) && file.Commit();
}

// An entry joins the list only after its header and body were both read, so a cut-off one is
// dropped whole. An empty file adds nothing and still counts as read whole.
int CInst::ReadFromFile(int handle) {
  readWhole_ = false;
  TFileStream* stream = HandleStream(handle);
  if (!stream) return Count();
  for (;;) {
    if (!stream->CanRead(1)) {
      // Only here did the last entry end exactly at the end of the file.
      readWhole_ = true;
      break;
    }
    CInstComponentHeader header;
    if (!header.ReadFromFile(handle)) break;
    std::unique_ptr<CInstComponent> entry;
    if (header.IsSimple())
      entry = std::make_unique<CInstSimpleComponent>(std::move(header));
    else
      entry = std::make_unique<CInstCoordinateComponent>(std::move(header));
    if (!entry->ReadFromFile(handle)) break;
    // The conversion waits until the 48-byte body was read, which leaves the stream at the next
    // header.
    if (!KeepCoordinate && !entry->IsSimple())
      entry = static_cast<CInstCoordinateComponent&>(*entry).ToSimpleComponent();
    Items.Add(std::move(entry));
  }
  return Count();
}

bool CInst::WriteToFile(int handle) const {
  // No count is written, so an empty list succeeds with no bytes at all.
  for (const CInstComponent* entry : Items)
    if (!entry->WriteToFile(handle)) return false;
  return true;
}

bool CInst::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  Items.Delete(index);
  return true;
}

void CInst::Clear() {
  Items.Clear();
  readWhole_ = true;
}

int CInst::IndexOfName(const AnsiString& name) const {
  // The comparison uses the name up to its first zero, so an entry whose stored name lacks the
  // zero is found as well.
  for (int i = 0; i < Count(); ++i)
    if (Items[i]->Header.PackageName() == name) return i;
  return -1;
}

}  // namespace quenby

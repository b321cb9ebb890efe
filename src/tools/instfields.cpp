/*
 * Converts an entry to editor texts and back without touching a window. ShowInstEntry writes the
 * common fields and the group for the entry's kind into the array; ApplyInstFields parses the
 * whole array into local values, tries the header on a copy, and only then writes to the entry.
 * Both rely on the order of TInstField, where the X, Y and Z of a vertex follow each other, and on
 * IsSimple to choose the concrete type.
 */
#include "tools/instfields.h"

#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby {

// Indexed by TInstField, so the order must match the enum; a swapped pair would still compile but
// tie two fields to the wrong edits.
const std::array<const char*, kInstFieldCount> kInstFieldEdits = {
    "edtBlockIndex", "edtModifiers", "edtPackageName", "edtScale", "edtAngle",
    "edtSimpleX",    "edtSimpleY",   "edtSimpleZ",     "edtXX",    "edtXY",
    "edtXZ",         "edtYX",        "edtYY",          "edtYZ",    "edtZX",
    "edtZY",         "edtZZ",        "edtOX",          "edtOY",    "edtOZ"};

namespace {

constexpr const char* kAxisMessages[] = {"X must be a float", "Y must be a float",
                                         "Z must be a float"};

void ShowVertex(const CVertex3D& v, SInstFields& fields, int first) {
  fields[first] = FloatToStr(v.x);
  fields[first + 1] = FloatToStr(v.y);
  fields[first + 2] = FloatToStr(v.z);
}

CVertex3D VertexOf(const std::array<float, kInstFieldCount>& values, int first) {
  return CVertex3D(values[first], values[first + 1], values[first + 2]);
}

}  // namespace

SInstFields DefaultInstFields() {
  SInstFields fields;
  // A number in the coordinate fields matters because ApplyInstFields also parses the group of a
  // kind that was not shown yet.
  fields.fill("0");
  fields[kFieldModifiers] = "0100";
  fields[kFieldPackageName] = "(name)";
  fields[kFieldScale] = "1";
  return fields;
}

void ShowInstEntry(const CInstComponent& entry, SInstFields& fields) {
  if (entry.IsSimple()) {
    const auto& simple = static_cast<const CInstSimpleComponent&>(entry);
    float scale = 0;
    float angle = 0;
    simple.GetScaleAngle(scale, angle);
    fields[kFieldScale] = FloatToStr(scale);
    fields[kFieldAngle] = FloatToStr(angle);
    ShowVertex(CVertex3D(simple.X, simple.Y, simple.Z), fields, kFieldSimpleX);
  } else {
    const auto& frame = static_cast<const CInstCoordinateComponent&>(entry);
    ShowVertex(frame.XAxis, fields, kFieldXX);
    ShowVertex(frame.YAxis, fields, kFieldYX);
    ShowVertex(frame.ZAxis, fields, kFieldZX);
    ShowVertex(frame.Origin, fields, kFieldOX);
  }
  // A stored 1 shows as 0; a stored 0 shows as -1, which ApplyInstFields refuses.
  fields[kFieldBlockIndex] = IntToStr(static_cast<int>(entry.Header.BlockIndex) - 1);
  fields[kFieldModifiers] = IntToHex(entry.Header.Modifiers, 4);
  fields[kFieldPackageName] = entry.Header.PackageName();
}

AnsiString ApplyInstFields(const SInstFields& fields, CInstComponent& entry) {
  int block = 0;
  if (!TryStrToInt(fields[kFieldBlockIndex], block) || block < 0 || block > kMaxEditorBlockIndex)
    return "Block index must be an integer [0;16383]";
  int modifiers = 0;
  // The prefix makes the typed digits hexadecimal: "0100" becomes 256.
  if (!TryStrToInt("0x" + fields[kFieldModifiers], modifiers) || modifiers < 0 ||
      modifiers > kMaxModifiers)
    return "Modifiers must be an integer (HEX) [0;FFFF]";
  std::array<float, kInstFieldCount> values{};
  // Angle is tested before Scale, so with both wrong the Angle message is returned.
  if (!TryStrToSingle(fields[kFieldAngle], values[kFieldAngle])) return "Angle must be a float";
  if (!TryStrToSingle(fields[kFieldScale], values[kFieldScale])) return "Scale must be a float";
  // The offset modulo 3 picks the axis: kFieldYZ is 13 and kFieldSimpleX is 5, so 8 % 3 = 2 gives
  // the Z message.
  for (int f = kFieldSimpleX; f < kInstFieldCount; ++f)
    if (!TryStrToSingle(fields[f], values[f])) return kAxisMessages[(f - kFieldSimpleX) % 3];
  // Checked on a copy: the header refuses a name its length bits cannot count.
  CInstComponentHeader header = entry.Header;
  try {
    header.SetPackageName(fields[kFieldPackageName]);
  } catch (const EFormatLimit& limit) {
    return limit.Message();
  }

  header.BlockIndex = static_cast<std::uint16_t>(block + 1);
  header.Modifiers = static_cast<std::uint16_t>(modifiers);
  // The checks that can refuse a value end above this line, so a refusal does not leave the entry
  // half changed.
  entry.Header.Assign(header);
  if (entry.IsSimple()) {
    auto& simple = static_cast<CInstSimpleComponent&>(entry);
    simple.SetScaleAngle(values[kFieldScale], values[kFieldAngle]);
    simple.X = values[kFieldSimpleX];
    simple.Y = values[kFieldSimpleY];
    simple.Z = values[kFieldSimpleZ];
  } else {
    auto& frame = static_cast<CInstCoordinateComponent&>(entry);
    frame.XAxis = VertexOf(values, kFieldXX);
    frame.YAxis = VertexOf(values, kFieldYX);
    frame.ZAxis = VertexOf(values, kFieldZX);
    frame.Origin = VertexOf(values, kFieldOX);
  }
  return "";
}

}  // namespace quenby

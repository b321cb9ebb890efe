/*
 * Reads, writes and edits path sets. Control runs from the set to its paths and from each path to
 * its points, all on one handle whose position carries the order of the fields, so no level may
 * skip or reorder a transfer. A load lowers readWhole_ first and raises it only when the file ends
 * right after the last announced path. Directions are kept as pairs of points, which two helpers
 * convert from and to headings.
 */
#include "formats/pathsetfile.h"

#include <cstring>
#include <map>
#include <tuple>

#include "formats/exactio.h"
#include "formats/instfile.h"
#include "formats/readrecords.h"
#include "platform/exceptions.h"
#include "platform/numbers.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

constexpr int kMagicBytes = 4;

// The words of the path list, by Type.
constexpr const char* kTypeWords[] = {"single", "directed", "strips"};

}  // namespace

// --- CPoint ---

bool CPoint::ReadFromFile(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) {
    return in.Read(Unknown) && in.Read(X) && in.Read(Y) && in.Read(Z);
  });
}

bool CPoint::WriteToFile(int handle) const {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) {
    return out.Write(Unknown) && out.Write(X) && out.Write(Y) && out.Write(Z);
  });
}

AnsiString CPoint::ToText() const {
  return FloatToStrF(X, 7, 4) + "; " + FloatToStrF(Y, 7, 4) + "; " + FloatToStrF(Z, 7, 4) + "; " +
         IntToStr(Unknown);
}

// Works on a copy, so the caller's point stays as it was. GetAngleBetween goes the other way and
// drops the distance, so the second point of a pair only tells a direction.
CPoint OffsetPoint(const CPoint& point, float heading) {
  float dx = 0;
  float dz = 0;
  ScaleAngleToAxis(1, heading, dx, dz);
  CPoint moved = point;
  moved.X = point.X + dx;
  moved.Z = point.Z + dz;
  return moved;
}

float GetAngleBetween(const CPoint& from, const CPoint& to) {
  float scale = 0;
  float heading = 0;
  AxisToScaleAngle(to.X - from.X, to.Z - from.Z, scale, heading);
  return heading;
}

// --- CPath ---

AnsiString CPath::Name() const { return FixedFieldToString(name_.data(), name_.size()); }

void CPath::SetName(const AnsiString& name) {
  if (static_cast<int>(name.size()) > kNameBytes)
    throw EFormatLimit("The path name \"" + name + "\" is longer than " + IntToStr(kNameBytes) +
                       " characters and cannot be stored in a path set.");
  // Clearing first removes the old name's tail: "oak" copied over "tree01" would otherwise read
  // "oake01". The padding also counts in MergeDuplicates, which compares all 32 bytes.
  name_.fill('\0');
  std::memcpy(name_.data(), name.data(), name.size());
}

CPoint* CPath::Get(int index) const {
  // With 3 points, Get(2), Get(3) and Get(9) all yield the third. An empty path has no last point
  // and falls through to the list's own index check.
  if (index >= Count() && Count() > 0) return Points.Last();
  return Points.Get(index);
}

void CPath::AddPair(std::unique_ptr<CPoint> from, std::unique_ptr<CPoint> to) {
  Points.Add(std::move(from));
  Points.Add(std::move(to));
}

void CPath::AddDirected(std::unique_ptr<CPoint> point, float heading) {
  // The copy must be made before `point` is moved into AddPair; afterwards the pointer is null.
  auto direction = std::make_unique<CPoint>(OffsetPoint(*point, heading));
  AddPair(std::move(point), std::move(direction));
}

bool CPath::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  Points.Delete(index);
  return true;
}

bool CPath::ReadFromFile(int handle) {
  return ReadOnHandle(handle, [this, handle](CBinaryReader& in) {
    std::int32_t count = 0;
    // A negative count is damage: written back, it would become 0.
    if (!in.Read(name_.data(), kNameBytes) || !in.Read(count) || !in.Read(Unknown1) || count < 0)
      return false;
    // Type, Spacing and Unknown3 lie behind a list of varying length, so they can be read only
    // once every point has been taken.
    return ReadRecords(in, Points, count, CPoint::kFileBytes,
                       [handle](CPoint& point) { return point.ReadFromFile(handle); }) &&
           in.Read(Type) && in.Read(Spacing) && in.Read(Unknown3);
  });
}

bool CPath::WriteToFile(int handle) {
  // Set on the object before the first byte goes out, so it changes even when the write then
  // fails. 12 points store 11, an empty path stores -1.
  Unknown1 = Count() - 1;
  return WriteOnHandle(handle, [this, handle](CBinaryWriter& out) {
    const std::int32_t count = Count();
    if (!out.Write(name_.data(), kNameBytes) || !out.Write(count) || !out.Write(Unknown1))
      return false;
    for (const CPoint* point : Points)
      if (!point->WriteToFile(handle)) return false;
    return out.Write(Type) && out.Write(Spacing) && out.Write(Unknown3);
  });
}

AnsiString CPath::ToText() const {
  // Type is a raw byte from the file and may lie above 2; such a path gets an empty kind, as in
  // "tree01:12:", instead of an index past the table.
  const AnsiString kind = Type < std::size(kTypeWords) ? kTypeWords[Type] : "";
  return Name() + ":" + IntToStr(Count()) + ":" + kind;
}

// --- CPathset ---

bool CPathset::LoadFromFile(const AnsiString& fileName) {
  const int handle = FileOpen(fileName, TOpenMode::Read);
  if (handle < 0) {
    // ReadFromFile is not reached here, so the flag of an earlier load, or the true of a new set,
    // has to be lowered by hand.
    readWhole_ = false;
    return false;
  }
  const bool ok = ReadFromFile(handle);
  FileClose(handle);
  return ok;
}

bool CPathset::SaveToFile(const AnsiString& fileName) {
  TSaveFile file(fileName);
  return file.Open() && WriteToFile(file.Handle()) && file.Commit();
}

bool CPathset::ReadFromFile(int handle) {
  readWhole_ = false;
  return ReadOnHandle(handle, [this, handle](CBinaryReader& in) {
    char magic[kMagicBytes];
    std::int32_t count = 0;
    if (!in.Read(magic, kMagicBytes)) return false;
    Magic.assign(magic, kMagicBytes);
    if (!in.Read(count) || !in.Read(Unknown) || count < 0) return false;
    if (!ReadRecords(in, Paths, count, CPath::kMinFileBytes,
                     [handle](CPath& path) { return path.ReadFromFile(handle); }))
      return false;
    // Trailing bytes do not fail the load; they only keep the flag false, because a save would
    // drop them.
    readWhole_ = in.AtEnd();
    return true;
  });
}

bool CPathset::WriteToFile(int handle) {
  return WriteOnHandle(handle, [this, handle](CBinaryWriter& out) {
    if (!out.Write(kMagic, kMagicBytes) || !out.Write(static_cast<std::int32_t>(Count())) ||
        !out.Write(Unknown))
      return false;
    for (CPath* path : Paths)
      if (!path->WriteToFile(handle)) return false;
    return true;
  });
}

bool CPathset::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  Paths.Delete(index);
  return true;
}

// Magic and Unknown keep the values of the last load; only the paths and the flag are reset.
void CPathset::Clear() {
  Paths.Clear();
  readWhole_ = true;
}

int CPathset::IndexOfName(const AnsiString& name) const {
  for (int i = 0; i < Count(); ++i)
    if (Paths[i]->Name() == name) return i;
  return -1;
}

int CPathset::MergeDuplicates(std::uint8_t type) {
  // The first path of each name and parameters, by index. Paths are only ever deleted after
  // every index recorded here, so the indices stay valid.
  std::map<std::tuple<AnsiString, std::uint8_t, std::uint16_t>, int> first;
  int merged = 0;
  // The index advances only past a path that stays. For names A, B, A, C with equal parameters,
  // the third path is joined into index 0 and deleted, C slides down to index 2 and is examined
  // next, and the answer is 1.
  for (int i = 0; i < Count();) {
    CPath* path = Paths[i];
    if (path->Type != type) {
      ++i;
      continue;
    }
    // The index is recorded only when the key is new; otherwise `it` leads to the first path with
    // that key.
    const auto [it, isNew] =
        first.try_emplace({path->NameField(), path->Spacing, path->Unknown3}, i);
    if (isNew) {
      ++i;
      continue;
    }
    CPath* target = Paths[it->second];
    // The points are cloned because the path still owns its own, and they go with it in the Delete
    // below.
    for (const CPoint* point : path->Points) target->Add(point->Clone());
    Paths.Delete(i);
    ++merged;
  }
  return merged;
}

}  // namespace quenby

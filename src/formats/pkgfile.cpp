/*
 * Reads and writes model packages entry by entry, the payload class being chosen by the entry's
 * name. Reading keeps what it can: the whole_ flag is combined from payload to entry to package,
 * so callers can tell a complete load from a damaged one. Saving first asks every entry whether it
 * fits the format, then writes each header and payload and goes back to fill in the size.
 */
#include "formats/pkgfile.h"

#include <string_view>

#include "formats/exactio.h"
#include "platform/exceptions.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

constexpr char kMagicVersion = '3';
constexpr int kMagicVersionIndex = 3;

// Returning the base pointer gives every instantiation the same function type, which is what lets
// them share one table.
template <class T>
std::unique_ptr<CPKGFileData> Make() {
  return std::make_unique<T>();
}

// The entry names with a payload of their own; every other name is a geometry body.
struct SPayloadName {
  std::string_view name;
  std::unique_ptr<CPKGFileData> (*make)();
};
constexpr SPayloadName kPayloadNames[] = {
    {"offset", Make<CPKGFileData_Offset>},
    {"xrefs", Make<CPKGFileData_Xref>},
    {"shaders", Make<CPKGFileData_Shaders>},
};

}  // namespace

std::unique_ptr<CPKGFileData> CPKGFileData::Create(const AnsiString& name) {
  for (const SPayloadName& entry : kPayloadNames)
    if (name == entry.name) return entry.make();
  return Make<CPKGFileData_HKLVL>();
}

CPKGFile::CPKGFile(const AnsiString& name, std::unique_ptr<CPKGFileData> data)
    : Name(name), Data(std::move(data)) {}

bool CPKGFile::Read(TFileStream& stream) {
  whole_ = false;
  if (!StreamReadExact(stream, Tag.data(), static_cast<int>(Tag.size())) ||
      !Name.ReadFromStream(stream) || !CBinaryReader(stream).Read(Size))
    return false;
  // Other tools store anything in the size field; the game reads the payload by its own
  // structure, and so does this reader. Where the structure ends, the next entry begins.
  Data = CPKGFileData::Create(Name.ToString());
  if (!Data->Read(stream)) return false;
  whole_ = Data->ReadWhole();
  return true;
}

bool CPKGFile::Write(TFileStream& stream) {
  if (!Data) return false;
  CBinaryWriter out(stream);
  if (!StreamWriteExact(stream, Tag.data(), static_cast<int>(Tag.size())) ||
      !Name.WriteToStream(stream))
    return false;
  // Remembers where the size field starts. With the field at 16 and a payload of 100 bytes, `end`
  // is 120 and the size becomes 120 - 16 - 4 = 100.
  const std::int64_t sizeAt = stream.Position();
  if (!out.Write(Size) || !Data->Write(stream)) return false;
  const std::int64_t end = stream.Position();
  Size = static_cast<std::uint32_t>(end - sizeAt - sizeof(Size));
  // The second seek returns behind the payload; without it the next entry would be written over
  // this one.
  return stream.Seek(sizeAt, TSeekOrigin::Begin) == sizeAt && out.Write(Size) &&
         stream.Seek(end, TSeekOrigin::Begin) == end;
}

void CPKGFile::CheckWritable() const {
  // An entry without payload passes this check and makes Write answer false later.
  if (!Data) return;
  try {
    Data->CheckWritable();
  } catch (const EFormatLimit& e) {
    throw EFormatLimit("Entry \"" + Name.ToString() + "\": " + e.Message());
  }
}

bool CPKG::Read(TFileStream& stream) {
  whole_ = false;
  TFourCC magic{};
  if (!StreamReadExact(stream, magic.data(), static_cast<int>(magic.size())) ||
      magic[kMagicVersionIndex] != kMagicVersion)
    return false;
  Magic = magic;
  Files.Clear();
  CBinaryReader in(stream);
  bool whole = true;
  for (;;) {
    // With no entry count in the format, the only regular end is exactly between two entries; any
    // leftover byte is tried as another entry.
    if (in.AtEnd()) break;
    auto file = std::make_unique<CPKGFile>();
    // The failed entry is dropped and the ones before it stay, since nothing tells where a next
    // entry would begin.
    if (!file->Read(stream)) {
      whole = false;
      break;
    }
    whole = whole && file->ReadWhole();
    Files.Add(std::move(file));
  }
  whole_ = whole;
  return true;
}

bool CPKG::Write(TFileStream& stream) {
  CheckWritable();
  if (!StreamWriteExact(stream, Magic.data(), static_cast<int>(Magic.size()))) return false;
  for (CPKGFile* file : Files)
    if (!file->Write(stream)) return false;
  return true;
}

bool CPKG::LoadFromFile(const AnsiString& fileName) {
  // A file that does not open never gets to Read, so the flag is lowered here as well.
  whole_ = false;
  try {
    const auto stream = TFileStream::TryOpen(fileName, TOpenMode::Read);
    return stream && Read(*stream);
  } catch (...) {
    whole_ = false;
    return false;
  }
}

bool CPKG::SaveToFile(const AnsiString& fileName) {
  // Checked before the save file is opened, so a payload over a limit raises with nothing created.
  // Write checks again for callers that bring their own stream.
  CheckWritable();
  TSaveFile save(fileName);
  save.OpenOrThrow();
  return Write(save.Stream()) && save.Commit();
}

void CPKG::CheckWritable() const {
  for (const CPKGFile* file : Files) file->CheckWritable();
}

}  // namespace quenby

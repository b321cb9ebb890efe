/*
 * Loads a TER file into public fields and lists and turns them into lines of text. Loading runs
 * strictly forward: the header gives the counts, the counts give the size of each table, and the
 * one table whose length is not stored is sized from the file length. The first read that falls
 * short ends the loading with false, leaving the fields and records read so far in place for
 * ToText.
 */
#include "formats/terfile.h"

#include <cstring>

#include "formats/readrecords.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

constexpr int kValueBytes = 2;
constexpr int kRecordBytes = 16;

// T must be four bytes wide, so that four values fill the 16-byte record. The bytes are read in
// one go before any value is set, so a short read leaves `values` as they were. memcpy takes each
// value out of the byte buffer without alignment or aliasing trouble.
template <class T>
bool ReadRecord(int handle, std::array<T, 4>& values) {
  unsigned char bytes[kRecordBytes];
  if (!ReadExact(handle, bytes, kRecordBytes)) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    T raw;
    std::memcpy(&raw, bytes + i * sizeof(T), sizeof(T));
    values[i] = detail::FromLittleEndian(raw);
  }
  return true;
}

// `format` turns one value into text, which lets the integer and float records share the joining;
// the blank goes before every value but the first.
template <class T, class Format>
AnsiString JoinValues(const std::array<T, 4>& values, Format format) {
  AnsiString text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? " " : "") + format(values[i]);
  return text;
}

template <class T>
void AddIndexedLines(TStringList& text, const AnsiString& label, const CList<T>& list) {
  for (int i = 0; i < list.Count(); ++i)
    text.Add("  " + label + "[" + IntToStr(i) + "]: " + list[i]->ToText());
}

void AddValueLines(TStringList& text, const AnsiString& label, const CList<CUnsignedShort>& list) {
  for (int i = 0; i < list.Count(); ++i)
    text.Add("  " + label + "[" + IntToStr(i) + "]: " + IntToStr(list[i]->Value));
}

}  // namespace

bool CInt4::ReadFromFile(int handle) { return ReadRecord(handle, Values); }

AnsiString CInt4::ToText() const {
  return JoinValues(Values, [](std::int32_t v) { return IntToStr(v); });
}

bool CFloat4::ReadFromFile(int handle) { return ReadRecord(handle, Values); }

AnsiString CFloat4::ToText() const {
  return JoinValues(Values, [](float v) { return FloatToStr(v); });
}

bool CTERFile::LoadFromFile(const AnsiString& fileName) {
  const int handle = FileOpen(fileName, TOpenMode::Read);
  if (handle < 0) return false;
  const bool read = ReadFromFile(handle);
  FileClose(handle);
  return read;
}

// The scalars and u16 tables are read through `in`, the vectors and 16-byte records through
// `handle`. Both must advance the same file position, so the order of the reads is the file's
// order.
bool CTERFile::ReadFromFile(int handle) {
  TFileStream* stream = HandleStream(handle);
  if (!stream) return false;
  // Seeking to the end gives the size needed for `room` below; the second seek makes reading start
  // at byte 0 wherever the handle stood.
  const std::int64_t fileSize = FileSeek(handle, 0, TSeekOrigin::End);
  FileSeek(handle, 0, TSeekOrigin::Begin);
  CBinaryReader in(*stream);
  if (!in.Read(Version) || !in.Read(Polygons) || !in.Read(Floats) || !in.Read(UnknownChar) ||
      !in.Read(BoxWidth) || !in.Read(BoxHeight) || !in.Read(BoxDepth) || !in.Read(Unknown0) ||
      !in.Read(Unknown1) || !in.Read(Unknown2) || !in.Read(Lists) || !in.Read(ThingListTotal) ||
      !BoxCenter.ReadFromHandle(handle) || !BoxMin.ReadFromHandle(handle) ||
      !BoxMax.ReadFromHandle(handle))
    return false;

  const auto readValue = [&in](CUnsignedShort& v) { return in.Read(v.Value); };
  // ReadRecords appends, so each list is emptied just before its table is read.
  ThingsOffsets.Clear();
  if (!ReadRecords(in, ThingsOffsets, Lists, kValueBytes, readValue)) return false;

  // Unsigned, as the counts are: a header that claims more than the file holds wraps to a
  // count far beyond the file, and the reading below ends with false at the end of the file.
  const std::uint32_t room = static_cast<std::uint32_t>(fileSize) - kRecordBytes * Polygons -
                             kRecordBytes * Floats - static_cast<std::uint32_t>(in.Position());
  Things.Clear();
  // With 2 Polygons, 1 Floats, 3 Lists and a file of 145 bytes, the position is 81 + 6 = 87, so
  // room is 145 - 32 - 16 - 87 = 10 bytes, which gives 5 Things.
  if (!ReadRecords(in, Things, room / kValueBytes, kValueBytes, readValue)) return false;

  StuffIndices.Clear();
  if (!ReadRecords(in, StuffIndices, Polygons, kRecordBytes,
                   [handle](CInt4& r) { return r.ReadFromFile(handle); }))
    return false;
  Stuff.Clear();
  return ReadRecords(in, Stuff, Floats, kRecordBytes,
                     [handle](CFloat4& r) { return r.ReadFromFile(handle); });
}

// The counts are printed as the header states them, while the lists show the records actually
// held, so after a failed load the two can differ.
TStringList CTERFile::ToText() const {
  TStringList text;
  text.Add("Version: " + FloatToStr(Version));
  text.Add("Polygons: " + IntToStr(Polygons));
  text.Add("Floats: " + IntToStr(Floats));
  text.Add("Unknown char: " + IntToStr(UnknownChar));
  text.Add("Box width: " + FloatToStr(BoxWidth));
  text.Add("Box height: " + FloatToStr(BoxHeight));
  text.Add("Box depth: " + FloatToStr(BoxDepth));
  text.Add("Unknown0: " + IntToStr(Unknown0));
  text.Add("Unknown1: " + IntToStr(Unknown1));
  text.Add("Unknown2: " + IntToStr(Unknown2));
  text.Add("Lists: " + IntToStr(Lists));
  text.Add("Thing List Total: " + IntToStr(ThingListTotal));
  text.Add("Box center: " + BoxCenter.ToText());
  text.Add("Box min: " + BoxMin.ToText());
  text.Add("Box max: " + BoxMax.ToText());
  AddValueLines(text, "Things offset", ThingsOffsets);
  AddValueLines(text, "Thing", Things);
  AddIndexedLines(text, "StuffIndices", StuffIndices);
  AddIndexedLines(text, "Stuff", Stuff);
  return text;
}

}  // namespace quenby

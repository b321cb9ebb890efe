/*
 * Moves a length-prefixed text between a file and memory. The handle variants run the stream
 * variants on the stream behind the handle, so the format is coded once. Reading and Assign set
 * Length and Data together, and writing takes its byte count from Length.
 */
#include "formats/cstring.h"

#include <cstring>

#include "formats/exactio.h"
#include "platform/exceptions.h"

namespace quenby {

bool CString::ReadFromStream(TFileStream& stream) {
  std::uint8_t length = 0;
  if (!StreamReadExact(stream, &length, 1)) return false;
  Length = length;
  Data = std::make_unique<char[]>(Length + 1);  // zero-filled: terminated whatever arrives
  return Length == 0 || StreamReadExact(stream, Data.get(), Length);
}

bool CString::ReadFromHandle(int handle) {
  return ReadOnHandle(handle, [this](CBinaryReader& in) { return ReadFromStream(in.Stream()); });
}

bool CString::WriteToStream(TFileStream& stream) const {
  if (!StreamWriteExact(stream, &Length, 1)) return false;
  if (Length == 0) return true;
  if (Data) return StreamWriteExact(stream, Data.get(), Length);
  // A Length set without Data still promises that many bytes, so zeros are written to keep
  // whatever follows in its place.
  const std::unique_ptr<char[]> zeros = std::make_unique<char[]>(Length);
  return StreamWriteExact(stream, zeros.get(), Length);
}

bool CString::WriteToHandle(int handle) const {
  return WriteOnHandle(handle, [this](CBinaryWriter& out) { return WriteToStream(out.Stream()); });
}

void CString::Assign(const AnsiString& text) {
  if (static_cast<int>(text.size()) > kMaxCharacters)
    throw EFormatLimit("The name \"" + text + "\" is longer than " + IntToStr(kMaxCharacters) +
                       " characters and cannot be stored in the file.");
  // "abc" gives Length 4 and a zero-filled buffer of 5, so the copy below needs no terminator of
  // its own.
  Length = static_cast<std::uint8_t>(text.size() + 1);
  Data = std::make_unique<char[]>(Length + 1);
  std::memcpy(Data.get(), text.data(), text.size());
}

AnsiString CString::ToString() const { return Data ? AnsiString(Data.get()) : AnsiString(); }

std::unique_ptr<CString> CString::Clone() const {
  auto copy = std::make_unique<CString>();
  copy->Assign(ToString());
  return copy;
}

}  // namespace quenby

/*
 * Reads and writes a counted list of placed references, where each item handles its own fixed-size
 * record and the list handles the count.
 */
#include "formats/pkgxrefs.h"

#include "formats/readrecords.h"

namespace quenby {

// Name is taken as 32 raw bytes, so a name that fills the field has no closing zero.
bool CPKGFileData_Xref_Item::Read(TFileStream& stream) {
  return XAxis.ReadFromStream(stream) && YAxis.ReadFromStream(stream) &&
         ZAxis.ReadFromStream(stream) && Origin.ReadFromStream(stream) &&
         StreamReadExact(stream, Name.data(), kNameSize);
}

bool CPKGFileData_Xref_Item::Write(TFileStream& stream) const {
  return XAxis.WriteToStream(stream) && YAxis.WriteToStream(stream) &&
         ZAxis.WriteToStream(stream) && Origin.WriteToStream(stream) &&
         StreamWriteExact(stream, Name.data(), kNameSize);
}

bool CPKGFileData_Xref::Read(TFileStream& stream) {
  CBinaryReader in(stream);
  std::int32_t count = 0;
  if (!in.Read(count)) return false;
  // Cleared only after the count is read, so a missing count leaves the old items in place.
  Items.Clear();
  return ReadRecords(in, Items, count, CPKGFileData_Xref_Item::kFileBytes,
                     [&stream](CPKGFileData_Xref_Item& item) { return item.Read(stream); });
}

bool CPKGFileData_Xref::Write(TFileStream& stream) {
  if (!CBinaryWriter(stream).Write<std::int32_t>(Items.Count())) return false;
  for (const CPKGFileData_Xref_Item* item : Items)
    if (!item->Write(stream)) return false;
  return true;
}

}  // namespace quenby

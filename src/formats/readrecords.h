// Reading a counted run of fixed-size records into an owning list.
#pragma once

#include <cstdint>
#include <memory>

#include "formats/exactio.h"
#include "formats/unilist.h"

namespace quenby {

// Appends up to `count` records to `list`, each made by its default constructor and filled by
// `read(record)`; at the first that fails it is dropped and the answer is false, the records
// before it kept. Room is reserved only for a count that the rest of the file can hold, so a
// damaged count costs no more than the file's own size.
template <class T, class ReadOne>
bool ReadRecords(const CBinaryReader& in, CList<T>& list, std::int64_t count, int bytesEach,
                 ReadOne read) {
  if (in.CanHold(count, bytesEach)) list.Reserve(list.Count() + static_cast<int>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    auto record = std::make_unique<T>();
    if (!read(*record)) return false;
    list.Add(std::move(record));
  }
  return true;
}

}  // namespace quenby

// Reads a ZIP archive back with minizip's unzip functions, so the tests see the archive as any
// other ZIP reader would.
#pragma once

#include <gtest/gtest.h>

#include <minizip/unzip.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ansistring.h"
#include "platform/paths.h"

namespace quenby::test {

struct SZipEntry {
  std::string Name;
  int Method = -1;
  std::uint64_t CompressedSize = 0;
  std::uint64_t Size = 0;
  std::string Data;
};

// Every entry in archive order, each read whole with its CRC checked; a failure of the reader
// fails the test and ends the list.
inline std::vector<SZipEntry> ReadZip(const AnsiString& path) {
  std::vector<SZipEntry> entries;
  unzFile zip = unzOpen64(ResolvePath(path).c_str());
  if (!zip) {
    ADD_FAILURE() << "not a ZIP archive: " << path;
    return entries;
  }
  unz_global_info64 global{};
  EXPECT_EQ(unzGetGlobalInfo64(zip, &global), UNZ_OK);
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[1024] = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      ADD_FAILURE() << "unreadable entry after " << entries.size();
      break;
    }
    SZipEntry entry{name,
                    static_cast<int>(info.compression_method),
                    info.compressed_size,
                    info.uncompressed_size,
                    {}};
    EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK) << name;
    entry.Data.resize(static_cast<std::size_t>(info.uncompressed_size));
    if (!entry.Data.empty()) {
      const int read =
          unzReadCurrentFile(zip, entry.Data.data(), static_cast<unsigned>(entry.Data.size()));
      EXPECT_EQ(read, static_cast<int>(entry.Data.size())) << name;
    }
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << "CRC of " << name;
    entries.push_back(std::move(entry));
  }
  EXPECT_EQ(global.number_entry, entries.size());
  unzClose(zip);
  return entries;
}

inline std::vector<std::string> ZipNames(const std::vector<SZipEntry>& entries) {
  std::vector<std::string> names;
  for (const SZipEntry& entry : entries) names.push_back(entry.Name);
  return names;
}

}  // namespace quenby::test

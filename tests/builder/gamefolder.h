// A game folder for the archive tests: files in six of the ten data folders that an archive
// packs, an empty one, and files that it leaves out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "builder/ziparchive.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby::test {

// Bytes 0 to 255, so that any change of a byte shows.
inline std::string AllBytes() {
  std::string out;
  for (int i = 0; i < 256; ++i) out.push_back(static_cast<char>(i));
  return out;
}

struct SGameFolder {
  SGameFolder() {
    for (const auto& [name, text] :
         std::vector<std::pair<std::string, std::string>>{{"anim/walk.anim", "anim data"},
                                                          {"bound/PH1_BOUND.bnd", "bound"},
                                                          {"city/mycity.psdl", AllBytes()},
                                                          {"city/mycity/props.pathset", "PTH1"},
                                                          {"geometry/ab_PH2.pkg", "second"},
                                                          {"geometry/ab_PH1.pkg", "first"},
                                                          {"race/mycity/roam.aimap", "[Police]"},
                                                          {"tune/mycity.cinfo", "MapName=mycity"},
                                                          {"other/notpacked.txt", "x"},
                                                          {"readme.txt", "y"}}) {
      ForceDirectories(ExtractFilePath(dir / name));
      WriteText(dir / name, text);
    }
    ForceDirectories(dir / "texture");
  }
  AnsiString Base() const { return dir.Path(); }

  TempDir dir;
};

// The entries of the folder's archive, in archive order.
inline const std::vector<std::string> kPackedNames = {
    "anim/walk.anim",         "bound/PH1_BOUND.bnd",
    "city/mycity.psdl",       "city/mycity/props.pathset",
    "geometry/ab_PH1.pkg",    "geometry/ab_PH2.pkg",
    "race/mycity/roam.aimap", "tune/mycity.cinfo"};

// The archive of the whole folder: every packed file in order, stored, byte for byte.
inline void ExpectWholeFolderStored(const std::vector<SZipEntry>& entries,
                                    const SGameFolder& game) {
  EXPECT_EQ(ZipNames(entries), kPackedNames);
  for (const SZipEntry& entry : entries) {
    EXPECT_EQ(entry.Method, 0) << entry.Name;
    EXPECT_EQ(entry.CompressedSize, entry.Size) << entry.Name;
    EXPECT_EQ(entry.Data, ReadText(game.dir / entry.Name)) << entry.Name;
  }
}

}  // namespace quenby::test

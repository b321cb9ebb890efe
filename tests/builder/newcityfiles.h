// What a new city's folders and starter text files must hold, written out as the game reads
// them; shared by the tests of the creator and of its window.
#pragma once

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "support/files.h"

namespace quenby::test {

// The 74 bytes of a street layout without vertices, heights, textures or blocks.
inline Bytes EmptyPSDLBytes() {
  ByteBuilder b;
  b.Text("PSD0").U32(2);
  b.U32(0).U32(0);     // vertices, heights
  b.U32(1);            // texture count + 1
  b.U32(1).U32(0);     // block count + 1, Unknown0
  b.U8(0).U8(0xCD);    // lead byte, end of the block types
  b.Repeat(0, 9 * 4);  // three unknown vectors
  b.U32(0);            // Unknown1
  b.U32(0);            // block paths
  return b.bytes();
}

inline const char* const kNewCityAimap =
    "[Speed Limit]\r\n10.00\r\n\r\n"
    "[Ambients Drive On The Left]\r\n0\r\n\r\n"
    "[Ambient Types/Density]\r\n12\r\n"
    "va_bus_f 0.1 0\r\nva_diesels_s 0.2 0\r\nva_largesuv_s 0.3 0\r\n"
    "va_wedelivertruck_f 0.4 0\r\nva_taxi_f 0.5 0\r\nva_2siter_s 0.6 0\r\n"
    "va_compact_s 0.7 0\r\nva_smallsuv_s 0.8 0\r\nva_eurovan_f 0.85 0\r\n"
    "va_sedans_s 0.9 0\r\nva_limo_f 0.95 0\r\nva_bus_f 1.0 0\r\n\r\n"
    "[GoodWeatherPedName / BadWeatherPedName]\r\n2\r\n"
    "pedmodel_man pedmodel_woman\r\npedmodel_man pedmodel_woman\r\n\r\n"
    "[Traffic Lights]\r\nsp_traflitsingle_ped_l sp_traflitsingle_ped_l\r\n";

inline std::string NewCityCinfo(const std::string& cityName, const std::string& base) {
  return "LocalizedName=" + cityName + "\r\nMapName=" + base + "\r\nRaceDir=" + base +
         "\r\nBlitzCount=0\r\nCircuitCount=0\r\nCheckpointCount=0\r\nBlitzNames=None\r\n"
         "CircuitNames=None\r\nCheckpointNames=None\r\nMustPlace=1\r\nUnlockGroup=1\r\n";
}

// Checks the folders and the four starter files of the city in `city` (ending in '/'); the
// title image is checked by the caller.
inline void ExpectNewCityFiles(const AnsiString& city, const std::string& base,
                               const std::string& cityName) {
  for (const char* folder :
       {"_texture", "bound", "city", "geometry", "jpg", "race", "texture", "tune"})
    EXPECT_TRUE(DirectoryExists(city + folder)) << folder;
  EXPECT_TRUE(DirectoryExists(city + "city/" + base));
  EXPECT_EQ(ReadBytes(city + "city/" + base + ".psdl"), EmptyPSDLBytes());
  EXPECT_EQ(ReadText(city + "city/" + base + ".aimap"), kNewCityAimap);
  EXPECT_EQ(ReadText(city + "city/" + base + ".sky"), "sky_dome 0 0.95 0.005\r\n");
  EXPECT_EQ(ReadText(city + "tune/" + base + ".cinfo"), NewCityCinfo(cityName, base));
}

}  // namespace quenby::test

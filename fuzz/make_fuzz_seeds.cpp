// Writes the fuzzer's starting corpora: small valid files of every format, one folder per
// target (<folder>/<target>/), made by the tool kit's own writers from the sample town and by
// hand where the tool kit only reads a format.
// Usage: make_fuzz_seeds <folder>.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "builder/boundbinary.h"
#include "fuzz/fuzztargets.h"
#include "model/asefile.h"
#include "model/modelexport.h"
#include "model/modelimport.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/jpegbytes.h"
#include "support/samplecity.h"
#include "support/tgaimage.h"

namespace {

using namespace quenby;
using test::ByteBuilder;
using test::Bytes;
namespace fs = std::filesystem;

class CSeeds {
 public:
  explicit CSeeds(fs::path folder) : folder_(std::move(folder)) {}
  const fs::path& Folder() const { return folder_; }

  void Add(const char* target, const std::string& name, const Bytes& bytes) const {
    fs::create_directories(folder_ / target);
    test::WriteBytes((folder_ / target / name).string(), bytes);
  }
  void Copy(const char* target, const fs::path& file) const {
    fs::create_directories(folder_ / target);
    fs::copy_file(file, folder_ / target / file.filename(), fs::copy_options::overwrite_existing);
  }
  // The `count` smallest files of `folder` whose extension is `extension`.
  void CopySmallest(const char* target, const fs::path& folder, const std::string& extension,
                    std::size_t count) const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
      return fs::file_size(a) < fs::file_size(b);
    });
    files.resize(std::min(count, files.size()));
    for (const auto& file : files) Copy(target, file);
  }

 private:
  fs::path folder_;
};

// The formats that the tool kit reads but never writes, by hand.
void AddHandMadeSeeds(const CSeeds& seeds) {
  ByteBuilder mtx;
  for (int i = 0; i < 12; ++i) mtx.F32(static_cast<float>(i) - 5.5f);
  seeds.Add("mtx", "bounds.mtx", mtx);

  // Header, two list offsets, two things, one StuffIndices and one Stuff record.
  ByteBuilder ter;
  ter.F32(1.5f).U32(1).U32(1).U8(0xFE).F32(10).F32(20).F32(0.25f);
  ter.I32(-7).I32(0).I32(70000).U32(2).U32(99);
  for (int i = 0; i < 9; ++i) ter.F32(static_cast<float>(i));
  ter.U16(12).U16(65535).U16(3).U16(4).I32(1).I32(2).I32(3).I32(-4);
  ter.F32(0.5f).F32(-1).F32(0).F32(0.1f);
  seeds.Add("ter", "small.ter", ter);

  // A 4 x 2 picture in each pixel form: palette, RGBA and RGB.
  const auto tex = [](std::uint16_t kind) {
    ByteBuilder b;
    b.U16(4).U16(2).U16(kind).Repeat(0, 8);
    return b;
  };
  ByteBuilder palette = tex(1);
  for (int i = 0; i < 256; ++i) palette.U8(i).U8(255 - i).U8(i / 2).U8(255);
  for (int i = 0; i < 8; ++i) palette.U8(i * 30);
  seeds.Add("tex", "palette.tex", palette);
  ByteBuilder rgba = tex(18);
  for (int i = 0; i < 32; ++i) rgba.U8(i * 8);
  seeds.Add("tex", "rgba.tex", rgba);
  ByteBuilder rgb = tex(0);
  for (int i = 0; i < 24; ++i) rgb.U8(i * 10);
  seeds.Add("tex", "rgb.tex", rgb);

  test::TgaImage tga(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tga.At(x, y) = {std::uint8_t(x * 80), std::uint8_t(y * 200), 40};
  seeds.Add("tga", "rgb.tga", tga.Encode(false));
  seeds.Add("tga", "rgba.tga", tga.Encode(true));
  // A run-length packet of three pixels, then a raw packet of three.
  ByteBuilder rle;
  rle.U8(0).U8(0).U8(10).Repeat(0, 9).U16(3).U16(2).U8(24).U8(0);
  rle.U8(0x82).U8(1).U8(2).U8(3).U8(0x02).Repeat(9, 9);
  seeds.Add("tga", "rle.tga", rle);

  std::vector<std::uint8_t> pixels(8 * 8 * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  seeds.Add("jpeg", "small.jpg", test::EncodeJPEG(pixels, 8, 8));
}

// Everything a city build writes, and the scene it was built from.
void AddSampleCitySeeds(const CSeeds& seeds, const fs::path& town) {
  const SCityBuildResult built = test::BuildSampleCity(town.string(), 1, nullptr);
  if (!built.Succeeded()) throw Exception(CityBuildSummary(built));

  const fs::path city = town / "city";
  seeds.Copy("psdl", city / "town.psdl");
  seeds.Copy("inst", city / "town.inst");
  seeds.Copy("pathset", city / "town" / "props.pathset");
  seeds.Copy("pathset", city / "town" / "decals.pathset");
  seeds.Copy("aimap", town / "race" / "town" / "roam.aimap_p");
  seeds.Copy("aimap", town / "race" / "town" / "roam.aimap");
  seeds.Copy("baitext", city / "town_bai.txt");
  seeds.Copy("baicompiler", city / "town_bai.txt");
  seeds.CopySmallest("pkg", town / "geometry", ".pkg", 3);
  seeds.CopySmallest("tga", town / "_texture", ".tga", 2);
  seeds.Copy("3ds", town / "town.3ds");
  seeds.Copy("citybuild", town / "town.3ds");

  // A bound and a scene text from the smallest model package.
  const fs::path model = seeds.Folder() / "pkg" / "town_RH1.pkg";
  C3DModel scene;
  LoadModelFromPKG(model.string(), scene, "", 0, false, true);
  if (scene.Meshes.Count() == 0 || !WriteBBND(*scene.Meshes.Get(0), (town / "rh1.bbnd").string()))
    throw Exception("no bound from " + model.string());
  seeds.Copy("bbnd", town / "rh1.bbnd");
  ASEUnit::CASEFile ase;
  ExportModelToASE(scene, ase);
  ase.SaveToFile((town / "rh1.ase").string());
  seeds.Copy("ase", town / "rh1.ase");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_fuzz_seeds <folder>\n");
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    const CSeeds seeds(folder);
    AddHandMadeSeeds(seeds);
    test::TempDir town;
    AddSampleCitySeeds(seeds, town.Path().c_str());
    for (const auto& target : fuzz::FuzzTargets())
      if (!fs::exists(folder / target.Name))
        throw Exception(std::string("no seed for ") + target.Name);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

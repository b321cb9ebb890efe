#include "fuzz/fuzztargets.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "builder/citybuild.h"
#include "builder/genbai.h"
#include "builder/scenesort.h"
#include "formats/aimapfile.h"
#include "formats/baitxt.h"
#include "formats/bbndfile.h"
#include "formats/instfile.h"
#include "formats/mtxfile.h"
#include "formats/pathsetfile.h"
#include "formats/pkgfile.h"
#include "formats/pkgshaders.h"
#include "formats/psdlfile.h"
#include "formats/terfile.h"
#include "formats/texreader.h"
#include "formats/tgacheck.h"
#include "model/asefile.h"
#include "model/model3d.h"
#include "model/modelimport.h"
#include "model/psdlimport.h"
#include "model/reader3ds.h"
#include "model/textureimage.h"
#include "platform/dialogs.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/samplecity.h"

namespace quenby::fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of the process's own under the system's temporary folder, removed at exit. Every
// target writes its input to one file in it, named for the format, since the readers take
// file names and some choose the format by the extension.
class CScratch {
 public:
  CScratch() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      const fs::path candidate =
          fs::temp_directory_path() / ("quenby-fuzz-" + std::to_string(seed()));
      if (fs::create_directory(candidate)) folder_ = candidate.string();
    }
    if (folder_.empty()) throw std::runtime_error("cannot make a temporary folder");
  }
  ~CScratch() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  CScratch(const CScratch&) = delete;
  CScratch& operator=(const CScratch&) = delete;

  AnsiString Path(const std::string& name) const { return folder_ + "/" + name; }

  // Writes the input as `name` and answers its path.
  AnsiString Input(const std::string& name, TFuzzBytes bytes) const {
    const AnsiString path = Path(name);
    ForceDirectories(ExtractFileDir(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the fuzz input");
    return path;
  }

 private:
  std::string folder_;
};

const CScratch& Scratch() {
  static const CScratch scratch;
  return scratch;
}

// Message boxes of the readers and generators go nowhere; questions take their safe answer.
class CQuietDialogs : public IUserDialogs {
 public:
  void ShowMessage(const AnsiString&) override {}
  TModalResult MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons buttons) override {
    return buttons == TMsgDlgButtons::Ok ? TModalResult::Ok : TModalResult::Cancel;
  }
  bool InputQuery(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
  bool OpenFile(const SFileDialog&, std::vector<AnsiString>&) override { return false; }
  bool SaveFile(const SFileDialog&, AnsiString&) override { return false; }
  bool SelectFolder(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
};

// The editors write back what they read whole; a reader must never hand them a model that the
// writer cannot store or chokes on.
template <class TModel>
void SaveWhenWhole(TModel& model, const std::string& name) {
  if (model.ReadWhole()) model.SaveToFile(Scratch().Path(name));
}

// ---- Readers of the city files ----

void RunPSDL(TFuzzBytes bytes) {
  const AnsiString path = Scratch().Input("in.psdl", bytes);
  {
    CPSDL layout;
    layout.LoadFromFile(path);
    SaveWhenWhole(layout, "out.psdl");
  }
  C3DModel model;
  LoadModelFromPSDL(path, model);
}

void RunINST(TFuzzBytes bytes) {
  CInst inst;
  if (inst.LoadFromFile(Scratch().Input("in.inst", bytes)) < 0) return;
  for (int i = 0; i < inst.Count(); ++i) inst.Get(i)->ToText();
  SaveWhenWhole(inst, "out.inst");
}

void RunPathset(TFuzzBytes bytes) {
  CPathset paths;
  paths.LoadFromFile(Scratch().Input("in.pathset", bytes));
  for (int i = 0; i < paths.Count(); ++i) paths.Get(i)->ToText();
  SaveWhenWhole(paths, "out.pathset");
}

void RunPKG(TFuzzBytes bytes) {
  const AnsiString path = Scratch().Input("in.pkg", bytes);
  {
    CPKG package;
    package.LoadFromFile(path);
    // What the shader editor does to a package: each shader to the other form and back.
    for (int i = 0; i < package.Files.Count(); ++i) {
      auto* shaders = dynamic_cast<CPKGFileData_Shaders*>(package.Files.Get(i)->Data.get());
      if (!shaders) continue;
      for (int s = 0; s < shaders->Shaders.Count(); ++s) {
        shaders->ToFloatShader(s);
        shaders->ToIntShader(s);
      }
    }
    SaveWhenWhole(package, "out.pkg");
    package.RemoveUnusedShaders();
  }
  C3DModel model;
  LoadModelFromPKG(path, model, "", 0, false, true);
}

void RunMtx(TFuzzBytes bytes) {
  CVertex3D minBound, maxBound, unknown, offset;
  if (LoadMtxFile(minBound, maxBound, unknown, offset, Scratch().Input("in.mtx", bytes)))
    MtxToText(minBound, maxBound, unknown, offset);
}

void RunBBND(TFuzzBytes bytes) {
  CBBNDFile bound;
  bound.LoadFromFile(Scratch().Input("in.bbnd", bytes));
  bound.ToText();
}

void RunTER(TFuzzBytes bytes) {
  CTERFile ter;
  ter.LoadFromFile(Scratch().Input("in.ter", bytes));
  ter.ToText();
}

void RunAIMAP(TFuzzBytes bytes) {
  CAIMAP map;
  map.LoadFromFile(Scratch().Input("in.aimap_p", bytes));
  for (int i = 0; i < map.Police.Count(); ++i) map.Police.Get(i)->ToText();
  map.SaveToFile(Scratch().Path("out.aimap_p"));
}

// The road-network text as the main window reads it for display.
void RunBaiText(TFuzzBytes bytes) {
  CBAITxt network;
  network.LoadFromFile(Scratch().Input("in_bai.txt", bytes));
}

// The road-network text as the route-map compiler reads it, compiled to the end.
void RunBaiCompiler(TFuzzBytes bytes) {
  GenerateBai(Scratch().Input("compile_bai.txt", bytes), Scratch().Path("out.bai"),
              Scratch().Path("out_log.txt"));
}

// ---- Readers of textures and models ----

void RunTEX(TFuzzBytes bytes) {
  int width = 0, height = 0;
  LoadTEXImage(Scratch().Input("in.tex", bytes), width, height);
}

void RunTGA(TFuzzBytes bytes) {
  const AnsiString path = Scratch().Input("in.tga", bytes);
  CheckTGAHeader(path);
  TImageBuffer image;
  LoadTGAFile(path, image);
}

void RunJPEG(TFuzzBytes bytes) {
  int width = 0, height = 0;
  LoadJPEGFile(Scratch().Input("in.jpg", bytes), width, height);
}

void Run3DS(TFuzzBytes bytes) {
  C3DModel model;
  LoadModelFrom3DS(Scratch().Input("in.3ds", bytes), model);
}

void RunASE(TFuzzBytes bytes) {
  C3DModel model;
  LoadModelFromASE(Scratch().Input("in.ase", bytes), model);
}

// ---- The city build ----

// The input is a modelled scene in 3DS (the fuzzer starts from the sample town's); the build
// writes every file of its city into a game folder of the scratch folder.
void RunCityBuild(TFuzzBytes bytes) {
  const AnsiString scene = Scratch().Input("game/town.3ds", bytes);
  ForceDirectories(Scratch().Path("game/city"));
  C3DModel model;
  LoadCityScene(scene, model, nullptr);

  SCityBuildOptions options = test::SampleCityOptions(model, Scratch().Path("game/city/town.psdl"));
  options.CreateBodies = true;
  BuildCity(model, options, nullptr);
}

constexpr std::array kTargets{
    SFuzzTarget{"psdl", RunPSDL},       SFuzzTarget{"inst", RunINST},
    SFuzzTarget{"pathset", RunPathset}, SFuzzTarget{"pkg", RunPKG},
    SFuzzTarget{"mtx", RunMtx},         SFuzzTarget{"bbnd", RunBBND},
    SFuzzTarget{"ter", RunTER},         SFuzzTarget{"aimap", RunAIMAP},
    SFuzzTarget{"baitext", RunBaiText}, SFuzzTarget{"baicompiler", RunBaiCompiler},
    SFuzzTarget{"tex", RunTEX},         SFuzzTarget{"tga", RunTGA},
    SFuzzTarget{"jpeg", RunJPEG},       SFuzzTarget{"3ds", Run3DS},
    SFuzzTarget{"ase", RunASE},         SFuzzTarget{"citybuild", RunCityBuild},
};

}  // namespace

std::span<const SFuzzTarget> FuzzTargets() { return kTargets; }

const SFuzzTarget* FindFuzzTarget(std::string_view name) {
  const auto found = std::find_if(kTargets.begin(), kTargets.end(),
                                  [name](const SFuzzTarget& t) { return name == t.Name; });
  return found == kTargets.end() ? nullptr : &*found;
}

void RunFuzzTarget(const SFuzzTarget& target, TFuzzBytes bytes) {
  static CQuietDialogs quiet;
  static const bool installed = (SetUserDialogs(&quiet), true);
  (void)installed;
  try {
    target.Run(bytes);
  } catch (const Exception&) {
    // The reader refused the file the way its callers expect.
  }
}

}  // namespace quenby::fuzz

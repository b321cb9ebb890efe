// Opening a city in the main window, as File, Open PSDL does it: the street layout, the objects
// with their packages, the lists refilled. Two cities a quarter apart in size, both placing
// models from one library of 200 packages: the larger reads no more packages than the smaller,
// so its time grows with its blocks and objects only. Also "Hide All" of 10,000 objects, which
// must repaint the view once. Needs a display (a virtual one will do).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "formats/instfile.h"
#include "formats/pkgfile.h"
#include "formats/psdlattributes.h"
#include "formats/psdlfile.h"
#include "mainwindow/cityloaderform.h"
#include "mainwindow/forms.h"
#include "mainwindow/frm3d.h"
#include "mainwindow/modaldialogs.h"
#include "platform/paths.h"
#include "support/files.h"
#include "ui/application.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "windowsbench.h"

namespace quenby {
namespace {

constexpr int kPackages = 200;
// A package body of a few hundred vertices, as the game's props and buildings have.
constexpr int kPackageColumns = 16;
constexpr int kPackageRows = 16;
constexpr int kBlockColumns = 100;
constexpr float kBlockSide = 20;

// A grid of quads standing up in X and Y, with one shader.
void WritePackage(const AnsiString& path) {
  CPKG package;
  auto shaders = std::make_unique<CPKGFileData_Shaders>();
  auto shader = std::make_unique<CIntPKGShader>();
  shader->Texture.Assign("wall");
  shaders->Shaders.Add(std::move(shader));
  package.Files.Add(std::make_unique<CPKGFile>("shaders", std::move(shaders)));
  auto body = std::make_unique<CPKGFileData_HKLVL>();
  CPKGStrip& strip = *body->Sections.Emplace(body->Flags)->Strips.Emplace(body->Flags);
  for (int r = 0; r <= kPackageRows; ++r)
    for (int c = 0; c <= kPackageColumns; ++c)
      strip.Vertices.Emplace(body->Flags)->Position = {float(c), float(r), 0};
  const int stride = kPackageColumns + 1;
  for (int r = 0; r < kPackageRows; ++r)
    for (int c = 0; c < kPackageColumns; ++c) {
      const int a = r * stride + c;
      for (int index : {a, a + 1, a + stride, a + stride, a + 1, a + stride + 1})
        strip.Indices.Emplace()->Value = static_cast<std::uint16_t>(index);
    }
  package.Files.Add(std::make_unique<CPKGFile>("H", std::move(body)));
  package.SaveToFile(path);
}

// `blocks` square blocks in rows of 100, each a textured fan over its four corners.
void WriteLayout(const AnsiString& path, int blocks) {
  CPSDL layout;
  const int rows = (blocks + kBlockColumns - 1) / kBlockColumns;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= kBlockColumns; ++c)
      layout.Vertices.Emplace(c * kBlockSide, 0.0f, r * kBlockSide);
  layout.Textures.Emplace(AnsiString("road"));
  const int stride = kBlockColumns + 1;
  for (int b = 0; b < blocks; ++b) {
    layout.BlockTypes.Emplace()->Value = BlockType::Ground;
    layout.PropRules.Emplace();
    CPSDLBlock& block = *layout.Blocks.Emplace();
    const int a = (b / kBlockColumns) * stride + b % kBlockColumns;
    const auto v = [](int i) { return static_cast<std::uint16_t>(i); };
    block.Attributes.Add(MakeAttribute(AttributeId::Texture));
    static_cast<CAttribute_0050_51&>(*block.Attributes.Last()).SetTextureIndex(0);
    block.Attributes.Add(MakeAttribute(AttributeId::IntersectionSurface));
    for (int corner : {a, a + stride, a + stride + 1, a + 1}) {
      block.Perimeters.Emplace(v(corner), kNoNeighbour);
      block.Attributes.Last()->AddRef(v(corner));
    }
  }
  layout.SaveToFile(path);
}

void WriteObjects(const AnsiString& path, int objects, int blocks) {
  CInst inst;
  for (int i = 0; i < objects; ++i) {
    auto entry = std::make_unique<CInstSimpleComponent>();
    entry->Header.SetPackageName("model" + IntToStr(i % kPackages));
    const int block = i % blocks;
    entry->X = (block % kBlockColumns) * kBlockSide + 10;
    entry->Z = (block / kBlockColumns) * kBlockSide + 10;
    entry->Header.BlockIndex = static_cast<std::uint16_t>(block + 1);
    inst.Add(std::move(entry));
  }
  inst.SaveToFile(path);
}

// A data folder with one city of `blocks` blocks and `objects` objects.
class TCity {
 public:
  TCity(int blocks, int objects) {
    ForceDirectories(dir_ / "city");
    ForceDirectories(dir_ / "geometry");
    for (int p = 0; p < kPackages; ++p)
      WritePackage(dir_ / ("geometry/model" + IntToStr(p) + ".pkg"));
    WriteLayout(dir_ / "city/town.psdl", blocks);
    WriteObjects(dir_ / "city/town.inst", objects, blocks);
  }
  AnsiString PSDL() const { return dir_ / "city/town.psdl"; }

 private:
  test::TempDir dir_;
};

// The largest resident size of the process so far, where the system reports it.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

using bench::SWindows;
using bench::Windows;

// File, Open PSDL, the city loader answered with its objects and without textures.
void OpenCity(SWindows& w, const AnsiString& psdl) {
  w.dialogs.files.push_back(psdl);
  test::WhenShown(*FrmThingsToLoad, [] {
    FrmThingsToLoad->findChild<QAbstractButton*>("cbLoadTextures")->setChecked(false);
    FrmThingsToLoad->findChild<QPushButton*>("btnOk")->click();
  });
  Frm3D->findChild<QAction*>("miOpenPSDL")->trigger();
}

void BM_OpenCity(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const int objects = 2 * blocks;
  const TCity city(blocks, objects);
  SWindows& w = Windows();
  for (auto _ : state) OpenCity(w, city.PSDL());
  if (Frm3D->InstScene.Meshes.Count() != objects || !w.dialogs.messages.empty())
    state.SkipWithError("the city did not open whole");
  state.counters["blocks"] = blocks;
  state.counters["objects"] = objects;
  state.counters["peak MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenCity)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HideAllObjects(benchmark::State& state) {
  const TCity city(5000, 10000);
  SWindows& w = Windows();
  OpenCity(w, city.PSDL());
  auto* panel = Frm3D->findChild<TOpenGLAPPanel*>("pnlOpenGL");
  auto* hideAll = Frm3D->findChild<QPushButton*>("btnINSTHideAll");
  auto* showAll = Frm3D->findChild<QPushButton*>("btnINSTShowAll");
  const std::function<void()> paint = panel->OnPaint;
  int paints = 0;
  panel->OnPaint = [&] {
    ++paints;
    paint();
  };
  QApplication::processEvents();
  int clicks = 0;
  paints = 0;
  for (auto _ : state) {
    (clicks % 2 == 0 ? hideAll : showAll)->click();
    QApplication::processEvents();
    ++clicks;
  }
  panel->OnPaint = paint;
  state.counters["paints per click"] = static_cast<double>(paints) / clicks;
}
BENCHMARK(BM_HideAllObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

int main(int argc, char** argv) { return quenby::bench::RunWindowBenchmarks(argc, argv); }

// Editing many objects in the main window: selecting all of them, moving the selection and
// deleting it, at 2,500 and at 10,000 objects. Each command walks the layer a fixed number of
// times, so four times the objects must cost about four times as long. Needs a display (a
// virtual one will do).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "formats/instfile.h"
#include "mainwindow/forms.h"
#include "mainwindow/frm3d.h"
#include "ui/application.h"
#include "ui/listview.h"
#include "ui/openglpanel.h"
#include "windowsbench.h"

namespace quenby {
namespace {

using bench::SWindows;
using bench::Windows;

TListView& Objects() { return *Frm3D->findChild<TListView*>("lvInsts"); }

// The objects layer holds `count` objects of one small model in a row along X, none selected.
void FillObjects(int count) {
  TFrm3D& form = *Frm3D;
  form.Inst.Clear();
  form.InstScene.Meshes.Clear();
  Objects().BeginUpdate();
  Objects().Truncate(0);
  Objects().EndUpdate();
  ResetLayerFlags(form.InstSelected, form.InstVisible, count);
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_unique<CInstSimpleComponent>();
    entry->Header.SetPackageName("lamp");
    entry->X = static_cast<float>(i);
    form.Inst.Add(std::move(entry));
    CMesh* mesh = form.InstScene.Meshes.Emplace("H (lamp)");
    for (int v = 0; v < 3; ++v) mesh->Vertices().Emplace(static_cast<float>(v), 0.0f, 0.0f);
    mesh->Faces.Emplace(0, 1, 2);
    mesh->Transformation.SetPosition(static_cast<float>(i), 0, 0);
  }
  form.RefreshObjectLists();
}

void Deselect() {
  Objects().BeginUpdate();
  Objects().DeselectAll();
  Objects().EndUpdate();
  FillFlags(Frm3D->InstSelected, 0);
}

void Choose(const char* item) { Frm3D->findChild<QAction*>(item)->trigger(); }

void Count(benchmark::State& state, int objects) {
  state.counters["objects"] = objects;
  if (Frm3D->Inst.Count() != Frm3D->InstScene.Meshes.Count() ||
      Objects().Count() != Frm3D->Inst.Count())
    state.SkipWithError("the layer went out of step");
}

void BM_SelectAllObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Windows();
  FillObjects(objects);
  for (auto _ : state) {
    state.PauseTiming();
    Deselect();
    state.ResumeTiming();
    Choose("miSelectAll");
  }
  if (Objects().SelCount() != objects) state.SkipWithError("not all were selected");
  Count(state, objects);
}
BENCHMARK(BM_SelectAllObjects)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MoveSelectedObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Windows();
  FillObjects(objects);
  Choose("miSelectAll");
  Frm3D->findChild<QLineEdit*>("edtDX")->setText("1");
  auto* move = Frm3D->findChild<QPushButton*>("btnMove");
  for (auto _ : state) move->click();
  Count(state, objects);
}
BENCHMARK(BM_MoveSelectedObjects)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeleteSelectedObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  SWindows& w = Windows();
  for (auto _ : state) {
    state.PauseTiming();
    FillObjects(objects);
    // Every other object: the rows to remove are scattered over the whole list.
    Objects().BeginUpdate();
    for (int i = 0; i < objects; i += 2) Objects().SetSelected(i, true);
    Objects().EndUpdate();
    w.dialogs.answers = {TModalResult::Yes};
    state.ResumeTiming();
    Choose("miDelete");
  }
  if (Frm3D->Inst.Count() != objects / 2) state.SkipWithError("the wrong objects went");
  Count(state, objects / 2);
}
BENCHMARK(BM_DeleteSelectedObjects)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

int main(int argc, char** argv) { return quenby::bench::RunWindowBenchmarks(argc, argv); }

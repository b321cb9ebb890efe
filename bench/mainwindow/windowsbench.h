// The program's windows for the benchmarks that work in the main window: made once, shown at
// the size the window tests use, with scripted boxes, and destroyed by the benchmark's main
// while the application object still exists.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "mainwindow/forms.h"
#include "mainwindow/frm3d.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/openglpanel.h"

namespace quenby::bench {

struct SWindows {
  test::ScriptedDialogs dialogs;
  TQuenbyForms forms;
  SWindows() {
    Frm3D->resize(1100, 760);
    Frm3D->show();
    auto* panel = Frm3D->findChild<TOpenGLAPPanel*>("pnlOpenGL");
    for (int i = 0; i < 100 && !panel->isValid(); ++i) QApplication::processEvents();
  }
};

inline std::unique_ptr<SWindows>& WindowsHolder() {
  static std::unique_ptr<SWindows> windows;
  return windows;
}

// Made on first use.
inline SWindows& Windows() {
  if (!WindowsHolder()) WindowsHolder() = std::make_unique<SWindows>();
  return *WindowsHolder();
}

// The benchmark program's main: the application object around the benchmarks.
inline int RunWindowBenchmarks(int argc, char** argv) {
  TQuenbyApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  WindowsHolder().reset();
  return 0;
}

}  // namespace quenby::bench

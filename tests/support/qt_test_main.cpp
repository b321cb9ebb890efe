// Window tests need the application object and a display (Xvfb in the test script). Tests
// that expect boxes install scripted dialogs over the Qt ones.
#include <gtest/gtest.h>

#include "ui/application.h"

// Qt and the OpenGL driver keep allocations for the life of the process, some in driver
// modules that are unloaded before the leak check runs; window tests check no leaks of their own.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  quenby::TQuenbyApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

// Tells whether an object list differs from an earlier copy by exactly one object moved by a
// given offset, every other entry and every name staying as it was. The program test drives the
// main window to move one object and save the list, then hands both files to this check.
// Usage: check_moved_object <before.inst> <after.inst> <dx> <dy> <dz>
// Exit 0 when the move is found, 1 with the reason on the error stream otherwise.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/instfile.h"

namespace {

using namespace quenby;

// A typed offset lands in the file through float sums: a little more room than the equality
// tolerance of the list itself.
constexpr float kMoveTolerance = 0.001f;

struct SPlacement {
  float X, Y, Z;
  float AxisX, AxisZ;
};

SPlacement PlacementOf(const CInstComponent& entry) {
  if (entry.IsSimple()) {
    const auto& simple = static_cast<const CInstSimpleComponent&>(entry);
    return {simple.X, simple.Y, simple.Z, simple.AxisX, simple.AxisZ};
  }
  const auto& frame = static_cast<const CInstCoordinateComponent&>(entry);
  return {frame.Origin.x, frame.Origin.y, frame.Origin.z, frame.XAxis.x, frame.XAxis.z};
}

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

bool Load(const char* file, CInst& list) {
  if (list.LoadFromFile(file) < 0 || !list.ReadWhole()) {
    std::fprintf(stderr, "%s is not a whole object list\n", file);
    return false;
  }
  return true;
}

int Check(const char* beforeFile, const char* afterFile, float dx, float dy, float dz) {
  CInst before;
  CInst after;
  if (!Load(beforeFile, before) || !Load(afterFile, after)) return 1;
  if (before.Count() != after.Count() || before.Count() == 0) {
    std::fprintf(stderr, "%d objects before, %d after\n", before.Count(), after.Count());
    return 1;
  }
  int moved = -1;
  for (int i = 0; i < before.Count(); ++i) {
    const CInstComponent& was = *before.Get(i);
    const CInstComponent& is = *after.Get(i);
    if (was.Header.PackageName() != is.Header.PackageName() || was.IsSimple() != is.IsSimple()) {
      std::fprintf(stderr, "object %d changed its model or kind\n", i);
      return 1;
    }
    const SPlacement a = PlacementOf(was);
    const SPlacement b = PlacementOf(is);
    if (!Near(a.AxisX, b.AxisX, kMoveTolerance) || !Near(a.AxisZ, b.AxisZ, kMoveTolerance)) {
      std::fprintf(stderr, "object %d (%s) turned or scaled\n", i, is.Header.PackageName().c_str());
      return 1;
    }
    const bool same = Near(a.X, b.X, kInstTolerance) && Near(a.Y, b.Y, kInstTolerance) &&
                      Near(a.Z, b.Z, kInstTolerance);
    if (same) continue;
    const bool byOffset = Near(b.X - a.X, dx, kMoveTolerance) &&
                          Near(b.Y - a.Y, dy, kMoveTolerance) &&
                          Near(b.Z - a.Z, dz, kMoveTolerance);
    if (!byOffset || moved >= 0) {
      std::fprintf(stderr, "object %d (%s) went from (%g, %g, %g) to (%g, %g, %g)\n", i,
                   is.Header.PackageName().c_str(), a.X, a.Y, a.Z, b.X, b.Y, b.Z);
      return 1;
    }
    moved = i;
  }
  if (moved < 0) {
    std::fprintf(stderr, "no object moved\n");
    return 1;
  }
  std::printf("object %d (%s) moved by (%g, %g, %g)\n", moved,
              after.Get(moved)->Header.PackageName().c_str(), dx, dy, dz);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "Usage: check_moved_object <before.inst> <after.inst> <dx> <dy> <dz>\n");
    return 2;
  }
  return Check(argv[1], argv[2], std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr),
               std::strtof(argv[5], nullptr));
}

// Compiling a route map from a generated grid town: n x n intersections joined by roads of
// several sections. The two sizes differ four times in intersections and roads; the block
// tables, which list every road once per block, grow with their square.
#include <benchmark/benchmark.h>

#include <string>

#include "builder/genbai.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr int kSectionsPerRoad = 6;
constexpr float kSpacing = 60;
constexpr float kHalfRoad = 6;
constexpr float kSidewalk = 3;

std::string Number(float value) { return FormatFixed(value, 2); }

std::string Point(float x, float y, float z) {
  return Number(x) + " " + Number(y) + " " + Number(z);
}

// A road from intersection `from` to `to` (numbers from 1) along x or z.
std::string RoadText(int number, int block, int from, int to, float x0, float z0, bool alongX) {
  std::string text = "Road " + std::to_string(number) + " {\r\n";
  text += "  Blocks: 1 " + std::to_string(block) + "\r\n  Settings: 0 0.0 15.0\r\n";
  for (const char* side : {"Right", "Left"}) {
    text += std::string("  ") + side + "Lanes: 1\r\n  " + side + "Trams: 0\r\n  " + side +
            "Trains: 0\r\n  " + side + "Unknown0: 1\r\n  " + side + "Unknown1: 0\r\n";
  }
  text += "  EndIntersection: " + std::to_string(to) + "\r\n  EndSettings: 52685 1 0\r\n";
  text += "  EndTrafficLight: 0 0 0\r\n  0 0 0\r\n";
  text += "  StartIntersection: " + std::to_string(from) + "\r\n  StartSettings: 52685 1 0\r\n";
  text += "  StartTrafficLight: 0 0 0\r\n  0 0 0\r\n";
  text += "  Sections: " + std::to_string(kSectionsPerRoad) + "\r\n";
  for (int s = 0; s < kSectionsPerRoad; ++s) {
    const float along = 2 * kHalfRoad + s * (kSpacing - 4 * kHalfRoad) / (kSectionsPerRoad - 1);
    for (const float across :
         {-kHalfRoad - kSidewalk, -kHalfRoad, kHalfRoad, kHalfRoad + kSidewalk}) {
      const float y = (across == -kHalfRoad || across == kHalfRoad) ? 0.0f : 0.2f;
      text += "    " +
              (alongX ? Point(x0 + along, y, z0 + across) : Point(x0 - across, y, z0 + along)) +
              "\r\n";
    }
  }
  return text + "}\r\n\r\n";
}

// The text of an n x n grid town, in the form of the street layout's export.
std::string GridTown(int n) {
  std::string roads;
  int roadCount = 0;
  const auto at = [n](int row, int column) { return row * n + column + 1; };
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      const float x = column * kSpacing;
      const float z = row * kSpacing;
      if (column + 1 < n) {
        ++roadCount;
        roads += RoadText(roadCount, n * n + roadCount, at(row, column), at(row, column + 1), x, z,
                          true);
      }
      if (row + 1 < n) {
        ++roadCount;
        roads += RoadText(roadCount, n * n + roadCount, at(row, column), at(row + 1, column), x, z,
                          false);
      }
    }
  }
  std::string intersections;
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      intersections += "Intersection " + std::to_string(at(row, column)) +
                       " {\r\n  Block: " + std::to_string(at(row, column)) +
                       "\r\n  Center: " + Point(column * kSpacing, 0, row * kSpacing) +
                       "\r\n  Roads: 0\r\n}\r\n\r\n";
    }
  }
  return "nRoads: " + std::to_string(roadCount) + "\r\nnIntersections: " + std::to_string(n * n) +
         "\r\nnBlocks: " + std::to_string(n * n + roadCount) + "\r\n\r\n" + roads + intersections;
}

void BM_CompileGridTown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  test::TempDir dir;
  const AnsiString input = dir / "grid_bai.txt";
  const AnsiString output = dir / "grid.bai";
  const AnsiString log = dir / "grid_log.txt";
  test::WriteText(input, GridTown(n));
  for (auto _ : state) {
    if (!GenerateBai(input, output, log)) state.SkipWithError("the grid town did not compile");
  }
  state.counters["intersections"] = n * n;
  state.counters["routeMapBytes"] = static_cast<double>(FileSizeOf(output));
}

// 256 and 1024 intersections.
BENCHMARK(BM_CompileGridTown)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

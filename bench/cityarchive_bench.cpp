// Packing a city's archive streams every file through one fixed buffer: packing 1 GB needs no
// more memory than packing 10 MB, and the time grows in step with the bytes packed.
//
// "peak_growth_kB" is the most that the process's peak resident memory rose, in any run, above
// what it held before that run (Linux; absent elsewhere).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "builder/cityarchive.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "support/files.h"

namespace quenby {
namespace {

constexpr std::int64_t kMegabyte = 1024 * 1024;
constexpr std::int64_t kFileBytes = 4 * kMegabyte;

// A value of the form "VmHWM:   1234 kB" from the process's status, -1 when there is none.
long long StatusKilobytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  long long value = -1;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, std::strlen(field)) != 0) continue;
    AnsiString digits;
    for (const char* c = line + std::strlen(field); *c; ++c)
      if (*c >= '0' && *c <= '9') digits.push_back(*c);
    value = digits.empty() ? -1 : StrToInt(digits);
    break;
  }
  std::fclose(status);
  return value;
}

// Lets the peak resident memory start again from what the process holds now.
void ResetPeakMemory() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// A game folder holding `megabytes` of files of 4 MB (a smaller last one) in "geometry", with a
// street layout in "city".
struct SGameOfSize {
  explicit SGameOfSize(std::int64_t megabytes) {
    ForceDirectories(dir / "geometry");
    ForceDirectories(dir / "city");
    test::WriteText(dir / "city/town.psdl", "PSD0");
    std::vector<char> block(static_cast<std::size_t>(kFileBytes));
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
    for (std::int64_t left = megabytes * kMegabyte, n = 0; left > 0; left -= kFileBytes, ++n) {
      TFileStream file(dir / ("geometry/object" + IntToStr(n) + ".pkg"), TOpenMode::Create);
      const int size = static_cast<int>(std::min(left, kFileBytes));
      file.Write(block.data(), size);
      bytes += size;
    }
  }
  test::TempDir dir;
  test::TempDir out;
  std::int64_t bytes = 0;
};

void BM_PackCityArchive(benchmark::State& state) {
  const SGameOfSize game(state.range(0));
  const bool stop = false;
  long long growth = -1;  // the most of any run
  for (auto _ : state) {
    ResetPeakMemory();
    const long long before = StatusKilobytes("VmRSS:");
    TZipForge zip;
    if (!PackCityArchive(zip, game.dir.Path(), game.out / "town.ar", nullptr, stop))
      state.SkipWithError("the packing stopped");
    const long long peak = StatusKilobytes("VmHWM:");
    if (before >= 0 && peak >= 0) growth = std::max(growth, peak - before);
  }
  if (growth >= 0) state.counters["peak_growth_kB"] = static_cast<double>(growth);
  state.SetBytesProcessed(state.iterations() * game.bytes);
}
BENCHMARK(BM_PackCityArchive)->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quenby

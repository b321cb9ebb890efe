// Writes the sample town as a game folder and builds its city there (support/samplecity.h).
// Usage: make_sample_city <folder>. A second run builds the city again over the first.
#include <cstdio>

#include "platform/exceptions.h"
#include "support/samplecity.h"

namespace {

struct PrintedProgress : quenby::IProgress {
  void SetText(const quenby::AnsiString& text) override { std::printf("%s\n", text.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_sample_city <folder>\n");
    return 2;
  }
  try {
    PrintedProgress progress;
    const quenby::SCityBuildResult result =
        quenby::test::BuildSampleCity(argv[1], quenby::test::kSampleTownSize, &progress);
    std::printf("%s\n", quenby::CityBuildSummary(result).c_str());
    return result.Succeeded() ? 0 : 1;
  } catch (const quenby::Exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

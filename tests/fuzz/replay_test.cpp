// Every input the fuzzer once broke a reader or the city build with, kept in
// cases/<target>/<case>, run again through its target: a case passes when the target reads or
// refuses it the way the tool kit's callers expect, without a crash, a foreign exception or a
// fault the sanitizers see.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "fuzz/fuzztargets.h"
#include "support/files.h"

namespace quenby::fuzz {

// Test names and failures show the target by its name.
void PrintTo(const SFuzzTarget& target, std::ostream* out) { *out << target.Name; }

namespace {

namespace fs = std::filesystem;

const fs::path kCases = QUENBY_FUZZ_CASES;

class FuzzCases : public testing::TestWithParam<SFuzzTarget> {};

TEST_P(FuzzCases, ReadsOrRefusesEveryKeptCaseAndAnEmptyFile) {
  RunFuzzTarget(GetParam(), {});
  const fs::path folder = kCases / GetParam().Name;
  if (!fs::is_directory(folder)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const test::Bytes bytes = test::ReadBytes(entry.path().string());
    RunFuzzTarget(GetParam(), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCases,
                         testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A case in a folder that names no target would never run.
TEST(FuzzCaseFolders, EachNamesATarget) {
  if (!fs::is_directory(kCases)) return;
  for (const auto& entry : fs::directory_iterator(kCases))
    EXPECT_NE(FindFuzzTarget(entry.path().filename().string()), nullptr)
        << entry.path().filename().string();
}

}  // namespace
}  // namespace quenby::fuzz

// The fuzzer's entry: one program for every target, the target named by the environment
// variable QUENBY_FUZZ_TARGET (the names are those of fuzztargets.cpp).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzztargets.h"

namespace {

const quenby::fuzz::SFuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("QUENBY_FUZZ_TARGET");
  target = name ? quenby::fuzz::FindFuzzTarget(name) : nullptr;
  if (target) return 0;
  std::fprintf(stderr, "Set QUENBY_FUZZ_TARGET to one of:");
  for (const auto& t : quenby::fuzz::FuzzTargets()) std::fprintf(stderr, " %s", t.Name);
  std::fprintf(stderr, "\n");
  std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quenby::fuzz::RunFuzzTarget(*target, {data, size});
  return 0;
}

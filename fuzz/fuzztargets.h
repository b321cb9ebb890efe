// The fuzz targets: every reader of the tool kit, and the generators of a city build, each fed
// the raw bytes of one file. The fuzzer runs one target by name; the replay test runs every kept
// case through its target, so that a fault once mended stays mended.
//
// A target returns when the input was read or refused the way the reader's callers expect: a
// false or empty answer, or an exception of the tool kit's own family. Anything else (another
// exception, a memory fault, a hang, a runaway allocation) is a fault of the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quenby::fuzz {

using TFuzzBytes = std::span<const std::uint8_t>;

struct SFuzzTarget {
  const char* Name;
  void (*Run)(TFuzzBytes bytes);
};

// Every target, in a fixed order.
std::span<const SFuzzTarget> FuzzTargets();
// The target of that name; null when none.
const SFuzzTarget* FindFuzzTarget(std::string_view name);

// Runs the target on `bytes`, taking the tool kit's own exceptions as a refused input. Message
// boxes are answered quietly for the whole process from the first call on.
void RunFuzzTarget(const SFuzzTarget& target, TFuzzBytes bytes);

}  // namespace quenby::fuzz

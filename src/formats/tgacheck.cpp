/*
 * Reads the first 18 bytes of a file and answers with one text: the pass value or the first
 * problem found. The table of field rules is walked first, then width and height are tested for
 * powers of two. Each test gets its number through FieldValue, so byte order is handled in one
 * place. The file is closed before anything is judged.
 */
#include "formats/tgacheck.h"

#include <array>
#include <cstdint>
#include <utility>

#include "platform/files.h"

namespace quenby {

namespace {

constexpr int kHeaderBytes = 18;
constexpr int kWidthOffset = 12;
constexpr int kHeightOffset = 14;

// A header field that must hold one of at most two values.
struct SFieldRule {
  const char* label;
  int offset;
  int size;  // 1 or 2 bytes
  // A rule with one value leaves the second element zero-filled, so {2} is stored as {2, 0}.
  // allowedCount keeps that filler from matching; without it an image type of 0 would pass.
  std::array<unsigned, 2> allowed;
  int allowedCount;
  const char* expectation;
};

// In the order they are tested.
constexpr SFieldRule kFieldRules[] = {
    {"Offset:", 0, 1, {0}, 1, " should be 0"},
    {"CMapStart:", 3, 2, {0}, 1, " should be 0"},
    {"CMapLength:", 5, 2, {0}, 1, " should be 0"},
    {"HOffset:", 8, 2, {0}, 1, " should be 0"},
    {"VOffset:", 10, 2, {0}, 1, " should be 0"},
    {"Flags:", 17, 1, {0, 8}, 2, " should be 0 or 8"},
    {"ImageType:", 2, 1, {2}, 1, " should be 2"},
    {"BitsPerPixels:", 16, 1, {24, 32}, 2, " should be 24 or 32"},
};

unsigned FieldValue(const std::uint8_t* header, int offset, int size) {
  // Two-byte fields are low byte first: 0x80, 0x02 gives 128 + 512 = 640.
  return size == 1 ? header[offset] : header[offset] | (header[offset + 1] << 8);
}

bool Allowed(const SFieldRule& rule, unsigned value) {
  for (int i = 0; i < rule.allowedCount; ++i)
    if (rule.allowed[i] == value) return true;
  return false;
}

// Empty when `side` is a power of two; else the label with the side's odd factor.
AnsiString SideProblem(const char* label, unsigned side) {
  // Zero has to leave here, since 0 halves to 0 forever and the loop below would not end.
  if (side == 0) return AnsiString(label) + "0 should be a power of two";
  while (side % 2 == 0) side /= 2;
  return side == 1 ? AnsiString() : label + IntToStr(side);
}

}  // namespace

AnsiString CheckTGAHeader(const AnsiString& fileName) {
  std::uint8_t header[kHeaderBytes];
  const int handle = FileOpen(fileName, TOpenMode::Read);
  if (handle < 0) return "File: cannot be opened";
  const int got = FileRead(handle, header, kHeaderBytes);
  FileClose(handle);
  // A failed read gives a negative count, which is reported as 0 bytes.
  if (got != kHeaderBytes)
    return "Header:" + IntToStr(got < 0 ? 0 : got) + " bytes should be " + IntToStr(kHeaderBytes);

  // Table order decides which problem is named when a header breaks several rules.
  for (const SFieldRule& rule : kFieldRules) {
    const unsigned value = FieldValue(header, rule.offset, rule.size);
    if (!Allowed(rule, value)) return rule.label + IntToStr(value) + rule.expectation;
  }
  for (const auto& [label, offset] :
       {std::pair{"Width:", kWidthOffset}, std::pair{"Height:", kHeightOffset}}) {
    AnsiString problem = SideProblem(label, FieldValue(header, offset, 2));
    if (!problem.empty()) return problem;
  }
  return kTGAHeaderPasses;
}

}  // namespace quenby

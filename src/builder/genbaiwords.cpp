/*
 * Cuts the road-network text into words and numbers with one cursor, at_, that both kinds of read
 * share. White space before a value is skipped, and a number ends at the first character that does
 * not fit it, so "3}" gives 3 and then the word "}". The first read that fails sets ended_, and
 * every later read then fails at once, which lets a caller run out of its loops and check
 * afterwards.
 */
#include "builder/genbaiwords.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/numbers.h"

namespace quenby {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void CBaiWords::SkipSpace() {
  while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
}

bool CBaiWords::Fail() {
  ended_ = true;
  return false;
}

bool CBaiWords::Word(std::string_view& word) {
  if (ended_) return false;
  SkipSpace();
  const std::size_t start = at_;
  while (at_ < text_.size() && !IsSpace(text_[at_])) ++at_;
  // White space is already skipped, so an empty word means that the text is used up.
  if (at_ == start) return Fail();
  word = text_.substr(start, at_ - start);
  return true;
}

bool CBaiWords::Integer(std::int64_t& value, std::int64_t lowest, std::int64_t highest) {
  if (ended_) return false;
  SkipSpace();
  std::size_t end = at_;
  const bool negative = end < text_.size() && text_[end] == '-';
  if (end < text_.size() && (text_[end] == '+' || negative)) ++end;
  const std::size_t digits = end;
  while (end < text_.size() && IsDigit(text_[end])) ++end;
  if (end == digits) return Fail();
  // The digits alone, so that a 64-bit overflow of a long run of digits fails too.
  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text_.data() + digits, text_.data() + end, magnitude);
  // The limit of 2^62 keeps the cast and the negation below inside the signed 64-bit range.
  if (result.ec != std::errc() || magnitude > std::uint64_t{1} << 62) return Fail();
  const std::int64_t number =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (number < lowest || number > highest) return Fail();
  // Cursor and value change only on success: for a 16-bit field, 65536 ends the text and leaves
  // both as they were.
  at_ = end;
  value = number;
  return true;
}

bool CBaiWords::Number(std::uint16_t& value) {
  std::int64_t number = 0;
  if (!Integer(number, 0, std::numeric_limits<std::uint16_t>::max())) return false;
  value = static_cast<std::uint16_t>(number);
  return true;
}

bool CBaiWords::Number(std::uint32_t& value) {
  std::int64_t number = 0;
  if (!Integer(number, 0, std::numeric_limits<std::uint32_t>::max())) return false;
  value = static_cast<std::uint32_t>(number);
  return true;
}

bool CBaiWords::Number(std::int32_t& value) {
  std::int64_t number = 0;
  if (!Integer(number, std::numeric_limits<std::int32_t>::min(),
               std::numeric_limits<std::int32_t>::max()))
    return false;
  value = static_cast<std::int32_t>(number);
  return true;
}

bool CBaiWords::Number(float& value) {
  if (ended_) return false;
  SkipSpace();
  // [sign] digits [. digits] [e [sign] digits], with a digit somewhere in the mantissa.
  std::size_t end = at_;
  const auto digitsFrom = [&](std::size_t from) {
    while (from < text_.size() && IsDigit(text_[from])) ++from;
    return from;
  };
  if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
  const std::size_t mantissa = end;
  end = digitsFrom(end);
  bool sawDigit = end > mantissa;
  if (end < text_.size() && text_[end] == '.') {
    const std::size_t fraction = end + 1;
    end = digitsFrom(fraction);
    sawDigit = sawDigit || end > fraction;
  }
  if (!sawDigit) return Fail();
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = digitsFrom(exponent);
    // An "e" without digits stays outside the number: "1e+" reads as 1, and "e+" is left for the
    // next read.
    if (exponentEnd > exponent) end = exponentEnd;
  }
  double number = 0;
  // The range is tested on the double, before it is narrowed: 1e39 fails here, where the cast to
  // float would be undefined.
  if (!TryParseFileFloat(text_.substr(at_, end - at_), number) ||
      std::fabs(number) > std::numeric_limits<float>::max())
    return Fail();
  at_ = end;
  value = static_cast<float>(number);
  return true;
}

}  // namespace quenby

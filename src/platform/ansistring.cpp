/*
 * Searches, compares, trims, replaces and formats text byte by byte, without consulting a locale.
 * Arguments are taken as views and changed text comes back as a new string, so no input is
 * modified. The letter mappers and the blank test at the top hold the character rules that the
 * case, comparison and trimming functions share.
 */
#include "platform/ansistring.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quenby {

namespace {

char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
// trimmed as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

int Pos(std::string_view sub, std::string_view text) {
  // find would report an empty text at offset 0, which would come out as position 1.
  if (sub.empty()) return 0;
  const auto at = text.find(sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool Contains(std::string_view text, std::string_view sub) { return Pos(sub, text) > 0; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr shortens the count to what is there, so a text shorter than the prefix compares
  // unequal. An empty prefix matches.
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test must come first: the unsigned subtraction would wrap and substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

AnsiString LowerCase(std::string_view text) {
  AnsiString out(text);
  std::transform(out.begin(), out.end(), out.begin(), LowerChar);
  return out;
}

AnsiString UpperCase(std::string_view text) {
  AnsiString out(text);
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many bytes from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerChar(x) == LowerChar(y);
         });
}

AnsiString TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return AnsiString(text.substr(i));
}

AnsiString TrimRight(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return AnsiString(text.substr(0, n));
}

AnsiString Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

AnsiString ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` is found at every start without moving it on, so the loop would never end.
  if (from.empty()) return AnsiString(text);
  AnsiString out;
  std::size_t start = 0;
  // The search goes on behind each match in the source, so inserted text is not searched again:
  // "aaa" with "aa" to "b" gives "ba".
  for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    out.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

AnsiString ReplaceChar(std::string_view text, char from, char to) {
  AnsiString out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

AnsiString IntToStr(long long value) {
  char buf[32];
  // The buffer holds any 64-bit value with its sign. to_chars writes no closing zero, so the
  // length comes from res.ptr.
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return AnsiString(buf, res.ptr);
}

AnsiString IntToHex(unsigned long long value, int digits) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, 16);
  AnsiString hex = UpperCase(std::string_view(buf, res.ptr - buf));
  // Compared as int so that a negative `digits` pads nothing. 255 with 4 digits gives "00FF";
  // longer numbers are not cut.
  if (static_cast<int>(hex.size()) < digits) hex.insert(0, digits - hex.size(), '0');
  return hex;
}

AnsiString FixedFieldToString(const char* field, std::size_t size) {
  // A field filled to its last byte has no zero; the search is bounded and all `size` bytes are
  // taken.
  const void* zero = std::memchr(field, 0, size);
  return AnsiString(field, zero ? static_cast<const char*>(zero) - field : size);
}

}  // namespace quenby

// 8-bit text. Bytes read from a game file pass unchanged to the file written back, so text is
// kept as plain bytes and never reinterpreted in any encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quenby {

using AnsiString = std::string;

// 1-based position of `sub` in `text`, 0 when absent. An empty `sub` is contained nowhere.
int Pos(std::string_view sub, std::string_view text);
// True when `text` holds `sub`; an empty `sub` is contained nowhere.
bool Contains(std::string_view text, std::string_view sub);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// ASCII letter case only: other bytes stay as they are.
AnsiString LowerCase(std::string_view text);
AnsiString UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// Blanks and control characters (bytes up to 32) are trimmed.
AnsiString Trim(std::string_view text);
AnsiString TrimLeft(std::string_view text);
AnsiString TrimRight(std::string_view text);

AnsiString ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
AnsiString ReplaceChar(std::string_view text, char from, char to);

AnsiString IntToStr(long long value);
// Upper-case hexadecimal, padded with zeros to at least `digits` characters.
AnsiString IntToHex(unsigned long long value, int digits);

// Text of a fixed-size, zero-padded name field: at most `size` bytes, up to the first zero.
AnsiString FixedFieldToString(const char* field, std::size_t size);

}  // namespace quenby

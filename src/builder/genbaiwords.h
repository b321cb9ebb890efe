// The words and numbers of a road-network text, read the way the compiler has always read
// them: words are separated by white space (blanks, tabs, line ends); a number is taken from
// the characters right after the previous word or number, so "12abc" is the number 12 and then
// the word "abc". Floats use '.' and may have an exponent, whatever the user's locale.
//
// The first read that fails (the end of the text, or a number that is not one: "1,5" gives 1
// and then fails on ",5") ends the text: every later read fails too.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenby {

class CBaiWords {
 public:
  explicit CBaiWords(std::string_view text) : text_(text) {}

  bool Word(std::string_view& word);
  // Unsigned numbers refuse a sign of '-' and values beyond their width.
  bool Number(std::uint16_t& value);
  bool Number(std::uint32_t& value);
  bool Number(std::int32_t& value);
  // Refuses values beyond the range of a float.
  bool Number(float& value);

  // True once a read has failed.
  bool Ended() const { return ended_; }

 private:
  bool Integer(std::int64_t& value, std::int64_t lowest, std::int64_t highest);
  void SkipSpace();
  bool Fail();

  std::string_view text_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

}  // namespace quenby

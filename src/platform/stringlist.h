// A list of text lines. Files are read with CR LF, LF or CR line ends and always written with
// CR LF, the form the game's text files have, on every system.
#pragma once

#include <vector>

#include "platform/ansistring.h"

namespace quenby {

class TStringList {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<AnsiString> lines) : lines_(lines) {}

  int Count() const { return static_cast<int>(lines_.size()); }
  // A bad index raises EListError.
  const AnsiString& operator[](int index) const;
  AnsiString& operator[](int index);
  void Add(const AnsiString& line) { lines_.push_back(line); }
  void Insert(int index, const AnsiString& line);
  void Delete(int index);
  void Clear() { lines_.clear(); }
  void AddStrings(const TStringList& other);
  // First line equal to `text` ignoring letter case; -1 when none.
  int IndexOf(std::string_view text) const;

  // Every line followed by CR LF.
  AnsiString Text() const;
  void SetText(std::string_view text);
  // Splits on runs of blanks and `delimiter`; double quotes group words that hold blanks.
  void SetDelimitedText(std::string_view text, char delimiter = ' ');

  // Raises EFOpenError when the file cannot be read.
  void LoadFromFile(const AnsiString& path);
  // Writes beside the file and replaces it on success; raises EFCreateError otherwise, leaving
  // the old file.
  void SaveToFile(const AnsiString& path) const;

  const std::vector<AnsiString>& Lines() const { return lines_; }
  std::vector<AnsiString>::const_iterator begin() const { return lines_.begin(); }
  std::vector<AnsiString>::const_iterator end() const { return lines_.end(); }

 private:
  void Check(int index) const;
  std::vector<AnsiString> lines_;
};

}  // namespace quenby

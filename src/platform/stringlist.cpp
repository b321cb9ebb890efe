/*
 * Holds lines in a vector and converts them from and to one block of text. Loading reads the whole
 * file and hands it to SetText; saving builds the whole text first and writes it through a
 * TSaveFile.
 */
#include "platform/stringlist.h"

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/savefile.h"

namespace quenby {

void TStringList::Check(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

const AnsiString& TStringList::operator[](int index) const {
  Check(index);
  return lines_[index];
}

AnsiString& TStringList::operator[](int index) {
  Check(index);
  return lines_[index];
}

void TStringList::Insert(int index, const AnsiString& line) {
  // An index equal to Count() is accepted here, unlike in Check, and appends the line.
  if (index < 0 || index > Count())
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
  lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index) {
  Check(index);
  lines_.erase(lines_.begin() + index);
}

void TStringList::AddStrings(const TStringList& other) {
  lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
}

int TStringList::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(lines_[i], text)) return i;
  return -1;
}

AnsiString TStringList::Text() const {
  AnsiString text;
  for (const auto& line : lines_) text.append(line).append("\r\n");
  return text;
}

void TStringList::SetText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines_.emplace_back(text.substr(start, i - start));
    // CR LF is one line end: in "a\r\nb" the CR at 1 moves i to 3, so no empty line appears
    // between "a" and "b".
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Text after the last line end is a line of its own, but "a\r\n" gives just "a", with no empty
  // line behind it.
  if (start < text.size()) lines_.emplace_back(text.substr(start));
}

void TStringList::SetDelimitedText(std::string_view text, char delimiter) {
  lines_.clear();
  auto separates = [delimiter](char c) {
    // The cast keeps bytes from 128 up, negative where char is signed, from counting as blanks.
    return c == delimiter || static_cast<unsigned char>(c) <= ' ';
  };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separates(text[i])) ++i;
    if (i >= text.size()) break;
    AnsiString word;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          // A doubled quote inside quotes stands for one quote and does not end the group. Without
          // a closing quote the word runs to the end of the text.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            word.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word.push_back(text[i++]);
      }
    }
    while (i < text.size() && !separates(text[i])) word.push_back(text[i++]);
    // A pair of quotes with nothing inside still adds an empty word.
    lines_.push_back(word);
  }
}

void TStringList::LoadFromFile(const AnsiString& path) {
  std::vector<char> bytes;
  if (!ReadWholeFile(path, bytes))
    throw EFOpenError("Cannot open file \"" + ToDisplayPath(path) + "\"");
  SetText(std::string_view(bytes.data(), bytes.size()));
}

void TStringList::SaveToFile(const AnsiString& path) const {
  TSaveFile file(path);
  file.OpenOrThrow();
  const AnsiString text = Text();
  // A short write throws before the commit, and the destructor of `file` then removes the
  // temporary file.
  if (FileWrite(file.Handle(), text.data(), static_cast<int>(text.size())) !=
      static_cast<int>(text.size()))
    throw EFCreateError("Cannot write file \"" + ToDisplayPath(path) + "\"");
  file.CommitOrThrow();
}

}  // namespace quenby

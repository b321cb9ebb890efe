/*
 * Splits a map file into two lists, the cars of its police sections and all other lines, and joins
 * them again on saving. One table, kCarWords, drives both directions of a car line, so ToText and
 * FromText cannot disagree about the order or type of the values.
 */
#include "formats/aimapfile.h"

#include "platform/exceptions.h"
#include "platform/numbers.h"

namespace quenby {

namespace {

constexpr char kPoliceHeader[] = "[Police]";

// The number values of a car line, by word index after the name.
enum class TCarField { Float, Int };
// One of the two member pointers is set in each row and the other is null; kind tells which one
// may be followed.
struct SCarWord {
  TCarField kind;
  float CPoliceItem::*number;
  std::int32_t CPoliceItem::*integer;
};
// The row order is the word order in the file, so moving a row changes the format for reading and
// writing alike.
constexpr SCarWord kCarWords[] = {
    {TCarField::Float, &CPoliceItem::X, nullptr},
    {TCarField::Float, &CPoliceItem::Y, nullptr},
    {TCarField::Float, &CPoliceItem::Z, nullptr},
    {TCarField::Float, &CPoliceItem::Angle, nullptr},
    {TCarField::Int, nullptr, &CPoliceItem::StartDist},
    {TCarField::Int, nullptr, &CPoliceItem::StartMode},
    {TCarField::Float, &CPoliceItem::StartLane, nullptr},
    {TCarField::Float, &CPoliceItem::PatrolRoute, nullptr},
};

constexpr int kCarDecimals = 6;

}  // namespace

AnsiString CPoliceItem::ToText() const {
  AnsiString line = Name + "\t";
  for (std::size_t i = 0; i < std::size(kCarWords); ++i) {
    const SCarWord& word = kCarWords[i];
    if (i > 0) line += ' ';
    line += word.kind == TCarField::Float ? FormatFixed(this->*word.number, kCarDecimals)
                                          : IntToStr(this->*word.integer);
  }
  return line;
}

void CPoliceItem::FromText(const AnsiString& line) {
  TStringList words;
  words.SetDelimitedText(ReplaceChar(line, '\t', ' '));
  if (words.Count() > 0) Name = words[0];
  // The numbers are written with '.', and read in the user's format.
  const bool decimalComma = UsesDecimalComma();
  // Word 0 is the name, so word i belongs to row i - 1: word 5 fills StartDist from row 4. Words
  // after the eighth are ignored.
  for (int i = 1; i < words.Count() && i <= static_cast<int>(std::size(kCarWords)); ++i) {
    const SCarWord& word = kCarWords[i - 1];
    // Only the number words are converted; the name was taken before and keeps its dots.
    const AnsiString text = decimalComma ? ReplaceChar(words[i], '.', ',') : words[i];
    if (word.kind == TCarField::Float)
      this->*word.number = static_cast<float>(StrToFloat(text));
    else
      this->*word.integer = StrToInt(text);
  }
}

void CAIMAP::LoadFromFile(const AnsiString& fileName) {
  // Clearing comes before the file is read, so a file that fails to load leaves the map empty.
  Clear();
  TStringList file;
  file.LoadFromFile(fileName);
  int i = 0;
  while (i < file.Count()) {
    // The whole line has to match, so a header with anything before or after it is kept as an
    // ordinary line.
    if (LowerCase(file[i]) != LowerCase(kPoliceHeader)) {
      Lines.Add(file[i++]);
      continue;
    }
    const int count = StrToInt(file[i + 1]);
    // A negative count would send the reading back over lines already read, for ever.
    if (count < 0)
      throw EConvertError("'" + file[i + 1] + "' is not a valid number of police cars");
    for (int car = 0; car < count; ++car) {
      // Raises EListError once the section runs out of lines.
      const AnsiString& carLine = file[i + 2 + car];
      // The car is parsed before it is added, so a bad line raises without leaving a half-read car
      // in the list.
      Police.Add(std::make_unique<CPoliceItem>(carLine));
    }
    // Skips the header, the count and the cars. With the header at index 5 and a count of 2, the
    // cars are at 7 and 8 and reading goes on at 9.
    i += count + 2;
  }
}

void CAIMAP::SaveToFile(const AnsiString& fileName) const {
  TStringList file;
  file.AddStrings(Lines);
  // Written even when there are no cars, with a count of 0. Cars from several sections end up in
  // this single one.
  file.Add(kPoliceHeader);
  file.Add(IntToStr(Police.Count()));
  for (const CPoliceItem* car : Police) file.Add(car->ToText());
  file.SaveToFile(fileName);
}

void CAIMAP::Clear() {
  Lines.Clear();
  Police.Clear();
}

int CAIMAP::IndexOfName(const AnsiString& name) const {
  for (int i = 0; i < Police.Count(); ++i)
    if (SameText(Police[i]->Name, name)) return i;
  return -1;
}

}  // namespace quenby

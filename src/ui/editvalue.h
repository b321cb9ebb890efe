// The value behind an edit's or a grid cell's text. An edit shows a number rounded to what the
// user reads (four decimals), while the record it came from holds more digits. A handler that
// stored the text back would round the record every time the user only passed through the
// edit, or applied a grid of which he changed one cell, and copy the rounded value to every
// other selected record. So the edit or cell keeps the exact value with the text that it
// showed for it, and handlers ask for its value: the exact one while the text is still that
// text, else the text as the user typed it (platform/shownvalue.h).
#pragma once

#include <QLineEdit>
#include <QTableWidgetItem>
#include <optional>

#include "platform/ansistring.h"
#include "platform/shownvalue.h"
#include "ui/qtext.h"

namespace quenby {

// Puts `text` into `edit` as the text of `value`, which it may round; a double holds every
// float and 32-bit integer of the files exactly.
void ShowEditValue(QLineEdit& edit, const AnsiString& text, double value);
// Puts `field` into `edit`: as the text of its exact value when it has one, else as a text
// that stands for no value.
void ShowEditValue(QLineEdit& edit, const SShownValue& field);

// The exact value that `edit` shows, while its text is the one ShowEditValue put there; none
// once the text differs (typed, or put there by other means) or no value was shown.
std::optional<double> ShownEditValue(const QLineEdit& edit);
// The edit's text with the exact value behind it, for logic apart from the window.
SShownValue EditValue(const QLineEdit& edit);

// The value of `edit`: the exact shown value while its text is unchanged, else `parse` (a
// `bool(const AnsiString&, T&)`) reads the text. False when the typed text does not convert.
template <class T, class Parse>
bool ReadEditValue(const QLineEdit& edit, Parse&& parse, T& value) {
  return ReadShownValue(EditValue(edit), parse, value);
}

// The same for a cell of a grid: `cell` shows `text` for `value`, the cell's exact value while
// its text is unchanged, and the cell's value, exact or parsed.
void ShowCellValue(QTableWidgetItem& cell, const AnsiString& text, double value);
std::optional<double> ShownCellValue(const QTableWidgetItem& cell);
SShownValue CellValue(const QTableWidgetItem& cell);

template <class T, class Parse>
bool ReadCellValue(const QTableWidgetItem& cell, Parse&& parse, T& value) {
  return ReadShownValue(CellValue(cell), parse, value);
}

}  // namespace quenby

// The value behind an edit's text. An edit shows a number rounded to what the user reads (four
// decimals), while the record it came from holds more digits. A handler that stored the text
// back would round the record every time the user only passed through the edit, and copy the
// rounded value to every other selected record. So the edit keeps the exact value with the text
// that it showed for it, and handlers ask for the edit's value: the exact one while the text is
// still that text, else the text as the user typed it.
#pragma once

#include <QLineEdit>
#include <optional>

#include "platform/ansistring.h"
#include "ui/qtext.h"

namespace quenby {

// Puts `text` into `edit` as the text of `value`, which it may round; a double holds every
// float and 32-bit integer of the files exactly.
void ShowEditValue(QLineEdit& edit, const AnsiString& text, double value);

// The exact value that `edit` shows, while its text is the one ShowEditValue put there; none
// once the text differs (typed, or put there by other means) or no value was shown.
std::optional<double> ShownEditValue(const QLineEdit& edit);

// The value of `edit`: the exact shown value while its text is unchanged, else `parse` (a
// `bool(const AnsiString&, T&)`) reads the text. False when the typed text does not convert.
template <class T, class Parse>
bool ReadEditValue(const QLineEdit& edit, Parse&& parse, T& value) {
  if (const std::optional<double> shown = ShownEditValue(edit)) {
    value = static_cast<T>(*shown);
    return true;
  }
  return parse(FromQt(edit.text()), value);
}

}  // namespace quenby

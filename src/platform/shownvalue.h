// A number as a field shows it. A field shows a number rounded to what the user reads, while
// the record it came from holds more digits; storing the text back would round the record each
// time the user applies a field that he did not touch. So a field keeps the exact value beside
// the text that it showed for it, and a reader takes that value while the text is unchanged,
// and parses the text only once the user changed it. The windows' edits and grid cells keep
// the value on the control (ui/editvalue.h); the logic apart from the windows carries it in
// this form.
#pragma once

#include <optional>

#include "platform/ansistring.h"

namespace quenby {

// A field's text, and the exact value behind it while the text is the one shown for it.
struct SShownValue {
  AnsiString Text;
  std::optional<double> Exact;  // none once the text was typed, or when it stands for no value
};

// The value of `field`: the exact one while there is one, else `parse` (a
// `bool(const AnsiString&, T&)`) reads the text. False when the typed text does not convert.
// A double holds every float and 32-bit integer of the files exactly.
template <class T, class Parse>
bool ReadShownValue(const SShownValue& field, Parse&& parse, T& value) {
  if (field.Exact) {
    value = static_cast<T>(*field.Exact);
    return true;
  }
  return parse(field.Text, value);
}

}  // namespace quenby

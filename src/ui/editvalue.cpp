#include "ui/editvalue.h"

#include <QVariant>

namespace quenby {

namespace {

// Kept on the edit itself, so that they live and go with it.
constexpr const char* kShownText = "quenbyShownText";
constexpr const char* kShownValue = "quenbyShownValue";

}  // namespace

void ShowEditValue(QLineEdit& edit, const AnsiString& text, double value) {
  edit.setText(ToQt(text));
  // What the edit holds after a length limit, not what was given.
  edit.setProperty(kShownText, edit.text());
  edit.setProperty(kShownValue, value);
}

std::optional<double> ShownEditValue(const QLineEdit& edit) {
  const QVariant text = edit.property(kShownText);
  if (!text.isValid() || text.toString() != edit.text()) return std::nullopt;
  return edit.property(kShownValue).toDouble();
}

}  // namespace quenby

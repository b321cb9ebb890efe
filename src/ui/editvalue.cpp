#include "ui/editvalue.h"

#include <QVariant>

namespace quenby {

namespace {

// Kept on the edit itself, so that they live and go with it.
constexpr const char* kShownText = "quenbyShownText";
constexpr const char* kShownValue = "quenbyShownValue";
// A cell keeps them in its own data, beside the text that it displays.
constexpr int kCellShownText = Qt::UserRole;
constexpr int kCellShownValue = Qt::UserRole + 1;

// The one rule of edits and cells: the kept value counts while the text is the one kept with it.
std::optional<double> ShownValue(const QVariant& shownText, const QString& text,
                                 const QVariant& value) {
  if (!shownText.isValid() || shownText.toString() != text) return std::nullopt;
  return value.toDouble();
}

}  // namespace

void ShowEditValue(QLineEdit& edit, const AnsiString& text, double value) {
  edit.setText(ToQt(text));
  // What the edit holds after a length limit, not what was given.
  edit.setProperty(kShownText, edit.text());
  edit.setProperty(kShownValue, value);
}

void ShowEditValue(QLineEdit& edit, const SShownValue& field) {
  if (field.Exact) {
    ShowEditValue(edit, field.Text, *field.Exact);
    return;
  }
  edit.setText(ToQt(field.Text));
  edit.setProperty(kShownText, QVariant());
}

std::optional<double> ShownEditValue(const QLineEdit& edit) {
  return ShownValue(edit.property(kShownText), edit.text(), edit.property(kShownValue));
}

SShownValue EditValue(const QLineEdit& edit) { return {FromQt(edit.text()), ShownEditValue(edit)}; }

void ShowCellValue(QTableWidgetItem& cell, const AnsiString& text, double value) {
  cell.setText(ToQt(text));
  cell.setData(kCellShownText, cell.text());
  cell.setData(kCellShownValue, value);
}

std::optional<double> ShownCellValue(const QTableWidgetItem& cell) {
  return ShownValue(cell.data(kCellShownText), cell.text(), cell.data(kCellShownValue));
}

SShownValue CellValue(const QTableWidgetItem& cell) {
  return {FromQt(cell.text()), ShownCellValue(cell)};
}

}  // namespace quenby

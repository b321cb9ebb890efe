// The exact value behind an edit's rounded text.
#include "ui/editvalue.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidgetItem>
#include <stdexcept>
#include <string>

namespace quenby {
namespace {

bool ReadNumber(const AnsiString& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

double ValueOf(const QLineEdit& edit) {
  double value = -1;
  EXPECT_TRUE(ReadEditValue(edit, ReadNumber, value)) << edit.text().toStdString();
  return value;
}

TEST(EditValue, TheShownTextStandsForTheExactValueUntilItChanges) {
  QLineEdit edit;
  // Without a shown value the text is all there is.
  edit.setText("2.5");
  EXPECT_EQ(ValueOf(edit), 2.5);

  ShowEditValue(edit, "0.1235", 0.123456);
  EXPECT_EQ(edit.text(), "0.1235");
  EXPECT_EQ(ValueOf(edit), 0.123456);
  // Typed over, then typed back: the same text, the same value.
  edit.setText("0.12345");
  EXPECT_EQ(ValueOf(edit), 0.12345);
  edit.setText("0.1235");
  EXPECT_EQ(ValueOf(edit), 0.123456);
  edit.setText("abc");
  double value = 0;
  EXPECT_FALSE(ReadEditValue(edit, ReadNumber, value));

  // A value shown again replaces the earlier one, also behind the same text.
  ShowEditValue(edit, "0.1235", 0.12349);
  EXPECT_EQ(ValueOf(edit), 0.12349);
}

TEST(EditValue, AGridCellKeepsItsValueTheSameWay) {
  QTableWidgetItem cell;
  double value = -1;
  cell.setText("2.5");
  ASSERT_TRUE(ReadCellValue(cell, ReadNumber, value));
  EXPECT_EQ(value, 2.5);

  ShowCellValue(cell, "0.1235", 0.123456);
  ASSERT_TRUE(ReadCellValue(cell, ReadNumber, value));
  EXPECT_EQ(value, 0.123456);
  // The grid's editor writes what the user typed as the cell's edit data.
  cell.setData(Qt::EditRole, QString("0.12345"));
  ASSERT_TRUE(ReadCellValue(cell, ReadNumber, value));
  EXPECT_EQ(value, 0.12345);
  cell.setData(Qt::EditRole, QString("x"));
  EXPECT_FALSE(ReadCellValue(cell, ReadNumber, value));
}

}  // namespace
}  // namespace quenby

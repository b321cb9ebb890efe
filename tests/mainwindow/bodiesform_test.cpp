// The Bodies dialog: OK hands over the boxes, anything else leaves the caller's choice and the
// boxes as they were.
#include "mainwindow/bodiesform.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "mainwindow/modaldialogs.h"
#include "support/formchildren.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

class BodiesDialog : public testing::Test {
 protected:
  QCheckBox* Box(const char* name) { return test::Child<QCheckBox>(form, name); }
  // Runs the dialog; `act` sets the boxes and closes it.
  bool Run(std::function<void()> act, bool (&values)[4]) {
    // Has to be arranged before Execute, which returns only once the dialog is closed.
    test::WhenShown(form, std::move(act));
    return form.Execute(values[0], values[1], values[2], values[3]);
  }

  // One form serves all runs of a test, so the boxes carry over from run to run.
  TFrmBodies form;
};

TEST_F(BodiesDialog, OkHandsOverTheBoxesAndCancelKeepsTheLastChoice) {
  EXPECT_EQ(FromQt(form.windowTitle()), "Bodies");
  EXPECT_TRUE(test::Child<QPushButton>(form, "btnOk")->isDefault());
  // The opposite of what the boxes hold at first. The first run touches no box, so all four values
  // must change to show that they came from the dialog.
  bool values[4] = {false, false, false, true};
  ASSERT_TRUE(Run([&] { test::Child<QPushButton>(form, "btnOk")->click(); }, values));
  EXPECT_TRUE(values[0] && values[1] && values[2]);
  EXPECT_FALSE(values[3]);

  // Starts from the boxes as the first OK left them, so only the two changed here differ in the
  // result.
  ASSERT_TRUE(Run(
      [&] {
        Box("cbL")->setChecked(false);
        Box("cbReferences")->setChecked(true);
        test::Child<QPushButton>(form, "btnOk")->click();
      },
      values));
  EXPECT_TRUE(values[0] && !values[1] && values[2] && values[3]);

  // Differs from the last accepted choice in all four places, so a value copied in spite of Cancel
  // would show.
  bool untouched[4] = {false, true, false, false};
  EXPECT_FALSE(Run(
      [&] {
        Box("cbM")->setChecked(false);
        test::Child<QPushButton>(form, "btnCancel")->click();
      },
      untouched));
  EXPECT_TRUE(!untouched[0] && untouched[1] && !untouched[2] && !untouched[3]);
  // The tick taken from cbM before Cancel is back, while the other boxes keep the state of the
  // last OK.
  EXPECT_TRUE(Box("cbM")->isChecked());
  EXPECT_FALSE(Box("cbL")->isChecked());
  EXPECT_TRUE(Box("cbReferences")->isChecked());
}

}  // namespace
}  // namespace quenby

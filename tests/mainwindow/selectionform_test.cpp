/*
 * Checks the selection settings window on its own, without the main window. The tests cover the
 * values it starts with, how block mode locks the two other controls, and where it places itself
 * when shown. Each test builds a fresh form, so no setting carries over.
 */
#include "mainwindow/selectionform.h"

#include "mainwindow/formplacement.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QScreen>

namespace quenby {
namespace {

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

TEST(SelectionSettings, StartsWithInstFastAndAutocamera) {
  TFrm3DSelection form;
  EXPECT_EQ(form.windowTitle(), "Selection");
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(form.isModal());
  EXPECT_EQ(Items(*form.cb3DSelection()), QStringList({"INST", "PROP", "POLICE", "BLOCK"}));
  EXPECT_EQ(Items(*form.cbMethod()), QStringList({"fast", "closer", "precise"}));
  EXPECT_EQ(form.cb3DSelection()->currentIndex(), kSelectInst);
  EXPECT_EQ(form.cbMethod()->currentIndex(), 0);
  EXPECT_TRUE(form.cbAutocamera()->isChecked());
  EXPECT_FALSE(form.cb3DSelection()->isEditable());
  EXPECT_FALSE(form.cbMethod()->isEditable());
}

TEST(SelectionSettings, BlockModeGreysMethodAndCameraAndKeepsTheirValues) {
  TFrm3DSelection form;
  // Both values differ from the starting ones, so the last two checks would notice a reset.
  form.cbMethod()->setCurrentIndex(2);
  form.cbAutocamera()->setChecked(false);

  form.cb3DSelection()->setCurrentIndex(kSelectBlock);
  EXPECT_FALSE(form.cbMethod()->isEnabled());
  EXPECT_FALSE(form.cbAutocamera()->isEnabled());

  for (int mode : {kSelectInst, kSelectProp, kSelectPolice}) {
    // Goes back to block mode each time, so every other mode is seen to unlock the controls by
    // itself.
    form.cb3DSelection()->setCurrentIndex(kSelectBlock);
    form.cb3DSelection()->setCurrentIndex(mode);
    EXPECT_TRUE(form.cbMethod()->isEnabled()) << mode;
    EXPECT_TRUE(form.cbAutocamera()->isEnabled()) << mode;
  }
  EXPECT_EQ(form.cbMethod()->currentIndex(), 2);
  EXPECT_FALSE(form.cbAutocamera()->isChecked());
}

TEST(SelectionSettings, ShowsAtTheBottomRightAboveTheTaskBar) {
  TFrm3DSelection form;
  form.move(10, 10);
  form.show();
  // The frame the window manager adds is reckoned with before it is known.
  const QRect screen = form.screen()->geometry();
  const QRect frame = form.geometry().marginsAdded(FrameMarginsOf(form));
  EXPECT_EQ(frame.right(), screen.right());
  // Leaves 30 pixels for the task bar: on a screen 1080 high the last row is 1079 and the frame
  // ends at 1049.
  EXPECT_EQ(frame.bottom(), screen.bottom() - 30);
  form.hide();
}

}  // namespace
}  // namespace quenby

/*
 * Runs the City Loader dialog with scripted clicks and checks the layer mask it returns and the
 * two texture settings it passes back by reference. Each test arranges its clicks with WhenShown
 * first and then calls Run, which blocks until the dialog closes. The flags for existing files
 * decide which layer boxes can be ticked, and the mask is built from the boxes still ticked at OK.
 * Closing any other way must answer 0 and leave the caller's variables alone.
 */
#include "mainwindow/cityloaderform.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "mainwindow/layermask.h"
#include "mainwindow/modaldialogs.h"
#include "support/formchildren.h"

namespace quenby {
namespace {

struct SLoaderCase {
  std::array<bool, 5> exists;  // inst, props, decals, roam, bai
  int mask;
};

class CityLoader : public testing::Test {
 protected:
  // In the order of SLoaderCase::exists, so one index serves both arrays.
  std::array<QCheckBox*, 5> Boxes() const {
    return {test::Child<QCheckBox>(form, "cbInst"), test::Child<QCheckBox>(form, "cbProps"),
            test::Child<QCheckBox>(form, "cbDecal"), test::Child<QCheckBox>(form, "cbRoam"),
            test::Child<QCheckBox>(form, "cbBai")};
  }
  // Execute takes the bai flag last, after the texture arguments, while the array keeps it with
  // the other layers. Passing the five flags in a row would mix them up.
  int Run(const std::array<bool, 5>& exists, bool& loadTextures, int& sizeIndex) {
    return form.Execute(exists[0], exists[1], exists[2], exists[3], loadTextures, sizeIndex,
                        exists[4]);
  }

  TFrmThingsToLoad form;
};

TEST_F(CityLoader, OffersExactlyTheLayersWhoseFilesExist) {
  const SLoaderCase cases[] = {
      {{false, false, false, false, false}, 0},
      {{true, true, true, true, true}, kAllLayers},
      {{true, false, false, true, false}, kLayerInst | kLayerRoam},
      {{false, true, true, false, true}, kLayerProps | kLayerDecals | kLayerBai},
  };
  // All cases share one form, so the boxes must follow the flags of each run and not the state
  // left by the one before.
  for (const SLoaderCase& c : cases) {
    std::array<bool, 5> enabled{};
    std::array<bool, 5> ticked{};
    // The action runs inside Run below, while the locals it captures by reference are still alive.
    test::WhenShown(form, [&] {
      for (std::size_t i = 0; i < Boxes().size(); ++i) {
        enabled[i] = Boxes()[i]->isEnabled();
        ticked[i] = Boxes()[i]->isChecked();
      }
      test::Child<QPushButton>(form, "btnOk")->click();
    });
    bool loadTextures = true;
    // Starts at a value no choice gives, so the 0 expected below must have been written by the
    // dialog.
    int sizeIndex = -1;
    EXPECT_EQ(Run(c.exists, loadTextures, sizeIndex), c.mask);
    EXPECT_EQ(enabled, c.exists);
    EXPECT_EQ(ticked, c.exists);
    EXPECT_TRUE(loadTextures);
    EXPECT_EQ(sizeIndex, 0);
  }
}

TEST_F(CityLoader, UntickedLayersAndTextureChoicesComeBack) {
  // A click toggles a box: cbProps starts ticked because its file exists, and cbLoadTextures
  // because the caller passes true, so both end unticked. Of inst, props and bai only inst and bai
  // remain in the mask.
  test::WhenShown(form, [&] {
    test::Child<QCheckBox>(form, "cbProps")->click();
    test::Child<QCheckBox>(form, "cbLoadTextures")->click();
    test::Child<QRadioButton>(form, "rbSize16")->click();
    test::Child<QPushButton>(form, "btnOk")->click();
  });
  bool loadTextures = true;
  int sizeIndex = -1;
  EXPECT_EQ(Run({true, true, false, false, true}, loadTextures, sizeIndex), kLayerInst | kLayerBai);
  EXPECT_FALSE(loadTextures);
  EXPECT_EQ(sizeIndex, 4);
}

TEST_F(CityLoader, ClosingWithoutOkLoadsNothingAndKeepsTheArguments) {
  test::WhenShown(form, [&] {
    test::Child<QCheckBox>(form, "cbLoadTextures")->click();
    test::Child<QRadioButton>(form, "rbSize8")->click();
    // Closing the window is not OK: the answer is 0 although all five layers are ticked, and the
    // texture choices just clicked do not reach the caller.
    form.close();
  });
  bool loadTextures = true;
  int sizeIndex = 2;
  EXPECT_EQ(Run({true, true, true, true, true}, loadTextures, sizeIndex), 0);
  EXPECT_TRUE(loadTextures);
  EXPECT_EQ(sizeIndex, 2);
}

TEST_F(CityLoader, TextureSizeStaysChosenWhileLoadTexturesFollowsTheCaller) {
  test::WhenShown(form, [&] {
    test::Child<QRadioButton>(form, "rbSize64")->click();
    test::Child<QCheckBox>(form, "cbLoadTextures")->click();
    test::Child<QPushButton>(form, "btnOk")->click();
  });
  bool loadTextures = true;
  int sizeIndex = 0;
  Run({}, loadTextures, sizeIndex);
  // Asserted, since the second run proves nothing unless the first one left these choices behind.
  ASSERT_EQ(sizeIndex, 2);
  ASSERT_FALSE(loadTextures);

  bool shownTicked = false;
  test::WhenShown(form, [&] {
    shownTicked = test::Child<QCheckBox>(form, "cbLoadTextures")->isChecked();
    test::Child<QPushButton>(form, "btnOk")->click();
  });
  // The caller asks for true and 0 again. The check box follows the argument although it was last
  // left unticked, but the size keeps the earlier choice and answers 2 instead of the 0 passed in.
  loadTextures = true;
  sizeIndex = 0;
  Run({}, loadTextures, sizeIndex);
  EXPECT_TRUE(shownTicked);
  EXPECT_EQ(sizeIndex, 2);
}

TEST_F(CityLoader, IsAFixedDialogWithItsCaptions) {
  EXPECT_EQ(form.windowTitle(), "City Loader");
  EXPECT_TRUE(test::Child<QPushButton>(form, "btnOk")->isDefault());
  EXPECT_TRUE(test::Child<QCheckBox>(form, "cbLoadTextures")->isChecked());
  EXPECT_TRUE(test::Child<QRadioButton>(form, "rbSizeOriginal")->isChecked());
  form.show();
  // Read once the form is shown, as the layout may settle the size only then. The larger size
  // asked for next must have no effect.
  const QSize shown = form.size();
  form.resize(shown.width() + 100, shown.height() + 100);
  EXPECT_EQ(form.size(), shown);
  form.hide();
}

}  // namespace
}  // namespace quenby

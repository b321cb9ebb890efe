// The route-map settings window: what it offers at start and what the export takes from it.
#include "builder/windows/baisettingsform.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "support/formchildren.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

TEST(TFrmBaiSettings, StartsWithEveryRoadAndIntersectionsByCrosswalk) {
  TFrmBaiSettings form;
  EXPECT_EQ(FromQt(form.windowTitle()), "BAI Settings");
  // The title bar offers no close button, so the window cannot be dismissed that way.
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(form.IntersectionIndex(), kIntersectionByCrosswalk);
  const SRoadTextSettings start = form.Settings();
  EXPECT_TRUE(start.DeadEnds);
  EXPECT_TRUE(start.WithoutSidewalks);
  EXPECT_FALSE(start.ByBlockType);

  // Each control must reach its own setting: clearing cbRoadN turns off WithoutSidewalks and
  // leaves DeadEnds on. The rbBlockType button feeds two results, ByBlockType and
  // IntersectionIndex, which have to agree.
  test::Child<QCheckBox>(form, "cbRoadN")->setChecked(false);
  test::Child<QRadioButton>(form, "rbBlockType")->setChecked(true);
  const SRoadTextSettings chosen = form.Settings();
  EXPECT_TRUE(chosen.DeadEnds);
  EXPECT_FALSE(chosen.WithoutSidewalks);
  EXPECT_TRUE(chosen.ByBlockType);
  EXPECT_EQ(form.IntersectionIndex(), kIntersectionByBlockType);
}

}  // namespace
}  // namespace quenby

#include "ui/wraplayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <array>

namespace quenby {
namespace {

constexpr int kSpacing = 4;
constexpr int kHeights[] = {30, 50, 20};
constexpr int kItemWidth = 100;

// Three items of one width and different heights in a panel of the width given.
class WrapLayout : public testing::Test {
 protected:
  void SetUp() override {
    layout = new TWrapLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    for (int i = 0; i < 3; ++i) {
      items[i] = new QWidget(&panel);
      items[i]->setFixedSize(kItemWidth, kHeights[i]);
      layout->addWidget(items[i]);
    }
  }
  void LayOut(int width) {
    panel.resize(width, layout->heightForWidth(width));
    panel.show();
    layout->activate();
    QApplication::processEvents();
  }

  QWidget panel;
  TWrapLayout* layout = nullptr;  // owned by the panel
  std::array<QWidget*, 3> items{};
};

TEST_F(WrapLayout, StartsARowWhereTheNextItemDoesNotFit) {
  struct SCase {
    int width;
    std::array<QPoint, 3> places;
    int height;
  };
  const int second = kItemWidth + kSpacing;
  const SCase cases[] = {
      {3 * kItemWidth + 2 * kSpacing, {{{0, 0}, {second, 0}, {2 * second, 0}}}, 50},
      {3 * kItemWidth + 2 * kSpacing - 1, {{{0, 0}, {second, 0}, {0, 50 + kSpacing}}}, 74},
      {kItemWidth, {{{0, 0}, {0, 30 + kSpacing}, {0, 80 + 2 * kSpacing}}}, 108},
      // An item wider than the room still takes a row of its own.
      {kItemWidth / 2, {{{0, 0}, {0, 30 + kSpacing}, {0, 80 + 2 * kSpacing}}}, 108},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(layout->heightForWidth(c.width), c.height);
    LayOut(c.width);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->pos(), c.places[i]) << i;
  }
  EXPECT_EQ(layout->minimumSize(), QSize(kItemWidth, 108));
  EXPECT_EQ(layout->sizeHint(), QSize(3 * kItemWidth + 2 * kSpacing, 50));
}

TEST_F(WrapLayout, AHiddenItemKeepsItsPlaceAndItsRoom) {
  const int width = 2 * kItemWidth + kSpacing;
  LayOut(width);
  const QPoint last = items[2]->pos();
  items[1]->hide();
  items[2]->hide();
  QApplication::processEvents();
  EXPECT_EQ(layout->heightForWidth(width), 50 + kSpacing + 20);
  items[2]->show();
  QApplication::processEvents();
  EXPECT_EQ(items[2]->pos(), last);
  items[2]->hide();
  // Hidden while the width changed, it shows in its room at the new width.
  items[1]->show();
  LayOut(3 * kItemWidth + 2 * kSpacing);
  items[2]->show();
  QApplication::processEvents();
  EXPECT_EQ(items[2]->pos(), QPoint(2 * (kItemWidth + kSpacing), 0));
}

}  // namespace
}  // namespace quenby

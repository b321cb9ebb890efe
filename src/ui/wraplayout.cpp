/*
 * Breaks a list of items into rows with one routine, Arrange: the size queries run it to measure
 * and setGeometry runs it to place, so both follow the same row breaks. The layout owns its items
 * from addItem until takeAt or its own end.
 */
#include "ui/wraplayout.h"

#include <QWidget>
#include <algorithm>

namespace quenby {

TWrapLayout::TWrapLayout(QWidget* parent) : QLayout(parent) {}

TWrapLayout::~TWrapLayout() = default;

void TWrapLayout::addItem(QLayoutItem* item) { items_.emplace_back(item); }

int TWrapLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* TWrapLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[index].get() : nullptr;
}

QLayoutItem* TWrapLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  // The pointer is released before its slot is erased, as erasing a filled slot would delete the
  // item being handed back.
  QLayoutItem* item = items_[index].release();
  items_.erase(items_.begin() + index);
  return item;
}

Qt::Orientations TWrapLayout::expandingDirections() const { return {}; }

bool TWrapLayout::hasHeightForWidth() const { return true; }

int TWrapLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize TWrapLayout::minimumSize() const {
  int widest = 0;
  for (const auto& item : items_) widest = std::max(widest, SizeOf(*item).width());
  const QMargins margins = contentsMargins();
  const int width = widest + margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

QSize TWrapLayout::sizeHint() const {
  int width = 0;
  // The gap is added only once some width is there: items 30 and 40 wide with spacing 5 give 75
  // before the margins.
  for (const auto& item : items_) width += SizeOf(*item).width() + (width > 0 ? spacing() : 0);
  const QMargins margins = contentsMargins();
  width += margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

void TWrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

QSize TWrapLayout::SizeOf(const QLayoutItem& item) {
  QWidget* widget = item.widget();
  if (!widget) return item.sizeHint();
  // The layout item of a hidden widget claims no room, so the widget itself is asked.
  widget->ensurePolished();
  return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

int TWrapLayout::Arrange(const QRect& rect, bool place) const {
  const QRect room = rect.marginsRemoved(contentsMargins());
  int x = room.x();
  int y = room.y();
  int rowHeight = 0;
  for (const auto& item : items_) {
    const QSize size = SizeOf(*item);
    // The first item of a row stays even when it is wider than the room, which avoids an empty
    // row. With room 100 from 0 and spacing 5, a 60 wide item puts the next at 65; one 40 wide
    // would end at 105, so it wraps.
    if (x > room.x() && x + size.width() > room.x() + room.width()) {
      x = room.x();
      y += rowHeight + spacing();
      rowHeight = 0;
    }
    if (place) {
      const QRect at(QPoint(x, y), size);
      // A hidden widget is placed as well, so that it shows in the room kept for it.
      if (QWidget* widget = item->widget(); widget && widget->isHidden())
        widget->setGeometry(at);
      else
        item->setGeometry(at);
    }
    x += size.width() + spacing();
    rowHeight = std::max(rowHeight, size.height());
  }
  // `y` started below the top margin, so only the bottom one is added.
  return y + rowHeight + contentsMargins().bottom() - rect.y();
}

}  // namespace quenby

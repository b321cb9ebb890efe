// A layout that places its items left to right in rows at their preferred sizes and starts a
// new row where the next item does not fit. A hidden item keeps its place and size, so showing
// or hiding one moves no other: the items move only when the width changes.
#pragma once

#include <QLayout>
#include <QSize>
#include <memory>
#include <vector>

namespace quenby {

// The rows of items; its height follows its width (`heightForWidth`). The layout's spacing
// lies between two items of a row and between two rows.
class TWrapLayout : public QLayout {
 public:
  explicit TWrapLayout(QWidget* parent = nullptr);
  ~TWrapLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  // As wide as the widest item, as tall as the rows at that width.
  QSize minimumSize() const override;
  // All items in one row.
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // The size an item takes whether it is shown or not.
  static QSize SizeOf(const QLayoutItem& item);
  // Lays the items out in `rect` (only measures unless `place`) and answers the height used.
  int Arrange(const QRect& rect, bool place) const;

  std::vector<std::unique_ptr<QLayoutItem>> items_;
};

}  // namespace quenby

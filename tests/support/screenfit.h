// Whether a window lies wholly on the smallest screen the kit is used on, its window manager's
// frame included, and shows every control of it whole.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QTabBar>
#include <QWidget>
#include <string>

namespace quenby::test {

// The smallest screen the kit's users work on.
constexpr QSize kSmallScreen(1024, 768);
// The frame a window manager puts around a window, as measured on such a screen (xwininfo and
// _NET_FRAME_EXTENTS): a 20-pixel title bar, 1-pixel sides and a 5-pixel grip at the bottom of a
// resizable window (1 pixel for a fixed one). The larger of the two is allowed for every window.
constexpr QMargins kWindowFrame(1, 20, 1, 5);

inline std::string NameOf(const QWidget& widget) {
  const QString name = widget.objectName();
  return (name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name)
      .toStdString();
}

// Succeeds when a window of the client size `size`, framed, fits the small screen.
inline testing::AssertionResult FitsSmallScreen(QSize size, const std::string& name) {
  const QSize framed = size.grownBy(kWindowFrame);
  if (framed.width() <= kSmallScreen.width() && framed.height() <= kSmallScreen.height())
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << name << " is " << framed.width() << " x " << framed.height() << " with its frame";
}
inline testing::AssertionResult FitsSmallScreen(const QWidget& window) {
  return FitsSmallScreen(window.size(), NameOf(window));
}

// Whether a control would cut its caption: a label, button, check box or radio button
// narrower or lower than its text needs, a group box narrower than its title, a tab that elides.
inline bool CutsItsText(const QWidget& widget) {
  const QSize size = widget.size();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty() || label->wordWrap()) return false;
    const QSize needed = label->sizeHint();
    return size.width() < needed.width() || size.height() < needed.height();
  }
  if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QGroupBox*>(&widget)) {
    const QSize needed = widget.minimumSizeHint();
    return size.width() < needed.width() || size.height() < needed.height();
  }
  if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
        return true;
  }
  return false;
}

// Succeeds when every shown control of `window` lies inside its parent and inside the window,
// and shows its caption whole.
inline testing::AssertionResult ControlsLieWhole(const QWidget& window) {
  const QRect inside = window.rect();
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&window) || child->isWindow()) continue;
    const QWidget* parent = child->parentWidget();
    if (!parent->rect().contains(child->geometry()))
      return testing::AssertionFailure() << NameOf(*child) << " reaches out of " << NameOf(*parent);
    if (!inside.contains(QRect(child->mapTo(&window, QPoint(0, 0)), child->size())))
      return testing::AssertionFailure() << NameOf(*child) << " reaches out of the window";
    if (CutsItsText(*child))
      return testing::AssertionFailure() << NameOf(*child) << " cuts its text";
  }
  return testing::AssertionSuccess();
}

// Both checks at once, for a window as it is now.
inline testing::AssertionResult LiesWholeOnSmallScreen(const QWidget& window) {
  if (auto fits = FitsSmallScreen(window); !fits) return fits;
  return ControlsLieWhole(window);
}

}  // namespace quenby::test

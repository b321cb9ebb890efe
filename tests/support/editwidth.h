// Whether a line edit shows its whole text, as the edit lays the text out when it paints.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace quenby::test {

// The pixels an edit has for its text: its contents within the frame, less the text margins and
// the edit's own margin of 2 pixels a side.
inline int VisibleTextWidth(const QLineEdit& edit) {
  constexpr int kEditMargin = 2;
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.contentsRect();
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  return contents.marginsRemoved(edit.textMargins()).width() - 2 * kEditMargin;
}

// Succeeds when the edit is not cut off by the groups around it, and its text and the cursor
// behind it fit its visible width, so that the edit does not scroll any of the text away.
inline testing::AssertionResult ShowsItsTextWhole(const QLineEdit& edit) {
  if (edit.visibleRegion().boundingRect() != edit.rect())
    return testing::AssertionFailure() << edit.objectName().toStdString() << " is cut off";
  const int cursor = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
  const int needed = edit.fontMetrics().horizontalAdvance(edit.text()) + 1 + cursor;
  const int visible = VisibleTextWidth(edit);
  if (needed <= visible) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << edit.objectName().toStdString() << " shows " << visible << " of the " << needed
         << " pixels of \"" << edit.text().toStdString() << "\"";
}

// Scales the application's font for its lifetime, as a user's larger desktop font does.
class ScopedFontScale {
 public:
  explicit ScopedFontScale(double factor) : old_(QApplication::font()) {
    QFont scaled = old_;
    scaled.setPointSizeF(old_.pointSizeF() * factor);
    QApplication::setFont(scaled);
  }
  ~ScopedFontScale() { QApplication::setFont(old_); }
  ScopedFontScale(const ScopedFontScale&) = delete;
  ScopedFontScale& operator=(const ScopedFontScale&) = delete;

 private:
  QFont old_;
};

// The font sizes the editors are checked at: the desktop's own and a larger one.
constexpr double kFontScales[] = {1.0, 1.5};

}  // namespace quenby::test

#include "ui/editwidth.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace quenby {

namespace {

// The edit's own margin between its frame and its text, on each side.
constexpr int kEditTextMargin = 2;
// The pixel the edit keeps between the text and the cursor.
constexpr int kCursorGap = 1;

// `text` with every digit turned into the widest digit of the font.
QString WidestDigits(const QFontMetrics& metrics, const QString& text) {
  QChar widest = u'0';
  for (QChar digit = u'1'; digit <= u'9'; digit = QChar(digit.unicode() + 1))
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  QString result = text;
  for (QChar& c : result)
    if (c.isDigit()) c = widest;
  return result;
}

// The width at which `edit` shows `text` whole, the cursor behind it included, in its own font,
// frame and margins.
int EditWidthFor(const QLineEdit& edit, const QString& text) {
  const QStyle& style = *edit.style();
  const QMargins textMargins = edit.textMargins();
  const QMargins contentsMargins = edit.contentsMargins();
  const int cursor = style.pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
  const int inner = edit.fontMetrics().horizontalAdvance(text) + kCursorGap + cursor +
                    2 * kEditTextMargin + textMargins.left() + textMargins.right() +
                    contentsMargins.left() + contentsMargins.right();
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.state |= QStyle::State_Sunken;
  return style
      .sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.sizeHint().height()), &edit)
      .width();
}

}  // namespace

void FitEditsToText(const std::vector<QLineEdit*>& edits, const QString& longest) {
  for (QLineEdit* edit : edits) {
    edit->ensurePolished();
    const int width = EditWidthFor(*edit, WidestDigits(edit->fontMetrics(), longest));
    edit->setMinimumWidth(std::max(edit->minimumWidth(), width));
  }
}

}  // namespace quenby

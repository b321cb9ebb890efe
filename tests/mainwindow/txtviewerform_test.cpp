/*
 * Checks the text viewer's title, size, window type and scroll bars, and that its memo still fills
 * the window after a resize.
 */
#include "mainwindow/txtviewerform.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "support/formchildren.h"

namespace quenby {
namespace {

TEST(TextViewer, IsASizeableToolWindowFilledByItsMemo) {
  TFrmTxtViewer form;
  EXPECT_EQ(form.windowTitle(), "Text Viewer");
  EXPECT_EQ(form.size(), QSize(870, 640));
  // The window type is one value spread over several bits, so it is masked out and compared whole.
  EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_EQ(test::Child<QPlainTextEdit>(form, "mmEditor")->verticalScrollBarPolicy(),
            Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(test::Child<QPlainTextEdit>(form, "mmEditor")->horizontalScrollBarPolicy(),
            Qt::ScrollBarAlwaysOn);
  form.show();
  form.resize(400, 300);
  EXPECT_EQ(form.size(), QSize(400, 300));
  EXPECT_EQ(test::Child<QPlainTextEdit>(form, "mmEditor")->geometry(), form.rect());
  form.hide();
}

}  // namespace
}  // namespace quenby

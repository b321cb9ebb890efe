/*
 * Builds the About box from a version and a date, then checks its labels and its three link
 * buttons. Clicks go through the replaceable OpenTarget handler, which here only records the
 * target it is given.
 */
#include "mainwindow/aboutform.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "support/formchildren.h"

namespace quenby {
namespace {

TEST(AboutBox, ShowsTheVersionAndDateInBothLabels) {
  TFrmAbout form("0.32", "2006.04.26");
  EXPECT_EQ(form.windowTitle(), "About");
  EXPECT_EQ(test::Child<QLabel>(form, "lblProduct")->text(), "Quenby (QNB)");
  EXPECT_EQ(test::Child<QLabel>(form, "lblVersion1")->text(), "Version: 0.32 (2006.04.26)");
  EXPECT_EQ(test::Child<QLabel>(form, "lblVersion2")->text(), "Version: 0.32 (2006.04.26)");
  EXPECT_TRUE(test::Child<QPushButton>(form, "btnOk")->isDefault());
}

TEST(AboutBox, EachLinkOpensItsOwnTarget) {
  TFrmAbout form("0.32", "2006.04.26");
  std::vector<AnsiString> opened;
  // Set before the first click, so that the clicks end up in the vector and open nothing. The
  // order of the clicks is the order compared below.
  form.OpenTarget = [&](const AnsiString& target) {
    opened.push_back(target);
    return false;  // the result is not looked at
  };
  // In a Qt button text a doubled ampersand shows as one; a single one would mark a shortcut key.
  EXPECT_EQ(test::Child<QPushButton>(form, "btnWWW")->text(),
            "Visit Ostrel-Team Homepage && Forum");
  test::Child<QPushButton>(form, "btnWWW")->click();
  test::Child<QPushButton>(form, "btnBKWC")->click();
  test::Child<QPushButton>(form, "btnEmail")->click();
  EXPECT_EQ(opened, (std::vector<AnsiString>{kAuthorHomepage, kFanForum, kAuthorEmail}));
  for (const AnsiString& target : opened) EXPECT_TRUE(Contains(target, "example.org")) << target;
  EXPECT_TRUE(AnsiString(kAuthorEmail).starts_with("mailto:"));
  for (QPushButton* link :
       {test::Child<QPushButton>(form, "btnWWW"), test::Child<QPushButton>(form, "btnBKWC"),
        test::Child<QPushButton>(form, "btnEmail")})
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace quenby

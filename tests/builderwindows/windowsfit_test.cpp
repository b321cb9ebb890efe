// The builder's windows lie wholly on the smallest screen in every size they take, with the
// system's fonts, and show their controls whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "builder/windows/baisettingsform.h"
#include "builder/windows/citystructureform.h"
#include "builder/windows/frm3ds.h"
#include "builder/windows/zipform.h"
#include "platform/paths.h"
#include "support/files.h"
#include "support/screenfit.h"
#include "support/scripted_dialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

using test::LiesWholeOnSmallScreen;

// The longest name of a file that the common file systems take.
constexpr int kLongestFileName = 255;

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST(BuilderWindowsOnTheSmallScreen, TheImportWindowFitsCompactAndAdvanced) {
  TFrm3DS form;
  form.show();
  Settle();
  EXPECT_TRUE(LiesWholeOnSmallScreen(form)) << "compact";
  auto* advanced = form.findChild<QPushButton*>("btnAdvanced");
  ASSERT_NE(advanced, nullptr);
  advanced->click();
  Settle();
  EXPECT_TRUE(LiesWholeOnSmallScreen(form)) << "advanced";
  advanced->click();
  Settle();
  EXPECT_TRUE(LiesWholeOnSmallScreen(form)) << "compact again";
  form.hide();
}

TEST(BuilderWindowsOnTheSmallScreen, TheSmallDialogsFit) {
  TFrmZIP zip;
  TFrmCityStructure structure("/opt/quenby");
  TFrmBaiSettings settings;
  for (QWidget* window : std::initializer_list<QWidget*>{&zip, &structure, &settings}) {
    window->show();
    Settle();
    EXPECT_TRUE(LiesWholeOnSmallScreen(*window));
    window->hide();
  }
}

// A name as long as a file system takes keeps the archive window's size: the window shows as much
// of it as fits, and the console all of it.
TEST(BuilderWindowsOnTheSmallScreen, TheArchiveWindowFitsWithTheLongestFileName) {
  test::TempDir game, out;
  const AnsiString name = AnsiString(kLongestFileName - 4, 'a') + ".tga";
  ForceDirectories(game / "texture");
  test::WriteText(game / ("texture/" + name), "t");
  test::ScriptedDialogs dialogs;
  dialogs.files = {out / "city.ar"};
  TFrmZIP zip;
  ASSERT_EQ(zip.MakeArchiveFromDir(game.Path()), TArchiveOutcome::Created);
  const auto* shown = zip.findChild<QLabel*>("lblFileName");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->text().isEmpty());
  EXPECT_TRUE(LiesWholeOnSmallScreen(zip));
  EXPECT_TRUE(zip.findChild<QPlainTextEdit*>("mmConsole")->toPlainText().contains(ToQt(name)));
}

// Where the grown window goes on a screen of 1024 x 768, by where its frame of 502 x 690 was.
TEST(ImportWindowPlace, TheGrownWindowStaysOnTheScreenWithItsTitleBar) {
  const QRect screen(QPoint(0, 0), test::kSmallScreen);
  const QSize full(502, 690);
  struct SCase {
    QPoint before;
    QPoint after;
  };
  const SCase cases[] = {
      {{100, 10}, {100, 10}},   // room enough: it stays
      {{700, 10}, {522, 10}},   // beyond the right edge: it ends at that edge
      {{100, 200}, {100, 28}},  // too low: 50 pixels stay free below it
      {{-40, -30}, {0, 0}},     // never beyond the top or left edge
  };
  for (const SCase& c : cases)
    EXPECT_EQ(FullSizePlace(QRect(c.before, full), screen), c.after)
        << c.before.x() << "," << c.before.y();
  // A window taller than the screen less the free room keeps its title bar on the screen.
  EXPECT_EQ(FullSizePlace(QRect(QPoint(100, 100), QSize(502, 903)), screen), QPoint(100, 0));
}

}  // namespace
}  // namespace quenby

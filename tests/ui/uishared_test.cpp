#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "support/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/qtdialogs.h"
#include "ui/qtext.h"

namespace quenby {
namespace {

TEST(QtNameFilters, PatternsMatchAnyLetterCase) {
  const QStringList filters = QtNameFilters("PSDL File (*.psdl)|*.psdl|All files (*.*)|*.*");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], "PSDL File (*.[pP][sS][dD][lL])");
  EXPECT_EQ(filters[1], "All files (*.*)");
  EXPECT_EQ(QtNameFilters("Textures|*.tga;*.jpg")[0], "Textures (*.[tT][gG][aA] *.[jJ][pP][gG])");
}

TEST(Guarded, ShowsAnEscapingExceptionAndGoesOn) {
  test::ScriptedDialogs dialogs;
  EXPECT_FALSE(Guarded([] { throw EFOpenError("Cannot open file \"x\""); }));
  EXPECT_FALSE(Guarded([] { throw 42; }));
  EXPECT_TRUE(Guarded([] {}));
  EXPECT_EQ(dialogs.messages, (std::vector<AnsiString>{"Cannot open file \"x\"", ""}));
}

TEST(QtText, EightBitTextRoundTrips) {
  AnsiString all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(FromQt(ToQt(all)), all);
}

TEST(FileDialogs, DefaultExtensionIsAdded) {
  test::ScriptedDialogs dialogs;
  dialogs.files = {"/tmp/city", "/tmp/city.psdl"};
  SFileDialog request;
  request.DefaultExt = ".psdl";
  AnsiString file;
  ASSERT_TRUE(SaveFileDialog(request, file));
  EXPECT_EQ(file, "/tmp/city.psdl");
  ASSERT_TRUE(SaveFileDialog(request, file));
  EXPECT_EQ(file, "/tmp/city.psdl");
  EXPECT_FALSE(SaveFileDialog(request, file));
}

}  // namespace
}  // namespace quenby

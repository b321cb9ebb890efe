/*
 * Pins down the string helpers and TStringList on short literal inputs. Pos counts from 1 and
 * answers 0 for no match, bytes above 0x7F pass through unchanged, and lists split text into lines
 * or words and join lines again with CR LF. Only the file test touches the disk, inside a TempDir.
 */
#include <gtest/gtest.h>

#include "platform/ansistring.h"
#include "platform/exceptions.h"
#include "platform/stringlist.h"
#include "support/files.h"

namespace quenby {
namespace {

TEST(AnsiString, EmptyTextIsContainedNowhere) {
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_FALSE(Contains("abc", ""));
  EXPECT_EQ(Pos("c", "abc"), 3);
  EXPECT_EQ(Pos("x", "abc"), 0);
}

TEST(AnsiString, HelpersKeepBytesUnchanged) {
  const AnsiString high = "\xE9t\xE9";
  EXPECT_EQ(UpperCase(high), "\xE9T\xE9");
  EXPECT_EQ(Trim("  a b \t"), "a b");
  EXPECT_EQ(IntToHex(0x100, 4), "0100");
  EXPECT_EQ(IntToHex(0xABCDE, 4), "ABCDE");
  EXPECT_EQ(ReplaceAll("a.b.c", ".", ", "), "a, b, c");
  // The array has no terminating zero, so the size passed along must end the read.
  const char field[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(FixedFieldToString(field, 4), "abcd");
}

TEST(TStringList, ReadsEveryLineEndAndWritesCrLf) {
  TStringList list;
  list.SetText("a\r\nb\nc\rd");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[3], "d");
  // The blank line in the middle counts, but the final line end opens no fourth line.
  list.SetText("a\r\n\r\nb\n");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], "");
  EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
  EXPECT_THROW(list[3], EListError);
}

TEST(TStringList, SavesAndLoadsAFile) {
  test::TempDir dir;
  TStringList list{"one", "\xE9two"};
  list.SaveToFile(dir / "x.txt");
  EXPECT_EQ(test::ReadText(dir / "x.txt"), "one\r\n\xE9two\r\n");
  TStringList back;
  // Saved as x.txt and opened as X.TXT: loading has to find the file whatever the case of its
  // name.
  back.LoadFromFile(dir / "X.TXT");
  EXPECT_EQ(back.Lines(), list.Lines());
  EXPECT_THROW(back.LoadFromFile(dir / "missing.txt"), EFOpenError);
}

TEST(TStringList, DelimitedTextSplitsOnRunsOfBlanksAndGroupsQuotes) {
  TStringList words;
  words.SetDelimitedText("unit1  1.5 \"a b\"   2");
  ASSERT_EQ(words.Count(), 4);
  EXPECT_EQ(words[0], "unit1");
  EXPECT_EQ(words[2], "a b");
  EXPECT_EQ(words[3], "2");
}

}  // namespace
}  // namespace quenby

#include "platform/numbers.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "support/files.h"

namespace quenby {
namespace {

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1f, "0.100000001490116"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0, "0"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {0.0001, "0.0001"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1.1, "1.1"},
      {-0.5, "-0.5"},
      {100, "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(FloatToStr, UsesTheUserSeparator) {
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(FloatToStr(1.5), "1,5");
  EXPECT_TRUE(UsesDecimalComma());
}

TEST(FloatToStrF, FixedWithSevenDigitsAndFourDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.5000"},
      {0, "0.0000"},
      {-2.25, "-2.2500"},
      {123.456789, "123.4568"},
      {12345.6789, "12345.6800"},
      {0.00006, "0.0001"},
      {0.00004, "0.0000"},
      {9999999, "9999999.0000"},
      {12345678, "1.234568E7"},
      {0.999999999, "1.0000"},
      {0.5f, "0.5000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStrF(c.value, 7, 4), c.text) << c.value;
}

TEST(FormatFixed, AlwaysWritesAPoint) {
  test::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(FormatFixed(10, 6), "10.000000");
  EXPECT_EQ(FormatFixed(-5.5, 6), "-5.500000");
}

TEST(StrToFloat, StrictInTheUserFormat) {
  EXPECT_DOUBLE_EQ(StrToFloat(" 1.5 "), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloat("-2e3"), -2000);
  EXPECT_DOUBLE_EQ(StrToFloat("+.5"), 0.5);
  for (const char* bad : {"", "1.5x", "abc", "1,5", "inf", "nan", "1e999", "--1", "1 2"}) {
    double v;
    EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
  }
  EXPECT_THROW(StrToFloat("x"), EConvertError);
  test::ScopedDecimalSeparator comma(',');
  EXPECT_DOUBLE_EQ(StrToFloat("1,5"), 1.5);
  double v;
  EXPECT_FALSE(TryStrToFloat("1.5", v));
  EXPECT_TRUE(TryParseFileFloat("1.5", v));
  EXPECT_DOUBLE_EQ(v, 1.5);
}

TEST(StrToInt, DecimalAndHexadecimal) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7"), -7);
  EXPECT_EQ(StrToInt("0x1F"), 31);
  EXPECT_EQ(StrToInt("$ff"), 255);
  EXPECT_EQ(StrToInt("0xFFFFFFFF"), -1);
  for (const char* bad : {"", "4 2", "12a", "0x", "99999999999", "1.5"}) {
    int v;
    EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
  }
  EXPECT_THROW(StrToInt("z"), EConvertError);
}

}  // namespace
}  // namespace quenby

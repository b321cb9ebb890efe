#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Every typed number goes through these: a text converts only to a finite number of the
// field's type, so nothing infinite ever reaches a file.
TEST(TypedNumbers, OnlyFiniteValuesOfTheFieldsTypeConvert) {
  constexpr float kNone = -7.0f;  // left alone by a text that does not convert
  const struct {
    const char* text;
    bool single;  // converts for a 32-bit float field
    float singleValue;
    bool real;  // converts for a double
  } cases[] = {
      {"1e40", false, kNone, true},
      {"-1e39", false, kNone, true},
      {"3.4028236e38", false, kNone, true},  // rounds to beyond the largest float
      {"1e400", false, kNone, false},
      {"-1e99999999999", false, kNone, false},
      {"inf", false, kNone, false},
      {"-INF", false, kNone, false},
      {"nan", false, kNone, false},
      {"infinity", false, kNone, false},
      {"3.4e38", true, 3.4e38f, true},
      {"-3.4028235e38", true, -3.4028235e38f, true},
      {"1e-40", true, 1e-40f, true},  // kept as the nearest float
      {"1e-50", true, 0.0f, true},    // too small for a float: zero
      {"-1e-50", true, -0.0f, true},
      {"1e-400", true, 0.0f, true},  // too small for a double as well
      {"0.00000000000000000000000000000000000000000000000000001", true, 0.0f, true},
      {"1e-99999999999", true, 0.0f, true},
      {" 2.5 ", true, 2.5f, true},
  };
  for (const auto& c : cases) {
    float single = kNone;
    EXPECT_EQ(TryStrToSingle(c.text, single), c.single) << c.text;
    EXPECT_EQ(single, c.singleValue) << c.text;
    EXPECT_EQ(std::signbit(single), std::signbit(c.singleValue)) << c.text;
    double real = kNone;
    EXPECT_EQ(TryStrToFloat(c.text, real), c.real) << c.text;
    if (c.single) {
      EXPECT_EQ(static_cast<float>(real), c.singleValue) << c.text;
    }
  }
  // The class library's conversion error names the text, for a number too large as for a word.
  for (const char* bad : {"1e40", "abc"}) {
    try {
      StrToSingle(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + AnsiString(bad) + "' is not a valid floating point value");
    }
  }
  EXPECT_THROW(StrToFloat("1e400"), EConvertError);
  EXPECT_EQ(StrToSingle("-1.5"), -1.5f);
  test::ScopedDecimalSeparator comma(',');
  float single = 0;
  EXPECT_FALSE(TryStrToSingle("1e40", single));
  EXPECT_TRUE(TryStrToSingle("1,5e-50", single));
  EXPECT_EQ(single, 0.0f);
}

TEST(StrToInt, DecimalAndHexadecimal) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7"), -7);
  EXPECT_EQ(StrToInt("0x1F"), 31);
  EXPECT_EQ(StrToInt("$ff"), 255);
  EXPECT_EQ(StrToInt("0xFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  // Beyond an int, and signs where the class library takes none.
  for (const char* bad :
       {"", "4 2", "12a", "0x", "99999999999", "1.5", "2147483648", "-2147483649", "0x100000000",
        "0x-1", "$-1", "$+1", "+-5", "-+5", "--5", "18446744073709551617"}) {
    int v;
    EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
  }
  EXPECT_THROW(StrToInt("z"), EConvertError);
}

}  // namespace
}  // namespace quenby

// Strict number conversion and the general number format.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "model/failures.h"

namespace kelvo {
namespace {

struct RealCase {
  const char* text;
  std::optional<double> value;
};

TEST(TryParseReal, AcceptsDecimalNumbersAndRefusesEverythingElse) {
  const RealCase cases[] = {
      {"12.5", 12.5},
      {"  12.5  ", 12.5},
      {"-3", -3},
      {"+4.25", 4.25},
      {"1e3", 1000},
      {"1.5E-6", 1.5e-6},
      {".5", 0.5},
      {"5.", 5},
      {"-0", 0},
      {"123.4560000000000031", 123.456},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1,5", std::nullopt},  // a decimal comma is never a decimal mark
      {"12.5x", std::nullopt},
      {"abc", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"-infinity", std::nullopt},
      {"0x10", std::nullopt},
      {"1 2", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1e999", std::nullopt},
      {"\t1", std::nullopt},
      {"e5", std::nullopt},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TryParseReal(c.text), c.value);
  }
}

struct IntegerCase {
  const char* text;
  std::optional<std::int32_t> value;
};

TEST(TryParseInteger, AcceptsLeadingBlanksOnly) {
  const IntegerCase cases[] = {
      {"0", 0},
      {"  0", 0},
      {" 62", 62},
      {"     7", 7},
      {"    -3", -3},
      {"+5", 5},
      {"0000000000007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"7 ", std::nullopt},
      {"1.0", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
      {"1e2", std::nullopt},
      {"+-1", std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TryParseInteger(c.text), c.value);
  }
}

TEST(ParseNumbers, ConversionErrorNamesTheRejectedText) {
  try {
    ParseReal("12,5");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'12,5' は有効な浮動小数点値ではありません");
  }
  try {
    ParseInteger("abc");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "'abc' は有効な整数値ではありません");
  }
}

TEST(ParseNumbers, AHugeRejectedTextIsShortenedInTheMessage) {
  const std::string huge(100000, 'x');
  try {
    ParseReal(huge);
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_LT(std::string(error.what()).size(), 200u);
  }
}

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatGeneral, ShortestTextWithFifteenSignificantDigits) {
  const FormatCase cases[] = {
      {120, "120"},
      {12.5, "12.5"},
      {0, "0"},
      {-0.0, "0"},
      {-2.5, "-2.5"},
      {1e20, "1E20"},
      {1.5e-6, "1.5E-6"},
      {-1.5e-6, "-1.5E-6"},
      {1e-5, "0.00001"},
      {9.99999999999999e-6, "9.99999999999999E-6"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {100.0 / 3.0, "33.3333333333333"},
      {999999999999999, "999999999999999"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},  // rounds up into scientific notation
      {123456789012345678.0, "1.23456789012346E17"},
      {0.000123, "0.000123"},
      {1e100, "1E100"},
      {-1e-100, "-1E-100"},
      {50, "50"},
      {1234.5678, "1234.5678"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatGeneral(c.value), c.text);
  }
}

TEST(FormatGeneral, NonFiniteValuesHaveNames) {
  EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatGeneral(std::nan("")), "NAN");
}

TEST(FormatGeneral, ReadsBackWithinFifteenDigits) {
  for (const double value : {0.1, 1.0 / 7.0, 12345.678901234, -98.7654321e-3, 6.02e23}) {
    const double back = ParseReal(FormatGeneral(value));
    EXPECT_NEAR(back, value, std::abs(value) * 1e-14) << FormatGeneral(value);
  }
}

}  // namespace
}  // namespace kelvo

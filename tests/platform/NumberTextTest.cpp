/*
 * Checks the parsing of whole and real numbers from text: which forms are accepted, where each
 * type's range ends and how reals are rounded. The first two tests use tables of accepted and
 * refused texts, plus a few values at the very edges. The last compares the real parser with
 * strtod on 20000 random texts, from a fixed seed so that a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/NumberText.h"
#include "platform/Random.h"

using namespace gf;

TEST(NumberText, WholeNumbersAreTheWholeTextWithinTheType) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  } cases[] = {
      {"0", true, 0},       {"42", true, 42},     {"-7", true, -7},  {"007", true, 7},
      {"2147483647", true, 2147483647},           {"-2147483648", true, -2147483648LL},
      {"2147483648", false, 0},                   {"-2147483649", false, 0},
      {"", false, 0},       {"-", false, 0},      {"+1", false, 0},  {" 1", false, 0},
      {"1 ", false, 0},     {"12abc", false, 0},  {"1.0", false, 0}, {"0x10", false, 0},
      {"99999999999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // No row has this value, so a refusal that still wrote to it would show.
    int v = 12345;
    EXPECT_EQ(parseWhole(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(v, 12345) << "a refusal leaves the value alone: " << c.text;
    }
  }
  std::uint64_t u = 0;
  EXPECT_TRUE(parseSeed("18446744073709551615", u));
  EXPECT_EQ(u, std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(parseSeed("18446744073709551616", u));
  EXPECT_FALSE(parseSeed("-1", u));
  // The lowest value has no positive counterpart in 64 bits, so a parser that read the digits
  // first and negated them afterwards would fail here.
  std::int64_t s = 0;
  EXPECT_TRUE(parseWhole("-9223372036854775808", s));
  EXPECT_EQ(s, std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(parseWhole("9223372036854775808", s));
}

TEST(NumberText, RealNumbersKeepToTheirFormAndToTheRangeOfDouble) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0", true, 0},         {"2.5", true, 2.5},   {"-2.5", true, -2.5},   {".5", true, 0.5},
      {"5.", true, 5},        {"1e3", true, 1000},  {"1E-3", true, 0.001},  {"1e+2", true, 100},
      {"120", true, 120},     {"0.1", true, 0.1},   {"1e308", true, 1e308}, {"1e-300", true, 1e-300},
      {"000.250", true, 0.25},
      {"", false, 0},         {".", false, 0},      {"-", false, 0},        {"e5", false, 0},
      {"1e", false, 0},       {"1e+", false, 0},    {"+1", false, 0},       {" 1", false, 0},
      {"1 ", false, 0},       {"1,5", false, 0},    {"1.2.3", false, 0},    {"inf", false, 0},
      {"-inf", false, 0},     {"nan", false, 0},    {"0x1p3", false, 0},    {"1e309", false, 0},
      {"-1e309", false, 0},   {"1e-400", false, 0}, {"1e99999999999", false, 0},
  };
  for (const Case& c : cases) {
    double v = 123;
    EXPECT_EQ(parseReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  double v = 0;
  const std::string digits400(400, '9');
  EXPECT_FALSE(parseReal(digits400, v)) << "a 400-digit number is beyond double";
  // Four hundred nines after the point differ from 1 by 1e-400, far less than the spacing of
  // doubles there, so the nearest double is exactly 1.
  EXPECT_TRUE(parseReal("0." + digits400, v));
  EXPECT_EQ(v, 1.0);
}

TEST(NumberText, RealNumbersRoundAsTheCLibraryDoes) {
  // Random decimal texts of every length and exponent, short and long: the same double as
  // strtod in the C locale, bit for bit.
  Random random(7);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // The upper bound is exclusive, so each part has 0 to 21 digits, more than a double can hold
    // exactly.
    const int intDigits = random.range(0, 22), fracDigits = random.range(0, 22);
    for (int d = 0; d < intDigits; ++d) text += char('0' + random.range(0, 10));
    if (fracDigits > 0 || intDigits == 0) {
      text += '.';
      // With no whole digits at least one fraction digit is forced, since a lone "." is not a
      // number.
      for (int d = 0; d < std::max(fracDigits, intDigits == 0 ? 1 : 0); ++d) text += char('0' + random.range(0, 10));
    }
    // About one text in three gets an exponent, from -320 to 309, wide enough to leave the range
    // of double at both ends.
    if (random.range(0, 3) == 0) text += "e" + std::to_string(random.range(-320, 310));
    const double expected = std::strtod(text.c_str(), nullptr);
    // The texts carry no sign, so -1 cannot pass for a parsed result.
    double v = -1;
    const bool ok = parseReal(text, v);
    // Looks only at the digits before the exponent: "0.0e12" is zero although its exponent has
    // other digits.
    const bool nonZero = text.substr(0, text.find('e')).find_first_of("123456789") != std::string::npos;
    // Refusal is expected for overflow to infinity, and for a nonzero text whose value falls below
    // the smallest normal double, about 2.2e-308. A text that really is zero must still be
    // accepted.
    if (!std::isfinite(expected) || (nonZero && std::fabs(expected) < std::numeric_limits<double>::min())) {
      EXPECT_FALSE(ok) << text;
      continue;
    }
    ASSERT_TRUE(ok) << text;
    EXPECT_EQ(v, expected) << text;
  }
}

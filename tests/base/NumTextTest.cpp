/*
 * Checks the number-to-text helpers against tables of inputs and expected strings: padded and
 * width-limited integers, fixed-width reals with a comma separator, the deal rating, and
 * half-to-even rounding.
 */
#include "base/NumText.h"

#include <gtest/gtest.h>

#include "base/Rounding.h"
#include "base/State.h"

namespace {

// The fill goes in front of the sign (-5 in five columns of '0' gives 000-5), and a width smaller
// than the number leaves it whole, even for INT32_MIN.
TEST(NumText, IntToStrPad) {
  struct Case { int32_t v; int w; char fill; const char* want; };
  const Case cases[] = {
      {5, 3, ' ', "  5"},     {-5, 5, '0', "000-5"}, {-123, 6, ' ', "  -123"},
      {12345, 3, ' ', "12345"},  // never cut
      {0, 0, '0', "0"},       {2587, 5, '0', "02587"}, {-2147483647 - 1, 5, ' ', "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToStrPad(c.v, c.w, c.fill), c.want) << c.v;
}

// Values that do not fit are clamped to the widest number the column holds, a minus taking one
// column: -100 in three gives -99, and -5 in one column leaves no room for a sign, giving 0.
TEST(NumText, IntToStrFitKeepsToItsColumn) {
  struct Case { int32_t v; int w; char fill; const char* want; };
  const Case cases[] = {
      {12, 3, ' ', " 12"},      {1000, 3, ' ', "999"},      {-100, 3, ' ', "-99"},
      {-1234567, 6, ' ', "-99999"}, {123456789, 7, ' ', "9999999"}, {-5, 1, ' ', "0"},
      {-5, 5, '0', "000-5"},    {2147483647, 10, ' ', "2147483647"}, {175440, 6, '0', "175440"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToStrFit(c.v, c.w, c.fill), c.want) << c.v << " " << c.w;
}

// Both forms are right-aligned, in six characters for two decimals and ten for six; once the
// digits no longer fit, the comma is dropped, so 1234.56 becomes 123456.
TEST(NumText, FormatReal) {
  struct Case { double x; const char* two; const char* six; };
  const Case cases[] = {
      {0, "  0,00", "  0,000000"},           {0.05, "  0,05", "  0,050000"},
      {5.5, "  5,50", "  5,500000"},         {-0.05, " -0,05", " -0,050000"},
      {-5.55, " -5,55", " -5,550000"},       {99.99, " 99,99", " 99,990000"},
      {-99.99, "-99,99", "-99,990000"},      {123.45, "123,45", "123,450000"},
      {1234.56, "123456", "1234560000"},     {-123.45, "-12345", "-123450000"},
      {12.34, " 12,34", " 12,340000"},       {-55.55, "-55,55", "-55,550000"},
      {4.727273, "  4,73", "  4,727273"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatReal2(c.x), c.two) << c.x;
    EXPECT_EQ(FormatReal6(c.x), c.six) << c.x;
  }
  // 12.5 hundredths round to the even 12.
  EXPECT_EQ(FormatReal2(0.125), "  0,12");
  EXPECT_EQ(FormatReal2(0.135), "  0,14");
}

// The expected values fit (rating × deals + second / 2) / first, rounded to six decimals and
// limited to ±99.99: (5 × 100 + 40 / 2) / 110 = 520 / 110 = 4.727273.
TEST(NumText, CalcRating) {
  EXPECT_DOUBLE_EQ(CalcRating(110, 40, 5.0, "    100"), 4.727273);
  EXPECT_DOUBLE_EQ(CalcRating(1, 100000, 0, "0"), 99.99);
  EXPECT_DOUBLE_EQ(CalcRating(1, -100000, 0, "0"), -99.99);
  EXPECT_DOUBLE_EQ(CalcRating(2, 3, 0, "0"), 0.75);
  // A damaged counter counts as no earlier deals; no deals at all divides by 1.
  EXPECT_DOUBLE_EQ(CalcRating(4, 8, 50, "garbage"), 1.0);
  EXPECT_DOUBLE_EQ(CalcRating(0, 8, 50, "garbage"), 4.0);
}

// Deal counters and ratings edited by hand, far outside what the program
// writes: the result is limited, never an integer conversion out of range.
TEST(NumText, CalcRatingOfAbsurdLines) {
  struct Case {
    const char* deals;
    double rating;
    double want;
  };
  // With first 2 and second 0 the result is rating × deals / 2, so 99 × 1 / 2 = 49.5, while the
  // huge products are held at ±99.99.
  const Case cases[] = {
      {"-999999", 9999999999.0, -99.99}, {"-999999", -999999999.0, 99.99},
      {"9999999", 9999999999.0, 99.99},  {"9999999", -999999999.0, -99.99},
      {"      1", 9999999999.0, 99.99},  {"      1", 99.0, 49.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CalcRating(2, 0, c.rating, c.deals), c.want) << c.deals << " " << c.rating;
}

// 1e15 + 0.5 is exactly representable as a double, so it is a true tie and goes to the even 1e15.
TEST(Rounding, HalvesToEven) {
  struct Case { double x; int64_t want; };
  const Case cases[] = {{4.5, 4}, {5.5, 6}, {-4.5, -4}, {-5.5, -6}, {2.4999999, 2},
                        {2.5000001, 3}, {0.5, 0}, {-0.5, 0}, {1e15 + 0.5, 1000000000000000}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.want) << c.x;
}

}  // namespace

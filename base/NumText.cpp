#include "base/NumText.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/Rounding.h"
#include "base/State.h"

AnsiText IntToStrPad(int32_t value, int width, char fill) {
  AnsiText s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), fill);
  return s;
}

AnsiText IntToStrFit(int32_t value, int width, char fill) {
  if (width >= 1 && width < 10) {
    int64_t top = 1;
    for (int i = 0; i < width; ++i) top *= 10;
    const int64_t high = top - 1;
    const int64_t low = width == 1 ? 0 : -(top / 10 - 1);
    if (value > high) value = static_cast<int32_t>(high);
    if (value < low) value = static_cast<int32_t>(low);
  }
  return IntToStrPad(value, width, fill);
}

namespace {

AnsiText FormatReal(double x, int decimals) {
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const int64_t v = RoundHalfEven(static_cast<long double>(x) * scale);
  const int width = decimals + 4;
  const std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) >= width) return s;

  std::string digits = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) <= decimals)
    digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - decimals) + "," + digits.substr(digits.size() - decimals);
  if (v < 0) text.insert(0, 1, '-');
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

AnsiText FormatReal2(double x) { return FormatReal(x, 2); }
AnsiText FormatReal6(double x) { return FormatReal(x, 6); }

double CalcRating(int32_t totalDeals, int32_t seriesResult, double oldRating, const AnsiText& oldDealsText) {
  // A damaged counter reads as no earlier deals rather than stopping the end
  // of the series; a zero divisor would make the rating meaningless.
  const long oldDeals = std::strtol(oldDealsText.c_str(), nullptr, 10);
  const int32_t divisor = totalDeals >= 1 ? totalDeals : 1;
  const long double v = (static_cast<long double>(oldDeals) * oldRating + seriesResult / 2.0L) * 1000000.0L / divisor;
  // A hand-edited line can make v far wider than any integer: the limits
  // are applied before rounding, which only converts what fits.
  constexpr long double limit = 99990000.0L;
  if (std::isnan(v)) return 0;
  if (v >= limit) return 99.99;
  if (v <= -limit) return -99.99;
  return static_cast<double>(RoundHalfEven(v)) / 1000000.0;
}

/*
 * Turns the fifteen stored values into the dialog's twenty texts. StatCount rounds each value to a
 * whole count, and StatGridValues adds up the deal counts and each kind's won-minus-lost net.
 * StatShareText then prints the three groups' nets as rounded shares of the sum of their sizes.
 */
#include "rules/StatSummary.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/Rounding.h"

namespace {

constexpr double kLargestCount = 1e15;

}  // namespace

int64_t StatCount(double value) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestCount) return 0;
  return RoundHalfEven(value);
}

UText StatShareText(int64_t x, int64_t total) {
  const int64_t scaled = std::llabs(x) * 100;
  // The share is worked out in whole numbers. For x = -1 and total = 8, scaled is 100, share 12
  // and rest 4; 2 * 4 equals 8 and 12 is even, so the text is "12% -".
  int64_t share = scaled / total;
  const int64_t rest = scaled % total;
  // Exact halves to even, in whole numbers: no floating error can tip them.
  if (2 * rest > total || (2 * rest == total && share % 2 != 0)) ++share;
  UText text = std::to_string(share) + "%";
  if (x > 0) text += " +";
  if (x < 0) text += " -";
  return text;
}

TStatGridValues StatGridValues(const TStatValues& lines) {
  std::array<int64_t, StatGridRows> v{};
  for (int i = 1; i <= 15; ++i) v[static_cast<size_t>(i - 1)] = StatCount(lines[static_cast<size_t>(i)]);
  // Kind k (0..4) won in row 3k, lost in row 3k + 1, deals in row 3k + 2.
  const auto net = [&v](int k) { return v[static_cast<size_t>(3 * k)] - v[static_cast<size_t>(3 * k + 1)]; };
  int64_t deals = 0;
  int64_t score = 0;
  for (int k = 0; k < 5; ++k) {
    deals += v[static_cast<size_t>(3 * k + 2)];
    score += net(k);
  }
  TStatGridValues texts;
  for (int row = 0; row < 15; ++row) texts[static_cast<size_t>(row)] = std::to_string(v[static_cast<size_t>(row)]);
  texts[15] = std::to_string(deals);
  texts[16] = std::to_string(score);
  const int64_t a = net(0);
  const int64_t m = net(1) + net(2);
  const int64_t n = net(3) + net(4);
  // The score is a + m + n, so a nonzero score means one net is nonzero, and total is then above
  // zero for StatShareText.
  if (score == 0) {
    texts[17] = texts[18] = texts[19] = "0%";
    return texts;
  }
  const int64_t total = std::llabs(a) + std::llabs(m) + std::llabs(n);
  texts[17] = StatShareText(a, total);
  texts[18] = StatShareText(m, total);
  texts[19] = StatShareText(n, total);
  return texts;
}

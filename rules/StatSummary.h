// What the statistics dialog shows of the statistics file: the fifteen
// counts of lines 1..15 as whole numbers, the total of deals, the total
// score and the share each kind of deal had in it. A pure function of the
// values read, so the figures are tested without a window.
#pragma once

#include <array>
#include <cstdint>

#include "base/Text1251.h"
#include "rules/StatFile.h"

// Grid rows 0..19 of the dialog, top to bottom: rows 0..14 lines 1..15,
// row 15 the deals, row 16 the score, rows 17..19 the shares of all-pass
// deals, misère and other contracts.
inline constexpr int StatGridRows = 20;
using TStatGridValues = std::array<UText, StatGridRows>;

// A line's value as a whole number, halves to even (12.5 gives 12, 13.5
// gives 14). The file keeps 15 significant digits, so a value beyond
// 10^15 in size (or no finite number at all) is no count the program
// wrote: it counts 0, as a line that is no number does. Every sum of the
// dialog then stays far inside 64 bits.
int64_t StatCount(double value);

// A share: Round(|x| * 100 / total) (halves to even) and "%", then " +"
// for a gain, " -" for a loss, nothing for 0. total is |A| + |M| + |N| > 0.
UText StatShareText(int64_t x, int64_t total);

// The twenty values for lines 1..15 (place 0 unused). When the total score
// is 0 every share reads "0%", even where the kinds do not cancel each.
TStatGridValues StatGridValues(const TStatValues& lines);

// Fixed-width number texts of the players file, the history lines and the
// menu, and the rating after a series.
#pragma once

#include <cstdint>

#include "base/Text1251.h"

// Decimal text of value, left-padded with fill to width characters and never
// cut; a negative number padded with "0" gets the zeros before the sign.
AnsiText IntToStrPad(int32_t value, int width, char fill);

// IntToStrPad for a fixed column: a value too wide for width characters is
// first limited to the widest value that fits (999 or -99 for width 3), so a
// line written with it never grows past its layout.
AnsiText IntToStrFit(int32_t value, int width, char fill);

// x with two (six) decimals after a decimal comma, right-aligned to 6 (10)
// characters; a value too wide for that is written as its digits alone.
AnsiText FormatReal2(double x);
AnsiText FormatReal6(double x);

// The rating after a series: the average of half the series results per deal
// over all the player's deals, kept to six decimals and limited to +-99.99.
// oldDealsText is the deal counter of the player line as it stood when the
// series began (PlayerDealsText).
double CalcRating(int32_t totalDeals, int32_t seriesResult, double oldRating, const AnsiText& oldDealsText);

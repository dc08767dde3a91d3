// Rounding to the nearest integer with halves to the even neighbour: the one
// rounding rule of scores, whists, ratings, positions and font sizes.
#pragma once

#include <cmath>
#include <cstdint>

// Exact for every finite long double: the fraction is compared, never added,
// so 0.5 + tiny errors cannot creep in. A double widens to long double exactly.
inline int64_t RoundHalfEven(long double x) {
  long double f = std::floor(x);
  const long double frac = x - f;
  if (frac > 0.5L || (frac == 0.5L && std::fmod(f, 2.0L) != 0.0L)) f += 1.0L;
  return static_cast<int64_t>(f);
}

inline int64_t RoundHalfEven(double x) { return RoundHalfEven(static_cast<long double>(x)); }

// A position, size, colour channel or score taken to the nearest int by the
// same rule.
inline int RoundToInt(long double x) { return static_cast<int>(RoundHalfEven(x)); }

// A row of results per hand place, as the plain forms of the search (the
// reference and the minimax of the tests) keep them.
#pragma once

#include <array>

#include "search/PlaySearch.h"

using TResultRow = std::array<Byte, 11>;  // places 1..10, NoResult where not searched

// The smallest (largest) value other than NoResult; NoResult when none.
inline Byte MinResult(const TResultRow& row) {
  Byte best = NoResult;
  for (int i = 1; i <= 10; ++i)
    if (row[i] != NoResult && (best == NoResult || row[i] < best)) best = row[i];
  return best;
}

inline Byte MaxResult(const TResultRow& row) {
  Byte best = NoResult;
  for (int i = 1; i <= 10; ++i)
    if (row[i] != NoResult && (best == NoResult || row[i] > best)) best = row[i];
  return best;
}

// The play search's entry, SolvePlay: it starts the clock of a timed
// search, runs the search by values (PlaySearchByValues.cpp), or the fixed
// order (PlaySearchFixedOrder.cpp) where the context asks for it, and tells
// how the search ended. Both forms stand on the solver over bit masks in
// PlaySolver.h; the context and its tables are in PlaySearchContext.cpp and
// PlaySearchTables.h.
#include "search/PlaySearch.h"

// ---- Helpers ------------------------------------------------------------------------

Byte CountCards10(const TCardList10& hand) {
  Byte n = 0;
  for (int i = 1; i <= 10; ++i) n += !hand[i].IsEmpty();
  return n;
}

AnsiText BestSetTrace(TPlaceSet bestSet) {
  AnsiText text;
  for (int p = 1; p <= 10; ++p)
    if (bestSet.Has(p)) text += std::to_string(p) + " ";
  return text + " ; ";
}

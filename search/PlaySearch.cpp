// The helpers of the play search's interface that need nothing of the
// search itself: a hand's card count and the trace of a best set. The search
// and its entry SolvePlay are in PlaySearchContext.cpp and the files it
// names.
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

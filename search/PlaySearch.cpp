// The play search's entry, SolvePlay: it starts the clock of a timed
// search, runs the search by values (PlaySearchByValues.cpp), or the fixed
// order (PlaySearchFixedOrder.cpp) where the context asks for it, and tells
// how the search ended. Both forms stand on the solver over bit masks in
// PlaySolver.h; the context and its tables are in PlaySearchContext.cpp and
// PlaySearchTables.h.
#include "search/PlaySearch.h"

#include "search/PlaySolver.h"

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

// ---- The entry ----------------------------------------------------------------

TSearchResult SolvePlay(TSearchContext& context, const TSearchRequest& request) {
  context.timedOut_ = false;
  context.timeLimitSeconds_ = request.TimeLimitSeconds;
  if (request.TimeLimitSeconds > 0 && request.Contract != BidMisere) context.StartClock();
  TSearchResult result;
  if (context.FixedOrder)
    PlaySolver::SolveInFixedOrder(context, request, result);
  else
    PlaySolver::SolveByValues(context, request, result);
  context.nodes_ = result.Nodes;
  if (context.timedOut_)
    result.End = context.StopRequested.load(std::memory_order_relaxed) ? TSearchEnd::Cancelled
                                                                        : TSearchEnd::TimedOut;
  if (result.End == TSearchEnd::TimedOut) ++context.timedOutSearches_;
  return result;
}

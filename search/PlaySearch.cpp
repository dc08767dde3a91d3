// The play search's entry, SolvePlay, and the helpers on card lists that
// the move driver and the tests share with it. SolvePlay runs the search by
// values (PlaySearchByValues.cpp), or the fixed order
// (PlaySearchFixedOrder.cpp) where the context asks for it; both stand on
// the solver over bit masks in PlaySolver.h, the context and its tables are
// in PlaySearchContext.cpp and PlaySearchTables.h.
#include "search/PlaySearch.h"

#include <algorithm>

#include "search/PlaySolver.h"

// ---- Pure helpers ------------------------------------------------------------------

TPlaceSet MarkEquivalentCards(const TCardList10& hand, const TCardList10& nextHand,
                              const TCardList10& thirdHand, const TValueList10& handValues,
                              const TValueList10& nextValues, const TValueList10& thirdValues,
                              const TTableCards& table, const TTableValues& tableValues) {
  // Per suit, bit v set when a card of value v is in play outside the hand.
  auto outsideOf = [&](char suit) {
    unsigned mask = 0;
    for (int i = 1; i <= 10; ++i) {
      if (nextHand[i].Suit() == suit && nextValues[i] <= 8) mask |= 1u << nextValues[i];
      if (thirdHand[i].Suit() == suit && thirdValues[i] <= 8) mask |= 1u << thirdValues[i];
    }
    for (int i = 1; i <= 3; ++i)
      if (table[i].Suit() == suit && tableValues[i] <= 8) mask |= 1u << tableValues[i];
    return mask;
  };
  TPlaceSet set;
  int prev = 0;
  for (int i = 1; i <= 10; ++i) {
    if (hand[i].IsEmpty()) continue;
    if (prev != 0 && hand[prev].Suit() == hand[i].Suit()) {
      const int lo = std::min(handValues[prev], handValues[i]);
      const int hi = std::max(handValues[prev], handValues[i]);
      const unsigned outside = outsideOf(hand[i].Suit());
      bool separated = false;
      for (int v = lo + 1; v < hi; ++v)
        if ((outside >> v) & 1u) separated = true;
      if (!separated) set.Add(i);
    }
    prev = i;
  }
  return set;
}

Byte TrickWinnerPos(const TTableCards& table, const TTableValues& tableValues, char trump) {
  Byte winner = 0;
  if (trump != SuitNone)
    for (Byte p = 1; p <= 3; ++p)
      if (table[p].Suit() == trump && (winner == 0 || tableValues[p] > tableValues[winner]))
        winner = p;
  if (winner != 0) return winner;
  for (Byte p = 1; p <= 3; ++p)
    if (table[p].Suit() == table[1].Suit() &&
        (winner == 0 || tableValues[p] > tableValues[winner]))
      winner = p;
  return winner;
}

Byte CountCards10(const TCardList10& hand) {
  Byte n = 0;
  for (int i = 1; i <= 10; ++i) n += !hand[i].IsEmpty();
  return n;
}

Byte MinResult(const TResultRow& row) {
  Byte best = NoResult;
  for (int i = 1; i <= 10; ++i)
    if (row[i] != NoResult && (best == NoResult || row[i] < best)) best = row[i];
  return best;
}

Byte MaxResult(const TResultRow& row) {
  Byte best = NoResult;
  for (int i = 1; i <= 10; ++i)
    if (row[i] != NoResult && (best == NoResult || row[i] > best)) best = row[i];
  return best;
}

Byte NthHighestValue10(const TCardList10& hand, const TValueList10& values, char suit, int n) {
  int seen = 0;
  for (int v = 8; v >= 1; --v)
    for (int i = 1; i <= 10; ++i)
      if (hand[i].Suit() == suit && values[i] == v && ++seen == n) return static_cast<Byte>(v);
  return 0;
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
  return result;
}

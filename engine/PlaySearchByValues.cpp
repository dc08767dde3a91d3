// The search by values: what the program plays with. It finds the values
// of the root's lines (the declarer's tricks from the root's trick on) over
// the same cards, claims and trick ends as the fixed order, trying the
// likely best cards first and keeping the bounds it proves for each trick
// start in the context's bounds table, and makes from them the choice the
// fixed order makes: the same card, best set and trick counts, found in a
// small part of the nodes. The memo stays empty.
#include "engine/PlaySolver.h"

namespace PlaySolver {

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ValuesStopped(int cards) {
  if (ctx_.StopRequested.load(std::memory_order_relaxed)) ctx_.SearchTimedOut = true;
  if (Clock && !ctx_.SearchTimedOut && cards >= clockCards_ && ClockExpired())
    ctx_.SearchTimedOut = true;
  return ctx_.SearchTimedOut;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::OrderPlaces(
    int mover, unsigned searched, int first, const TTrickEnd& trickEnd, int* order) const {
  int n = 0;
  if (first != 0 && ((searched >> first) & 1u)) {
    order[n++] = first;
    searched &= ~(1u << first);
  }
  auto put = [&](unsigned places, bool up) {
    while (places != 0) {
      const int i = up ? LowestBit(places) : HighestBit(places);
      places &= ~(1u << i);
      order[n++] = i;
    }
  };
  const bool moverIsDeclarer = declarerPos_[mover] == 1;
  if constexpr (TrickPos == 1) {
    // A contract's leads from the top, a misère's from the bottom.
    put(searched, Misere);
    return n;
  }
  // The cards that would take the trick as it stands.
  unsigned winning = 0;
  int winnerSeat = 0;
  if constexpr (TrickPos == 2) {
    const int led = tableSuit_[1];
    winnerSeat = ThirdSeat(mover);
    for (unsigned m = searched; m != 0; m &= m - 1) {
      const int i = LowestBit(m);
      const TPlaceCard& c = card_[mover][i];
      if (c.Suit == led ? c.Value > tableValue_[1] : c.Suit == trump_) winning |= 1u << i;
    }
  } else {
    winnerSeat = trickEnd.WinPos == 1 ? NextSeat(mover) : ThirdSeat(mover);
    for (unsigned m = searched; m != 0; m &= m - 1) {
      const int i = LowestBit(m);
      if (TrickWinnerSeat(mover, card_[mover][i].Suit, card_[mover][i].Value, trickEnd) == mover)
        winning |= 1u << i;
    }
  }
  if (Misere) {
    // Under the trick with the highest card that stays under it.
    put(searched & ~winning, false);
    put(searched & winning, false);
    return n;
  }
  const bool partnerAhead = (declarerPos_[winnerSeat] == 1) == moverIsDeclarer;
  if (partnerAhead || (TrickPos == 2 && !moverIsDeclarer)) {
    put(searched, true);
  } else {
    // The cheapest card that takes the trick, then the lowest.
    put(searched & winning, true);
    put(searched & ~winning, true);
  }
  return n;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
[[gnu::always_inline]] inline int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::PlayValue(
    int mover, int i, int alpha, int beta, const TTrickEnd& trickEnd) {
  const unsigned own = present_[mover];
  const uint32_t ownRanks = ranks_[mover];
  const TPlaceCard card = card_[mover][i];
  present_[mover] = static_cast<uint16_t>(own & ~(1u << i));
  ranks_[mover] = ownRanks & ~card.Bit;
  int v;
  if constexpr (TrickPos < 3) {
    tableSuit_[TrickPos] = card.Suit;
    tableValue_[TrickPos] = card.Value;
    tableRanks_ |= card.Bit;
    v = Value<TrickPos + 1>(NextSeat(mover), alpha, beta);
    tableSuit_[TrickPos] = NoSuit;
    tableRanks_ &= ~card.Bit;
  } else {
    const int winner = TrickWinnerSeat(mover, card.Suit, card.Value, trickEnd);
    const int took = winner == declarerSeat_;
    v = took + (present_[mover] == 0 ? 0 : Value<1>(winner, alpha - took, beta - took));
  }
  present_[mover] = static_cast<uint16_t>(own);
  ranks_[mover] = ownRanks;
  return v;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Value(int mover, int alpha, int beta) {
  ++nodes_;
  const bool moverIsDeclarer = declarerPos_[mover] == 1;
  const bool maximiser = Misere ? !moverIsDeclarer : moverIsDeclarer;
  const int ownCards = Pop(present_[mover]);
  // The declarer takes none to all of the tricks left.
  if (beta <= 0) return 0;
  if (alpha >= ownCards) return ownCards;
  uint32_t key = 0;
  TSearchContext::TBoundsTable::TBound known{0, ownCards, 0};
  if constexpr (TrickPos == 1) {
    if (ValuesStopped(ownCards)) return 0;
    if (Claim(mover)) return moverIsDeclarer ? ownCards : 0;
    key = uint32_t(present_[0] >> 1) | uint32_t(present_[1] >> 1) << 10 |
          uint32_t(present_[2] >> 1) << 20 | uint32_t(mover) << 30;
    if (bounds_.Find(key, known)) {
      if (known.Low >= beta) return known.Low;
      if (known.High <= alpha) return known.High;
      if (known.Low == known.High) return known.Low;
      alpha = std::max(alpha, known.Low);
      beta = std::min(beta, known.High);
    }
  }

  unsigned legal, equivalent, allowed;
  Candidates<false, TrickPos>(mover, legal, equivalent, allowed);
  const unsigned searched = legal & allowed & ~equivalent;
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();
  int order[10];
  const int n = OrderPlaces<TrickPos>(mover, searched, known.Place, trickEnd, order);
  int best = maximiser ? -1 : 99;
  int bestPlace = 0;
  int a = alpha;
  int b = beta;
  for (int k = 0; k < n; ++k) {
    const int i = order[k];
    const int v = PlayValue<TrickPos>(mover, i, a, b, trickEnd);
    if (maximiser ? v > best : v < best) {
      best = v;
      bestPlace = i;
      if (maximiser ? best >= b || best >= ownCards : best <= a || best <= 0) break;
      if (maximiser) a = std::max(a, best);
      else b = std::min(b, best);
    }
  }
  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);

  if constexpr (TrickPos == 1) {
    if (!ctx_.SearchTimedOut && n != 0) {
      if (best <= alpha) {
        known.High = best;
      } else if (best >= beta) {
        known.Low = best;
        known.Place = bestPlace;
      } else {
        known.Low = known.High = best;
        known.Place = bestPlace;
      }
      bounds_.Store(key, known, ownCards);
    }
  }
  return best;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootCardValue(int i, int low, int high,
                                                                        int guess,
                                                                        const TTrickEnd& trickEnd) {
  // Tests of one value at a time, each answered from the bounds the last
  // ones left, until the value is pinned.
  int g = std::clamp(guess, low, high);
  while (low < high && !ctx_.SearchTimedOut) {
    const int beta = g == low ? g + 1 : g;
    g = PlayValue<TrickPos>(0, i, beta - 1, beta, trickEnd);
    if (g < beta)
      high = g;
    else
      low = g;
  }
  return low;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootByValues() {
  ++nodes_;
  if (ctx_.SearchTimedOut) return Unset;
  bounds_.NextSearch();
  const bool moverIsDeclarer = declarerPos_[0] == 1;
  const bool maximiser = Misere ? !moverIsDeclarer : moverIsDeclarer;
  const unsigned own = present_[0];
  unsigned legal, equivalent, allowed;
  Candidates<true, TrickPos>(0, legal, equivalent, allowed);
  TOutcome single;
  if (SingleRootCard(legal, equivalent, single)) return single;
  const unsigned searched = legal & allowed & ~equivalent;
  Byte decl[11];
  Byte def[11];
  std::memset(decl, NoResult, sizeof decl);
  std::memset(def, NoResult, sizeof def);
  const int ownCards = Pop(own);
  clockCards_ = ownCards - 2;
  const int cutMargin = trickOneToThree_ ? 0 : 1;
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();

  // Each card's row is what the fixed-order search would have written: the
  // value where the line runs without a cut; where it cuts against the
  // root's best (its children on the other side do), a value that is never
  // the best, or the tie marker of the first tricks when that ties with the
  // best.
  int best = NoResult;
  for (unsigned todo = own; todo != 0;) {
    const int i = Misere ? LowestBit(todo) : HighestBit(todo);
    const unsigned bit = 1u << i;
    todo &= ~bit;
    ctx_.observer_->SearchProgress(static_cast<Byte>(Misere ? i : ownCards - i + 1),
                                   static_cast<Byte>(ownCards));
    if (!(searched & bit)) continue;
    int childSeat = NextSeat(0);
    int took = 0;
    // The last card of the deal has no line below it, and a trick start
    // that claims comes to its value whatever its bound: neither cuts.
    bool whole = false;
    if constexpr (TrickPos == 3) {
      childSeat = TrickWinnerSeat(0, card_[0][i].Suit, card_[0][i].Value, trickEnd);
      took = childSeat == declarerSeat_;
      const uint32_t ownRanks = ranks_[0];
      ranks_[0] &= ~card_[0][i].Bit;
      whole = ownCards == 1 || Claim(childSeat);
      ranks_[0] = ownRanks;
    }
    const bool cuts = best != NoResult && !whole && (declarerPos_[childSeat] == 1) != moverIsDeclarer;
    // The marker of a line cut level with the root's best, after the trick.
    const int markerDef = MarkerResult + (TrickPos == 3 ? 1 - took : 0);
    int d;
    int f = -1;
    if (best == NoResult) {
      d = RootCardValue<TrickPos>(i, 0, ownCards, (ownCards + 1) / 2, trickEnd);
    } else if (maximiser) {
      // A line cuts once it comes to the best less the margin or below.
      const int test = cuts ? best - cutMargin + 1 : best;
      const int v = PlayValue<TrickPos>(0, i, test - 1, test, trickEnd);
      if (v >= test) {
        d = RootCardValue<TrickPos>(i, v, ownCards, v, trickEnd);
      } else if (cuts && cutMargin == 0 && best == took) {
        // Level with the best at no trick for the declarer after this one:
        // the tie marker, unless the line below is a misère declarer's,
        // which stops at its first clean card without one.
        d = took;
        if (!Misere) f = markerDef;
      } else {
        d = best - 1;
      }
    } else {
      const int test = cuts ? best + cutMargin : best + 1;
      const int v = PlayValue<TrickPos>(0, i, test - 1, test, trickEnd);
      if (v < test)
        d = RootCardValue<TrickPos>(i, 0, v, v, trickEnd);
      else
        d = best + 1;
    }
    if (ctx_.SearchTimedOut) break;
    decl[i] = static_cast<Byte>(d);
    def[i] = static_cast<Byte>(f >= 0 ? f : ownCards - d);
    if (best == NoResult || (maximiser ? d > best : d < best)) best = d;
    if (Misere && moverIsDeclarer && d == 0) break;
  }
  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);

  const int chosen = RootChoice(TrickPos, declarerPos_[0], decl, def, equivalent, legal & allowed,
                                maximiser);
  if (chosen == 0) return {1, NoResult, NoResult, 0};
  return {static_cast<Byte>(chosen), decl[chosen], def[chosen], 1};
}

Byte SolveByValues(TSearchContext& context, const TSolveInput& in, Byte& declarerTricks,
                   Byte& defenderTricks, TPlaceSet& bestSet, uint64_t& nodes) {
  return RunSolver(context, in, declarerTricks, defenderTricks, bestSet, nodes,
                   [](auto& solver, auto trickPos) {
                     return solver.template RootByValues<trickPos()>();
                   });
}

}  // namespace PlaySolver

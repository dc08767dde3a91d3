// The search by values: what the program plays with. Over the same cards,
// claims and trick ends as the fixed order it finds values (the declarer's
// tricks from the root's trick on) by null-window tests, trying the likely
// best cards first and keeping the bounds it proves for each trick start in
// the context's bounds table. In a misère it first pins the root's value
// (a defender's root that comes to a value asks a card about that value
// before asking it about the next, so that a card below needs one proof)
// and then asks of each card, in the fixed order's order, whether its line
// comes to that value; in a contract it finds the value of the fixed
// order's first card and tests each further card against the best so far.
// From the answers it makes the choice the fixed order makes: the same card,
// best set and trick counts, found in a small part of the nodes. The memo
// stays empty.
#include "search/PlaySolver.h"
#if defined(MORV_SEARCH_CHECKER)
#include "search/SearchCheckerSeams.h"
#endif

namespace PlaySolver {

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ValuesStopped(int cards) {
  if (stop_->load(std::memory_order_relaxed)) ctx_.timedOut_ = true;
  if (Clock && !ctx_.timedOut_ && cards >= clockCards_ && ClockExpired())
    ctx_.timedOut_ = true;
  if (share_ && !helpersStarted_ && nodes_ >= helpAt_) StartHelpers();
  return ctx_.timedOut_;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::StartHelpers() {
  helpersStarted_ = true;
  // As many as there are cores no other work wants now: on a busy machine
  // none, and the search runs as on one thread.
  const int count = CheckedHelpers
                        ? ctx_.Threads - 1
                        : std::min(ctx_.Threads - 1, TSearchContext::THelpers::IdleCores());
  if (count <= 0) return;
  bounds_.Shared.store(true, std::memory_order_relaxed);
  ctx_.helpers_->Start(share_, count);
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::EndHelpers() {
  if (!share_) return;
#if defined(MORV_SEARCH_CHECKER)
  if (helpersStarted_ && SearchCheckerSeams::BeforeHelpersStop)
    SearchCheckerSeams::BeforeHelpersStop();
#endif
  ctx_.helpers_->Close(share_);
  share_ = nullptr;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootTest(int i, int beta,
                                                                   const TTrickEnd& trickEnd) {
  if (share_) {
    const int exact = share_->Exact[i].load(std::memory_order_relaxed);
    if (exact >= 0) return exact;
  }
  return PlayValue<TrickPos>(0, i, beta - 1, beta, trickEnd);
}

// He is never on lead again once he has lost a trick, so he plays each card
// under a defender's card of its suit or as a discard; a suit the defenders
// no longer hold is never led to him.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::DeclarerClean(int mover) const {
  const uint32_t own = ranks_[declarerSeat_];
  const uint32_t defenders = ranks_[NextSeat(declarerSeat_)] | ranks_[ThirdSeat(declarerSeat_)];
  bool leadsUnder = false;
  for (int s = 0; s < 4; ++s) {
    const unsigned mine = SuitRanks(own, s);
    const unsigned theirs = SuitRanks(defenders, s);
    if (mine == 0 || theirs == 0) continue;
    if (mine >= (theirs & (0u - theirs))) return false;  // a card above their lowest
    leadsUnder = true;
  }
  return leadsUnder || mover != declarerSeat_;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::OrderPlaces(
    int mover, unsigned searched, int first, const TTrickEnd& trickEnd, int* order,
    bool root) const {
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
    if (Misere && moverIsDeclarer && !root) {
      // A misère declarer first leads away his highest card that a defender
      // must pass (one holds the suit only above it), so lines where he
      // sheds his dangerous cards in safety, mostly his best, come first.
      // The root's own tests keep the plain order: there the safe leads
      // first cost more on common deals than they save on hard ones.
      const uint32_t a = ranks_[NextSeat(mover)];
      const uint32_t b = ranks_[ThirdSeat(mover)];
      unsigned safe = 0;
      for (unsigned m = searched; m != 0; m &= m - 1) {
        const int i = LowestBit(m);
        const TPlaceCard& c = card_[mover][i];
        const unsigned above = 0xFFu << c.Value;  // the suit's ranks above the card
        const unsigned sa = SuitRanks(a, c.Suit), sb = SuitRanks(b, c.Suit);
        if ((sa != 0 && (sa & ~above) == 0) || (sb != 0 && (sb & ~above) == 0)) safe |= 1u << i;
      }
      put(searched & safe, false);
      put(searched & ~safe, true);
      return n;
    }
    if (Misere && !root) {
      // A misère defender first leads the cards the declarer can only play
      // over (he holds their suit, none of it below them), highest first,
      // then the others from the bottom: the lines that give him the trick
      // come first.
      const unsigned declarer = ranks_[declarerSeat_];
      unsigned forcing = 0;
      for (unsigned m = searched; m != 0; m &= m - 1) {
        const int i = LowestBit(m);
        const TPlaceCard& c = card_[mover][i];
        const unsigned his = SuitRanks(declarer, c.Suit);
        if (his != 0 && (his & ((1u << c.Value) - 1)) == 0) forcing |= 1u << i;
      }
      put(searched & forcing, false);
      put(searched & ~forcing, true);
      return n;
    }
    // A contract's leads from the top, a misère's from the bottom.
    put(searched, Misere);
    return n;
  }
  // The cards that would take the trick as it stands: those of the winning
  // card's suit above it, and trumps when the winning card is not one.
  const int winSuit = TrickPos == 2 ? tableSuit_[1] : trickEnd.WinSuit;
  const int winValue = TrickPos == 2 ? tableValue_[1] : trickEnd.WinValue;
  const int winnerSeat =
      TrickPos == 2 || trickEnd.WinPos != 1 ? ThirdSeat(mover) : NextSeat(mover);
  unsigned winning =
      placesOfRanks_[mover][winSuit][SuitRanks(ranks_[mover], winSuit) & (0xFFu << winValue) & 0xFFu];
  if (trump_ != NoSuit && trump_ != winSuit)
    winning |= placesOfRanks_[mover][trump_][SuitRanks(ranks_[mover], trump_)];
  winning &= searched;
  if (Misere) {
    if (TrickPos == 2 && declarerPos_[mover] == 2) {
      // A defender second before the declarer: his lowest card of the led
      // suit leaves the declarer the most cards that take the trick; without
      // the suit he throws his highest cards first and keeps the low ones
      // that can put the declarer on play later.
      if (SuitRanks(ranks_[mover], tableSuit_[1]) != 0) {
        put(searched, true);
        return n;
      }
      unsigned byValue[9]{};
      for (unsigned m = searched; m != 0; m &= m - 1)
        byValue[card_[mover][LowestBit(m)].Value] |= 1u << LowestBit(m);
      for (int v = 8; v >= 1; --v) put(byValue[v], true);
      return n;
    }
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
  uint64_t key = 0, mark = 0;
  TSearchContext::TBoundsTable::TBound known{0, ownCards, 0};
  if constexpr (TrickPos == 1) {
    if (ValuesStopped(ownCards)) return 0;
    // The bounds table first: a trick start is stored there only when it
    // neither claims nor leaves a misère declarer clean, so those checks
    // are made only for one it does not hold.
    key = PositionKey(mover);
    mark = DiscardMark();
    if (bounds_.Find(key, boundsSearch_, mark, known)) {
      if (known.Low >= beta) return known.Low;
      if (known.High <= alpha) return known.High;
      if (known.Low == known.High) return known.Low;
      known.Place = PlaceOfCode(mover, known.Place);
      alpha = std::max(alpha, known.Low);
      beta = std::min(beta, known.High);
    } else {
      if (Claim(mover)) return moverIsDeclarer ? ownCards : 0;
      if (Misere && DeclarerClean(mover)) return 0;
    }
  }

  unsigned legal, equivalent, allowed;
  Candidates<false, TrickPos>(mover, legal, equivalent, allowed);
  const unsigned searched = legal & allowed & ~equivalent;
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();
  if constexpr (TrickPos != 1) {
    // A card that must be played (mostly one that follows suit) is the
    // node's value.
    if (SingleBit(searched)) {
      const int v = PlayValue<TrickPos>(mover, LowestBit(searched), alpha, beta, trickEnd);
      if constexpr (TrickPos == 3) RestoreTrick(trickEnd);
      return v;
    }
  }
  int order[10];
  const int n = OrderPlaces<TrickPos>(mover, searched, known.Place, trickEnd, order, false);
  if constexpr (TrickPos == 1) {
    // After the card that proved this position's bound, the leads that cut
    // most often (weighted by the cards left) in the search so far; the
    // order of the likely best stays among equals.
    const int at = (known.Place != 0 && n > 0 && order[0] == known.Place) ? 1 : 0;
    const uint64_t* score = leadScores_[mover];
    for (int k = at + 1; k < n; ++k) {
      const int place = order[k];
      const uint64_t sc = score[LowestBit(card_[mover][place].Bit)];
      int j = k;
      for (; j > at && score[LowestBit(card_[mover][order[j - 1]].Bit)] < sc; --j)
        order[j] = order[j - 1];
      order[j] = place;
    }
  }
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
      if (maximiser ? best >= b || best >= ownCards : best <= a || best <= 0) {
        if constexpr (TrickPos == 1) leadScores_[mover][LowestBit(card_[mover][i].Bit)] += uint64_t{1} << ownCards;
        break;
      }
      if (maximiser) a = std::max(a, best);
      else b = std::min(b, best);
    }
  }
  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);

  if constexpr (TrickPos == 1) {
    if (!ctx_.timedOut_ && n != 0) {
      if (best <= alpha) {
        known.High = best;
      } else if (best >= beta) {
        known.Low = best;
        known.Place = bestPlace;
      } else {
        known.Low = known.High = best;
        known.Place = bestPlace;
      }
      known.Place = PlaceCode(mover, known.Place);
#if defined(MORV_SEARCH_CHECKER)
      if (helping_ && SearchCheckerSeams::BeforeHelperStore)
        SearchCheckerSeams::BeforeHelperStore(key, mark, boundsSearch_);
#endif
      bounds_.Store(key, boundsSearch_, mark, known, ownCards);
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
  while (low < high && !ctx_.timedOut_) {
    const int beta = g == low ? g + 1 : g;
    g = RootTest<TrickPos>(i, beta, trickEnd);
    if (g < beta)
      high = g;
    else
      low = g;
  }
  return low;
}


// The last card of the deal has no line below it, and a trick start that
// claims comes to its value whatever its bound: neither cuts.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos, class TLine>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ForRootCards(unsigned searched,
                                                                        const TTrickEnd& trickEnd,
                                                                        TLine line) {
  const int ownCards = Pop(present_[0]);
  for (unsigned todo = present_[0]; todo != 0;) {
    const int i = FixedOrderNext(todo);
    const unsigned bit = 1u << i;
    todo &= ~bit;
    ctx_.observer_->SearchProgress(static_cast<Byte>(Misere ? i : ownCards - i + 1),
                                   static_cast<Byte>(ownCards));
    if (!(searched & bit)) continue;
    int took = 0;
    const bool opposed = RootLineOpposed<TrickPos>(i, trickEnd, took);
    if (!line(i, took, opposed)) break;
  }
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootLineOpposed(
    int i, const TTrickEnd& trickEnd, int& took) {
  const bool moverIsDeclarer = declarerPos_[0] == 1;
  int childSeat = NextSeat(0);
  took = 0;
  bool whole = false;
  if constexpr (TrickPos == 3) {
    childSeat = TrickWinnerSeat(0, card_[0][i].Suit, card_[0][i].Value, trickEnd);
    took = childSeat == declarerSeat_;
    const uint32_t ownRanks = ranks_[0];
    ranks_[0] &= ~card_[0][i].Bit;
    whole = Pop(present_[0]) == 1 || Claim(childSeat);
    ranks_[0] = ownRanks;
  }
  return !whole && (declarerPos_[childSeat] == 1) != moverIsDeclarer;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RowsByFirstCard(unsigned searched,
                                                               const TTrickEnd& trickEnd,
                                                               Byte* decl, Byte* def) {
  constexpr bool moverIsDeclarer = RootIsDeclarer;
  constexpr bool maximiser = Misere ? !moverIsDeclarer : moverIsDeclarer;
  const int ownCards = Pop(present_[0]);
  // Each card's row is what the fixed-order search would have written: the
  // value where the line runs without a cut; where it cuts against the
  // root's best (its children on the other side do), a value that is never
  // the best, or the tie marker of the first tricks when that ties with the
  // best.
  int best = NoResult;
  ForRootCards<TrickPos>(searched, trickEnd, [&](int i, int took, bool opposed) {
    const bool cuts = best != NoResult && opposed;
    // The marker of a line cut level with the root's best, after the trick.
    const int markerDef = MarkerResult + (TrickPos == 3 ? 1 - took : 0);
    int d;
    int f = -1;
    if (best == NoResult) {
      d = RootCardValue<TrickPos>(i, 0, ownCards, (ownCards + 1) / 2, trickEnd);
    } else if (maximiser) {
      // A line cuts once it comes to the best less the margin or below.
      const int test = cuts ? best - CutMargin() + 1 : best;
      const int v = RootTest<TrickPos>(i, test, trickEnd);
      if (v >= test) {
        d = RootCardValue<TrickPos>(i, v, ownCards, v, trickEnd);
      } else if (cuts && CutMargin() == 0 && best == took) {
        // Level with the best at no trick for the declarer after this one:
        // the tie marker, unless the line below is a misère declarer's,
        // which stops at its first clean card without one.
        d = took;
        if (!Misere) f = markerDef;
      } else {
        d = best - 1;
      }
    } else {
      const int test = cuts ? best + CutMargin() : best + 1;
      const int v = RootTest<TrickPos>(i, test, trickEnd);
      if (v < test)
        d = RootCardValue<TrickPos>(i, 0, v, v, trickEnd);
      else
        d = best + 1;
    }
    if (ctx_.timedOut_) return false;
    decl[i] = static_cast<Byte>(d);
    def[i] = static_cast<Byte>(f >= 0 ? f : ownCards - d);
    if (best == NoResult || (maximiser ? d > best : d < best)) best = d;
    return !(Misere && moverIsDeclarer && d == 0);
  });
  return true;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RowsByRootValue(unsigned searched,
                                                               const TTrickEnd& trickEnd,
                                                               Byte* decl, Byte* def) {
  constexpr bool moverIsDeclarer = RootIsDeclarer;
  constexpr bool maximiser = Misere ? !moverIsDeclarer : moverIsDeclarer;
  const int ownCards = Pop(present_[0]);
  // What each card's line is known to come to, from the tests so far.
  int lowOf[11], highOf[11];
  for (int p = 0; p <= 10; ++p) lowOf[p] = 0, highOf[p] = ownCards;
  // Whether the line of place i comes to at least beta: from what is known,
  // else by a null-window test, whose fail-soft answer is kept.
  auto reaches = [&](int i, int beta) {
    if (lowOf[i] >= beta) return true;
    if (highOf[i] < beta) return false;
    const int v = RootTest<TrickPos>(i, beta, trickEnd);
    if (v >= beta)
      lowOf[i] = std::max(lowOf[i], v);
    else
      highOf[i] = std::min(highOf[i], v);
    return v >= beta;
  };

  // The cards in the order the rows below take them, and whether each one's
  // line would be cut there once an earlier card has come to the root's
  // value (in the first tricks).
  int rowOrder[10];
  int rows = 0;
  bool opposedOf[11]{};
  for (unsigned todo = present_[0] & searched; todo != 0;) {
    const int i = FixedOrderNext(todo);
    todo &= ~(1u << i);
    rowOrder[rows++] = i;
    int took = 0;
    opposedOf[i] = RootLineOpposed<TrickPos>(i, trickEnd, took);
  }
  // Whether the rows will ask if the line of place i comes to the given
  // value, should that be the root's: always in later tricks, and in the
  // first tricks unless the line would be cut after an earlier card that
  // may come to it.
  auto rowsAsk = [&](int i, int value) {
    if (CutMargin() != 0 || !opposedOf[i]) return true;
    for (int k = 0; k < rows && rowOrder[k] != i; ++k)
      if (highOf[rowOrder[k]] >= value) return false;
    return true;
  };

  // The root's value first: null-window tests of the whole position, the
  // likely best cards first, until the value is pinned.
  int order[10];
  const int n = OrderPlaces<TrickPos>(0, searched, 0, trickEnd, order, true);
  // A misère declarer mostly takes a trick or none: the first test asks
  // whether he takes one, and the tests climb from there; a contract starts
  // from the middle.
  int low = 0, high = ownCards;
  for (int g = Misere ? 1 : (ownCards + 1) / 2; low < high && !ctx_.timedOut_;) {
    const int beta = g == low ? g + 1 : g;
    // Whether some card reaches beta (the maximiser's question) or every
    // card does (the minimiser's).
    bool some = false, every = true;
    int fail = maximiser ? 0 : ownCards;  // the bound found on the other side
    for (int k = 0; k < n && (maximiser ? !some : every); ++k) {
      const int i = order[k];
      // The maximiser's root comes to beta - 1 already, which may be its
      // value: a card the rows would then ask about is asked whether it
      // comes to beta - 1 first, and one that does not is below beta too.
      // The rows need that answer anyway should beta fail, and it spares
      // proving the card below beta.
      if (maximiser && beta > 1 && rowsAsk(i, beta - 1) && !reaches(i, beta - 1)) {
        every = false;
        fail = std::max(fail, highOf[i]);
        continue;
      }
      if (reaches(i, beta)) {
        some = true;
        fail = maximiser ? lowOf[i] : std::min(fail, lowOf[i]);
      } else {
        every = false;
        fail = maximiser ? std::max(fail, highOf[i]) : highOf[i];
      }
    }
    const bool atLeast = maximiser ? some : every;
    // The answer's bound, fail-soft as each card's.
    g = fail;
    if (atLeast)
      low = std::max(beta, g);
    else
      high = std::min(beta - 1, g);
    g = atLeast ? low : high;
  }
  if (ctx_.timedOut_) return false;
  const int rootValue = low;
  // The value of a row that is never the best.
  const int worse = maximiser ? rootValue - 1 : rootValue + 1;

  // The rows the fixed-order search would have written differ from the
  // root's value where the card is not among its best, and only the best
  // rows decide the choice. In the fixed order a card's row is the line's
  // value where the line runs without a cut; where it cuts against the best
  // so far (its children on the other side do), a value that is never the
  // best, or the tie marker of the first tricks when that ties with the
  // best. So the best rows are: the first card, in the fixed order, whose
  // line comes to the root's value; after it, each card that comes to it
  // and does not cut at a tie; and in the first tricks, where a tie cuts,
  // the maximiser's tie markers at no trick for the declarer after this
  // one. Each card asks at most one null-window test.
  bool first = true;
  bool found = false;
  ForRootCards<TrickPos>(searched, trickEnd, [&](int i, int took, bool opposed) {
    const bool cuts = !first && opposed;
    first = false;
    // The marker of a line cut level with the root's best, after the trick.
    const int markerDef = MarkerResult + (TrickPos == 3 ? 1 - took : 0);
    int d = worse;
    int f = -1;
    if (found && cuts && CutMargin() == 0) {
      // Level with the best at best: cut. At no trick for the declarer
      // after this one the maximiser writes the tie marker, unless the
      // line below is a misère declarer's, which stops at its first clean
      // card without one.
      if (maximiser && rootValue == took) {
        d = took;
        if (!Misere) f = markerDef;
      }
    } else {
      // Whether the line comes to the root's value (it never passes it).
      if (maximiser ? reaches(i, rootValue) : !reaches(i, rootValue + 1)) {
        d = rootValue;
        found = true;
      }
    }
    if (ctx_.timedOut_) return false;
    decl[i] = static_cast<Byte>(d);
    def[i] = static_cast<Byte>(f >= 0 ? f : ownCards - d);
    return !(Misere && moverIsDeclarer && d == 0);
  });
  return true;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootByValues() {
  ++nodes_;
  if (ctx_.timedOut_) return Unset;
  // The context gave the table its number for this search
  // (NextBoundsSearch).
  boundsSearch_ = bounds_.Search;
#if defined(MORV_SEARCH_CHECKER)
  if (SearchCheckerSeams::AtSearchStart)
    SearchCheckerSeams::AtSearchStart(boundsSearch_, [this](uint64_t key, uint64_t mark) {
      TSearchContext::TBoundsTable::TBound b{0, 15, 0};
      return bounds_.Find(key, boundsSearch_, mark, b);
    });
#endif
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
  clockCards_ = Pop(own) - 2;
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();
  if (ctx_.Threads > 1 && !SingleBit(searched)) {
    if (!ctx_.helpers_) ctx_.helpers_ = std::make_unique<TSearchContext::THelpers>();
    share_ = ctx_.helpers_->Take(ctx_.bounds_);
  }
  if (share_ != nullptr) {
    // The helpers take the cards in the order the search asks about them
    // (a misère's root tests, a contract's rows), from the second on: the
    // first is the search's own.
    share_->Request = in_;
    share_->Search = boundsSearch_;
    share_->Guess = Misere ? 1 : (Pop(own) + 1) / 2;
    int order[10];
    int n = 0;
    if (Misere) {
      n = OrderPlaces<TrickPos>(0, searched, 0, trickEnd, order, true);
    } else {
      for (unsigned todo = searched; todo != 0; todo &= ~(1u << order[n - 1]))
        order[n++] = FixedOrderNext(todo);
    }
    for (int k = 1; k < n; ++k) share_->Cards[share_->Count++] = order[k];
    share_->Cards[share_->Count++] = order[0];
    helpAt_ = nodes_ + (CheckedHelpers ? 0 : HelpAfterNodes);
  }
  // A contract's first card in the fixed order (its highest) is mostly its
  // best, so its value serves as the best the other cards are tested
  // against; a misère's (its lowest) seldom is, so there the root's value
  // is pinned first.
  const bool rowsSet = Misere ? RowsByRootValue<TrickPos>(searched, trickEnd, decl, def)
                              : RowsByFirstCard<TrickPos>(searched, trickEnd, decl, def);
  EndHelpers();
  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);
  if (!rowsSet) return {1, NoResult, NoResult, 0};

  const int chosen = RootChoice(TrickPos, declarerPos_[0], decl, def, equivalent, legal & allowed,
                                maximiser);
  if (chosen == 0) return {1, NoResult, NoResult, 0};
  return {static_cast<Byte>(chosen), decl[chosen], def[chosen], 1};
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::HelpRoot(TRootShare& share) {
  ctx_.timedOut_ = false;
  stop_ = &share.Stop;
  helping_ = true;
  boundsSearch_ = share.Search;
  clockCards_ = 99;  // the search's own thread keeps the clock
  const int ownCards = Pop(present_[0]);
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();
  for (;;) {
    const int k = share.Next.fetch_add(1, std::memory_order_relaxed);
    if (k >= share.Count) break;
    const int i = share.Cards[k];
    const int v = RootCardValue<TrickPos>(i, 0, ownCards, share.Guess, trickEnd);
    if (ctx_.timedOut_) break;
    share.Exact[i].store(v, std::memory_order_relaxed);
  }
  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);
  return Unset;
}

uint64_t HelpByValues(TSearchContext& context, TRootShare& share) {
  TSearchResult done;
  RunSolver(context, share.Request, done, [&share](auto& solver, auto trickPos) {
    return solver.template HelpRoot<trickPos()>(share);
  });
  return done.Nodes;
}

void SolveByValues(TSearchContext& context, const TSearchRequest& in, TSearchResult& result) {
  RunSolver(context, in, result, [](auto& solver, auto trickPos) {
    return solver.template RootByValues<trickPos()>();
  });
}

}  // namespace PlaySolver

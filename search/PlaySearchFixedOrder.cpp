// The fixed order: the search walked card by card in the order of the
// card-list form it was first written in, with the same cut-offs and tie
// markers, filling the memo at trick starts; where the lines below a trick
// start cannot touch the memo, the clock or the screen, their outcome and
// node count are taken from the line cache instead of being walked again.
// It is the judge the search by values is held to (the same card, best set
// and trick counts), and is itself held node for node and memo entry for
// memo entry to the card-list form in tests/search/ReferencePlaySearch.cpp.
// Nothing in the program calls it: only tests and the tools in bench/
// (solve --fixed-order, selfplay --fixed-order, verifysearch) set
// TSearchContext::FixedOrder. It stays in the engine for those tools.
#include "search/PlaySolver.h"

namespace PlaySolver {

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
uint64_t TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::LineTag(int mover, bool parentIsDeclarer,
                                                         int bound) const {
  // The bound is looked at only where the node may cut against the calling
  // node (the two are on different sides), so elsewhere every bound walks
  // the same lines.
  const bool cutAgainstParent = parentIsDeclarer != (declarerPos_[mover] == 1);
  const int counted = cutAgainstParent ? bound : NoResult;
  return searchTag_ | uint64_t(present_[0] >> 1) << 28 | uint64_t(present_[1] >> 1) << 18 |
         uint64_t(present_[2] >> 1) << 8 | uint64_t(mover) << 6 | uint64_t(counted + 1) << 1;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <bool Root, int TrickPos>
[[gnu::always_inline]] inline TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Node(
    int mover, int depth, bool parentIsDeclarer, int bound) {
  ++nodes_;
  // Only a timed search can time out; a search may also start timed out.
  if ((Clock || Root) && ctx_.timedOut_) return Unset;
  if (Clock && (depth == 4 || depth == 7 || depth == 9) && ClockExpired()) {
    ctx_.timedOut_ = true;
    return Unset;
  }
  if constexpr (!Root && TrickPos != 1) {
    // The second and third cards of a trick are walked inside the trick's
    // first node, without calls.
    return LinesBody<Root, TrickPos>(mover, depth, parentIsDeclarer, bound);
  } else if constexpr (Root) {
    return Lines<Root, TrickPos>(mover, depth, parentIsDeclarer, bound);
  } else {
    // A stop from another thread is seen at trick starts: often enough to
    // end at once, rarely enough to cost nothing.
    if (ctx_.StopRequested.load(std::memory_order_relaxed)) {
      ctx_.timedOut_ = true;
      return Unset;
    }
    const unsigned own = present_[mover];
    const int cards = Pop(own);
    const bool memoNode = useMemo_ && cards >= HashFirstCards;
    uint32_t key = 0;
    // A stored position never claims (it was stored by a node that did not),
    // so the memo may be asked first.
    if (memoNode) {
      const int next = NextSeat(mover);
      const int third = ThirdSeat(mover);
      key = MemoKey(own, present_[next], present_[third]);
      TOutcome found{0};
      if (cards <= HashLastCards &&
          memo_.Find(cards, declarerPos_[mover], key, found.Decl, found.Def))
        return found;
    }
    return TrickStart(mover, cards, depth, parentIsDeclarer, bound, memoNode, key);
  }
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TrickStart(int mover, int cards, int depth,
                                                            bool parentIsDeclarer, int bound,
                                                            bool memoNode, uint32_t key) {
  const bool moverIsDeclarer = declarerPos_[mover] == 1;
  if (Claim(mover)) {
    TOutcome claimed{0};
    claimed.Decl = moverIsDeclarer ? static_cast<Byte>(cards) : 0;
    claimed.Def = moverIsDeclarer ? 0 : static_cast<Byte>(cards);
    return claimed;
  }
  TOutcome r;
  if (memoNode && cards == HashFirstCards && (!Clock || depth > 9)) {
    // The smallest memo positions: nothing below touches the memo or the
    // clock, so their lines are remembered like those of the endings.
    const uint64_t tag = LineTag(mover, parentIsDeclarer, bound);
    if (const TSearchContext::TLineCache::TSlot* line = lines_.Find(tag)) {
      nodes_ += line->Nodes;
      r = {1, line->Decl, line->Def, line->Exact};
    } else {
      const uint64_t before = nodes_;
      r = Lines<false, 1>(mover, depth, parentIsDeclarer, bound);
      const uint64_t below = nodes_ - before;
      if (r.Chosen != 0 && below <= UINT32_MAX)
        lines_.Store({tag, static_cast<uint32_t>(below), r.Decl, r.Def, r.Exact != 0});
    }
  } else {
    r = Lines<false, 1>(mover, depth, parentIsDeclarer, bound);
  }
  if (memoNode && r.Chosen != 0 && r.Exact && cards <= HashLastCards &&
      memo_.Count(cards) < HashCapacity) {
    const int next = NextSeat(mover);
    const int third = ThirdSeat(mover);
    memo_.Store(cards, declarerPos_[mover], key,
                MemoMasks(present_[mover], present_[next], present_[third]), r.Decl, r.Def);
  }
  return r;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <bool Root, int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Lines(int mover, int depth,
                                                       bool parentIsDeclarer, int bound) {
  // A copy of the trick's lines for each seat on lead, so that the seats of
  // the trick's three cards are known to the compiler.
  switch (mover) {
    case 0: return LinesBody<Root, TrickPos>(0, depth, parentIsDeclarer, bound);
    case 1: return LinesBody<Root, TrickPos>(1, depth, parentIsDeclarer, bound);
    default: return LinesBody<Root, TrickPos>(2, depth, parentIsDeclarer, bound);
  }
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <bool Root, int TrickPos>
[[gnu::always_inline]] inline TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::LinesBody(
    int mover, int depth, bool parentIsDeclarer, int bound) {
  const int declarerPos = declarerPos_[mover];
  const bool moverIsDeclarer = declarerPos == 1;
  const bool maximiser = Misere ? !moverIsDeclarer : moverIsDeclarer;
  const unsigned own = present_[mover];

  unsigned legal, equivalent, allowed;
  Candidates<Root, TrickPos>(mover, legal, equivalent, allowed);

  if (Root) {
    TOutcome single;
    if (SingleRootCard(legal, equivalent, single)) return single;
  }

  unsigned searched = legal & allowed & ~equivalent;
  // The root keeps every card's values for its choice; below it the node's
  // choice (the first place with the smallest value of the row that counts)
  // is followed card by card.
  Byte decl[Root ? 11 : 1];
  Byte def[Root ? 11 : 1];
  if constexpr (Root) {
    std::memset(decl, NoResult, sizeof decl);
    std::memset(def, NoResult, sizeof def);
  }
  int chosen = 0;
  int chosenValue = 255;  // above every row
  Byte chosenDecl = NoResult;
  Byte chosenDef = NoResult;
  int best = NoResult;
  // The best value seen from the mover's side (negated for a minimiser), so
  // that better is greater, and far below every value while there is none.
  constexpr int NoneSeen = -1000;
  int orientedBest = NoneSeen;
  bool exact = true;
  const bool cutAgainstParent = parentIsDeclarer != moverIsDeclarer;
  const bool canCut = bound != NoResult && cutAgainstParent;
  const int orientedBound = maximiser ? bound : -bound;
  // In the first tricks a line only as good as the calling node's best is cut
  // as well.
  const int cutMargin = trickOneToThree_ ? 0 : 1;
  const int ownCards = TrickPos == 3 || Root ? Pop(own) : 0;
  const int rootCards = ownCards;

  // The last card of a trick: who wins it with each card, and a clear table
  // for the trick that follows.
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();

  for (unsigned todo = Root ? own : searched; todo != 0;) {
    const int i = FixedOrderNext(todo);
    const unsigned bit = 1u << i;
    todo &= ~bit;
    if (Root) {
      ctx_.observer_->SearchProgress(static_cast<Byte>(Misere ? i : rootCards - i + 1),
                                     static_cast<Byte>(rootCards));
      if (!(searched & bit)) continue;
    }
    const TOutcome played =
        PlayPlace<TrickPos>(mover, i, depth, moverIsDeclarer, best, ownCards, trickEnd);
    Byte d = played.Decl;
    Byte f = played.Def;

    // The best value so far and the cut against the calling node.
    // Without branches on comparisons that are hard to foresee; a line
    // without a value (only after a time-out) never becomes the best.
    const int value = d;
    const int orientedValue = value == NoResult ? NoneSeen : maximiser ? value : -value;
    const bool better = orientedValue > orientedBest;
    best = better ? value : best;
    orientedBest = better ? orientedValue : orientedBest;
    // The cut against the calling node: a margin above zero is past its
    // best, zero level with it (never while there is no best). A misère
    // declarer taking no trick stops without one.
    const int margin = orientedBest - orientedBound;
    const bool misereStop = Misere && moverIsDeclarer && value == 0;
    const bool cut = canCut & (margin >= cutMargin) & !misereStop;
    bool stop = misereStop;
    if (cut) {
      exact = false;
      stop = true;
      if (margin == 0) {
        d = maximiser ? MarkerResult : 0;
        f = maximiser ? 0 : MarkerResult;
      }
    }
    if constexpr (Root) {
      decl[i] = d;
      def[i] = f;
    } else {
      // Places are tried from the highest down in a contract, so there an
      // equal row is at a lower place and takes over; in a misère they are
      // tried from the lowest up and the first stays.
      const int row = maximiser ? f : d;
      if (row != NoResult && (Misere ? row < chosenValue : row <= chosenValue)) {
        chosen = i;
        chosenValue = row;
        chosenDecl = d;
        chosenDef = f;
      }
    }
    if (stop) break;
  }

  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);

  if constexpr (Root) {
    chosen = RootChoice(TrickPos, declarerPos, decl, def, equivalent, legal & allowed, maximiser);
    if (chosen != 0) {
      chosenDecl = decl[chosen];
      chosenDef = def[chosen];
    }
  }
  if (chosen == 0) return {1, NoResult, NoResult, 0};
  return {static_cast<Byte>(chosen), chosenDecl, chosenDef, exact};
}

// One card of a node played and its lines searched: the tricks of each side
// from the node on, with the card's trick counted when it completes one.
// best is the node's best value so far (the bound of the lines below). A
// trick's last card finds the table emptied for the next trick, and the
// winner of the first two cards, in trickEnd.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
[[gnu::always_inline]] inline TOutcome
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::PlayPlace(int mover, int i, int depth,
                                                                bool moverIsDeclarer, int best,
                                                                int ownCards,
                                                                const TTrickEnd& trickEnd) {
  const unsigned own = present_[mover];
  const uint32_t ownRanks = ranks_[mover];
  const TPlaceCard card = card_[mover][i];
  const int s = card.Suit;
  const int v = card.Value;
  Byte d = NoResult;
  Byte f = NoResult;

  // Play place i.
  const uint32_t cardBit = card.Bit;
  present_[mover] = static_cast<uint16_t>(own & ~(1u << i));
  ranks_[mover] = ownRanks & ~cardBit;

  if constexpr (TrickPos < 3) {
    tableSuit_[TrickPos] = s;
    tableValue_[TrickPos] = v;
    tableRanks_ |= cardBit;
    const TOutcome child =
        Node<false, TrickPos + 1>(NextSeat(mover), depth + 1, moverIsDeclarer, best);
    d = child.Decl;
    f = child.Def;
    tableSuit_[TrickPos] = NoSuit;
    tableRanks_ &= ~cardBit;
  } else {
    const int winner = TrickWinnerSeat(mover, s, v, trickEnd);
    const bool declarerTook = winner == declarerSeat_;
    if (present_[mover] == 0) {
      d = declarerTook ? 1 : 0;
      f = declarerTook ? 0 : 1;
    } else {
      const int childBound = best == NoResult ? NoResult : declarerTook ? best - 1 : best;
      const TOutcome child = NewTrick(winner, ownCards - 1, depth + 1, moverIsDeclarer, childBound);
      d = child.Decl;
      f = child.Def;
      d = static_cast<Byte>(d + declarerTook);
      f = static_cast<Byte>(f + !declarerTook);
    }
  }

  // Take it back.
  present_[mover] = static_cast<uint16_t>(own);
  ranks_[mover] = ownRanks;
  return {1, d, f};
}

// A new trick led by the winner. Its node is entered here as far as its memo
// lookup, so that a position the memo holds costs no call.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
[[gnu::always_inline]] inline TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::NewTrick(
    int winner, int cards, int depth, bool parentIsDeclarer, int bound) {
  if (Clock && depth <= 9) return Node<false, 1>(winner, depth, parentIsDeclarer, bound);
  if (useMemo_ && cards >= HashFirstCards) {
    // Node<false, 1> without its clock reading, which is not due this deep.
    ++nodes_;
    if (Clock && ctx_.timedOut_) return Unset;
    if (ctx_.StopRequested.load(std::memory_order_relaxed)) {
      ctx_.timedOut_ = true;
      return Unset;
    }
    const int next = NextSeat(winner);
    const int third = ThirdSeat(winner);
    const uint32_t key = MemoKey(present_[winner], present_[next], present_[third]);
    TOutcome found{0};
    if (cards <= HashLastCards &&
        memo_.Find(cards, declarerPos_[winner], key, found.Decl, found.Def))
      return found;
    return TrickStart(winner, cards, depth, parentIsDeclarer, bound, true, key);
  }
  const uint64_t tag = LineTag(winner, parentIsDeclarer, bound);
  if (const TSearchContext::TLineCache::TSlot* line = lines_.Find(tag)) {
    nodes_ += line->Nodes;
    return {1, line->Decl, line->Def};
  }
  const uint64_t before = nodes_;
  const TOutcome r = Node<false, 1>(winner, depth, parentIsDeclarer, bound);
  const uint64_t below = nodes_ - before;
  // A node that chose nothing (only after a time-out) is not remembered.
  if (r.Decl != NoResult && below <= UINT32_MAX)
    lines_.Store({tag, static_cast<uint32_t>(below), r.Decl, r.Def, false});
  return r;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootFixedOrder() {
  return Node<true, TrickPos>(0, 1, false, NoResult);
}

void SolveInFixedOrder(TSearchContext& context, const TSearchRequest& in, TSearchResult& result) {
  RunSolver(context, in, result, [](auto& solver, auto trickPos) {
    return solver.template RootFixedOrder<trickPos()>();
  });
}

}  // namespace PlaySolver

// The play search. SolvePlay builds a TPlaySolver, which keeps the three
// hands as place masks over fixed place tables (a card played in the search
// leaves a gap in its place, exactly as the card lists would) and rank masks
// per seat and suit, and walks the same tree the card-list form of the search
// walks: the same nodes in the same order, the same bounds and markers, the
// same memo stores and finds.
#include "engine/PlaySearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

// ---- Clock ------------------------------------------------------------------------

int64_t TSteadySearchClock::NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- Memo -------------------------------------------------------------------------

namespace {

int32_t EmptyPlacesNumberOfMask(unsigned presentPlaces) {
  int32_t number = 0;
  int32_t weight = 1;
  for (int p = 1; p <= 10; ++p)
    if (!((presentPlaces >> p) & 1u)) {
      number += (p - 1) * weight;
      weight *= 10;
    }
  return number;
}

}  // namespace

int32_t EmptyPlacesNumber(const TCardList10& hand) {
  unsigned present = 0;
  for (int p = 1; p <= 10; ++p)
    if (!hand[p].IsEmpty()) present |= 1u << p;
  return EmptyPlacesNumberOfMask(present);
}

// A keyed table per card count. A key packs the declarer's position and the
// three hands' place masks; within one search and one card count this names a
// position exactly as the three empty-place numbers with the declarer's
// position do (each seat holds a fixed number of cards at the start of every
// trick of that count), and a position is never stored twice (it is stored
// only after a lookup for it failed, and only positions with fewer cards are
// searched in between), so a lookup finds what a scan of the list would.
struct TSearchContext::TMemo {
  static constexpr int SlotBits = 17;  // 131,072 slots for at most 48,001 keys
  static constexpr uint32_t SlotMask = (1u << SlotBits) - 1;

  struct TSlot {
    uint32_t Key = 0;  // 0: free (a key always holds a declarer position 1..3)
    Byte Decl = 0;
    Byte Def = 0;
  };

  std::array<std::vector<TSlot>, HashLastCards + 1> Slots;
  std::array<std::vector<uint32_t>, HashLastCards + 1> Stored;  // slot numbers in store order

  static uint32_t Home(uint32_t key) { return (key * 0x9E3779B1u) >> (32 - SlotBits); }

  int Count(int n) const { return static_cast<int>(Stored[n].size()); }

  bool Find(int n, uint32_t key, Byte& decl, Byte& def) const {
    const std::vector<TSlot>& slots = Slots[n];
    for (uint32_t i = Home(key);; i = (i + 1) & SlotMask) {
      const TSlot& s = slots[i];
      if (s.Key == key) {
        decl = s.Decl;
        def = s.Def;
        return true;
      }
      if (s.Key == 0) return false;
    }
  }

  void Store(int n, uint32_t key, Byte decl, Byte def) {
    std::vector<TSlot>& slots = Slots[n];
    if (slots.empty()) {
      slots.resize(std::size_t{1} << SlotBits);
      Stored[n].reserve(HashCapacity);
    }
    uint32_t i = Home(key);
    while (slots[i].Key != 0) i = (i + 1) & SlotMask;
    slots[i] = TSlot{key, decl, def};
    Stored[n].push_back(i);
  }

  void Clear() {
    for (int n = HashFirstCards; n <= HashLastCards; ++n) {
      for (uint32_t i : Stored[n]) Slots[n][i] = TSlot{};
      Stored[n].clear();
    }
  }
};

namespace {

uint32_t MemoKey(int declarerPos, unsigned mover, unsigned next, unsigned third) {
  return static_cast<uint32_t>(declarerPos) << 30 | (mover >> 1) << 20 | (next >> 1) << 10 |
         (third >> 1);
}

}  // namespace

TSearchContext::TSearchContext(TSearchObserver* observer, TSearchClock* clock)
    : observer_(observer), clock_(clock), memo_(std::make_unique<TMemo>()) {
  static TSearchObserver silent;
  if (observer_ == nullptr) observer_ = &silent;
  if (clock_ == nullptr) {
    ownClock_ = std::make_unique<TSteadySearchClock>();
    clock_ = ownClock_.get();
  }
}

TSearchContext::~TSearchContext() = default;

void TSearchContext::StartClock() {
  clockStart_ = clock_->NowMilliseconds();
  lastSecondsShown_ = -1;
}

void TSearchContext::ClearMemo() { memo_->Clear(); }

int TSearchContext::HashCount(int cards) const {
  if (cards < HashFirstCards || cards > HashLastCards) return 0;
  return memo_->Count(cards);
}

std::vector<THash> TSearchContext::HashTab(int cards) const {
  std::vector<THash> entries;
  if (cards < HashFirstCards || cards > HashLastCards) return entries;
  for (uint32_t i : memo_->Stored[cards]) {
    const TMemo::TSlot& s = memo_->Slots[cards][i];
    THash h;
    h.St1 = EmptyPlacesNumberOfMask(((s.Key >> 20) & 0x3FF) << 1);
    h.St2 = EmptyPlacesNumberOfMask(((s.Key >> 10) & 0x3FF) << 1);
    h.St3 = EmptyPlacesNumberOfMask((s.Key & 0x3FF) << 1);
    h.St4 = static_cast<Byte>(s.Key >> 30);
    h.VzGlav = s.Decl;
    h.VzHelp = s.Def;
    entries.push_back(h);
  }
  return entries;
}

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

// ---- The solver --------------------------------------------------------------------

namespace {

constexpr int NoSuit = -1;

int SuitIndex(char suit) {
  for (int s = 1; s <= 4; ++s)
    if (SuitChars[s] == suit) return s - 1;
  return NoSuit;
}

// Whether a place holds a card the search can play: a real card with a value
// 1..8 in its value list.
bool PlayablePlace(TStr2 card, Byte value) {
  return CardValue(card) != EmptyValue && value >= 1 && value <= 8;
}

inline int HighestBit(unsigned mask) { return 31 - std::countl_zero(mask); }

}  // namespace

class TPlaySolver {
 public:
  TPlaySolver(TSearchContext& context, const TCardList10& hand, const TCardList10& nextHand,
              const TCardList10& thirdHand, const TValueList10& handValues,
              const TValueList10& nextValues, const TValueList10& thirdValues,
              const TTableCards& table, const TTableValues& tableValues, char trump,
              TBidCode contract, Byte declarerPos, bool useMemo, bool restrict, bool useClock,
              Byte trickNo);

  Byte Solve(Byte trickPos, Byte& declarerTricks, Byte& defenderTricks, TPlaceSet& bestSet);

 private:
  template <bool Root>
  Byte Node(int mover, int trickPos, int depth, bool parentIsDeclarer, int bound, Byte& declOut,
            Byte& defOut);

  bool ClockExpired();
  bool Claim(int mover) const;
  unsigned Legal(int mover, int trickPos) const;
  unsigned Equivalents(int mover) const;
  unsigned Allowed(int mover, int trickPos, int declarerPos) const;
  int TrickTop() const;

  TSearchContext& ctx_;
  TSearchContext::TMemo& memo_;

  // Fixed for the search: each seat's place tables (seat 0 is the root's
  // mover, 1 the next seat, 2 the third).
  uint8_t suit_[3][11]{};
  uint8_t value_[3][11]{};
  uint16_t suitPlaces_[3][4]{};
  int declarerSeat_;
  bool misere_;
  int trump_;
  int governing4_;  // the suit of table place 4, NoSuit when empty
  int trickNo_;
  bool useMemo_, restrict_, useClock_;

  // Changed as cards are played and taken back.
  uint16_t present_[3]{};
  uint8_t ranks_[3][4]{};  // bit v: the seat holds the card of value v
  int tableSuit_[4]{NoSuit, NoSuit, NoSuit, NoSuit};
  int tableValue_[4]{};

  // The root's own lists, for the root choice.
  const TCardList10& rootHand_;
  const TValueList10& rootValues_;
  const TTableCards& rootTable_;
  const TTableValues& rootTableValues_;
  char trumpChar_;
  TBidCode contract_;
  TPlaceSet bestSet_;
};

TPlaySolver::TPlaySolver(TSearchContext& context, const TCardList10& hand,
                         const TCardList10& nextHand, const TCardList10& thirdHand,
                         const TValueList10& handValues, const TValueList10& nextValues,
                         const TValueList10& thirdValues, const TTableCards& table,
                         const TTableValues& tableValues, char trump, TBidCode contract,
                         Byte declarerPos, bool useMemo, bool restrict, bool useClock,
                         Byte trickNo)
    : ctx_(context),
      memo_(*context.memo_),
      declarerSeat_((declarerPos + 2) % 3),
      misere_(contract == BidMisere),
      trump_(SuitIndex(trump)),
      governing4_(SuitIndex(table[4].Suit())),
      trickNo_(trickNo),
      useMemo_(useMemo),
      restrict_(restrict),
      useClock_(useClock),
      rootHand_(hand),
      rootValues_(handValues),
      rootTable_(table),
      rootTableValues_(tableValues),
      trumpChar_(trump),
      contract_(contract) {
  const TCardList10* hands[3] = {&hand, &nextHand, &thirdHand};
  const TValueList10* values[3] = {&handValues, &nextValues, &thirdValues};
  for (int seat = 0; seat < 3; ++seat)
    for (int p = 1; p <= 10; ++p) {
      const TStr2 card = (*hands[seat])[p];
      const Byte v = (*values[seat])[p];
      if (!PlayablePlace(card, v)) continue;
      const int s = SuitIndex(card.Suit());
      suit_[seat][p] = static_cast<uint8_t>(s);
      value_[seat][p] = v;
      suitPlaces_[seat][s] |= static_cast<uint16_t>(1u << p);
      present_[seat] |= static_cast<uint16_t>(1u << p);
      ranks_[seat][s] |= static_cast<uint8_t>(1u << (v - 1));
    }
  for (int k = 1; k <= 3; ++k)
    if (PlayablePlace(table[k], tableValues[k])) {
      tableSuit_[k] = SuitIndex(table[k].Suit());
      tableValue_[k] = tableValues[k];
    }
}

// Rank masks keep value v at bit v - 1 so that they fit a byte.
namespace {
inline unsigned RankBit(int v) { return 1u << (v - 1); }
inline int TopValue(unsigned ranks) { return HighestBit(ranks) + 1; }
}  // namespace

bool TPlaySolver::ClockExpired() {
  const int64_t elapsed = (ctx_.clock_->NowMilliseconds() - ctx_.clockStart_) / 1000;
  const int seconds = static_cast<int>(std::min<int64_t>(elapsed, 1'000'000'000));
  if (seconds != ctx_.lastSecondsShown_) {
    ctx_.lastSecondsShown_ = seconds;
    ctx_.observer_->SearchSeconds(seconds);
  }
  return seconds > SearchTimeLimitSeconds;
}

// The player on lead takes every remaining trick: it holds at least as many
// trumps as each other hand and, in every suit, its top cards beat each other
// hand's highest (a contract: its m-th highest, m the shorter holding; a
// misère, where a claim must be forced, its lowest).
bool TPlaySolver::Claim(int mover) const {
  const int a = mover == 2 ? 0 : mover + 1;
  const int b = a == 2 ? 0 : a + 1;
  if (trump_ != NoSuit) {
    const int own = std::popcount(unsigned{ranks_[mover][trump_]});
    if (own < std::popcount(unsigned{ranks_[a][trump_]}) ||
        own < std::popcount(unsigned{ranks_[b][trump_]}))
      return false;
  }
  for (int s = 0; s < 4; ++s) {
    const unsigned own = ranks_[mover][s];
    if (own == 0) continue;
    const int ownCount = std::popcount(own);
    for (int h : {a, b}) {
      const unsigned other = ranks_[h][s];
      if (other == 0) continue;
      const int above = std::popcount(own >> (HighestBit(other) + 1));
      if (misere_) {
        if (above != ownCount) return false;
      } else if (above < std::min(ownCount, std::popcount(other))) {
        return false;
      }
    }
  }
  return true;
}

unsigned TPlaySolver::Legal(int mover, int trickPos) const {
  const unsigned own = present_[mover];
  if (trickPos == 1) return own;
  const int led = tableSuit_[1];
  if (led != NoSuit && (own & suitPlaces_[mover][led])) return own & suitPlaces_[mover][led];
  if (trump_ != NoSuit && (own & suitPlaces_[mover][trump_]))
    return own & suitPlaces_[mover][trump_];
  return own;
}

unsigned TPlaySolver::Equivalents(int mover) const {
  const int a = mover == 2 ? 0 : mover + 1;
  const int b = a == 2 ? 0 : a + 1;
  unsigned outside[4];
  for (int s = 0; s < 4; ++s) outside[s] = unsigned{ranks_[a][s]} | ranks_[b][s];
  for (int k = 1; k <= 3; ++k)
    if (tableSuit_[k] != NoSuit) outside[tableSuit_[k]] |= RankBit(tableValue_[k]);
  unsigned equivalent = 0;
  int prevSuit = NoSuit;
  int prevValue = 0;
  for (unsigned m = present_[mover]; m != 0; m &= m - 1) {
    const int p = std::countr_zero(m);
    const int s = suit_[mover][p];
    const int v = value_[mover][p];
    if (s == prevSuit) {
      const int lo = std::min(prevValue, v);
      const int hi = std::max(prevValue, v);
      // Ranks strictly between lo and hi (bit v - 1 for value v).
      const unsigned between = (RankBit(hi) - 1) & ~((RankBit(lo) << 1) - 1);
      if ((outside[s] & between) == 0) equivalent |= 1u << p;
    }
    prevSuit = s;
    prevValue = v;
  }
  return equivalent;
}

int TPlaySolver::TrickTop() const {
  const int governing = governing4_ != NoSuit ? governing4_ : tableSuit_[1];
  int top = 0;
  for (int k = 1; k <= 3; ++k)
    if (tableSuit_[k] == governing && governing != NoSuit) top = std::max(top, tableValue_[k]);
  return top;
}

unsigned TPlaySolver::Allowed(int mover, int trickPos, int declarerPos) const {
  constexpr unsigned all = 0x7FE;
  if (declarerPos == 1) return all;
  const int a = mover == 2 ? 0 : mover + 1;
  const int b = a == 2 ? 0 : a + 1;

  if (misere_) {
    if (trickPos != 1) return all;
    const int d = declarerPos == 2 ? a : b;
    unsigned keep = 0;
    for (int s = 0; s < 4; ++s)
      if (ranks_[d][s] != 0 && ranks_[mover][s] != 0) keep |= suitPlaces_[mover][s];
    return keep != 0 ? keep : all;
  }

  if (trickPos < 2) return all;
  const int led = tableSuit_[1];
  const unsigned ownLed = led != NoSuit ? ranks_[mover][led] : 0;
  const bool holdsLed = ownLed != 0;
  const int highestLed = holdsLed ? TopValue(ownLed) : 0;
  const int v1 = tableValue_[1];
  const int v2 = tableValue_[2];
  const int s2 = tableSuit_[2];
  auto hasTrump = [this](int seat) { return trump_ != NoSuit && ranks_[seat][trump_] != 0; };

  bool lowestOnly = false;
  if (holdsLed) {
    if (trickPos == 2 && declarerPos == 3) {
      const unsigned partnerLed = ranks_[a][led];
      const bool partnerCannotBeat =
          partnerLed != 0 ? TopValue(partnerLed) < v1 : !hasTrump(a);
      lowestOnly = highestLed < v1 && partnerCannotBeat;
    } else if (trickPos == 3 && declarerPos == 2) {
      const bool partnerNotAbove = (s2 == led && v2 < v1) || (s2 != led && s2 != trump_);
      lowestOnly = highestLed < v1 && partnerNotAbove;
    } else if (trickPos == 3 && declarerPos == 3) {
      const bool declarerWinning = (s2 == led && v2 > v1) || (led != trump_ && s2 == trump_);
      lowestOnly = highestLed < TrickTop() && declarerWinning;
    }
  }
  if (lowestOnly) {
    const unsigned places = present_[mover] & suitPlaces_[mover][led];
    return places & (0u - places);  // the first place of the led suit
  }
  if (!holdsLed && !hasTrump(mover)) {
    unsigned out = 0;
    for (int s = 0; s < 4; ++s) {
      const unsigned places = present_[mover] & suitPlaces_[mover][s];
      out |= places & (places << 1);
    }
    return all & ~out;
  }
  return all;
}

template <bool Root>
Byte TPlaySolver::Node(int mover, int trickPos, int depth, bool parentIsDeclarer, int bound,
                       Byte& declOut, Byte& defOut) {
  ++ctx_.nodes_;
  if (ctx_.SearchTimedOut) return 1;
  if (useClock_ && !misere_ && (depth == 4 || depth == 7 || depth == 9) && ClockExpired()) {
    ctx_.SearchTimedOut = true;
    return 1;
  }

  const int next = mover == 2 ? 0 : mover + 1;
  const int third = next == 2 ? 0 : next + 1;
  const int declarerPos = declarerSeat_ == mover ? 1 : declarerSeat_ == next ? 2 : 3;
  const bool moverIsDeclarer = declarerPos == 1;
  const bool maximiser = misere_ ? !moverIsDeclarer : moverIsDeclarer;
  const unsigned own = present_[mover];
  const int cards = std::popcount(own);

  if (!Root && trickPos == 1 && Claim(mover)) {
    declOut = moverIsDeclarer ? static_cast<Byte>(cards) : 0;
    defOut = moverIsDeclarer ? 0 : static_cast<Byte>(cards);
    return 0;
  }

  const bool memoNode = !Root && useMemo_ && trickPos == 1 && cards >= HashFirstCards;
  uint32_t key = 0;
  if (memoNode) {
    key = MemoKey(declarerPos, own, present_[next], present_[third]);
    if (cards <= HashLastCards && memo_.Count(cards) > 0 && memo_.Find(cards, key, declOut, defOut))
      return 0;
  }

  const unsigned legal = Legal(mover, trickPos);
  const unsigned equivalent = Equivalents(mover);
  const unsigned allowed = restrict_ ? Allowed(mover, trickPos, declarerPos) : 0x7FEu;

  if (Root) {
    const unsigned single = own & legal & ~equivalent;
    if (std::popcount(single) == 1) {
      const Byte place = static_cast<Byte>(std::countr_zero(single));
      declOut = MarkerResult;
      defOut = MarkerResult;
      bestSet_.Clear();
      bestSet_.Add(place);
      return place;
    }
  }

  const unsigned searched = own & legal & allowed & ~equivalent;
  Byte decl[11];
  Byte def[11];
  std::memset(decl, NoResult, sizeof decl);
  std::memset(def, NoResult, sizeof def);
  int best = NoResult;
  bool exact = true;
  const bool cutAgainstParent = parentIsDeclarer != moverIsDeclarer;

  for (int step = 0; step < 10; ++step) {
    const int i = misere_ ? step + 1 : 10 - step;
    const unsigned bit = 1u << i;
    if (!(own & bit)) continue;
    if (Root)
      ctx_.observer_->SearchProgress(static_cast<Byte>(misere_ ? i : cards - i + 1),
                                     static_cast<Byte>(cards));
    if (!(searched & bit)) continue;

    // Play place i.
    const int s = suit_[mover][i];
    const int v = value_[mover][i];
    present_[mover] = static_cast<uint16_t>(present_[mover] & ~bit);
    ranks_[mover][s] = static_cast<uint8_t>(ranks_[mover][s] & ~RankBit(v));
    const int savedSuit = tableSuit_[trickPos];
    const int savedValue = tableValue_[trickPos];
    tableSuit_[trickPos] = s;
    tableValue_[trickPos] = v;

    if (trickPos < 3) {
      Node<false>(next, trickPos + 1, depth + 1, moverIsDeclarer, best, decl[i], def[i]);
    } else {
      int w = 0;
      if (trump_ != NoSuit)
        for (int k = 1; k <= 3; ++k)
          if (tableSuit_[k] == trump_ && (w == 0 || tableValue_[k] > tableValue_[w])) w = k;
      if (w == 0)
        for (int k = 1; k <= 3; ++k)
          if (tableSuit_[k] == tableSuit_[1] && (w == 0 || tableValue_[k] > tableValue_[w]))
            w = k;
      const int winner = w == 1 ? next : w == 2 ? third : mover;
      const bool declarerTook = winner == declarerSeat_;
      if (present_[mover] == 0) {
        decl[i] = declarerTook ? 1 : 0;
        def[i] = declarerTook ? 0 : 1;
      } else {
        const int t1 = tableSuit_[1], t2 = tableSuit_[2], t3 = tableSuit_[3];
        const int u1 = tableValue_[1], u2 = tableValue_[2], u3 = tableValue_[3];
        tableSuit_[1] = tableSuit_[2] = tableSuit_[3] = NoSuit;
        const int childBound = best == NoResult ? NoResult : declarerTook ? best - 1 : best;
        Node<false>(winner, 1, depth + 1, moverIsDeclarer, childBound, decl[i], def[i]);
        tableSuit_[1] = t1, tableSuit_[2] = t2, tableSuit_[3] = t3;
        tableValue_[1] = u1, tableValue_[2] = u2, tableValue_[3] = u3;
        if (declarerTook)
          ++decl[i];
        else
          ++def[i];
      }
    }

    // Take it back.
    tableSuit_[trickPos] = savedSuit;
    tableValue_[trickPos] = savedValue;
    present_[mover] = static_cast<uint16_t>(present_[mover] | bit);
    ranks_[mover][s] = static_cast<uint8_t>(ranks_[mover][s] | RankBit(v));

    if (decl[i] != NoResult)
      best = best == NoResult ? decl[i] : maximiser ? std::max<int>(best, decl[i])
                                                    : std::min<int>(best, decl[i]);
    if (misere_ && moverIsDeclarer && decl[i] == 0) break;
    if (best != NoResult && bound != NoResult && cutAgainstParent) {
      if (!maximiser) {
        if (best < bound) {
          exact = false;
          break;
        }
        if (trickNo_ <= 3 && best == bound) {
          decl[i] = 0;
          def[i] = MarkerResult;
          exact = false;
          break;
        }
      } else {
        if (best > bound) {
          exact = false;
          break;
        }
        if (trickNo_ <= 3 && best == bound) {
          decl[i] = MarkerResult;
          def[i] = 0;
          exact = false;
          break;
        }
      }
    }
  }

  int chosen = 0;
  if (!Root) {
    const Byte* row = maximiser ? def : decl;
    for (int p = 1; p <= 10; ++p)
      if (row[p] != NoResult && (chosen == 0 || row[p] < row[chosen])) chosen = p;
  } else {
    // Equivalent places take the values of the next lower card of their run
    // when that card has a value.
    int prev = 0;
    for (int p = 1; p <= 10; ++p) {
      const unsigned bit = 1u << p;
      if (!(own & bit)) continue;
      if ((equivalent & bit) && (legal & allowed & bit) && prev != 0 && decl[prev] != NoResult) {
        decl[p] = decl[prev];
        def[p] = def[prev];
      }
      prev = p;
    }
    int rootBest = NoResult;
    for (int p = 1; p <= 10; ++p)
      if (decl[p] != NoResult &&
          (rootBest == NoResult || (maximiser ? decl[p] > rootBest : decl[p] < rootBest)))
        rootBest = decl[p];
    bestSet_.Clear();
    for (int p = 1; p <= 10; ++p)
      if (rootBest != NoResult && decl[p] == rootBest) {
        if (chosen == 0) chosen = p;
        bestSet_.Add(p);
      }
    if (chosen != 0)
      chosen = ChooseAmongBest(bestSet_, static_cast<Byte>(chosen), rootHand_, rootValues_,
                               rootTable_, rootTableValues_, trumpChar_, contract_,
                               static_cast<Byte>(trickPos), static_cast<Byte>(declarerPos));
    ctx_.observer_->SearchTrace(BestSetTrace(bestSet_));
  }

  if (chosen == 0) {
    declOut = NoResult;
    defOut = NoResult;
    return 1;
  }
  declOut = decl[chosen];
  defOut = def[chosen];

  if (memoNode && exact && cards <= HashLastCards && memo_.Count(cards) < HashCapacity)
    memo_.Store(cards, key, declOut, defOut);
  return static_cast<Byte>(chosen);
}

Byte TPlaySolver::Solve(Byte trickPos, Byte& declarerTricks, Byte& defenderTricks,
                        TPlaceSet& bestSet) {
  const Byte place = Node<true>(0, trickPos, 1, false, NoResult, declarerTricks, defenderTricks);
  bestSet = bestSet_;
  return place;
}

Byte SolvePlay(TSearchContext& context, const TCardList10& hand, const TCardList10& nextHand,
               const TCardList10& thirdHand, const TValueList10& handValues,
               const TValueList10& nextValues, const TValueList10& thirdValues,
               const TTableCards& table, const TTableValues& tableValues, char trump,
               Byte& declarerTricks, Byte& defenderTricks, Byte trickPos, TBidCode contract,
               Byte declarerPos, bool useMemo, bool restrict, bool useClock, TPlaceSet& bestSet,
               Byte trickNo) {
  context.nodes_ = 0;
  TPlaySolver solver(context, hand, nextHand, thirdHand, handValues, nextValues, thirdValues,
                     table, tableValues, trump, contract, declarerPos, useMemo, restrict,
                     useClock, trickNo);
  return solver.Solve(trickPos, declarerTricks, defenderTricks, bestSet);
}

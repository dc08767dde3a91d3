// The play search. SolvePlay builds a TPlaySolverOf, which keeps the three
// hands as place masks over fixed place tables (a card played in the search
// leaves a gap in its place, exactly as the card lists would) and rank masks
// per seat and suit, and walks the same tree the card-list form of the search
// walks: the same nodes in the same order, the same bounds and markers, the
// same memo stores and finds. Where the lines below a trick start cannot
// touch the memo, the clock or the screen, their outcome and node count are
// remembered for the search (the line cache) instead of being walked again.
// That is the fixed order. By default the same solver instead finds the
// values of the root's lines over the same cards, claims and trick ends in
// an order of its own, with bounds kept per trick start, and makes from them
// the choice the fixed order would have made (RootByValues).
#include "engine/PlaySearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A keyed table per card count and declarer position. Within one search a
// key names a position exactly as the three empty-place numbers do: the
// declarer's position fixes which seat is on lead, and at the start of every
// trick of one card count each seat holds a fixed number of cards, so a
// hand's place mask is named by its rank among the masks of that many cards
// (at most 252). A position is never stored twice (it is stored only after a
// lookup for it failed, and only positions with fewer cards are searched in
// between), so a lookup finds what a scan of the list would. The tables start
// small and double at half load, so that a small search stays in the cache.
struct TSearchContext::TMemo {
  static constexpr int FirstBits = 12;

  struct TTable {
    std::vector<uint32_t> Slots;  // (key + 1) << 8 | values; 0 free
    int Bits = 0;                 // 2^Bits slots in use
    int Used = 0;
  };
  struct TStored {
    Byte DeclarerPos;
    uint32_t Masks;  // the three place masks, 10 bits each
  };

  std::array<std::array<TTable, 4>, HashLastCards + 1> Tables;  // [cards][declarer position]
  std::array<std::vector<TStored>, HashLastCards + 1> Stored;   // in store order
  // Values that do not fit four bits each (never in a search that ran to
  // its end): key | cards << 24 | declarer position << 28.
  std::unordered_map<uint32_t, std::pair<Byte, Byte>> Wide;

  static constexpr Byte WideValues = 0xFF;

  // Slots come in buckets of four (16 bytes); a key's probe starts at its
  // home bucket and goes on bucket by bucket, and a bucket with a free slot
  // ends it (nothing is ever taken out but all at once).
  static constexpr int BucketSlots = 4;
  static uint32_t HomeBucket(uint32_t key, int bits) {
    return (key * 0x9E3779B1u) >> (32 - bits + 2);
  }
  // Per bucket: bit k set when slot k holds tag (the key part), and when it
  // is free.
  static unsigned Matches(const uint32_t* bucket, uint32_t tag) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bucket));
    const __m128i keys = _mm_and_si128(v, _mm_set1_epi32(~0xFF));
    return static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(keys, _mm_set1_epi32(int(tag))))));
#else
    unsigned m = 0;
    for (int k = 0; k < BucketSlots; ++k) m |= unsigned((bucket[k] & ~0xFFu) == tag) << k;
    return m;
#endif
  }
  static unsigned Free(const uint32_t* bucket) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bucket));
    return static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, _mm_setzero_si128()))));
#else
    unsigned m = 0;
    for (int k = 0; k < BucketSlots; ++k) m |= unsigned(bucket[k] == 0) << k;
    return m;
#endif
  }

  int Count(int n) const { return static_cast<int>(Stored[n].size()); }

  // Bounds of the values of trick starts, for the search by values: a slot
  // holds the position (the three place masks and the seat on lead), the
  // lowest and highest value it can have, the card that last proved a bound
  // and how many cards the mover held, under the number of the search that
  // stored it, so that a new search needs no emptying. Two ways per
  // position; the one of fewer cards gives way.
  static constexpr int BoundBits = 18;  // 256K slots of 8 bytes: 2 MB
  static constexpr int BoundSearchShift = 48;
  std::vector<uint64_t> Bounds;
  uint64_t BoundSearch = 0;

  struct TBound {
    int Low = 0, High = 0, Place = 0;
  };
  void NextBoundSearch() {
    if (Bounds.empty()) Bounds.assign(std::size_t{1} << BoundBits, 0);
    if (++BoundSearch == uint64_t{1} << (64 - BoundSearchShift)) {
      std::fill(Bounds.begin(), Bounds.end(), 0);
      BoundSearch = 1;
    }
  }
  std::size_t BoundSlot(uint32_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - BoundBits)) &
           ~std::size_t{1};
  }
  bool FindBound(uint32_t key, TBound& b) const {
    const std::size_t at = BoundSlot(key);
    const uint64_t tag = BoundSearch << BoundSearchShift | key;
    for (std::size_t w = 0; w < 2; ++w) {
      const uint64_t slot = Bounds[at + w];
      if ((slot & (~uint64_t{0} << BoundSearchShift | 0xFFFFFFFFull)) == tag) {
        b.Low = static_cast<int>(slot >> 32 & 0xF);
        b.High = static_cast<int>(slot >> 36 & 0xF);
        b.Place = static_cast<int>(slot >> 40 & 0xF);
        return true;
      }
    }
    return false;
  }
  void StoreBound(uint32_t key, const TBound& b, int cards) {
    const std::size_t at = BoundSlot(key);
    const uint64_t slot = BoundSearch << BoundSearchShift | uint64_t(cards) << 44 |
                          uint64_t(b.Place) << 40 | uint64_t(b.High) << 36 |
                          uint64_t(b.Low) << 32 | key;
    auto mine = [&](uint64_t s) { return (s >> BoundSearchShift) == BoundSearch; };
    std::size_t w = 0;
    if (mine(Bounds[at]) && static_cast<uint32_t>(Bounds[at]) == key) {
      w = 0;
    } else if (mine(Bounds[at + 1]) && static_cast<uint32_t>(Bounds[at + 1]) == key) {
      w = 1;
    } else if (!mine(Bounds[at])) {
      w = 0;
    } else if (!mine(Bounds[at + 1])) {
      w = 1;
    } else {
      w = (Bounds[at] >> 44 & 0xF) <= (Bounds[at + 1] >> 44 & 0xF) ? 0 : 1;
    }
    Bounds[at + w] = slot;
  }

  bool Find(int n, int declarerPos, uint32_t key, Byte& decl, Byte& def) const {
    const TTable& t = Tables[n][declarerPos];
    if (t.Bits == 0) return false;
    const uint32_t mask = (1u << (t.Bits - 2)) - 1;
    const uint32_t tag = (key + 1) << 8;
    const uint32_t* slots = t.Slots.data();
    for (uint32_t b = HomeBucket(key, t.Bits);; b = (b + 1) & mask) {
      const uint32_t* bucket = slots + b * BucketSlots;
      if (const unsigned hit = Matches(bucket, tag)) {
        const uint32_t slot = bucket[std::countr_zero(hit)];
        const Byte values = static_cast<Byte>(slot);
        if (values == WideValues) {
          const auto& wide = Wide.at(key | uint32_t(n) << 24 | uint32_t(declarerPos) << 28);
          decl = wide.first;
          def = wide.second;
        } else {
          decl = values >> 4;
          def = values & 0xF;
        }
        return true;
      }
      if (Free(bucket) != 0) return false;
    }
  }

  static void Put(TTable& t, uint32_t slot, uint32_t key) {
    const uint32_t mask = (1u << (t.Bits - 2)) - 1;
    for (uint32_t b = HomeBucket(key, t.Bits);; b = (b + 1) & mask) {
      uint32_t* bucket = t.Slots.data() + b * BucketSlots;
      if (const unsigned free = Free(bucket)) {
        bucket[std::countr_zero(free)] = slot;
        return;
      }
    }
  }

  void Store(int n, int declarerPos, uint32_t key, uint32_t masks, Byte decl, Byte def) {
    TTable& t = Tables[n][declarerPos];
    if (t.Bits == 0 || (t.Used + 1) * 2 > (1 << t.Bits)) {
      const int bits = t.Bits == 0 ? FirstBits : t.Bits + 1;
      std::vector<uint32_t> old(t.Slots.begin(), t.Slots.begin() + (t.Bits ? 1 << t.Bits : 0));
      if (t.Slots.size() < (std::size_t{1} << bits)) t.Slots.resize(std::size_t{1} << bits);
      std::fill(t.Slots.begin(), t.Slots.begin() + (1 << bits), 0u);
      t.Bits = bits;
      for (uint32_t slot : old)
        if (slot != 0) Put(t, slot, (slot >> 8) - 1);
    }
    Byte values;
    if (decl < 15 && def < 15) {
      values = static_cast<Byte>(decl << 4 | def);
    } else {
      values = WideValues;
      Wide[key | uint32_t(n) << 24 | uint32_t(declarerPos) << 28] = {decl, def};
    }
    Put(t, (key + 1) << 8 | values, key);
    ++t.Used;
    Stored[n].push_back(TStored{static_cast<Byte>(declarerPos), masks});
  }

  void Clear() {
    for (int n = HashFirstCards; n <= HashLastCards; ++n) {
      for (TTable& t : Tables[n]) {
        if (t.Bits != 0) std::fill(t.Slots.begin(), t.Slots.begin() + (1 << t.Bits), 0u);
        t.Bits = 0;
        t.Used = 0;
      }
      Stored[n].clear();
    }
    Wide.clear();
  }
};

namespace {

// The rank of each 10-place mask among the masks with as many places.
constexpr std::array<uint8_t, 1024> MaskRank = [] {
  std::array<uint8_t, 1024> rank{};
  std::array<int, 11> next{};
  for (unsigned m = 0; m < 1024; ++m) {
    int bits = 0;
    for (unsigned x = m; x != 0; x &= x - 1) ++bits;
    rank[m] = static_cast<uint8_t>(next[bits]++);
  }
  return rank;
}();

// Place masks keep place p at bit p.
uint32_t MemoKey(unsigned mover, unsigned next, unsigned third) {
  return uint32_t{MaskRank[mover >> 1]} | uint32_t{MaskRank[next >> 1]} << 8 |
         uint32_t{MaskRank[third >> 1]} << 16;
}

uint32_t MemoMasks(unsigned mover, unsigned next, unsigned third) {
  return (mover >> 1) << 20 | (next >> 1) << 10 | (third >> 1);
}

}  // namespace

// What the lines from a trick start came to, where they are a pure function
// of the position: no memo lookup or store, no clock reading and no drawing
// happens below that node (the memo is off, or every hand holds fewer cards
// than the memo keeps; the clock is off, or the node lies deeper than it is
// read). Then the values the node returns and the number of nodes below it
// depend only on the cards left, the seat on lead and the bound where the
// node may cut against the calling node, and a line met again is not walked
// again: its values are taken and its nodes counted as if it were. The lines
// of one position share a bucket, the most recent first; each search has its
// own number, so nothing needs clearing between searches.
struct TSearchContext::TLineCache {
  static constexpr int BucketBits = 12;  // 4,096 buckets of four lines: 256 KB
  static constexpr int SearchShift = 38;  // the search's number from bit 38 up
  static constexpr uint64_t PlaceKey = ~uint64_t{0} << 6;  // the cards, the leader, the search

  struct TSlot {
    uint64_t Tag = 0;  // 0 free
    uint32_t Nodes = 0;
    Byte Decl = 0;
    Byte Def = 0;
    bool Exact = false;  // the lines ran without a cut (lines below a memo node)
  };
  static constexpr int Ways = 4;
  struct alignas(16 * Ways) TBucket {
    TSlot Slots[Ways];
  };

  std::vector<TBucket> Buckets = std::vector<TBucket>(std::size_t{1} << BucketBits);
  uint64_t Search = 0;

  // The tag of the next search. Its number wraps around after 2^26 searches;
  // the cache is emptied then, so an old line can never pass for a new one.
  uint64_t NextSearch() {
    if ((++Search & ((uint64_t{1} << (64 - SearchShift)) - 1)) == 0) {
      std::fill(Buckets.begin(), Buckets.end(), TBucket{});
      ++Search;
    }
    return Search << SearchShift;
  }

  TBucket& BucketOf(uint64_t tag) {
    const uint64_t h = (tag & PlaceKey) * 0x9E3779B97F4A7C15ull;
    return Buckets[h >> (64 - BucketBits)];
  }

  const TSlot* Find(uint64_t tag) {
    for (const TSlot& slot : BucketOf(tag).Slots)
      if (slot.Tag == tag) return &slot;
    return nullptr;
  }

  void Store(const TSlot& line) {
    TSlot* slots = BucketOf(line.Tag).Slots;
    for (int k = Ways - 1; k > 0; --k) slots[k] = slots[k - 1];
    slots[0] = line;
  }
};

TSearchContext::TSearchContext(TSearchObserver* observer, TSearchClock* clock)
    : observer_(observer),
      clock_(clock),
      memo_(std::make_unique<TMemo>()),
      lines_(std::make_unique<TLineCache>()) {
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
  for (const TMemo::TStored& stored : memo_->Stored[cards]) {
    const unsigned mover = ((stored.Masks >> 20) & 0x3FF) << 1;
    const unsigned next = ((stored.Masks >> 10) & 0x3FF) << 1;
    const unsigned third = (stored.Masks & 0x3FF) << 1;
    THash h;
    h.St1 = EmptyPlacesNumberOfMask(mover);
    h.St2 = EmptyPlacesNumberOfMask(next);
    h.St3 = EmptyPlacesNumberOfMask(third);
    h.St4 = stored.DeclarerPos;
    memo_->Find(cards, stored.DeclarerPos, MemoKey(mover, next, third), h.VzGlav, h.VzHelp);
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
constexpr unsigned AllPlaceBits = 0x7FE;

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

// Bits set in a mask of up to eleven bits (place masks, a suit's ranks).
constexpr std::array<uint8_t, 2048> PopTable = [] {
  std::array<uint8_t, 2048> t{};
  for (int i = 1; i < 2048; ++i) t[i] = static_cast<uint8_t>(t[i >> 1] + (i & 1));
  return t;
}();
inline int Pop(unsigned mask) { return PopTable[mask]; }
inline int HighestBit(unsigned mask) { return 31 - std::countl_zero(mask); }
inline int LowestBit(unsigned mask) { return std::countr_zero(mask); }
inline unsigned LowestBitOnly(unsigned mask) { return mask & (0u - mask); }
inline bool SingleBit(unsigned mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
// The seat after a seat, and the one after that.
constexpr int NextSeats[3] = {1, 2, 0};
constexpr int ThirdSeats[3] = {2, 0, 1};
inline int NextSeat(int seat) { return NextSeats[seat]; }
inline int ThirdSeat(int seat) { return ThirdSeats[seat]; }

// Ranks are kept four suits to a word, a byte per suit, value v of suit s at
// bit 8 s + v - 1.
inline uint32_t CardBit(int s, int v) { return 1u << (8 * s + v - 1); }
inline unsigned SuitRanks(uint32_t ranks, int s) { return (ranks >> (8 * s)) & 0xFFu; }
inline int TopValue(unsigned suitRanks) { return HighestBit(suitRanks) + 1; }

// The own cards (ranks, four suits to a word) that have a lower own card of
// the suit with no outside card between the two: an own card's rank is
// filled upwards through every rank no outside card holds, and a card is
// equivalent when the rank just below it was reached.
inline uint32_t EquivalentRanks(uint32_t own, uint32_t outside) {
  uint32_t reach = own;
  uint32_t open = ~outside & 0xFEFEFEFEu;  // no step from one suit into the next
  reach |= open & (reach << 1);
  open &= open << 1;
  reach |= open & (reach << 2);
  open &= open << 2;
  reach |= open & (reach << 4);
  return own & (reach << 1) & 0xFEFEFEFEu;
}

// For the claim of a contract, per suit: whether own (a suit's ranks) has at
// least as many cards above other's highest as the shorter of the two
// holdings; true when either is void. The counts come from small tables made
// first and every array is a plain one, so that each of the 65,536 entries
// costs a few steps and the table stays well within every compiler's default
// limits of constant evaluation (clang's step count, GCC's operation count
// with the sanitizers' checks in it).
struct TSuitClaimTable {
  bool Ok[65536];
  bool operator[](unsigned ownOther) const { return Ok[ownOther]; }
};
constexpr TSuitClaimTable SuitClaimTable = [] {
  uint8_t count[256] = {};
  for (unsigned m = 1; m < 256; ++m) count[m] = static_cast<uint8_t>(count[m >> 1] + (m & 1u));
  // How far own is shifted down to leave only its cards above other's
  // highest; a void other leaves none (8), and then the shorter holding is
  // the void one, so the claim holds.
  uint8_t aboveShift[256] = {};
  for (unsigned m = 1; m < 256; ++m) aboveShift[m] = static_cast<uint8_t>(aboveShift[m >> 1] + 1);
  aboveShift[0] = 8;
  TSuitClaimTable t{};
  for (unsigned own = 0; own < 256; ++own) {
    const unsigned ownCount = count[own];
    for (unsigned other = 0; other < 256; ++other) {
      const unsigned shorter = ownCount < count[other] ? ownCount : count[other];
      t.Ok[own << 8 | other] = count[own >> aboveShift[other]] >= shorter;
    }
  }
  return t;
}();

// The arguments of a search, as SolvePlay takes them.
struct TSolveInput {
  const TCardList10* Hands[3];
  const TValueList10* Values[3];
  const TTableCards& Table;
  const TTableValues& TableValues;
  char Trump;
  TBidCode Contract;
  Byte DeclarerPos;
  Byte TrickPos;
  bool UseMemo, Restrict, UseClock;
  Byte TrickNo;
};

// What a node came to: the place it chose (1 when it had nothing to choose,
// 0 for a trick start that claimed or was found in the memo), the tricks of
// each side from there on, whether its lines ran without a cut, and whether
// it set the tricks at all (not when it found the search timed out). Four
// bytes, so that it comes back in a register.
struct TOutcome {
  Byte Chosen = 1;
  Byte Decl = NoResult;
  Byte Def = NoResult;
  Byte Exact : 1 = 1;
  Byte Set : 1 = 1;
};
constexpr TOutcome Unset{1, NoResult, NoResult, 1, 0};

}  // namespace

// The search over masks. Seats are numbered from the root: 0 the mover, 1
// the next seat, 2 the third. Each seat's place tables are fixed for the
// search; a played card clears its place bit and its rank bit and is taken
// back after the line is searched. Misère, the clock and the restrictions are
// fixed for a search and chosen at compile time.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
class TPlaySolverOf {
 public:
  TPlaySolverOf(TSearchContext& context, const TSolveInput& in);

  Byte Solve(Byte& declarerTricks, Byte& defenderTricks, TPlaceSet& bestSet);
  uint64_t Nodes() const { return nodes_; }

 private:
  template <bool Root, int TrickPos>
  TOutcome Node(int mover, int depth, bool parentIsDeclarer, int bound);
  // The node's cards and their lines, from the legal cards to the choice.
  template <bool Root, int TrickPos>
  TOutcome Lines(int mover, int depth, bool parentIsDeclarer, int bound);
  template <bool Root, int TrickPos>
  TOutcome LinesBody(int mover, int depth, bool parentIsDeclarer, int bound);
  // A new trick led by the winner, through the line cache where it may be.
  TOutcome NewTrick(int winner, int cards, int depth, bool parentIsDeclarer, int bound);
  template <bool Root, int TrickPos>
  void Candidates(int mover, unsigned& legal, unsigned& equivalent, unsigned& allowed) const;
  // The table at a trick's last card: who wins with the first two cards,
  // and the table cleared for the next trick (and put back).
  struct TTrickEnd {
    int WinPos = 0, WinSuit = NoSuit, WinValue = 0;
    int Suit1 = NoSuit, Suit2 = NoSuit, Value1 = 0, Value2 = 0;
    uint32_t Ranks = 0;
  };
  TTrickEnd ClearTrick();
  void RestoreTrick(const TTrickEnd& saved);
  // One card of a node and its lines (the loop body of every node).
  template <int TrickPos>
  TOutcome PlayPlace(int mover, int i, int depth, bool moverIsDeclarer, int best, int ownCards,
                     const TTrickEnd& trickEnd);
  // A trick start whose memo lookup (if any) found nothing: the claim, the
  // lines and the memo store.
  TOutcome TrickStart(int mover, int cards, int depth, bool parentIsDeclarer, int bound,
                      bool memoNode, uint32_t key);
  uint64_t LineTag(int mover, bool parentIsDeclarer, int bound) const;

  // The search by values: the value of a position (the declarer's tricks
  // from its trick on) over the same cards, claims and trick ends as the
  // search above, found by bounds in an order of its own. The fixed-order
  // search's outcome at the root depends only on the values of the root's
  // lines (a node that runs without a cut comes to its position's value, and
  // a line that cuts is never better than the root's best), so the root's
  // choice can be made from values found in any order.
  template <int TrickPos>
  TOutcome RootByValues();
  // The value of a node within (alpha, beta): fail-soft, a result at or
  // below alpha is an upper bound and one at or above beta a lower bound.
  template <int TrickPos>
  int Value(int mover, int alpha, int beta);
  // The value after the mover plays place i (the trick's winner and the
  // table cleared come in trickEnd at a trick's last card).
  template <int TrickPos>
  int PlayValue(int mover, int i, int alpha, int beta, const TTrickEnd& trickEnd);
  // The exact value after the root plays place i, known to lie in low..high.
  template <int TrickPos>
  int RootCardValue(int i, int low, int high, int guess, const TTrickEnd& trickEnd);
  // The order a node of the search by values tries its cards in: first the
  // card that last proved a bound here, then the likely best.
  template <int TrickPos>
  int OrderPlaces(int mover, unsigned searched, int first, const TTrickEnd& trickEnd,
                  int* order) const;
  // The seat that wins a trick whose last card, of the suit and value given,
  // the mover plays.
  int TrickWinnerSeat(int mover, int suit, int value, const TTrickEnd& trickEnd) const {
    const bool moverWins =  // a trump beats any other suit
        suit == trickEnd.WinSuit ? value > trickEnd.WinValue : suit == trump_;
    return moverWins ? mover : trickEnd.WinPos == 1 ? NextSeat(mover) : ThirdSeat(mover);
  }
  // Whether the search by values is to stop at a trick start where the
  // mover holds the cards given: asked from another thread, or past the time
  // limit (read at the starts of the two tricks after the root's).
  bool ValuesStopped(int cards);
  int clockCards_ = 0;

  bool ClockExpired();
  bool Claim(int mover) const;
  unsigned EquivalentsByPlace(int mover) const;
  // The places of a seat's cards of the given ranks.
  unsigned PlacesOfRanks(int seat, uint32_t ranks) const {
    return placesOfRanks_[seat][0][ranks & 0xFF] | placesOfRanks_[seat][1][(ranks >> 8) & 0xFF] |
           placesOfRanks_[seat][2][(ranks >> 16) & 0xFF] | placesOfRanks_[seat][3][ranks >> 24];
  }
  unsigned Allowed(int mover, int trickPos, int declarerPos) const;
  int TrickTop() const;
  Byte RootChoice(int trickPos, int declarerPos, Byte* decl, Byte* def, unsigned equivalent,
                  unsigned legalAllowed, bool maximiser);
  // A root whose legal cards are one card and its equals plays that card
  // unsearched, with the tie markers as its tricks.
  bool SingleRootCard(unsigned legal, unsigned equivalent, TOutcome& played) {
    const unsigned single = legal & ~equivalent;
    if (!SingleBit(single)) return false;
    const Byte place = static_cast<Byte>(LowestBit(single));
    bestSet_.Clear();
    bestSet_.Add(place);
    played = {place, MarkerResult, MarkerResult};
    return true;
  }

  TSearchContext& ctx_;
  TSearchContext::TMemo& memo_;
  TSearchContext::TLineCache& lines_;
  const TSolveInput& in_;
  uint64_t nodes_ = 0;
  uint64_t searchTag_;
  // Fixed for the search.
  struct TPlaceCard {
    uint32_t Bit = 0;  // the card's rank bit, 0 for no card
    uint8_t Suit = 0;
    uint8_t Value = 0;
  };
  TPlaceCard card_[3][11]{};  // [seat][place]
  uint16_t suitPlaces_[3][4]{};
  bool sorted_[3]{};  // suits in runs of places, values rising
  uint16_t placesOfRanks_[3][4][256]{};  // [seat][suit][ranks of the suit]
  // The declarer's seat is fixed for the search and chosen at compile time
  // too, so that in a trick's lines whose seat is on lead is a constant, and
  // so is who maximises.
  static constexpr int declarerSeat_ = DeclarerSeat;
  static constexpr int declarerPos_[3] = {(DeclarerSeat + 3) % 3 + 1, (DeclarerSeat + 2) % 3 + 1,
                                          (DeclarerSeat + 1) % 3 + 1};  // seen from each seat
  int trump_;
  int governing4_;  // the suit of table place 4, NoSuit when empty
  bool trickOneToThree_;
  bool useMemo_;

  // Changed as cards are played and taken back.
  uint16_t present_[3]{};
  uint32_t ranks_[3]{};
  uint32_t tableRanks_ = 0;  // the cards of table places 1..3
  int tableSuit_[4]{NoSuit, NoSuit, NoSuit, NoSuit};
  int tableValue_[4]{};

  TPlaceSet bestSet_;
};

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TPlaySolverOf(TSearchContext& context,
                                                      const TSolveInput& in)
    : ctx_(context),
      memo_(*context.memo_),
      lines_(*context.lines_),
      in_(in),
      searchTag_(context.lines_->NextSearch()),
      trump_(SuitIndex(in.Trump)),
      governing4_(SuitIndex(in.Table[4].Suit())),
      trickOneToThree_(in.TrickNo <= 3),
      useMemo_(in.UseMemo) {
  for (int seat = 0; seat < 3; ++seat) {
    int lastSuit = NoSuit, lastValue = 0;
    unsigned suitsSeen = 0;
    sorted_[seat] = true;
    for (int p = 1; p <= 10; ++p) {
      const TStr2 card = (*in.Hands[seat])[p];
      const Byte v = (*in.Values[seat])[p];
      if (!PlayablePlace(card, v)) continue;
      const int s = SuitIndex(card.Suit());
      card_[seat][p] = {CardBit(s, v), static_cast<uint8_t>(s), v};
      suitPlaces_[seat][s] |= static_cast<uint16_t>(1u << p);
      present_[seat] |= static_cast<uint16_t>(1u << p);
      ranks_[seat] |= CardBit(s, v);
      if (s == lastSuit ? v <= lastValue : (suitsSeen >> s) & 1u) sorted_[seat] = false;
      suitsSeen |= 1u << s;
      lastSuit = s;
      lastValue = v;
    }
  }
  for (int seat = 0; seat < 3; ++seat) {
    uint16_t placeOf[4][8]{};  // [suit][value - 1]
    for (int p = 1; p <= 10; ++p)
      if (card_[seat][p].Bit)
        placeOf[card_[seat][p].Suit][card_[seat][p].Value - 1] |= static_cast<uint16_t>(1u << p);
    for (int s = 0; s < 4; ++s)
      for (unsigned m = 1; m < 256; ++m)
        placesOfRanks_[seat][s][m] = static_cast<uint16_t>(placesOfRanks_[seat][s][m & (m - 1)] |
                                                           placeOf[s][LowestBit(m)]);
  }
  // Table places from the trick place on are empty in every search node.
  for (int k = 1; k < in.TrickPos && k <= 3; ++k)
    if (PlayablePlace(in.Table[k], in.TableValues[k])) {
      tableSuit_[k] = SuitIndex(in.Table[k].Suit());
      tableValue_[k] = in.TableValues[k];
      tableRanks_ |= CardBit(tableSuit_[k], tableValue_[k]);
    }
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ClockExpired() {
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
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
bool TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Claim(int mover) const {
  const int a = NextSeat(mover);
  const int b = ThirdSeat(mover);
  const uint32_t own = ranks_[mover];
  if (Misere) {
    // Every own card above both other hands' highest of its suit: the other
    // hands' cards filled downwards within each suit meet no own card.
    uint32_t below = ranks_[a] | ranks_[b];
    below |= (below >> 1) & 0x7F7F7F7Fu;
    below |= (below >> 2) & 0x3F3F3F3Fu;
    below |= (below >> 4) & 0x0F0F0F0Fu;
    return (own & below) == 0;
  }
  for (int s = 0; s < 4; ++s) {
    const unsigned o = SuitRanks(own, s) << 8;
    if (!SuitClaimTable[o | SuitRanks(ranks_[a], s)] || !SuitClaimTable[o | SuitRanks(ranks_[b], s)])
      return false;
  }
  if (trump_ != NoSuit) {
    const int t = Pop(SuitRanks(own, trump_));
    if (t < Pop(SuitRanks(ranks_[a], trump_)) || t < Pop(SuitRanks(ranks_[b], trump_)))
      return false;
  }
  return true;
}

// The equivalent places of a hand not kept in suit order, by walking it.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
unsigned TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::EquivalentsByPlace(int mover) const {
  const int a = NextSeat(mover);
  const int b = ThirdSeat(mover);
  const uint32_t outside = ranks_[a] | ranks_[b] | tableRanks_;
  unsigned equivalent = 0;
  int prevSuit = NoSuit;
  int prevValue = 0;
  for (unsigned m = present_[mover]; m != 0; m &= m - 1) {
    const int p = LowestBit(m);
    const int s = card_[mover][p].Suit;
    const int v = card_[mover][p].Value;
    if (s == prevSuit) {
      const int lo = std::min(prevValue, v);
      const int hi = std::max(prevValue, v);
      const unsigned between = ((1u << (hi - 1)) - 1) & ~((1u << lo) - 1);
      if ((SuitRanks(outside, s) & between) == 0) equivalent |= 1u << p;
    }
    prevSuit = s;
    prevValue = v;
  }
  return equivalent;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
int TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TrickTop() const {
  const int governing = governing4_ != NoSuit ? governing4_ : tableSuit_[1];
  int top = 0;
  if (governing == NoSuit) return 0;
  for (int k = 1; k <= 3; ++k)
    if (tableSuit_[k] == governing) top = std::max(top, tableValue_[k]);
  return top;
}

// Inlined: the mover and the trick place are constants where it is called.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
[[gnu::always_inline]] inline unsigned
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Allowed(int mover, int trickPos,
                                                              int declarerPos) const {
  if (declarerPos == 1) return AllPlaceBits;
  const int a = NextSeat(mover);
  const int b = ThirdSeat(mover);

  if (Misere) {
    if (trickPos != 1) return AllPlaceBits;
    const uint32_t d = ranks_[declarerPos == 2 ? a : b];
    unsigned keep = 0;
    for (int s = 0; s < 4; ++s)
      if (SuitRanks(d, s) != 0 && SuitRanks(ranks_[mover], s) != 0) keep |= suitPlaces_[mover][s];
    return keep != 0 ? keep : AllPlaceBits;
  }

  if (trickPos < 2) return AllPlaceBits;
  const int led = tableSuit_[1];
  const unsigned ownLed = led != NoSuit ? SuitRanks(ranks_[mover], led) : 0;
  const bool holdsLed = ownLed != 0;
  const int v1 = tableValue_[1];
  const int v2 = tableValue_[2];
  const int s2 = tableSuit_[2];
  auto hasTrump = [this](int seat) {
    return trump_ != NoSuit && SuitRanks(ranks_[seat], trump_) != 0;
  };

  bool lowestOnly = false;
  if (holdsLed) {
    const int highestLed = TopValue(ownLed);
    if (trickPos == 2 && declarerPos == 3) {
      const unsigned partnerLed = SuitRanks(ranks_[a], led);
      const bool partnerCannotBeat = partnerLed != 0 ? TopValue(partnerLed) < v1 : !hasTrump(a);
      lowestOnly = highestLed < v1 && partnerCannotBeat;
    } else if (trickPos == 3 && declarerPos == 2) {
      const bool partnerNotAbove = (s2 == led && v2 < v1) || (s2 != led && s2 != trump_);
      lowestOnly = highestLed < v1 && partnerNotAbove;
    } else if (trickPos == 3 && declarerPos == 3) {
      const bool declarerWinning = (s2 == led && v2 > v1) || (led != trump_ && s2 == trump_);
      lowestOnly = highestLed < TrickTop() && declarerWinning;
    }
  }
  if (lowestOnly) return LowestBitOnly(present_[mover] & suitPlaces_[mover][led]);
  if (!holdsLed && !hasTrump(mover)) {
    unsigned out = 0;
    for (int s = 0; s < 4; ++s) {
      const unsigned places = present_[mover] & suitPlaces_[mover][s];
      out |= places & (places << 1);
    }
    return AllPlaceBits & ~out;
  }
  return AllPlaceBits;
}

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
  if ((Clock || Root) && ctx_.SearchTimedOut) return Unset;
  if (Clock && (depth == 4 || depth == 7 || depth == 9) && ClockExpired()) {
    ctx_.SearchTimedOut = true;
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
      ctx_.SearchTimedOut = true;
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

// The legal places of a node's mover, those equivalent to the next lower
// card, and those the restrictions allow.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <bool Root, int TrickPos>
[[gnu::always_inline]] inline void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Candidates(
    int mover, unsigned& legal, unsigned& equivalent, unsigned& allowed) const {
  const int next = NextSeat(mover);
  const int third = ThirdSeat(mover);
  const int declarerPos = declarerPos_[mover];
  const unsigned own = present_[mover];
  const uint32_t ownRanks = ranks_[mover];
  legal = own;
  if (TrickPos > 1) {
    const int led = tableSuit_[1];
    if (SuitRanks(ownRanks, led) != 0)
      legal = own & suitPlaces_[mover][led];
    else if (trump_ != NoSuit && SuitRanks(ownRanks, trump_) != 0)
      legal = own & suitPlaces_[mover][trump_];
  }
  const bool several = !SingleBit(legal);
  // Equivalent cards: by rank in a hand kept in suit order, all at once; by
  // walking the places otherwise. A single legal card has no lower card of
  // its suit beside it.
  const bool byRank = sorted_[mover];
  const uint32_t outside = ranks_[next] | ranks_[third] | tableRanks_;
  equivalent = 0;
  if (byRank && (several || Root))
    equivalent = PlacesOfRanks(mover, EquivalentRanks(ownRanks, outside));
  else if (several)
    equivalent = EquivalentsByPlace(mover);
  // The restrictions never take out a single legal card.
  allowed =
      Restrict && (several || Root) ? Allowed(mover, TrickPos, declarerPos) : AllPlaceBits;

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
    const int i = Misere ? LowestBit(todo) : HighestBit(todo);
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

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
typename TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::TTrickEnd
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::ClearTrick() {
  TTrickEnd t;
  t.WinPos = 1;
  if (trump_ != NoSuit && tableSuit_[2] == trump_ &&
      (tableSuit_[1] != trump_ || tableValue_[2] > tableValue_[1]))
    t.WinPos = 2;
  else if (tableSuit_[2] == tableSuit_[1] && tableValue_[2] > tableValue_[1])
    t.WinPos = 2;
  t.WinSuit = tableSuit_[t.WinPos];
  t.WinValue = tableValue_[t.WinPos];
  t.Suit1 = tableSuit_[1], t.Suit2 = tableSuit_[2];
  t.Value1 = tableValue_[1], t.Value2 = tableValue_[2];
  t.Ranks = tableRanks_;
  tableSuit_[1] = tableSuit_[2] = NoSuit;
  tableRanks_ = 0;
  return t;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RestoreTrick(const TTrickEnd& t) {
  tableSuit_[1] = t.Suit1, tableSuit_[2] = t.Suit2;
  tableValue_[1] = t.Value1, tableValue_[2] = t.Value2;
  tableRanks_ = t.Ranks;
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
    if (Clock && ctx_.SearchTimedOut) return Unset;
    if (ctx_.StopRequested.load(std::memory_order_relaxed)) {
      ctx_.SearchTimedOut = true;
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

// ---- The search by values ------------------------------------------------------------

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
  TSearchContext::TMemo::TBound known{0, ownCards, 0};
  if constexpr (TrickPos == 1) {
    if (ValuesStopped(ownCards)) return 0;
    if (Claim(mover)) return moverIsDeclarer ? ownCards : 0;
    key = uint32_t(present_[0] >> 1) | uint32_t(present_[1] >> 1) << 10 |
          uint32_t(present_[2] >> 1) << 20 | uint32_t(mover) << 30;
    if (memo_.FindBound(key, known)) {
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
      memo_.StoreBound(key, known, ownCards);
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
  memo_.NextBoundSearch();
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

// The root's choice: equivalent places take the values of the next lower
// card of their run when that card has a value (written into the rows); the
// best value's places form the best set; the situation picks one of them.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
Byte TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootChoice(int trickPos, int declarerPos,
                                                        Byte* decl, Byte* def,
                                                        unsigned equivalent,
                                                        unsigned legalAllowed, bool maximiser) {
  int prev = 0;
  for (int p = 1; p <= 10; ++p) {
    const unsigned bit = 1u << p;
    if (!(present_[0] & bit)) continue;
    if ((equivalent & bit) && (legalAllowed & bit) && prev != 0 && decl[prev] != NoResult) {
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
  int chosen = 0;
  for (int p = 1; p <= 10; ++p)
    if (rootBest != NoResult && decl[p] == rootBest) {
      if (chosen == 0) chosen = p;
      bestSet_.Add(p);
    }
  if (chosen != 0)
    chosen = ChooseAmongBest(bestSet_, static_cast<Byte>(chosen), *in_.Hands[0], *in_.Values[0],
                             in_.Table, in_.TableValues, in_.Trump, in_.Contract,
                             static_cast<Byte>(trickPos), static_cast<Byte>(declarerPos));
  ctx_.observer_->SearchTrace(BestSetTrace(bestSet_));
  return static_cast<Byte>(chosen);
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
Byte TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Solve(Byte& declarerTricks, Byte& defenderTricks,
                                                   TPlaceSet& bestSet) {
  TOutcome r;
  if (ctx_.FixedOrder) {
    switch (in_.TrickPos) {
      case 1: r = Node<true, 1>(0, 1, false, NoResult); break;
      case 2: r = Node<true, 2>(0, 1, false, NoResult); break;
      default: r = Node<true, 3>(0, 1, false, NoResult); break;
    }
  } else {
    switch (in_.TrickPos) {
      case 1: r = RootByValues<1>(); break;
      case 2: r = RootByValues<2>(); break;
      default: r = RootByValues<3>(); break;
    }
  }
  // A search that found itself timed out leaves the tricks as they were.
  if (r.Set) {
    declarerTricks = r.Decl;
    defenderTricks = r.Def;
  }
  bestSet = bestSet_;
  return r.Chosen;
}

namespace {

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
Byte RunSolverAt(TSearchContext& context, const TSolveInput& in, Byte& declarerTricks,
                 Byte& defenderTricks, TPlaceSet& bestSet, uint64_t& nodes) {
  auto solver =
      std::make_unique<TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>>(context, in);
  const Byte place = solver->Solve(declarerTricks, defenderTricks, bestSet);
  nodes = solver->Nodes();
  return place;
}

template <bool Misere, bool Clock, bool Restrict>
Byte RunSolver(TSearchContext& context, const TSolveInput& in, Byte& declarerTricks,
               Byte& defenderTricks, TPlaceSet& bestSet, uint64_t& nodes) {
  switch ((in.DeclarerPos + 2) % 3) {
    case 0:
      return RunSolverAt<Misere, Clock, Restrict, 0>(context, in, declarerTricks,
                                                     defenderTricks, bestSet, nodes);
    case 1:
      return RunSolverAt<Misere, Clock, Restrict, 1>(context, in, declarerTricks,
                                                     defenderTricks, bestSet, nodes);
    default:
      return RunSolverAt<Misere, Clock, Restrict, 2>(context, in, declarerTricks,
                                                     defenderTricks, bestSet, nodes);
  }
}

}  // namespace

Byte SolvePlay(TSearchContext& context, const TCardList10& hand, const TCardList10& nextHand,
               const TCardList10& thirdHand, const TValueList10& handValues,
               const TValueList10& nextValues, const TValueList10& thirdValues,
               const TTableCards& table, const TTableValues& tableValues, char trump,
               Byte& declarerTricks, Byte& defenderTricks, Byte trickPos, TBidCode contract,
               Byte declarerPos, bool useMemo, bool restrict, bool useClock, TPlaceSet& bestSet,
               Byte trickNo) {
  const TSolveInput in{{&hand, &nextHand, &thirdHand},
                       {&handValues, &nextValues, &thirdValues},
                       table,
                       tableValues,
                       trump,
                       contract,
                       declarerPos,
                       trickPos,
                       useMemo,
                       restrict,
                       useClock,
                       trickNo};
  uint64_t& n = context.nodes_;
  Byte& d = declarerTricks;
  Byte& f = defenderTricks;
  // A misère is never timed.
  if (contract == BidMisere)
    return restrict ? RunSolver<true, false, true>(context, in, d, f, bestSet, n)
                    : RunSolver<true, false, false>(context, in, d, f, bestSet, n);
  if (useClock)
    return restrict ? RunSolver<false, true, true>(context, in, d, f, bestSet, n)
                    : RunSolver<false, true, false>(context, in, d, f, bestSet, n);
  return restrict ? RunSolver<false, false, true>(context, in, d, f, bestSet, n)
                  : RunSolver<false, false, false>(context, in, d, f, bestSet, n);
}

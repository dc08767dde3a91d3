// The play search. SolvePlay builds a TPlaySolverOf, which keeps the three
// hands as place masks over fixed place tables (a card played in the search
// leaves a gap in its place, exactly as the card lists would) and rank masks
// per seat and suit, and walks the same tree the card-list form of the search
// walks: the same nodes in the same order, the same bounds and markers, the
// same memo stores and finds. Where the lines below a trick start cannot
// touch the memo, the clock or the screen, their outcome and node count are
// remembered for the search (the line cache) instead of being walked again.
#include "engine/PlaySearch.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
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
  bool Full(int n) const { return Stored[n].size() >= std::size_t{HashCapacity}; }

  // Positions of a card count whose list is full, and trick starts that
  // were cut against the calling node with the bound they were cut at. What
  // a node comes to does not depend on what the memo holds: a node that ran
  // without a cut comes to the true value of its position, and one that was
  // cut stops at the first of its lines that reaches the bound, whose value
  // is again a true value. So these positions are kept here rather than
  // searched again: the card, the best set and the trick counts stay those
  // of the list alone; only fewer nodes are walked. A slot holds the
  // generation (so that emptying is one step), the key and the values; a
  // position that finds no room pushes out an older one. Made at the first
  // use, so that small searches never touch it; helpers of a search use the
  // table of the search's own context.
  static constexpr int OverflowBits = 22;  // 4M slots of 8 bytes: 32 MB
  std::vector<uint64_t> Overflow;
  uint64_t Generation = 1;
  static constexpr int GenerationShift = 42;
  // The bound part of a key: a node that ran to its end, or the bound + 2.
  static constexpr int AnyBound = 0;

  static uint64_t OverflowKey(int n, int declarerPos, uint32_t key, int boundCode) {
    return uint64_t{key} << 10 | uint64_t(boundCode) << 6 | uint64_t(n) << 2 | uint64_t(declarerPos);
  }
  std::size_t OverflowSlot(uint64_t k) const {
    return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> (64 - OverflowBits)) & ~std::size_t{1};
  }
  bool FindOverflow(int n, int declarerPos, uint32_t key, int boundCode, Byte& decl,
                    Byte& def) const {
    if (Overflow.empty()) return false;
    const uint64_t k = OverflowKey(n, declarerPos, key, boundCode);
    const uint64_t tag = Generation << GenerationShift | k << 8;
    const std::size_t at = OverflowSlot(k);
    for (std::size_t w = 0; w < 2; ++w) {
      const uint64_t slot = Load(at + w);
      if ((slot & ~uint64_t{0xFF}) == tag) {
        decl = static_cast<Byte>(slot >> 4 & 0xF);
        def = static_cast<Byte>(slot & 0xF);
        return true;
      }
    }
    return false;
  }
  void StoreOverflow(int n, int declarerPos, uint32_t key, int boundCode, Byte decl, Byte def) {
    if (decl > 15 || def > 15 || boundCode < 0 || boundCode > 15) return;
    MakeOverflow();
    const uint64_t k = OverflowKey(n, declarerPos, key, boundCode);
    const uint64_t slot = Generation << GenerationShift | k << 8 | uint64_t(decl) << 4 | def;
    const std::size_t at = OverflowSlot(k);
    // The newest in the first way; the one it pushes out goes to the second
    // unless that holds one of this search.
    const uint64_t old = Load(at);
    if ((old >> GenerationShift) == Generation && (Load(at + 1) >> GenerationShift) != Generation)
      Put(at + 1, old);
    Put(at, slot);
  }
  // The slots are read and written by every thread of a search at once: a
  // slot is one word, read and written whole, so a reader sees an old
  // position or a new one, and a position pushed out is only searched again.
  uint64_t Load(std::size_t at) const {
    return std::atomic_ref<const uint64_t>(Overflow[at]).load(std::memory_order_relaxed);
  }
  void Put(std::size_t at, uint64_t slot) {
    std::atomic_ref<uint64_t>(Overflow[at]).store(slot, std::memory_order_relaxed);
  }
  void MakeOverflow() {
    if (Overflow.empty()) Overflow.assign(std::size_t{1} << OverflowBits, 0);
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
    if (++Generation == uint64_t{1} << (64 - GenerationShift)) {
      std::fill(Overflow.begin(), Overflow.end(), 0);
      Generation = 1;
    }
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

// Threads that help a context's search: each has a context of its own and
// runs the jobs handed to it, the calling thread taking part as number 0.
class TSearchPool {
 public:
  static constexpr int MaxThreads = MaxSearchThreads;

  explicit TSearchPool(int size) : size_(size) {
    for (int k = 1; k < size; ++k) contexts_.push_back(std::make_unique<TSearchContext>());
    for (int k = 1; k < size; ++k) threads_.emplace_back([this, k] { Work(k); });
  }
  ~TSearchPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  TSearchPool(const TSearchPool&) = delete;
  TSearchPool& operator=(const TSearchPool&) = delete;

  int Size() const { return size_; }
  TSearchContext& Context(int k) { return *contexts_[k - 1]; }

  // Runs job(k) for k = 0 .. participants - 1, 0 on the calling thread, and
  // returns when every one has returned.
  void Run(int participants, const std::function<void(int)>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      participants_ = participants;
      running_ = participants - 1;
      ++round_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
  }

 private:
  void Work(int k) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || round_ != seen; });
      if (quit_) return;
      seen = round_;
      if (k >= participants_) continue;
      const std::function<void(int)>* job = job_;
      lock.unlock();
      (*job)(k);
      lock.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }

  const int size_;
  std::vector<std::unique_ptr<TSearchContext>> contexts_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int participants_ = 0;
  int running_ = 0;
  uint64_t round_ = 0;
  bool quit_ = false;
};

int DefaultSearchThreads() {
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  if (threads < 1) threads = 1;
  if (const char* cap = std::getenv("MORV_SEARCH_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(cap, &end, 10);
    if (end != cap && *end == '\0' && n >= 1) threads = static_cast<int>(std::min<long>(n, threads));
  }
  return std::min(threads, MaxSearchThreads);
}

void TSearchContext::SetThreads(int threads) {
  threads = std::clamp(threads, 1, MaxSearchThreads);
  if (threads == threads_) return;
  pool_.reset();
  threads_ = threads;
}

int TSearchContext::Threads() const { return threads_; }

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
// Roots with fewer cards are searched on one thread: their search is over
// before the threads would be awake.
constexpr int ParallelFirstCards = 6;
// Trick starts cut against the calling node are kept aside from this many
// cards on: below, their lines cost less than a look into the big table.
constexpr int CutKeptFromCards = 5;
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
  // One card of a node and its lines (the loop body of every node).
  template <int TrickPos>
  TOutcome PlayPlace(int mover, int i, int depth, bool moverIsDeclarer, int best, int ownCards,
                     int winPos, int winSuit, int winValue);
  // A card of the root and its lines, searched against the root's best so
  // far bound (NoResult for none).
  template <int TrickPos>
  TOutcome RootLine(int i, int bound);
  // The work handed to the helpers of a search: a task is a root card and
  // how many of its lines are left out.
  struct TTasks {
    std::atomic<int> Next{0};
    int Count = 0;
    std::atomic<bool> Done{false};  // the search is over: helpers stop
    std::mutex Mutex;
    std::condition_variable Over;  // Done was set
  };
  // The root's cards searched with the context's other threads helping.
  template <int TrickPos>
  TOutcome SolveWithHelpers(TSearchPool& pool);
  // A helper's part: root cards searched without a bound, from a line of
  // theirs on, for the positions they leave in the shared table.
  template <int TrickPos>
  void Help(TTasks& tasks, unsigned searched);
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
  // A trick start whose memo lookup (if any) found nothing: the claim, the
  // lines and the memo store.
  TOutcome TrickStart(int mover, int cards, int depth, bool parentIsDeclarer, int bound,
                      bool memoNode, uint32_t key);
  uint64_t LineTag(int mover, bool parentIsDeclarer, int bound) const;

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

  TSearchContext& ctx_;
  TSearchContext::TMemo& memo_;
  TSearchContext::TLineCache& lines_;
  const TSolveInput& in_;
  uint64_t nodes_ = 0;
  uint64_t searchTag_;
  // The stop asked for from another thread: the context's own, or the one of
  // the context whose search this solver helps with.
  const std::atomic<bool>* stop_;
  // The depth at which memo lookups are left out: the root's children when
  // they are searched again against a bound (they are never found in a
  // search of one thread, and must not be found in their own later search).
  int rootChildDepth_ = 0;
  // A helper's lines left out in the first node it enters at depth 2 and 3.
  static constexpr int HelperDepth = 3;
  int skipLines_[HelperDepth + 1] = {};
  // Below this depth nothing is stored (a helper's first nodes).
  int storeDepth_ = 0;
  bool overflow_;
  // The positions every thread of a search keeps for the others (the
  // overflow table of the root's context), null on one thread.
  TSearchContext::TMemo* shared_ = nullptr;

  // A trick start's values from the memo or the positions kept aside.
  // boundCode: the bound the node may be cut at (TMemo::AnyBound when it
  // cannot be cut).
  bool FindStored(int cards, int declarerPos, uint32_t key, int boundCode,
                  TOutcome& found) const {
    if (memo_.Find(cards, declarerPos, key, found.Decl, found.Def)) return true;
    TSearchContext::TMemo* aside = shared_ != nullptr ? shared_ : overflow_ ? &memo_ : nullptr;
    if (aside == nullptr) return false;
    if ((shared_ != nullptr || memo_.Full(cards)) &&
        aside->FindOverflow(cards, declarerPos, key, TSearchContext::TMemo::AnyBound, found.Decl,
                            found.Def))
      return true;
    if (boundCode != TSearchContext::TMemo::AnyBound && cards >= CutKeptFromCards &&
        aside->FindOverflow(cards, declarerPos, key, boundCode, found.Decl, found.Def)) {
      found.Exact = 0;
      return true;
    }
    return false;
  }
  int BoundCode(int mover, bool parentIsDeclarer, int bound) const {
    const bool cutAgainstParent = parentIsDeclarer != (declarerPos_[mover] == 1);
    return cutAgainstParent && bound != NoResult ? bound + 2 : TSearchContext::TMemo::AnyBound;
  }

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
  stop_ = &context.StopRequested;
  overflow_ = context.OverflowMemo;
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
    if (stop_->load(std::memory_order_relaxed)) {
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
      if (cards <= HashLastCards && depth != rootChildDepth_ &&
          FindStored(cards, declarerPos_[mover], key, BoundCode(mover, parentIsDeclarer, bound), found))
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
  if (memoNode && r.Chosen != 0 && cards <= HashLastCards && depth != rootChildDepth_ &&
      depth > storeDepth_) {
    TSearchContext::TMemo* aside = shared_ != nullptr ? shared_ : overflow_ ? &memo_ : nullptr;
    if (r.Exact) {
      if (memo_.Count(cards) < HashCapacity) {
        const int next = NextSeat(mover);
        const int third = ThirdSeat(mover);
        memo_.Store(cards, declarerPos_[mover], key,
                    MemoMasks(present_[mover], present_[next], present_[third]), r.Decl, r.Def);
        if (shared_ != nullptr)
          shared_->StoreOverflow(cards, declarerPos_[mover], key, TSearchContext::TMemo::AnyBound,
                                 r.Decl, r.Def);
      } else if (aside != nullptr) {
        aside->StoreOverflow(cards, declarerPos_[mover], key, TSearchContext::TMemo::AnyBound,
                             r.Decl, r.Def);
      }
    } else if (aside != nullptr && r.Set && cards >= CutKeptFromCards) {
      aside->StoreOverflow(cards, declarerPos_[mover], key,
                           BoundCode(mover, parentIsDeclarer, bound), r.Decl, r.Def);
    }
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
    const unsigned single = legal & ~equivalent;
    if (SingleBit(single)) {
      const Byte place = static_cast<Byte>(LowestBit(single));
      bestSet_.Clear();
      bestSet_.Add(place);
      return {place, MarkerResult, MarkerResult};
    }
  }

  unsigned searched = legal & allowed & ~equivalent;
  // A helper searching a root card from one of its lines on leaves out the
  // lines before it (its value there is never used).
  if (!Root && depth <= HelperDepth && skipLines_[depth] != 0) {
    for (int k = 0; k < skipLines_[depth] && searched != 0; ++k)
      searched &= ~(1u << (Misere ? LowestBit(searched) : HighestBit(searched)));
    skipLines_[depth] = 0;
  }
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
        PlayPlace<TrickPos>(mover, i, depth, moverIsDeclarer, best, ownCards, trickEnd.WinPos,
                            trickEnd.WinSuit, trickEnd.WinValue);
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
// winner's place, suit and value of the first two cards.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
[[gnu::always_inline]] inline TOutcome
TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::PlayPlace(int mover, int i, int depth,
                                                                bool moverIsDeclarer, int best,
                                                                int ownCards, int winPos,
                                                                int winSuit, int winValue) {
  const int next = NextSeat(mover);
  const int third = ThirdSeat(mover);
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
    const TOutcome child = Node<false, TrickPos + 1>(next, depth + 1, moverIsDeclarer, best);
    d = child.Decl;
    f = child.Def;
    tableSuit_[TrickPos] = NoSuit;
    tableRanks_ &= ~cardBit;
  } else {
    const bool moverWins =
        s == winSuit ? v > winValue : s == trump_;  // a trump beats any other suit
    const int winner = moverWins ? mover : winPos == 1 ? next : third;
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

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::RootLine(int i, int bound) {
  const bool moverIsDeclarer = declarerPos_[0] == 1;
  const int ownCards = Pop(present_[0]);
  TTrickEnd trickEnd;
  if constexpr (TrickPos == 3) trickEnd = ClearTrick();
  const TOutcome r = PlayPlace<TrickPos>(0, i, 1, moverIsDeclarer, bound, ownCards,
                                         trickEnd.WinPos, trickEnd.WinSuit, trickEnd.WinValue);
  if constexpr (TrickPos == 3) RestoreTrick(trickEnd);
  return r;
}

// A search with helpers. The search itself runs on this thread exactly as
// on one thread: the same loop over the root's cards, the same bounds, the
// same choice. The helpers search the root's other cards ahead of it, and
// the root's first card from each of its later lines on, and leave what
// they find in a table the search looks into. What they leave is what this
// search would have found had it come there itself (a value that does not
// depend on the order the position was reached in nor on what any memo
// held), so it changes only how much this search has to walk. Only the
// root's own children, which the helpers search in their own ways, are
// neither stored nor looked up.
template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
TOutcome TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::SolveWithHelpers(TSearchPool& pool) {
  const int participants = pool.Size();
  for (int k = 1; k < participants; ++k) {
    TSearchContext& w = pool.Context(k);
    w.ClearMemo();
    w.SearchTimedOut = false;
    w.OverflowMemo = true;
    w.clock_ = ctx_.clock_;
    w.clockStart_ = ctx_.clockStart_;
  }
  memo_.MakeOverflow();
  shared_ = &memo_;
  rootChildDepth_ = 2;

  unsigned legal, equivalent, allowed;
  Candidates<true, TrickPos>(0, legal, equivalent, allowed);
  const unsigned searched = legal & allowed & ~equivalent;
  TTasks tasks;
  tasks.Count = SingleBit(legal & ~equivalent) || Pop(searched) < 2 ? 0 : 18 + Pop(searched) * 10;
  TOutcome r;
  uint64_t helperNodes[TSearchPool::MaxThreads] = {};
  const std::chrono::milliseconds joinAfter{std::max(0, ctx_.HelpersJoinAfterMilliseconds)};
  pool.Run(participants, [&](int k) {
    if (k == 0) {
      r = Node<true, TrickPos>(0, 1, false, NoResult);
      {
        std::lock_guard<std::mutex> lock(tasks.Mutex);
        tasks.Done.store(true, std::memory_order_relaxed);
      }
      tasks.Over.notify_all();
      return;
    }
    // When the context says so, the helpers join only a search that lasts
    // and leave the short ones to one thread and its caches.
    if (joinAfter.count() > 0) {
      std::unique_lock<std::mutex> lock(tasks.Mutex);
      if (tasks.Over.wait_for(lock, joinAfter,
                              [&] { return tasks.Done.load(std::memory_order_relaxed); }))
        return;
    }
    const auto owned = std::make_unique<TPlaySolverOf>(pool.Context(k), in_);
    TPlaySolverOf& helper = *owned;
    helper.stop_ = &tasks.Done;
    helper.shared_ = &memo_;
    helper.storeDepth_ = HelperDepth;
    helper.template Help<TrickPos>(tasks, searched);
    helperNodes[k] = helper.nodes_;
  });
  for (int k = 1; k < participants; ++k) nodes_ += helperNodes[k];
  shared_ = nullptr;
  rootChildDepth_ = 0;
  return r;
}

template <bool Misere, bool Clock, bool Restrict, int DeclarerSeat>
template <int TrickPos>
void TPlaySolverOf<Misere, Clock, Restrict, DeclarerSeat>::Help(TTasks& tasks, unsigned searched) {
  int order[10];
  int n = 0;
  for (unsigned todo = searched; todo != 0;) {
    const int i = Misere ? LowestBit(todo) : HighestBit(todo);
    todo &= ~(1u << i);
    order[n++] = i;
  }
  // The search does the first card whole itself, and it is the longest
  // (nothing bounds it): the helpers take its first line from each of that
  // line's later lines on, then the card from each of its later lines on,
  // then the other cards whole, then each of them from its later lines on.
  for (int t; (t = tasks.Next.fetch_add(1, std::memory_order_relaxed)) < tasks.Count;) {
    if (tasks.Done.load(std::memory_order_relaxed) || ctx_.SearchTimedOut) return;
    int card = 0;
    skipLines_[2] = skipLines_[3] = 0;
    if (t < 9) {
      skipLines_[3] = t + 1;
    } else if (t < 18) {
      skipLines_[2] = t - 9 + 1;
    } else if (t < 18 + n - 1) {
      card = t - 18 + 1;
    } else {
      const int u = t - 18 - (n - 1);
      card = 1 + u % (n - 1);
      skipLines_[2] = 1 + u / (n - 1);
    }
    RootLine<TrickPos>(order[card], NoResult);
  }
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
    if (stop_->load(std::memory_order_relaxed)) {
      ctx_.SearchTimedOut = true;
      return Unset;
    }
    const int next = NextSeat(winner);
    const int third = ThirdSeat(winner);
    const uint32_t key = MemoKey(present_[winner], present_[next], present_[third]);
    TOutcome found{0};
    if (cards <= HashLastCards && depth != rootChildDepth_ &&
        FindStored(cards, declarerPos_[winner], key, BoundCode(winner, parentIsDeclarer, bound), found))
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
  const bool helped =
      ctx_.threads_ > 1 && !ctx_.SearchTimedOut && Pop(present_[0]) >= ParallelFirstCards;
  // The helpers start with the first search that has a use for them.
  if (helped && ctx_.pool_ == nullptr) ctx_.pool_ = std::make_unique<TSearchPool>(ctx_.threads_);
  TSearchPool* pool = ctx_.pool_.get();
  if (helped) {
    switch (in_.TrickPos) {
      case 1: r = SolveWithHelpers<1>(*pool); break;
      case 2: r = SolveWithHelpers<2>(*pool); break;
      default: r = SolveWithHelpers<3>(*pool); break;
    }
  } else {
    switch (in_.TrickPos) {
      case 1: r = Node<true, 1>(0, 1, false, NoResult); break;
      case 2: r = Node<true, 2>(0, 1, false, NoResult); break;
      default: r = Node<true, 3>(0, 1, false, NoResult); break;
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

// The three tables a search context keeps between and within searches,
// private to the play search's own files (PlaySearchContext.cpp, and the two
// searches through PlaySolver.h): the memo of trick starts and the line
// cache, which the fixed order fills (PlaySearchFixedOrder.cpp), and the
// bounds table of the search by values (PlaySearchByValues.cpp). Nothing
// outside search/ includes it.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "search/PlaySearch.h"

namespace PlaySolver {

// The position number of a hand's empty places, from its place mask (place p
// at bit p).
inline int32_t EmptyPlacesNumberOfMask(unsigned presentPlaces) {
  int32_t number = 0;
  int32_t weight = 1;
  for (int p = 1; p <= 10; ++p)
    if (!((presentPlaces >> p) & 1u)) {
      number += (p - 1) * weight;
      weight *= 10;
    }
  return number;
}

// The thread checker (tests/search, built with ThreadSanitizer and
// MORV_SEARCH_CHECKER) has a search's helpers start at once, on every
// thread it may use, in the common scheduling class, whatever the load: so
// that they run beside the search on every search it checks.
#if defined(MORV_SEARCH_CHECKER)
inline constexpr bool CheckedHelpers = true;
#else
inline constexpr bool CheckedHelpers = false;
#endif

// The rank of each 10-place mask among the masks with as many places.
inline constexpr std::array<uint8_t, 1024> MaskRank = [] {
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
inline uint32_t MemoKey(unsigned mover, unsigned next, unsigned third) {
  return uint32_t{MaskRank[mover >> 1]} | uint32_t{MaskRank[next >> 1]} << 8 |
         uint32_t{MaskRank[third >> 1]} << 16;
}

inline uint32_t MemoMasks(unsigned mover, unsigned next, unsigned third) {
  return (mover >> 1) << 20 | (next >> 1) << 10 | (third >> 1);
}

}  // namespace PlaySolver

// ---- The memo ------------------------------------------------------------------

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

// ---- The bounds table ----------------------------------------------------------

// Bounds of the values of trick starts, for the search by values: a slot
// holds the position's key (the solver makes it: the order of the cards left
// in each suit with their holders, and the seat on lead), the cards a
// defender may still throw besides his lowest of each suit (the solver's
// discard mark: where the restrictions of a contract's first tricks keep him
// to his lowest cards, a card whose place below was emptied by his own play
// is one, and two positions of one key can differ in it), the lowest and
// highest value it can have, the card that last proved a bound (as the
// solver codes it) and how many cards the mover held, under the number of
// the search that stored it. A new search takes the next number, so the
// table needs no emptying but when its 1,023 numbers are used up
// (ClearMemo leaves it alone: a bound found in one search never serves
// another).
//
// Slots come four to a bucket (64 bytes, a cache line). A position goes to a
// slot of its own, else to one of an earlier search, else over the one of
// fewest cards, so the bounds of the larger subtrees, which cost the most to
// prove again, stay. The table has the size the hardest deals want from the
// start (a larger one saves them under one node in a hundred and misses the
// caches more often), made and written through once when the context is
// made: a search never grows it, and allocates or empties it only when its
// numbers are used up, so a card's search pays no page faults, and the memory is asked for in large pages where the
// system gives them (fewer misses of the address cache on its scattered
// probes).
//
// The helpers of a search (THelpers) read and write the table at the same
// time as the search: a slot's two words are atomic, and a slot being
// written is locked by a bit of its data word, which also counts the
// slot's writes. A reader takes the data word, the key and the data word
// again, and believes the slot only when it was not locked and the two
// readings agree: a slot written in between (torn) is a miss, never a
// wrong bound. A writer that finds the slot locked leaves its bound
// unstored. With no helper at work on the table a writer needs no lock
// (Shared off). A helper told to stop may still be in a line after its
// search ended and store a bound or two of its search's number: the context
// empties the table, when its numbers are used up, only while no helper is
// at work on it, and otherwise takes a new one and leaves the old one to
// those helpers (TSearchContext::NextBoundsSearch), so that such a bound is
// never taken for one of a later search of the same number.
struct TSearchContext::TBoundsTable {
  static constexpr int Bits = 18;  // 256K slots of 16 bytes: 4 MB
  static constexpr int Ways = 4;
  // The data word: the low and high bound (4 bits each), the mover's cards
  // (4), the place (6), the lock bit, the discard mark, the search's number
  // and the slot's count of writes.
  static constexpr int CardsShift = 8;
  static constexpr int PlaceShift = 12;
  static constexpr int LockShift = 18;
  static constexpr int MarkShift = 19;
  static constexpr int MarkBits = 18;
  static constexpr int SearchShift = MarkShift + MarkBits;  // 37
  static constexpr int SearchBits = 10;
  static constexpr int WritesShift = SearchShift + SearchBits;  // 47
  static constexpr uint64_t Lock = uint64_t{1} << LockShift;
  static constexpr uint64_t Below = (uint64_t{1} << WritesShift) - 1;
  static constexpr uint64_t OneWrite = uint64_t{1} << WritesShift;
  static constexpr uint64_t SearchMask = ((uint64_t{1} << SearchBits) - 1) << SearchShift;
  struct TSlot {
    std::atomic<uint64_t> Key{0};
    std::atomic<uint64_t> Data{0};
  };
  static constexpr std::size_t SlotCount = std::size_t{1} << Bits;
  static constexpr std::size_t Bytes = SlotCount * sizeof(TSlot);
  static constexpr std::size_t PageAlign = std::size_t{1} << 21;

  struct TFree {
    void operator()(TSlot* p) const { std::free(p); }
  };
  std::unique_ptr<TSlot[], TFree> Slots;
  // The number of the search running, kept by the context's own thread; the
  // helpers are handed it. A table's numbers run from 1 to LastSearch.
  uint64_t Search = 0;
  static constexpr uint64_t LastSearch = (uint64_t{1} << SearchBits) - 1;
  // Whether helpers may be at work on the table: writers lock their slots.
  std::atomic<bool> Shared{false};

  TBoundsTable() {
    static_assert(sizeof(TSlot) == 16 && std::atomic<uint64_t>::is_always_lock_free);
    void* memory = std::aligned_alloc(PageAlign, Bytes);
    if (memory == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    madvise(memory, Bytes, MADV_HUGEPAGE);
#endif
    Slots.reset(static_cast<TSlot*>(memory));
    for (std::size_t i = 0; i < SlotCount; ++i) new (&Slots[i]) TSlot;  // every page present
  }

  struct TBound {
    int Low = 0, High = 0, Place = 0;
  };
  // Every slot emptied and the numbers begun again: only while no helper
  // is at work on the table (TSearchContext::NextBoundsSearch).
  void Clear() {
    for (std::size_t i = 0; i < SlotCount; ++i) {
      Slots[i].Key.store(0, std::memory_order_relaxed);
      Slots[i].Data.store(0, std::memory_order_relaxed);
    }
    Search = 0;
  }
  static std::size_t BucketOf(uint64_t key) {
    key ^= key >> 31;
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - Bits)) &
           ~std::size_t{Ways - 1};
  }
  static uint64_t Tag(uint64_t search, uint64_t mark) {
    return search << SearchShift | mark << MarkShift;
  }
  static bool Mine(uint64_t data, uint64_t tag) {
    return (data & (SearchMask | ((uint64_t{1} << MarkBits) - 1) << MarkShift | Lock)) == tag;
  }
  static bool Current(uint64_t data, uint64_t search) {
    return (data & SearchMask) == search << SearchShift;
  }
  // Narrows b (the bounds known so far) by the slots of the key. A slot of
  // another discard mark serves too where it can: a defender allowed more
  // throws does no worse, so a position whose mark holds all of a slot's
  // is worth at most the slot's highest value, and one whose mark lies
  // within a slot's at least its lowest.
  bool Find(uint64_t key, uint64_t search, uint64_t mark, TBound& b) const {
    const std::size_t at = BucketOf(key);
    bool found = false;
    for (std::size_t w = 0; w < Ways; ++w) {
      const TSlot& slot = Slots[at + w];
      if (slot.Key.load(std::memory_order_relaxed) != key) continue;  // most slots
      const uint64_t data = slot.Data.load(std::memory_order_acquire);
      // The key acquired after the data word: a writer's lock, set before
      // it wrote the key, shows in the second reading of the data word.
      if (!Current(data, search) || (data & Lock) != 0 ||
          slot.Key.load(std::memory_order_acquire) != key)
        continue;
      if (slot.Data.load(std::memory_order_relaxed) != data) continue;  // written meanwhile
      const uint64_t held = data >> MarkShift & ((uint64_t{1} << MarkBits) - 1);
      const bool lowServes = (mark & ~held) == 0;
      const bool highServes = (held & ~mark) == 0;
      if (lowServes && highServes) {  // the position's own slot: enough
        b.Low = std::max(b.Low, static_cast<int>(data & 0xF));
        b.High = std::min(b.High, static_cast<int>(data >> 4 & 0xF));
        b.Place = static_cast<int>(data >> PlaceShift & 0x3F);
        return true;
      }
      if (lowServes) b.Low = std::max(b.Low, static_cast<int>(data & 0xF));
      if (highServes) b.High = std::min(b.High, static_cast<int>(data >> 4 & 0xF));
      found = found || lowServes || highServes;
    }
    return found;
  }
  // Puts the bound in its bucket.
  void Store(uint64_t key, uint64_t search, uint64_t mark, const TBound& b, int cards) {
    const uint64_t data = Tag(search, mark) | uint64_t(b.Place) << PlaceShift |
                          uint64_t(cards) << CardsShift | uint64_t(b.High) << 4 | uint64_t(b.Low);
    const std::size_t at = BucketOf(key);
    std::size_t free = 0, victim = at;
    bool anyFree = false;
    int victimCards = 16;
    for (std::size_t w = at; w < at + Ways; ++w) {
      const uint64_t held = Slots[w].Data.load(std::memory_order_relaxed);
      if (!Current(held, search)) {
        if (!anyFree) free = w;
        anyFree = true;
        continue;
      }
      if (Mine(held, Tag(search, mark)) && Slots[w].Key.load(std::memory_order_relaxed) == key) {
        Put(Slots[w], key, data);
        return;
      }
      const int heldCards = static_cast<int>(held >> CardsShift & 0xF);
      if (heldCards < victimCards) {
        victim = w;
        victimCards = heldCards;
      }
    }
    Put(Slots[anyFree ? free : victim], key, data);
  }

 private:
  void Put(TSlot& slot, uint64_t key, uint64_t data) {
    uint64_t old = slot.Data.load(std::memory_order_relaxed);
    const uint64_t writes = (old & ~Below) + OneWrite;
    if (Shared.load(std::memory_order_relaxed)) {
      if ((old & Lock) != 0 ||
          !slot.Data.compare_exchange_strong(old, old | Lock, std::memory_order_relaxed))
        return;  // another thread writes it: the bound goes unstored
    }
    slot.Key.store(key, std::memory_order_release);
    slot.Data.store(writes | data, std::memory_order_release);
  }
};

// ---- The line cache -------------------------------------------------------------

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

// ---- The helpers -----------------------------------------------------------------

// What a search by values hands its helpers: the position, the bounds
// table's number of the search, the root's cards in the order the helpers
// take them, and the exact value of each card's line that a helper found.
//
// Whether a helper is in a share is told by one word, State: a helper
// takes the share up only while it is open, by one exchange of that word
// that counts it in, and leaves it with another; the search closes it with
// a third. Every change of who may be in the share is so one exchange of
// one word, ordered with all the others: a helper is either counted in
// before the close (the search then sees it in the count), or finds the
// share closed and never touches it. Nothing rests on a store of one side
// followed by a load of the other's flag. A share whose word reads closed
// with no helper in it is the search's alone: the helpers' every access to
// it (and to the table it names) came before their leaving, which that
// reading sees.
struct TRootShare {
  static constexpr uint32_t Open = uint32_t{1} << 31;
  TSearchRequest Request;
  uint64_t Search = 0;
  int Guess = 0;  // the first value a helper tests a card's line against
  int Cards[10]{};
  int Count = 0;
  int Helpers = 0;  // the helpers numbered below it take it up
  std::atomic<int> Next{0};  // the next card of Cards a helper takes
  std::atomic<int> Exact[11];  // -1: not known
  std::atomic<bool> Stop{false};
  // Open (the top bit) while the search hands it out; the helpers in it
  // (the bits below).
  std::atomic<uint32_t> State{0};
  // Only while it is closed with no helper in it.
  void Reset() {
    Count = 0;
    Next.store(0, std::memory_order_relaxed);
    for (std::atomic<int>& e : Exact) e.store(-1, std::memory_order_relaxed);
    Stop.store(false, std::memory_order_relaxed);
  }
};

// A context's helper threads, made as a search first asks for them and
// joined with the context. Each has a context of its own, over the bounds
// table of the share it takes up (PlaySolver::HelpByValues runs there).
// The search's thread never waits for a helper, nor takes a lock a helper
// may hold (a helper runs only where a core would stand idle, and may be
// kept off its core for long): it opens a share, takes the values found
// through atomics, and closes it; a helper still in a line stops at its
// next trick start. A context keeps a few shares, so that a search can
// take one while a late helper is still in another; the table keeps its
// slots locked while a helper may be at work on it (TBoundsTable::Shared).
struct TSearchContext::THelpers {
  ~THelpers();
  // A share no helper is in, emptied, for the next search, whose helpers
  // work on table; null when every share still has a helper in it.
  TRootShare* Take(const std::shared_ptr<TBoundsTable>& table);
  // Up to count helpers take up share.
  void Start(TRootShare* share, int count);
  // The share is stopped and closed: no helper takes it up from now on.
  void Close(TRootShare* share);
  // Whether a helper is still in a share that works on table.
  bool AnyIn(const TBoundsTable* table) const;
  // The nodes the helpers entered, read once none is in a share (it waits
  // for those still stopping). Between searches only.
  uint64_t Nodes();
  // The cores that stand idle now: all but the tasks ready to run (the
  // system's count, this thread among them); every other core where the
  // system does not tell.
  static int IdleCores();

 private:
  void Run(int index);

  static constexpr int ShareCount = 4;
  TRootShare shares_[ShareCount];
  // The table each share's helpers work on; set with the share by Take.
  std::shared_ptr<TBoundsTable> tables_[ShareCount];
  std::vector<std::thread> threads_;
  // The share last opened, -1 for none: where a woken helper looks first
  // (its State decides whether it may take it up).
  std::atomic<int> open_{-1};
  std::atomic<uint32_t> wake_{0};  // moves on at every Start and at the end
  std::atomic<bool> quit_{false};
  // Every helper's nodes, added before it leaves its share.
  std::atomic<uint64_t> nodes_{0};
};

namespace PlaySolver {
// A helper's work on a share: the exact values of the root's cards it
// takes. Gives the nodes it entered.
uint64_t HelpByValues(TSearchContext& context, TRootShare& share);
}  // namespace PlaySolver

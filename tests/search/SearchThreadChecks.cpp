// The search's helper threads under ThreadSanitizer. This executable is
// built from the search's own sources with -fsanitize=thread and
// MORV_SEARCH_CHECKER: every search it makes with Threads above 1 starts
// its helpers at once, in the common scheduling class, so that they run
// beside it whatever the load; any data race the checker sees ends the run
// with its report (tests/search/run-thread-checks.sh). The seams of
// search/SearchCheckerSeams.h let a test hold a helper where it would store
// a bound and look into the bounds table as a search reads it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "SearchTestSupport.h"
#include "base/Random.h"
#include "bench/Positions.h"
#include "players/ComputerMove.h"
#include "search/PlaySearch.h"
#include "search/SearchCheckerSeams.h"

namespace {

// The clock standing still: the checker is slow, and what it checks is the
// answer, not the speed.
struct TThreadCheckClock : TSearchClock {
  int64_t NowMilliseconds() override { return 0; }
};

// Recorded positions of every kind a computer seat searches (the leader,
// the second and third hand, a defender over several layouts; misère and
// contract), the cheaper ones of bench/: each as the move driver meets it,
// with four threads, against the card and value recorded for it.
TEST(SearchThreads, RecordedPositionsWithHelpersKeepTheirCards) {
  const std::set<std::string> ids = {
      "md-hc-6",        "md-slow-2",      "cd-hc-15",       "cf3-hunt-14-35", "mL-hunt-13-20",
      "cL-hunt-14-34",  "cd3-hunt-13-28", "cf2-hunt-12-29", "md2-hunt-11-6",  "cd2-hunt-12-22",
      "mf1-hunt-14-4",  "md3-hunt-14-13", "mf3-hunt-12-11", "cf1-hunt-12-20", "cd1-hunt-5-21",
      "mf2-hunt-8-14"};
  TThreadCheckClock still;
  TSearchContext context(nullptr, &still);
  context.Threads = 4;
  std::set<std::string> seen;
  for (const char* name : {"hard-deals.txt", "hunt-deals.txt"}) {
    std::ifstream file(std::string(MORV_SOURCE_DIR) + "/bench/" + name);
    ASSERT_TRUE(file.good()) << name;
    for (std::string line; std::getline(file, line);) {
      const std::string id = line.substr(0, line.find(' '));
      if (!ids.count(id)) continue;
      const std::size_t bar = line.rfind('|');
      std::istringstream recorded(line.substr(bar + 1));
      std::string card;
      int declarerTricks = -1;
      recorded >> card >> declarerTricks;
      const TParsedLine parsed = ParsePositionLine(line.substr(0, bar));
      ASSERT_TRUE(parsed.Position.has_value()) << line << ": " << parsed.Error;
      const TMoveArgs args = MoverMoveArgs(*parsed.Position);
      const TMoveResult move = ComputerMove(args, context);
      ASSERT_TRUE(move.Searched) << id;
      EXPECT_EQ(CardToAscii(args.Hand[move.Entry]), card) << id;
      EXPECT_EQ(int(move.DeclarerTricks), declarerTricks) << id;
      seen.insert(id);
    }
  }
  EXPECT_EQ(seen, ids);
}

// Many short searches in one context, each with helpers beside it, against
// the same searches on one thread: the helpers take up and leave a share
// every search, a share is taken again once none is in it, and the bounds
// table's numbers run out and begin again (1,023 searches) while helpers
// told to stop may still be ending their lines.
TEST(SearchThreads, ShortSearchesWithHelpersChooseAsOneThread) {
  SeedRandom(8017);
  TSearchContext helped;
  helped.Threads = 4;
  TSearchContext alone;
  int searches = 0;
  for (int round = 0; round < 1300; ++round) {
    const int cards = 4 + round % 5;
    TSearchPosition p = RandomPosition(cards, round % 2 == 0, round % 7 == 3);
    p.DeclarerPos = static_cast<Byte>(1 + round % 3);
    const Byte trickNo = static_cast<Byte>(11 - cards);
    const TSearchSwitches sw = SearchSwitches(p.Contract, trickNo);
    const TSearchResult a = RunFast(helped, p, sw.UseMemo, sw.Restrict, trickNo);
    const TSearchResult b = RunFast(alone, p, sw.UseMemo, sw.Restrict, trickNo);
    ASSERT_EQ(a.Place, b.Place) << p.Describe();
    ASSERT_EQ(a.DeclarerTricks, b.DeclarerTricks) << p.Describe();
    ASSERT_EQ(a.DefenderTricks, b.DefenderTricks) << p.Describe();
    ASSERT_EQ(a.BestSet, b.BestSet) << p.Describe();
    ++searches;
  }
  EXPECT_EQ(searches, 1300);
}

// ---- A late helper ------------------------------------------------------------------

// A helper held where it would store its first bound, until the test lets
// it go; and what the searches that start meanwhile see of that bound.
struct TLateHelper {
  std::mutex Lock;
  std::condition_variable Changed;
  bool Held = false;
  bool Released = false;
  uint64_t Key = 0, Mark = 0, Search = 0;
  // The numbers of the searches started, and whether the one of the held
  // bound's number found it in its table.
  uint64_t LastSearch = 0;
  bool NumberCameAgain = false;
  bool ReadAsCurrent = false;
};
TLateHelper* Late = nullptr;

void HoldFirstStore(uint64_t key, uint64_t mark, uint64_t search) {
  std::unique_lock lock(Late->Lock);
  if (Late->Held) return;  // only the first bound is held; the others pass
  Late->Held = true;
  Late->Key = key;
  Late->Mark = mark;
  Late->Search = search;
  Late->Changed.notify_all();
  Late->Changed.wait(lock, [] { return Late->Released; });
}

// The search ends its helpers only once one of them is held: so that a
// helper is still in its line, with a bound to store, when the search
// returns.
void StopOnlyOnceHeld() {
  std::unique_lock lock(Late->Lock);
  Late->Changed.wait(lock, [] { return Late->Held; });
}

void NoteSearch(uint64_t search, const SearchCheckerSeams::THolds& holds) {
  std::lock_guard lock(Late->Lock);
  Late->LastSearch = search;
  if (Late->Released && search == Late->Search) {
    Late->NumberCameAgain = true;
    Late->ReadAsCurrent = Late->ReadAsCurrent || holds(Late->Key, Late->Mark);
  }
}

// A helper told to stop may still end its line and store a bound after its
// search returned; the bounds table's numbers then run out and begin again,
// and a later search has that bound's number. The bound must not be in the
// table that search reads as one of its own: it is of another deal.
TEST(SearchThreads, ALateHelpersBoundIsNeverReadAsCurrent) {
  TLateHelper late;
  Late = &late;
  SearchCheckerSeams::BeforeHelperStore = HoldFirstStore;
  SearchCheckerSeams::BeforeHelpersStop = StopOnlyOnceHeld;
  SearchCheckerSeams::AtSearchStart = NoteSearch;

  TSearchContext context;
  context.Threads = 3;
  // A few searches first, so that the deal's number is not the first the
  // table gives after it begins again.
  const TSearchPosition trivial = MakePosition("As", "Ks", "Qs", "", SuitNone, 1, 1);
  for (int n = 0; n < 5; ++n) RunFast(context, trivial, false, false, 10);
  SeedRandom(8023);
  const TSearchPosition deal = RandomPosition(10, true, false);
  const TSearchResult first = RunFast(context, deal, true, true, 1);
  EXPECT_NE(first.Place, 0);
  SearchCheckerSeams::BeforeHelpersStop = nullptr;
  {
    std::lock_guard lock(late.Lock);
    ASSERT_TRUE(late.Held);
  }

  // With the helper still in its line: a further search, with the other
  // helper beside it, chooses as on one thread.
  const TSearchPosition other = RandomPosition(8, false, false);
  const TSearchResult helped = RunFast(context, other, true, true, 3);
  TSearchContext alone;
  const TSearchResult single = RunFast(alone, other, true, true, 3);
  EXPECT_EQ(helped.Place, single.Place);
  EXPECT_EQ(helped.DeclarerTricks, single.DeclarerTricks);
  EXPECT_EQ(helped.BestSet, single.BestSet);

  // Searches of one card each run the numbers out and to 1 again; then the
  // helper stores its bound, and the searches go on until the number of
  // its search comes again.
  auto lastSearch = [&] {
    std::lock_guard lock(late.Lock);
    return late.LastSearch;
  };
  uint64_t before = lastSearch();
  for (int n = 0; n < 5000; ++n) {
    RunFast(context, trivial, false, false, 10);
    if (lastSearch() < before) break;
    before = lastSearch();
  }
  ASSERT_EQ(lastSearch(), 1u);
  {
    std::lock_guard lock(late.Lock);
    late.Released = true;
    late.Changed.notify_all();
  }
  context.HelperNodes();  // returns once the helper has left its share
  for (int n = 0; n < 5000 && lastSearch() < late.Search; ++n)
    RunFast(context, trivial, false, false, 10);

  SearchCheckerSeams::BeforeHelperStore = nullptr;
  SearchCheckerSeams::AtSearchStart = nullptr;
  Late = nullptr;
  EXPECT_TRUE(late.NumberCameAgain);
  EXPECT_FALSE(late.ReadAsCurrent);
}

}  // namespace

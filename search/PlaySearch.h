// The play search: how a computer seat finds its card in a contract or a
// misère by playing out every way the rest of the deal can go with all three
// hands known (its own, and one candidate hand for each of the two others).
// The value of a line is the number of tricks the declarer takes from the
// current point on; in a contract the declarer maximises it and the defenders
// minimise it, in a misère the other way round.
//
// It is a depth-first minimax whose nodes cut off against the calling node's
// best value, with a memo of positions at trick starts, skipping of cards
// equivalent to the next lower card of the same hand, a claim when the player
// on lead must take every remaining trick, and a time limit in the first
// trick of a contract. The order in which cards are tried, the cut-offs with
// their tie markers and the memo's rules decide which card is played, so they
// are fixed; inside, the search works on bit masks, and the outcome of lines
// that cannot touch the memo or the clock is remembered for the search
// rather than walked again (with their nodes counted as if they were).
//
// What that fixed order chooses depends only on the values of the root's
// lines: a node that runs without a cut comes to its position's value, and a
// line that cuts against the root is never better than the root's best (at
// most level with it, as the tie marker of the first tricks). So a move's
// search by default finds those values in an order of its own, trying the
// likely best cards first and keeping the bounds it proves for each trick
// start (a trick start's bounds serve every one whose suits hold the same
// order of cards and holders, whichever cards went before), and makes the
// root's choice from them: the same card, best set and
// trick counts, found in a small part of the nodes. The fixed-order form
// stays, node for node and memo entry for memo entry, as the judge.
//
// Everything a search writes besides its result lives in a TSearchContext:
// the memo, the clock, the time-out, the node count, the remembered lines
// and the bounds table of the search by values (4 MB, made and written
// through with the context, never grown, and emptied only when its 1,023
// search numbers are used up).
//
// A search is asked with a TSearchRequest (the position, the switches, the
// time limit) and answers a TSearchResult (the card, the tricks of the
// chosen line, the best set, the nodes and how it ended: finished, timed
// out, or cancelled by StopRequested from another thread).
//
// The files: this header (the interface) and PlaySearch.cpp (its helpers
// that need nothing of the search); PlaySearchContext.cpp (SolvePlay, which
// runs one of the two forms, the context and the clock) and
// PlaySearchTables.h (the memo, the bounds table and the line cache);
// PlaySolver.h (the solver over bit masks and what both forms share: masks,
// claims, legal and equivalent cards, restrictions, trick ends, the root's
// choice); PlaySearchByValues.cpp (the search by values, what the program
// plays with); PlaySearchFixedOrder.cpp (the fixed order, the judge, used
// only by tests and bench/).
// A context serves one search at a time (its observer is called on
// the searching thread); separate contexts can search side by side on
// separate threads with identical results. A context may let a search use
// more threads than the one it runs on (Threads): helpers of its own find
// the values of the root's further cards into the bounds table and hand
// them over, while the search goes its way as on one thread and makes its
// choice from exact values only, so the card, the best set and the trick
// counts are those of one thread whichever helper finishes first.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Text1251.h"
#include "rules/Cards.h"
#include "rules/GameState.h"
#include "search/SearchRules.h"

// ---- What a search shows ---------------------------------------------------------

// The side effects of a move's search that the table shows: the progress bar,
// the elapsed seconds and the candidate counter on the deal panel, the trace
// of root choices in the work window's caption, the wait cursor and the
// forecast caption of info mode. Every call has a silent default; headless
// runs use the base class as it is.
class TSearchObserver {
 public:
  virtual ~TSearchObserver() = default;

  // The progress bar: done of total root cards.
  virtual void SearchProgress(Byte done, Byte total) {}
  // The elapsed seconds of a timed search; called when the value changes.
  virtual void SearchSeconds(int seconds) {}
  // The candidate counter: current of total candidate layouts.
  virtual void SearchCount(Byte current, Byte total) {}
  // Text appended to the work window's caption: the equally best root places.
  virtual void SearchTrace(const AnsiText& text) {}
  // A computer move starts and ends. waitCursor: a contract or misère move,
  // which shows the wait cursor while it runs. At the end the deal panel's
  // progress area shows its frame picture again.
  virtual void MoveStarted(bool waitCursor) {}
  virtual void MoveFinished(bool waitCursor) {}
  // The forecast of a searched move, for the main window's caption. The
  // window shows it only in info mode.
  virtual void InfoCaption(const UText& caption) {}
};

// ---- The clock ---------------------------------------------------------------------

// A monotonic clock in milliseconds. The search measures elapsed time only,
// so the time of day (and midnight) plays no part. Tests install a fake.
class TSearchClock {
 public:
  virtual ~TSearchClock() = default;
  virtual int64_t NowMilliseconds() = 0;
};

// std::chrono::steady_clock.
class TSteadySearchClock final : public TSearchClock {
 public:
  int64_t NowMilliseconds() override;
};

// The time limit the move driver gives a timed search (the first trick of a
// contract): more than this many whole seconds end it.
inline constexpr int SearchTimeLimitSeconds = 100;

// ---- The request and the result ----------------------------------------------------------

// What a search is asked: the position, the switches and the limit.
struct TSearchRequest {
  // The hands of the mover (1), the next seat (2) and the third seat (3);
  // place 0 is unused.
  std::array<TSearchHand, 4> Hands;
  // Places 1..TrickPos-1 hold the trick so far (in play order); place 4 a
  // turned talon card.
  TTableCards Table;
  TTableValues TableValues = EmptyValues<5>();
  Byte TrickPos = 1;       // the mover's card's place in the trick, 1..3
  Byte TrickNo = 1;        // the real trick number: in tricks 1 to 3 a line only
                           // as good as the calling node's best is cut off as well
  char Trump = SuitNone;
  TBidCode Contract = 1;   // misère (16) or a level contract
  Byte DeclarerPos = 1;    // 1 the mover is the declarer, 2 the next seat, 3 the third

  // The switches (SearchSwitches gives the move driver's): the memo at trick
  // starts, and the restrictions of the first tricks.
  bool UseMemo = false;
  bool Restrict = false;
  // The limit: more than this many whole seconds from the search's start
  // end it (timed out); 0 for none. A misère is never timed.
  int TimeLimitSeconds = 0;
};

// The value meaning "not searched" in a row of results.
inline constexpr Byte NoResult = 20;
// The marker value of a line cut off at an equal value in the first tricks.
inline constexpr Byte MarkerResult = 12;

// How a search ended.
enum class TSearchEnd : uint8_t {
  Finished,  // it searched the whole tree: its card and value stand
  TimedOut,  // it passed its time limit
  Cancelled, // StopRequested ended it
};

// What a search found.
struct TSearchResult {
  Byte Place = 0;  // the place 1..10 to play
  // The tricks of each side from this trick on in the chosen line (12 and
  // 12 when a single card was legal); NoResult when the search ended before
  // its root had a value.
  Byte DeclarerTricks = NoResult;
  Byte DefenderTricks = NoResult;
  TPlaceSet BestSet;   // every place found equally best
  uint64_t Nodes = 0;  // nodes entered on the search's own thread (its
                       // helpers': TSearchContext::HelperNodes)
  TSearchEnd End = TSearchEnd::Finished;
};

// ---- The memo ----------------------------------------------------------------------

// One remembered position at the start of a trick: the empty places of the
// mover's, the next and the third hand as numbers (the k-th empty place p,
// counted from 0, adds (p - 1) * 10^k), the declarer's position seen from the
// mover, and the tricks of each side from there on.
struct THash {
  int32_t St1 = 0;
  int32_t St2 = 0;
  int32_t St3 = 0;
  Byte St4 = 0;
  Byte VzGlav = 0;  // the declarer's tricks
  Byte VzHelp = 0;  // the defenders' tricks
  friend bool operator==(const THash&, const THash&) = default;
};

// The memo keeps positions whose mover holds 3 to 9 cards, at most this many
// per card count.
inline constexpr int HashFirstCards = 3;
inline constexpr int HashLastCards = 9;
inline constexpr int HashCapacity = 48001;

// The position number of a compact hand's empty places.
int32_t EmptyPlacesNumber(const TCardList10& hand);

// ---- The search context ----------------------------------------------------------

// The threads a move's search uses in the program: one for each core (the
// search's own and a helper on each other core).
int DefaultSearchThreads();

namespace PlaySolver {
template <bool, bool, bool, int>
class TPlaySolverOf;
}

class TSearchContext {
 public:
  // observer and clock may be null: silent, steady clock. Both must outlive
  // the context.
  explicit TSearchContext(TSearchObserver* observer = nullptr, TSearchClock* clock = nullptr);
  ~TSearchContext();
  TSearchContext(const TSearchContext&) = delete;
  TSearchContext& operator=(const TSearchContext&) = delete;

  // Empties the memo: before each further candidate and after every move.
  void ClearMemo();

  // Set from another thread to end a search running in this context soon
  // (the program quits, the deal is gone): it ends Cancelled, and its card
  // is not to be played. The one who set it clears it before the context
  // searches again.
  std::atomic<bool> StopRequested{false};

  // The search walks its tree in the fixed order and fills the memo (true),
  // or finds the root's values in an order of its own (false, the default):
  // the card, the best set and the trick counts are the same; the node
  // count differs, and the memo stays empty.
  bool FixedOrder = false;

  // The threads a search by values may use: its own and up to Threads - 1
  // helpers (1, the default: none). Helpers start only once a search has
  // run a while, and run only where a core would otherwise stand idle (the
  // lowest scheduling class), so that on a busy machine the search goes on
  // as on one thread; the context's thread never waits for them, and a
  // helper told to stop ends its line after its search has returned.
  int Threads = 1;

  // Nodes entered by the last SolvePlay on its own thread.
  uint64_t Nodes() const { return nodes_; }
  // Nodes entered by the helpers of this context's searches so far, read
  // once every helper has stopped (it waits for those still ending their
  // line): for the tools that count a search's nodes on every thread.
  // Between searches only; the program never asks.
  uint64_t HelperNodes();
  // The searches of this context that their time limit ended (a tool that
  // reports figures marks those a clock cut short).
  uint64_t TimedOutSearches() const { return timedOutSearches_; }
  // Entries stored for a card count 3..9 (HashCount), and the entries
  // themselves in the order stored (HashTab).
  int HashCount(int cards) const;
  std::vector<THash> HashTab(int cards) const;

  TSearchObserver& Observer() { return *observer_; }

 private:
  template <bool, bool, bool, int>
  friend class PlaySolver::TPlaySolverOf;
  friend TSearchResult SolvePlay(TSearchContext&, const TSearchRequest&);
  // The clock of a timed search starts with it.
  void StartClock();
  // The bounds table's number for the next search by values (and whether
  // its writers lock their slots).
  void NextBoundsSearch();
  // The tables (PlaySearchTables.h): the fixed order's memo and line cache,
  // and the search by values' bounds, which need no emptying between
  // searches (each search has its own number in them).
  struct TMemo;
  struct TBoundsTable;
  struct TLineCache;
  struct THelpers;
  // A helper's context: its own memo, line cache and time-out, over the
  // bounds table of the share it helps with (set as it takes one up).
  TSearchContext(TSearchObserver* observer, TSearchClock* clock,
                 std::shared_ptr<TBoundsTable> bounds);
  friend struct THelpers;

  TSearchObserver* observer_;
  TSearchClock* clock_;
  std::unique_ptr<TSteadySearchClock> ownClock_;
  std::unique_ptr<TMemo> memo_;
  std::shared_ptr<TBoundsTable> bounds_;
  std::unique_ptr<TLineCache> lines_;
  // Made with the first search that wants helpers; joined with the context.
  std::unique_ptr<THelpers> helpers_;
  int64_t clockStart_ = 0;
  int lastSecondsShown_ = -1;
  int timeLimitSeconds_ = 0;
  // Set when the search passed its limit or was asked to stop: every node
  // entered afterwards returns at once.
  bool timedOut_ = false;
  uint64_t nodes_ = 0;
  uint64_t timedOutSearches_ = 0;
};

// ---- The search ----------------------------------------------------------------------

// Searches the position of request in context: one search at a time per
// context. A timed search starts the context's clock as it starts.
TSearchResult SolvePlay(TSearchContext& context, const TSearchRequest& request);

// ---- Helpers of the search --------------------------------------------------------------

// The cards in places 1..10.
Byte CountCards10(const TCardList10& hand);

// The text a search appends to the work window's caption for a best set:
// each place in rising order followed by " ", then " ; ".
AnsiText BestSetTrace(TPlaceSet bestSet);

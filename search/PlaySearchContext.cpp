// The search context: what a move's search keeps besides its result (the
// memo, the bounds table, the line cache, the clock and the node count), the
// steady clock, and the play search's entry, SolvePlay: it starts the clock
// of a timed search, runs the search by values (PlaySearchByValues.cpp), or
// the fixed order (PlaySearchFixedOrder.cpp) where the context asks for it,
// in the context, and tells how the search ended. Both forms stand on the
// solver over bit masks (PlaySolver.h); the move driver makes one context
// per searching thread, and tests read the memo back through HashTab.
#include <chrono>

#include "search/PlaySearch.h"
#include "search/PlaySearchTables.h"
#include "search/PlaySolver.h"

// ---- Clock ------------------------------------------------------------------------

int64_t TSteadySearchClock::NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- The context --------------------------------------------------------------

int32_t EmptyPlacesNumber(const TCardList10& hand) {
  unsigned present = 0;
  for (int p = 1; p <= 10; ++p)
    if (!hand[p].IsEmpty()) present |= 1u << p;
  return PlaySolver::EmptyPlacesNumberOfMask(present);
}

TSearchContext::TSearchContext(TSearchObserver* observer, TSearchClock* clock)
    : observer_(observer),
      clock_(clock),
      memo_(std::make_unique<TMemo>()),
      bounds_(std::make_unique<TBoundsTable>()),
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
    h.St1 = PlaySolver::EmptyPlacesNumberOfMask(mover);
    h.St2 = PlaySolver::EmptyPlacesNumberOfMask(next);
    h.St3 = PlaySolver::EmptyPlacesNumberOfMask(third);
    h.St4 = stored.DeclarerPos;
    memo_->Find(cards, stored.DeclarerPos, PlaySolver::MemoKey(mover, next, third), h.VzGlav, h.VzHelp);
    entries.push_back(h);
  }
  return entries;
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
  if (result.End == TSearchEnd::TimedOut) ++context.timedOutSearches_;
  return result;
}

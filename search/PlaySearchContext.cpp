// The search context: what a move's search keeps besides its result (the
// memo, the bounds table, the line cache, the clock and the node count), the
// steady clock, and the play search's entry, SolvePlay: it starts the clock
// of a timed search, runs the search by values (PlaySearchByValues.cpp), or
// the fixed order (PlaySearchFixedOrder.cpp) where the context asks for it,
// in the context, and tells how the search ended. Both forms stand on the
// solver over bit masks (PlaySolver.h); the move driver makes one context
// per searching thread, and tests read the memo back through HashTab.
#include <algorithm>
#include <chrono>
#include <thread>
#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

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
    : TSearchContext(observer, clock, std::make_shared<TBoundsTable>()) {}

TSearchContext::TSearchContext(TSearchObserver* observer, TSearchClock* clock,
                               std::shared_ptr<TBoundsTable> bounds)
    : observer_(observer),
      clock_(clock),
      memo_(std::make_unique<TMemo>()),
      bounds_(std::move(bounds)),
      lines_(std::make_unique<TLineCache>()) {
  static TSearchObserver silent;
  if (observer_ == nullptr) observer_ = &silent;
  if (clock_ == nullptr) {
    ownClock_ = std::make_unique<TSteadySearchClock>();
    clock_ = ownClock_.get();
  }
}

TSearchContext::~TSearchContext() = default;

int DefaultSearchThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

// ---- The helpers --------------------------------------------------------------

TSearchContext::THelpers::~THelpers() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    if (current_) current_->Stop.store(true, std::memory_order_relaxed);
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void TSearchContext::THelpers::Start(const std::shared_ptr<TRootShare>& share, int count) {
  {
    std::lock_guard lock(mutex_);
    current_ = share;
    ++generation_;
    wanted_ = count;
    while (static_cast<int>(threads_.size()) < count) {
      const int index = static_cast<int>(threads_.size());
      threads_.emplace_back([this, index] { Run(index); });
    }
  }
  wake_.notify_all();
}

void TSearchContext::THelpers::Drop() {
  std::lock_guard lock(mutex_);
  current_.reset();
}

void TSearchContext::THelpers::Run(int index) {
#if defined(__linux__)
  // Only where a core would stand idle: on a busy machine the search's own
  // thread and the other work keep their share.
  const sched_param idle{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
  TSearchContext context(nullptr, nullptr, bounds_);
  uint64_t seen = 0;
  for (;;) {
    std::shared_ptr<TRootShare> share;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return quit_ || (generation_ != seen && current_ && index < wanted_); });
      if (quit_) return;
      seen = generation_;
      share = current_;
      busy_.fetch_add(1, std::memory_order_relaxed);
    }
    PlaySolver::HelpByValues(context, *share);
    busy_.fetch_sub(1, std::memory_order_release);
  }
}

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

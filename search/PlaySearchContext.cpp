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
#include <cstdio>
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
  for (TRootShare& share : shares_) share.Stop.store(true, std::memory_order_relaxed);
  quit_.store(true, std::memory_order_relaxed);
  wake_.fetch_add(1, std::memory_order_release);
  wake_.notify_all();
  for (std::thread& t : threads_) {
#if defined(__linux__)
    // Back in the common class, so that a busy machine lets it end now.
    const sched_param common{};
    pthread_setschedparam(t.native_handle(), SCHED_OTHER, &common);
#endif
    t.join();
  }
}

int TSearchContext::THelpers::IdleCores() {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#if defined(__linux__)
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    double load1 = 0, load5 = 0, load15 = 0;
    int running = 0, tasks = 0;
    const int read = std::fscanf(f, "%lf %lf %lf %d/%d", &load1, &load5, &load15, &running, &tasks);
    std::fclose(f);
    if (read == 5) return cores - running;
  }
#endif
  return cores - 1;
}

TRootShare* TSearchContext::THelpers::Take() {
  const uint32_t current = current_.load(std::memory_order_relaxed);
  for (int i = 0; i < ShareCount; ++i) {
    if (current != 0 && static_cast<int>((current - 1) & 7) == i) continue;
    if (shares_[i].Users.load(std::memory_order_acquire) != 0) continue;
    shares_[i].Reset();
    return &shares_[i];
  }
  return nullptr;
}

void TSearchContext::THelpers::Start(TRootShare* share, int count) {
  wanted_.store(count, std::memory_order_relaxed);
  while (static_cast<int>(threads_.size()) < count) {
    const int index = static_cast<int>(threads_.size());
    threads_.emplace_back([this, index] { Run(index); });
  }
  ++handedOut_;
  current_.store(handedOut_ << 3 | static_cast<uint32_t>(share - shares_ + 1),
                 std::memory_order_release);
  wake_.fetch_add(1, std::memory_order_release);
  wake_.notify_all();
}

void TSearchContext::THelpers::Run(int index) {
#if defined(__linux__)
  // Only where a core would stand idle: on a busy machine the search's own
  // thread and the other work keep their share.
  const sched_param idle{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
  TSearchContext context(nullptr, nullptr, bounds_);
  uint32_t seen = 0;
  for (;;) {
    wake_.wait(seen, std::memory_order_acquire);
    seen = wake_.load(std::memory_order_acquire);
    if (quit_.load(std::memory_order_relaxed)) return;
    const uint32_t current = current_.load(std::memory_order_acquire);
    if (current == 0 || index >= wanted_.load(std::memory_order_relaxed)) continue;
    TRootShare& share = shares_[(current - 1) & 7];
    share.Users.fetch_add(1, std::memory_order_acq_rel);
    busy_.fetch_add(1, std::memory_order_acq_rel);
    // Still the share handed out: the search has not taken it back (nor
    // emptied it for another) since.
    if (current_.load(std::memory_order_acquire) == current) PlaySolver::HelpByValues(context, share);
    busy_.fetch_sub(1, std::memory_order_release);
    share.Users.fetch_sub(1, std::memory_order_release);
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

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

TRootShare* TSearchContext::THelpers::Take(const std::shared_ptr<TBoundsTable>& table) {
  TRootShare* taken = nullptr;
  for (int i = 0; i < ShareCount; ++i) {
    // Closed with none in it (shares are closed between searches): no
    // helper comes into it before the next Start.
    if (shares_[i].State.load(std::memory_order_acquire) != 0) continue;
    if (taken == nullptr) {
      shares_[i].Reset();
      tables_[i] = table;
      taken = &shares_[i];
    } else if (tables_[i] != table) {
      // A table the context left to late helpers is freed once they are
      // all out of it.
      tables_[i].reset();
    }
  }
  return taken;
}

void TSearchContext::THelpers::Start(TRootShare* share, int count) {
  share->Helpers = count;
  while (static_cast<int>(threads_.size()) < count) {
    const int index = static_cast<int>(threads_.size());
    threads_.emplace_back([this, index] { Run(index); });
  }
  // It was closed with none in it since Take, so opening is a plain store.
  share->State.store(TRootShare::Open, std::memory_order_release);
  open_.store(static_cast<int>(share - shares_), std::memory_order_release);
  wake_.fetch_add(1, std::memory_order_release);
  wake_.notify_all();
}

void TSearchContext::THelpers::Close(TRootShare* share) {
  share->Stop.store(true, std::memory_order_relaxed);
  open_.store(-1, std::memory_order_relaxed);
  share->State.fetch_and(~TRootShare::Open, std::memory_order_acq_rel);
}

bool TSearchContext::THelpers::AnyIn(const TBoundsTable* table) const {
  for (int i = 0; i < ShareCount; ++i)
    if (tables_[i].get() == table &&
        (shares_[i].State.load(std::memory_order_acquire) & ~TRootShare::Open) != 0)
      return true;
  return false;
}

uint64_t TSearchContext::THelpers::Nodes() {
  for (const TRootShare& share : shares_)
    while ((share.State.load(std::memory_order_acquire) & ~TRootShare::Open) != 0)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
  return nodes_.load(std::memory_order_relaxed);
}

// A helper takes up a share only while it is open: one exchange of its
// state that counts it in.
static bool TakeUp(TRootShare& share) {
  uint32_t state = share.State.load(std::memory_order_relaxed);
  while ((state & TRootShare::Open) != 0)
    if (share.State.compare_exchange_weak(state, state + 1, std::memory_order_acquire,
                                          std::memory_order_relaxed))
      return true;
  return false;
}

void TSearchContext::THelpers::Run(int index) {
#if defined(__linux__)
  // Only where a core would stand idle: on a busy machine the search's own
  // thread and the other work keep their share. (The thread checker runs
  // its helpers in the common class, so that they run beside the search.)
  if (!PlaySolver::CheckedHelpers) {
    const sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
  }
#endif
  TSearchContext context(nullptr, nullptr, nullptr);
  uint32_t seen = 0;
  for (;;) {
    wake_.wait(seen, std::memory_order_acquire);
    seen = wake_.load(std::memory_order_acquire);
    if (quit_.load(std::memory_order_relaxed)) return;
    const int at = open_.load(std::memory_order_acquire);
    if (at < 0) continue;
    TRootShare& share = shares_[at];
    if (!TakeUp(share)) continue;
    // In the share: what the search set before it opened it stands still
    // until every helper has left it.
    if (index < share.Helpers) {
      context.bounds_ = tables_[at];
      nodes_.fetch_add(PlaySolver::HelpByValues(context, share), std::memory_order_relaxed);
      context.bounds_.reset();
    }
    share.State.fetch_sub(1, std::memory_order_release);
  }
}

void TSearchContext::StartClock() {
  clockStart_ = clock_->NowMilliseconds();
  lastSecondsShown_ = -1;
}

void TSearchContext::ClearMemo() { memo_->Clear(); }

void TSearchContext::NextBoundsSearch() {
  const bool helpersAtWork = helpers_ && helpers_->AnyIn(bounds_.get());
  bool fresh = false;
  if (bounds_->Search == TBoundsTable::LastSearch) {
    // The numbers are used up. A helper told to stop may still be in a
    // line and store a bound of its old number, which a search of the same
    // number would take for its own once the table was emptied: the table
    // is emptied only when no helper is at work on it; else the context
    // takes a new one and those helpers keep the old one until they end.
    if (helpersAtWork)
      bounds_ = std::make_shared<TBoundsTable>();
    else
      bounds_->Clear();
    fresh = true;
  }
  ++bounds_->Search;
  // A helper still at work on the table writes beside the search: both
  // lock their slots until none is.
  bounds_->Shared.store(helpersAtWork && !fresh, std::memory_order_relaxed);
}

uint64_t TSearchContext::HelperNodes() { return helpers_ ? helpers_->Nodes() : 0; }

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
  if (context.FixedOrder) {
    PlaySolver::SolveInFixedOrder(context, request, result);
  } else {
    context.NextBoundsSearch();
    PlaySolver::SolveByValues(context, request, result);
  }
  context.nodes_ = result.Nodes;
  if (context.timedOut_)
    result.End = context.StopRequested.load(std::memory_order_relaxed) ? TSearchEnd::Cancelled
                                                                        : TSearchEnd::TimedOut;
  if (result.End == TSearchEnd::TimedOut) ++context.timedOutSearches_;
  return result;
}

/*
 * Runs one computer seat's card search at a time on a worker thread: Start cancels any earlier
 * search and launches a new one, Take joins the worker and returns its result, and Cancel asks it
 * to stop and joins.
 */
#include "deal/CardSearchJob.h"

TCardSearchJob::TCardSearchJob(TSearchObserver* observer) : context_(observer) {
  context_.Threads = DefaultSearchThreads();
}

TCardSearchJob::~TCardSearchJob() { Cancel(); }

void TCardSearchJob::Start(const TMoveArgs& args) {
  Cancel();
  context_.StopRequested.store(false, std::memory_order_relaxed);
  finished_.store(false, std::memory_order_relaxed);
  busy_ = true;
  seat_ = args.Seat;
  result_ = TMoveResult{};
  stamp_ = CurrentDealStamp();
  worker_ = std::thread([this, args] {
    result_ = ComputerMove(args, context_);
    // The release store pairs with the acquire load in Finished, so a caller that sees the worker
    // done also sees result_.
    finished_.store(true, std::memory_order_release);
    if (OnFinished) OnFinished();
  });
}

void TCardSearchJob::Join() {
  if (worker_.joinable()) worker_.join();
}

TMoveResult TCardSearchJob::Take() {
  if (!busy_) return {};
  Join();
  busy_ = false;
  TMoveResult taken = result_;
  if (!DealStillStands(stamp_)) taken.Entry = 0;
  return taken;
}

void TCardSearchJob::Cancel() {
  if (!busy_ && !worker_.joinable()) return;
  context_.StopRequested.store(true, std::memory_order_relaxed);
  Join();
  context_.StopRequested.store(false, std::memory_order_relaxed);
  busy_ = false;
}

// A computer seat's card searched on a worker thread, so that the window
// keeps answering while a long search runs (a misère has no time limit).
// The job copies the deal as the mover sees it, searches in a context of its
// own (one context per thread), and gives its card back only while the deal
// and the phase it was started in still stand. The card is the one the
// search would have found in the tick: same copies, same search.
//
// The job is started and taken on one thread (the window's); only the
// search itself runs on the worker. Its observer is called on the worker,
// so the window passes a thread-safe one that hands every call on to its
// own thread.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "players/ComputerMove.h"
#include "rules/GameState.h"
#include "search/PlaySearch.h"

class TCardSearchJob {
 public:
  // observer may be null (silent); it must outlive the job.
  explicit TCardSearchJob(TSearchObserver* observer = nullptr);
  // Stops and waits for a search still running.
  ~TCardSearchJob();
  TCardSearchJob(const TCardSearchJob&) = delete;
  TCardSearchJob& operator=(const TCardSearchJob&) = delete;

  // Starts the move of args.Seat (MoveArgsFromGameState, taken now) for the
  // deal and phase on the table now. A search still running is cancelled
  // first. Meant for searching moves (MoveSearches): the others read the
  // conventions and take no time.
  void Start(const TMoveArgs& args);

  // A search was started and its card neither taken nor dropped.
  bool Busy() const { return busy_; }
  // The seat it searches for.
  Byte Seat() const { return seat_; }
  // Whether the deal and the phase it was started in still stand.
  bool StillStands() const { return busy_ && DealStillStands(stamp_); }
  // The worker has chosen its card: Take does not wait.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

  // Waits for the worker and hands over its move: the hand place it chose
  // and how its search ended. The place is 0 when the deal and phase it was
  // started in no longer stand (and after Cancel). The job is free again.
  TMoveResult Take();
  // Asks the search to stop, waits for the worker and drops its card.
  void Cancel();
  // Whether the search running now was asked to stop (its observer may ask,
  // from the worker).
  bool StopAsked() const { return context_.StopRequested.load(std::memory_order_relaxed); }

  // Called on the worker thread once the card is chosen, after the
  // observer's last call (the window wakes its own thread with it).
  std::function<void()> OnFinished;

 private:
  void Join();

  TSearchContext context_;
  std::thread worker_;
  std::atomic<bool> finished_{false};
  bool busy_ = false;
  Byte seat_ = 0;
  TMoveResult result_;  // written by the worker before finished_
  TDealStamp stamp_;
};

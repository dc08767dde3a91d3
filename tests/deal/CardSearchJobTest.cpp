// The computer seats' searches on a worker thread: the same cards as in the
// tick, the tick that starts a search plays nothing, a card whose deal or
// phase is gone is dropped, and a stop ends a search at once.
#include "deal/CardSearchJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/Random.h"
#include "deal/AutoPlay.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "tests/deal/DealWorld.h"
#include "tests/deal/MisereOnLead.h"

namespace {

// Counts the moves that reached the worker (called there).
class CountingObserver : public TSearchObserver {
 public:
  std::atomic<int> Moves{0};
  void MoveStarted(bool) override { ++Moves; }
};

class CardSearch : public DealWorld {
 protected:
  TAutoPlayerPort Auto;

  void TearDown() override {
    CardSearchJob = nullptr;
    DealWorld::TearDown();
  }

  // Every card of a seeded series in the order played, and the scores.
  std::vector<std::string> PlaySeries(int deals, uint64_t seed) {
    SetTablePort(&Auto);
    SeedRandom(seed);
    std::vector<std::string> record;
    for (int i = 0; i < deals; ++i) {
      NewDeal(i > 0);
      const TAutoDealReport r = PlayDealAutomatically(Auto);
      EXPECT_TRUE(r.Finished);
      EXPECT_EQ(r.Illegal, 0);
      std::string line = std::to_string(r.Contract) + ":";
      for (int k = 1; k < GameState().PlayedCount; ++k)
        line += CardToAscii(GameState().PlayedCards[k]);
      for (Byte s = 1; s <= 3; ++s) {
        line += ' ';
        line += std::to_string(GameState().Score[s]);
      }
      record.push_back(line);
    }
    SetTablePort(&Port);
    return record;
  }
};

TEST_F(CardSearch, SameCardsAsInTheTick) {
  // Contracts played open and a misère: the moves that search.
  constexpr int Deals = 25;
  const auto inTick = PlaySeries(Deals, 5);

  CountingObserver observer;
  TCardSearchJob job(&observer);
  CardSearchJob = &job;
  GameState() = TGameState{};
  const auto onWorker = PlaySeries(Deals, 5);
  CardSearchJob = nullptr;

  EXPECT_EQ(onWorker, inTick);
  EXPECT_GT(observer.Moves.load(), 20);
  int misere = 0;
  for (const std::string& deal : inTick) misere += deal.rfind("16:", 0) == 0;
  EXPECT_GT(misere, 0);
}

TEST_F(CardSearch, TheTickThatStartsASearchPlaysLater) {
  MisereOnLead();
  const Byte expected = ComputerCardChoice(1);
  TCardSearchJob job;
  CardSearchJob = &job;
  ASSERT_TRUE(MoveSearches(MoveArgsFromGameState(1)));
  EXPECT_TRUE(DealTimerTick());  // starts the search, plays nothing
  EXPECT_TRUE(job.Busy());
  EXPECT_TRUE(TableInputClosed());
  EXPECT_EQ(GameState().CardsLeft[1], 10);
  while (!job.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const TStr2 card = GameState().Hands[1][expected];
  EXPECT_TRUE(DealTimerTick());  // plays its card
  EXPECT_FALSE(job.Busy());
  EXPECT_FALSE(TableInputClosed());
  EXPECT_EQ(GameState().Table[1], card);
  EXPECT_EQ(GameState().Phase, PhasePlay2);
}

TEST_F(CardSearch, ACardWhoseDealIsGoneIsDropped) {
  MisereOnLead();
  TCardSearchJob job;
  job.Start(MoveArgsFromGameState(1));
  ++DealSerial();  // a new deal meanwhile
  EXPECT_EQ(job.Take().Entry, 0);
  EXPECT_FALSE(job.Busy());

  MisereOnLead();
  job.Start(MoveArgsFromGameState(1));
  GameState().Phase = PhasePlay2;  // the phase moved on
  EXPECT_FALSE(job.StillStands());
  EXPECT_EQ(job.Take().Entry, 0);

  // The tick drops a search left behind and starts the one now due.
  MisereOnLead();
  CardSearchJob = &job;
  job.Start(MoveArgsFromGameState(1));
  GameState().Phase = PhasePlay2;
  EXPECT_TRUE(DealTimerTick());
  EXPECT_TRUE(job.Busy());
  EXPECT_EQ(job.Seat(), 2);
  job.Cancel();
  EXPECT_FALSE(job.Busy());
}

// Holds the search at its first root card until the job asks it to stop:
// the stop is what lets the search go on, whatever the machine's speed. The
// wait's limit is far above need; it only ends a test whose stop never came.
class HoldingObserver : public TSearchObserver {
 public:
  const TCardSearchJob* Job = nullptr;
  std::atomic<bool> Held{false};      // the search is at its first root card
  std::atomic<int> StopsSeen{0};      // holds that ended by the stop
  void SearchProgress(Byte, Byte) override {
    if (Held.exchange(true)) return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Job->StopAsked() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    if (Job->StopAsked()) ++StopsSeen;
  }
};

TEST_F(CardSearch, AStopEndsTheSearchAtOnce) {
  // The first trick of a misère, all ten cards: the longest search there is.
  MisereOnLead();
  HoldingObserver holder;
  TCardSearchJob job(&holder);
  holder.Job = &job;
  std::atomic<int> finished{0};
  job.OnFinished = [&finished] { ++finished; };
  for (int round = 0; round < 3; ++round) {
    holder.Held = false;
    job.Start(MoveArgsFromGameState(1));
    while (!holder.Held && !job.Finished()) std::this_thread::yield();
    ASSERT_TRUE(holder.Held);
    // The search is held mid-way: only the stop Cancel asks lets it end.
    job.Cancel();
    EXPECT_EQ(holder.StopsSeen.load(), round + 1);
    EXPECT_FALSE(job.Busy());
    EXPECT_EQ(job.Take().Entry, 0);
  }
  EXPECT_EQ(finished.load(), 3);
  // Inside the search: a stop ends it at the next trick start.
  TSearchContext context;
  const TMoveResult whole = ComputerMove(MoveArgsFromGameState(1), context);
  context.StopRequested = true;
  const TMoveResult stopped = ComputerMove(MoveArgsFromGameState(1), context);
  context.StopRequested = false;
  EXPECT_FALSE(whole.Cancelled);
  EXPECT_TRUE(stopped.Cancelled);
  EXPECT_FALSE(stopped.TimedOut);
  EXPECT_LT(stopped.Nodes * 10, whole.Nodes);
  // The stop does not stay behind: the next search finds its card.
  const Byte expected = ComputerCardChoice(1);
  job.Start(MoveArgsFromGameState(1));
  while (!job.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(job.Take().Entry, expected);
}

}  // namespace

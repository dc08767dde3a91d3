// Three copies of the program in one process: a host and two clients, each
// with its own game state swapped in while it runs, joined by queues in
// place of sockets. The computer takes every player's steps on that
// player's copy; each copy replays the others' steps from their messages.
// Whenever no message is under way, every copy must hold the same hands in
// the same order, the same cards gone and the same tricks, and every
// message must be accepted.
#include <gtest/gtest.h>

#include <deque>

#include "base/Random.h"
#include "engine/AutoPlay.h"
#include "engine/DealFlow.h"
#include "engine/DiscardGuesses.h"
#include "engine/NetRoles.h"
#include "engine/PhaseMachine.h"
#include "online/PeerReceive.h"
#include "tests/engine/DealWorld.h"

namespace {

// A table port that also remembers whether the action button takes a press.
class TMachinePort : public TAutoPlayerPort {
 public:
  bool ActionEnabled = false;
  void SetButtonEnabled(Byte button, bool enabled) override {
    if (button == ActionButton) ActionEnabled = enabled;
  }
};

struct TMachine {
  Byte Player = 1;
  TMachinePort Port;
  TPeerReceiver Receiver;
  std::deque<std::pair<int, AnsiText>> Inbox;  // connection, bytes
  // Everything a copy keeps of the game.
  TGameState Game;
  TDealResult Result;
  TDealScores Scores;
  std::array<TDiscardGuess, 11> Guesses{};
  TConv Conventions;
  int32_t Peers = 1;
  Byte Help = 2;
  bool NumberBid = false;
  std::array<UText, 5> Names;

  void Save() {
    Game = GameState;
    Result = DealResult;
    Scores = DealScores;
    Guesses = DiscardGuesses;
    Conventions = Conv;
    Peers = NetPeers;
    Help = MisereTenHelp;
    NumberBid = TorgNumberBid;
    Names = SeatNames;
  }
  void Load() {
    GameState = Game;
    DealResult = Result;
    DealScores = Scores;
    DiscardGuesses = Guesses;
    Conv = Conventions;
    NetRole = Player;
    NetPeers = Peers;
    MisereTenHelp = Help;
    TorgNumberBid = NumberBid;
    SeatNames = Names;
    SetTablePort(&Port);
  }
};

class NetworkSeries : public DealWorld {
 protected:
  std::array<TMachine, 4> Machines;  // 1 host, 2 and 3 clients
  Byte Players = 3;                  // 2: the host plays seat 2 itself
  Byte Current = 1;

  class TQueues : public TPeerTransport {
   public:
    NetworkSeries* Owner = nullptr;
    void SendToConnection(int connection, const AnsiText& bytes) override {
      Owner->Machines[connection + 2].Inbox.push_back({0, bytes});
    }
    void SendToHost(const AnsiText& bytes) override {
      Owner->Machines[1].Inbox.push_back({Owner->Current - 2, bytes});
    }
  } Queues;

  int Rejected = 0;
  int Illegal = 0;
  int Choices = 0;  // open or closed play chosen by a lone whister

  void SetUp() override {
    DealWorld::SetUp();
    Queues.Owner = this;
    SetPeerTransport(&Queues);
    NetGame = 1;
  }

  void StartCopies(Byte players, void (*conventions)(TConv&)) {
    Players = players;
    for (Byte p = 1; p <= 3; ++p) {
      TMachine& m = Machines[p];
      m.Player = p;
      m.Game = TGameState{};
      m.Inbox.clear();
      m.Receiver.Reset();
      ApplyDefaultConventions(m.Conventions);
      m.Conventions.DarkWhistAllowed = 1;  // the lone whister's choice travels
      if (conventions) conventions(m.Conventions);
      m.Peers = players == 3 ? 1 : 0;
      m.Names = {"", "A", "B", "Me", ""};
    }
  }

  void Deliver(TMachine& m) {
    while (!m.Inbox.empty()) {
      const auto [connection, bytes] = m.Inbox.front();
      m.Inbox.pop_front();
      const TReceiveResult r = m.Receiver.Receive(connection, bytes);
      for (const std::string& why : r.Rejected)
        ADD_FAILURE() << "player " << int(m.Player) << " rejected " << bytes << ": " << why;
      Rejected += static_cast<int>(r.Rejected.size());
    }
  }

  // One step of this copy's player, when one is due.
  void Act(TMachine& m) {
    TGameState& g = GameState;
    if (!g.GameOn || g.StartState == 1) {
      if (g.GameOn && m.Port.ActionEnabled) ActionButtonClick();  // "To Begin"
      return;
    }
    switch (g.Phase) {
      case PhaseDiscard:
        if (g.Declarer == 3) {
          AutoDiscard(m.Port);
          ActionButtonClick();
        } else if (m.Port.ActionEnabled) {
          ActionButtonClick();  // the host's computer declarer
        }
        break;
      case PhaseWhist3:
        if (AutoWhists()) ActionButtonClick();
        else SecondButtonClick();
        break;
      case PhaseDarkChoice:
        // The lone whister plays closed every other time.
        if (PlayerChoosesOpenOrClosed()) {
          if (++Choices % 2 == 0) SecondButtonClick();
          else ActionButtonClick();
        }
        break;
      case PhasePlay1:
      case PhasePlay2:
      case PhasePlay3: {
        const Byte seat = static_cast<Byte>(g.Phase - 20);
        if (g.SeatPlayer[seat] != SeatHuman) {
          DealTimerTick();  // the host's computer seat, when it plays this one
          break;
        }
        const Byte entry = ComputerCardChoice(seat);
        if (IsPlayForbidden(seat, entry)) ++Illegal;
        PlayCard(seat, entry, true);
        if (g.Phase == PhaseTrickDone && IsNetHost()) m.Port.ActionEnabled = true;
        break;
      }
      case PhaseResult:
        break;
      default:
        if (DealTimerTick()) break;
        if (m.Port.ActionEnabled && g.Phase != PhaseBid3) ActionButtonClick();
        break;
    }
  }

  // With no message under way every copy holds the same deal.
  void ExpectSameDeal() {
    for (Byte j = 2; j <= Players; ++j) {
      const TGameState& a = Machines[1].Game;
      const TGameState& b = Machines[j].Game;
      EXPECT_EQ(a.Deck, b.Deck);
      EXPECT_EQ(a.Contract, b.Contract);
      EXPECT_EQ(a.PlayedCount, b.PlayedCount);
      EXPECT_EQ(a.PlayedCards, b.PlayedCards);
      if (a.Phase >= PhasePlay1 && b.Phase >= PhasePlay1) {
        EXPECT_EQ(a.DarkWhist, b.DarkWhist);
        EXPECT_EQ(a.HandsOpen, b.HandsOpen);
      }
      for (Byte p = 1; p <= 3; ++p) {
        NetRole = 1;
        const Byte sa = SeatOfPlayer(p);
        NetRole = j;
        const Byte sb = SeatOfPlayer(p);
        EXPECT_EQ(a.Hands[sa], b.Hands[sb]) << "player " << int(p) << " at copy " << int(j);
        EXPECT_EQ(a.Tricks[sa], b.Tricks[sb]);
        EXPECT_EQ(a.WhistFlags[sa], b.WhistFlags[sb]);
        // The score is a copy's own step after the last trick.
        if (a.Phase == PhaseResult && b.Phase == PhaseResult) {
          EXPECT_DOUBLE_EQ(a.Score[sa], b.Score[sb]);
        }
      }
    }
  }

  bool AllScored() const {
    for (Byte p = 1; p <= Players; ++p)
      if (Machines[p].Game.Phase != PhaseResult || !Machines[p].Inbox.empty()) return false;
    return true;
  }

  // Runs the copies in turn until every one has scored the deal.
  void PlayDeal() {
    for (int round = 0; round < 1000 && !AllScored(); ++round) {
      for (Byte p = 1; p <= Players; ++p) {
        Current = p;
        TMachine& m = Machines[p];
        m.Load();
        Deliver(m);
        Act(m);
        m.Save();
      }
      if (Machines[1].Inbox.empty() && Machines[2].Inbox.empty() && Machines[3].Inbox.empty())
        ExpectSameDeal();
      if (HasFailure()) return;
    }
    EXPECT_TRUE(AllScored());
  }

  // Plays a series of nine deals (the tenth would end it).
  std::array<int, 3> PlaySeries(uint64_t seed) {
    SeedRandom(seed);
    std::array<int, 3> kinds{};  // all-pass, misère, contract
    for (int deal = 1; deal <= 9 && !HasFailure(); ++deal) {
      Current = 1;
      TMachine& host = Machines[1];
      host.Load();
      if (deal == 1) NewDeal(false);
      else ActionButtonClick();  // "Next game": the host deals
      host.Save();
      PlayDeal();
      const TBidCode c = Machines[1].Game.Contract;
      ++kinds[c == 0 ? 0 : c == BidMisere ? 1 : 2];
    }
    SetTablePort(&Port);
    return kinds;
  }
};

TEST_F(NetworkSeries, ThreeCopiesHoldTheSameDeal) {
  int contracts = 0;
  for (uint64_t seed : {21, 22, 23}) {
    StartCopies(3, nullptr);
    contracts += PlaySeries(seed)[2];
  }
  EXPECT_EQ(Rejected, 0);
  EXPECT_EQ(Illegal, 0);
  EXPECT_GT(contracts, 0);
  EXPECT_GT(Choices, 1);  // open and closed play both happened
}

TEST_F(NetworkSeries, HostWithOneClientPlaysSeatTwo) {
  int contracts = 0;
  for (uint64_t seed : {31, 32, 33}) {
    StartCopies(2, [](TConv& c) {
      c.OpenTalon = 0;
      c.WhistSixSpadesForced = 1;
      c.WithoutThreeAllowed = 1;
    });
    contracts += PlaySeries(seed)[2];
  }
  EXPECT_EQ(Rejected, 0);
  EXPECT_EQ(Illegal, 0);
  EXPECT_GT(contracts, 0);
  // Closed play of a lone whister: the host's computer seat plays its own
  // hand as the other defender.
  EXPECT_GT(Choices, 1);
}

}  // namespace

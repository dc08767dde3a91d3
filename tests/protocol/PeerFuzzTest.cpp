// One copy of a network game fed with random messages from its peers, mixed
// with its own player's steps, for a fixed number of steps: whatever a peer sends,
// nothing crashes and the copy never reaches a deal the game cannot reach
// (a talon phase without a declarer, an all-pass deal not every seat made,
// a turn of a seat that passed, cards that do not add up). The cases it
// found are kept as plain tests below it.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "base/Random.h"
#include "deal/AutoPlay.h"
#include "deal/Bidding.h"
#include "deal/DealStep.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/TrickPlay.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/PeerSend.h"
#include "rules/NetRoles.h"
#include "tests/deal/DealWorld.h"
#include "tests/online/DealChecks.h"
#include "tests/protocol/PeerReads.h"
#include "tests/protocol/RecordingTransport.h"

namespace {

class TFuzzPort : public TAutoPlayerPort {};

class PeerFuzz : public DealWorld {
 protected:
  TFuzzPort Fuzz;
  RecordingTransport Transport;
  TPeerReads Receiver;
  std::mt19937 Rng{1};
  std::vector<std::string> History;  // what the copy went through, for the report
  int Moves = 0;                     // received messages that moved the deal
  std::set<int> Reached;             // phases the copy was in

  void SetUp() override {
    DealWorld::SetUp();
    SetTablePort(&Fuzz);
    SetPeerTransport(&Transport);
    NetGame = 1;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Rng); }
  bool Chance(int percent) { return Pick(100) < percent; }

  TStr2 RandomCard() {
    return TStr2(RankChars[1 + Pick(8)], SuitChars[1 + Pick(4)]);
  }

  // A card of seat's hand, or any card.
  TStr2 CardOf(Byte seat) {
    const TGameState& g = GameState();
    if (seat >= 1 && seat <= 3 && Chance(90)) {
      const TStr2 c = g.Hands[seat][1 + Pick(12)];
      if (!c.IsEmpty()) return c;
    }
    return RandomCard();
  }

  // A deal message from the host: a shuffled deck, now and then damaged.
  AnsiText RandomDeal(int32_t number) {
    TDealMessage d;
    std::array<int, 32> order{};
    for (int k = 0; k < 32; ++k) order[k] = k;
    std::shuffle(order.begin(), order.end(), Rng);
    for (int k = 1; k <= 32; ++k) {
      const int n = order[k - 1];
      d.Deck[k] = TStr2(RankChars[n / 4 + 1], SuitChars[n % 4 + 1]);
      d.DeckValues[k] = static_cast<Byte>(n / 4 + 1);
    }
    d.DealNumber = number;
    d.Conventions = Conv();
    AnsiText text = BuildDealMessage(d);
    if (Chance(20)) text[1 + Pick(static_cast<int>(text.size()) - 1)] = static_cast<char>(Pick(256));
    return text;
  }

  // A message a peer might send: mostly well formed, with fields near what
  // the deal could take, the sender digit mostly that of the connection.
  AnsiText RandomMessage(int connection) {
    const TGameState& g = GameState();
    Byte sender = IsNetHost() ? static_cast<Byte>(connection + 2) : (Chance(70) ? 1 : 2 + Pick(2));
    if (Chance(10)) sender = static_cast<Byte>(1 + Pick(3));
    const Byte seat = Chance(80) ? 3 : static_cast<Byte>(1 + Pick(3));
    const int contract = std::clamp(g.Contract + Pick(4) - 1, 0, int(BidHighest));
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2: {
        static const Byte phases[] = {1, 2, 3, 4, 5, 14};
        return BidMessage(seat, Chance(50), static_cast<TBidCode>(Chance(20) ? 0 : contract),
                          phases[Pick(6)], sender);
      }
      case 3: {
        static const Byte phases[] = {8, 11, 12, 13, 14, 15};
        if (Chance(15)) return WhistPlayMessage(Chance(50), sender);
        return WhistMessage(seat, Chance(50), phases[Pick(6)], sender);
      }
      case 4:
        return Chance(50) ? OpenTalonMessage(sender) : TakeTalonMessage(sender);
      case 5: {
        const Byte d = g.Declarer;
        return DiscardMessage(CardOf(d), CardOf(d),
                              Chance(15) ? DiscardGaveUp : static_cast<Byte>(std::max(contract, 1)),
                              sender);
      }
      case 6:
      case 7:
        return CardMessage(static_cast<Byte>(1 + Pick(12)), sender);
      case 8: {
        static AnsiText (*const steps[])(Byte) = {StartPlayMessage, CollectTrickMessage,
                                                   DealTotalMessage};
        return steps[Pick(3)](sender);
      }
      case 9:
        return ChatMessage(sender, "hi\x01" + AnsiText(static_cast<std::size_t>(Pick(20)), 'x'));
      case 10:
        if (IsNetClient()) return RandomDeal(Pick(100));
        return CardMessage(static_cast<Byte>(1 + Pick(12)), sender);
      default: {
        AnsiText bytes(static_cast<std::size_t>(1 + Pick(14)), ' ');
        for (char& c : bytes) c = static_cast<char>(Pick(256));
        return bytes;
      }
    }
  }

  // One step of this copy's own player, when one is due.
  void OwnStep() {
    TGameState& g = GameState();
    if (!g.GameOn) return;
    if (g.StartState == 1) {
      ActionButtonClick();  // "To Begin"
      return;
    }
    if (AutoPlayerStep(Fuzz, [this] { return Chance(50); }) != TAutoStep::None) return;
    const bool host = IsNetHost();
    const Byte d = g.Declarer;
    const bool ownDeclarer = d == 3 || (host && NetPeers() == 0 && d == 2);
    switch (g.Phase) {
      case PhaseTalonClosed:
      case PhaseTalonOpen:
      case PhaseDiscard:
        if (ownDeclarer) ActionButtonClick();
        break;
      case PhaseReady:
      case PhaseNoWhist:
      case PhaseTrickDone:
        if (host) ActionButtonClick();
        break;
      case PhaseResult:
        if (host) ActionButtonClick();  // "Next game"
        break;
      default:
        DealTimerTick();  // the player's bid, the host's computer seat, the score
        break;
    }
  }

  void StartCopy(Byte player, int32_t peers) {
    GameState() = TGameState{};
    Receiver.Reset();
    NetRole() = player;
    NetPeers() = peers;
    SeatNames() = {"", "A", "B", "Me", ""};
    if (player == 1) {
      NewDeal(false);
    } else {
      JoinedAsClient() = 0;
      ASSERT_EQ(ApplyDealMessage(BuildDealMessage([&] {
                  TDealMessage d;
                  for (int k = 1; k <= 32; ++k) {
                    d.Deck[k] = TStr2(RankChars[(k - 1) / 4 + 1], SuitChars[(k - 1) % 4 + 1]);
                    d.DeckValues[k] = static_cast<Byte>((k - 1) / 4 + 1);
                  }
                  d.DealNumber = 1;
                  d.Conventions = Conv();
                  return d;
                }())),
                "");
    }
  }

  // Drives the copy for the given number of steps (a message received or
  // an own step each); fails at the first impossible state.
  void Run(Byte player, int32_t peers, int steps) {
    StartCopy(player, peers);
    int idle = 0;
    for (int step = 0; step < steps; ++step) {
      const std::string before = DealDigest(GameState());
      if (Chance(35)) {
        OwnStep();
        History.push_back("own step -> " + std::to_string(GameState().Phase));
      } else {
        const int connection = IsNetHost() && NetPeers() == 1 ? Pick(2) : 0;
        const AnsiText bytes = RandomMessage(connection);
        const auto r = Receiver.Receive(connection, bytes);
        if (DealDigest(GameState()) != before) ++Moves;
        History.push_back(std::to_string(connection) + " <- " + bytes + (r.Applied ? " applied" : ""));
      }
      Reached.insert(GameState().Phase);
      if (History.size() > 40) History.erase(History.begin());
      const std::string why = ImpossibleState(GameState());
      if (!why.empty()) {
        std::string trail;
        for (const std::string& h : History) trail += "\n  " + h;
        FAIL() << "player " << int(player) << ": " << why << "\n  " << DealDigest(GameState())
               << trail;
      }
      // A deal that no longer moves (its next step is a peer's that the
      // random messages do not find) starts again.
      idle = DealDigest(GameState()) == before ? idle + 1 : 0;
      if (idle > 400 || !GameState().GameOn) {
        StartCopy(player, peers);
        idle = 0;
      }
    }
  }
};

TEST_F(PeerFuzz, RandomPeersNeverBreakACopy) {
  SeedRandom(77);
  Rng.seed(2024);
  Conv().DarkWhistAllowed = 1;
  Conv().WithoutThreeAllowed = 1;
  // A count, not a time: the same messages reach the copy however busy
  // the machine is; as many as an idle machine ran in half a second a
  // role, so the search reaches as far as it did.
  const int steps = 200000;
  Run(1, 1, steps);  // the host of three copies
  Run(1, 0, steps);  // the host with one client and its computer seat
  Run(2, 0, steps);  // player 2 alone with the host
  Run(3, 1, steps);  // player 3
  // The messages got into the deals, not only bounced, and took them from
  // the bidding through the whists to the tricks.
  EXPECT_GT(Moves, 100);
  for (int phase : {PhaseTalonClosed, PhaseDiscard, PhaseWhist1, PhaseReady, PhasePlay1, PhaseTrickDone})
    EXPECT_TRUE(Reached.count(phase)) << phase;
}

// ---- Cases the fuzzer found ------------------------------------------------------------

class PeerFound : public DealWorld {
 protected:
  RecordingTransport Transport;
  TPeerReads Receiver;

  void SetUp() override {
    DealWorld::SetUp();
    SetPeerTransport(&Transport);
    NetGame = 1;
    NetRole() = 1;
    NetPeers() = 1;
    SeedRandom(4);
    NewDeal(false);  // deal 1: player 2 (seat 1 here) bids first
    GameState().StartState = 2;
    Transport.Sent.clear();  // the deal message
  }
};

// A client's first message may not end the bidding: its bid leaves two
// seats to speak, its pass one seat that has not spoken.
TEST_F(PeerFound, AFirstStepCannotEndTheBidding) {
  ASSERT_EQ(GameState().Phase, PhaseBid1);
  const struct {
    const char* what;
    AnsiText message;
  } cases[] = {
      {"a bid with the talon next", BidMessage(3, true, 1, PhaseTalonClosed, 2)},
      {"a bid with the open talon next", BidMessage(3, true, 1, PhaseTalonOpen, 2)},
      {"a pass claiming an all-pass deal", BidMessage(3, false, 0, PhaseReady, 2)},
      {"a bid that skips the next seat", BidMessage(3, true, 1, 2, 2)},  // next: player 1
  };
  const std::string before = DealDigest(GameState());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Receiver.Receive(0, c.message);
    EXPECT_EQ(r.Applied, 0);
    EXPECT_EQ(r.Rejected.size(), 1u);
    EXPECT_EQ(DealDigest(GameState()), before);
    EXPECT_TRUE(Transport.Sent.empty());  // never relayed
  }
  // The step as the client's copy works it out is taken.
  EXPECT_EQ(Receiver.Receive(0, BidMessage(3, true, 1, 1, 2)).Applied, 1);
  EXPECT_EQ(GameState().Phase, PhaseBid2);
  EXPECT_EQ(ImpossibleState(GameState()), "");
}

// The end of the bidding comes from this copy's own bidding state: the
// last pass ends it with the declarer every copy finds.
TEST_F(PeerFound, TheLastPassEndsTheBidding) {
  // Player 2 (seat 1) bids, player 3 (seat 2) passes; then seat 3 (the
  // host's player) passes and player 2 is the declarer.
  ASSERT_EQ(Receiver.Receive(0, BidMessage(3, true, 1, 1, 2)).Applied, 1);
  // A pass of player 3 that claims the bidding over is refused: the host's
  // player has not spoken.
  EXPECT_EQ(Receiver.Receive(1, BidMessage(3, false, 1, PhaseTalonClosed, 3)).Applied, 0);
  ASSERT_EQ(Receiver.Receive(1, BidMessage(3, false, 1, 1, 3)).Applied, 1);
  EXPECT_EQ(GameState().Phase, PhaseBid3);
  TakeDealStep(TStepSource::Player, TBidDealStep{3, BidPass});
  EXPECT_EQ(GameState().Declarer, 1);
  EXPECT_EQ(ImpossibleState(GameState()), "");
}

// A deal message that claims the rule of holding the last bid: the bid
// messages cannot carry that rule's state, so the client bids without it.
// A holding first bid (the contract left a step below the bid, here none)
// would otherwise be taken, and the last pass would end the deal in an
// all-pass deal with a bidder in it.
TEST_F(PeerFound, ADealMessageCannotSwitchOnTheHoldingRule) {
  NetRole() = 3;
  NetPeers() = 1;
  TDealMessage d;
  for (int k = 1; k <= 32; ++k) {
    d.Deck[k] = TStr2(RankChars[(k - 1) / 4 + 1], SuitChars[(k - 1) % 4 + 1]);
    d.DeckValues[k] = static_cast<Byte>((k - 1) / 4 + 1);
  }
  d.DealNumber = 3;  // the host's player bids first
  d.Conventions = Conv();
  d.Conventions.MineAllowed = 1;
  ASSERT_EQ(ApplyDealMessage(BuildDealMessage(d)), "");
  EXPECT_EQ(Conv().MineAllowed, 0);
  const Byte hostSeat = SeatOfPlayer(1);
  ASSERT_EQ(GameState().Phase, PhaseBid(hostSeat));
  const std::string before = DealDigest(GameState());
  EXPECT_EQ(Receiver.Receive(0, BidMessage(3, true, 0, 1, 1)).Applied, 0);
  EXPECT_EQ(DealDigest(GameState()), before);
  // The same bid at its plain contract is the host's step.
  EXPECT_EQ(Receiver.Receive(0, BidMessage(3, true, 1, 1, 1)).Applied, 1);
  EXPECT_EQ(GameState().Contract, 1);
  EXPECT_EQ(ImpossibleState(GameState()), "");
}

}  // namespace

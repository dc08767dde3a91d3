// Three copies of the program in one process: a host and two clients, each
// with its own copy state made current while it runs, joined by queues in
// place of sockets. The computer takes every player's steps on that
// player's copy; each copy replays the others' steps from their messages.
// Whenever no message is under way, every copy must hold the same hands in
// the same order, the same cards gone and the same tricks, and every
// message must be accepted.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

#include "base/Random.h"
#include "files/Settings.h"
#include "deal/AutoPlay.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/TrickPlay.h"
#include "players/DiscardGuesses.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/PeerSend.h"
#include "rules/NetRoles.h"
#include "tests/deal/DealWorld.h"
#include "tests/online/DealChecks.h"
#include "tests/protocol/PeerReads.h"

namespace {

// A table port that also remembers whether the action button takes a press.
class TMachinePort : public TAutoPlayerPort {
 public:
  bool ActionEnabled = false;
  std::vector<UText> ChatLines;
  void SetButtonEnabled(Byte button, bool enabled) override {
    if (button == ActionButton) ActionEnabled = enabled;
  }
  void AddMessageLine(Byte source, const UText& text) override {
    ChatLines.push_back(std::to_string(source) + text);
  }
  // Runs while the bidding dialog is open, as the event loop a modal
  // dialog runs would, before the automatic player chooses.
  std::function<void()> WhileDialogOpen;
  TBidCode ShowBiddingDialog() override {
    if (WhileDialogOpen) WhileDialogOpen();
    return TAutoPlayerPort::ShowBiddingDialog();
  }
};

struct TMachine {
  Byte Player = 1;
  TMachinePort Port;
  TPeerReads Receiver;
  std::deque<std::pair<int, AnsiText>> Inbox;  // connection, bytes
  TCopyState Copy;  // everything a copy keeps of the game

  // Makes this copy the one that runs.
  void Load() {
    MakeCurrentCopy(Copy);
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
  int Illegal = 0;  // the players' cards refused for not following suit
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
      m.Copy = TCopyState{};
      m.Copy.Net.Role = p;
      m.Inbox.clear();
      m.Receiver.Reset();
      ApplyDefaultConventions(m.Copy.Conventions);
      m.Copy.Conventions.DarkWhistAllowed = 1;  // the lone whister's choice travels
      if (conventions) conventions(m.Copy.Conventions);
      m.Copy.Net.Peers = players == 3 ? 1 : 0;
      m.Copy.Net.Names = {"", "A", "B", "Me", ""};
      m.Copy.Player.Slot = 6;
      m.Copy.Player.Name = "Tester";
    }
  }

  // Reads as the sockets may deliver them: the messages that wait on one
  // connection taken together and cut at random places (two messages in
  // one read, one message over two reads). A chat text is written alone
  // and comes in a read of its own, or cut into pieces.
  bool Chop = false;
  std::mt19937 ChopRng{9};
  // Each copy's player says something at the start of every deal.
  bool Chat = false;
  // Called between rounds while no message is under way.
  std::function<void()> BetweenRounds;

  void Feed(TMachine& m, int connection, const AnsiText& bytes) {
    const auto r = m.Receiver.Receive(connection, bytes);
    for (const std::string& why : r.Rejected)
      ADD_FAILURE() << "player " << int(m.Player) << " rejected " << bytes << ": " << why;
    Rejected += static_cast<int>(r.Rejected.size());
  }

  void Deliver(TMachine& m) {
    while (!m.Inbox.empty()) {
      auto [connection, bytes] = m.Inbox.front();
      m.Inbox.pop_front();
      if (!Chop) {
        Feed(m, connection, bytes);
        continue;
      }
      const auto isChat = [](const AnsiText& b) { return !b.empty() && b[0] == 's'; };
      while (!isChat(bytes) && !m.Inbox.empty() && m.Inbox.front().first == connection &&
             !isChat(m.Inbox.front().second)) {
        bytes += m.Inbox.front().second;
        m.Inbox.pop_front();
      }
      while (!bytes.empty()) {
        const std::size_t n = 1 + ChopRng() % (bytes.size() + 12);
        Feed(m, connection, bytes.substr(0, n));
        bytes.erase(0, std::min(n, bytes.size()));
      }
    }
  }

  // Every copy's player sends a chat text made of game message letters.
  void SayHello() {
    for (Byte p = 1; p <= Players; ++p) {
      Current = p;
      Machines[p].Load();
      const AnsiText text = "hhods07####" + std::to_string(p);
      SendToPeers(p, p, ChatMessage(p, text));
    }
  }

  // One step of this copy's player, when one is due.
  void Act(TMachine& m) {
    TGameState& g = GameState();
    if (!g.GameOn || g.StartState == 1) {
      if (g.GameOn && m.Port.ActionEnabled) ActionButtonClick();  // "To Begin"
      return;
    }
    // The lone whister plays closed every other time.
    switch (AutoPlayerStep(m.Port, [this] { return ++Choices % 2 == 0; })) {
      case TAutoStep::Taken:
        return;
      case TAutoStep::CardRefused:
        ++Illegal;
        return;
      case TAutoStep::None:
        break;
    }
    if (g.Phase == PhaseResult || DealTimerTick()) return;
    if (m.Port.ActionEnabled && g.Phase != PhaseBid3) ActionButtonClick();
  }

  // With no message under way every copy holds the same deal.
  void ExpectSameDeal() {
    for (Byte j = 2; j <= Players; ++j) {
      const TGameState& a = Machines[1].Copy.Game;
      const TGameState& b = Machines[j].Copy.Game;
      EXPECT_EQ(a.Deck, b.Deck);
      EXPECT_EQ(a.Contract, b.Contract);
      EXPECT_EQ(a.PlayedCount, b.PlayedCount);
      EXPECT_EQ(a.PlayedCards, b.PlayedCards);
      if (a.Phase >= PhasePlay1 && b.Phase >= PhasePlay1) {
        EXPECT_EQ(a.DarkWhist, b.DarkWhist);
        EXPECT_EQ(a.HandsOpen, b.HandsOpen);
      }
      for (Byte p = 1; p <= 3; ++p) {
        MakeCurrentCopy(Machines[1].Copy);
        const Byte sa = SeatOfPlayer(p);
        MakeCurrentCopy(Machines[j].Copy);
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
      if (Machines[p].Copy.Game.Phase != PhaseResult || !Machines[p].Inbox.empty())
        return false;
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
      }
      if (Machines[1].Inbox.empty() && Machines[2].Inbox.empty() && Machines[3].Inbox.empty()) {
        ExpectSameDeal();
        if (BetweenRounds) BetweenRounds();
      }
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
      if (Chat) SayHello();
      PlayDeal();
      const TBidCode c = Machines[1].Copy.Game.Contract;
      ++kinds[c == 0 ? 0 : c == BidMisere ? 1 : 2];
    }
    SetTablePort(&Port);
    return kinds;
  }
};

TEST_F(NetworkSeries, ThreeCopiesHoldTheSameDeal) {
  // The players' own choice of help in a misère: the host's holds in the
  // series, and theirs is what the settings file keeps.
  MisereTenHelp = 0;
  int contracts = 0;
  for (uint64_t seed : {21, 22, 23}) {
    StartCopies(3, nullptr);
    contracts += PlaySeries(seed)[2];
  }
  EXPECT_EQ(MisereTenHelp, 0);
  EXPECT_EQ(SettingsFileLines()[8][0], '0');
  for (Byte p = 1; p <= 3; ++p) EXPECT_EQ(Machines[p].Copy.Net.MisereTenHelp, 2);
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

// A copy that stops its deal (its peer lost) stops its own alone: while the
// host's player names his contract, copy 2 stops; the host's dialog still
// stands on its deal in its mode, and the host's contract reaches copy 3.
TEST_F(NetworkSeries, AnotherCopysStopLeavesThisCopysDealStanding) {
  StartCopies(3, nullptr);
  bool stopped = false;
  TMachine& host = Machines[1];
  host.Port.WhileDialogOpen = [&] {
    if (stopped || TorgMode() != TorgModeContract) return;
    stopped = true;
    const TDealStamp stamp = CurrentDealStamp();
    TorgCanClose() = false;  // as the dialog's own showing leaves it
    MakeCurrentCopy(Machines[2].Copy);
    TorgMode() = TorgModeBidding;
    StopDeal();
    EXPECT_FALSE(DealStillStands(stamp));
    MakeCurrentCopy(host.Copy);
    EXPECT_TRUE(DealStillStands(stamp));
    EXPECT_EQ(TorgMode(), TorgModeContract);
    EXPECT_FALSE(TorgCanClose());
    EXPECT_TRUE(Machines[2].Copy.DialogMayClose);
    EXPECT_FALSE(Machines[2].Copy.Game.GameOn);
  };
  SeedRandom(61);
  for (int deal = 1; deal <= 20 && !stopped && !HasFailure(); ++deal) {
    Current = 1;
    host.Load();
    if (deal == 1) NewDeal(false);
    else ActionButtonClick();  // "Next game": the host deals
    for (int round = 0; round < 1000 && !stopped && !AllScored(); ++round)
      for (Byte p = 1; p <= 3 && !stopped; ++p) {
        Current = p;
        Machines[p].Load();
        Deliver(Machines[p]);
        Act(Machines[p]);
      }
  }
  ASSERT_TRUE(stopped) << "the host's player named no contract";
  // The host announced its contract; copy 2 is gone from the deal.
  Machines[2].Inbox.clear();
  Current = 3;
  Machines[3].Load();
  Deliver(Machines[3]);
  const TGameState& a = host.Copy.Game;
  const TGameState& c = Machines[3].Copy.Game;
  EXPECT_TRUE(a.GameOn);
  ASSERT_GE(a.Phase, PhaseWhist1);
  ASSERT_LE(a.Phase, PhaseWhist3);
  EXPECT_EQ(c.Contract, a.Contract);
  // The same player's whist decision is due on both, each at its own seat
  // (at the host seat s holds player s mod 3 + 1).
  const Byte whister = static_cast<Byte>((a.Phase - PhaseWhist1 + 1) % 3 + 1);
  EXPECT_EQ(c.Phase, PhaseWhist(SeatOfPlayer(whister)));
  EXPECT_EQ(Rejected, 0);
}

// The sockets may join reads and cut them anywhere, and chat texts made of
// the messages' own letters travel between the game messages: the copies
// still read every message once and stay together.
TEST_F(NetworkSeries, SplitAndJoinedReadsWithChats) {
  Chop = true;
  Chat = true;
  for (Byte players : {Byte{3}, Byte{2}}) {
    StartCopies(players, nullptr);
    PlaySeries(players == 3 ? 41 : 42);
  }
  EXPECT_EQ(Rejected, 0);
  EXPECT_EQ(Illegal, 0);
  // Every copy heard both others at every deal (the host's computer seat
  // says nothing), each text whole or in pieces where a read was cut.
  const std::size_t deals = 9;
  const std::size_t said = AnsiText("HHods07####1").size();
  auto heard = [](const TMachine& m) {
    std::size_t n = 0;
    for (const UText& line : m.Port.ChatLines) n += line.size() - 2;  // writer digit, "s"
    return n;
  };
  EXPECT_EQ(heard(Machines[1]), (deals * 2 + deals) * said);
  EXPECT_EQ(heard(Machines[2]), (deals * 2 + deals) * said);
  EXPECT_EQ(heard(Machines[3]), deals * 2 * said);
  EXPECT_EQ(Machines[3].Port.ChatLines.front().substr(0, 5), "1sHHo");
}

// What a peer that breaks the rules sends mid-deal is refused whole: it
// changes nothing on the copy that gets it, goes no further, and the deal
// plays on to the same end on every copy.
class NetworkFaults : public NetworkSeries {
 protected:
  std::vector<std::string> Refused;  // what was injected, in order

  // Feeds bytes to a copy and expects them refused and nothing to move.
  void ExpectRefused(Byte player, int connection, const AnsiText& bytes, const char* what) {
    TMachine& m = Machines[player];
    Current = player;
    m.Load();
    const std::string before = DealDigest(GameState());
    const auto r = m.Receiver.Receive(connection, bytes);
    EXPECT_EQ(r.Applied, 0) << what;
    EXPECT_FALSE(r.Rejected.empty()) << what;
    EXPECT_EQ(DealDigest(GameState()), before) << what;
    for (Byte p = 1; p <= 3; ++p) EXPECT_TRUE(Machines[p].Inbox.empty()) << what << ": passed on";
    Refused.push_back(what);
  }

  // The host's deal as a deal message for its clients.
  TDealMessage HostDeal() const {
    const TGameState& g = Machines[1].Copy.Game;
    TDealMessage d;
    d.Deck = g.Deck;
    d.DeckValues = g.DeckValues;
    d.DealNumber = g.NetDealNumber;
    d.Conventions = Machines[1].Copy.Conventions;
    return d;
  }
};

TEST_F(NetworkFaults, RuleBreakersAreRefusedAndTheCopiesStayTogether) {
  StartCopies(3, nullptr);
  bool bidding = false;
  bool playing = false;
  BetweenRounds = [&] {
    const TGameState& host = Machines[1].Copy.Game;
    if (!bidding && (host.Phase == PhaseBid1 || host.Phase == PhaseBid2)) {
      bidding = true;
      // Player 2 (seat 1 at the host) or player 3 (seat 2) is to bid.
      const Byte due = static_cast<Byte>(host.Phase + 1);
      const Byte other = due == 2 ? 3 : 2;
      const TBidCode up = NextBid(host.Contract);
      ExpectRefused(1, other - 2, BidMessage(3, true, up, 1, other), "a bid out of turn");
      ExpectRefused(1, due - 2, BidMessage(3, true, up, 1, other), "a forged sender digit");
      ExpectRefused(1, due - 2, BidMessage(3, true, up, 3, due), "a bid that keeps the turn");
      ExpectRefused(1, due - 2, "\x01\xFFgarbage", "garbage bytes");
      ExpectRefused(1, due - 2, BuildDealMessage(HostDeal()), "a deal from a client");
      // Damaged deal messages at player 2: the copy keeps its deal.
      struct Damage {
        const char* what;
        std::size_t place;  // 0-based
        char byte;
      };
      const AnsiText good = BuildDealMessage(HostDeal());
      const Damage damages[] = {
          {"a card twice", 3, good[1]},
          {"a value that is not the card's", 65, good[65] == '1' ? '2' : '1'},
          {"an option digit above 2", 97, '3'},
          {"a conventions text with a bad flag", 108, 'x'},
      };
      for (const Damage& d : damages) {
        AnsiText bad = good;
        bad[d.place] = d.byte;
        if (d.place == 3) bad[4] = good[2];
        ExpectRefused(2, 0, bad, d.what);
      }
    }
    if (!playing && host.Phase >= PhasePlay1 && host.Phase <= PhasePlay3) {
      playing = true;
      const Byte seat = static_cast<Byte>(host.Phase - 20);  // at the host
      // A card that may be played, from a client that does not play that
      // seat now.
      Current = 1;
      Machines[1].Load();
      Byte entry = 1;
      while (entry < 10 && IsPlayForbidden(ThisCopy(), seat, entry)) ++entry;
      Byte notDue = 0;
      for (Byte p : {Byte{2}, Byte{3}})
        if (CheckGameMessage(*ParseGameMessage(CardMessage(entry, p)).Value, p - 2) ==
            "card: the sender does not play that seat")
          notDue = p;
      ASSERT_NE(notDue, 0);
      ExpectRefused(1, notDue - 2, CardMessage(entry, notDue), "a card out of turn");
      ExpectRefused(1, 0, CardMessage(entry, 3), "a card with a forged sender digit");
      for (const AnsiText& step :
           {StartPlayMessage(2), CollectTrickMessage(2), DealTotalMessage(2)})
        ExpectRefused(1, 0, step, "a step only the host takes");
      // At player 3, a host-only step that claims to come from player 2.
      ExpectRefused(3, 0, CollectTrickMessage(2), "a host step from a client, relayed");
    }
  };
  SeedRandom(51);
  for (int deal = 1; deal <= 3 && !HasFailure(); ++deal) {
    Current = 1;
    Machines[1].Load();
    if (deal == 1) NewDeal(false);
    else ActionButtonClick();
    PlayDeal();
  }
  SetTablePort(&Port);
  EXPECT_EQ(Rejected, 0);  // every honest message was taken
  EXPECT_TRUE(bidding);
  EXPECT_TRUE(playing);
  EXPECT_GE(Refused.size(), 14u);
}

}  // namespace

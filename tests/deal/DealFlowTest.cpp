#include "deal/Bidding.h"
#include "deal/DealAnnouncer.h"
#include "deal/DealStep.h"
#include "deal/NewDeal.h"
#include "deal/StartPlay.h"
#include "deal/Talon.h"
#include "deal/TrickPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "base/Random.h"
#include "deal/PhaseMachine.h"
#include "rules/NetRoles.h"
#include "tests/deal/DealWorld.h"
#include "tests/support/BidProbes.h"
#include "tests/support/CardText.h"

namespace {

TStr2 C(const char* ascii) { return *CardFromAscii(ascii); }

using Bidding = DealWorld;

// A bidding step through the one apply of a deal's steps: the code seat
// says (BidPass for a pass), by the computer for seats 1 and 2 and by the
// player's dialog for seat 3.
void Says(Byte seat, TBidCode code) {
  const TStepSource by = seat == 3 ? TStepSource::Player : TStepSource::Computer;
  EXPECT_EQ(TakeDealStep(by, TBidDealStep{seat, code}), "") << "seat " << int{seat} << " says " << int{code};
}
// The computer's raise: the next numbered code.
TBidCode Raise() { return NextNumberedBid(GameState().Contract); }

// The next phase after one step, by the two other seats' bidding states.
TEST_F(Bidding, NextPhaseTable) {
  struct Row {
    Byte seat;
    bool bids;
    const char* cells;  // others' states (0,0) (0,1) (0,2) (1,0) (1,1) (1,2) (2,0) (2,1) (2,2)
  };
  const Row rows[] = {
      {1, true, "4-32222-2"},  {2, true, "433-3-133"},  {3, true, "4-21111-1"},
      {1, false, "4-42224-2"}, {2, false, "434-3-433"}, {3, false, "4-41114-1"},
  };
  const Byte states[9][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  for (const Row& row : rows)
    for (int k = 0; k < 9; ++k) {
      if (row.cells[k] == '-') continue;
      GameState() = TGameState{};
      GameState().GameOn = true;
      Conv().OpenTalon = 1;
      GameState().Contract = 3;
      const Byte a = row.seat == 1 ? 2 : 1;
      const Byte b = row.seat == 3 ? 2 : 3;
      GameState().BidState = {0, 1, 1, 1};
      GameState().BidState[a] = states[k][0];
      GameState().BidState[b] = states[k][1];
      GameState().Phase = PhaseBid(row.seat);
      Says(row.seat, row.bids ? Raise() : BidPass);
      EXPECT_EQ(GameState().Phase, row.cells[k] - '0')
          << "seat " << int(row.seat) << (row.bids ? " bids" : " passes") << ", others "
          << int(states[k][0]) << "," << int(states[k][1]);
    }
}

TEST_F(Bidding, EndsWithDeclarerOrAllPass) {
  GameState().GameOn = true;
  GameState().BidState = {0, 1, 1, 1};
  GameState().Phase = 1;
  Says(1, Raise());
  EXPECT_EQ(GameState().Contract, 1);
  Says(2, BidPass);
  Says(3, BidPass);
  EXPECT_EQ(GameState().Declarer, 1);
  EXPECT_EQ(GameState().Contract, 1);
  EXPECT_EQ(GameState().Phase, Conv().OpenTalon != 0 ? PhaseTalonClosed : PhaseTalonOpen);
  EXPECT_TRUE(Port.Has("ShowSayBubble 1 b I play 6 spades"));
  EXPECT_TRUE(Port.Has("DrawPlayerTablo 1 turn 0 tricks -2000000 kind 0 mark 1"));

  GameState() = TGameState{};
  GameState().GameOn = true;
  GameState().BidState = {0, 1, 1, 1};
  GameState().Phase = 2;
  for (Byte s : {2, 3, 1}) Says(s, BidPass);
  EXPECT_EQ(GameState().Phase, PhaseReady);
  EXPECT_EQ(GameState().Contract, 0);
  EXPECT_EQ(GameState().Declarer, 0);
  EXPECT_EQ(Port.Matching("Caption 7").back(), "Caption 7 To play Raspasi");
}

// Info mode tells when a computer seat that bid on honours alone ends up
// declaring; the player's own seat, and a caption outside info mode, never.
TEST_F(Bidding, InfoModeMarksAnExtremeDeclarer) {
  struct Case {
    Byte declarer;
    bool extreme1, extreme2;
    int infoMode;
    bool marked;
  };
  const Case cases[] = {
      {1, true, false, 1, true},   {2, false, true, 1, true},  {1, false, true, 1, false},
      {2, true, false, 1, false},  {3, true, true, 1, false},  {1, true, true, 0, false},
  };
  for (const Case& c : cases) {
    GameState() = TGameState{};
    Port.Calls.clear();
    InfoMode = c.infoMode;
    GameState().Extreme1 = c.extreme1;
    GameState().Extreme2 = c.extreme2;
    GameState().GameOn = true;
  GameState().BidState = {0, 1, 1, 1};
    GameState().Phase = PhaseBid(c.declarer);
    Says(c.declarer, 1);
    for (Byte s = NextSeat(c.declarer); s != c.declarer; s = NextSeat(s)) Says(s, BidPass);
    ASSERT_EQ(GameState().Declarer, c.declarer);
    EXPECT_EQ(Port.Matching("AppendCaption"),
              c.marked ? std::vector<std::string>{"AppendCaption Экстрим"} : std::vector<std::string>{})
        << "declarer " << int(c.declarer) << ", info mode " << c.infoMode;
  }
}

TEST_F(Bidding, ComputerRaisePassesOverMisere) {
  for (TBidCode from : {15, 16}) {
    GameState() = TGameState{};
    GameState().GameOn = true;
  GameState().BidState = {0, 1, 1, 1};
    GameState().Contract = from;
    GameState().Phase = 1;
    Says(1, Raise());
    EXPECT_EQ(GameState().Contract, 17) << int(from);
  }
  GameState().Contract = 5;
  ASSERT_EQ(GameState().Phase, 2);
  Says(2, BidMisere);
  EXPECT_EQ(GameState().Contract, BidMisere);
  EXPECT_TRUE(Port.Has("Sound WPlMore sync"));
}

TEST_F(Bidding, HoldingTheBid) {
  Conv().MineAllowed = 1;
  GameState().GameOn = true;
  GameState().BidState = {0, 1, 1, 1};
  GameState().Phase = 1;
  Says(1, Raise());
  EXPECT_EQ(GameState().Contract, 0);  // announced six spades, held one step below
  EXPECT_EQ(GameState().MineState, 1);
  EXPECT_EQ(AnnouncedBid(), 1);
  Says(2, Raise());
  EXPECT_EQ(Port.Matching("ShowSayBubble 2").back(), "ShowSayBubble 2 b I play 6 spades");
  EXPECT_EQ(GameState().Contract, 1);
  EXPECT_EQ(GameState().MineState, 2);

  // Both others pass after the first bid: the held step comes back.
  GameState() = TGameState{};
  GameState().GameOn = true;
  GameState().BidState = {0, 1, 1, 1};
  GameState().Phase = 1;
  Says(1, Raise());
  Says(2, BidPass);
  Says(3, BidPass);
  EXPECT_EQ(GameState().Contract, 1);
  EXPECT_EQ(GameState().Declarer, 1);
}

// Misère ranks below nine: a stored 15 under an announced nine spades must
// not let a misère limit in, while the seat may still hold the nine.
TEST_F(Bidding, MisereNotAfterAnnouncedNine) {
  Conv().MineAllowed = 1;
  GameState().Contract = 15;
  GameState().MineState = 1;
  EXPECT_EQ(AnnouncedBid(), 17);
  EXPECT_FALSE(ComputerBids(BidMisere));
  EXPECT_TRUE(ComputerBids(17));

  GameState().GameOn = true;
  GameState().BidState = {0, 1, 2, 0};
  GameState().BidLimit1 = BidMisere;
  GameState().Phase = 1;
  ComputerBidTurn(1);
  EXPECT_EQ(GameState().BidState[1], 0);
  EXPECT_EQ(GameState().Contract, 17);  // seat 2 declares the nine it announced
  EXPECT_EQ(GameState().Declarer, 2);

  // Eight no trump announced (no step held back): misère may follow.
  GameState() = TGameState{};
  GameState().Contract = 15;
  GameState().MineState = 2;
  EXPECT_TRUE(ComputerBids(BidMisere));
  Conv().MineAllowed = 0;
  GameState().MineState = 1;
  EXPECT_TRUE(ComputerBids(BidMisere));
}

TEST(ContractNames, EveryKind) {
  LangIndex = 0;
  EXPECT_EQ(ContractName(0), "Raspasi");
  EXPECT_EQ(ContractName(16), "Misere");
  EXPECT_EQ(ContractName(1), "6 spades");
  EXPECT_EQ(ContractName(5), "6 WT");
  EXPECT_EQ(ContractName(9), "7 hearts");
  EXPECT_EQ(ContractName(17), "9 spades");
  EXPECT_EQ(ContractName(22), "10 spades");
  EXPECT_EQ(ContractName(26), "10 WT");
  UText text = "kept";
  ContractName(27, text);
  EXPECT_EQ(text, "kept");
  LangIndex = 1;
  EXPECT_EQ(ContractName(8), "7 бубен");
  LangIndex = 0;
}

// ---- Talon, discard and declaration ----------------------------------------------------

class Talon : public DealWorld {
 protected:
  // Declarer d holds twelve cards after the talon; phase 6 or 7.
  void Declare(Byte d, TBidCode contract) {
    SetHand(1, "7h 8h 9h Th 7d 8d 9d Td 7c 8c");
    SetHand(2, "Jh Qh Kh Ah Jd Qd Kd Ad Jc Qc");
    SetHand(3, "Kc Ac 7s 8s 9s Ts Js Qs Ks As");
    SetTalon("9c Tc");
    GameState().GameOn = true;
    GameState().Declarer = d;
    GameState().Leader = 1;
    GameState().Contract = contract;
    GameState().BidState = {0, 0, 0, 0};
    GameState().BidState[d] = 2;
    GameState().Phase = PhaseTalonOpen;
    TakeTalon();
  }
};

TEST_F(Talon, ShowAndTake) {
  GameState().Phase = PhaseTalonClosed;
  SetTalon("9c Tc");
  ShowTalon();
  EXPECT_EQ(GameState().Phase, PhaseTalonOpen);
  EXPECT_TRUE(Port.Has("DrawTableCard 11 9c up"));
  EXPECT_TRUE(Port.Has("DrawTableCard 12 Tc up"));

  Conv().OpenTalon = 0;
  Declare(3, 1);
  EXPECT_EQ(GameState().Phase, PhaseDiscard);
  EXPECT_EQ(GameState().CardsLeft[3], 12);
  EXPECT_TRUE(CardIn12(GameState().Hands[3], C("9c")));
  EXPECT_TRUE(CardIn12(GameState().Hands[3], C("Tc")));
  EXPECT_EQ(CardListToAscii(GameState().DeclarerDealtHand, 10), "Kc Ac 7s 8s 9s Ts Js Qs Ks As");
  EXPECT_TRUE(Port.Has("Wait 1000"));  // the player alone sees the closed talon
  EXPECT_EQ(Port.Matching("Caption 7").back(), "Caption 7 To communicate cards");
}

TEST_F(Talon, TakeWithCardFlights) {
  FlyCards = 1;
  Declare(1, 1);
  EXPECT_EQ(GameState().CardsLeft[1], 12);
  EXPECT_EQ(Port.Matching("AnimateCardMove").size(), 2u);
  EXPECT_TRUE(CardIn12(GameState().Hands[1], C("9c")));
  EXPECT_TRUE(CardIn12(GameState().Hands[1], C("Tc")));
}

TEST_F(Talon, ComputerMisereGoesStraightToPlay) {
  Declare(1, BidMisere);
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
  EXPECT_EQ(GameState().Phase, PhaseReady);
  EXPECT_EQ(GameState().Contract, BidMisere);
  EXPECT_EQ(GameState().TrumpSuit, SuitNone);
  EXPECT_EQ(GameState().CardsLeft[1], 10);
  EXPECT_FALSE(CardIn12(GameState().Hands[1], GameState().Discard1));
  EXPECT_FALSE(CardIn12(GameState().Hands[1], GameState().Discard2));
  EXPECT_TRUE(Port.Matching("ShowBiddingDialog").empty());
  EXPECT_TRUE(Port.Has("ShowSayBubble 1 b I play Misere"));
}

// Each discard's sound is heard to its end before the next step goes on.
TEST_F(Talon, EachDiscardSoundPlaysToItsEnd) {
  Declare(1, BidMisere);
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
  const std::vector<std::string> sounds = Port.Matching("Sound WHodsDo");
  EXPECT_EQ(sounds, (std::vector<std::string>{"Sound WHodsDo sync", "Sound WHodsDo sync"}));
}

TEST_F(Talon, PlayerDeclares) {
  struct Case {
    const char* what;
    TBidCode contract;
    void (*conventions)(TConv&);
    bool concede;
    TGamePhase phase;
    std::array<Byte, 4> whist;
  };
  const Case cases[] = {
      {"forced six spades", 1, [](TConv& c) { c.WhistSixSpadesForced = 1; }, false, PhaseReady,
       {0, 1, 1, 0}},
      {"six spades, free whist", 1, [](TConv& c) { c.WhistSixSpadesForced = 0; }, false,
       PhaseWhist1, {0, 0, 0, 0}},
      {"checked ten", 22, [](TConv& c) { c.TenChecked = 1; }, false, PhaseReady, {0, 1, 0, 0}},
      {"ten, whist decisions", 22, [](TConv& c) { c.TenChecked = 0; }, false, PhaseWhist1,
       {0, 0, 0, 0}},
      {"concession", 6, [](TConv& c) { c.WithoutThreeAllowed = 1; }, true, PhaseDealOver,
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    DealResult() = TDealResult{};
    Port.Calls.clear();
    ApplyDefaultConventions(Conv());
    if (c.conventions) c.conventions(Conv());
    Declare(3, c.contract);
    GameState().DiscardPick1 = 1;
    GameState().DiscardPick2 = 12;
    const TStr2 d1 = GameState().Hands[3][1];
    const TStr2 d2 = GameState().Hands[3][12];
    GameState().Phase = PhaseDiscardReady;
    Port.OnBiddingDialog = [&] { return c.concede ? BidPass : GameState().Contract; };
    EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
    EXPECT_EQ(GameState().Phase, c.phase);
    EXPECT_EQ(GameState().Contract, c.contract);
    EXPECT_EQ(GameState().Discard1, d1);
    EXPECT_EQ(GameState().Discard2, d2);
    EXPECT_EQ(GameState().CardsLeft[3], 10);
    EXPECT_TRUE(Port.Has("ShowBiddingDialog 2"));
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(GameState().WhistFlags[s], c.whist[s]) << s;
    if (c.concede) {
      EXPECT_TRUE(Port.Has("ShowSayBubble 3 r Without 3"));
      EXPECT_TRUE(Port.Has("DrawHand 1 faces"));
      EXPECT_TRUE(Port.Has("DrawHand 2 faces"));
    } else {
      EXPECT_TRUE(Port.Has("ShowSayBubble 3 b I play " + ContractName(c.contract)));
    }
  }
}

TEST_F(Talon, DiscardFromPeerRemovesTheNamedCards) {
  NetGame = 1;
  NetRole() = 2;
  Declare(1, 3);
  GameState().Phase = PhaseDiscard;
  const TSeatActor declarer = WhoActsFor(1);  // player 3's copy
  ASSERT_EQ(declarer.Actor, TActor::Peer);
  EXPECT_EQ(TakeDealStep(declarer, TDiscardDealStep{C("9c"), C("7h"), false, 4}), "");
  EXPECT_FALSE(CardIn12(GameState().Hands[1], C("9c")));
  EXPECT_FALSE(CardIn12(GameState().Hands[1], C("7h")));
  EXPECT_TRUE(CardIn12(GameState().Hands[1], C("Tc")));
  EXPECT_EQ(GameState().CardsLeft[1], 10);
  EXPECT_EQ(GameState().Contract, 4);
  EXPECT_EQ(GameState().TrumpSuit, SuitHearts);
  EXPECT_EQ(GameState().Phase, PhaseWhist2);
}

// ---- Trick play -------------------------------------------------------------------------

TEST(TrickWinner, Rules) {
  struct Case {
    const char* table;  // places 1..3 in the order played
    char trump, lead;
    Byte leader, winner;
  };
  const Case cases[] = {
      {"7h Ah Kh", SuitNone, SuitHearts, 1, 2},
      {"7h Ah 7s", SuitSpades, SuitHearts, 1, 3},   // the only trump, however low
      {"7s Ah 8s", SuitSpades, SuitSpades, 2, 1},   // 8s played third by seat 1
      {"Ks As 7h", SuitHearts, SuitSpades, 3, 2},   // 7h by seat 2
      {"Ac Kd 7d", SuitNone, SuitDiamonds, 1, 2},   // all-pass: the talon's suit rules
      {"Ac Ad Ah", SuitNone, SuitClubs, 2, 2},
  };
  for (const Case& c : cases) {
    GameState() = TGameState{};
    const auto cards = CardsFromAscii(c.table);
    for (int i = 1; i <= 3; ++i) {
      GameState().Table[i] = cards[i - 1];
      GameState().TableValues[i] = CardValue(cards[i - 1]);
    }
    GameState().TrumpSuit = c.trump;
    GameState().LeadSuit = c.lead;
    GameState().Leader = c.leader;
    GameState().Contract = 1;
    TakeTrick();
    EXPECT_EQ(GameState().Leader, c.winner) << c.table;
    EXPECT_EQ(GameState().PrevLeader, c.leader) << c.table;
    EXPECT_EQ(GameState().Tricks[c.winner], 1) << c.table;
  }
}

TEST(MoveLegality, FollowSuitElseTrump) {
  struct Case {
    const char* hand;
    char lead, trump;
    Byte entry;
    bool forbidden;
  };
  const Case cases[] = {
      {"7h As 7c", SuitHearts, SuitSpades, 1, false},
      {"7h As 7c", SuitHearts, SuitSpades, 2, true},    // holds the suit led
      {"7d As 7c", SuitHearts, SuitSpades, 3, true},    // void, but holds a trump
      {"7d As 7c", SuitHearts, SuitSpades, 2, false},   // the trump
      {"7d 8c 7c", SuitHearts, SuitSpades, 2, false},   // neither: anything
      {"7d 8c 7c", SuitHearts, SuitNone, 1, false},
      {"7d 8h 7c", SuitHearts, SuitNone, 1, true},
  };
  for (const Case& c : cases) {
    GameState() = TGameState{};
    GameState().Hands[1] = CardListFromAscii(c.hand);
    GameState().LeadSuit = c.lead;
    GameState().TrumpSuit = c.trump;
    GameState().TrickPos = 2;
    EXPECT_EQ(IsMoveForbidden(ThisCopy(), 1, c.entry), c.forbidden)
        << c.hand << " " << int(c.entry);
    EXPECT_EQ(IsPlayForbidden(ThisCopy(), 1, c.entry), c.forbidden)
        << c.hand << " " << int(c.entry);
  }
}

TEST(MoveLegality, AllPassLeadFollowsTheTalon) {
  GameState() = TGameState{};
  Conv().RaspOpenTalon = 1;
  GameState().Contract = 0;
  GameState().Hands[1] = CardListFromAscii("7h 8d 9c");
  GameState().Table[4] = C("Kd");
  GameState().TrickPos = 1;
  for (Byte trick : {1, 2, 3}) {
    GameState().TrickNo = trick;
    EXPECT_EQ(IsPlayForbidden(ThisCopy(), 1, 1), trick <= 2) << int(trick);
    EXPECT_FALSE(IsPlayForbidden(ThisCopy(), 1, 2));
  }
  Conv().RaspOpenTalon = 0;
  GameState().TrickNo = 1;
  EXPECT_FALSE(IsPlayForbidden(ThisCopy(), 1, 1));
  EXPECT_TRUE(IsPlayForbidden(ThisCopy(), 1, 4));  // an empty place
}

using AllPass = DealWorld;

// Plays every card with the first legal place, collecting each trick.
void PlayOutWithFirstLegal(std::vector<Byte>* leaders) {
  while (GameState().Phase >= PhasePlay1 && GameState().Phase <= PhaseTrickDone) {
    if (GameState().Phase == PhaseTrickDone) {
      CollectTrick();
      if (leaders && GameState().Phase != PhaseDealOver) leaders->push_back(GameState().Leader);
      continue;
    }
    const Byte seat = GameState().Phase - 20;
    Byte entry = 1;
    while (IsPlayForbidden(ThisCopy(), seat, entry)) ++entry;
    ASSERT_LE(entry, 10);
    ASSERT_EQ(PlayCardFrom(TSeatActor{TActor::Peer, WhoPlaysCardOf(seat).First.Sender}, seat, entry), TCardVerdict::Played);
  }
}

TEST_F(AllPass, OpenTalonTricks) {
  Conv().RaspOpenTalon = 1;
  SeedRandom(11);
  NewDeal(false);
  ActionButtonClick();  // "To Begin"
  for (int i = 0; i < 3; ++i) {
    const Byte seat = GameState().Phase;
    Says(seat, BidPass);
  }
  ASSERT_EQ(GameState().Phase, PhaseReady);
  const Byte first = GameState().Leader;
  StartPlay();
  EXPECT_EQ(GameState().Table[4], GameState().Deck[31]);
  EXPECT_TRUE(Port.Has("Sound WPrik_1 sync"));
  EXPECT_EQ(WhoPlaysCardOf(3).First.Actor, TActor::Player);

  // Trick 1: the suit to follow is the first talon card's.
  for (int k = 0; k < 3; ++k) {
    const Byte seat = GameState().Phase - 20;
    Byte entry = 1;
    while (IsPlayForbidden(ThisCopy(), seat, entry)) ++entry;
    ASSERT_EQ(PlayCardFrom(PeerOf(seat), seat, entry), TCardVerdict::Played);
  }
  EXPECT_EQ(GameState().LeadSuit, GameState().Deck[31].Suit());
  ASSERT_EQ(GameState().Phase, PhaseTrickDone);
  CollectTrick();
  EXPECT_EQ(GameState().Leader, first);  // the leader leads again
  EXPECT_EQ(GameState().PlayedCount, 5);
  EXPECT_EQ(GameState().PlayedCards[4], GameState().Deck[31]);
  EXPECT_EQ(GameState().Table[4], GameState().Deck[32]);
  EXPECT_TRUE(Port.Has("Sound WPrik_2 sync"));

  std::vector<Byte> leaders;
  PlayOutWithFirstLegal(&leaders);
  ASSERT_FALSE(leaders.empty());
  EXPECT_EQ(leaders[0], first);  // trick 3 too
  EXPECT_EQ(GameState().PlayedCards[8], GameState().Deck[32]);
  EXPECT_EQ(GameState().Phase, PhaseDealOver);
  EXPECT_EQ(GameState().PlayedCount, 33);
  EXPECT_EQ(GameState().Tricks[1] + GameState().Tricks[2] + GameState().Tricks[3], 10);
  std::set<std::pair<char, char>> gone;
  for (int i = 1; i <= 32; ++i)
    gone.insert({GameState().PlayedCards[i].Rank(), GameState().PlayedCards[i].Suit()});
  EXPECT_EQ(gone.size(), 32u);
}

TEST_F(AllPass, ClosedTalonLeaveTheTable) {
  Conv().RaspOpenTalon = 0;
  FlyCards = 1;
  SeedRandom(5);
  NewDeal(false);
  GameState().Phase = PhaseReady;
  StartPlay();
  EXPECT_EQ(GameState().Table[4], EmptyCard);
  EXPECT_EQ(Port.Matching("AnimateCardMove 1.1 -> 4.1 back").size(), 1u);
  EXPECT_EQ(Port.Matching("AnimateCardMove 1.2 -> 4.2 back").size(), 1u);
  std::vector<Byte> leaders;
  PlayOutWithFirstLegal(&leaders);
  EXPECT_EQ(GameState().PlayedCards[4], GameState().Deck[31]);
  EXPECT_EQ(GameState().PlayedCards[8], GameState().Deck[32]);
  EXPECT_EQ(GameState().Phase, PhaseDealOver);
}

// ---- The new deal -----------------------------------------------------------------------

using NewDealTest = DealWorld;

TEST_F(NewDealTest, LocalSeriesStart) {
  SeedRandom(3);
  bool dialogWithDefaults = false;
  Port.OnConventionsDialog = [&] { dialogWithDefaults = ConvSetDefaults && ConvFillForm; };
  NewDeal(false);
  const TGameState& g = GameState();
  EXPECT_EQ(g.DealNumber, 1);
  EXPECT_EQ(g.SessionDeals, 1);
  EXPECT_EQ(g.Leader, 1);  // deal 1: seat 1 is the first hand
  EXPECT_EQ(g.Phase, 1);
  EXPECT_EQ(g.StartState, 1);
  EXPECT_TRUE(g.GameOn);
  EXPECT_TRUE(dialogWithDefaults);
  std::set<std::pair<char, char>> cards;
  for (int i = 1; i <= 32; ++i) cards.insert({g.Deck[i].Rank(), g.Deck[i].Suit()});
  EXPECT_EQ(cards.size(), 32u);
  for (Byte s = 1; s <= 3; ++s) {
    EXPECT_EQ(g.CardsLeft[s], 10);
    TCardList sorted = g.Hands[s];
    TValueList values = g.HandValues[s];
    SortHand12(sorted, values, SuitNone);
    EXPECT_EQ(sorted, g.Hands[s]) << "display order, seat " << int(s);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(g.HandMarks[s][i], 0);
  }
  EXPECT_TRUE(Port.Has("Caption 7 To Begin"));
  EXPECT_TRUE(Port.Has("Enabled 7 on"));
  EXPECT_TRUE(Port.Has("DrawPlayerTablo 1 turn 1 tricks 0 kind 1 mark 30"));
  EXPECT_TRUE(Port.Has("DrawHand 3 faces"));
  EXPECT_TRUE(Port.Has("Timer off"));

  // The next deals rotate the first hand: seat 2, then the player.
  NewDeal(true);
  EXPECT_EQ(GameState().Leader, 2);
  NewDeal(true);
  EXPECT_EQ(GameState().Leader, 3);
  EXPECT_EQ(GameState().DealNumber, 3);
}

// A local deal names both computer seats "PC" in every language, and the
// player's seat by the player's name without its trailing blanks.
TEST_F(NewDealTest, LocalDealNamesTheSeatsInEveryLanguage) {
  const Byte savedLanguage = LangIndex;
  PlayerName() = "Tester  ";
  for (Byte language = 0; language <= 2; ++language) {
    LangIndex = language;
    SeatNames() = {"", "Anna", "Boris", "Host", ""};
    NewDeal(false);
    EXPECT_EQ(SeatNames()[1], "PC") << int(language);
    EXPECT_EQ(SeatNames()[2], "PC") << int(language);
    EXPECT_EQ(SeatNames()[3], "Tester") << int(language);
  }
  LangIndex = savedLanguage;
}

// The conventions a series starts under come from the player's line; a
// text the scoring cannot play (an all-pass term out of its range, as a hand
// edit with fresh sums can leave) gives the default set.
TEST_F(NewDealTest, ConventionsOfThePlayerLine) {
  TConv stored{};
  ApplyDefaultConventions(stored);
  stored.RaspTrickCost = 3;
  stored.WhistGreedy = 0;
  TConv defaults{};
  ApplyDefaultConventions(defaults);
  struct Case {
    const char* what;
    std::size_t pos;
    char digit;
    const TConv& want;
  };
  const Case cases[] = {
      {"as stored", 4, '3', stored},      {"trick cost 0", 4, '0', defaults},
      {"trick cost 9", 4, '9', defaults}, {"progression 0", 0, '0', defaults},
      {"progression 3", 0, '3', defaults},
  };
  for (const Case& c : cases) {
    AnsiText text = ConvToStr(stored);
    text[c.pos] = c.digit;
    TPlayersLines lines = MakeNewPlayersFile('0', "abc");
    lines[1] = MakePlayerLine("Tester", 1.0, 10, 0, EncodePassword("pw"), text);
    StampChecksum(lines);
    ASSERT_TRUE(WriteFileAtomic(ExeDir + ClubFileName, PlayersFileText(lines)));
    PlayerSlot() = 1;
    Conv() = TConv{};
    NewDeal(false);
    EXPECT_EQ(Conv(), c.want) << c.what;
  }
}

TEST_F(NewDealTest, SameSeedSameDeal) {
  SeedRandom(99);
  NewDeal(false);
  const TCardList deck = GameState().Deck;
  SeedRandom(99);
  NewDeal(false);
  EXPECT_EQ(GameState().Deck, deck);
  NewDeal(true);
  EXPECT_NE(GameState().Deck, deck);
}

// A test's folder is one folder, even for a parameterized test whose name
// holds a "/": the clean-up removes it whole and leaves no empty parent.
class DealWorldFolder : public DealWorld, public ::testing::WithParamInterface<int> {};

TEST_P(DealWorldFolder, IsOneFolderRightInTheTemporaryPlace) {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  EXPECT_EQ(Dir.parent_path(), base);
  EXPECT_TRUE(std::filesystem::is_directory(Dir));
}

INSTANTIATE_TEST_SUITE_P(Named, DealWorldFolder, ::testing::Values(1));

// Every step of a deal is applied by one function whoever took it: the same
// phase and the same table follow from this copy's step and from a peer's,
// and only this copy's step is told to the peers.
class DealSteps : public DealWorld {
 protected:
  struct TRecordingAnnouncer : TDealAnnouncer {
    std::vector<std::string> Told;
    std::function<void()> OnTold;  // at each telling
    void Tell(const char* what) {
      Told.push_back(what);
      if (OnTold) OnTold();
    }
    void BidSaid(Byte, bool, TBidCode, TGamePhase) override { Tell("bid"); }
    void WhistSaid(Byte, bool, TGamePhase) override { Tell("whist"); }
    void WhistPlayChosen(bool) override { Tell("play choice"); }
    void TalonOpened() override { Tell("talon opened"); }
    void TalonTaken() override { Tell("talon taken"); }
    void Discarded(TStr2, TStr2, bool, TBidCode) override { Tell("discarded"); }
    void DealTotalShown() override { Tell("total"); }
    void PlayStarted() override { Tell("play started"); }
    void CardPlayed(Byte) override { Tell("card"); }
    void TrickCollected() override { Tell("trick collected"); }
    void DealDealt(const TCardList&, const TValueList&, Byte, int32_t, const TConv&) override {}
  };
  TRecordingAnnouncer Announcer;

  void SetUp() override {
    DealWorld::SetUp();
    SetDealAnnouncer(&Announcer);
  }
  void TearDown() override {
    SetDealAnnouncer(nullptr);
    DealWorld::TearDown();
  }
  // A copy of a network game (role, peers) where declarer 2 has won the
  // bidding with six spades.
  void NetworkDeal(TGamePhase phase, Byte role, int32_t peers) {
    GameState() = TGameState{};
    NetGame = 1;
    NetRole() = role;
    NetPeers() = peers;
    SetHand(1, "7h 8h 9h Th 7d 8d 9d Td 7c 8c");
    SetHand(2, "Jh Qh Kh Ah Jd Qd Kd Ad Jc Qc");
    SetHand(3, "Kc Ac 7s 8s 9s Ts Js Qs Ks As");
    SetTalon("9c Tc");
    GameState().GameOn = true;
    GameState().Declarer = 2;
    GameState().Leader = 1;
    GameState().Contract = 1;
    GameState().BidState = {0, 0, 2, 0};
    GameState().Phase = phase;
    Announcer.Told.clear();
    Port.Calls.clear();
  }
};

// The same step taken on the copy that takes it and on a copy that gets it
// from that one's message.
TEST_F(DealSteps, OneApplyWhoeverTookTheStep) {
  struct TCopy {
    Byte role;
    int32_t peers;
    TSeatActor taker;
  };
  struct TCase {
    const char* what;
    TGamePhase before;
    TDealStep step;
    TGamePhase after;
    const char* told;  // what this copy's own step tells the peers
    TCopy own, peer;
  };
  // Seat 2 of the host is its computer seat with one client, player 3
  // with two; the host takes the total.
  const TCase cases[] = {
      {"the talon opened", PhaseTalonClosed, TOpenTalonDealStep{}, PhaseTalonOpen, "talon opened",
       {1, 0, OwnTaker(TActor::Computer)}, {1, 1, {TActor::Peer, 3}}},
      {"the talon taken", PhaseTalonOpen, TTakeTalonDealStep{}, PhaseDiscard, "talon taken",
       {1, 0, OwnTaker(TActor::Computer)}, {1, 1, {TActor::Peer, 3}}},
      {"the total of a deal nobody whists", PhaseNoWhist, TDealTotalDealStep{}, PhaseResult,
       "total", {1, 0, {TActor::Player, 1}}, {2, 1, {TActor::Peer, 1}}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> table[2];
    for (const bool own : {true, false}) {
      const TCopy& copy = own ? c.own : c.peer;
      NetworkDeal(c.before, copy.role, copy.peers);
      EXPECT_EQ(TakeDealStep(copy.taker, c.step), "") << c.what;
      EXPECT_EQ(GameState().Phase, c.after) << c.what;
      EXPECT_EQ(Announcer.Told, own ? std::vector<std::string>{c.told} : std::vector<std::string>{})
          << c.what;
      // The table shows the same, apart from the button a copy keeps a
      // moment from a second press and the pause that keeps it.
      for (const std::string& call : Port.Calls)
        if (call.rfind("Enable", 0) != 0 && call.rfind("Wait", 0) != 0) table[own].push_back(call);
    }
    std::sort(table[0].begin(), table[0].end());
    std::sort(table[1].begin(), table[1].end());
    EXPECT_EQ(table[0], table[1]) << c.what;
  }
}

// The one apply asks the rule of the steps whoever takes the step: one it
// refuses changes nothing, shows nothing and tells no one.
TEST_F(DealSteps, ARefusedStepChangesNothing) {
  struct TCase {
    const char* what;
    TGamePhase phase;
    Byte role;
    int32_t peers;
    TSeatActor taker;
    TDealStep step;
  };
  const TCase cases[] = {
      {"the player opens the talon of the host's computer seat", PhaseTalonClosed, 1, 0,
       OwnTaker(TActor::Player), TOpenTalonDealStep{}},
      {"a client's copy opens it", PhaseTalonClosed, 1, 0, {TActor::Peer, 2}, TOpenTalonDealStep{}},
      {"the computer takes the talon before it is open", PhaseTalonClosed, 1, 0,
       OwnTaker(TActor::Computer), TTakeTalonDealStep{}},
      {"a discard of cards the declarer does not hold", PhaseDiscard, 1, 0,
       OwnTaker(TActor::Computer), TDiscardDealStep{C("7h"), C("Kc"), false, 1}},
      {"a client totals the deal", PhaseNoWhist, 2, 1, OwnTaker(TActor::Player), TDealTotalDealStep{}},
      {"a bid in the talon's phase", PhaseTalonOpen, 1, 0, OwnTaker(TActor::Player),
       TBidDealStep{3, BidPass}},
      {"a card of a seat not due", PhaseTalonOpen, 1, 1, {TActor::Peer, 2}, TCardDealStep{1, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    NetworkDeal(c.phase, c.role, c.peers);
    GameState().CardsLeft[2] = 12;
    const TGameState before = GameState();
    EXPECT_NE(TakeDealStep(c.taker, c.step), "");
    EXPECT_EQ(GameState().Phase, before.Phase);
    EXPECT_EQ(GameState().Hands, before.Hands);
    EXPECT_EQ(GameState().Contract, before.Contract);
    EXPECT_TRUE(Port.Calls.empty());
    EXPECT_TRUE(Announcer.Told.empty());
  }
}

// The peers hear of a step this copy took once it lies on the table: the
// card after its flight and sound, the talon after it joined the hand, the
// total after the score; only the buttons are set after the telling.
TEST_F(DealSteps, ThePeersHearOfAStepOnceItIsOnTheTable) {
  struct TCase {
    const char* what;
    TGamePhase before;
    TSeatActor taker;
    TDealStep step;
    TGamePhase after;
  };
  const TCase cases[] = {
      {"the talon taken", PhaseTalonOpen, OwnTaker(TActor::Computer), TTakeTalonDealStep{},
       PhaseDiscard},
      {"the talon opened", PhaseTalonClosed, OwnTaker(TActor::Computer), TOpenTalonDealStep{},
       PhaseTalonOpen},
      {"the declarer's lead", PhasePlay2, OwnTaker(TActor::Computer), TCardDealStep{2, 1}, PhasePlay3},
      {"the total", PhaseNoWhist, OwnTaker(TActor::Player), TDealTotalDealStep{}, PhaseResult},
  };
  FlyCards = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    NetworkDeal(c.before, 1, 0);  // the host; seat 2 is its computer seat
    GameState().NetDealNumber = 1;  // not the series' end
    GameState().Leader = 2;
    TGamePhase phaseWhenTold = 0;
    std::size_t callsWhenTold = 0;
    Announcer.OnTold = [&] {
      phaseWhenTold = GameState().Phase;
      callsWhenTold = Port.Calls.size();
    };
    EXPECT_EQ(TakeDealStep(c.taker, c.step), "");
    ASSERT_EQ(Announcer.Told.size(), 1u);
    EXPECT_EQ(phaseWhenTold, c.after);
    ASSERT_GT(callsWhenTold, 0u);
    for (std::size_t k = callsWhenTold; k < Port.Calls.size(); ++k)
      EXPECT_TRUE(Port.Calls[k].rfind("Enabled", 0) == 0 || Port.Calls[k].rfind("Wait", 0) == 0)
          << Port.Calls[k];
  }
  Announcer.OnTold = nullptr;
}

// The player's discard is two steps on his table (the cards laid away, then
// the contract named in the dialog) and one message: told once, whole.
TEST_F(DealSteps, ThePlayersDiscardIsToldOnceWhole) {
  NetworkDeal(PhaseDiscardReady, 1, 0);
  GameState().Declarer = 3;
  GameState().BidState = {0, 0, 0, 2};
  SetHand(3, "Kc Ac 7s 8s 9s Ts Js Qs Ks As 9c Tc");
  GameState().DiscardPick1 = 11;
  GameState().DiscardPick2 = 12;
  std::vector<std::string> toldAtDialog;
  Port.OnBiddingDialog = [&] {
    toldAtDialog = Announcer.Told;
    return TBidCode{2};
  };
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
  EXPECT_TRUE(toldAtDialog.empty());
  EXPECT_EQ(Announcer.Told, std::vector<std::string>{"discarded"});
  EXPECT_EQ(GameState().Contract, 2);
  EXPECT_EQ(GameState().CardsLeft[3], 10);
}

}  // namespace

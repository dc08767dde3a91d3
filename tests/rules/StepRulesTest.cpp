// The one rule of whether a copy may take a step of the deal now, for every
// kind of step and every kind of taker: what it lets through and what it
// refuses, and why.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rules/StepRules.h"
#include "tests/support/CardText.h"

namespace {

// The copies a case is seen from.
enum class TCopy { Local, HostOfTwo, HostOfThree, ClientOfThree };

struct TStepCase {
  const char* what;
  TCopy copy;
  std::function<void(TGameState&)> deal;  // the deal on the table
  TSeatActor taker;
  TDealStep step;
  const char* refusal;  // "" when the step may be taken
  bool carries = false;  // refused for what it carries: still due from taker
};

constexpr TSeatActor Player{TActor::Player, 1};
constexpr TSeatActor Computer{TActor::Computer, 1};
constexpr TSeatActor Host{TActor::Peer, 1};
constexpr TSeatActor Player3{TActor::Peer, 3};

TStr2 CardOf(const char* ascii) { return *CardFromAscii(ascii); }

void Hand(TGameState& g, Byte seat, const char* cards) {
  g.Hands[seat] = CardListFromAscii(cards);
  g.HandValues[seat] = ValuesOf(g.Hands[seat]);
  g.CardsLeft[seat] = 0;
  for (int i = 1; i <= 12; ++i)
    if (!g.Hands[seat][i].IsEmpty()) ++g.CardsLeft[seat];
}

// Seat to bid over a contract of k; everyone still in.
auto Bidding(Byte seat, TBidCode k) {
  return [seat, k](TGameState& g) {
    g.Phase = PhaseBid(seat);
    g.Contract = k;
    g.BidState = {0, 1, 1, 1};
  };
}
// Six spades of declarer d in phase p.
auto Declared(Byte d, TGamePhase p, std::array<Byte, 4> whists = {}) {
  return [d, p, whists](TGameState& g) {
    g.Declarer = d;
    g.Contract = 1;
    g.TrumpSuit = SuitSpades;
    g.WhistFlags = whists;
    g.Phase = p;
    Hand(g, d, "7s 8s 9s Ts Js Qs Ks As 7h 8h 9c Tc");
  };
}

// A fresh copy of the kind given, with a deal on the table under the
// default conventions, jumps, closed play and no concessions.
void UseCopy(TCopy copy) {
  ThisCopy() = TCopyState{};
  ApplyDefaultConventions(Conv());
  Conv().JumpsAllowed = 1;
  Conv().DarkWhistAllowed = 1;
  Conv().WithoutThreeAllowed = 0;
  NetGame = copy == TCopy::Local ? 0 : 1;
  NetRole() = copy == TCopy::Local ? 0 : copy == TCopy::ClientOfThree ? 2 : 1;
  NetPeers() = copy == TCopy::HostOfTwo ? 0 : 1;
  GameState().GameOn = true;
}

TEST(StepRules, WhatEachKindOfStepLetsThrough) {
  const TStepCase cases[] = {
      {"no deal on the table", TCopy::Local, [](TGameState& g) { g.GameOn = false; }, Player,
       TStartPlayDealStep{}, "no deal on the table"},

      // Bids.
      {"a computer seat's raise", TCopy::Local, Bidding(1, 0), Computer, TBidDealStep{1, 1}, ""},
      {"a computer seat's misère", TCopy::Local, Bidding(1, 3), Computer, TBidDealStep{1, BidMisere}, ""},
      {"the player bids for a computer seat", TCopy::Local, Bidding(1, 0), Player,
       TBidDealStep{1, 1}, "bid: for a seat the sender does not play"},
      {"a bid out of turn", TCopy::Local, Bidding(2, 0), Computer, TBidDealStep{1, 1},
       "bid: not that seat's turn"},
      {"a computer seat never jumps", TCopy::Local, Bidding(1, 0), Computer, TBidDealStep{1, 3},
       "bid: not a step the bidding offers that seat", true},
      {"the player's jump where jumps are allowed", TCopy::Local, Bidding(3, 0), Player,
       TBidDealStep{3, 3}, ""},
      {"the player's bid while his dialog is open", TCopy::Local,
       [](TGameState& g) {
         Bidding(3, 2)(g);
         g.Phase = PhaseHumanBid;
       },
       Player, TBidDealStep{3, 4}, ""},
      {"no bid at or below the contract", TCopy::Local, Bidding(3, 4), Player, TBidDealStep{3, 4},
       "bid: not a step the bidding offers that seat", true},
      {"a seat that passed never speaks again", TCopy::Local,
       [](TGameState& g) {
         Bidding(1, 2)(g);
         g.BidState[1] = 0;
       },
       Computer, TBidDealStep{1, BidPass}, "bid: not that seat's turn"},
      {"a peer's bid for its own seat", TCopy::HostOfTwo, Bidding(1, 0), {TActor::Peer, 2},
       TBidDealStep{1, 1}, ""},
      {"a peer's bid for another's seat", TCopy::HostOfTwo, Bidding(1, 0), Host, TBidDealStep{1, 1},
       "bid: for a seat the sender does not play"},

      // Whist decisions.
      {"a computer defender's whist", TCopy::Local, Declared(1, PhaseWhist2), Computer,
       TWhistDealStep{2, true, PhaseWhist3}, ""},
      {"a whist claiming the wrong next phase", TCopy::Local, Declared(1, PhaseWhist2), Computer,
       TWhistDealStep{2, true, PhaseReady}, "whist: the next phase does not follow from the decisions", true},
      {"the declarer does not whist", TCopy::Local, Declared(2, PhaseWhist2), Computer,
       TWhistDealStep{2, true, PhaseWhist3}, "whist: not a defender"},
      {"the player decides for a computer defender", TCopy::Local, Declared(1, PhaseWhist2), Player,
       TWhistDealStep{2, true, PhaseWhist3}, "whist: for a seat the sender does not play"},
      {"a whist out of turn", TCopy::Local, Declared(1, PhaseWhist2), Player,
       TWhistDealStep{3, true, PhaseReady}, "whist: not that seat's turn"},

      // The lone whister's open or closed play.
      {"the player whists alone and chooses", TCopy::Local, Declared(1, PhaseDarkChoice, {0, 0, 0, 1}),
       Player, TPlayChoiceDealStep{3, true}, ""},
      {"a choice the seat has not to make", TCopy::Local,
       Declared(1, PhaseDarkChoice, {0, 0, 1, 1}), Player, TPlayChoiceDealStep{3, true},
       "whist: no open or closed choice is due from that seat"},

      // The talon and the discard.
      {"the computer declarer's talon opened", TCopy::Local, Declared(1, PhaseTalonClosed), Computer,
       TOpenTalonDealStep{}, ""},
      {"the talon of a computer declarer by the player's hand", TCopy::Local,
       Declared(1, PhaseTalonClosed), Player, TOpenTalonDealStep{}, "open talon: not due from the sender"},
      {"the talon taken before it was shown", TCopy::Local, Declared(1, PhaseTalonClosed), Computer,
       TTakeTalonDealStep{}, "take talon: not due from the sender"},
      {"the computer's discard", TCopy::Local, Declared(1, PhaseDiscard), Computer,
       TDiscardDealStep{CardOf("9c"), CardOf("Tc"), false, 2}, ""},
      {"a card the declarer does not hold", TCopy::Local, Declared(1, PhaseDiscard), Computer,
       TDiscardDealStep{CardOf("9c"), CardOf("Ac"), false, 2}, "discard: a card the declarer does not hold", true},
      {"one card twice", TCopy::Local, Declared(1, PhaseDiscard), Computer,
       TDiscardDealStep{CardOf("9c"), CardOf("9c"), false, 2}, "discard: one card twice", true},
      {"a contract below the bid", TCopy::Local,
       [](TGameState& g) {
         Declared(1, PhaseDiscard)(g);
         g.Contract = 3;
       },
       Computer, TDiscardDealStep{CardOf("9c"), CardOf("Tc"), false, 2}, "discard: a contract below the bid", true},
      {"a misère named as a contract", TCopy::Local,
       [](TGameState& g) {
         Declared(1, PhaseDiscard)(g);
         g.Contract = BidMisere;
       },
       Computer, TDiscardDealStep{CardOf("9c"), CardOf("Tc"), false, 6}, "discard: a contract below the bid", true},
      {"a concession the conventions do not allow", TCopy::Local, Declared(1, PhaseDiscard), Computer,
       TDiscardDealStep{CardOf("9c"), CardOf("Tc"), true, 0}, "discard: a concession the conventions do not allow", true},
      {"the player lays away through his picks, not whole", TCopy::Local, Declared(3, PhaseDiscard),
       Player, TDiscardDealStep{CardOf("9c"), CardOf("Tc"), false, 1}, "discard: the sender is not the declarer"},
      {"a peer's discard for the declarer it plays", TCopy::HostOfThree, Declared(2, PhaseDiscard),
       Player3, TDiscardDealStep{CardOf("9c"), CardOf("Tc"), false, 1}, ""},
      {"the player's picked cards laid away", TCopy::Local, Declared(3, PhaseDiscardReady), Player,
       TLayAwayDealStep{CardOf("9c"), CardOf("Tc")}, ""},
      {"a declaration before the cards are laid away", TCopy::Local, Declared(3, PhaseDiscardReady),
       Player, TDeclareDealStep{false, 1}, "discard: no cards laid away to declare"},
      {"the player declares after laying away", TCopy::Local,
       [](TGameState& g) {
         Declared(3, PhaseDiscardReady)(g);
         g.CardsLeft[3] = 10;
       },
       Player, TDeclareDealStep{false, 4}, ""},

      // The host's steps.
      {"the local player starts the play", TCopy::Local, Declared(1, PhaseReady), Player,
       TStartPlayDealStep{}, ""},
      {"a computer never presses the buttons", TCopy::Local, Declared(1, PhaseReady), Computer,
       TStartPlayDealStep{}, "a step only the host takes"},
      {"a client does not start the play", TCopy::ClientOfThree, Declared(1, PhaseReady), Player,
       TStartPlayDealStep{}, "a step only the host takes"},
      {"the host starts it at a client", TCopy::ClientOfThree, Declared(1, PhaseReady), Host,
       TStartPlayDealStep{}, ""},
      {"the host's start at a client still waiting for the lone whister's choice",
       TCopy::ClientOfThree, Declared(1, PhaseDarkChoice, {0, 0, 1, 0}), Host, TStartPlayDealStep{}, ""},
      {"the local player cannot skip the choice", TCopy::Local,
       Declared(1, PhaseDarkChoice, {0, 0, 0, 1}), Player, TStartPlayDealStep{}, "start of play: not due"},
      {"a trick collected before it is complete", TCopy::Local, Declared(1, PhasePlay2), Player,
       TCollectTrickDealStep{}, "collect: no complete trick"},
      {"the total of a deal someone whists", TCopy::Local, Declared(1, PhaseReady), Player,
       TDealTotalDealStep{}, "total: the deal is not one nobody whists"},
  };
  const Byte netGame = NetGame;
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(c.what);
    UseCopy(c.copy);
    c.deal(GameState());
    const TGameState before = GameState();
    EXPECT_EQ(StepRefusal(ThisCopy(), c.taker, c.step), c.refusal);
    // The rule changes nothing, and a step refused for what it carries is
    // still due from that taker.
    EXPECT_EQ(GameState().Phase, before.Phase);
    EXPECT_EQ(GameState().Hands, before.Hands);
    EXPECT_EQ(StepDue(ThisCopy(), c.taker, c.step), *c.refusal == '\0' || c.carries);
  }
  ThisCopy() = TCopyState{};
  NetGame = netGame;
}

// The phase after a whist decision, worked out in one place for the copy
// that decides: the open or closed choice is its own player's to make.
TEST(StepRules, ThePhaseAfterAWhistIsTheDecidingCopys) {
  const Byte netGame = NetGame;
  UseCopy(TCopy::HostOfThree);
  Declared(3, PhaseWhist2, {0, 0, 0, 0})(GameState());  // the host's player declares
  GameState().WhistFlags[1] = 0;
  // Seat 2 (player 3) whists alone after seat 1 (player 2) passed: player
  // 3's copy asks its player to choose; a copy would take it as 14 if the
  // whister were not its own.
  EXPECT_EQ(WhistStepOf(ThisCopy(), Player3, 2, true).Next, PhaseDarkChoice);
  EXPECT_EQ(WhistStepOf(ThisCopy(), OwnTaker(TActor::Computer), 2, true).Next, PhaseReady);
  EXPECT_EQ(StepRefusal(ThisCopy(), Player3, TWhistDealStep{2, true, PhaseDarkChoice}), "");
  EXPECT_EQ(StepRefusal(ThisCopy(), Player3, TWhistDealStep{2, true, PhaseReady}),
            "whist: the next phase does not follow from the decisions");
  ThisCopy() = TCopyState{};
  NetGame = netGame;
}

// The rule judges the copy it is given, whichever copy runs: the same deal
// seen by the host of three and by a client, where seat 2 is another
// player's.
TEST(StepRules, JudgesTheCopyItIsGivenNotTheOneThatRuns) {
  const Byte netGame = NetGame;
  UseCopy(TCopy::HostOfThree);
  Declared(3, PhaseWhist2, {0, 0, 0, 0})(GameState());
  const TCopyState host = ThisCopy();
  UseCopy(TCopy::ClientOfThree);
  Declared(3, PhaseWhist2, {0, 0, 0, 0})(GameState());
  const TWhistDealStep whist{2, true, PhaseDarkChoice};
  EXPECT_EQ(StepRefusal(host, Player3, whist), "");
  EXPECT_TRUE(StepDue(host, Player3, whist));
  EXPECT_EQ(WhistStepOf(host, Player3, 2, true).Next, PhaseDarkChoice);
  EXPECT_EQ(StepRefusal(ThisCopy(), Player3, whist), "whist: for a seat the sender does not play");
  EXPECT_FALSE(StepDue(ThisCopy(), Player3, whist));
  ThisCopy() = TCopyState{};
  NetGame = netGame;
}

}  // namespace

// Who takes a seat's steps at each copy's table: the one answer that the
// main loop, the deal's buttons and the check of a peer's message share.
#include <gtest/gtest.h>

#include "rules/NetRoles.h"

namespace {

struct TSeatActorCase {
  const char* what;
  Byte netGame, netRole;
  int32_t netPeers;
  // Seats 1, 2, 3: the actor ('P' player, 'C' computer, 'N' a peer) and
  // the sender.
  const char* actors;
  Byte senders[3];
};

const TSeatActorCase kSeatActorCases[] = {
    {"local game", 0, 0, -1, "CCP", {1, 1, 1}},
    {"host with one client", 1, 1, 0, "NCP", {2, 1, 1}},
    {"host with two clients", 1, 1, 1, "NNP", {2, 3, 1}},
    {"player 2 beside the host alone", 1, 2, 0, "NNP", {1, 1, 2}},
    {"player 2 of three", 1, 2, 1, "NNP", {3, 1, 2}},
    {"player 3", 1, 3, 1, "NNP", {1, 2, 3}},
};

TEST(SeatActor, EachCopyKnowsWhoTakesEverySeatsSteps) {
  const Byte netGame = NetGame, netRole = NetRole();
  const int32_t netPeers = NetPeers();
  for (const TSeatActorCase& c : kSeatActorCases) {
    NetGame = c.netGame;
    NetRole() = c.netRole;
    NetPeers() = c.netPeers;
    for (Byte seat = 1; seat <= 3; ++seat) {
      const TSeatActor a = WhoActsFor(seat);
      const char actor = a.Actor == TActor::Player ? 'P' : a.Actor == TActor::Computer ? 'C' : 'N';
      EXPECT_EQ(actor, c.actors[seat - 1]) << c.what << ", seat " << int{seat};
      EXPECT_EQ(a.Sender, c.senders[seat - 1]) << c.what << ", seat " << int{seat};
    }
  }
  NetGame = netGame;
  NetRole() = netRole;
  NetPeers() = netPeers;
}

// Whose hand decides a seat's card: the seat's own, the whister's for the
// passer's hand played open, and in a misère or a checked ten with help
// either defender's.
struct TCardHandsCase {
  const char* what;
  Byte declarer;
  TBidCode contract;
  Byte whist1, whist2, whist3;
  bool dark;
  Byte tenChecked, help;
  Byte seat;
  Byte decider, also;
};

const TCardHandsCase kCardHandsCases[] = {
    {"all-pass: each his own", 0, 0, 0, 0, 0, false, 0, 2, 2, 2, 0},
    {"the declarer's own hand", 1, 6, 0, 1, 0, false, 0, 2, 1, 1, 0},
    {"the passer's hand played open by the whister", 1, 6, 0, 1, 0, false, 0, 2, 3, 2, 0},
    {"the whister's own hand", 1, 6, 0, 1, 0, false, 0, 2, 2, 2, 0},
    {"the passer's hand against declarer 3", 3, 6, 0, 1, 0, false, 0, 2, 1, 2, 0},
    {"closed play: the passer plays his own", 1, 6, 0, 1, 0, true, 0, 2, 3, 3, 0},
    {"both whist: each his own", 2, 6, 1, 0, 1, false, 0, 2, 1, 1, 0},
    {"misère, each his own", 1, BidMisere, 0, 0, 0, false, 0, 2, 2, 2, 0},
    {"misère with help: either defender", 1, BidMisere, 0, 0, 0, false, 0, 0, 2, 2, 3},
    {"misère with the computer's help", 2, BidMisere, 0, 0, 0, false, 0, 1, 3, 3, 1},
    {"checked ten with help", 1, 22, 0, 1, 0, false, 1, 0, 3, 3, 2},
    {"checked ten, each his own", 1, 22, 0, 1, 0, false, 1, 2, 3, 3, 0},
    {"ten not checked: the whister plays open", 1, 22, 0, 1, 0, false, 0, 0, 3, 2, 0},
};

TEST(SeatActor, TheRuleOfWhoseHandDecidesACard) {
  for (const TCardHandsCase& c : kCardHandsCases) {
    TGameState g;
    g.Declarer = c.declarer;
    g.Contract = c.contract;
    g.WhistFlags = {0, c.whist1, c.whist2, c.whist3};
    g.DarkWhist = c.dark;
    const TCardHands h = CardHandsOf(g, c.seat, c.tenChecked, c.help);
    EXPECT_EQ(h.Seat, c.decider) << c.what;
    EXPECT_EQ(h.Also, c.also) << c.what;
  }
}

// The host with one client: its computer seat 2 plays the client's passed
// hand open when it whists alone against the host's player, and only the
// client's copy's card counts for the client's own hand otherwise.
TEST(SeatActor, TheHostsComputerPlaysThePassersOpenHand) {
  const Byte netGame = NetGame, netRole = NetRole();
  const int32_t netPeers = NetPeers();
  const TGameState saved = GameState();
  NetGame = 1;
  NetRole() = 1;
  NetPeers() = 0;
  GameState() = TGameState{};
  GameState().Declarer = 3;
  GameState().Contract = 6;
  GameState().WhistFlags = {0, 0, 1, 0};
  EXPECT_EQ(WhoPlaysCardOf(1).First.Actor, TActor::Computer);
  EXPECT_TRUE(MayPlayCardOf(1, 1));
  EXPECT_FALSE(MayPlayCardOf(2, 1));
  GameState().DarkWhist = true;
  EXPECT_EQ(WhoPlaysCardOf(1).First.Actor, TActor::Peer);
  EXPECT_TRUE(MayPlayCardOf(2, 1));
  EXPECT_FALSE(MayPlayCardOf(1, 1));
  GameState() = saved;
  NetGame = netGame;
  NetRole() = netRole;
  NetPeers() = netPeers;
}

}  // namespace

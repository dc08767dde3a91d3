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
  const Byte netGame = NetGame, netRole = NetRole;
  const int32_t netPeers = NetPeers;
  for (const TSeatActorCase& c : kSeatActorCases) {
    NetGame = c.netGame;
    NetRole = c.netRole;
    NetPeers = c.netPeers;
    for (Byte seat = 1; seat <= 3; ++seat) {
      const TSeatActor a = WhoActsFor(seat);
      const char actor = a.Actor == TActor::Player ? 'P' : a.Actor == TActor::Computer ? 'C' : 'N';
      EXPECT_EQ(actor, c.actors[seat - 1]) << c.what << ", seat " << int{seat};
      EXPECT_EQ(a.Sender, c.senders[seat - 1]) << c.what << ", seat " << int{seat};
    }
  }
  NetGame = netGame;
  NetRole = netRole;
  NetPeers = netPeers;
}

}  // namespace

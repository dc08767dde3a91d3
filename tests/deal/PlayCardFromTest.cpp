// The one way a card comes to the table, from each source: the turn and the
// rule of following suit checked once, the peers told of a card chosen
// here, and the action button given its press after the third card where
// this copy collects the trick.
#include "deal/DealStep.h"
#include "deal/TrickPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/GameMessages.h"
#include "protocol/PeerSend.h"
#include "tests/deal/DealWorld.h"
#include "tests/protocol/RecordingTransport.h"

namespace {

class CardFromAnySource : public DealWorld {
 protected:
  // Seat 3 is the player's, seats 1 and 2 the computer's. seat is to play
  // the third card of a trick in hearts (trumps spades), the two before it
  // having played; its hand holds a heart, a spade and a club (places 1..3).
  static void ThirdCardDueFrom(Byte seat) {
    GameState().GameOn = true;
    GameState().StartState = 2;
    GameState().Contract = 1;  // six spades
    GameState().TrumpSuit = SuitSpades;
    const Byte leader = NextSeat(seat);
    SetHand(leader, "7h 8c 9c");
    SetHand(NextSeat(leader), "8h 9d Td");
    SetHand(seat, "9h 7s Tc");
    GameState().Leader = leader;
    GameState().Phase = PhasePlay(leader);
    ASSERT_EQ(PlayCardFrom(PeerOf(leader), leader, 1), TCardVerdict::Played);
    ASSERT_EQ(PlayCardFrom(PeerOf(NextSeat(leader)), NextSeat(leader), 1), TCardVerdict::Played);
  }
};

TEST_F(CardFromAnySource, TurnAndRuleCheckedOnce) {
  struct Case {
    const char* what;
    TStepSource source;
    Byte due;     // the seat whose card is due
    Byte seat;    // the seat offered
    Byte entry;
    TCardVerdict verdict;
  };
  const Case cases[] = {
      {"the player's card", TStepSource::Player, 3, 3, 1, TCardVerdict::Played},
      {"the computer's card", TStepSource::Computer, 2, 2, 1, TCardVerdict::Played},
      {"a peer's card", TStepSource::Peer, 1, 1, 1, TCardVerdict::Played},
      {"the player on a computer seat", TStepSource::Player, 2, 2, 1, TCardVerdict::NotTheirTurn},
      {"the computer on the player's seat", TStepSource::Computer, 3, 3, 1,
       TCardVerdict::NotTheirTurn},
      {"another seat's turn", TStepSource::Player, 1, 3, 1, TCardVerdict::NotTheirTurn},
      {"a peer out of turn", TStepSource::Peer, 1, 2, 1, TCardVerdict::NotTheirTurn},
      {"no seat", TStepSource::Peer, 1, 0, 1, TCardVerdict::NotTheirTurn},
      {"an empty place", TStepSource::Player, 3, 3, 4, TCardVerdict::NoCard},
      {"no place of a hand", TStepSource::Peer, 1, 1, 11, TCardVerdict::NoCard},
      {"place 0", TStepSource::Computer, 2, 2, 0, TCardVerdict::NoCard},
      {"a trump while holding the led suit", TStepSource::Player, 3, 3, 2,
       TCardVerdict::NotFollowing},
      {"a club while holding the led suit", TStepSource::Computer, 2, 2, 3,
       TCardVerdict::NotFollowing},
      {"a peer's card that does not follow", TStepSource::Peer, 1, 1, 3,
       TCardVerdict::NotFollowing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    ThirdCardDueFrom(c.due);
    const TGameState before = GameState();
    Port.Calls.clear();
    EXPECT_EQ(CardVerdict(ThisCopy(), TakerOf(c.source, c.seat), c.seat, c.entry), c.verdict);
    EXPECT_TRUE(Port.Calls.empty());
    EXPECT_EQ(PlayCardFrom(TakerOf(c.source, c.seat), c.seat, c.entry), c.verdict);
    if (c.verdict != TCardVerdict::Played) {
      EXPECT_TRUE(Port.Calls.empty());
      EXPECT_EQ(GameState().Phase, before.Phase);
      EXPECT_EQ(GameState().Hands, before.Hands);
      EXPECT_EQ(GameState().Table, before.Table);
      continue;
    }
    const TStr2 card = before.Hands[c.seat][c.entry];
    EXPECT_FALSE(CardIn12(GameState().Hands[c.seat], card));
    EXPECT_EQ(GameState().CardsLeft[c.seat], before.CardsLeft[c.seat] - 1);
    EXPECT_EQ(GameState().Table[3], card);
    EXPECT_EQ(GameState().Phase, PhaseTrickDone);
    // Dark while the card goes to the table, then lit to collect the trick.
    EXPECT_EQ(Port.Matching("Enabled 7"), (std::vector<std::string>{"Enabled 7 off", "Enabled 7 on"}));
  }
}

// Who is told of the card and who may collect the trick, by this copy's
// role and the card's source.
TEST_F(CardFromAnySource, PeersToldAndTheTrickCollectedByRole) {
  struct Case {
    const char* what;
    int32_t netGame, netRole, netPeers;
    TStepSource source;
    Byte seat;
    const char* sent;  // where the card message went, "" nowhere
    bool collects;     // the action button gets its press
  };
  const Case cases[] = {
      {"local, the player", 0, 0, -1, TStepSource::Player, 3, "", true},
      {"local, the computer", 0, 0, -1, TStepSource::Computer, 2, "", true},
      {"host, the player", 1, 1, 0, TStepSource::Player, 3, "0", true},
      {"host, its computer seat", 1, 1, 0, TStepSource::Computer, 2, "0", true},
      {"host, a client's card", 1, 1, 0, TStepSource::Peer, 1, "", true},
      {"client, the player", 1, 2, 0, TStepSource::Player, 3, "host", false},
      {"client, the host's card", 1, 2, 0, TStepSource::Peer, 1, "", false},
  };
  RecordingTransport transport;
  SetPeerTransport(&transport);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    NetGame = c.netGame;
    NetRole() = c.netRole;
    NetPeers() = c.netPeers;
    ThirdCardDueFrom(c.seat);
    transport.Sent.clear();
    Port.Calls.clear();
    ASSERT_EQ(PlayCardFrom(TakerOf(c.source, c.seat), c.seat, 1), TCardVerdict::Played);
    std::vector<std::string> expected;
    if (*c.sent)
      expected.push_back(std::string(c.sent) + ":" + CardMessage(1, static_cast<Byte>(NetRole())));
    EXPECT_EQ(transport.Sent, expected);
    EXPECT_EQ(Port.Has("Enabled 7 on"), c.collects);
  }
}

}  // namespace

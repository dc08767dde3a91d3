#include "protocol/PeerReceive.h"

#include <gtest/gtest.h>

#include "base/Random.h"
#include "files/Settings.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/StartPlay.h"
#include "deal/TrickPlay.h"
#include "players/ComputerBid.h"
#include "protocol/ChatMessages.h"
#include "protocol/DealMessage.h"
#include "protocol/GameMessages.h"
#include "protocol/JoinMessages.h"
#include "protocol/MessageReader.h"
#include "protocol/PeerSend.h"
#include "rules/NetRoles.h"
#include "tests/deal/DealWorld.h"
#include "tests/protocol/PeerReads.h"
#include "tests/protocol/RecordingTransport.h"

namespace {

// The deck in card-number order, as a host would send it.
TDealMessage NumberedOrderedDeal(int32_t number) {
  TDealMessage d;
  for (int k = 1; k <= 32; ++k) {
    d.Deck[k] = TStr2(RankChars[(k - 1) / 4 + 1], SuitChars[(k - 1) % 4 + 1]);
    d.DeckValues[k] = static_cast<Byte>((k - 1) / 4 + 1);
  }
  d.DealNumber = number;
  ApplyDefaultConventions(d.Conventions);
  return d;
}

class Network : public DealWorld {
 protected:
  RecordingTransport Transport;

  void SetUp() override {
    DealWorld::SetUp();
    SetPeerTransport(&Transport);
    NetGame = 1;
    LangIndex = 0;
  }

  // A client copy with the host's deal number.
  void ClientWithDeal(Byte player, int32_t number, int32_t peers) {
    NetRole() = player;
    NetPeers() = peers;
    GameState().StartState = 2;
    ASSERT_EQ(ApplyDealMessage(BuildDealMessage(NumberedOrderedDeal(number))), "");
  }

  // A host copy with its deal on the table and the bidding begun.
  void HostWithDeal(int32_t peers) {
    NetRole() = 1;
    NetPeers() = peers;
    SeedRandom(4);
    NewDeal(false);
    GameState().StartState = 2;
    Transport.Sent.clear();
  }
};

TEST_F(Network, DealMessageLaysOutTheDeck) {
  MisereTenHelp = 0;  // the player's own choice
  ClientWithDeal(3, 1, 1);
  const TGameState& g = GameState();
  // Player 3 holds cards 11-20, player 2's cards 1-10 are at seat 2, the
  // host's 21-30 at seat 1; each hand in display order.
  auto holds = [&](Byte seat, int from) {
    for (int k = from; k < from + 10; ++k)
      if (!CardIn12(g.Hands[seat], NumberedOrderedDeal(1).Deck[k])) return false;
    return true;
  };
  EXPECT_TRUE(holds(3, 11));
  EXPECT_TRUE(holds(2, 1));
  EXPECT_TRUE(holds(1, 21));
  EXPECT_EQ(g.NetDealNumber, 1);
  EXPECT_EQ(g.Leader, 2);  // deal 1: player 2 is the first hand, seat 2 at player 3
  EXPECT_EQ(g.Phase, 2);
  EXPECT_EQ(g.Deck[31], NumberedOrderedDeal(1).Deck[31]);
  // The host's choice holds for the series; the player's own stays, and
  // with it the settings file.
  EXPECT_EQ(NetMisereTenHelp(), 2);
  EXPECT_EQ(MisereTenHelpInForce(), 2);
  EXPECT_EQ(MisereTenHelp, 0);
  EXPECT_EQ(SettingsFileLines()[8][0], '0');
  // A deal that claims other help is refused and changes nothing: with it
  // two copies could play one defender's card for one turn.
  for (Byte help : {Byte{0}, Byte{1}}) {
    TDealMessage helped = NumberedOrderedDeal(2);
    helped.MisereTenHelp = help;
    EXPECT_NE(ApplyDealMessage(BuildDealMessage(helped)), "") << int(help);
    EXPECT_EQ(g.NetDealNumber, 1);
    EXPECT_EQ(MisereTenHelpInForce(), 2);
  }

  // A damaged deal message changes nothing.
  const TCardList before = g.Hands[3];
  AnsiText bad = BuildDealMessage(NumberedOrderedDeal(2));
  bad[3] = bad[1];  // card 2 = card 1
  bad[4] = bad[2];
  EXPECT_NE(ApplyDealMessage(bad), "");
  EXPECT_EQ(g.Hands[3], before);
  EXPECT_EQ(g.NetDealNumber, 1);
}

TEST_F(Network, BidsAreRotatedIntoThisTable) {
  // At player 2 with the host's computer seat: deal 2 opens with player 3,
  // the host's seat 2, which is seat 1 here.
  ClientWithDeal(2, 2, 0);
  ASSERT_EQ(GameState().Phase, 1);
  EXPECT_EQ(ApplyGameMessage(BidMessage(2, true, 1, 3, 1), 0), "");
  EXPECT_TRUE(Port.Has("ShowSayBubble 1 b I play 6 spades"));
  EXPECT_EQ(GameState().BidState[1], 2);
  EXPECT_EQ(GameState().Phase, 2);  // the host's own turn: seat 2 here
  EXPECT_EQ(ApplyGameMessage(BidMessage(3, true, 2, 1, 1), 0), "");  // next: player 2
  EXPECT_TRUE(Port.Has("ShowSayBubble 2 b I play 6 clubs"));
  EXPECT_EQ(GameState().Phase, 3);
  EXPECT_EQ(GameState().StartState, 2);
  EXPECT_TRUE(Port.Has("Timer on"));
}

TEST_F(Network, HostTurnsAndRelays) {
  HostWithDeal(1);  // two clients; deal 1 opens with player 2, seat 1 here
  ASSERT_EQ(GameState().Phase, 1);
  const AnsiText fromTwo = BidMessage(3, true, 1, 1, 2);  // next: player 3 (player 2's seat 1)
  EXPECT_EQ(ApplyGameMessage(fromTwo, 0), "");
  EXPECT_EQ(GameState().Phase, 2);
  EXPECT_EQ(Transport.Sent, std::vector<std::string>{"1:" + fromTwo});
  Transport.Sent.clear();
  const AnsiText fromThree = BidMessage(3, false, 1, 1, 3);  // next: player 1 (its seat 1)
  EXPECT_EQ(ApplyGameMessage(fromThree, 1), "");
  EXPECT_EQ(GameState().Phase, 3);
  EXPECT_EQ(Transport.Sent, std::vector<std::string>{"0:" + fromThree});
  EXPECT_EQ(GameState().BidState[2], 0);

  // The same message again is out of turn: rejected, not relayed.
  Transport.Sent.clear();
  const TGameState before = GameState();
  EXPECT_NE(ApplyGameMessage(fromThree, 1), "");
  EXPECT_TRUE(Transport.Sent.empty());
  EXPECT_EQ(GameState().Phase, before.Phase);
  // A sender on the wrong connection is rejected too.
  GameState().Phase = 2;
  EXPECT_NE(ApplyGameMessage(BidMessage(3, false, 1, 1, 3), 0), "");
}

// The host's computer seat bids by limits the host works out again at every
// bid it receives: the first bid of a deal may come from a client before
// the host has taken any step of its own.
TEST_F(Network, AReceivedBidGivesTheHostsComputerSeatItsLimits) {
  HostWithDeal(0);  // one client: seat 2 is the computer; deal 1 opens with player 2
  ASSERT_EQ(GameState().Phase, 1);
  SetHand(2, "As Ks Qs Js Ts Ah Kh Ad Kd Ac");
  GameState().BidLimit1 = 0;
  GameState().BidLimit2 = 0;
  // Player 2 passes; next is its seat 1, the host's computer seat.
  ASSERT_EQ(ApplyGameMessage(BidMessage(3, false, 0, 1, 2), 0), "");
  ASSERT_EQ(GameState().Phase, 2);
  bool extreme = false;
  EXPECT_EQ(GameState().BidLimit2, ChooseBid(GameState().Hands[2], extreme));
  EXPECT_EQ(GameState().BidLimit1, ChooseBid(GameState().Hands[1], extreme));
  ASSERT_GT(GameState().BidLimit2, 0);
  // So the computer seat bids on its turn, and its clients hear it.
  Transport.Sent.clear();
  ComputerBidTurn(2);
  ASSERT_EQ(Transport.Sent.size(), 1u);
  const auto sent = ParseGameMessage(Transport.Sent[0].substr(2));
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent.Value->Yes);
  EXPECT_EQ(GameState().BidState[2], 2);
}

// A bid no copy of ours would offer in the state on the table is refused
// as any other bad message (the transport then drops its sender), and
// changes nothing: a jump while jumps are banned, misère after a numbered
// bid, a "bid" of the contract standing, a jump from the host's computer
// seat. Beside each, the bid our copy does offer is taken.
TEST_F(Network, ABidOurOwnCopyNeverOffersIsRefused) {
  TPeerReads receiver;
  auto refused = [&](int connection, const AnsiText& bid) {
    const TGameState before = GameState();
    Transport.Sent.clear();
    const auto r = receiver.Receive(connection, bid);
    EXPECT_EQ(r.Applied, 0);
    EXPECT_EQ(r.Rejected.size(), 1u);
    EXPECT_TRUE(Transport.Sent.empty());  // never passed on
    EXPECT_EQ(GameState().Contract, before.Contract);
    EXPECT_EQ(GameState().Phase, before.Phase);
    EXPECT_EQ(GameState().BidState, before.BidState);
  };
  auto taken = [&](int connection, const AnsiText& bid) {
    const auto r = receiver.Receive(connection, bid);
    EXPECT_EQ(r.Applied, 1);
    EXPECT_TRUE(r.Rejected.empty());
  };

  // Three players, jumps banned; deal 1 opens with player 2, who opens six
  // clubs, a jump; six spades is its one numbered bid.
  Conv().JumpsAllowed = 0;
  HostWithDeal(1);
  ASSERT_EQ(GameState().Phase, 1);
  refused(0, BidMessage(3, true, 2, 1, 2));
  taken(0, BidMessage(3, true, 1, 1, 2));
  // Player 3 six clubs, the host passes: player 2 again, who has bid.
  taken(1, BidMessage(3, true, 2, 1, 3));
  ASSERT_EQ(GameState().Phase, 3);
  TakeDealStep(TStepSource::Player, TBidDealStep{3, BidPass});
  ASSERT_EQ(GameState().Phase, 1);
  refused(0, BidMessage(3, true, BidMisere, 1, 2));  // misère after a numbered bid
  refused(0, BidMessage(3, true, 2, 1, 2));          // the contract standing
  taken(0, BidMessage(3, true, 3, 1, 2));
  EXPECT_EQ(GameState().Contract, 3);

  // A client of a host with one client, jumps allowed: deal 2 opens with
  // the host's computer seat (seat digit 2), which never jumps.
  GameState() = TGameState{};
  receiver.Reset();
  Conv().JumpsAllowed = 1;
  TDealMessage deal = NumberedOrderedDeal(2);
  deal.Conventions.JumpsAllowed = 1;
  NetRole() = 2;
  NetPeers() = 0;
  ASSERT_EQ(ApplyDealMessage(BuildDealMessage(deal)), "");
  ASSERT_EQ(GameState().Phase, 1);
  refused(0, BidMessage(2, true, 2, 3, 1));
  refused(0, BidMessage(2, true, 20, 3, 1));
  taken(0, BidMessage(2, true, 1, 3, 1));
  // The host's own player, bidding through the dialog, may jump.
  ASSERT_EQ(GameState().Phase, 2);
  taken(0, BidMessage(3, true, 20, 1, 1));
  EXPECT_EQ(GameState().Contract, 20);
}

TEST_F(Network, AllPassEndsTheBidding) {
  HostWithDeal(1);
  GameState().Phase = 2;
  GameState().BidState = {0, 0, 1, 0};
  Port.Calls.clear();
  EXPECT_EQ(ApplyGameMessage(BidMessage(3, false, 0, 14, 3), 1), "");
  EXPECT_EQ(GameState().Phase, PhaseReady);
  EXPECT_EQ(GameState().Declarer, 0);
  EXPECT_TRUE(Port.Has("Caption 7 To play Raspasi"));
  EXPECT_TRUE(Port.Matching("DrawPlayerTablo").empty());
  EXPECT_TRUE(Port.Has("Enabled 7 on"));  // the host starts the all-pass deal
}

TEST_F(Network, WhistAndCards) {
  ClientWithDeal(2, 3, 1);  // deal 3 opens with the host: seat 2 here
  GameState().Declarer = 2;
  GameState().Contract = 6;
  GameState().TrumpSuit = BidTrump(6);
  // This copy's player (seat 3, after the declarer) passed; player 3
  // (seat 1 here) whists alone and chooses open or closed play on his copy.
  Conv().DarkWhistAllowed = 1;
  GameState().WhistFlags = {0, 0, 0, 0};
  GameState().Phase = PhaseWhist1;
  // Any other next phase does not follow from the two decisions.
  for (Byte wrong : {Byte{14}, Byte{15}, Byte{13}})
    EXPECT_NE(ApplyGameMessage(WhistMessage(3, true, wrong, 3), 0), "");
  EXPECT_EQ(ApplyGameMessage(WhistMessage(3, true, 8, 3), 0), "");
  EXPECT_EQ(GameState().Phase, PhaseDarkChoice);  // phase 8 travels as it is
  EXPECT_EQ(GameState().WhistFlags[1], 1);

  GameState().Phase = PhasePlay2;
  GameState().TrickPos = 1;
  const TStr2 card = GameState().Hands[2][4];
  EXPECT_EQ(ApplyGameMessage(CardMessage(4, 1), 0), "");
  EXPECT_EQ(GameState().Table[1], card);
  EXPECT_EQ(GameState().Phase, PhasePlay3);

  // Seat 3 here is the player's own: a card for it that does not follow
  // suit is rejected before anything moves.
  GameState().Phase = PhasePlay1;
  Byte wrong = 0;
  for (Byte e = 1; e <= 10 && wrong == 0; ++e)
    if (IsPlayForbidden(ThisCopy(), 1, e)) wrong = e;
  if (wrong != 0) {
    const TCardList hand = GameState().Hands[1];
    EXPECT_EQ(ApplyGameMessage(CardMessage(wrong, 3), 0), "card: does not follow suit");
    EXPECT_EQ(GameState().Hands[1], hand);
    EXPECT_EQ(GameState().TrickPos, 2);
  }
  // Steps only the host takes do not come from a client.
  GameState().Phase = PhaseTrickDone;
  EXPECT_NE(ApplyGameMessage(CollectTrickMessage(3), 0), "");
}

// The lone whister chooses on his own copy; the others learn the choice
// and start the play with the same hands open or closed.
TEST_F(Network, LoneWhistersChoiceReachesThePeers) {
  struct Case {
    const char* what;
    bool closed;
    bool open;  // the hands at the start of play
  };
  const Case cases[] = {{"in dark", true, false}, {"in bright", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    Conv().DarkWhistAllowed = 1;
    HostWithDeal(1);
    // The host's player declares; player 3 (seat 2 here) whists alone
    // after player 2 (seat 1 here) passed.
    GameState().Declarer = 3;
    GameState().Contract = 6;
    GameState().TrumpSuit = BidTrump(6);
    GameState().Leader = 1;
    GameState().WhistFlags = {0, 0, 0, 0};
    GameState().Phase = PhaseWhist2;
    ASSERT_EQ(ApplyGameMessage(WhistMessage(3, true, 8, 3), 1), "");
    EXPECT_EQ(GameState().Phase, PhaseDarkChoice);
    // Only the lone whister's copy may send the choice.
    EXPECT_NE(ApplyGameMessage(WhistPlayMessage(c.closed, 2), 0), "");
    Transport.Sent.clear();
    Port.Calls.clear();
    ASSERT_EQ(ApplyGameMessage(WhistPlayMessage(c.closed, 3), 1), "");
    EXPECT_EQ(GameState().Phase, PhaseReady);
    EXPECT_EQ(GameState().DarkWhist, c.closed);
    EXPECT_TRUE(Port.Has(std::string("ShowSayBubble 2 b Whist, ") + (c.closed ? "in dark" : "in bright")));
    EXPECT_EQ(Port.Matching("Enabled 7").back(), "Enabled 7 on");  // the host starts the play
    // The host relays it to the other client unchanged.
    EXPECT_EQ(Transport.Sent, (std::vector<std::string>{"0:" + WhistPlayMessage(c.closed, 3)}));
    // A second choice is not due any more.
    EXPECT_NE(ApplyGameMessage(WhistPlayMessage(!c.closed, 3), 1), "");
    EXPECT_EQ(GameState().DarkWhist, c.closed);
    StartPlay();
    EXPECT_EQ(GameState().HandsOpen, c.open);
  }
}

TEST_F(Network, DiscardAndConcession) {
  ClientWithDeal(2, 3, 1);
  Conv().WithoutThreeAllowed = 1;
  GameState().Declarer = 1;
  GameState().Contract = 3;
  GameState().Phase = PhaseTalonOpen;
  EXPECT_EQ(ApplyGameMessage(TakeTalonMessage(3), 0), "");
  ASSERT_EQ(GameState().Phase, PhaseDiscard);
  ASSERT_EQ(GameState().CardsLeft[1], 12);
  const TStr2 first = GameState().Hands[1][1];
  const TStr2 second = GameState().Hands[1][2];

  // A card the declarer does not hold: rejected whole.
  EXPECT_NE(ApplyGameMessage(DiscardMessage(first, GameState().Hands[3][1], 3, 3), 0), "");
  EXPECT_EQ(GameState().CardsLeft[1], 12);
  // A contract below the bid: rejected.
  EXPECT_NE(ApplyGameMessage(DiscardMessage(first, second, 2, 3), 0), "");

  EXPECT_EQ(ApplyGameMessage(DiscardMessage(first, second, DiscardGaveUp, 3), 0), "");
  EXPECT_EQ(GameState().Contract, 3);
  EXPECT_EQ(DealResult().WithoutThree, 1);
  EXPECT_EQ(GameState().Phase, PhaseDealOver);
  EXPECT_EQ(GameState().CardsLeft[1], 10);
  EXPECT_TRUE(Port.Has("ShowSayBubble 1 r Without 3"));
  EXPECT_TRUE(Port.Has("DrawHand 1 faces"));
  EXPECT_TRUE(Port.Has("DrawHand 2 faces"));
}

TEST_F(Network, ReceiveCutsReadsAndReports) {
  HostWithDeal(1);
  TPeerReads receiver;
  const AnsiText bid = BidMessage(3, true, 1, 1, 2);
  auto r = receiver.Receive(0, bid.substr(0, 7));
  EXPECT_EQ(r.Applied, 0);
  r = receiver.Receive(0, bid.substr(7) + "s2ok");
  EXPECT_EQ(r.Applied, 2);  // the bid, then the chat text
  EXPECT_TRUE(r.Rejected.empty());
  EXPECT_EQ(GameState().Phase, 2);
  EXPECT_TRUE(Port.Has("AddMessageLine 2 sok"));
  EXPECT_EQ(Transport.Sent, (std::vector<std::string>{"1:" + bid, "1:s2ok"}));

  // The abort and a join are the network game's own; the garbage behind
  // them is the one fault.
  r = receiver.Receive(1, "abort" + JoinRequest(31, "Bob") + "garbage");
  EXPECT_EQ(r.Applied, 0);
  ASSERT_EQ(r.Notices.size(), 2u);
  EXPECT_EQ(r.Notices[0].Kind, TNetKind::Abort);
  EXPECT_EQ(r.Notices[1].Kind, TNetKind::JoinRequest);
  EXPECT_EQ(r.Rejected.size(), 1u);
  r = receiver.Receive(1, BuildDealMessage(NumberedOrderedDeal(5)));
  EXPECT_EQ(r.Rejected.size(), 1u);  // a client deals nothing
  // Handed to the applying, a notice is refused and changes nothing.
  TReceiveResult notice;
  ApplyMessage(1, {TNetKind::Abort, AbortMessage}, notice);
  EXPECT_EQ(notice.Applied, 0);
  EXPECT_EQ(notice.Rejected.size(), 1u);
  EXPECT_EQ(GameState().Phase, 2);
}

TEST_F(Network, ChatRelayAtTheHost) {
  HostWithDeal(0);  // one client
  EXPECT_EQ(ApplyChatMessage("s2hello", 0), "");
  EXPECT_TRUE(Transport.Sent.empty());
  EXPECT_TRUE(Port.Has("Sound WToMenK"));
  EXPECT_NE(ApplyChatMessage("s3hello", 0), "");  // writer and connection disagree
  EXPECT_NE(ApplyChatMessage("s3hello", 1), "");  // no second client has joined
  NetPeers() = 1;
  EXPECT_EQ(ApplyChatMessage("s3hey", 1), "");
  // Passed on as the host's own texts go out: nothing in it begins a message.
  EXPECT_EQ(Transport.Sent, std::vector<std::string>{"0:s3Hey"});
  EXPECT_TRUE(Port.Has("AddMessageLine 3 shey"));  // shown as it was typed
  // A long text with control characters: shown and passed on cut to
  // fifteen characters without them, never longer than it came.
  Transport.Sent.clear();
  EXPECT_EQ(ApplyChatMessage("s3a\x07" "bcdefghijklmnopqrstuvwxyz", 1), "");
  EXPECT_EQ(Transport.Sent, std::vector<std::string>{"0:s3aBcdefgHijklmno"});
  EXPECT_TRUE(Port.Has("AddMessageLine 3 sabcdefghijklmno"));
}

// A text of control characters only is empty once cleaned: nothing is
// shown, and the host passes nothing on (the other client would read "s3"
// alone, which holds nothing back, but says nothing either).
TEST_F(Network, AnEmptyTextIsNeitherShownNorPassedOn) {
  HostWithDeal(1);
  for (const AnsiText& said : {AnsiText("s3"), AnsiText("s3\x01\x02"), AnsiText("s3\t\x7f\r\n")}) {
    SCOPED_TRACE(said);
    EXPECT_EQ(ApplyChatMessage(said, 1), "");
    EXPECT_TRUE(Transport.Sent.empty());
    EXPECT_TRUE(Port.Matching("AddMessageLine").empty());
    EXPECT_FALSE(Port.Has("Sound WToMenK"));
  }
  // A client's reader: "s3" alone, then the abort in the next read.
  NetRole() = 2;
  TPeerReads receiver;
  auto r = receiver.Receive(0, "s3");
  EXPECT_EQ(r.Applied, 0);
  r = receiver.Receive(0, AbortMessage);
  ASSERT_EQ(r.Notices.size(), 1u);
  EXPECT_EQ(r.Notices[0].Kind, TNetKind::Abort);
  EXPECT_TRUE(Port.Matching("AddMessageLine").empty());
}

// On a client a text comes from the host: written there, or by the other
// client when three copies play; never by this copy or a player who is not
// in the game.
TEST_F(Network, ChatWritersAtAClient) {
  ClientWithDeal(2, 1, 0);
  EXPECT_EQ(ApplyChatMessage("s1hello", 0), "");
  EXPECT_NE(ApplyChatMessage("s2hello", 0), "");  // this copy's own
  EXPECT_NE(ApplyChatMessage("s3hello", 0), "");  // no player 3 yet
  NetPeers() = 1;
  EXPECT_EQ(ApplyChatMessage("s3hello", 0), "");
  EXPECT_TRUE(Transport.Sent.empty());  // a client passes nothing on
}

}  // namespace

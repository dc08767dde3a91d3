/*
 * Drives the deal's phase machine through single scenarios using its three entry points,
 * ActionButtonClick, SecondButtonClick and DealTimerTick, then checks the phase, the port calls
 * recorded by DealWorld and any messages sent. Each test writes its starting state straight into
 * GameState and Conv, then presses or ticks in turn. The fixture's WeakDefenders gives seats 1 and
 * 2 fixed hands. The network cases install a RecordingTransport and set NetGame and NetRole so
 * that outgoing messages can be compared as exact strings.
 */
#include "deal/PhaseMachine.h"

#include <gtest/gtest.h>

#include "protocol/PeerSend.h"
#include "tests/deal/DealWorld.h"
#include "tests/protocol/RecordingTransport.h"

namespace {

class PhaseMachine : public DealWorld {
 protected:
  // Hands no defender whists against.
  void WeakDefenders() {
    SetHand(1, "7h 8h 7d 8d 7c 8c 9c 7s 8s 9h");
    SetHand(2, "9d Td 9s Ts Jh Jd Jc Js Qh Qd");
  }
};

TEST_F(PhaseMachine, PlayerSpeaksFirstAndPassesAboveTen) {
  SetHand(1, "7h 8h 7d 8d 7c 8c 9c 7s 8s 9h");
  SetHand(2, "9d Td 9s Ts Jh Jd Jc Js Qh Qd");
  GameState().GameOn = true;
  GameState().StartState = 1;
  GameState().Leader = 3;  // the first hand
  GameState().Phase = PhaseBid3;
  GameState().BidState = {0, 1, 1, 1};
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);  // "To Begin"
  // Dark through the bidding, which the timer and the player's dialog take on.
  EXPECT_EQ(Port.Matching("Enabled 7").back(), "Enabled 7 off");
  EXPECT_EQ(GameState().StartState, 2);
  EXPECT_TRUE(Port.Has("Timer on"));
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Nothing);  // "Ok" during the bidding

  // Nothing is left to bid above ten without trumps: the player passes unasked.
  GameState().Contract = 26;
  // With seat 2's bid state at 2 and the contract at 26, the tick bids for the player without
  // asking: no bidding dialog is recorded and BidState[3] drops to 0.
  GameState().BidState = {0, 1, 2, 1};
  RecordingTransport transport;
  SetPeerTransport(&transport);
  // As a client (NetRole 2), the unasked pass is sent exactly once, addressed to the host.
  NetGame = 1;
  NetRole() = 2;
  EXPECT_TRUE(DealTimerTick());
  EXPECT_TRUE(Port.Matching("ShowBiddingDialog").empty());
  EXPECT_EQ(GameState().BidState[3], 0);
  ASSERT_EQ(transport.Sent.size(), 1u);
  EXPECT_EQ(transport.Sent[0], "host:htorg3\xCB" "26012");
}

TEST_F(PhaseMachine, LoneWhistingPlayerChoosesOpenOrClosed) {
  Conv().DarkWhistAllowed = 1;
  WeakDefenders();
  GameState().GameOn = true;
  GameState().StartState = 2;
  GameState().Declarer = 2;
  GameState().Contract = 1;
  GameState().TrumpSuit = SuitSpades;
  GameState().Phase = PhaseWhist3;
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);  // the player whists first
  EXPECT_EQ(GameState().Phase, PhaseWhist1);
  // Seat 1's weak hand passes, so the player whists alone; because DarkWhistAllowed is 1, this
  // leads to the open-or-closed choice instead of straight to play.
  EXPECT_TRUE(DealTimerTick());  // seat 1 passes
  ASSERT_EQ(GameState().WhistFlags[1], 0);
  EXPECT_EQ(GameState().Phase, PhaseDarkChoice);
  EXPECT_TRUE(Port.Has("Caption 7 in bright"));
  EXPECT_TRUE(Port.Has("Caption 8 in dark"));
  // The second button, captioned "in dark", chooses closed play.
  EXPECT_EQ(SecondButtonClick(), TButtonResult::Done);
  EXPECT_EQ(GameState().Phase, PhaseReady);
  EXPECT_TRUE(GameState().DarkWhist);
  EXPECT_TRUE(Port.Has("ShowSayBubble 3 b Whist, in dark"));
  EXPECT_TRUE(Port.Has("Caption 7 To play 6 spades"));
}

TEST_F(PhaseMachine, NobodyWhistsTotalsTheDeal) {
  WeakDefenders();
  SetHand(3, "Ah Kh Qh Ad Kd Ac Kc As Ks Qs");
  GameState().GameOn = true;
  GameState().StartState = 2;
  GameState().Declarer = 3;
  GameState().Contract = 1;
  GameState().TrumpSuit = SuitSpades;
  GameState().Phase = PhaseWhist1;
  EXPECT_TRUE(DealTimerTick());
  EXPECT_EQ(GameState().Phase, PhaseWhist2);
  EXPECT_TRUE(DealTimerTick());
  EXPECT_EQ(GameState().Phase, PhaseNoWhist);
  EXPECT_EQ(Port.Matching("Caption 7").back(), "Caption 7 Total of game");
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
  EXPECT_EQ(GameState().Phase, PhaseResult);
  EXPECT_TRUE(Port.Has("DrawHand 1 faces"));
  EXPECT_TRUE(Port.Has("DrawHand 2 faces"));
  EXPECT_GT(DealScores()[3].Balance, 0);
  EXPECT_EQ(SecondButtonClick(), TButtonResult::EndSeries);
}

TEST_F(PhaseMachine, ConcessionTravelsAsThirty) {
  RecordingTransport transport;
  SetPeerTransport(&transport);
  NetGame = 1;
  NetRole() = 1;
  NetPeers() = 1;
  Conv().WithoutThreeAllowed = 1;
  WeakDefenders();
  // Twelve cards, because the declarer still holds the talon; DiscardPick1 and DiscardPick2 mark
  // places 11 and 12 as the two cards to lay away.
  SetHand(3, "Ah Kh Qh Ad Kd Ac Kc As Ks Qs 7s Jh");
  GameState().GameOn = true;
  GameState().StartState = 2;
  GameState().Declarer = 3;
  GameState().Contract = 8;
  GameState().DiscardPick1 = 11;
  GameState().DiscardPick2 = 12;
  GameState().Phase = PhaseDiscardReady;
  Port.OnBiddingDialog = [] { return BidPass; };  // "Without 3"
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
  EXPECT_EQ(GameState().Phase, PhaseDealOver);
  // With NetPeers at 1, the host sends the same concession message twice, once with the prefix 0
  // and once with the prefix 1.
  EXPECT_EQ(transport.Sent, (std::vector<std::string>{"0:hsno7\xEF\xC2\xF7" "30#1",
                                                      "1:hsno7\xEF\xC2\xF7" "30#1"}));
}

}  // namespace

// The phase machine by tables of cases: the whist decisions of the computer
// defenders and of the player with what follows them (phase, button
// captions, bubbles, the message sent), the lone whister's open or closed
// play, who plays which seat and which hands lie open at the start of play,
// and a deal that ends while a dialog of the player is open.
#include <gtest/gtest.h>

#include "deal/DealStep.h"
#include "deal/PhaseMachine.h"
#include "deal/StartPlay.h"
#include "deal/TableButtons.h"
#include "deal/TrickPlay.h"
#include "players/DiscardGuesses.h"
#include "players/WhistDecision.h"
#include "protocol/PeerSend.h"
#include "tests/deal/DealWorld.h"
#include "tests/protocol/RecordingTransport.h"
#include "rules/NetRoles.h"
#include "tests/support/CardText.h"

namespace {

// A defender's hand that whists against six spades, and one that passes.
constexpr const char* StrongHand = "As Ks Qs Ah Kh Qh Ad Kd Ac Kc";
constexpr const char* WeakHand = "7h 8h 7d 8d 7c 8c 9c 9h 9d Th";
// SixSpades gives this hand to the declarer's seat; SeatPlayersAndOpenHands and
// GuessesRebuiltWhenTheHandsOpen always give it to seat 3, whoever declares.
constexpr const char* DeclarerHand = "7s 8s 9s Ts Js Jh Jd Jc Qd Qc";

// UseNet turns each kind into the three globals NetGame, NetRole and NetPeers.
enum class TNet { Local, HostWithOneClient, Client };

// Fixture for the table-driven tests. Every test's sent messages land in Transport, and each case
// resets the state through NewCase so that the case starts from nothing.
class PhaseTables : public DealWorld {
 protected:
  RecordingTransport Transport;

  void SetUp() override {
    DealWorld::SetUp();
    // The transport must be in place before any case runs, or a case's sends could not be compared
    // with Transport.Sent.
    SetPeerTransport(&Transport);
  }
  void TearDown() override {
    // Puts the network globals back to 0, 0 and -1, so that the last case's role does not reach
    // later tests.
    NetGame = 0;
    NetRole() = 0;
    NetPeers() = -1;
    DealWorld::TearDown();
  }
  // A fresh deal state, nothing recorded yet, in the given kind of game.
  void NewCase(TNet net) {
    // Clearing Port.Calls as well as the state matters because Last and Port.Has search the whole
    // record; a caption left over from an earlier case could otherwise satisfy a check.
    GameState() = TGameState{};
    Port.Calls.clear();
    Transport.Sent.clear();
    UseNet(net);
  }
  // The messages the peers should have got: none, or this one.
  static std::vector<std::string> SentOnly(const char* message) {
    // An empty expected text means no message at all, so the comparison with Transport.Sent asks
    // for an empty vector rather than one empty string.
    return *message ? std::vector<std::string>{message} : std::vector<std::string>{};
  }
  void UseNet(TNet net) {
    // Local gives 0, 0, 1; HostWithOneClient gives 1, 1, 0; Client gives 1, 2, 1.
    NetGame = net == TNet::Local ? 0 : 1;
    NetRole() = net == TNet::Local ? 0 : net == TNet::HostWithOneClient ? 1 : 2;
    NetPeers() = net == TNet::HostWithOneClient ? 0 : 1;
  }
  // Six spades of declarer d, the defenders' hands by strength.
  void SixSpades(Byte d, std::array<bool, 4> strong) {
    // StartState 2 and Contract 1 put the deal past the bidding with six spades as the contract;
    // the whist and play steps rely on both.
    GameState().GameOn = true;
    GameState().StartState = 2;
    GameState().Declarer = d;
    GameState().Contract = 1;
    GameState().TrumpSuit = SuitSpades;
    // The declarer's seat gets DeclarerHand whatever strong says; each other seat gets StrongHand
    // or WeakHand by its own index, and strong[0] is never read.
    for (Byte s = 1; s <= 3; ++s) SetHand(s, s == d ? DeclarerHand : strong[s] ? StrongHand : WeakHand);
  }
  std::string Last(const std::string& prefix) const {
    const auto calls = Port.Matching(prefix);
    // Gives an empty string when nothing matched, so a check that expects a caption fails instead
    // of reading past an empty vector.
    return calls.empty() ? std::string() : calls.back();
  }
};

TEST_F(PhaseTables, TheTwoHandsWhistOrPass) {
  // The cases below rest on these two hands (one whister is enough: after
  // the other defender's whist a computer passes).
  const TCardList strong = CardListFromAscii(StrongHand);
  const TCardList weak = CardListFromAscii(WeakHand);
  // All eight combinations of flag, spoke and human. The third argument, 1, is the contract that
  // SixSpades sets.
  for (Byte spoke : {0, 1})
    for (Byte flag : {0, 1})
      for (bool human : {false, true}) {
        // The strong hand passes only when both spoke and flag are 1; for example, flag 1 with
        // spoke 0 still whists. The human argument never changes the outcome.
        EXPECT_EQ(DecideWhist(flag, spoke, 1, strong, SuitSpades, human), spoke == 0 || flag == 0);
        EXPECT_FALSE(DecideWhist(flag, spoke, 1, weak, SuitSpades, human));
      }
}

// A computer defender decides (phase 11 or 12) after the other defender's
// flag is set.
TEST_F(PhaseTables, ComputerWhistDecisions) {
  // One case per computer decision. Only the deciding seat's hand varies; the other defender's
  // decision is given through its flag, and each empty text turns its check off.
  struct Case {
    const char* what;
    Byte declarer;
    TGamePhase phase;        // 11 seat 1 decides, 12 seat 2
    Byte partnerFlag;        // the other defender's flag, when it decided first
    bool strong;             // the deciding seat's hand
    Byte dark;               // TConv.DarkWhistAllowed
    TNet net;
    TGamePhase next;
    const char* action;      // the action button's last caption, "" none
    const char* second;      // the second button's last caption, "" none
    const char* bubble;      // a bubble that must be shown, "" none
    const char* message;     // the message sent, "" none
  };
  const Case cases[] = {
      {"seat 1 first against 3", 3, 11, 0, false, 0, TNet::Local, 12, "", "", "ShowSayBubble 1 g Pass", ""},
      {"seat 2 leaves the whist to seat 1", 3, 12, 1, true, 0, TNet::HostWithOneClient, 14,
       "To play 6 spades", "", "ShowSayBubble 2 g Pass", "0:hvist2N14##1"},
      {"seat 2 whists after seat 1 passed", 3, 12, 0, true, 0, TNet::HostWithOneClient, 14,
       "To play 6 spades", "", "ShowSayBubble 2 b Whist", "0:hvist2Y14##1"},
      {"seat 2 passes, seat 1 whists", 3, 12, 1, false, 0, TNet::HostWithOneClient, 14,
       "To play 6 spades", "", "", "0:hvist2N14##1"},
      {"seat 1 whists alone, in bright", 3, 12, 1, false, 1, TNet::Local, 14, "To play 6 spades", "",
       "ShowSayBubble 1 b Whist, in bright", ""},
      {"seat 2 whists alone, in bright", 3, 12, 0, true, 1, TNet::Local, 14, "To play 6 spades", "",
       "ShowSayBubble 2 b Whist, in bright", ""},
      {"nobody whists against 3", 3, 12, 0, false, 0, TNet::HostWithOneClient, 15, "Total of game", "",
       "", "0:hvist2N15##1"},
      {"seat 2 first against 1", 1, 12, 0, true, 0, TNet::HostWithOneClient, 13, "Whist", "", "",
       "0:hvist2Y13##1"},
      {"the player whists alone against 2", 2, 11, 1, false, 1, TNet::Local, 8, "in bright", "in dark",
       "", ""},
      {"the player whists against 2, no dark play", 2, 11, 1, false, 0, TNet::Local, 14,
       "To play 6 spades", "", "", ""},
      {"nobody whists against 2", 2, 11, 0, false, 1, TNet::Local, 15, "Total of game", "", "", ""},
  };
  // Each case is set up in full by NewCase, the convention and SixSpades before the single tick,
  // so cases do not depend on their order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(c.net);
    Conv().DarkWhistAllowed = c.dark;
    // Phase 11 makes seat 1 the one deciding, phase 12 seat 2.
    const Byte seat = c.phase - 10;
    // The other defender. Against declarer 3 it is whichever of seats 1 and 2 is not deciding:
    // phase 12 gives seat 2, partner 1. Against declarer 1 or 2 it is seat 3.
    const Byte partner = c.declarer == 3 ? (seat == 1 ? 2 : 1) : c.declarer == 2 ? 3 : 3;
    std::array<bool, 4> strong{};
    strong[seat] = c.strong;
    // Only the deciding seat may be strong; the partner's hand is weak and matters only through
    // the flag set next.
    SixSpades(c.declarer, strong);
    GameState().WhistFlags[partner] = c.partnerFlag;
    GameState().Phase = c.phase;
    EXPECT_TRUE(DealTimerTick());
    EXPECT_EQ(GameState().Phase, c.next);
    // Mirrors TheTwoHandsWhistOrPass: a strong hand passes once the partner has whisted. In "seat
    // 2 leaves the whist to seat 1", strong true and partnerFlag 1 give flag 0 and the pass sound.
    const bool whists = c.strong && c.partnerFlag == 0;
    EXPECT_EQ(GameState().WhistFlags[seat], whists ? 1 : 0);
    // The caption and the enabled state are checked together, so a caption shown on a dark button
    // fails.
    if (*c.action) {
      EXPECT_EQ(Last("Caption 7"), std::string("Caption 7 ") + c.action);
      EXPECT_EQ(Last("Enabled 7"), "Enabled 7 on");
    }
    if (*c.second) {
      EXPECT_EQ(Last("Caption 8"), std::string("Caption 8 ") + c.second);
      EXPECT_EQ(Last("Enabled 8"), "Enabled 8 on");
    }
    if (*c.bubble) {
      EXPECT_TRUE(Port.Has(c.bubble));
    }
    EXPECT_TRUE(Port.Has(whists ? "Sound WDiPlay sync" : "Sound WDiPass"));
    // SentOnly turns an empty expected text into "no message", so local cases also prove that
    // nothing was sent.
    EXPECT_EQ(Transport.Sent, SentOnly(c.message));
  }
}

// The player decides in phase 13 with the action button (whist) or the
// second button (pass).
TEST_F(PhaseTables, PlayerWhistDecisions) {
  // The player's own decision is made with a button, so his hand never matters; seat2Flag is used
  // only against declarer 1, where seat 2 decides before the player.
  struct Case {
    const char* what;
    Byte declarer;
    Byte seat2Flag;  // against declarer 1 seat 2 has decided first
    bool whists;
    Byte dark;
    TNet net;
    TGamePhase next;
    const char* action;
    bool actionEnabled;
    const char* bubble;
    const char* message;
  };
  const Case cases[] = {
      {"whists after seat 2 whisted", 1, 1, true, 1, TNet::Local, 14, "To play 6 spades", true,
       "ShowSayBubble 3 b Whist", ""},
      {"whists alone, dark play allowed", 1, 0, true, 1, TNet::Client, 8, "in bright", true, "",
       "host:hvist3Y08##2"},
      {"whists alone, no dark play", 1, 0, true, 0, TNet::Client, 14, "To play 6 spades", false, "",
       "host:hvist3Y14##2"},
      {"passes, seat 2 whists alone in bright", 1, 1, false, 1, TNet::Local, 14, "To play 6 spades",
       true, "ShowSayBubble 2 b Whist, in bright", ""},
      {"passes after seat 2", 1, 1, false, 0, TNet::Client, 14, "To play 6 spades", false,
       "ShowSayBubble 3 g Pass", "host:hvist3N14##2"},
      {"both pass", 1, 0, false, 0, TNet::Local, 15, "Total of game", true, "", ""},
      {"first against 2, whists", 2, 0, true, 0, TNet::Client, 11, "", false, "",
       "host:hvist3Y11##2"},
      {"first against 2, passes", 2, 0, false, 1, TNet::Local, 11, "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(c.net);
    Conv().DarkWhistAllowed = c.dark;
    // Passing no strengths gives both defenders WeakHand.
    SixSpades(c.declarer, {});
    // Against declarer 2 seat 2 is the declarer, so its flag stays 0 whatever the case says.
    GameState().WhistFlags[2] = c.declarer == 1 ? c.seat2Flag : 0;
    GameState().Phase = PhaseWhist3;
    // The action button means whist and the second button means pass; either press must be
    // accepted.
    EXPECT_EQ(c.whists ? ActionButtonClick() : SecondButtonClick(), TButtonResult::Done);
    EXPECT_EQ(GameState().Phase, c.next);
    EXPECT_EQ(GameState().WhistFlags[3], c.whists ? 1 : 0);
    if (*c.action) {
      EXPECT_EQ(Last("Caption 7"), std::string("Caption 7 ") + c.action);
    }
    // Checked in every case, including those with no caption to check. After a lone whist with no
    // dark play, a client's action button stays dark, while the local copy's is lit.
    EXPECT_EQ(Last("Enabled 7"), c.actionEnabled ? "Enabled 7 on" : "Enabled 7 off");
    // Only the open-or-closed choice lights the second button, with the "in dark" caption.
    if (c.next == PhaseDarkChoice) {
      EXPECT_EQ(Last("Caption 8"), "Caption 8 in dark");
      EXPECT_EQ(Last("Enabled 8"), "Enabled 8 on");
    }
    if (*c.bubble) {
      EXPECT_TRUE(Port.Has(c.bubble));
    }
    EXPECT_EQ(Transport.Sent, SentOnly(c.message));
  }
}

// Phase 8: the player whists alone and chooses; the choice reaches the peers.
TEST_F(PhaseTables, OpenOrClosedPlay) {
  struct Case {
    const char* what;
    TNet net;
    bool closed;
    bool actionEnabled;  // afterwards: only the host starts the play
    std::vector<std::string> sent;
  };
  // The client's choice goes to the host, and the host's goes to its one client; a local game
  // sends nothing.
  const Case cases[] = {
      {"local, in dark", TNet::Local, true, true, {}},
      {"local, in bright", TNet::Local, false, true, {}},
      {"client, in bright", TNet::Client, false, false, {"host:hvist3Y14OP2"}},
      {"host, in dark", TNet::HostWithOneClient, true, true, {"0:hvist3Y14DK1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(c.net);
    Conv().DarkWhistAllowed = 1;
    SixSpades(1, {});
    // The player, seat 3, whists alone against declarer 1; that is what lets this copy make the
    // choice.
    GameState().WhistFlags = {0, 0, 0, 1};
    GameState().Phase = PhaseDarkChoice;
    EXPECT_TRUE(PlayerChoosesOpenOrClosed());
    // The second button picks closed play and the action button picks open play.
    EXPECT_EQ(c.closed ? SecondButtonClick() : ActionButtonClick(), TButtonResult::Done);
    EXPECT_EQ(GameState().Phase, PhaseReady);
    EXPECT_EQ(GameState().DarkWhist, c.closed);
    EXPECT_TRUE(Port.Has(c.closed ? "ShowSayBubble 3 b Whist, in dark" : "ShowSayBubble 3 b Whist, in bright"));
    EXPECT_EQ(Last("Caption 7"), "Caption 7 To play 6 spades");
    EXPECT_EQ(Last("Caption 8"), "Caption 8 Pass");
    // After the choice the buttons return to the to-play captions. Only the host (or a local game)
    // may press the action button; the second button is dark everywhere.
    EXPECT_EQ(Last("Enabled 7"), c.actionEnabled ? "Enabled 7 on" : "Enabled 7 off");
    EXPECT_EQ(Last("Enabled 8"), "Enabled 8 off");
    EXPECT_EQ(Transport.Sent, c.sent);
  }

  // A copy whose own player is not the lone whister waits for the message:
  // its buttons do nothing in phase 8.
  GameState() = TGameState{};
  UseNet(TNet::Client);
  SixSpades(1, {});
  // Here seat 2 is the lone whister, so this client's player is not the one choosing.
  GameState().WhistFlags = {0, 0, 1, 0};
  GameState().Phase = PhaseDarkChoice;
  // Both presses are refused and the phase stays at the choice until the message arrives.
  EXPECT_FALSE(PlayerChoosesOpenOrClosed());
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Nothing);
  EXPECT_EQ(SecondButtonClick(), TButtonResult::Nothing);
  EXPECT_EQ(GameState().Phase, PhaseDarkChoice);
}

// Which table button takes a press, at every phase and at each kind of
// copy: where the step it carries is due from this copy, and nowhere the
// main timer takes the deal on (the bidding, a computer defender's
// decision, a deal over until its score), nor while a step is under way.
TEST_F(PhaseTables, TheButtonsAtEveryPhase) {
  // One row per situation. startState, leader, declarer, the whist flags, the concession, the end
  // of the series and the deal number are the inputs TableButtonsNow reads; action and second are
  // the lit states expected.
  struct Case {
    const char* what;
    TNet net;
    Byte startState;
    TGamePhase phase;
    Byte leader, declarer;
    std::array<Byte, 4> whist;
    bool conceded, seriesEnds;
    int32_t dealNumber;
    bool action, second;
  };
  const Case cases[] = {
      {"To Begin", TNet::Local, 1, PhaseBid1, 1, 0, {}, false, false, 1, true, false},
      {"the bidding, the player first", TNet::Local, 2, PhaseBid2, 3, 0, {}, false, false, 1, false, false},
      {"the bidding, a computer first", TNet::Local, 2, PhaseBid3, 1, 0, {}, false, false, 1, false, false},
      {"the talon of a computer declarer", TNet::Local, 2, PhaseTalonClosed, 1, 1, {}, false, false, 1, true, false},
      {"its discard", TNet::Local, 2, PhaseDiscard, 1, 1, {}, false, false, 1, true, false},
      {"the player picks his discards", TNet::Local, 2, PhaseDiscard, 1, 3, {}, false, false, 1, false, false},
      {"the player has picked two", TNet::Local, 2, PhaseDiscardReady, 1, 3, {}, false, false, 1, true, false},
      {"a computer defender decides", TNet::Local, 2, PhaseWhist2, 1, 1, {}, false, false, 1, false, false},
      {"the other defender decides against the player", TNet::Local, 2, PhaseWhist1, 1, 3, {}, false, false, 1, false, false},
      {"after the player's decision", TNet::Local, 2, PhaseWhist1, 1, 2, {0, 0, 0, 1}, false, false, 1, false, false},
      {"the player decides", TNet::Local, 2, PhaseWhist3, 1, 1, {}, false, false, 1, true, true},
      {"the player whists alone", TNet::Local, 2, PhaseDarkChoice, 1, 1, {0, 0, 0, 1}, false, false, 1, true, true},
      {"to play", TNet::Local, 2, PhaseReady, 1, 1, {0, 0, 1, 0}, false, false, 1, true, false},
      {"a card due", TNet::Local, 2, PhasePlay2, 1, 1, {0, 0, 1, 0}, false, false, 1, false, false},
      {"a complete trick", TNet::Local, 2, PhaseTrickDone, 1, 1, {0, 0, 1, 0}, false, false, 1, true, false},
      {"nobody whists", TNet::Local, 2, PhaseNoWhist, 1, 1, {}, false, false, 1, true, false},
      {"a conceded deal", TNet::Local, 2, PhaseDealOver, 1, 3, {}, true, false, 1, false, false},
      {"the tenth trick collected", TNet::Local, 2, PhaseDealOver, 1, 1, {}, false, false, 1, false, false},
      {"the score", TNet::Local, 2, PhaseResult, 1, 1, {}, false, true, 7, true, true},
      {"the score of a hundredth deal", TNet::Local, 2, PhaseResult, 1, 1, {}, false, true, 100, false, true},
      {"To Begin for the host's computer seat", TNet::HostWithOneClient, 1, PhaseBid2, 2, 0, {}, false, false, 1, true, false},
      {"To Begin for a client", TNet::HostWithOneClient, 1, PhaseBid1, 1, 0, {}, false, false, 1, false, false},
      {"a network bidding", TNet::HostWithOneClient, 2, PhaseBid3, 3, 0, {}, false, false, 1, false, false},
      {"the talon of the host's computer seat", TNet::HostWithOneClient, 2, PhaseTalonOpen, 1, 2, {}, false, false, 1, true, false},
      {"the talon of a client", TNet::HostWithOneClient, 2, PhaseTalonClosed, 1, 1, {}, false, false, 1, false, false},
      {"the discard of the host's computer seat", TNet::HostWithOneClient, 2, PhaseDiscard, 1, 2, {}, false, false, 1, true, false},
      {"a client's discard", TNet::Client, 2, PhaseDiscard, 1, 1, {}, false, false, 1, false, false},
      {"the host's computer decides", TNet::HostWithOneClient, 2, PhaseWhist2, 1, 1, {}, false, false, 1, false, false},
      {"another copy's lone whister chooses", TNet::Client, 2, PhaseDarkChoice, 1, 1, {0, 0, 1, 0}, false, false, 1, false, false},
      {"the host starts the play", TNet::HostWithOneClient, 2, PhaseReady, 1, 1, {0, 0, 1, 0}, false, false, 1, true, false},
      {"a client does not", TNet::Client, 2, PhaseReady, 1, 1, {0, 0, 1, 0}, false, false, 1, false, false},
      {"the host collects", TNet::HostWithOneClient, 2, PhaseTrickDone, 1, 1, {0, 0, 1, 0}, false, false, 1, true, false},
      {"a client does not collect", TNet::Client, 2, PhaseTrickDone, 1, 1, {0, 0, 1, 0}, false, false, 1, false, false},
      {"a conceded deal at the host", TNet::HostWithOneClient, 2, PhaseDealOver, 1, 1, {}, true, false, 1, false, false},
      {"a conceded deal at a client", TNet::Client, 2, PhaseDealOver, 1, 1, {}, true, false, 1, false, false},
      {"the host deals the next deal", TNet::HostWithOneClient, 2, PhaseResult, 1, 1, {}, false, false, 7, true, false},
      {"a client waits for it", TNet::Client, 2, PhaseResult, 1, 1, {}, false, false, 7, false, false},
      {"the end of a network series", TNet::HostWithOneClient, 2, PhaseResult, 1, 1, {}, false, true, 7, false, true},
      {"a client that has just joined", TNet::Client, 1, PhaseNone, 1, 0, {}, false, false, 1, false, false},
  };
  // Every row rebuilds the whole state, with dark play allowed, so the dark-choice rows can light
  // the second button.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase(c.net);
    Conv().DarkWhistAllowed = 1;
    // SixSpades needs a real seat to hand DeclarerHand to. Declarer 0, used during the bidding,
    // borrows seat 1 for the hands and is written back as 0 on the next line.
    SixSpades(c.declarer == 0 ? 1 : c.declarer, {});
    GameState().Declarer = c.declarer;
    GameState().StartState = c.startState;
    GameState().Phase = c.phase;
    GameState().Leader = c.leader;
    // Every seat starts in the same bid state, so the bidding rows differ only by leader and
    // phase.
    GameState().BidState = {0, 1, 1, 1};
    GameState().WhistFlags = c.whist;
    GameState().SessionMayEnd = c.seriesEnds;
    GameState().DealNumber = c.dealNumber;
    // A conceded deal is shown through DealResult().WithoutThree, not through the phase; both
    // conceded rows stay dark while the deal is over.
    DealResult().WithoutThree = c.conceded ? 1 : 0;
    // During the discard the declarer holds the talon too, 10 + 2 = 12 cards, which the discard
    // rows expect.
    if (c.phase == PhaseDiscardReady) GameState().CardsLeft[c.declarer] = 12;
    if (c.phase == PhaseDiscard) GameState().CardsLeft[c.declarer] = 12;
    // The verdict is read first, then EnableTableButtons must show the same verdict through the
    // port's last Enabled calls.
    const TTableButtons b = TableButtonsNow();
    EXPECT_EQ(b.Action, c.action);
    EXPECT_EQ(b.Second, c.second);
    EnableTableButtons();
    EXPECT_EQ(Last("Enabled 7"), c.action ? "Enabled 7 on" : "Enabled 7 off");
    EXPECT_EQ(Last("Enabled 8"), c.second ? "Enabled 8 on" : "Enabled 8 off");
    // While a step is under way neither is lit, whatever it would be.
    {
      // While the TStepUnderWay is alive both buttons read as dark and the last recorded states
      // are off, even in rows where a button is due.
      const TStepUnderWay underWay;
      EXPECT_FALSE(TableButtonsNow().Action);
      EXPECT_FALSE(TableButtonsNow().Second);
      EXPECT_EQ(Last("Enabled 7"), "Enabled 7 off");
      EXPECT_EQ(Last("Enabled 8"), "Enabled 8 off");
    }
    // Once the guard goes out of scope the row's own verdict returns. The score rows show the
    // limit on deals: at deal 7 the series end lights both buttons, but at deal 100 only the
    // second.
    EXPECT_EQ(TableButtonsNow().Action, c.action);
    EXPECT_EQ(TableButtonsNow().Second, c.second);
  }
}

// Who plays each seat and which hands lie open once play starts.
TEST_F(PhaseTables, SeatPlayersAndOpenHands) {
  // players lists the actor of seats 1, 2 and 3; facesDrawn lists the seats whose hands were drawn
  // face up, and "" means none.
  struct Case {
    const char* what;
    Byte declarer;
    TBidCode contract;
    std::array<Byte, 4> whist;
    bool dark;
    Byte tenChecked;
    Byte help;  // MisereTenHelp
    Byte firstLeadDark;
    Byte leader;
    const char* players;  // seats 1, 2, 3
    bool open;
    bool openAfterFirstCard;
    const char* facesDrawn;  // the seats whose hands StartPlay shows face up
  };
  // For example, "declarer 1, the player whists alone" expects seat 1 to be the computer's and
  // seats 2 and 3 the player's, hands open, and only seat 2 drawn face up.
  const Case cases[] = {
      {"all-pass", 0, 0, {}, false, 0, 2, 0, 1, "co co me", false, false, ""},
      {"misère of the player", 3, 16, {}, false, 0, 0, 0, 1, "co co me", true, false, "12"},
      {"misère of seat 2, the player plays both defenders", 2, 16, {}, false, 0, 0, 0, 2, "me co me", true, false, ""},
      {"misère of seat 2, the computer plays all", 2, 16, {}, false, 0, 1, 0, 1, "co co co", true, false, "13"},
      {"misère of seat 2, each his own", 2, 16, {}, false, 0, 2, 0, 1, "co co me", true, false, "13"},
      {"declarer 1, both whist", 1, 1, {0, 0, 1, 1}, false, 0, 2, 0, 1, "co co me", false, false, ""},
      {"declarer 1, seat 2 whists alone", 1, 1, {0, 0, 1, 0}, false, 0, 2, 0, 1, "co co co", true, false, "2"},
      {"declarer 1, the player whists alone", 1, 1, {0, 0, 0, 1}, false, 0, 2, 0, 1, "co me me", true, false, "2"},
      {"declarer 1, the player whists alone, closed", 1, 1, {0, 0, 0, 1}, true, 0, 2, 0, 1, "co co me", false, false, ""},
      {"declarer 2, both whist", 2, 1, {0, 1, 0, 1}, false, 0, 2, 0, 1, "co co me", false, false, ""},
      {"declarer 2, seat 1 whists alone", 2, 1, {0, 1, 0, 0}, false, 0, 2, 0, 1, "co co co", true, false, "1"},
      {"declarer 2, the player whists alone", 2, 1, {0, 0, 0, 1}, false, 0, 2, 0, 1, "me co me", true, false, "1"},
      {"declarer 3, seat 1 whists alone", 3, 1, {0, 1, 0, 0}, false, 0, 2, 0, 1, "co co me", true, false, "12"},
      {"declarer 3, both whist", 3, 1, {0, 1, 1, 0}, false, 0, 2, 0, 1, "co co me", false, false, ""},
      {"declarer 3 leads, first lead closed", 3, 1, {0, 1, 0, 0}, false, 0, 2, 1, 3, "co co me", false, true, ""},
      {"declarer 3 does not lead, first lead closed", 3, 1, {0, 1, 0, 0}, false, 0, 2, 1, 1, "co co me", true, false, "12"},
      {"checked ten of the player", 3, 22, {0, 0, 1, 0}, false, 1, 2, 0, 1, "co co me", true, false, "12"},
      {"checked ten of seat 2, the player plays both", 2, 22, {0, 0, 0, 1}, false, 1, 0, 0, 1, "me co me", true, false, "13"},
      {"both whist a checked ten, declarer leads", 1, 22, {0, 0, 1, 1}, false, 1, 2, 0, 1, "co co me", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    Port.Calls.clear();
    // Conventions and MisereTenHelp are set for every case, so no case inherits them from the one
    // before; RaspOpenTalon is held at 0 throughout.
    Conv().TenChecked = c.tenChecked;
    Conv().FirstLeadDark = c.firstLeadDark;
    Conv().RaspOpenTalon = 0;
    // MisereTenHelp is a global that outlives the state reset, so it is set back to 2 after the
    // loop.
    MisereTenHelp = c.help;
    // The hands are fixed by seat whatever the declarer: seat 1 strong, seat 2 weak, seat 3
    // DeclarerHand.
    for (Byte s = 1; s <= 3; ++s) SetHand(s, s == 1 ? StrongHand : s == 2 ? WeakHand : DeclarerHand);
    GameState().GameOn = true;
    GameState().Declarer = c.declarer;
    GameState().Contract = c.contract;
    // The trump suit follows from the contract code, so the misère and all-pass rows get whatever
    // BidTrump gives for their code.
    GameState().TrumpSuit = BidTrump(c.contract);
    GameState().WhistFlags = c.whist;
    GameState().DarkWhist = c.dark;
    GameState().Leader = c.leader;
    GameState().Phase = PhaseReady;
    // The press from PhaseReady starts play; everything checked afterwards is what StartPlay set
    // up.
    EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);  // "To play"
    // The table's words: "co" the computer plays the seat, "me" the player.
    std::string players;
    for (Byte s = 1; s <= 3; ++s) {
      const TActor a = WhoPlaysCardOf(s).First.Actor;
      players += std::string(s > 1 ? " " : "") + (a == TActor::Player ? "me" : a == TActor::Computer ? "co" : "??");
    }
    EXPECT_EQ(players, c.players);
    EXPECT_EQ(GameState().HandsOpen, c.open);
    EXPECT_EQ(GameState().OpenAfterFirstCard, c.openAfterFirstCard);
    // The seats are tested in order, so the text is ascending, such as "13" for seats 1 and 3.
    std::string faces;
    for (Byte s = 1; s <= 3; ++s)
      if (Port.Has("DrawHand " + std::to_string(s) + " faces")) faces += std::to_string(s);
    EXPECT_EQ(faces, c.facesDrawn);
    // Play always opens at the leader's play phase, with the action button dark and captioned Ok.
    EXPECT_EQ(GameState().Phase, PhasePlay(c.leader));
    EXPECT_EQ(Last("Enabled 7"), "Enabled 7 off");
    EXPECT_EQ(Last("Caption 7"), "Caption 7 Ok");
  }
  // Restores the value that the other tests in this file leave in place.
  MisereTenHelp = 2;
}

// Hands laid open after a first lead played closed: the defenders' guesses
// are rebuilt with the lead on the table.
TEST_F(PhaseTables, GuessesRebuiltWhenTheHandsOpen) {
  // With the first lead closed and declarer 3 on lead, StartPlay keeps the hands shut until the
  // first card, as in the "declarer 3 leads, first lead closed" row of SeatPlayersAndOpenHands.
  Conv().FirstLeadDark = 1;
  SetHand(1, StrongHand);
  SetHand(2, WeakHand);
  SetHand(3, DeclarerHand);
  // The talon and the two discards are the same two cards, so the declarer's laid-away cards are
  // known when the guesses are built.
  SetTalon("Td Tc");
  GameState().DeclarerDealtHand = CardListFromAscii(DeclarerHand);
  GameState().DeclarerDealtValues = ValuesOf(GameState().DeclarerDealtHand);
  GameState().Discard1 = *CardFromAscii("Td");
  GameState().Discard2 = *CardFromAscii("Tc");
  GameState().GameOn = true;
  GameState().Declarer = 3;
  GameState().Contract = 1;
  GameState().TrumpSuit = SuitSpades;
  // Seat 1 whists alone against declarer 3, which opens the hands once the first card is down.
  GameState().WhistFlags = {0, 1, 0, 0};
  GameState().Leader = 3;
  GameState().Phase = PhaseReady;
  StartPlay();
  ASSERT_TRUE(GameState().OpenAfterFirstCard);
  // A snapshot of the guesses made while the hands were still closed.
  const TGuessHands atStart = GameState().GuessHands;
  // The declarer leads the card in place 1 of its hand, sent as its own peer.
  ASSERT_EQ(PlayCardFrom(PeerOf(3), 3, 1), TCardVerdict::Played);
  EXPECT_TRUE(GameState().HandsOpen);
  EXPECT_NE(GameState().GuessHands, atStart);
  const TGuessHands afterLead = GameState().GuessHands;
  // Running TrackVoids again on the open table must change nothing, which shows the rebuild at the
  // lead already took the lead into account.
  TrackVoids();  // what the guesses are with the hands open and the lead on the table
  EXPECT_EQ(GameState().GuessHands, afterLead);
  // At least this entry of seat 1's guesses must hold a card after the rebuild.
  EXPECT_NE(GameState().GuessHands[1][1][1][1], EmptyCard);
}

// A modal dialog of the player runs the event loop; a deal that ends meanwhile
// (a peer's abort) is left alone afterwards.
TEST_F(PhaseTables, DealEndedWhileTheDialogWasOpen) {
  // As a client, whatever this copy bids would go to the host, so an empty Transport.Sent shows
  // the bid was dropped.
  UseNet(TNet::Client);
  GameState().GameOn = true;
  GameState().StartState = 2;
  GameState().Phase = PhaseBid3;
  GameState().BidState = {0, 1, 1, 1};
  for (Byte s = 1; s <= 3; ++s) SetHand(s, s == 3 ? StrongHand : WeakHand);
  // The dialog stands for the modal loop. It checks that the player's bid phase was entered, then
  // ends the deal before returning a bid.
  Port.OnBiddingDialog = [] {
    EXPECT_EQ(GameState().Phase, PhaseHumanBid);
    GameState().GameOn = false;  // the deal is gone ...
    return TBidCode{1};        // ... behind the player's bid
  };
  // The tick itself succeeds even though the bid that comes back is discarded.
  EXPECT_TRUE(DealTimerTick());
  // The bidding's pace is kept while the dialog is open.
  const auto interval = Port.Matching("TimerInterval");
  ASSERT_FALSE(interval.empty());
  // The last interval set must be the bidding's pace, not a change made while the dialog was open.
  EXPECT_EQ(interval.back(), "TimerInterval 300");
  // No bubble, no message and an unchanged BidState[3] together show that the bid returned after
  // the deal ended was ignored.
  EXPECT_TRUE(Port.Matching("ShowSayBubble 3").empty());
  EXPECT_TRUE(Transport.Sent.empty());
  EXPECT_EQ(GameState().BidState[3], 1);

  // The contract dialog after the discard: a new deal started meanwhile.
  GameState() = TGameState{};
  Port.Calls.clear();
  // As a host with one client, a contract accepted here would be sent to the client, so an empty
  // Transport.Sent shows the contract was dropped.
  UseNet(TNet::HostWithOneClient);
  SetHand(1, WeakHand);
  SetHand(2, WeakHand);
  // The declarer holds twelve cards, and DiscardPick1 and DiscardPick2 pick places 11 and 12, 7c
  // and 8c, for the discard.
  SetHand(3, "As Ks Qs Js Ts Ah Kh Ad Kd Ac 7c 8c");
  GameState().GameOn = true;
  GameState().StartState = 2;
  GameState().Declarer = 3;
  GameState().Contract = 1;
  GameState().DiscardPick1 = 11;
  GameState().DiscardPick2 = 12;
  GameState().Phase = PhaseDiscardReady;
  // Raising DealSerial inside the dialog stands for a new deal starting while it is open; the
  // returned contract is the one already set.
  Port.OnBiddingDialog = [] {
    ++DealSerial();
    return GameState().Contract;
  };
  // The press still counts as handled even though nothing that follows the contract dialog is
  // carried out.
  EXPECT_EQ(ActionButtonClick(), TButtonResult::Done);
  EXPECT_TRUE(Transport.Sent.empty());
  EXPECT_TRUE(Port.Matching("ShowSayBubble 3 b I play").empty());
  // The phase stays where the press found it, so the new deal is not moved on by the old dialog's
  // answer.
  EXPECT_EQ(GameState().Phase, PhaseDiscardReady);
}

}  // namespace

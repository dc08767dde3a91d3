// The rules of the player's mouse, by tables of cases: which cards may be
// played (follow suit, else trump; the turned talon card in the first two
// tricks of an all-pass deal), the picking of the two discards, which cards
// a right click may name, and the card under a point of the table.
#include "deal/DealStep.h"
#include "deal/HandInput.h"

#include <gtest/gtest.h>

#include "deal/TrickPlay.h"
#include "tests/deal/DealWorld.h"

namespace {

using HandInput = DealWorld;

// Takes the card that CardFromAscii parses from one name; every call in these tests passes a
// literal card name such as "Kd".
TStr2 CardOf(const char* ascii) { return *CardFromAscii(ascii); }

// Each case rebuilds the table from an empty TGameState with seat 3 to play. It reads the cursor
// over each hand place into an "x"/"." mask, then tries the first forbidden place and the first
// allowed place through PlayerPlaysCard.
TEST_F(HandInput, WhichCardsMayBePlayed) {
  struct Case {
    const char* what;
    const char* hand;     // seat 3's hand
    const char* trick;    // cards on the table so far, in play order
    TBidCode contract;
    Byte trickNo;
    Byte openTalon;       // TConv.RaspOpenTalon
    const char* talon;    // the turned talon card (table place 4)
    // Its length must equal the hand's card count, because the mask loop below runs up to
    // CardsLeft[3].
    const char* playable; // per hand place: "x" may be played, "." not
  };
  const Case cases[] = {
      {"follows suit", "7h Ah 7s 9c", "Kh", 1, 3, 0, "", "xx.."},
      {"void, trumps when it can", "7d As 7s 9c", "Kh", 1, 3, 0, "", ".xx."},
      {"void of both, anything", "7d 8d 9c Tc", "Kh", 1, 3, 0, "", "xxxx"},
      {"no trump, void: anything", "7d As 7s 9c", "Kh", 5, 3, 0, "", "xxxx"},
      {"misère, void: anything", "7d As 7s 9c", "Kh", BidMisere, 3, 0, "", "xxxx"},
      {"misère follows suit", "7d Ah 7s 9h", "Kh", BidMisere, 3, 0, "", ".x.x"},
      {"a lead is free", "7d As 7s 9c", "", 1, 3, 0, "", "xxxx"},
      {"all-pass lead of trick 1 follows the talon", "7d As 7h 9c", "", 0, 1, 1, "Kd", "x..."},
      {"all-pass lead of trick 2 follows the talon", "7d As 7h 9c", "", 0, 2, 1, "Qh", "..x."},
      {"all-pass lead, void of the talon's suit", "7d As 7h 9c", "", 0, 1, 1, "Kc", "...x"},
      {"all-pass lead of trick 3 is free", "7d As 7h 9c", "", 0, 3, 1, "", "xxxx"},
      {"all-pass lead, talon not turned up", "7d As 7h 9c", "", 0, 1, 0, "", "xxxx"},
      {"all-pass, second card of trick 1 follows the talon", "7d As 7h 9c", "Ks", 0, 1, 1, "Kd", "x..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing both the state and the port's recorded calls keeps one case's sound or cursor call
    // from satisfying the next case's checks.
    GameState() = TGameState{};
    Port.Calls.clear();
    Conv().RaspOpenTalon = c.openTalon;
    SetHand(3, c.hand);
    GameState().GameOn = true;
    GameState().Contract = c.contract;
    GameState().TrumpSuit = BidTrump(c.contract);
    GameState().TrickNo = c.trickNo;
    // An empty talon name leaves the table and deck alone. Otherwise the card goes to table place
    // 4 and to deck place 30 plus the trick number, so trick 1 uses Deck[31] and trick 2 uses
    // Deck[32], the places SetTalon fills.
    if (*c.talon) {
      GameState().Table[4] = CardOf(c.talon);
      GameState().Deck[30 + c.trickNo] = CardOf(c.talon);
    }
    const auto trick = CardsFromAscii(c.trick);
    // Positions count from 1, so with one card already on the table seat 3 plays at position 2.
    GameState().TrickPos = static_cast<Byte>(trick.size() + 1);
    // Worked example: with no cards the formula gives (3 - 0 + 2) % 3 + 1 = 3, so seat 3 leads.
    // With one card it gives 4 % 3 + 1 = 2, so seat 2 led and seat 3 follows.
    GameState().Leader = static_cast<Byte>((3 - trick.size() + 2) % 3 + 1);  // seat 3 plays next
    for (size_t i = 0; i < trick.size(); ++i) GameState().Table[i + 1] = trick[i];
    // In the first two tricks of an all-pass deal the turned talon card
    // sets the suit to follow.
    if (!trick.empty())
      GameState().LeadSuit = *c.talon ? CardOf(c.talon).Suit() : trick[0].Suit();
    GameState().Phase = PhasePlay3;
    std::string mask;
    for (Byte e = 1; e <= GameState().CardsLeft[3]; ++e)
      mask += HandCursorOverCard(3, e) ? "x" : ".";
    EXPECT_EQ(mask, c.playable);
    // A forbidden card sounds and stays; an allowed one goes to the table.
    const Byte forbidden = static_cast<Byte>(std::string(c.playable).find('.') + 1);
    if (forbidden != 0) {
      EXPECT_FALSE(PlayerPlaysCard(3, forbidden));
      EXPECT_TRUE(Port.Has("Sound WWrongs"));
      // Card names take three characters each minus the last space, so "7h Ah 7s 9c" (11
      // characters) gives 11 / 3 + 1 = 4 cards still held.
      EXPECT_EQ(GameState().CardsLeft[3], std::string(c.hand).size() / 3 + 1);
    }
    // Each case's mask holds an "x", so this is a real place. It is tried after the refused card,
    // which left the hand as it was.
    const Byte allowed = static_cast<Byte>(std::string(c.playable).find('x') + 1);
    EXPECT_TRUE(PlayerPlaysCard(3, allowed));
    EXPECT_TRUE(Port.Has("RestoreCursor"));
  }
}

// The fixture names seats 1 and 2 "PC" and puts the player in seat 3. The expectations flip once
// the player whists alone against seat 2 and so takes over seat 1's open hand.
TEST_F(HandInput, NoCardForAnotherSeatsTurnOrAComputerSeat) {
  SetHand(1, "7d 8d");
  SetHand(3, "7h 8h");
  GameState().GameOn = true;
  GameState().Phase = PhasePlay1;
  EXPECT_FALSE(PlayerToPlay(3));
  EXPECT_FALSE(PlayerToPlay(1));  // a computer seat
  EXPECT_FALSE(HandCursorOverCard(1, 1));
  EXPECT_FALSE(PlayerPlaysCard(3, 1));
  // The player whists alone against seat 2 and plays seat 1's open hand.
  GameState().Declarer = 2;
  GameState().Contract = 1;
  // Only the entry at index 3, the player's seat, is set.
  GameState().WhistFlags = {0, 0, 0, 1};
  EXPECT_TRUE(PlayerToPlay(1));
  EXPECT_TRUE(HandCursorOverCard(1, 1));
  EXPECT_FALSE(HandCursorOverCard(1, 0));  // beside the cards
}

// The two computer seats' cards arrive as peer plays through PeerOf, which moves the phase on to
// seat 3. The player's card then completes the trick, which stops at PhaseTrickDone, and the
// latest "Enabled 7" call must turn the action button on.
TEST_F(HandInput, TheTrickCompletedByThePlayerWaitsForTheActionButton) {
  SetHand(1, "7d 8d");
  SetHand(2, "9d Td");
  SetHand(3, "Jd Qd");
  GameState().GameOn = true;
  GameState().Contract = 1;
  GameState().TrumpSuit = SuitSpades;
  GameState().Leader = 1;
  GameState().Phase = PhasePlay1;
  // Seat 1 leads 7d from place 1, and seat 2 follows with 9d; spades are trump.
  ASSERT_EQ(PlayCardFrom(PeerOf(1), 1, 1), TCardVerdict::Played);
  ASSERT_EQ(PlayCardFrom(PeerOf(2), 2, 1), TCardVerdict::Played);
  ASSERT_EQ(GameState().Phase, PhasePlay3);
  EXPECT_TRUE(PlayerPlaysCard(3, 1));
  EXPECT_EQ(GameState().Phase, PhaseTrickDone);
  EXPECT_EQ(Port.Matching("Enabled 7").back(), "Enabled 7 on");
}

// Seat 3 declares with twelve cards. Each case clicks hand places in order and checks each click's
// result, the two picks, the phase and the last action-button state.
TEST_F(HandInput, PickingTheDiscards) {
  struct Case {
    const char* what;
    std::vector<Byte> clicks;
    std::vector<bool> marks;  // whether each click changes its card's mark
    Byte pick1, pick2;
    TGamePhase phase;
    const char* action;  // the action button's last state, "" untouched
  };
  const Case cases[] = {
      {"a first pick", {3}, {true}, 3, 0, PhaseDiscard, ""},
      {"the same card twice: no pick", {3, 3}, {true, true}, 0, 0, PhaseDiscard, ""},
      {"two cards: ready to lay away", {3, 5}, {true, true}, 3, 5, PhaseDiscardReady, "Enabled 7 on"},
      {"dropping the first keeps the second", {3, 5, 3}, {true, true, true}, 5, 0, PhaseDiscard, "Enabled 7 off"},
      {"dropping the second", {3, 5, 5}, {true, true, true}, 3, 0, PhaseDiscard, "Enabled 7 off"},
      {"a third card does nothing", {3, 5, 7}, {true, true, false}, 3, 5, PhaseDiscardReady, "Enabled 7 on"},
      {"picked again after a drop", {3, 5, 3, 12}, {true, true, true, true}, 5, 12, PhaseDiscardReady, "Enabled 7 on"},
      {"an empty place", {0}, {false}, 0, 0, PhaseDiscard, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    Port.Calls.clear();
    SetHand(3, "7s 8s 9s Ts Js Qs Ks As 7h 8h 9h Th");
    GameState().GameOn = true;
    GameState().Declarer = 3;
    GameState().Phase = PhaseDiscard;
    // The streamed index names which click failed within a case.
    for (size_t i = 0; i < c.clicks.size(); ++i) EXPECT_EQ(DiscardPickClick(c.clicks[i]), c.marks[i]) << i;
    EXPECT_EQ(GameState().DiscardPick1, c.pick1);
    EXPECT_EQ(GameState().DiscardPick2, c.pick2);
    EXPECT_EQ(GameState().Phase, c.phase);
    const auto enabled = Port.Matching("Enabled 7");
    // When no "Enabled 7" call was recorded the expected action is "", as in the cases that never
    // reach two picks.
    EXPECT_EQ(enabled.empty() ? "" : enabled.back(), std::string(c.action));
    // The hand cursor: over every card while picking, over the picked two
    // once both are chosen.
    std::string cursor;
    for (Byte e = 1; e <= 12; ++e) cursor += HandCursorOverCard(3, e) ? "x" : ".";
    if (c.phase == PhaseDiscard) {
      EXPECT_EQ(cursor, "xxxxxxxxxxxx");
    } else {
      // Only PhaseDiscardReady cases reach this branch, and each of them has both picks set, so
      // pick minus 1 is a valid index. For example, picks 5 and 12 give "....x......x".
      std::string expected(12, '.');
      expected[c.pick1 - 1] = 'x';
      expected[c.pick2 - 1] = 'x';
      EXPECT_EQ(cursor, expected);
    }
  }
  // Not the declarer, or not picking: nothing.
  GameState().Declarer = 1;
  GameState().Phase = PhaseDiscard;
  EXPECT_FALSE(DiscardPickClick(1));
  GameState().Declarer = 3;
  GameState().Phase = PhaseTalonOpen;
  EXPECT_FALSE(DiscardPickClick(1));
}

// Each case holds two cards at places 1 and 2, so place 3 is empty and must never be named.
// Whether place 1 is named depends on the case's seat, phase, open hands, declarer and whether a
// deal is on.
TEST_F(HandInput, WhichCardsARightClickNames) {
  struct Case {
    const char* what;
    Byte seat;
    TGamePhase phase;
    bool open;
    Byte declarer;
    bool gameOn;
    bool spoken;
  };
  const Case cases[] = {
      {"the own hand in the bidding", 3, PhaseBid2, false, 0, true, true},
      {"the own hand after the deal", 3, PhaseResult, false, 1, true, true},
      {"no deal on", 3, PhasePlay3, false, 1, false, false},
      {"a closed hand in play", 1, PhasePlay2, false, 2, true, false},
      {"an open defender's hand", 1, PhasePlay2, true, 2, true, true},
      {"the declarer's hand stays closed", 2, PhasePlay1, true, 2, true, false},
      {"every hand once scored", 2, PhaseResult, false, 2, true, true},
      {"an open hand before play", 1, PhaseReady, true, 2, true, false},
      {"a complete trick, hands open", 1, PhaseTrickDone, true, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    SetHand(c.seat, "7s 8s");
    GameState().GameOn = c.gameOn;
    GameState().Phase = c.phase;
    GameState().HandsOpen = c.open;
    GameState().Declarer = c.declarer;
    EXPECT_EQ(CardMayBeSpoken(c.seat, 1), c.spoken);
    EXPECT_FALSE(CardMayBeSpoken(c.seat, 3));  // no card there
  }
}

// Cards are 71 by 96. Places 1 to 3 sit on the top row, with place 1 at x 100, place 3 at 200 and
// place 2 at 300, each showing its seat's trick card. Places 11 and 12 hold the two talon cards,
// at (10, 150) and (400, 150).
TEST_F(HandInput, TheCardUnderAPointOfTheTable) {
  TTablePlaces places;
  places.CardWidth = 71;
  places.CardHeight = 96;
  const int lefts[13] = {0, 100, 300, 200, 0, 0, 0, 0, 0, 0, 0, 10, 400};
  for (int p = 1; p <= 12; ++p) {
    places.Left[p] = lefts[p];
    places.Top[p] = p >= 11 ? 150 : 20;
  }
  struct Case {
    const char* what;
    TGamePhase phase;
    Byte trickPos, leader, prevLeader;
    TBidCode contract;
    Byte trickNo;
    Byte openTalon;
    TTablePoint at;
    const char* card;  // "" none
  };
  // The corner case {471, 246} is 400 + 71 and 150 + 96, so the far edge counts as inside, while
  // one pixel further, {472, 246}, finds nothing. The all-pass point {40, 200} lies inside place
  // 11, which spans 10 to 81 and 150 to 246.
  const Case cases[] = {
      {"talon card 1 shown", PhaseTalonOpen, 1, 1, 1, 1, 1, 0, {10, 150}, "Qc"},
      {"talon card 2, bottom right corner", PhaseTalonOpen, 1, 1, 1, 1, 1, 0, {471, 246}, "Jc"},
      {"beside the talon", PhaseTalonOpen, 1, 1, 1, 1, 1, 0, {472, 246}, ""},
      {"the talon before it is shown", PhaseTalonClosed, 1, 1, 1, 1, 1, 0, {10, 150}, ""},
      {"seat 2 led: its card is the first", PhasePlay1, 3, 2, 1, 1, 3, 0, {300, 20}, "7h"},
      {"seat 3 followed second", PhasePlay1, 3, 2, 1, 1, 3, 0, {200, 20}, "8h"},
      {"seat 1 has not played", PhasePlay1, 3, 2, 1, 1, 3, 0, {100, 20}, ""},
      {"complete trick: by who led it", PhaseTrickDone, 4, 3, 2, 1, 3, 0, {300, 20}, "7h"},
      {"complete trick: seat 1's card", PhaseTrickDone, 4, 3, 2, 1, 3, 0, {100, 20}, "9h"},
      {"all-pass: the turned talon card of trick 1", PhasePlay1, 1, 1, 1, 0, 1, 1, {40, 200}, "Qc"},
      {"all-pass: talon card 2 in trick 2", PhasePlay1, 1, 1, 1, 0, 2, 1, {400, 150}, "Jc"},
      {"all-pass: talon card 1 is gone in trick 2", PhasePlay1, 1, 1, 1, 0, 2, 1, {40, 200}, ""},
      {"all-pass, talon closed", PhasePlay1, 1, 1, 1, 0, 1, 0, {40, 200}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState() = TGameState{};
    Conv().RaspOpenTalon = c.openTalon;
    GameState().GameOn = true;
    // Every case uses Qc and Jc as the talon in deck places 31 and 32. Trick cards are stored in
    // play order, so Table[1] is the card of whoever led.
    GameState().Deck[31] = CardOf("Qc");
    GameState().Deck[32] = CardOf("Jc");
    GameState().Table[1] = CardOf("7h");
    GameState().Table[2] = CardOf("8h");
    // The third card is placed only for the complete trick, whose position counter stands at 4.
    if (c.trickPos == 4) GameState().Table[3] = CardOf("9h");
    GameState().Phase = c.phase;
    GameState().TrickPos = c.trickPos;
    GameState().Leader = c.leader;
    // In the complete-trick cases Leader is 3 but PrevLeader is 2. The expected cards follow
    // PrevLeader: seat 2 shows 7h, seat 3 shows 8h and seat 1 shows 9h.
    GameState().PrevLeader = c.prevLeader;
    GameState().Contract = c.contract;
    GameState().TrickNo = c.trickNo;
    const TStr2 card = TableCardAt(places, c.at);
    // A case with an empty card name expects EmptyCard, meaning no card lies under the point.
    EXPECT_EQ(card, *c.card ? CardOf(c.card) : EmptyCard);
  }
}

}  // namespace

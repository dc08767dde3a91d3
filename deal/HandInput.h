// What the player's mouse does on the hands and the table, as rules that
// need no window: which card a click may play, which cards show the hand
// cursor, the picking of the two discards, and which cards a right click may
// name. The window's mouse handlers find the card under the mouse (CardAtX)
// and call these; what they draw (the picked card's mark, the cursor) stays
// in the window.
#pragma once

#include <array>
#include <cstdint>

#include "rules/Cards.h"
#include "rules/GameState.h"

// Whether the local player plays seat's cards now: its play phase and a
// seat the rule of who plays a card gives him (WhoPlaysCardOf).
bool PlayerToPlay(Byte seat);

// Whether the hand cursor shows over hand place entry of seat (0: beside
// the cards): picking the discards (seat 3 as declarer: any card in phase 6,
// the two picked ones in phase 7) or a card the player may play now.
bool HandCursorOverCard(Byte seat, Byte entry);

// A left click of the player as declarer on hand place entry of seat 3 in
// phase 6 or 7: the first click picks a card, a second click on it drops
// it, a click on another card picks the second (phase 7, the action button
// lays them away); in phase 7 a click on a picked card drops it (the other
// becomes the first) and goes back to phase 6. Returns whether that card's
// mark changes (the window inverts it); false when the click picks nothing.
bool DiscardPickClick(Byte entry);

// The player's click plays hand place entry of seat, through the one way a
// card is played (PlayCardFrom): a card that does not follow sounds
// "WWrongs" and stays; otherwise it goes to the table and the peers are
// told, a complete trick gives the action button its press (local game or
// host), and after the own hand's card the screen cursor is restored.
// Returns whether the card was played.
bool PlayerPlaysCard(Byte seat, Byte entry);

// Whether a right click may name hand place entry of seat while a deal is
// on: the own hand always; the two others only while their faces can be
// seen (phase 30, or from phase 21 on with the hands open and the seat not
// the declarer).
bool CardMayBeSpoken(Byte seat, Byte entry);

// A point of the table image, in its own pixels.
struct TTablePoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// The places on the table image: left and top of a trick or talon place
// (1..3 the trick places of seats 1..3, 11 and 12 the talon places), and the
// card size; the window fills it from its layout.
struct TTablePlaces {
  std::array<int32_t, 13> Left{};
  std::array<int32_t, 13> Top{};
  int32_t CardWidth = 0;
  int32_t CardHeight = 0;
};

// The card a right click at point of the table names, "##" for none: a
// talon card while the talon is shown (phase 5) or turned up in the first
// two tricks of an all-pass deal, and in phases 21 to 24 the trick card of
// the seat whose place holds the point (the trick is kept in play order,
// led by Leader while it is open and by PrevLeader once complete).
TStr2 TableCardAt(const TTablePlaces& places, TTablePoint point);

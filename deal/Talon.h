// The talon after a won bidding (phases 4..7): shown, taken into the
// declarer's hand, two cards laid away and the contract announced; and what
// the table shows of each whist decision. Part of the deal flow (NewDeal.h
// says what it is).
#pragma once

#include "rules/Cards.h"

void ShowTalon();  // phase 4 -> 5: the talon turned up for everybody
void TakeTalon();  // phase 5 -> 6: the talon into the declarer's hand
// Phase 6 or 7 -> 11, 12, 13, 14 or 25: the two discards leave the
// declarer's hand and the contract is announced (or conceded). fromNetwork:
// a peer's discard message has set Discard1, Discard2 and the contract (or
// DealResult.WithoutThree), and they have been checked against the hand.
// When the deal ends while the player's contract dialog is open, it stops
// there (DealStillStands).
void DiscardAndDeclare(bool fromNetwork);

// What the table shows when a seat decides on the whist: saying "Whist",
// its bubble, the whist mark on its panel and the sound played to its end;
// passing, its bubble and the sound (waited for when wait).
void ShowWhistSaid(Byte seat);
void ShowWhistPassed(Byte seat, bool wait);

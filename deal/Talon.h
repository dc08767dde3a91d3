// The talon after a won bidding (phases 4..7): shown, taken into the
// declarer's hand, two cards laid away and the contract announced; and what
// the table shows of each whist decision. Part of the deal flow (NewDeal.h
// says what it is).
#pragma once

#include "rules/Cards.h"
#include "rules/GameState.h"

void ShowTalon();  // phase 4 -> 5: the talon turned up for everybody
void TakeTalon();  // phase 5 -> 6: the talon into the declarer's hand
// Phase 6 or 7 -> 11, 12, 13, 14 or 25: the two discards leave the
// declarer's hand and the contract is announced (or conceded). fromNetwork:
// PeerDiscards has set Discard1, Discard2 and the contract (or
// DealResult.WithoutThree) from a peer's message checked against the hand.
// When the deal ends while the player's contract dialog is open, it stops
// there (DealStillStands).
void DiscardAndDeclare(bool fromNetwork);
// A peer's discard (phase 6), checked against the declarer's hand: the two
// cards laid away and the contract declared, or, when the declarer gave up,
// the deal conceded (phase 25), as DiscardAndDeclare takes our own.
void PeerDiscards(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract);

// What the table shows when a seat decides on the whist: saying "Whist",
// its bubble, the whist mark on its panel and the sound played to its end;
// passing, its bubble and the sound (waited for when wait).
void ShowWhistSaid(Byte seat);
void ShowWhistPassed(Byte seat, bool wait);

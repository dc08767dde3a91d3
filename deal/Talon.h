// The talon after a won bidding (phases 4..7): shown, taken into the
// declarer's hand, two cards laid away and the contract announced; and what
// the table shows of each whist decision. Part of the deal flow (NewDeal.h
// says what it is).
#pragma once

#include "rules/Cards.h"
#include "rules/GameState.h"

void ShowTalon();  // phase 4 -> 5: the talon turned up for everybody
void TakeTalon();  // phase 5 -> 6: the talon into the declarer's hand
// Phase 6 -> 11, 12, 13, 14 or 25: the declarer's discard whole, chosen
// before (by the computer seat, ChooseDiscard, or on a peer's copy): the
// two cards leave the declarer's hand and the contract is announced, or
// the declarer gives up ("Without 3", phase 25). LayAwayDiscards, then
// DeclareContract.
void DiscardAndDeclare(TStr2 first, TStr2 second, bool gaveUp, TBidCode contract);
// The same two halves as the player takes them (phase 7): first the two
// cards he picked leave his hand (the phase stays 7), then the contract he
// names in the bidding dialog is announced, or his concession.
void LayAwayDiscards(TStr2 first, TStr2 second);
void DeclareContract(bool gaveUp, TBidCode contract);

// What the table shows when a seat decides on the whist: saying "Whist",
// its bubble, the whist mark on its panel and the sound played to its end;
// passing, its bubble and the sound (waited for when wait).
void ShowWhistSaid(Byte seat);
void ShowWhistPassed(Byte seat, bool wait);

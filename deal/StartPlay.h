// The start of trick play. Part of the deal flow (NewDeal.h says what it is).
#pragma once

// Phase 14 -> 20 + leader: which hands lie open, the all-pass talon turned
// up or taken away, the defenders' guesses reset. Who plays which seat is
// not set here: the rule of who plays a card (WhoPlaysCardOf,
// rules/NetRoles.h) answers it from the deal at every card.
void StartPlay();

// The start of trick play. Part of the deal flow (NewDeal.h says what it is).
#pragma once

// Phase 14 -> 20 + leader: who plays which seat, which hands lie open, the
// all-pass talon turned up or taken away, the defenders' guesses reset.
void StartPlay();

// A deal whose first computer card takes a real search: a misère of seat 1,
// played by the computer, seat 1 on lead, play just started (the
// defenders' guesses primed). Tests of the search's worker use it.
#pragma once

#include "deal/StartPlay.h"
#include "rules/Cards.h"
#include "rules/GameState.h"
#include "tests/support/CardText.h"

inline void MisereOnLead() {
  GameState() = TGameState{};
  // The declarer holds high cards beside his low ones, so he cannot be
  // seen to stay clean at once: the defenders' play must be searched.
  const char* hands[4] = {nullptr, "As 7s 7h 8d 8h Qs Tc 8c 9s Kh", "9h Kd Jd 7c Ah Ac Td 7d Qc Jh",
                          "9c Th Jc 9d 8s Ad Ks Qd Js Ts"};
  for (Byte s = 1; s <= 3; ++s) {
    GameState().Hands[s] = CardListFromAscii(hands[s]);
    GameState().HandValues[s] = ValuesOf(GameState().Hands[s]);
    GameState().CardsLeft[s] = 10;
  }
  const auto talon = CardsFromAscii("Kc Qh");
  GameState().Deck[31] = talon[0];
  GameState().Deck[32] = talon[1];
  GameState().DeckValues[31] = CardValue(talon[0]);
  GameState().DeckValues[32] = CardValue(talon[1]);
  GameState().DeclarerDealtHand = GameState().Hands[1];
  GameState().DeclarerDealtValues = GameState().HandValues[1];
  GameState().Discard1 = talon[0];
  GameState().Discard2 = talon[1];
  GameState().GameOn = true;
  GameState().Declarer = 1;
  GameState().Leader = 1;
  GameState().Contract = BidMisere;
  GameState().Phase = PhaseReady;
  StartPlay();
}

// A deal whose first computer card takes a real search: a misère of seat 1,
// played by the computer, seat 1 on lead, play just started (the
// defenders' guesses primed). Tests of the search's worker use it.
#pragma once

#include "engine/Cards.h"
#include "engine/DealFlow.h"
#include "engine/GameState.h"

inline void MisereOnLead() {
  GameState = TGameState{};
  const char* hands[4] = {nullptr, "7h 8h 9h 7d 8d 9d 7c 8c 7s 8s", "Th Jh Qh Td Jd Qd Tc Jc Ts Js",
                          "Kh Ah Kd Ad Kc Ac Qs Ks As 9c"};
  for (Byte s = 1; s <= 3; ++s) {
    GameState.Hands[s] = CardListFromAscii(hands[s]);
    GameState.HandValues[s] = ValuesOf(GameState.Hands[s]);
    GameState.CardsLeft[s] = 10;
  }
  const auto talon = CardsFromAscii("Qc 9s");
  GameState.Deck[31] = talon[0];
  GameState.Deck[32] = talon[1];
  GameState.DeckValues[31] = CardValue(talon[0]);
  GameState.DeckValues[32] = CardValue(talon[1]);
  GameState.DeclarerDealtHand = GameState.Hands[1];
  GameState.DeclarerDealtValues = GameState.HandValues[1];
  GameState.Discard1 = talon[0];
  GameState.Discard2 = talon[1];
  GameState.GameOn = true;
  GameState.Declarer = 1;
  GameState.Leader = 1;
  GameState.Contract = BidMisere;
  GameState.Phase = PhaseReady;
  StartPlay();
}

// The host's table of a three-handed game as trick play begins: player 2
// (the host's seat 1) leads against the host's contract, both clients
// whisting. For the test and the bench that watch a client's card reach
// the host and go on to the other client.
#pragma once

#include "rules/GameState.h"

inline void HostAwaitsPlayerTwosLead() {
  TGameState& g = GameState();
  g.Contract = 6;
  g.TrumpSuit = BidTrump(6);
  g.Declarer = 3;
  g.Leader = 1;
  g.WhistFlags = {0, 1, 1, 0};
  g.TrickNo = 1;
  g.TrickPos = 1;
  g.StartState = 2;
  g.Phase = PhasePlay1;
}

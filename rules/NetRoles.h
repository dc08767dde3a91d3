// Who this machine is in the series: the shorthand conditions that the deal
// flow, the main loop and the table buttons decide by.
#pragma once

#include "base/State.h"
#include "rules/Cards.h"

// No network: the player against two computer seats.
inline bool IsLocalGame() { return NetGame == 0; }
// The network host (player 1), which deals.
inline bool IsNetHost() { return NetGame != 0 && NetRole == 1; }
// A network client (player 2 or 3).
inline bool IsNetClient() { return NetGame != 0 && (NetRole == 2 || NetRole == 3); }
// The host with one client: its seat 2 is a computer seat played here.
inline bool IsHostWithOneClient() { return IsNetHost() && NetPeers == 0; }

// Who plays the defenders' hands in a misère or a checked ten in this
// deal: the player's option, or in a network series the host's.
inline Byte MisereTenHelpInForce() { return IsLocalGame() ? MisereTenHelp : NetMisereTenHelp; }

// The seat of player p (1..3) at the table of this machine: every machine
// shows its own player at seat 3 and seat s holds player
// ((NetRole + s − 1) mod 3) + 1. A local game is player 1's table.
inline Byte SeatOfPlayer(Byte player) {
  const int own = NetGame != 0 && NetRole >= 1 && NetRole <= 3 ? NetRole : 1;
  const int s = ((player - own) % 3 + 3) % 3;
  return static_cast<Byte>(s == 0 ? 3 : s);
}

// A seat or turn p (1..3) at the table of player `from` as a seat at the
// table of player `to`.
inline Byte RotateSeat(Byte p, Byte from, Byte to) {
  return static_cast<Byte>(((p + from - to - 1) % 3 + 3) % 3 + 1);
}

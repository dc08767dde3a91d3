// Who this machine is in the series, and who takes which seat's steps and
// plays which seat's cards at its table, in a local game and a network game
// alike: the shorthand conditions that the rule of the steps, the deal
// flow, the main loop and the table buttons decide by. Each reads the copy
// it is given, the copy that runs by default.
#pragma once

#include <cstdint>

#include "base/State.h"
#include "rules/Cards.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"

// No network: the player against two computer seats.
inline bool IsLocalGame() { return NetGame == 0; }
// The network host (player 1), which deals.
inline bool IsNetHost(const TCopyState& copy = ThisCopy()) {
  return NetGame != 0 && copy.Net.Role == 1;
}
// A network client (player 2 or 3).
inline bool IsNetClient(const TCopyState& copy = ThisCopy()) {
  return NetGame != 0 && (copy.Net.Role == 2 || copy.Net.Role == 3);
}
// The host with one client: its seat 2 is a computer seat played here.
inline bool IsHostWithOneClient(const TCopyState& copy = ThisCopy()) {
  return IsNetHost(copy) && copy.Net.Peers == 0;
}

// In a network game, two copies play: the host plays player 3's place
// itself, as a computer seat (the host with one client, or player 2 while
// no one else joined).
inline bool TwoCopiesPlay(const TCopyState& copy = ThisCopy()) {
  return copy.Net.Peers == 0 && (copy.Net.Role == 1 || copy.Net.Role == 2);
}

// The seat of player p (1..3) at the table of this machine: every machine
// shows its own player at seat 3 and seat s holds player
// ((NetRole + s − 1) mod 3) + 1. A local game is player 1's table.
inline Byte SeatOfPlayer(Byte player, const TCopyState& copy = ThisCopy()) {
  const Byte role = copy.Net.Role;
  const int own = NetGame != 0 && role >= 1 && role <= 3 ? role : 1;
  const int s = ((player - own) % 3 + 3) % 3;
  return static_cast<Byte>(s == 0 ? 3 : s);
}

// A seat or turn p (1..3) at the table of player `from` as a seat at the
// table of player `to`.
inline Byte RotateSeat(Byte p, Byte from, Byte to) {
  return static_cast<Byte>(((p + from - to - 1) % 3 + 3) % 3 + 1);
}

// Who takes a seat's own steps at this copy's table (its bids, its whist
// decision, its discards as declarer, "To Begin" when it speaks first):
// this copy's player (seat 3), a computer seat this copy plays (seats 1 and
// 2 of a local game; the host's seat of player 3 while only one client
// plays), or a peer. Sender is the player (1..3) whose copy's messages
// carry the seat's steps: the seat's own player, or the host for the
// computer seat; 1 in a local game. The rule of the steps
// (rules/StepRules.h), the main loop and the buttons all ask it.
enum class TActor : uint8_t { Player, Computer, Peer };
struct TSeatActor {
  TActor Actor = TActor::Player;
  Byte Sender = 1;
};
inline TSeatActor WhoActsFor(Byte seat, const TCopyState& copy = ThisCopy()) {
  if (IsLocalGame()) return {seat == 3 ? TActor::Player : TActor::Computer, 1};
  const Byte own = copy.Net.Role;
  const auto player = static_cast<Byte>((own + seat - 1) % 3 + 1);
  if (player == own) return {TActor::Player, own};
  if (player == 3 && TwoCopiesPlay(copy)) return {own == 1 ? TActor::Computer : TActor::Peer, 1};
  return {TActor::Peer, player};
}

// Who takes a step at this copy, as the rule of the steps names them
// (rules/StepRules.h): this copy's player or its computer (OwnTaker), or
// the copy of player Sender (a peer).
inline TSeatActor OwnTaker(TActor actor, const TCopyState& copy = ThisCopy()) {
  return {actor, IsLocalGame() || actor == TActor::Computer ? Byte{1} : copy.Net.Role};
}
// Whether taker acts for seat at this copy (WhoActsFor): the same hand, and
// for a peer the same sender.
inline bool ActsFor(const TSeatActor& taker, Byte seat, const TCopyState& copy = ThisCopy()) {
  if (seat < 1 || seat > 3) return false;
  const TSeatActor a = WhoActsFor(seat, copy);
  return a.Actor == taker.Actor && (taker.Actor != TActor::Peer || a.Sender == taker.Sender);
}

// Whether this copy takes the steps that only the host takes: the start of
// play, the collection of a trick, the total of a deal nobody whists and
// the next deal (a local game takes them all); a client takes them from
// the host's messages.
inline bool TakesHostSteps(const TCopyState& copy = ThisCopy()) {
  return IsLocalGame() || IsNetHost(copy);
}
// Whether taker may take such a step at this copy: this copy's player
// where it takes them (its buttons), the host's copy (sender 1) at a
// client.
inline bool ActsForHost(const TSeatActor& taker, const TCopyState& copy = ThisCopy()) {
  if (taker.Actor == TActor::Peer) return taker.Sender == 1 && IsNetClient(copy);
  return taker.Actor == TActor::Player && TakesHostSteps(copy);
}

// Whether a computer takes seat's own steps, here or at the host: a local
// game's seats 1 and 2, the host's seat of player 3 while only one client
// plays. A computer seat bids by its own choices (it never jumps).
inline bool IsComputerSeat(Byte seat, const TCopyState& copy = ThisCopy()) {
  if (IsLocalGame()) return seat != 3;
  return TwoCopiesPlay(copy) && seat == SeatOfPlayer(3, copy);
}

// Who plays the defenders' hands in a misère or a checked ten in this
// deal: the player's option, or in a network series the host's.
inline Byte MisereTenHelpInForce(const TCopyState& copy = ThisCopy()) {
  return IsLocalGame() ? MisereTenHelp : copy.Net.MisereTenHelp;
}

// The lone whister of the deal: the defender that whists while the other
// passed, 0 when there is none (no declarer, both whist or both pass). In
// a deal with closed play allowed it chooses open or closed play.
inline Byte LoneWhister(const TGameState& g) {
  if (g.Declarer < 1 || g.Declarer > 3) return 0;
  const Byte a = NextSeat(g.Declarer);
  const Byte b = PrevSeat(g.Declarer);
  if (g.WhistFlags[a] == 1 && g.WhistFlags[b] == 0) return a;
  if (g.WhistFlags[b] == 1 && g.WhistFlags[a] == 0) return b;
  return 0;
}

// Whose hands decide seat's card in trick play: the seat's own, except
// that against a contract played open the defender who whists plays the
// hand of the one who passed; in a misère or a checked ten where the
// defenders are not each left to their own hand (help 0 or 1), the other
// defender may play it too (Also; 0 when no one else may). A pure rule of
// the deal: tenChecked is the convention's value, help the misère and ten
// help in force.
struct TCardHands {
  Byte Seat = 0;
  Byte Also = 0;
};
inline TCardHands CardHandsOf(const TGameState& g, Byte seat, Byte tenChecked, Byte help) {
  const Byte d = g.Declarer;
  if (d < 1 || d > 3 || seat == d) return {seat, 0};
  const Byte other = seat == NextSeat(d) ? PrevSeat(d) : NextSeat(d);
  const bool checkedTen = g.Contract >= 22 && g.Contract <= BidHighest && tenChecked == 1;
  if (g.Contract == BidMisere || checkedTen) return {seat, help == 2 ? Byte{0} : other};
  if (!g.DarkWhist && LoneWhister(g) == other) return {other, 0};
  return {seat, 0};
}

// Who plays seat's card now at this copy's table, for the deal in
// GameState: First is who acts for the hand that decides it (this copy's
// player, its computer or a peer, and the sender whose messages carry the
// card); AlsoSender is a second copy whose card for that seat counts (0
// when none). In a misère or a checked ten whose defenders are helped and
// whose declarer is not this copy's player, the help in force decides this
// copy's share: with help 0 its player plays both defending hands (the
// other defender's copy may play the other's too), with help 1 its
// computer plays its player's hand. The one rule of who plays a card: the
// player's clicks and the hand cursor, the main loop's computer, the card's
// flight and the check of a peer's card all ask it.
struct TCardActor {
  TSeatActor First;
  Byte AlsoSender = 0;
};
inline TCardActor WhoPlaysCardOf(Byte seat, const TCopyState& copy = ThisCopy()) {
  const TGameState& g = copy.Game;
  const Byte help = MisereTenHelpInForce(copy);
  const TCardHands h = CardHandsOf(g, seat, copy.Conventions.TenChecked, help);
  const TCardActor a{WhoActsFor(h.Seat, copy),
                     h.Also != 0 ? WhoActsFor(h.Also, copy).Sender : Byte{0}};
  if (h.Also == 0 || g.Declarer == 3) return a;
  if (help == 0 && a.First.Actor != TActor::Player) return {WhoActsFor(3, copy), a.First.Sender};
  if (help == 1 && a.First.Actor == TActor::Player)
    return {{TActor::Computer, a.First.Sender}, a.AlsoSender};
  return a;
}
// Whether a card for seat from the copy of player sender counts now.
inline bool MayPlayCardOf(Byte sender, Byte seat, const TCopyState& copy = ThisCopy()) {
  const TCardActor a = WhoPlaysCardOf(seat, copy);
  return sender == a.First.Sender || (a.AlsoSender != 0 && sender == a.AlsoSender);
}

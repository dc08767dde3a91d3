// Card-play positions for the search tools: one position a line,
//
//   id kind trump leader declarer | hand1 | hand2 | hand3 [| anything]
//
// kind C (contract) or M (misère); trump s c d h or n (no trump; a misère
// uses n); leader and declarer seats 1..3; each hand its cards as rank and
// suit (ranks 7 8 9 T J Q K A, suits s c d h), all hands of one size. The
// leader is to lead in trick 11 minus the hand size with every hand known.
// Two optional fields may follow the hands, before anything else:
//
//   trick CARD [CARD]          the cards already played to the trick, the
//                              leader's first: the next seat (or the one
//                              after) is to move
//   layouts HAND ; HAND ...    further layouts of the declarer's hand that a
//                              defender on move considers beside the true one
//                              (each as many cards, none held by another
//                              seat; searched from the third trick on)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "players/ComputerMove.h"

struct TBenchPosition {
  std::string Id;
  bool Misere = false;
  char Trump = SuitNone;
  Byte Leader = 1;
  Byte Declarer = 1;
  std::array<TCardList, 4> Hands;  // seats 1..3, places 1..10
  int HandSize = 0;
  std::vector<TStr2> Trick;                 // the cards played to the trick, 0 to 2
  std::vector<std::vector<TStr2>> Layouts;  // further layouts of the declarer's hand
};

// The position of a line; empty for a blank line or a comment ("#..."). A
// malformed line gives an error text instead.
struct TParsedLine {
  std::optional<TBenchPosition> Position;
  std::string Error;
};
TParsedLine ParsePositionLine(std::string_view line);

std::string FormatPosition(const TBenchPosition& p);

// The arguments of the leader's move, as the main loop passes them with every
// hand known: each hand sorted for display, the guesses holding the true
// hands, both defenders whisting.
TMoveArgs LeaderMoveArgs(const TBenchPosition& p);

// The arguments of the next seat's move after the leader led the card at
// entry leadEntry (1..10) of its hand as LeaderMoveArgs sorts it: the card
// on the table, the leader's guessed hand still holding it (the move drops
// the cards on the table from the guesses, as in play).
TMoveArgs ReplyMoveArgs(const TBenchPosition& p, Byte leadEntry);

// The seat to move after the trick's cards (the leader without any).
Byte MoverSeat(const TBenchPosition& p);

// The arguments of the move of MoverSeat(p): the trick's cards on the table
// (the hands that played them still holding them in the mover's guesses, as
// in play), and the declarer's further layouts as the mover's candidates
// when the mover is a defender.
TMoveArgs MoverMoveArgs(const TBenchPosition& p);

// Whether a card may be played to the trick so far by a hand (it follows
// the led suit when the hand holds it; in a trump contract it trumps when
// void, as the rules ask).
bool FollowsTrick(const TBenchPosition& p, const TCardList& hand, TStr2 card,
                  const std::vector<TStr2>& trick);

// A random full deal (ten cards each; the talon stays out of play) from the
// one random generator. declarerLeads: the declarer leads, else a defender.
TBenchPosition RandomDeal(const std::string& id, bool misere, bool declarerLeads);

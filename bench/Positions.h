// Card-play positions for the search tools: one position a line,
//
//   id kind trump leader declarer | hand1 | hand2 | hand3 [| anything]
//
// kind C (contract) or M (misère); trump s c d h or n (no trump; a misère
// uses n); leader and declarer seats 1..3; each hand its cards as rank and
// suit (ranks 7 8 9 T J Q K A, suits s c d h), all hands of one size. The
// leader is to lead in trick 11 minus the hand size with every hand known.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "players/ComputerMove.h"

struct TBenchPosition {
  std::string Id;
  bool Misere = false;
  char Trump = SuitNone;
  Byte Leader = 1;
  Byte Declarer = 1;
  std::array<TCardList, 4> Hands;  // seats 1..3, places 1..10
  int HandSize = 0;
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

// A random full deal (ten cards each; the talon stays out of play) from the
// one random generator. declarerLeads: the declarer leads, else a defender.
TBenchPosition RandomDeal(const std::string& id, bool misere, bool declarerLeads);

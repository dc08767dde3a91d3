// The one entry through which a computer seat chooses the card it plays. By
// the kind of deal: an all-pass deal goes to the all-pass card choice, a
// misère to the play search, any other contract to the play search when the
// hands are played open and to the rule-based move when they are not or when
// the search ran out of time. Around the search it keeps the side effects the
// table shows (through the context's observer) and, when the declarer's
// discard is uncertain, searches every candidate layout from the third trick
// on and plays a card that is best under all of them.
#pragma once

#include <cstdint>

#include "players/AllPassMove.h"
#include "players/DiscardGuesses.h"
#include "rules/Cards.h"
#include "rules/GameState.h"
#include "search/PlaySearch.h"

// The arguments of a move, copies of the deal as the mover sees it. "Next"
// and "third" are the next seat in turn after Seat and the one after that.
struct TMoveArgs {
  Byte Seat = 1;                        // the moving seat 1..3
  Byte TrickPos = 1;                    // the card's place in the trick, 1..3
  Byte TrickNo = 1;                     // the trick, 1..10
  char Trump = SuitNone;                // GameState.TrumpSuit
  TCardList Hand;                       // GameState.Hands[Seat]
  TValueList HandValues = EmptyValues();
  TTableCards Table;                    // GameState.Table
  TTableValues TableValues = EmptyValues<5>();
  TGuessCandidates NextGuesses;         // GameState.GuessHands[Seat][1]
  TGuessCandidates ThirdGuesses;        // GameState.GuessHands[Seat][2]
  TGuessCandidateValues NextGuessValues;   // GameState.GuessValues[Seat][1]
  TGuessCandidateValues ThirdGuessValues;  // GameState.GuessValues[Seat][2]
  TCardList Gone;                       // GameState.PlayedCards
  TDiscardGuessList Guesses;            // DiscardGuesses
  int OwnTricks = 0;                    // tricks taken so far by the mover
  int NextTricks = 0;
  int ThirdTricks = 0;
  TBidCode Contract = 0;                // 0 all-pass, 16 misère
  TSeatRole OwnRole = 0;
  TSeatRole NextRole = 0;
  TSeatRole ThirdRole = 0;
  TCharSet DeclarerVoids;               // GameState.DeclarerVoids
  bool HandsOpen = false;               // GameState.HandsOpen

  TMoveArgs();
};

// What a move came to: the card, and how it was found (for tools, the
// forecast and the search job).
struct TMoveResult {
  Byte Entry = 0;               // the entry 1..10 of args.Hand to play
  bool Searched = false;        // the play search ran
  bool TimedOut = false;        // ... and passed its time limit
  bool Cancelled = false;       // ... and was stopped (StopRequested): not to be played
  Byte DeclarerTricks = 0;      // the first search's forecast of the declarer's further
                                // tricks (0 when it ended without one)
  Byte DeclarerPos = 0;         // 1 the mover, 2 the next seat, 3 the third seat
  Byte CandidateCount = 1;      // candidate layouts of the declarer's hand
  uint64_t Nodes = 0;           // nodes of every search of the move, on their own
                                // thread (the helpers': TSearchContext::HelperNodes)
};

// The move of args.Seat. The search's memo, clock and time-out live in
// context, whose observer shows the search's progress, the wait cursor and
// the info forecast; the context's memo is left empty. Reads
// Conv.RaspOpenTalon in an all-pass deal; changes no game state.
TMoveResult ComputerMove(const TMoveArgs& args, TSearchContext& context);

// Whether the move goes to the play search (a misère, or a contract played
// with open hands), which may take seconds; the other moves take no time.
bool MoveSearches(const TMoveArgs& args);

// The arguments the main loop hands over for a computer seat's card, taken
// from GameState and DiscardGuesses: the seat-dependent values in the order
// of play from the seat, and the role triple (all-pass (1, 2, 2); misère 1
// for the declarer and 2 for the defenders; a contract 3 for the declarer, 4
// for a whister and 5 for a defender who passed, (0, 0, 0) when nobody
// whists).
TMoveArgs MoveArgsFromGameState(Byte seat);

// The switches of a search by the kind of deal and the trick.
struct TSearchSwitches {
  bool UseMemo = false;
  bool Restrict = false;
  bool UseClock = false;
};
TSearchSwitches SearchSwitches(TBidCode contract, Byte trickNo);

// The search's request for the move of args with the declarer at
// declarerPos (1 the mover, 2 the next seat, 3 the third seat), under
// candidate layout 1..10 of the declarer's hand: the mover's hand and the
// two guessed ones as they stand, the switches of SearchSwitches and, where
// they time the search, SearchTimeLimitSeconds.
TSearchRequest MoveSearchRequest(const TMoveArgs& args, Byte declarerPos, Byte candidate = 1);

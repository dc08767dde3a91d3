// The all-pass rule table: its row type, the constant table itself and the
// evaluation of its rows for one suit.
//
// Each row belongs to one own holding and tests the holding still out in that
// suit, the situation (free lead or this suit to follow) and the top card of
// the trick. A row that matches sets the suit's candidate card and, when it
// carries one, its lead priority. Every row of the table is meant to be tried
// in table order and the last match wins; the rows of one own holding stand
// together (a block), so trying only that block gives the same answer.
//
// The rows live in allpass/rules/*.txt in a compact notation; the build
// compiles them into the table (RaspRulesGen.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "rules/Cards.h"

// What a row asks of the holding still out in its suit.
enum class TOutTestKind : Byte {
  None,       // nothing
  Equal,      // exactly the ranks of OutMask; {} is the void
  NotVoid,    // anything at all is out
  CardCount,  // between MinCards and MaxCards cards are out
  OneOf,      // exactly one of the OutListCount holdings of OutList
};

// The situation a row asks for.
enum class TSituation : Byte {
  None,
  Lead,    // a free lead
  Follow,  // this suit is the suit to follow
};

// What a row asks of the first character of the top-card code.
enum class TTopTestKind : Byte {
  None,
  Is,       // it is TopChar: a rank character, or '#' (no card of the suit on the table)
  NotHash,  // it is there and is not '#': a card of the suit to follow lies on the table
};

inline constexpr int RaspMaxOutList = 7;  // the longest list of holdings a row names
inline constexpr int8_t RaspNoPriority = -1;
inline constexpr char RaspNoCard = '\0';

// One row of the table.
struct TRaspRule {
  int16_t Own = 0;  // holding index of the own holding
  TOutTestKind OutKind = TOutTestKind::None;
  Byte OutMask = 0;  // Equal: the ranks out (ace 128 ... seven 1)
  Byte MinCards = 0;  // CardCount: the bounds, inclusive
  Byte MaxCards = 0;
  Byte OutListCount = 0;  // OneOf: how many holdings OutList holds
  std::array<Byte, RaspMaxOutList> OutList{};
  TSituation Situation = TSituation::None;
  TTopTestKind TopKind = TTopTestKind::None;
  char TopChar = '\0';            // Is: the character looked for
  char Card = RaspNoCard;         // the rank character of the card to play; none only for the void
  int8_t Priority = RaspNoPriority;  // 0..6, or none: the priority stays as it is

  friend bool operator==(const TRaspRule&, const TRaspRule&) = default;
};

// Where the rows of one own holding stand in the table; Count 0 when that
// holding has no rows.
struct TRaspBlock {
  int16_t First = 0;
  int16_t Count = 0;
};

// The table in table order, and its blocks by own holding index (place 0
// unused). Both are constant data made by the build.
extern const std::span<const TRaspRule> RaspRules;
extern const std::array<TRaspBlock, 257> RaspBlocks;

// The top-card code a trick gives when nothing could be formed from its top
// value (a rank value beyond 8): no test of any row holds then.
inline constexpr TStr2 RaspNoTopCard{'\0', '\0'};

// The top-card code of the trick: "##" on a free lead; '#' and the suit when
// that suit is to be followed and no card of it lies on the table (a turned
// talon card sets the suit, or every card played is of another suit);
// otherwise the rank of the highest card of the suit to follow on the table
// and that suit. RaspNoTopCard when the table values give no rank.
TStr2 RaspTopCard(const TTableCards& table, const TTableValues& values);

// Whether one row holds for a suit with the given own and outstanding holding
// indexes, under the top-card code. A code shorter than two characters is
// never read past its end: the tests that need the missing character fail.
bool RaspRuleMatches(const TRaspRule& rule, int own, int out, TStr2 topCard, char suit);

// What the rows decide for one suit: its candidate card ("##" for none) and
// its lead priority, which start as "##" and 2.
struct TRaspVerdict {
  TStr2 Candidate = EmptyCard;
  Byte Priority = 2;

  friend bool operator==(const TRaspVerdict&, const TRaspVerdict&) = default;
};

// Runs the rows of the own holding's block in order over a verdict: each row
// that matches overwrites the candidate and, when it has one, the priority.
void ApplyRaspRules(int own, int out, TStr2 topCard, char suit, TRaspVerdict& verdict);

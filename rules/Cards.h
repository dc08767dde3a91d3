// Cards and card lists: the two-byte card code, the fixed-size 1-based lists
// that hold hands, decks, tricks and the cards gone, and the small pure
// queries over them that the players, the search and the deal flow share.
//
// A card code is two code page 1251 bytes, rank then suit, exactly as files
// and network messages carry it; "##" is an empty place and a lone '#' as a
// suit or trump means no suit. The scan range of each query is part of its
// meaning (a hand uses places 1..12, the cards gone 1..32, the table 1..4):
// a card beyond the range is invisible to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Text1251.h"

using Byte = uint8_t;

// ---- Rank and suit bytes ------------------------------------------------------

inline constexpr char RankSeven = '7';
inline constexpr char RankEight = '8';
inline constexpr char RankNine = '9';
inline constexpr char RankTen = '1';
inline constexpr char RankJack = '\xC2';   // "В"
inline constexpr char RankQueen = '\xC4';  // "Д"
inline constexpr char RankKing = '\xCA';   // "К"
inline constexpr char RankAce = '\xD2';    // "Т"

inline constexpr char SuitHearts = '\xF7';    // "ч"
inline constexpr char SuitDiamonds = '\xE1';  // "б"
inline constexpr char SuitClubs = '\xEA';     // "к"
inline constexpr char SuitSpades = '\xEF';    // "п"
inline constexpr char SuitNone = '#';         // no suit, no trump; the suit of an empty place

// The rank character of each rank value 1..8 (seven up to ace); place 0 unused.
inline constexpr std::array<char, 9> RankChars = {
    '\0', RankSeven, RankEight, RankNine, RankTen, RankJack, RankQueen, RankKing, RankAce};

// The suit order of every loop over the four suits: hearts, diamonds, clubs,
// spades; place 0 unused.
inline constexpr std::array<char, 5> SuitChars = {'\0', SuitHearts, SuitDiamonds, SuitClubs,
                                                  SuitSpades};

// The value of an empty place of a value list.
inline constexpr Byte EmptyValue = 99;

// Rank value 1..8 of a rank character; 0 for anything else.
constexpr Byte RankValue(char rank) {
  for (Byte v = 1; v <= 8; ++v)
    if (RankChars[v] == rank) return v;
  return 0;
}

constexpr bool IsSuitChar(char c) {
  return c == SuitHearts || c == SuitDiamonds || c == SuitClubs || c == SuitSpades;
}

// ---- One card -------------------------------------------------------------------

// A card code: rank byte, suit byte. A shorter code keeps '\0' in the missing
// places, so two codes are equal exactly when their texts are. Two bytes and
// trivially copyable: the search copies lists of 64 of them by value.
struct TStr2 {
  char Ch[2] = {SuitNone, SuitNone};  // a default place is empty: "##"

  constexpr TStr2() = default;
  constexpr TStr2(char rank, char suit) : Ch{rank, suit} {}
  // The first two bytes of a 1251 text; a longer text is cut, a shorter one
  // leaves '\0' behind it.
  constexpr explicit TStr2(std::string_view code)
      : Ch{code.size() > 0 ? code[0] : '\0', code.size() > 1 ? code[1] : '\0'} {}

  constexpr char Rank() const { return Ch[0]; }
  // The second byte, whatever the place holds: '#' for an empty place.
  constexpr char Suit() const { return Ch[1]; }
  constexpr bool IsEmpty() const { return Ch[0] == SuitNone && Ch[1] == SuitNone; }
  // The code as 1251 text, 0..2 bytes.
  AnsiText Text() const;

  friend constexpr bool operator==(const TStr2&, const TStr2&) = default;
};
static_assert(sizeof(TStr2) == 2);
static_assert(std::is_trivially_copyable_v<TStr2>);

inline constexpr TStr2 EmptyCard{};  // "##"

// Rank value of a card, EmptyValue for an empty place or anything that is not
// a card.
constexpr Byte CardValue(TStr2 card) {
  const Byte v = RankValue(card.Rank());
  return v != 0 && IsSuitChar(card.Suit()) ? v : EmptyValue;
}

// ---- Lists (1-based: place 0 is unused) -------------------------------------------

using TCardList = std::array<TStr2, 65>;    // hand 1..12, cards gone 1..32, working lists 1..36
using TValueList = std::array<Byte, 65>;    // rank values of a TCardList, 99 empty
using TMarkList = std::array<Byte, 65>;     // one mark byte per place of a TCardList
using TTableCards = std::array<TStr2, 5>;   // 1..3 the trick in play order, 4 the turned talon card
using TTableValues = std::array<Byte, 5>;   // rank values of the TTableCards places
using TCardList10 = std::array<TStr2, 11>;  // the compact hand of the play search
using TValueList10 = std::array<Byte, 11>;  // rank values of a TCardList10

// The rank values of a card list, place by place (EmptyValue for empty places).
template <std::size_t N>
constexpr std::array<Byte, N> ValuesOf(const std::array<TStr2, N>& cards) {
  std::array<Byte, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = CardValue(cards[i]);
  return values;
}

// A value list with every place empty.
template <std::size_t N = 65>
constexpr std::array<Byte, N> EmptyValues() {
  std::array<Byte, N> values{};
  values.fill(EmptyValue);
  return values;
}

// ---- Queries ----------------------------------------------------------------------
// Pure. A place "of a suit" is a place whose second byte is that suit; values
// are read from the value list, never from the rank byte.

bool CardIn12(const TCardList& list, TStr2 card);
bool CardIn32(const TCardList& list, TStr2 card);
bool CardIn4(const TTableCards& table, TStr2 card);
bool SuitIn12(const TCardList& list, char suit);
bool SuitIn10(const TCardList10& hand, char suit);

// The card of the suit with the highest (lowest) value in places 1..12; of two
// places with the same value the lower place wins; "##" when the suit is absent.
TStr2 HighestOfSuit(const TCardList& cards, const TValueList& values, char suit);
TStr2 LowestOfSuit(const TCardList& cards, const TValueList& values, char suit);

// Whether a card of the same suit and a higher rank is neither in places 1..12
// of own nor in places 1..32 of gone. Note: card first, lists after.
bool HigherCardOutstanding(TStr2 card, const TCardList& own, const TCardList& gone);

// The highest value among places 1..3 that hold a card of the suit governing
// the trick: the suit of place 4 (a turned talon card) unless that place is
// empty, else the suit of place 1. Place 4 never counts itself. 0 when none.
Byte TrickTopValue(const TTableCards& table, const TTableValues& values);

// The highest value of the suit in places 1..10; 0 when none.
Byte MaxValueOfSuit10(const TCardList10& hand, const TValueList10& values, char suit);

// The highest place 1..12 holding the card, 0 when none. Note: card first.
Byte CardIndex12(TStr2 card, const TCardList& list);

Byte CountSuit36(const TCardList& list, char suit);
Byte CountSuit24(const TCardList& list, char suit);

// Regroups places 1..12 by suit, trump last and colours alternating, rising
// values inside a suit; the cards end in places 1..k and "##" / 99 follow.
// Places 13..64 are left alone. A trump other than the four suits sorts as
// no trump.
void SortHand12(TCardList& cards, TValueList& values, char trump);

// The display order of a hand, which every peer and the computer players
// rely on: SortHand12 that also carries each place's mark byte along and
// writes the number of cards to count. Emptied places get mark 99.
void SortHandForDisplay(TCardList& cards, TValueList& values, TMarkList& marks, char trump,
                        Byte& count);

// ---- ASCII card names for tools and tests ------------------------------------------
// Ranks 7 8 9 T J Q K A, suits s c d h (either case): "As" is the ace of
// spades, "Th" the ten of hearts; "##" an empty place.

std::optional<TStr2> CardFromAscii(std::string_view name);
// "As", "Th", "##" for an empty place, "??" for anything else.
std::string CardToAscii(TStr2 card);
// Cards separated by blanks, e.g. "As Th 7d". Throws std::invalid_argument
// naming the first token that is not a card.
std::vector<TStr2> CardsFromAscii(std::string_view text);

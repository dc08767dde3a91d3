/*
 * Checks the two-byte card codes and the queries built on them: conversion between ASCII names
 * such as "As" and card codes, rank values from 1 for the seven to 8 for the ace, scans over fixed
 * ranges of places, the outstanding-higher-card and trick-top checks, and the two hand sorts. Card
 * lists count places from 1; place 0 and every unset place hold the empty card "##", whose value
 * is EmptyValue. Most cases build a list from ASCII, derive its value list with ValuesOf and pass
 * both to the query, because the queries read ranks from the value list rather than from the
 * cards.
 */
#include "rules/Cards.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/CardText.h"

namespace {

// Dereferences the optional without a check, so it is only given names that parse.
TStr2 C(const char* ascii) { return *CardFromAscii(ascii); }

// A list holding the given card at one place and "##" everywhere else.
TCardList ListWith(int place, const char* ascii) {
  // A default list already holds "##" everywhere, so only the chosen place differs from an empty
  // list.
  TCardList list;
  list[place] = C(ascii);
  return list;
}

// The ten-card hand counterpart of ListWith, used for the queries that reach place 10.
TCardList10 Hand10With(int place, const char* ascii) {
  TCardList10 hand;
  hand[place] = C(ascii);
  return hand;
}

TEST(Cards, CodeBytes) {
  // A code built from raw bytes must equal the card parsed from its ASCII name, so the byte codes
  // and the ASCII table agree.
  const TStr2 aceSpades("\xD2\xEF");  // "Тп"
  EXPECT_EQ(aceSpades.Rank(), RankAce);
  EXPECT_EQ(aceSpades.Suit(), SuitSpades);
  EXPECT_EQ(aceSpades, C("As"));
  EXPECT_EQ(aceSpades.Text(), "\xD2\xEF");
  EXPECT_EQ(TStr2("1\xF7"), C("Th"));
  EXPECT_EQ(TStr2("\xC2\xE1"), C("Jd"));
  EXPECT_EQ(TStr2("\xC4\xEA"), C("Qc"));
  EXPECT_EQ(TStr2("\xCA\xF7"), C("Kh"));

  // An empty place: "##", whose suit is "#".
  EXPECT_TRUE(TStr2().IsEmpty());
  EXPECT_EQ(TStr2(), TStr2("##"));
  EXPECT_EQ(EmptyCard.Suit(), SuitNone);
  EXPECT_EQ(EmptyCard.Text(), "##");

  // A longer text is cut to two bytes; shorter codes differ from full ones.
  EXPECT_EQ(TStr2("7\xF7xyz"), C("7h"));
  // A shorter text is stored as it is and never padded: "7" differs from "7#", and the empty text
  // is not the empty card.
  EXPECT_EQ(TStr2("7").Text(), "7");
  EXPECT_NE(TStr2("7"), TStr2("7#"));
  EXPECT_EQ(TStr2("").Text(), "");
  EXPECT_FALSE(TStr2("").IsEmpty());
}

TEST(Cards, RankValues) {
  const char ranks[] = {RankSeven, RankEight, RankNine, RankTen,
                        RankJack,  RankQueen, RankKing, RankAce};
  // Ranks count from 1 for the seven to 8 for the ace, and RankChars is indexed by that value, so
  // the two lookups must invert each other.
  for (int v = 1; v <= 8; ++v) {
    EXPECT_EQ(RankValue(ranks[v - 1]), v);
    EXPECT_EQ(RankChars[v], ranks[v - 1]);
  }
  // A byte that is no rank gives 0 instead of failing, even the ASCII letter used in the names.
  EXPECT_EQ(RankValue('#'), 0);
  EXPECT_EQ(RankValue('T'), 0);  // the ASCII ten is not a card byte
  EXPECT_EQ(CardValue(C("Ad")), 8);
  EXPECT_EQ(CardValue(C("7c")), 1);
  EXPECT_EQ(CardValue(EmptyCard), EmptyValue);
  // "Th 9s" fills places 1 and 2: the ten is the fourth rank (value 4) and the nine the third
  // (value 3), and every later place up to 64 keeps EmptyValue.
  const TCardList list = CardListFromAscii("Th 9s");
  const TValueList values = ValuesOf(list);
  EXPECT_EQ(values[1], 4);
  EXPECT_EQ(values[2], 3);
  EXPECT_EQ(values[3], EmptyValue);
  EXPECT_EQ(values[64], EmptyValue);
  EXPECT_EQ(SuitChars[1], SuitHearts);
  EXPECT_EQ(SuitChars[4], SuitSpades);
}

TEST(Cards, AsciiNames) {
  // All 32 names must survive parsing and printing unchanged and give a real rank value.
  for (char r : std::string_view("789TJQKA"))
    for (char s : std::string_view("scdh")) {
      const std::string name{r, s};
      const auto card = CardFromAscii(name);
      ASSERT_TRUE(card) << name;
      EXPECT_EQ(CardToAscii(*card), name);
      EXPECT_NE(CardValue(*card), EmptyValue);
    }
  // The rank letter is read case-insensitively.
  EXPECT_EQ(CardFromAscii("as"), C("As"));
  EXPECT_EQ(CardFromAscii("##"), EmptyCard);
  EXPECT_EQ(CardToAscii(EmptyCard), "##");
  EXPECT_EQ(CardToAscii(TStr2("xy")), "??");
  // A name must be exactly two characters, a known rank and a known suit, or it is rejected.
  for (const char* bad : {"", "A", "Ax", "1s", "Ass", "#"}) EXPECT_FALSE(CardFromAscii(bad)) << bad;

  // Any run of spaces or tabs separates names, and leading or trailing blanks are ignored.
  EXPECT_EQ(CardsFromAscii("  As\tTh  7d "), (std::vector{C("As"), C("Th"), C("7d")}));
  // One bad name throws instead of being skipped.
  EXPECT_THROW(CardsFromAscii("As Xx"), std::invalid_argument);
  const TCardList list = CardListFromAscii("As Th");
  EXPECT_EQ(list[2], C("Th"));
  EXPECT_EQ(list[3], EmptyCard);
  EXPECT_EQ(list[0], EmptyCard);
  // The count limits printing to places 1..3, so the empty third place prints as "##".
  EXPECT_EQ(CardListToAscii(list, 3), "As Th ##");
  std::string many;
  // Sixty-five names are more than the 64 places of a list, so parsing throws.
  for (int i = 0; i < 65; ++i) many += "7s ";
  EXPECT_THROW(CardListFromAscii(many), std::invalid_argument);
}

// Every query finds a card at the last place of its range and misses it one
// place further.
TEST(Cards, ScanRanges) {
  struct Case {
    const char* query;
    int place;
    bool found;
  };
  // Each query scans a fixed range of places given by the digits in its name (CardIn32 scans
  // 1..32, CountSuit24 scans 1..24); HighestOfSuit and LowestOfSuit scan 1..12, so each case puts
  // the card on the last counted place and on the first place past it.
  const Case cases[] = {
      {"CardIn12", 1, true},     {"CardIn12", 12, true},    {"CardIn12", 13, false},
      {"CardIn32", 32, true},    {"CardIn32", 33, false},   {"SuitIn12", 12, true},
      {"SuitIn12", 13, false},   {"CountSuit36", 36, true}, {"CountSuit36", 37, false},
      {"CountSuit24", 24, true}, {"CountSuit24", 25, false}, {"CardIndex12", 12, true},
      {"CardIndex12", 13, false}, {"Highest", 12, true},    {"Highest", 13, false},
      {"Lowest", 12, true},      {"Lowest", 13, false},
  };
  const TStr2 card = C("Qd");
  for (const Case& c : cases) {
    const TCardList list = ListWith(c.place, "Qd");
    const TValueList values = ValuesOf(list);
    const std::string q = c.query;
    bool found = false;
    if (q == "CardIn12") found = CardIn12(list, card);
    if (q == "CardIn32") found = CardIn32(list, card);
    if (q == "SuitIn12") found = SuitIn12(list, SuitDiamonds);
    if (q == "CountSuit36") found = CountSuit36(list, SuitDiamonds) == 1;
    if (q == "CountSuit24") found = CountSuit24(list, SuitDiamonds) == 1;
    // CardIndex12 returns the place where it finds the card, so a hit must equal the place it was
    // put on.
    if (q == "CardIndex12") found = CardIndex12(card, list) == c.place;
    if (q == "Highest") found = HighestOfSuit(list, values, SuitDiamonds) == card;
    if (q == "Lowest") found = LowestOfSuit(list, values, SuitDiamonds) == card;
    EXPECT_EQ(found, c.found) << c.query << " place " << c.place;
  }

  // CardIn4 scans the four table places, so each of them must be found.
  for (int place = 1; place <= 4; ++place) {
    TTableCards table;
    table[place] = card;
    EXPECT_TRUE(CardIn4(table, card)) << place;
    EXPECT_FALSE(CardIn4(table, C("Qh")));
  }

  const TCardList10 hand = Hand10With(10, "Qd");
  const TValueList10 values10 = ValuesOf(hand);
  EXPECT_TRUE(SuitIn10(hand, SuitDiamonds));
  // The queen's value is 6, found at place 10, the last place a ten-card query reads.
  EXPECT_EQ(MaxValueOfSuit10(hand, values10, SuitDiamonds), 6);
}

TEST(Cards, AbsentSuit) {
  const TCardList list = CardListFromAscii("As Kc 7h 8h 9h Th Jh Qh Kh Ah");
  const TValueList values = ValuesOf(list);
  // A missing suit gives the empty card instead of some other card, and CardIndex12 gives 0 for a
  // card it does not find.
  EXPECT_EQ(HighestOfSuit(list, values, SuitDiamonds), EmptyCard);
  EXPECT_EQ(LowestOfSuit(list, values, SuitDiamonds), EmptyCard);
  EXPECT_FALSE(SuitIn12(list, SuitDiamonds));
  EXPECT_EQ(CountSuit36(list, SuitDiamonds), 0);
  EXPECT_EQ(CardIndex12(C("Ad"), list), 0);

  const TCardList10 hand;
  const TValueList10 values10 = EmptyValues<11>();
  EXPECT_FALSE(SuitIn10(hand, SuitClubs));
  // With no card of the suit the maximum is 0.
  EXPECT_EQ(MaxValueOfSuit10(hand, values10, SuitClubs), 0);
}

TEST(Cards, SuitQueriesOnAHand) {
  // Hearts lie at places 1, 3, 4 and 6 (9h, 7h, Kh, Jh): the king's 7 is the highest value, the
  // seven's 1 the lowest, and the jack is at place 6.
  const TCardList list = CardListFromAscii("9h Ac 7h Kh 8c Jh");
  const TValueList values = ValuesOf(list);
  EXPECT_EQ(HighestOfSuit(list, values, SuitHearts), C("Kh"));
  EXPECT_EQ(LowestOfSuit(list, values, SuitHearts), C("7h"));
  EXPECT_EQ(CountSuit24(list, SuitHearts), 4);
  EXPECT_EQ(CardIndex12(C("Jh"), list), 6);

  // Values are read from the value list; of two equal values the lower place wins.
  TValueList twisted = values;
  // Places 3 and 4 now both hold 7, and the scan keeps the lower place, so 7h wins over Kh.
  twisted[3] = 7;  // 7h now counts as high as the king
  EXPECT_EQ(HighestOfSuit(list, twisted, SuitHearts), C("7h"));
  // Place 1 now holds 1 against 7 at place 3, so 9h is the lowest.
  twisted[1] = 1;  // 9h now counts as low as the seven was
  EXPECT_EQ(LowestOfSuit(list, twisted, SuitHearts), C("9h"));

  // The same card twice: CardIndex12 gives the higher place.
  TCardList twice = list;
  // The ace of clubs now sits at places 2 and 11; the scan keeps the last match, 11.
  twice[11] = C("Ac");
  EXPECT_EQ(CardIndex12(C("Ac"), twice), 11);
}

TEST(Cards, HigherCardOutstanding) {
  const TCardList none;
  // True when some higher card of the same suit is in neither list. The ace has no higher card, so
  // it is never true for it.
  EXPECT_FALSE(HigherCardOutstanding(C("As"), none, none));
  EXPECT_TRUE(HigherCardOutstanding(C("Ks"), none, none));
  // The first list counts on places 1..12 and the second on 1..32, so an ace just past either
  // range is still outstanding.
  EXPECT_FALSE(HigherCardOutstanding(C("Ks"), ListWith(12, "As"), none));
  EXPECT_FALSE(HigherCardOutstanding(C("Ks"), none, ListWith(32, "As")));
  EXPECT_TRUE(HigherCardOutstanding(C("Ks"), ListWith(13, "As"), none));
  EXPECT_TRUE(HigherCardOutstanding(C("Ks"), none, ListWith(33, "As")));
  // A higher card of another suit does not cover the king.
  EXPECT_TRUE(HigherCardOutstanding(C("Ks"), ListWith(1, "Ah"), none));

  // A seven checks all seven higher cards: each one missing makes it true.
  const char* higher[] = {"8c", "9c", "Tc", "Jc", "Qc", "Kc", "Ac"};
  // Each pass leaves out one of the seven higher clubs and shares the rest between the two lists,
  // even positions to the first, odd ones to the second.
  for (int missing = 0; missing < 7; ++missing) {
    TCardList own, gone;
    for (int i = 0, o = 1, g = 1; i < 7; ++i) {
      if (i == missing) continue;
      if (i % 2 == 0) own[o++] = C(higher[i]);
      else gone[g++] = C(higher[i]);
    }
    EXPECT_TRUE(HigherCardOutstanding(C("7c"), own, gone)) << higher[missing];
  }
  TCardList own = CardListFromAscii("8c 9c Tc Jc"), gone = CardListFromAscii("Qc Kc Ac");
  // All seven higher clubs are accounted for, so nothing is outstanding.
  EXPECT_FALSE(HigherCardOutstanding(C("7c"), own, gone));
}

TEST(Cards, TrickTopValue) {
  struct Case {
    const char* table;  // places 1..4
    Byte top;
  };
  // In these cases the suit comes from place 4 when it holds a card, otherwise from place 1, and
  // the result is the highest value of that suit among places 1..3, or 0. For "As Kh Qh 8h" the 8h
  // sets hearts, and Kh (7) beats Qh (6).
  const Case cases[] = {
      {"## ## ## ##", 0},
      {"9h ## ## ##", 3},
      {"9h Kh 7h ##", 7},
      {"9h As Jh ##", 5},  // off-suit ace does not count
      {"As Kh Qh 8h", 7},  // the talon card's suit governs, not the led card's
      {"7s 8s 9s Ah", 0},  // the talon card itself never counts
      {"## ## ## Ah", 0},
      {"Th ## ## 9h", 4},
  };
  for (const Case& c : cases) {
    const auto cards = CardsFromAscii(c.table);
    TTableCards table;
    // CardsFromAscii returns a vector that counts from 0, so it is shifted onto table places 1..4.
    for (int i = 1; i <= 4; ++i) table[i] = cards[i - 1];
    EXPECT_EQ(TrickTopValue(table, ValuesOf(table)), c.top) << c.table;
  }
}

TEST(Cards, SortHand12) {
  // With clubs as trump the result below is 7h, 9s, Jd, then 8c and Ac: the trump suit goes last,
  // each suit runs from low to high, and empty places move to the end.
  TCardList cards = CardListFromAscii("7h Ac 9s Jd 8c");
  TValueList values = ValuesOf(cards);
  // These are set after ValuesOf so the sort can be seen leaving places past 12 alone.
  cards[20] = C("Kd");  // places beyond 12 are not touched
  values[20] = 42;
  SortHand12(cards, values, SuitClubs);
  EXPECT_EQ(CardListToAscii(cards), "7h 9s Jd 8c Ac ## ## ## ## ## ## ##");
  // Values move with their cards: 7h (1) is now first and Ac (8) fifth, and the emptied places
  // hold EmptyValue.
  EXPECT_EQ(values[1], 1);
  EXPECT_EQ(values[5], 8);
  EXPECT_EQ(values[6], EmptyValue);
  EXPECT_EQ(values[12], EmptyValue);
  EXPECT_EQ(cards[20], C("Kd"));
  EXPECT_EQ(values[20], 42);

  struct Case {
    char trump;
    const char* sorted;
  };
  // The order of the suits depends on the trump: without a trump, and with spades, it is hearts,
  // clubs, diamonds, spades; a trump suit is always placed last.
  const Case cases[] = {
      {SuitNone, "7h Ah 7c 7d Ad 7s"},   {SuitSpades, "7h Ah 7c 7d Ad 7s"},
      {SuitClubs, "7h Ah 7s 7d Ad 7c"},  {SuitDiamonds, "7c 7h Ah 7s 7d Ad"},
      {SuitHearts, "7c 7d Ad 7s 7h Ah"},
  };
  for (const Case& c : cases) {
    // Empty places in the middle close up.
    TCardList hand = CardListFromAscii("Ad 7s ## 7c Ah ## 7d 7h");
    TValueList hv = ValuesOf(hand);
    SortHand12(hand, hv, c.trump);
    EXPECT_EQ(CardListToAscii(hand, 6), c.sorted) << c.trump;
    EXPECT_EQ(hand[7], EmptyCard);
  }

  // Twelve cards stay twelve.
  TCardList full = CardListFromAscii("As Ks Qs Js Ts 9s 8s 7s Ah Kh Qh Jh");
  TValueList fv = ValuesOf(full);
  SortHand12(full, fv, SuitSpades);
  // A full hand of twelve loses no card: the hearts come first and the trump spades last.
  EXPECT_EQ(CardListToAscii(full), "Jh Qh Kh Ah 7s 8s 9s Ts Js Qs Ks As");
}

TEST(Cards, SortHandForDisplayCarriesMarks) {
  TCardList cards = CardListFromAscii("Ad 7s ## 7c Ah");
  TValueList values = ValuesOf(cards);
  // The marks start empty so that only the four marked cards can carry a mark.
  TMarkList marks = EmptyValues();
  marks[1] = 11;
  marks[2] = 12;
  marks[4] = 14;
  marks[5] = 15;
  Byte count = 0;
  // The sort is the same as SortHand12 with diamonds as trump, but each mark moves with its card
  // and count receives the number of cards.
  SortHandForDisplay(cards, values, marks, SuitDiamonds, count);
  // 7c (mark 14), Ah (15), 7s (12), Ad (11): the empty place 3 closed up, so the place left free
  // at the end holds no value and no mark.
  EXPECT_EQ(CardListToAscii(cards, 5), "7c Ah 7s Ad ##");
  EXPECT_EQ(count, 4);
  EXPECT_EQ(marks[1], 14);
  EXPECT_EQ(marks[2], 15);
  EXPECT_EQ(marks[3], 12);
  EXPECT_EQ(marks[4], 11);
  EXPECT_EQ(marks[5], EmptyValue);
  EXPECT_EQ(values[5], EmptyValue);
}

}  // namespace

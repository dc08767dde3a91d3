#include "players/AllPassMove.h"

#include <gtest/gtest.h>

#include "rules/Conventions.h"
#include "tests/support/CardText.h"

namespace {

// A stand-in for the rule table: gives the card set here and counts calls.
TStr2 RuleAnswer;
int RuleCalls = 0;
TStr2 StandInRule(const TCardList&, const TTableCards&, const TTableValues&, const TCardList&) {
  ++RuleCalls;
  return RuleAnswer;
}

struct TAllPassCase {
  const char* name;
  const char* hand;
  const char* table;  // the trick so far
  const char* talon;  // the turned talon card of this trick, "" none
  Byte trickNo;
  const char* gone;
  const char* rule;  // what the rule table gives
  const char* card;
  int ruleCalls;
};

class AllPassMoveTest : public ::testing::TestWithParam<TAllPassCase> {};

TEST_P(AllPassMoveTest, TableFirstWhereItDecidesThenTheFallbacks) {
  const TAllPassCase& c = GetParam();
  const TConv saved = Conv();
  Conv().RaspOpenTalon = 1;
  const TCardList hand = CardListFromAscii(c.hand);
  TTableCards table;
  const std::vector<TStr2> played = CardsFromAscii(c.table);
  for (std::size_t i = 0; i < played.size(); ++i) table[i + 1] = played[i];
  if (*c.talon != '\0') table[4] = *CardFromAscii(c.talon);
  RuleAnswer = *CardFromAscii(c.rule);
  RuleCalls = 0;
  const TGuessCandidates guesses{};
  const Byte place = ChooseAllPassCard(
      1, static_cast<Byte>(played.size() + 1), c.trickNo, hand, ValuesOf(hand), table,
      ValuesOf(table), guesses, guesses, CardListFromAscii(c.gone), TDiscardGuessList{}, 0, 0, 0,
      BidPass, 1, 2, 2, StandInRule);
  Conv() = saved;
  ASSERT_GE(place, 1) << c.name;
  ASSERT_LE(place, 10) << c.name;
  EXPECT_EQ(CardToAscii(hand[place]), c.card) << c.name;
  EXPECT_EQ(RuleCalls, c.ruleCalls) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllPassMoveTest,
    ::testing::Values(
        TAllPassCase{"lead by the table", "7h Ad", "", "", 3, "", "Ad", "Ad", 1},
        TAllPassCase{"lead a card an outstanding card beats", "Ah 8d Ac", "", "", 3, "7d", "##",
                     "8d", 1},
        TAllPassCase{"only winners: the lowest of the last suit held", "Ah Ad Kc", "", "", 3, "Ac",
                     "##", "Kc", 1},
        TAllPassCase{"talon turned up: lowest of its suit", "9d 8d Ah", "", "Kd", 1, "", "##", "8d",
                     1},
        TAllPassCase{"talon turned up, void in its suit: throw away", "Th 8c 9c Ks", "", "Kd", 2,
                     "", "##", "Th", 1},
        TAllPassCase{"second, void: throw away", "Th 8c 9c Ks", "7d", "", 3, "", "Ks", "Th", 0},
        TAllPassCase{"second, every card above: the table", "9h Jh", "8h", "", 3, "", "9h", "9h", 1},
        TAllPassCase{"second, every card above, no rule: the highest", "9h Jh", "8h", "", 3, "",
                     "##", "Jh", 1},
        TAllPassCase{"second, all under: the highest", "7h 9h", "Ah", "", 3, "", "7h", "9h", 0},
        TAllPassCase{"second, under and over: the table", "7h Jh", "9h", "", 3, "", "Jh", "Jh", 1},
        TAllPassCase{"second, under and over, no rule: stay under", "7h Jh", "9h", "", 3, "", "##",
                     "7h", 1},
        TAllPassCase{"third, every card above: the highest, no table", "9h Jh 7d", "7h 8h", "", 3,
                     "", "9h", "Jh", 0},
        TAllPassCase{"third, all under: the highest", "7h 9h", "Ah 8h", "", 3, "", "7h", "9h", 0},
        TAllPassCase{"third, under and over: the table", "7h Jh", "9h 8h", "", 3, "", "Jh", "Jh", 1},
        TAllPassCase{"third, void: throw away", "Ah 7h 8h 9h Th Jh Qh Kh", "7d 8d", "", 3, "",
                     "##", "Ah", 0},
        TAllPassCase{"talon sets the suit for the second player", "7d Kd 9h", "Ah", "8d", 1, "",
                     "##", "Kd", 1}));

TEST(ChooseThrowAwayTest, TopCardThatBeatsMostOfTheLowestOutCards) {
  // Hearts: the ten beats the one lowest heart out (1 / 1); clubs: the nine
  // adds one of four pairs (1 / 4); spades: the king, 1 / 1 too, but hearts
  // came first.
  const TCardList hand = CardListFromAscii("Th 8c 9c Ks");
  TStr2 card;
  ChooseThrowAway(hand, ValuesOf(hand), TCardList{}, card);
  EXPECT_EQ(CardToAscii(card), "Th");
  // Equal scores stay equal: hearts score 8/9 - 5/9 and clubs 9/9 - 6/9,
  // both a third (worked out in floating point the clubs would come out a
  // hair larger), so the first suit keeps it.
  const TCardList equal = CardListFromAscii("Th Qh Kh Tc Jc Qc");
  ChooseThrowAway(equal, ValuesOf(equal), CardListFromAscii("8h"), card);
  EXPECT_EQ(CardToAscii(card), "Kh");
  // No suit qualifies (void, nothing out, or longer than what is out): the
  // highest card.
  const TCardList none = CardListFromAscii("7h 8h 9h Th Jh Qh Kh Ah");
  ChooseThrowAway(none, ValuesOf(none), TCardList{}, card);
  EXPECT_EQ(CardToAscii(card), "Ah");
}

}  // namespace

// The whole all-pass card choice over a hand: the cards out, the top card of
// the trick, the lead pick by priority and suit order, and the legality test.
#include <gtest/gtest.h>

#include <string>

#include "RaspTestHelpers.h"
#include "allpass/ChooseRaspCard.h"
#include "tests/support/CardText.h"

namespace {

// One suit of a situation: what the seat holds and what is still out.
struct SuitSetup {
  const char* Own = "void";
  const char* Out = "";
};

struct Deal {
  TCardList Hand;
  TCardList Gone;
  TTableCards Table;
  TTableValues Values{};
};

// Suits in the order hearts, diamonds, clubs, spades. Every card neither held,
// out nor on the table is gone.
Deal MakeDeal(SuitSetup h, SuitSetup d, SuitSetup c, SuitSetup s, const char* table = "## ## ## ##") {
  Deal deal;
  const TCardList tableList = CardListFromAscii(table);
  for (int i = 1; i <= 4; ++i) {
    deal.Table[i] = tableList[i];
    deal.Values[i] = CardValue(tableList[i]);
  }
  const SuitSetup suits[5] = {{}, h, d, c, s};
  int handPlace = 1, gonePlace = 1;
  for (int si = 1; si <= 4; ++si)
    for (int v = 8; v >= 1; --v) {
      const TStr2 card(RankChars[v], SuitChars[si]);
      const Byte bit = static_cast<Byte>(1u << (v - 1));
      if (MaskOf(suits[si].Own) & bit)
        deal.Hand[handPlace++] = card;
      else if (!(MaskOf(suits[si].Out) & bit) && !CardIn4(deal.Table, card))
        deal.Gone[gonePlace++] = card;
    }
  return deal;
}

std::string Choose(const Deal& d) { return CardToAscii(ChooseRaspCard(d.Hand, d.Table, d.Values, d.Gone)); }

// Moves a card to another place of a list.
void MoveCard(TCardList& list, const char* ascii, int place) {
  const TStr2 card = *CardFromAscii(ascii);
  for (int i = 1; i <= 64; ++i)
    if (list[i] == card) list[i] = EmptyCard;
  list[place] = card;
}

}  // namespace

TEST(ChooseRaspCard, FreeLeadTakesTheHighestPriority) {
  // Hearts 7 at 2, diamonds 9 at 4, clubs J at 4, spades A at 6.
  EXPECT_EQ(Choose(MakeDeal({"7", "A"}, {"K Q J 9", "A"}, {"A J", "K 10"}, {"A", "K Q"})), "As");
  // Hearts K at 5, diamonds 8 at 6.
  EXPECT_EQ(Choose(MakeDeal({"K Q J 10", "A"}, {"K Q J 8", "7"}, {}, {})), "8d");
  // Hearts 8 at 3, clubs J at 4.
  EXPECT_EQ(Choose(MakeDeal({"A K Q 8", "J 10 7"}, {}, {"A J 10 9", "K 8"}, {})), "Jc");
  // Hearts 10 at 2, diamonds 9 at 3.
  EXPECT_EQ(Choose(MakeDeal({"K J 10", "A Q"}, {"K 9 8", "A 10 7"}, {}, {})), "9d");
  // Hearts J at 6, diamonds K at 4.
  EXPECT_EQ(Choose(MakeDeal({"A J", "10 9"}, {"K 8", "A 7"}, {}, {})), "Jh");
  // Hearts Q at 6, diamonds J at 1.
  EXPECT_EQ(Choose(MakeDeal({"Q J", "10 9"}, {"J 8", "A 10 7"}, {}, {})), "Qh");
  // Hearts 9 at 6, diamonds 9 at 0: never led.
  EXPECT_EQ(Choose(MakeDeal({"J 10 9", "8 7"}, {"9 8 7", ""}, {}, {})), "9h");
  // A single ace at 6 beside a void.
  EXPECT_EQ(Choose(MakeDeal({"A", "K Q"}, {}, {}, {})), "Ah");
}

TEST(ChooseRaspCard, EqualPrioritiesGoToTheEarlierSuit) {
  // Hearts 9 at 4, diamonds 10 at 4.
  EXPECT_EQ(Choose(MakeDeal({"K Q J 9", "A"}, {"K Q 10 9", "A"}, {}, {})), "9h");
  // Diamonds 9 at 6, spades 10 at 6.
  EXPECT_EQ(Choose(MakeDeal({}, {"Q 9 8", "7"}, {}, {"Q J 10", "9"})), "9d");
}

TEST(ChooseRaspCard, SuitsWithoutCandidateOrAtZeroAreNotLed) {
  // Hearts has no block (priority 2, no card): diamonds' 8 at 2 is led.
  EXPECT_EQ(Choose(MakeDeal({"A K Q J 10 9", "8"}, {"Q 8 7", "A"}, {}, {})), "8d");
  // Nothing at 1..6 with a card: no choice.
  EXPECT_EQ(Choose(MakeDeal({"A K Q J 10 9", "8 7"}, {"Q 8 7", ""}, {}, {})), "##");
}

TEST(ChooseRaspCard, TurnedTalonCardSetsTheSuit) {
  // First to play to the turned king of clubs.
  EXPECT_EQ(Choose(MakeDeal({"A", "K"}, {}, {"J 10 9 8 7", "A"}, {}, "## ## ## Kc")), "Jc");
  EXPECT_EQ(Choose(MakeDeal({"A", "K"}, {"K Q J 8", "A"}, {}, {}, "## ## ## Kc")), "##");  // void in clubs
  // The first player threw a diamond: nothing of clubs on the table yet.
  EXPECT_EQ(Choose(MakeDeal({}, {"A", ""}, {"J 10 9 8 7", "A"}, {}, "8d ## ## Kc")), "Jc");
  // The turned card is on the table, not out: 10 7 against 9 8 plays the 7
  // (against K 9 8 it would be the 10).
  EXPECT_EQ(Choose(MakeDeal({}, {}, {"10 7", "9 8"}, {}, "## ## ## Kc")), "7c");
}

TEST(ChooseRaspCard, FollowingPlaysTheCandidateOfTheSuitToFollow) {
  // The queen and the ace of diamonds on the table: the top card is the ace.
  EXPECT_EQ(Choose(MakeDeal({"A K", "Q"}, {"10 7", ""}, {}, {}, "Qd Ad ## ##")), "Td");
  // Hearts A K would give the king as well, but spades are followed.
  EXPECT_EQ(Choose(MakeDeal({"A K", "Q"}, {}, {}, {"10 9", "8"}, "Qs ## ## ##")), "Ts");
  EXPECT_EQ(Choose(MakeDeal({"7", ""}, {}, {}, {}, "Th ## ## ##")), "7h");
  // Void in the suit to follow, or no row for it: no choice.
  EXPECT_EQ(Choose(MakeDeal({"A K", "Q"}, {}, {"A", ""}, {}, "Td ## ## ##")), "##");
  EXPECT_EQ(Choose(MakeDeal({}, {"K Q J 8", "A"}, {}, {}, "9d ## ## ##")), "##");
}

TEST(ChooseRaspCard, OnlyACardInPlacesOneToTenIsPlayed) {
  // The seven of hearts held in place 11 only.
  Deal d = MakeDeal({"7", ""}, {"A K Q J", ""}, {"A K Q J", ""}, {"A", ""}, "Th ## ## ##");
  EXPECT_EQ(Choose(d), "7h");
  MoveCard(d.Hand, "7h", 11);
  EXPECT_EQ(Choose(d), "##");
  // A card out of reach wins the lead pick: the playable 8 of diamonds at 2
  // does not stand in.
  Deal lead = MakeDeal({"A", "K Q"}, {"Q 8 7", "A"}, {}, {});
  EXPECT_EQ(Choose(lead), "Ah");
  MoveCard(lead.Hand, "Ah", 12);
  EXPECT_EQ(Choose(lead), "##");
}

TEST(ChooseRaspCard, ATopValueBeyondTheRanksGivesNoCard) {
  Deal d = MakeDeal({"7", "A"}, {}, {}, {}, "8h ## ## ##");
  EXPECT_EQ(Choose(d), "7h");
  d.Values[1] = 9;
  EXPECT_EQ(Choose(d), "##");
}

// Only places 1..32 of the cards gone count: a card beyond is still out.
TEST(ChooseRaspCard, CardsGoneCountInPlacesOneToThirtyTwo) {
  Deal d = MakeDeal({"K", "A"}, {"K Q J 9", "A"}, {}, {});
  EXPECT_EQ(Choose(d), "9d");  // hearts K at 2 against the ace alone
  MoveCard(d.Gone, "Qh", 33);
  EXPECT_EQ(Choose(d), "Kh");  // the ace and the queen out: the king at 6
}

TEST(ChooseRaspCard, IsPureAndRepeatable) {
  const Deal d = MakeDeal({"A J", "10 9"}, {"K 8", "A 7"}, {"Q 9", "J 10"}, {"8 7", "9"});
  const Deal copy = d;
  const std::string first = Choose(d);
  EXPECT_EQ(Choose(d), first);
  EXPECT_EQ(d.Hand, copy.Hand);
  EXPECT_EQ(d.Gone, copy.Gone);
}

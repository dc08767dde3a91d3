/*
 * Checks the computer's opening bid on hands whose summed suit estimates sit on the thresholds
 * between pass, six to ten, misère and the extreme flag. Each case first checks the hand's summed
 * BidTricks, so a mistyped hand fails there before any bid is compared. ChooseBid is then called
 * with the extreme flag set to the opposite of the expected value. The flag can only match if
 * ChooseBid writes it, in either direction.
 */
#include "players/ComputerBid.h"

#include <gtest/gtest.h>

#include "rules/HoldingTable.h"
#include "tests/support/CardText.h"

namespace {

// The sum of one estimate over the four suits of a hand, in thousandths.
template <typename Field>
TTrickMilli SumOf(const TCardList& hand, Field field) {
  // Each suit is evaluated on its own by EvaluateSuit. The member pointer picks which of its
  // estimates is added. SuitChars is read at places 1 to 4.
  TTrickMilli sum = 0;
  for (int s = 1; s <= 4; ++s) {
    TSuitEstimates est;
    EvaluateSuit(hand, SuitChars[s], est);
    sum += est.*field;
  }
  return sum;
}

// bidSum is in thousandths of a trick, so 5100 is 5.1 tricks. bid is the expected bid code; from
// the table, 0 is pass, 1 six spades, 5 six no trump, 16 misère and 26 ten no trump.
struct BidCase {
  const char* why;
  const char* hand;
  TTrickMilli bidSum;  // checked first, so a mistyped hand shows as such
  TBidCode bid;
  bool extreme;
};

TEST(ComputerBid, Limits) {
  const BidCase cases[] = {
      {"5.0 passes", "Ts Ah Kh 7c Qh Ac Jh 9s 8s Td", 5000, 0, false},
      {"5.1 bids six spades without a spade", "Ah Kh Qh Kd 9d 8d Ac Qc 8c 7c", 5100, 1, false},
      {"6.0 bids six in the strain (all sure: no trump)", "Ac As Qd Th 7d Kc 7c Qc Jc 8s", 6000,
       5, false},
      {"6.9 stays at six", "Qh Kh Ac 7s Ks Td Ts 7d 8s As", 6900, 1, false},
      {"7.0 is seven; diamonds outrank spades", "9d Ac As Ts Ks 8d Qd Qs 9s 7d", 7000, 8, false},
      {"five spades and four hearts: seven hearts", "Th Kh Jh 8s Qs Js Ah Ac 9s Ts", 7300, 9,
       false},
      {"3-3-3-1: the best three-card suit", "As Jd Kd Jc Qc Ks Kh Ac 8s Ad", 6400, 3, false},
      {"sure tricks within 0.1: no trump", "7h 8h Kc 8s Qd Jc Qc As Ac 8c", 6100, 5, false},
      {"sure tricks 0.2 short: a suit", "Kc Qc Ac 9c Tc Qd Th 8d As Qs", 6200, 2, false},
      {"8.9 all sure: eight no trump", "Kh Th 9c Ks Qh Ah 7s Js Qs As", 8900, 15, false},
      {"9.0: nine clubs", "As Tc Ks 7c Qs Qc Kc Jc Js Ah", 9000, 18, false},
      {"10.0: ten no trump", "Jd Ac Ks Ah Kd 8d As Ad Qd Td", 10000, 26, false},
      {"nine is never replaced by misère", "As Ks 9s 8s 7s Ah Kh 9h 8h 7h", 9400, 20, false},
      // Misère overrides a bid of six to eight.
      {"eight spades and a low pair: misère", "As Ks Qs Js Ts 9s 8s 7s 8h 7h", 8000, 16, false},
      {"7.6 with safe suits: misère", "Jh 7d 8d 9h 7h Kh Th Ah Kd 9d", 7600, 16, false},
      {"low cards: misère", "Jd 7s 8c 7h 8s 9h Js 9d 7c 7d", 0, 16, false},
      // Misère bounds: the other suits at most 0.301, the one suit at most 0.501.
      {"others 0.30, one suit 0.33", "Jh 9h 7h Jd 9d 7d Jc 9c 7c 8s", 0, 16, false},
      {"others 0.33", "As Qs 9s 7s Jh Th 9h 8h 7h 8d", 4600, 0, false},
      {"one suit 0.50", "As Qs 9s 7s Jh Th 9h 8h 7h 7d", 4600, 16, false},
      {"one suit 0.60", "As Ks Qs 8s 7s Jh 9h 7h 9d 7d", 5000, 0, false},
      // High cards without the tricks.
      {"4.4 and seven honours", "Qd Jh 9c As 8h 9d Kh Ks Js Qh", 4400, 1, true},
      {"4.3 and seven honours: six honours and 3.6", "9s Kc 8c 8s Jh Kd Kh Ac Jc Jd", 4300, 1,
       true},
      {"3.6 and six honours", "Qd 7s Kh Kd 9d Ts Jh Qc 7d Kc", 3600, 1, true},
      {"3.5 and six honours", "Ks 9h 8c Qs Js 9s 7d Jh Ah Kd", 3500, 0, false},
      {"3.5 and nine cards of nine or higher", "Td Qs Jd 9s Ts 8s 9h Ad 9d Qc", 3500, 1, true},
      {"3.4 and nine cards of nine or higher", "9h Th Ah 9c Td 7s Jh Qd Ts Ad", 3400, 0, false},
  };
  for (const BidCase& c : cases) {
    SCOPED_TRACE(c.why);
    const TCardList hand = CardListFromAscii(c.hand);
    // An ASSERT ends the whole test, so a wrong sum also stops every later case in the table.
    ASSERT_EQ(SumOf(hand, &TSuitEstimates::BidTricks), c.bidSum);
    // Starting from the opposite of the expected flag makes a ChooseBid that never touched it fail
    // every case.
    bool extreme = !c.extreme;
    EXPECT_EQ(ChooseBid(hand, extreme), c.bid);
    EXPECT_EQ(extreme, c.extreme);
  }
}

// The three hands give six spades, a pass and misère in the Limits table. Because the flag starts
// true here, each of these results must actively clear it.
TEST(ComputerBid, ExtremeIsClearedOnEveryOtherResult) {
  for (const char* hand : {"Ah Kh Qh Kd 9d 8d Ac Qc 8c 7c", "Ts Ah Kh 7c Qh Ac Jh 9s 8s Td",
                           "Jd 7s 8c 7h 8s 9h Js 9d 7c 7d"}) {
    bool extreme = true;
    ChooseBid(CardListFromAscii(hand), extreme);
    EXPECT_FALSE(extreme) << hand;
  }
}

}  // namespace

/*
 * Tests how the defenders' guesses at the declarer's two discarded cards are built and narrowed
 * during play. SetUpDeal and Play drive the global GameState as a deal does: hands from Deck, the
 * talon added to the declarer's twelve places, the discard removed, and TrackVoids called after
 * every card. EvalDiscard ranks candidate pairs. TrackVoids records suits the declarer has shown
 * out of, fixes a known discard, settles the guesses and rebuilds GuessHands and GuessValues,
 * indexed by viewing seat, hand (1 the next seat, 2 the one after) and candidate. A run of 600
 * random deals checks the invariants after every card.
 */
#include "players/DiscardGuesses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Random.h"
#include "players/ContractChoice.h"
#include "tests/support/CardText.h"

namespace {

TStr2 Card(const char* name) { return *CardFromAscii(name); }

// Lists are 1-based; filled places from 1 to places are counted.
int CountCards(const TCardList& list, int places = 36) {
  int n = 0;
  for (int i = 1; i <= places; ++i) n += !list[i].IsEmpty();
  return n;
}

// ---- A deal on the table ---------------------------------------------------------

struct DealSetup {
  // Place 0 is unused.
  const char* seat[4];   // [1..3] the dealt hands
  const char* talon;     // two cards
  Byte declarer;
  TBidCode contract;
  const char* discards;  // two cards of the declarer's twelve
  Byte leader;
  bool open;
};

// The deal as the talon, the discard and the start of play leave it.
void SetUpDeal(const DealSetup& s) {
  // The whole global state is reset first. Dealt hands fill Deck places 1-10, 11-20 and 21-30, and
  // the talon fills 31 and 32.
  GameState() = TGameState{};
  for (Byte seat = 1; seat <= 3; ++seat) {
    const TCardList hand = CardListFromAscii(s.seat[seat]);
    for (int i = 1; i <= 10; ++i) GameState().Deck[(seat - 1) * 10 + i] = hand[i];
  }
  const TCardList talon = CardListFromAscii(s.talon);
  GameState().Deck[31] = talon[1];
  GameState().Deck[32] = talon[2];
  GameState().DeckValues = ValuesOf(GameState().Deck);
  for (Byte seat = 1; seat <= 3; ++seat) {
    for (int i = 1; i <= 10; ++i)
      GameState().Hands[seat][i] = GameState().Deck[(seat - 1) * 10 + i];
    GameState().HandValues[seat] = ValuesOf(GameState().Hands[seat]);
  }
  const Byte d = s.declarer;
  GameState().Declarer = d;
  GameState().Contract = s.contract;
  GameState().TrumpSuit = BidTrump(s.contract);
  // Only with a declarer are the dealt ten kept for the guesses, the talon put at places 11 and
  // 12, the two discards emptied wherever they sit, and the hand re-sorted under the trump.
  if (d != 0) {
    GameState().DeclarerDealtHand = GameState().Hands[d];
    GameState().DeclarerDealtValues = GameState().HandValues[d];
    TCardList& hand = GameState().Hands[d];
    hand[11] = talon[1];
    hand[12] = talon[2];
    const TCardList discards = CardListFromAscii(s.discards);
    GameState().Discard1 = discards[1];
    GameState().Discard2 = discards[2];
    for (int i = 1; i <= 12; ++i)
      if (hand[i] == discards[1] || hand[i] == discards[2]) hand[i] = EmptyCard;
    GameState().HandValues[d] = ValuesOf(hand);
    SortHand12(hand, GameState().HandValues[d], GameState().TrumpSuit);
  }
  GameState().Leader = s.leader;
  GameState().HandsOpen = s.open;
  // The known discard, the voids and the guesses are cleared first, because TrackVoids builds the
  // opening candidates from this state.
  GameState().KnownDiscard = EmptyCard;
  GameState().DeclarerVoids.Clear();
  ClearDiscardGuesses();
  TrackVoids();
}

// The card of a seat goes to the table, then the guesses follow it.
void Play(Byte seat, TStr2 card) {
  TCardList& hand = GameState().Hands[seat];
  // CardIndex12 gives 0 when the card is missing. An ASSERT in a void helper only returns from the
  // helper, so callers that must stop wrap it in ASSERT_NO_FATAL_FAILURE.
  const Byte place = CardIndex12(card, hand);
  ASSERT_NE(place, 0) << "seat " << int(seat) << " lacks " << CardToAscii(card);
  hand[place] = EmptyCard;
  GameState().HandValues[seat][place] = EmptyValue;
  // The card goes to Table at TrickPos before TrickPos moves on, so TrackVoids sees the newest
  // card at the last filled place.
  GameState().Table[GameState().TrickPos] = card;
  GameState().TableValues[GameState().TrickPos] = CardValue(card);
  ++GameState().TrickPos;
  TrackVoids();
}

void Play(Byte seat, const char* card) { Play(seat, Card(card)); }

// Moves the three table cards into PlayedCards in place order, with PlayedCount as the next free
// place. It then clears the table and makes the winner lead the next trick.
void Collect(Byte winner) {
  for (int i = 1; i <= 3; ++i) {
    GameState().PlayedCards[GameState().PlayedCount++] = GameState().Table[i];
    GameState().Table[i] = EmptyCard;
    GameState().TableValues[i] = EmptyValue;
  }
  GameState().TrickPos = 1;
  GameState().PrevLeader = GameState().Leader;
  GameState().Leader = winner;
  ++GameState().TrickNo;
}

// An empty candidate prints as "## ##".
std::string GuessText(int c) {
  return CardToAscii(DiscardGuesses()[c][1]) + " " + CardToAscii(DiscardGuesses()[c][2]);
}

// ---- EvalDiscard -------------------------------------------------------------------

TEST(EvalDiscard, ContractRanksByPlayTricksOutsideTrumpsLastOfEquals) {
  // Hearts trumps. 7s+7c, 7s+7d and 7c+7d each leave 3.001 tricks outside
  // trumps: the last of them is best, the other two follow in pair order.
  const TCardList dealt = CardListFromAscii("7h 8h 9h Th Jh Qh As 7s Ac 7c");
  // Places 1 to 10 are the dealt cards, with Ad at 11 and 7d at 12. So {10, 12} is 7c 7d, {8, 10}
  // is 7s 7c and {8, 12} is 7s 7d. TDiscardPairs place 0 stays empty.
  TDiscardPairs pairs;
  EvalDiscard(dealt, Card("Ad"), Card("7d"), BidCode(6, StrainHearts), TTableCards{}, TCardList{},
              EmptyCard, pairs);
  const TDiscardPairs expected = {{{}, {10, 12}, {8, 10}, {8, 12}}};
  EXPECT_EQ(pairs, expected);
}

TEST(EvalDiscard, MisereRanksByRiskLeftFirstOfEqualsAtMostTen) {
  // Only As and Ks, at places 11 and 12, carry misère risk. Laying both away is best, and no other
  // pair comes close enough to be listed.
  const TCardList safe = CardListFromAscii("7h 8h 9h 7d 8d 9d 7c 8c 9c 7s");
  TDiscardPairs pairs;
  EvalDiscard(safe, Card("As"), Card("Ks"), BidMisere, TTableCards{}, TCardList{}, EmptyCard,
              pairs);
  const TDiscardPairs danger = {{{}, {11, 12}}};
  EXPECT_EQ(pairs, danger);

  // Many pairs leave no risk at all: the first of them is best, and nine more
  // within 0.51 follow in pair order.
  const TCardList low = CardListFromAscii("7h 8h 7d 8d 7c 8c 7s 8s 9h 9d");
  EvalDiscard(low, Card("9c"), Card("9s"), BidMisere, TTableCards{}, TCardList{}, EmptyCard,
              pairs);
  // The list stops at ten pairs even though more leave no risk.
  const TDiscardPairs many = {
      {{}, {2, 9}, {1, 9}, {2, 4}, {2, 6}, {2, 8}, {2, 10}, {2, 11}, {2, 12}, {3, 10}, {4, 6}}};
  EXPECT_EQ(pairs, many);
}

// Spades are trumps, 7d is on the table and 7c has been played, so no pair may contain a spade, 7d
// or 7c.
TEST(EvalDiscard, NeverATrumpNorACardSeen) {
  const TCardList dealt = CardListFromAscii("As Ks Qs Js Ts Ah Kh 7d 8d 7c");
  TTableCards table;
  table[1] = Card("7d");  // the declarer has played it
  TCardList played;
  played[1] = Card("7c");
  TDiscardPairs pairs;
  EvalDiscard(dealt, Card("9s"), Card("8c"), BidCode(6, StrainSpades), table, played, EmptyCard,
              pairs);
  const TCardList pool = CardListFromAscii("As Ks Qs Js Ts Ah Kh 7d 8d 7c 9s 8c");
  int filled = 0;
  for (int p = 1; p <= 10; ++p) {
    if (pairs[p] == TPlacePair{}) continue;
    ++filled;
    for (Byte place : {pairs[p].First, pairs[p].Second}) {
      const TStr2 card = pool[place];
      EXPECT_NE(card.Suit(), SuitSpades);
      EXPECT_NE(card, Card("7d"));
      EXPECT_NE(card, Card("7c"));
    }
  }
  // Of Ah Kh 8d 8c: 8d+8c is best (2.0 outside trumps); no other pair is
  // within 0.51.
  EXPECT_EQ(filled, 1);
  // Places 9 and 12 are 8d and 8c.
  EXPECT_EQ(pairs[1], (TPlacePair{9, 12}));
}

// The known discard is tried once as a side card (7c, place 9) and once as a trump (7s, place 11).
TEST(EvalDiscard, KnownDiscardIsInEveryPairEvenATrump) {
  const TCardList dealt = CardListFromAscii("As 8s Ah Kh Qh Ad Kd Qc 7c 8c");
  for (const char* known : {"7c", "7s"}) {  // a side card, and a trump laid away
    TDiscardPairs pairs;
    EvalDiscard(dealt, Card("7s"), Card("Kc"), BidCode(6, StrainSpades), TTableCards{},
                TCardList{}, Card(known), pairs);
    const TCardList pool = CardListFromAscii("As 8s Ah Kh Qh Ad Kd Qc 7c 8c 7s Kc");
    ASSERT_NE(pairs[1], TPlacePair{}) << known;
    for (int p = 1; p <= 10; ++p) {
      if (pairs[p] == TPlacePair{}) continue;
      const TStr2 first = pool[pairs[p].First];
      const TStr2 second = pool[pairs[p].Second];
      EXPECT_TRUE(first == Card(known) || second == Card(known)) << known;
      // Only the known trump may stand in a pair.
      EXPECT_FALSE(first.Suit() == SuitSpades && first != Card(known));
      EXPECT_FALSE(second.Suit() == SuitSpades && second != Card(known));
    }
  }
}

TEST(EvalDiscard, NoPossiblePairLeavesEveryCandidateEmpty) {
  const TCardList dealt = CardListFromAscii("As 8s Ah Kh Qh Ad Kd Qc 7c 8c");
  TCardList played;
  played[1] = Card("7c");
  TDiscardPairs pairs;
  // This preset entry shows that EvalDiscard clears its output rather than leaving old entries.
  pairs[1] = {1, 2};
  // A known discard that has been played cannot be in any pair.
  EvalDiscard(dealt, Card("7s"), Card("Kc"), BidMisere, TTableCards{}, played, Card("7c"), pairs);
  EXPECT_EQ(pairs, TDiscardPairs{});
  // Every card but the trumps gone.
  TCardList gone = CardListFromAscii("Ah Kh Qh Ad Kd Qc 7c 8c Kc");
  EvalDiscard(dealt, Card("7s"), Card("Kc"), BidCode(6, StrainSpades), TTableCards{}, gone,
              EmptyCard, pairs);
  EXPECT_EQ(pairs, TDiscardPairs{});
}

// ---- TrackVoids: void suits ----------------------------------------------------------

TEST(TrackVoids, VoidSuitForEveryLeaderAndDeclarer) {
  const DealSetup deal = {{"", "Ah Kh Qh Jh Th As Ks Qs Js Ts", "9h 8h 7h Ad Kd Qd Jd Td 9s 8s",
                           "Ac Kc Qc Jc Tc 9c 9d 8d 7d 7s"},
                          "8c 7c", 1, BidCode(6, StrainSpades), "8c 7c", 1, false};
  for (Byte leader = 1; leader <= 3; ++leader)
    for (Byte declarer = 1; declarer <= 3; ++declarer) {
      SCOPED_TRACE("leader " + std::to_string(leader) + ", declarer " + std::to_string(declarer));
      SetUpDeal(deal);
      GameState().Declarer = declarer;
      GameState().Leader = leader;
      // declarerPlace is the declarer's place in the trick: 1 when leading, 2 when seated right
      // after the leader, 3 otherwise.
      const Byte declarerPlace = declarer == leader ? 1 : declarer == NextSeat(leader) ? 2 : 3;
      // Hearts led; everybody else shows out of hearts.
      GameState().Table[1] = Card("9h");
      GameState().Table[2] = Card("Ac");
      TrackVoids();
      // Only the card at place 2 has been seen so far, so only a declarer there can already be
      // marked void in hearts.
      EXPECT_EQ(GameState().DeclarerVoids.Has(SuitHearts), declarerPlace == 2);
      GameState().Table[3] = Card("Kc");
      TrackVoids();
      EXPECT_EQ(GameState().DeclarerVoids.Has(SuitHearts), declarerPlace != 1);
      // A club played on a heart lead says nothing about clubs.
      EXPECT_FALSE(GameState().DeclarerVoids.Has(SuitClubs));
      // Following suit shows nothing.
      GameState().DeclarerVoids.Clear();
      GameState().Table[2] = Card("8h");
      GameState().Table[3] = Card("7h");
      TrackVoids();
      EXPECT_EQ(GameState().DeclarerVoids, TCharSet{});
    }
}

// In closed play the voids are still recorded, but no candidates or guessed declarer hands are
// built and nothing settles.
TEST(TrackVoids, ClosedPlayKeepsNoGuessesAndAllPassNothing) {
  const DealSetup closed = {{"", "As Ks Qs Js Ts Ah Kh 7d 8d 7c", "7s 8s Qh Jh Th Ad Kd Qd Ac Kc",
                             "9h 8h 7h Jd Td 9d Qc Jc Tc 9c"},
                            "9s 8c", 1, BidCode(6, StrainSpades), "7d 8d", 2, false};
  SetUpDeal(closed);
  Play(2, "Ad");
  Play(3, "9d");
  Play(1, "9s");
  EXPECT_TRUE(GameState().DeclarerVoids.Has(SuitDiamonds));
  EXPECT_EQ(DiscardGuesses()[1][1], EmptyCard);
  EXPECT_EQ(CountCards(GameState().GuessHands[2][2][1]), 0);
  EXPECT_FALSE(GameState().GuessSettled);

  DealSetup allPass = closed;
  // With declarer 0, SetUpDeal skips the talon and the discard. An all-pass deal then records no
  // voids even when a card shows out.
  allPass.declarer = 0;
  allPass.contract = BidPass;
  allPass.open = true;
  SetUpDeal(allPass);
  GameState().Table[1] = Card("Ad");
  GameState().Table[2] = Card("9d");
  GameState().Table[3] = Card("9s");
  TrackVoids();
  EXPECT_EQ(GameState().DeclarerVoids, TCharSet{});
  EXPECT_EQ(DiscardGuesses()[1][1], EmptyCard);
}

// ---- TrackVoids: open play -----------------------------------------------------------

// Declarer seat 1 (six spades) laid away 7d 8d; the guesses rank 7c 8c first.
const DealSetup OpenDeal = {{"", "As Ks Qs Js Ts Ah Kh 7d 8d 7c", "7s 8s Qh Jh Th Ad Kd Qd Ac Kc",
                             "9h 8h 7h Jd Td 9d Qc Jc Tc 9c"},
                            "9s 8c", 1, BidCode(6, StrainSpades), "7d 8d", 2, true};

// The declarer (seat 1) sees both other hands, and each defender sees the other's hand, at
// candidate 1. Only the declarer's hand is guessed: by seat 2 as its second hand and by seat 3 as
// its first.
TEST(TrackVoids, GuessesAtTheStartOfPlay) {
  SetUpDeal(OpenDeal);
  const std::vector<std::string> expected = {"7c 8c", "7d 8d", "7d 7c", "7d 8c", "8d 7c", "8d 8c"};
  for (int c = 1; c <= 10; ++c)
    EXPECT_EQ(GuessText(c), c <= 6 ? expected[c - 1] : "## ##") << c;
  // The seats' certain views.
  const TGameState& g = GameState();
  EXPECT_EQ(g.GuessHands[1][1][1], g.Hands[2]);
  EXPECT_EQ(g.GuessHands[1][2][1], g.Hands[3]);
  EXPECT_EQ(g.GuessHands[2][1][1], g.Hands[3]);
  EXPECT_EQ(g.GuessHands[3][2][1], g.Hands[2]);
  EXPECT_EQ(g.GuessValues[3][2][1], g.HandValues[2]);
  // The declarer's hand as each defender guesses it, trumps last.
  EXPECT_EQ(CardListToAscii(g.GuessHands[2][2][1]), "Kh Ah 7d 8d 9s Ts Js Qs Ks As ## ##");
  EXPECT_EQ(CardListToAscii(g.GuessHands[2][2][2]), "Kh Ah 7c 8c 9s Ts Js Qs Ks As ## ##");
  for (int c = 1; c <= 10; ++c) {
    // Both defenders build the same candidates, in the same order.
    EXPECT_EQ(g.GuessHands[2][2][c], g.GuessHands[3][1][c]);
    EXPECT_EQ(g.GuessValues[2][2][c], ValuesOf(g.GuessHands[2][2][c]));
  }
  EXPECT_FALSE(g.GuessSettled);
}

// The declarer was dealt 7d 8d as its only diamonds. Showing out of diamonds proves both were laid
// away, so the guesses settle.
TEST(TrackVoids, TwoCardsOfTheVoidSuitSettleTheGuesses) {
  SetUpDeal(OpenDeal);
  Play(2, "Ad");
  Play(3, "9d");
  EXPECT_FALSE(GameState().GuessSettled);
  Play(1, "9s");  // the declarer shows out of diamonds: 7d 8d were laid away
  EXPECT_TRUE(GameState().GuessSettled);
  EXPECT_TRUE(GameState().DeclarerVoids.Has(SuitDiamonds));
  EXPECT_EQ(GuessText(1), "7d 8d");
  for (int c = 2; c <= 10; ++c) EXPECT_EQ(GuessText(c), "## ##");
  // After the next card is played, every view holds the true current hands at candidate 1, and all
  // other candidates are empty.
  Collect(1);
  Play(1, "Ah");
  // Every view now holds the true hands at candidate 1, and nothing else.
  for (Byte s = 1; s <= 3; ++s)
    for (int h = 1; h <= 2; ++h) {
      const Byte other = h == 1 ? NextSeat(s) : NextSeat(NextSeat(s));
      EXPECT_EQ(GameState().GuessHands[s][h][1], GameState().Hands[other]);
      EXPECT_EQ(GameState().GuessValues[s][h][1], GameState().HandValues[other]);
      for (int c = 2; c <= 10; ++c) EXPECT_EQ(CountCards(GameState().GuessHands[s][h][c]), 0);
    }
}

// Declarer seat 1 laid away its only diamond and the nine of clubs.
const DealSetup LoneDiamondDeal = {
    {"", "As Ks Qs Js Ts 9s Ah Kh 7d 7c", "7s Qh Jh Th Ad Kd Qd Jd Qc Jc",
     "8s 9h 8h 7h Td 9d 8d Ac Kc Tc"},
    "8c 9c", 1, BidCode(6, StrainSpades), "7d 9c", 2, true};

// 7d was the declarer's only diamond. Showing out makes it the known discard, but the second card
// is still open, so only pairs with 7d remain: one per other possible card.
TEST(TrackVoids, OneCardOfTheVoidSuitIsAKnownDiscard) {
  SetUpDeal(LoneDiamondDeal);
  EXPECT_EQ(GuessText(1), "7d 7c");
  Play(2, "Ad");
  Play(3, "8d");
  Play(1, "Ts");
  EXPECT_EQ(GameState().KnownDiscard, Card("7d"));
  EXPECT_FALSE(GameState().GuessSettled);
  // Every candidate now lays the diamond away.
  EXPECT_EQ(GuessText(1), "7d 7c");
  EXPECT_EQ(GuessText(2), "7d 8c");
  EXPECT_EQ(GuessText(3), "7d 9c");
  EXPECT_EQ(GuessText(4), "## ##");
}

TEST(TrackVoids, OneCardBesideACandidateOrTheKnownDiscardSettles) {
  for (bool byKnown : {false, true}) {
    SCOPED_TRACE(byKnown ? "beside the known discard" : "beside a candidate's card");
    SetUpDeal(LoneDiamondDeal);
    // Clubs: the guess under candidate 2 (7d 8c) holds 7c and 9c; make it
    // hold one club only, beside a candidate laying a club away.
    GameState().GuessHands[2][2][2] = CardListFromAscii("As Ks 9c");
    if (byKnown) {
      DiscardGuesses()[2][1] = Card("7d");
      DiscardGuesses()[2][2] = Card("Ah");
      GameState().KnownDiscard = Card("7d");
    }
    // With leader 3, the declarer (seat 1) plays second, so 9s on Kc shows it out of clubs.
    GameState().Leader = 3;
    GameState().Table[1] = Card("Kc");
    GameState().Table[2] = Card("9s");  // the declarer shows out of clubs
    TrackVoids();
    EXPECT_TRUE(GameState().GuessSettled);
    EXPECT_EQ(GuessText(1), "7d 9c");
  }
}

// The fault this guards against: a human declarer laid a trump away and later
// shows out of trumps. That trump becomes the known discard, and pairs must
// then be allowed to hold it, or no pair is left and a guess would hold more
// cards than the declarer.
TEST(TrackVoids, AKnownTrumpDiscardKeepsTheGuessesWhole) {
  // The declarer was dealt As and 8s and took 7s from the talon. It plays 8s and As on the first
  // two spade leads, then shows out of spades at trick 4, so 7s must be one of its discards even
  // though it is a trump.
  const DealSetup deal = {{"", "As 8s Ah Kh Qh Ad Kd Qc 7c 8c", "Ks Qs Js Jh Th Qd Jd Td Ac Jc",
                           "Ts 9s 9h 8h 7h 9d 8d 7d Tc 9c"},
                          "7s Kc", 1, BidCode(6, StrainSpades), "7s 8c", 2, true};
  SetUpDeal(deal);
  Play(2, "Ks");
  Play(3, "9s");
  Play(1, "8s");
  Collect(2);
  Play(2, "Qs");
  Play(3, "Ts");
  Play(1, "As");
  Collect(1);
  Play(1, "7c");
  Play(2, "Ac");
  Play(3, "9c");
  Collect(2);
  Play(2, "Js");
  Play(3, "7h");
  Play(1, "Ah");  // out of trumps
  EXPECT_EQ(GameState().KnownDiscard, Card("7s"));
  EXPECT_FALSE(GameState().GuessSettled);
  ASSERT_NE(DiscardGuesses()[1][1], EmptyCard);
  // Each remaining candidate's guessed declarer hand must hold exactly as many cards as the
  // declarer still holds.
  const int held = CountCards(GameState().Hands[1]);
  for (int c = 1; c <= 10; ++c) {
    if (DiscardGuesses()[c][1].IsEmpty()) continue;
    EXPECT_TRUE(DiscardGuesses()[c][1] == Card("7s") || DiscardGuesses()[c][2] == Card("7s"));
    EXPECT_EQ(CountCards(GameState().GuessHands[2][2][c]), held) << c;
  }
}

// ---- Random deals ------------------------------------------------------------------

// A legal card: follow suit, else trump, else anything; picked at random.
TStr2 RandomLegalCard(Byte seat) {
  const TCardList& hand = GameState().Hands[seat];
  const char led = GameState().TrickPos == 1 ? SuitNone : GameState().Table[1].Suit();
  std::vector<TStr2> choice;
  // Groups are tried in order, and the first one that yields any cards is used; IsSuitChar skips a
  // missing suit.
  for (char want : {led, GameState().TrumpSuit}) {
    if (!IsSuitChar(want)) continue;
    for (int i = 1; i <= 12; ++i)
      if (hand[i].Suit() == want) choice.push_back(hand[i]);
    if (!choice.empty()) break;
  }
  if (choice.empty())
    for (int i = 1; i <= 12; ++i)
      if (!hand[i].IsEmpty()) choice.push_back(hand[i]);
  return choice[RandomInt(static_cast<int>(choice.size()))];
}

// A card beats the current top if it is higher in the same suit, or a trump over a non-trump. Only
// a card of the led suit or a trump can take over. The winning place is turned into a seat by
// counting on from the leader; for example, place 3 with leader 2 gives NextSeat(NextSeat(2)).
Byte TrickWinner() {
  const char led = GameState().Table[1].Suit();
  int best = 1;
  for (int i = 2; i <= 3; ++i) {
    const TStr2 card = GameState().Table[i];
    const TStr2 top = GameState().Table[best];
    const bool beats = card.Suit() == top.Suit() ? CardValue(card) > CardValue(top)
                                                 : card.Suit() == GameState().TrumpSuit &&
                                                       top.Suit() != GameState().TrumpSuit;
    if (beats && (card.Suit() == led || card.Suit() == GameState().TrumpSuit)) best = i;
  }
  Byte seat = GameState().Leader;
  for (int i = 1; i < best; ++i) seat = NextSeat(seat);
  return seat;
}

// What must hold after every card, whatever the play.
void CheckGuesses(const TCardList& pool) {
  // Invariants checked after every card. Candidates are packed from 1 with no gaps. Each pair
  // holds two different cards from the declarer's twelve that are not yet played. While unsettled,
  // a known discard is in every pair. Each guessed declarer hand has as many cards as the declarer
  // holds. No guess is larger than the real hand, and values always match the cards.
  const TGameState& g = GameState();
  const Byte d = g.Declarer;
  // A card is gone once it has been collected into PlayedCards or is still on the table.
  const auto gone = [&](TStr2 card) { return CardIn32(g.PlayedCards, card) || CardIn4(g.Table, card); };
  const int declarerHolds = CountCards(g.Hands[d]);
  bool emptySeen = false;
  for (int c = 1; c <= 10; ++c) {
    const TStr2 first = DiscardGuesses()[c][1];
    const TStr2 second = DiscardGuesses()[c][2];
    if (first.IsEmpty()) {
      ASSERT_TRUE(second.IsEmpty());
      emptySeen = true;
      continue;
    }
    ASSERT_FALSE(emptySeen) << "a candidate after an empty one";
    ASSERT_NE(first, second);
    for (TStr2 card : {first, second}) {
      ASSERT_TRUE(CardIn12(pool, card)) << CardToAscii(card) << " is not the declarer's";
      ASSERT_FALSE(gone(card)) << CardToAscii(card) << " has been played";
    }
    if (!g.GuessSettled && !g.KnownDiscard.IsEmpty()) {
      ASSERT_TRUE(first == g.KnownDiscard || second == g.KnownDiscard);
    }
    // The declarer's guessed hand is the rest of its cards still out.
    ASSERT_EQ(CountCards(g.GuessHands[NextSeat(d)][2][c]), declarerHolds) << "candidate " << c;
  }
  for (Byte s = 1; s <= 3; ++s)
    for (int h = 1; h <= 2; ++h) {
      const Byte other = h == 1 ? NextSeat(s) : NextSeat(NextSeat(s));
      for (int c = 1; c <= 10; ++c) {
        const TCardList& guess = g.GuessHands[s][h][c];
        ASSERT_LE(CountCards(guess), CountCards(g.Hands[other]));
        ASSERT_EQ(g.GuessValues[s][h][c], ValuesOf(guess));
      }
    }
  // A known discard must be one of the two real discards, and settling must put the real pair at
  // candidate 1.
  if (!g.KnownDiscard.IsEmpty()) {
    ASSERT_TRUE(g.KnownDiscard == g.Discard1 || g.KnownDiscard == g.Discard2);
  }
  if (g.GuessSettled) {
    ASSERT_EQ(DiscardGuesses()[1][1], g.Discard1);
    ASSERT_EQ(DiscardGuesses()[1][2], g.Discard2);
  }
  // Every recorded void must be true of the declarer's current hand.
  for (int s = 1; s <= 4; ++s) {
    if (g.DeclarerVoids.Has(SuitChars[s])) {
      ASSERT_FALSE(SuitIn12(g.Hands[d], SuitChars[s]));
    }
  }
}

TEST(DiscardGuessTracking, RandomDealsKeepEveryGuessPossible) {
  // A fixed seed makes every run deal the same 600 deals.
  SeedRandom(20240604);
  int knownTrumps = 0;
  int settled = 0;
  for (int deal = 0; deal < 600; ++deal) {
    SCOPED_TRACE("deal " + std::to_string(deal));
    std::vector<TStr2> deck;
    for (int s = 1; s <= 4; ++s)
      for (int v = 1; v <= 8; ++v) deck.push_back(TStr2(RankChars[v], SuitChars[s]));
    // Fisher-Yates shuffle of the 32 cards.
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[RandomInt(i + 1)]);

    GameState() = TGameState{};
    for (int i = 1; i <= 32; ++i) GameState().Deck[i] = deck[i - 1];
    GameState().DeckValues = ValuesOf(GameState().Deck);
    for (Byte seat = 1; seat <= 3; ++seat) {
      for (int i = 1; i <= 10; ++i)
        GameState().Hands[seat][i] = GameState().Deck[(seat - 1) * 10 + i];
      GameState().HandValues[seat] = ValuesOf(GameState().Hands[seat]);
    }
    const Byte d = static_cast<Byte>(1 + RandomInt(3));
    GameState().Declarer = d;
    GameState().Leader = static_cast<Byte>(1 + RandomInt(3));
    GameState().DeclarerDealtHand = GameState().Hands[d];
    GameState().DeclarerDealtValues = GameState().HandValues[d];
    TCardList& hand = GameState().Hands[d];
    TValueList& values = GameState().HandValues[d];
    hand[11] = GameState().Deck[31];
    hand[12] = GameState().Deck[32];
    values = ValuesOf(hand);
    // pool is the declarer's twelve cards before the discard, the only cards any pair may name.
    const TCardList pool = hand;

    // A computer declarer discards by its own rule; a human one anything,
    // trumps included.
    TBidCode contract = RandomInt(6) == 0 ? BidMisere : static_cast<TBidCode>(1 + RandomInt(15));
    Byte pick1 = 0;
    Byte pick2 = 0;
    // The computer path lets ChooseDiscard pick the pair and possibly change the contract. The
    // human path takes any of the 66 pairs, trumps included, and draws a contract code from 1 to
    // 26 unless the deal is misère.
    if (RandomInt(2) == 0) {
      ChooseDiscard(hand, values, GameState().Leader == d, contract, pick1, pick2);
    } else {
      DiscardPair(static_cast<Byte>(1 + RandomInt(66)), pick1, pick2);
      if (contract != BidMisere) contract = static_cast<TBidCode>(1 + RandomInt(26));
    }
    GameState().Contract = contract;
    GameState().TrumpSuit = BidTrump(contract);
    GameState().Discard1 = hand[pick1];
    GameState().Discard2 = hand[pick2];
    hand[pick1] = EmptyCard;
    hand[pick2] = EmptyCard;
    values = ValuesOf(hand);
    SortHand12(hand, values, GameState().TrumpSuit);
    // Most deals are open; the rest exercise the closed path.
    GameState().HandsOpen = RandomInt(8) != 0;
    ClearDiscardGuesses();
    TrackVoids();
    ASSERT_NO_FATAL_FAILURE(CheckGuesses(pool));

    // Ten full tricks are played, with the invariants checked after each card.
    for (int trick = 1; trick <= 10; ++trick) {
      Byte seat = GameState().Leader;
      for (int pos = 1; pos <= 3; ++pos, seat = NextSeat(seat)) {
        ASSERT_NO_FATAL_FAILURE(Play(seat, RandomLegalCard(seat)));
        ASSERT_NO_FATAL_FAILURE(CheckGuesses(pool));
      }
      Collect(TrickWinner());
    }
    // These tallies show the random deals reach a trump known discard and a settled guess at least
    // once.
    knownTrumps += IsSuitChar(GameState().TrumpSuit) &&
                   GameState().KnownDiscard.Suit() == GameState().TrumpSuit;
    settled += GameState().GuessSettled;
  }
  // The deals reach the rare paths too.
  EXPECT_GT(knownTrumps, 0);
  EXPECT_GT(settled, 0);
}

}  // namespace

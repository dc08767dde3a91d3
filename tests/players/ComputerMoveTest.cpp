/*
 * Exercises ComputerMove, the computer's card play. The tests cover when it falls back to the
 * all-pass rule or HeuristicMove, when it runs the full search, what the observer hears and which
 * caption it writes. Args builds TMoveArgs with every hand known, and each test compares
 * ComputerMove's card with a direct call to ChooseAllPassCard, HeuristicMove or SolvePlay on the
 * same inputs. TRecorder records the observer callbacks and TTickingClock forces a timeout.
 * MoveArgsFromGameState is checked against a hand-built global game state, which is saved first
 * and restored at the end.
 */
#include "players/ComputerMove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/HeuristicMove.h"
#include "rules/Conventions.h"
#include "tests/support/CardText.h"

namespace {

// Records the observer calls so tests can compare whole sequences. Counts holds the (current,
// total) pair of each per-candidate search, and Caption keeps only the last caption written.
struct TRecorder : TSearchObserver {
  std::vector<std::string> Events;
  std::vector<std::pair<int, int>> Counts;
  int ProgressCalls = 0;
  UText Caption;
  void SearchProgress(Byte, Byte) override { ++ProgressCalls; }
  void SearchCount(Byte current, Byte total) override { Counts.emplace_back(current, total); }
  void MoveStarted(bool wait) override { Events.push_back(wait ? "start wait" : "start"); }
  void MoveFinished(bool wait) override { Events.push_back(wait ? "end wait" : "end"); }
  void InfoCaption(const UText& caption) override { Caption = caption; }
};

// Sorts with SortHand12 under the given trump, so every hand Args builds is in that sorted order.
// The sorted value list is dropped, and callers recompute values from the sorted cards with
// ValuesOf.
TCardList SortedHand(const char* cards, char trump) {
  TCardList hand = CardListFromAscii(cards);
  TValueList values = ValuesOf(hand);
  SortHand12(hand, values, trump);
  return hand;
}

// A move with every hand known: own, next and third hands as the seat to play
// sees them (candidate 1 of each guess list holds the true hand).
TMoveArgs Args(const char* own, const char* next, const char* third, const char* table,
               TBidCode contract, TSeatRole ownRole, TSeatRole nextRole, TSeatRole thirdRole,
               Byte trickNo) {
  TMoveArgs a;
  // The trump must be known before the hands are built, because each one is sorted under it.
  a.Trump = BidTrump(contract);
  a.Contract = contract;
  a.Hand = SortedHand(own, a.Trump);
  a.HandValues = ValuesOf(a.Hand);
  // Only candidate 1 of each guess list is filled, so the search sees one layout unless a test
  // adds another candidate.
  a.NextGuesses[1] = SortedHand(next, a.Trump);
  a.NextGuessValues[1] = ValuesOf(a.NextGuesses[1]);
  a.ThirdGuesses[1] = SortedHand(third, a.Trump);
  a.ThirdGuessValues[1] = ValuesOf(a.ThirdGuesses[1]);
  const std::vector<TStr2> played = CardsFromAscii(table);
  // Table places are 1-based in play order. TrickPos becomes the next free place: an empty table
  // string gives 1 (on lead), and one card gives 2.
  for (std::size_t i = 0; i < played.size(); ++i) a.Table[i + 1] = played[i];
  a.TableValues = ValuesOf(a.Table);
  a.TrickPos = static_cast<Byte>(played.size() + 1);
  a.TrickNo = trickNo;
  a.OwnRole = ownRole;
  a.NextRole = nextRole;
  a.ThirdRole = thirdRole;
  // Open hands are the default. Tests of the closed path switch this off after calling Args.
  a.HandsOpen = true;
  return a;
}

const TBidCode SixSpades = BidCode(6, StrainSpades);

// Pins the tricks where each switch turns off. For misère, memo and restriction run through trick
// 3 and stop at 4. For six spades, restriction stops at trick 4 and memo at 6. The clock is on
// only in trick 1 of six spades.
TEST(SearchSwitchesTest, ByDealAndTrick) {
  struct {
    TBidCode contract;
    Byte trick;
    bool memo, restrict, clock;
  } rows[] = {
      {BidMisere, 1, true, true, false},  {BidMisere, 3, true, true, false},
      {BidMisere, 4, false, false, false}, {SixSpades, 1, true, true, true},
      {SixSpades, 2, true, true, false},  {SixSpades, 3, true, true, false},
      {SixSpades, 4, true, false, false}, {SixSpades, 5, true, false, false},
      {SixSpades, 6, false, false, false}, {SixSpades, 10, false, false, false},
  };
  for (const auto& r : rows) {
    const TSearchSwitches s = SearchSwitches(r.contract, r.trick);
    EXPECT_EQ(s.UseMemo, r.memo) << int(r.contract) << " " << int(r.trick);
    EXPECT_EQ(s.Restrict, r.restrict) << int(r.contract) << " " << int(r.trick);
    EXPECT_EQ(s.UseClock, r.clock) << int(r.contract) << " " << int(r.trick);
  }
}

TEST(ComputerMoveTest, AllPassNeverSearches) {
  const TConv saved = Conv();
  // RaspOpenTalon is global. The saved copy is restored right after the two calls and before any
  // check, so other tests never see the change.
  Conv().RaspOpenTalon = 0;
  // Roles 1, 2, 2 are what MoveArgsFromGameState gives a seat in a pass deal. Trick 7 leaves four
  // cards in each hand.
  TMoveArgs a = Args("7h 9h Kd 8c", "8h Td Jc 7s", "Th Qd 9c 8s", "", BidPass, 1, 2, 2, 7);
  a.HandsOpen = false;
  TRecorder seen;
  TSearchContext context(&seen);
  const TMoveResult report = ComputerMove(a, context);
  const Byte place = report.Entry;
  // The direct call gets exactly the same arguments, so ComputerMove must hand back
  // ChooseAllPassCard's place unchanged.
  const Byte direct = ChooseAllPassCard(a.Seat, a.TrickPos, a.TrickNo, a.Hand, a.HandValues,
                                        a.Table, a.TableValues, a.NextGuesses, a.ThirdGuesses,
                                        a.Gone, a.Guesses, 0, 0, 0, a.Contract, 1, 2, 2);
  Conv() = saved;
  EXPECT_EQ(place, direct);
  EXPECT_FALSE(report.Searched);
  EXPECT_EQ(seen.ProgressCalls, 0);
  // Even without a search the move is bracketed by start and end, here without the wait flag, and
  // no caption is written.
  EXPECT_EQ(seen.Events, (std::vector<std::string>{"start", "end"}));
  EXPECT_TRUE(seen.Caption.empty());
}

// With closed hands, even a suit contract in trick 1 goes to HeuristicMove. The observer then sees
// the wait form of start and end.
TEST(ComputerMoveTest, ClosedContractPlaysByTheRulesEvenInTrickOne) {
  TMoveArgs a = Args("As Ks 7h 8h 9h Td Jd 7c 8c 9c", "Qs Js 7s Th Jh 7d 8d Tc Jc Qc",
                     "8s 9s Ts Qh Kh Ah 9d Qd Kd Ad", "", SixSpades, RoleDeclarer, RoleWhister,
                     RolePassed, 1);
  a.HandsOpen = false;
  TRecorder seen;
  TSearchContext context(&seen);
  const TMoveResult report = ComputerMove(a, context);
  const Byte place = report.Entry;
  UText trace;
  EXPECT_EQ(place, HeuristicMove(a.Hand, a.HandValues, a.Table, a.TableValues, 1, true, a.Trump,
                                 a.Gone, a.DeclarerVoids, trace, false));
  EXPECT_FALSE(report.Searched);
  EXPECT_EQ(seen.ProgressCalls, 0);
  EXPECT_EQ(seen.Events, (std::vector<std::string>{"start wait", "end wait"}));
}

// In trick 8 with three cards each and open hands, the search runs. The declarer's two top spades
// give a forecast of two tricks, reported in DeclarerTricks and at the end of the caption.
TEST(ComputerMoveTest, OpenContractSearchesAndForecasts) {
  const TMoveArgs a = Args("As Ks 7h", "Qs 8h 9h", "Js Th Jh", "", SixSpades, RoleDeclarer,
                           RoleWhister, RoleWhister, 8);
  TRecorder seen;
  TSearchContext context(&seen);
  const TMoveResult report = ComputerMove(a, context);
  const Byte place = report.Entry;
  EXPECT_TRUE(report.Searched);
  EXPECT_EQ(report.DeclarerTricks, 2);
  EXPECT_EQ(a.Hand[place].Suit(), SuitSpades);
  EXPECT_EQ(seen.Caption, "Mor  Инфо: Прогноз=2");
  // One layout means no per-candidate counts. Trick 8 is past the point where SearchSwitches turns
  // memo off for six spades, so every HashCount stays zero.
  EXPECT_TRUE(seen.Counts.empty());
  for (int n = HashFirstCards; n <= HashLastCards; ++n) EXPECT_EQ(context.HashCount(n), 0);
}

// 9h is led and 7h is the only heart held, so 7h is the only legal card. It is played without
// writing a forecast caption.
TEST(ComputerMoveTest, SingleLegalCardWritesNoForecast) {
  const TMoveArgs a = Args("7h As Ks", "Qs 8h", "Js Th", "9h", SixSpades, RoleDeclarer,
                           RoleWhister, RoleWhister, 8);
  TRecorder seen;
  TSearchContext context(&seen);
  const Byte place = ComputerMove(a, context).Entry;
  EXPECT_EQ(CardToAscii(a.Hand[place]), "7h");
  EXPECT_TRUE(seen.Caption.empty());
}

// A clock that moves on by ten seconds at every reading.
struct TTickingClock : TSearchClock {
  int64_t Now = 0;
  // The time is advanced before it is returned, so any two readings are at least ten seconds
  // apart.
  int64_t NowMilliseconds() override { return Now += 10'000; }
};

// The clock is on only in trick 1 (see SearchSwitches). Here it runs out at the first interval it
// measures, and the move falls back to the HeuristicMove card.
TEST(ComputerMoveTest, TimedOutFirstTrickPlaysByTheRules) {
  const TMoveArgs a = Args("As Ks 7h 8h 9h Td Jd 7c 8c 9c", "Qs Js 7s Th Jh 7d 8d Tc Jc Qc",
                           "8s 9s Ts Qh Kh Ah 9d Qd Kd Ad", "", SixSpades, RoleDeclarer,
                           RoleWhister, RoleWhister, 1);
  UText trace;
  const Byte byRules = HeuristicMove(a.Hand, a.HandValues, a.Table, a.TableValues, 1, true,
                                     a.Trump, a.Gone, a.DeclarerVoids, trace, false);
  auto run = [&](bool fixedOrder, TRecorder& seen) {
    TTickingClock clock;
    TSearchContext context(&seen, &clock);
    // Runs once in the search's value order and once with FixedOrder. Both runs must time out and
    // play the rule card.
    context.FixedOrder = fixedOrder;
    const TMoveResult report = ComputerMove(a, context);
    const Byte place = report.Entry;
    EXPECT_TRUE(report.TimedOut) << fixedOrder;
    EXPECT_EQ(place, byRules) << fixedOrder;
  };
  TRecorder byValues;
  run(false, byValues);
  // The fixed order has the forecast of its first card when the time runs
  // out, and the caption says it is not to be trusted.
  TRecorder fixed;
  run(true, fixed);
  EXPECT_EQ(fixed.Caption, "Mor  Инфо: Прогноз=?");
}

// A misère defender on lead (seat before the declarer) with two candidate
// layouts of the declarer's hand.
TMoveArgs MisereWithCandidates(Byte trickNo) {
  // The defender is on lead and the misère declarer sits next. Candidate 2 holds Qc where
  // candidate 1 holds 9c, so the two layouts differ in one club.
  TMoveArgs a = Args("7h 9h Jd 8c", "8h Td 7c 9c", "Th Qd Tc Jc", "", BidMisere,
                     RoleMisereDefender, RoleMisereDeclarer, RoleMisereDefender, trickNo);
  a.NextGuesses[2] = SortedHand("8h Td 7c Qc", SuitNone);
  a.NextGuessValues[2] = ValuesOf(a.NextGuesses[2]);
  return a;
}

// Trick 2 still reports two candidates but makes no per-candidate SearchCount calls. Trick 7
// searches each candidate, reporting 1 of 2 and then 2 of 2.
TEST(ComputerMoveTest, MisereDefenderSearchesEveryCandidateFromTrickThree) {
  for (Byte trick : {Byte(2), Byte(7)}) {
    const TMoveArgs a = MisereWithCandidates(trick);
    TRecorder seen;
    TSearchContext context(&seen);
    const TMoveResult report = ComputerMove(a, context);
    const Byte place = report.Entry;
    EXPECT_EQ(report.CandidateCount, 2);
    if (trick < 3) {
      EXPECT_TRUE(seen.Counts.empty());
      continue;
    }
    EXPECT_EQ(seen.Counts, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // The card is the first one best under both layouts.
    std::array<TPlaceSet, 3> best;
    // Each layout is solved on its own through SolvePlay, with a fresh context. Places 1 to 3 are
    // own, next and third, so DeclarerPos 2 puts the misère declarer in the next seat.
    for (Byte k = 1; k <= 2; ++k) {
      TSearchRequest q;
      const TCardList* lists[4] = {nullptr, &a.Hand, &a.NextGuesses[k], &a.ThirdGuesses[1]};
      const TValueList* values[4] = {nullptr, &a.HandValues, &a.NextGuessValues[k],
                                     &a.ThirdGuessValues[1]};
      for (int h = 1; h <= 3; ++h)
        for (int i = 1; i <= 10; ++i) {
          q.Hands[h].Cards[i] = (*lists[h])[i];
          q.Hands[h].Values[i] = (*values[h])[i];
        }
      q.Table = a.Table;
      q.TableValues = a.TableValues;
      q.TrickNo = trick;
      q.Contract = BidMisere;
      q.DeclarerPos = 2;
      TSearchContext alone;
      best[k] = SolvePlay(alone, q).BestSet;
    }
    // Scanning places 1 to 10 in order finds the lowest place that is best under both layouts.
    // ComputerMove must pick that same place.
    Byte expected = 0;
    for (Byte c = 1; c <= 10 && expected == 0; ++c)
      if (best[1].Has(c) && best[2].Has(c)) expected = c;
    ASSERT_NE(expected, 0) << "no card is best under both layouts";
    EXPECT_EQ(place, expected);
    // rfind at 0 checks that the caption begins with the forecast prefix followed by '#'. The
    // second check looks for the part carrying the candidate count 2.
    EXPECT_EQ(seen.Caption.rfind("Mor  Инфо: Прогноз=#", 0), 0u) << seen.Caption;
    EXPECT_NE(seen.Caption.find("; Варианты сноса=2."), UText::npos) << seen.Caption;
  }
}

TEST(ComputerMoveTest, MisereDeclarerSearchesOnce) {
  // Swapping own hand with the first next-seat guess makes the misère declarer the seat to move,
  // holding its true hand. Only one candidate is then used, with no per-candidate counts and no
  // discard part in the caption.
  TMoveArgs a = MisereWithCandidates(7);
  std::swap(a.Hand, a.NextGuesses[1]);
  std::swap(a.HandValues, a.NextGuessValues[1]);
  a.OwnRole = RoleMisereDeclarer;
  a.NextRole = RoleMisereDefender;
  TRecorder seen;
  TSearchContext context(&seen);
  const TMoveResult report = ComputerMove(a, context);
  EXPECT_EQ(report.CandidateCount, 1);
  EXPECT_TRUE(seen.Counts.empty());
  EXPECT_EQ(seen.Caption.find("Снос"), UText::npos);
}

// The stale guess still holds 7h, which is already on the table. Both runs must still pick the
// same card and visit the same number of nodes, so the led card has to be dropped from the guess
// before searching.
TEST(ComputerMoveTest, GuessStillHoldingTheLedCardIsMended) {
  // The declarer (third seat, the leader) led the seven of hearts closed;
  // its guessed hand was built before that card and still holds it.
  const TMoveArgs right = Args("8h Ah 7d", "9h Td Jd", "Kh 8d", "7h", SixSpades, RoleWhister,
                               RoleWhister, RoleDeclarer, 8);
  TMoveArgs stale = right;
  stale.ThirdGuesses[1] = SortedHand("7h Kh 8d", SuitSpades);
  stale.ThirdGuessValues[1] = ValuesOf(stale.ThirdGuesses[1]);
  TSearchContext context;
  const TMoveResult a = ComputerMove(stale, context);
  const TMoveResult b = ComputerMove(right, context);
  EXPECT_EQ(a.Entry, b.Entry);
  EXPECT_TRUE(a.Searched);
  EXPECT_EQ(a.Nodes, b.Nodes);
}

// WhistFlags and Tricks are read by seat at places 1 to 3. Next is the seat after the given one,
// and third the seat after that. With declarer 2 and only seat 3 whisting, seat 1 sees passed,
// declarer, whister, and seat 3 sees whister, passed, declarer.
TEST(MoveArgsFromGameStateTest, RolesAndCountsFollowTheSeat) {
  const TGameState saved = GameState();
  GameState() = TGameState{};
  GameState().Contract = SixSpades;
  GameState().TrumpSuit = SuitSpades;
  GameState().Declarer = 2;
  GameState().WhistFlags = {0, 0, 0, 1};
  GameState().Tricks = {0, 1, 2, 3};
  GameState().TrickPos = 2;
  GameState().TrickNo = 4;
  GameState().HandsOpen = true;
  TMoveArgs a = MoveArgsFromGameState(1);
  EXPECT_EQ(a.OwnRole, RolePassed);
  EXPECT_EQ(a.NextRole, RoleDeclarer);
  EXPECT_EQ(a.ThirdRole, RoleWhister);
  EXPECT_EQ(a.OwnTricks, 1);
  EXPECT_EQ(a.NextTricks, 2);
  EXPECT_EQ(a.ThirdTricks, 3);
  EXPECT_EQ(a.TrickPos, 2);
  EXPECT_EQ(a.TrickNo, 4);
  a = MoveArgsFromGameState(3);
  EXPECT_EQ(a.OwnRole, RoleWhister);
  EXPECT_EQ(a.NextRole, RolePassed);
  EXPECT_EQ(a.ThirdRole, RoleDeclarer);
  EXPECT_EQ(a.OwnTricks, 3);

  // With nobody whisting, all three roles come out 0.
  GameState().WhistFlags = {0, 0, 0, 0};
  a = MoveArgsFromGameState(1);
  EXPECT_EQ(a.OwnRole + a.NextRole + a.ThirdRole, 0);

  // Misère roles come from the contract alone; the whist flags are unchanged here.
  GameState().Contract = BidMisere;
  a = MoveArgsFromGameState(2);
  EXPECT_EQ(a.OwnRole, RoleMisereDeclarer);
  EXPECT_EQ(a.NextRole, RoleMisereDefender);

  // In a pass deal with no declarer, the seat itself gets role 1 and both others get 2.
  GameState().Contract = BidPass;
  GameState().Declarer = 0;
  a = MoveArgsFromGameState(3);
  EXPECT_EQ(a.OwnRole, 1);
  EXPECT_EQ(a.NextRole, 2);
  EXPECT_EQ(a.ThirdRole, 2);
  GameState() = saved;
}

}  // namespace

// The slowest whole deals found among seeded deals of every kind: the first
// card of the deal, chosen by the move driver with the search by values, is
// the card and the forecast the fixed-order search gave (recorded here,
// since the fixed order takes seconds on each of them).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/Positions.h"
#include "players/ComputerMove.h"

namespace {

struct TSlowDeal {
  const char* Line;  // bench/Positions.h form
  const char* Card;
  int DeclarerTricks;
};

const TSlowDeal SlowDeals[] = {
    {"cd-11-216 C n 1 1 | 7h Kd Ts 7s Js As Jh Kh Qs 8d | Jc Qd 9c 9d 8c 8h Qc 7d Ah 9s | "
     "Ad Kc Qh Tc Ks Td Th 8s 7c Ac",
     "As", 2},
    {"cd-11-676 C n 3 3 | Kd 9d 9h Qs Ks Qh 8h Td Ah Jh | 9s Jd Tc 7h 8d Ac Th 8s Kh 7c | "
     "Qd Ts Kc Qc Js As Jc 8c Ad 7d",
     "Kc", 4},
    {"cd-11-686 C n 3 3 | 9h Qh Jc Ah 7c 9c 9s 7d Td 7h | 8c As 8h Kh Qc Qs Kd 8s Kc Ts | "
     "Js Tc Th Qd Ad Ks 9d 7s 8d Jd",
     "Ad", 5},
    {"cf-12-490 C n 3 2 | Ks 8c Ac 9h Tc Kh Kd 9d 7d Th | 9s 8d Qc Js 7h 7s Jh Jd 9c Ad | "
     "Ts Qd 8s Jc 7c Qh Kc 8h Qs Ah",
     "Ah", 1},
    {"cf-12-604 C n 3 2 | 9d Kh Qc Ac 8c Qd 8h Qh 9h Td | 9s Kc Th 7h Qs Js Kd 9c Tc 7c | "
     "Ks Ad 8d Jd 7d 7s Ts Jc Ah 8s",
     "Ah", 0},
    {"md-13-133 M n 1 1 | 9d Kc Ah As Th 9s 7c 9c 7h Ac | 8c Ad Tc 7s Jc Ks Qc 8d 7d Js | "
     "Jd 9h Td 8s 8h Qs Kh Kd Ts Jh",
     "Th", 5},
    {"md-13-332 M n 1 1 | Jc Kc 7s Ks 9d Ac Kd Qc Tc 9c | 9h Kh Jh Qd Jd Td As 8s 8h Ts | "
     "7d Ad Th 7h Ah Qs Js Qh 8c 9s",
     "9c", 2},
    {"mf-14-457 M n 3 1 | Qc 7h Ks 8c Kh Td Tc 9c Ts 9h | Qs As Kd Ac 8s 7c Qd 7s Jc 8d | "
     "Jd Qh 7d Th Ah 9s 9d 8h Js Jh",
     "8h", 6},
    {"mf-14-951 M n 3 2 | 8s 9h Qd Qs Jd As 7h Kh 8d Qh | Th 7s Jh Js Ad 8c 9c Tc Qc 8h | "
     "Ts 9d Kd Ac Ks Td 7c Jc Kc 7d",
     "7c", 6},
    // The slowest for the search by values.
    {"cd-11-167 C d 3 3 | Th Kd Jd Ts 8d Td 7c 8s Ks Qc | As Tc 9h Ac 9c Kc Qs 8h Ah Jh | "
     "Qh Js Kh Jc 9s Ad Qd 9d 7d 7h",
     "Kh", 3},
    {"cf-12-102 C n 3 1 | 7s Tc Ac Jc 9s 8c Ks Jd Kd Td | Jh 8h 9d 8d Kh 7c 9c Th Js Qd | "
     "Kc 9h 7d Ts Ah 7h Qc As Qh 8s",
     "As", 3},
    {"cf-12-863 C n 2 3 | Qc Td Kc Th 9s 8h 7d Ks 9c Ah | 7c Ts 7h Tc Qd Ac 9h Jc 8c 9d | "
     "7s 8d Kd 8s Jd Jh As Js Ad Qh",
     "Ac", 3},
    {"md-13-808 M n 2 2 | Td 9d 7c 7d 9c Jc Js 9h Kc Ks | 8s Ac Qh Tc Kd Ah 8h 7h 7s Th | "
     "As Qc Ad 8c 8d Jd Qs 9s Jh Ts",
     "Kd", 5},
    {"md-13-51 M n 2 2 | 9c Th Jc 9d 8s Ad Ks Qd Js Ts | As 7s 7h 8d 8h Qs Tc 8c 9s Kh | "
     "9h Kd Jd 7c Ah Ac Td 7d Qc Jh",
     "8c", 3},
    {"mf-14-46 M n 2 3 | As Kd 9h Kh 7s 7d Qh Js Ts 9d | Jd Ad 9s Qd Qc Qs Th Ac 7h Tc | "
     "Ks Td 8d Jh Jc Ah 8s 9c 8h 7c",
     "7h", 3},
};

// The search's clock standing still: a contract's first trick is searched
// under a time limit, which on a busy machine could cut these searches
// short; what is checked here is the search's answer, not its speed (that
// is bench/'s business).
struct TStillClock : TSearchClock {
  int64_t NowMilliseconds() override { return 0; }
};

// One move of the driver on a deal: the card chosen and the declarer's
// tricks of its forecast.
void ExpectCardAndValue(TSearchContext& context, const std::string& line, const std::string& card,
                        int declarerTricks) {
  const TParsedLine parsed = ParsePositionLine(line);
  ASSERT_TRUE(parsed.Error.empty()) << line << ": " << parsed.Error;
  ASSERT_TRUE(parsed.Position.has_value()) << line;
  const TMoveArgs args = MoverMoveArgs(*parsed.Position);
  const TMoveResult report = ComputerMove(args, context);
  const Byte place = report.Entry;
  ASSERT_GE(place, 1) << line;
  ASSERT_LE(place, 10) << line;
  EXPECT_TRUE(report.Searched) << line;
  EXPECT_FALSE(report.TimedOut) << line;
  EXPECT_EQ(CardToAscii(args.Hand[place]), card) << line;
  EXPECT_EQ(int(report.DeclarerTricks), declarerTricks) << line;
}

TEST(PlaySearchEquality, SlowestDealsKeepTheirCards) {
  TStillClock still;
  TSearchContext context(nullptr, &still);
  for (const TSlowDeal& d : SlowDeals) ExpectCardAndValue(context, d.Line, d.Card, d.DeclarerTricks);
}

// The hardest deals we know, made hard by bench/hillclimb for the search as
// it was and as it is, and two met in play: each line of
// bench/hard-deals.txt ends in the card and the declarer's tricks recorded
// for it (from the fixed order where it finishes within minutes, else from
// the search by values of its day, which chose as the fixed order on every
// deal it was compared on). One context searches them all, as the table's
// does, so that what one search leaves in it cannot change the next.
// Each line of a file of bench/ that ends in its recorded card and value,
// searched in one context with the threads given; the number of positions
// read.
int ExpectRecordedCards(const std::string& name, int threads = 1) {
  std::ifstream file(std::string(MORV_SOURCE_DIR) + "/bench/" + name);
  EXPECT_TRUE(file.good()) << name;
  TStillClock still;
  TSearchContext context(nullptr, &still);
  context.Threads = threads;
  int deals = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.rfind('|');
    EXPECT_NE(bar, std::string::npos) << line;
    if (bar == std::string::npos) continue;
    std::istringstream recorded(line.substr(bar + 1));
    std::string card;
    int declarerTricks = -1;
    recorded >> card >> declarerTricks;
    ExpectCardAndValue(context, line.substr(0, bar), card, declarerTricks);
    ++deals;
  }
  return deals;
}

TEST(PlaySearchEquality, HardestDealsKeepTheirCards) {
  EXPECT_GE(ExpectRecordedCards("hard-deals.txt"), 50);
}

// The costliest positions of the hunt over every kind of search
// (bench/hillclimb --hunt): the leader's card, the second and third hand's
// answers with the trick's cards on the table, and a defender's search over
// several layouts of the declarer's hand, each recorded from the fixed
// order.
TEST(PlaySearchEquality, HuntedDealsKeepTheirCards) {
  EXPECT_GE(ExpectRecordedCards("hunt-deals.txt"), 40);
}

// The same with helpers finding the root's further cards beside the search
// and sharing its bounds table: whichever finishes first, the card and the
// value are those of one thread.
TEST(PlaySearchEquality, RecordedDealsKeepTheirCardsOnSeveralThreads) {
  EXPECT_GE(ExpectRecordedCards("hard-deals.txt", 4), 50);
  EXPECT_GE(ExpectRecordedCards("hunt-deals.txt", 4), 40);
}

}  // namespace

namespace {

// A position line with the trick's cards and the declarer's layouts reads
// back as written, moves the seat after the trick with those cards on the
// table and the layouts among its candidates, and a line whose trick or
// layouts cannot stand is refused with its reason.
TEST(PositionLines, TrickAndLayoutsReadAndMove) {
  const std::string line =
      "mL-1 M n 2 3 | 9s Qh Td 7c 9c Th 9h Qc | 7s Jc 8h Js Kh Kc Kd 8c | "
      "Jh Ac Tc 7h As 7d Ks 8s | trick 7s 8s | layouts Jh Ac Tc 7h As 7d Ad 8s ; "
      "Jh Ac Tc 9d As 7d Ks 8s";
  const TParsedLine parsed = ParsePositionLine(line + " | 7h 1");
  ASSERT_TRUE(parsed.Error.empty()) << parsed.Error;
  ASSERT_TRUE(parsed.Position.has_value());
  EXPECT_EQ(FormatPosition(*parsed.Position), line);
  EXPECT_EQ(MoverSeat(*parsed.Position), 1);
  const TMoveArgs a = MoverMoveArgs(*parsed.Position);
  EXPECT_EQ(a.Seat, 1);
  EXPECT_EQ(a.TrickPos, 3);
  EXPECT_EQ(CardToAscii(a.Table[1]), "7s");
  EXPECT_EQ(CardToAscii(a.Table[2]), "8s");
  // Seat 1's next seat is seat 2, its third seat 3: the declarer.
  EXPECT_EQ(a.ThirdRole, RoleMisereDeclarer);
  int layouts = 0;
  for (int k = 2; k <= 10; ++k) layouts += !a.ThirdGuesses[k][1].IsEmpty();
  EXPECT_EQ(layouts, 2);

  const struct {
    const char* Tail;
    const char* Error;
  } refused[] = {
      {"| trick 9s", "not in the hand of seat 2"},
      {"| trick 7s Jh", "may not be played there"},
      {"| trick 7s 8s Qh", "one or two cards"},
      {"| layouts Jh Ac Tc 7h As 7d Ks 9s", "held by seat 1"},
      {"| layouts Jh Ac Tc 7h As 7d Ks", "as many cards as a hand"},
  };
  const std::string hands =
      "x M n 2 3 | 9s Qh Td 7c 9c Th 9h Qc | 7s Jc 8h Js Kh Kc Kd 8c | Jh Ac Tc 7h As 7d Ks 8s ";
  for (const auto& r : refused) {
    const TParsedLine bad = ParsePositionLine(hands + r.Tail);
    EXPECT_FALSE(bad.Position.has_value()) << r.Tail;
    EXPECT_NE(bad.Error.find(r.Error), std::string::npos) << r.Tail << ": " << bad.Error;
  }
}

}  // namespace

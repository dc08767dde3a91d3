// The statistics dialog's figures from the file's fifteen numbers: whole
// numbers with halves to even, 64-bit totals, and the shares with their signs.
#include "rules/StatSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Lines 1..15 from a list of (line, value) pairs; the rest 0.
TStatValues Lines(std::initializer_list<std::pair<int, double>> set) {
  TStatValues v{};
  // The line number is the index itself, so v[0] is never set by a pair and a pair like {3, 2.5}
  // lands in v[3]; lines not named stay at 0.
  for (const auto& [line, value] : set) v[static_cast<size_t>(line)] = value;
  return v;
}

struct TStatCase {
  const char* Name;
  TStatValues Lines;
  // Only the rows listed here are checked; every other grid row of the case is left unchecked.
  std::vector<std::pair<int, std::string>> Expected;  // grid row, text
};

TEST(StatSummary, GridValues) {
  const TStatCase cases[] = {
      {"a fresh file", Lines({}),
       {{0, "0"}, {14, "0"}, {15, "0"}, {16, "0"}, {17, "0%"}, {18, "0%"}, {19, "0%"}}},
      {"halves go to the even neighbour", Lines({{1, 12.5}, {2, 13.5}, {3, 2.5}, {4, -0.5}}),
       {{0, "12"}, {1, "14"}, {2, "2"}, {3, "0"}, {16, "-2"}}},
      {"kinds that do not cancel, a total of zero", Lines({{1, 5}, {5, 5}}),
       {{16, "0"}, {17, "0%"}, {18, "0%"}, {19, "0%"}}},
      {"three equal gains", Lines({{1, 10}, {4, 10}, {10, 10}}),
       {{16, "30"}, {17, "33% +"}, {18, "33% +"}, {19, "33% +"}}},
      {"a gain, a loss and nothing", Lines({{1, 30}, {8, 10}}),
       {{16, "20"}, {17, "75% +"}, {18, "25% -"}, {19, "0%"}}},
      {"both misère kinds and both contract kinds add up",
       Lines({{4, 7}, {5, 2}, {7, 1}, {8, 8}, {10, 20}, {11, 1}, {13, 3}, {14, 12}}),
       {{16, "8"}, {17, "0%"}, {18, "17% -"}, {19, "83% +"}}},
      {"deals are summed", Lines({{3, 4}, {6, 5}, {9, 6}, {12, 7}, {15, 8}}), {{15, "30"}, {16, "0"}}},
      {"totals beyond 32 bits", Lines({{3, 1e15}, {6, 1e15}, {9, 1e15}, {1, 1e15}, {10, 1e15}}),
       {{15, "3000000000000000"}, {16, "2000000000000000"}, {17, "50% +"}, {19, "50% +"}}},
      {"a value no count can have counts 0", Lines({{1, 2e15}, {2, std::nan("")}, {3, 1e300}, {4, 9}}),
       {{0, "0"}, {1, "0"}, {2, "0"}, {3, "9"}, {18, "100% +"}}},
  };
  for (const TStatCase& c : cases) {
    // Names the case in any failure, since all cases share one test.
    SCOPED_TRACE(c.Name);
    const TStatGridValues v = StatGridValues(c.Lines);
    for (const auto& [row, text] : c.Expected) EXPECT_EQ(v[static_cast<size_t>(row)], text) << "row " << row;
  }
}

TEST(StatSummary, ShareRoundsExactHalvesToEven) {
  struct TShare {
    int64_t X, Total;
    const char* Text;
  };
  // The share is X/Total in percent, with the sign of X as a suffix; 1/8 is 12.5 and goes to the
  // even 12, while 27/200 is 13.5 and goes to 14.
  const TShare shares[] = {
      {1, 8, "12% +"},       // 12.5
      {27, 200, "14% +"},    // 13.5
      {-1, 8, "12% -"},
      {3, 200, "2% +"},      // 1.5
      {5, 200, "2% +"},      // 2.5
      {1, 3, "33% +"},
      {2, 3, "67% +"},
      {0, 5, "0%"},
      {-7, 7, "100% -"},
      {4000000000000000, 8000000000000000, "50% +"},
  };
  // On a failure, the fraction is printed so the failing share can be told apart.
  for (const TShare& s : shares) EXPECT_EQ(StatShareText(s.X, s.Total), s.Text) << s.X << "/" << s.Total;
}

TEST(StatSummary, FileLinesReadOneWay) {
  // The lines as the file holds them, through the file's own reader: either
  // decimal separator, and a line that is no number counts 0.
  std::string text;
  // "12,5" reads as 12.5 with a comma separator, so it shows as "12"; "abc", "" and "-" each count
  // 0.
  const char* lines[15] = {"12,5", "13.5", "abc", " 7 ", "", "-", "1.5e3", "3", "4", "0", "0", "0", "0", "0", "0"};
  for (const char* line : lines) text += std::string(line) + "\r\n";
  text += "0\r\n";
  // Text goes through the file's reader and then the grid, as the dialog's values would.
  const TStatGridValues v = StatGridValues(StatValuesOf(text));
  EXPECT_EQ(v[0], "12");
  EXPECT_EQ(v[1], "14");
  EXPECT_EQ(v[2], "0");
  EXPECT_EQ(v[3], "7");
  EXPECT_EQ(v[4], "0");
  EXPECT_EQ(v[5], "0");
  EXPECT_EQ(v[7], "3");
  EXPECT_EQ(v[8], "4");
  EXPECT_EQ(v[15], "4");  // rows 2, 5, 8, 11, 14: 0 + 0 + 4 + 0 + 0
}

}  // namespace

// The statistics server's language: request bodies, the world totals reply
// and the status reply, and what the world statistics window shows.
#include <gtest/gtest.h>

#include <limits>

#include "base/State.h"
#include "online/StatReplies.h"

namespace {

constexpr const char* kFullData = "101 22 41 Vasya 1 2 3 4 5 6 7 8 9 10 11 12 77 zed";

TEST(StatReplies, EighteenFieldsFillEveryTotal) {
  TZorStat stat;
  stat.GID = 31;
  ASSERT_TRUE(ParseWorldStat(std::string("head$") + kFullData + "*tail", stat));
  EXPECT_EQ(stat.GID, 31);
  EXPECT_EQ(stat.Stat1, 101);
  EXPECT_EQ(stat.Stat2, 22);
  EXPECT_EQ(stat.Stat3, 41);
  EXPECT_EQ(stat.Stat4, "Vasya");
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(stat.StatX[static_cast<size_t>(i)], i);
  EXPECT_EQ(stat.StatY, 77);
  EXPECT_EQ(stat.StatZ, "zed");
}

TEST(StatReplies, WithoutTheStarTheLastByteIsLost) {
  TZorStat stat;
  ASSERT_TRUE(ParseWorldStat(std::string("$") + kFullData, stat));
  EXPECT_EQ(stat.StatZ, "ze");
  EXPECT_EQ(stat.StatY, 77);
}

struct TWorldCase {
  const char* Reply;
  bool Ok;
  int32_t Stat1, Stat2, Stat3;
  const char* Stat4;
};

// Malformed replies: what is read before the first bad number stays.
TEST(StatReplies, WorldTotalsReplyTable) {
  const TWorldCase cases[] = {
      {"no marker at all", true, 0, 0, 0, ""},
      {"", true, 0, 0, 0, ""},
      {"abc$", true, 0, 0, 0, ""},              // a "$" that is the last byte is passed over
      {"$x", false, 0, 0, 0, ""},               // one byte after "$": field 1 empty
      {"$5 6*", true, 5, 6, 0, ""},             // fields missing at the end keep their zeros
      {"$5  7*", false, 5, 0, 0, ""},           // two blanks: an empty field 2
      {"$5 x 7*", false, 5, 0, 0, ""},          // a letter in a number
      {"$-5 +6 7 Nick*", true, -5, 6, 7, "Nick"},
      {"$2147483647 2147483648*", false, 2147483647, 0, 0, ""},  // beyond 32 bits
      {"$1 2 3 a$b*", true, 1, 2, 3, "a$b"},    // only the first "$" starts the data
      {"$$1 2*", false, 0, 0, 0, ""},           // "$1" is no number
      {"x$*1 2 3", false, 0, 0, 0, ""},         // the data end at once: an empty field 1
  };
  for (const TWorldCase& c : cases) {
    SCOPED_TRACE(c.Reply);
    TZorStat stat;
    EXPECT_EQ(ParseWorldStat(c.Reply, stat), c.Ok);
    EXPECT_EQ(stat.Stat1, c.Stat1);
    EXPECT_EQ(stat.Stat2, c.Stat2);
    EXPECT_EQ(stat.Stat3, c.Stat3);
    EXPECT_EQ(stat.Stat4, c.Stat4);
  }
}

TEST(StatReplies, FieldsAfterTheEighteenthAreIgnored) {
  TZorStat stat;
  EXPECT_TRUE(ParseWorldStat(std::string("$") + kFullData + " notanumber 99*", stat));
  EXPECT_EQ(stat.StatZ, "zed");
}

TEST(StatReplies, StatusReplyTable) {
  const struct {
    const char* Reply;
    bool Ok;
  } cases[] = {
      {"$+ok#", true},
      {"$ok#", false},      // characters 2 and 3 are "k" and nothing
      {"OK", false},        // no "$"
      {"$+OK#", false},     // capitals
      {"", false},
      {"$", false},
      {"$+ok", true},       // no "#": up to the end
      {"$+ok#$", true},     // a "$" as the last byte is passed over
      {"$+ok#$+no#", false},  // the last "$" judges
      {"$+no#$+ok#", true},
      {"garbage $xok# more", true},
      {"$#ok", false},      // the status ends at "#"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Reply);
    EXPECT_EQ(StatusReplyOk(c.Reply), c.Ok);
  }
}

TEST(StatReplies, BodiesAreExact) {
  EXPECT_EQ(StartStatBody(31, 1, 0), "gid=31&stat1=1&stat2=0");
  EXPECT_EQ(StartStatBody(31, 1, 1), "gid=31&stat1=1&stat2=1");
  EXPECT_EQ(LikeStatBody(31, 1, "Vasya_2"), "gid=31&stat3=1&stat4=Vasya_2");
  // A Cyrillic nick stays byte for byte (code page 1251).
  EXPECT_EQ(LikeStatBody(31, 1, "\xC2\xE0\xF1\xFF"), "gid=31&stat3=1&stat4=\xC2\xE0\xF1\xFF");
  // A nick from a tampered settings file cannot add or shift a field.
  EXPECT_EQ(LikeStatBody(31, 1, "a b&stat3=9"), "gid=31&stat3=1&stat4=a_b_stat3_9");
  LongInt12 r{};
  r[1] = 12;
  r[3] = 0;
  r[4] = 35;
  r[12] = -7;
  EXPECT_EQ(GameStatBody(31, r), "gid=31&R1=12&R2=0&R3=0&R4=35&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=-7");
}

TEST(StatReplies, RowsShowTheTotalsOrNoConnect) {
  LangIndex = 0;
  TZorStat stat;
  stat.Stat1 = 5;
  stat.Stat2 = 6;
  stat.Stat3 = 41;
  stat.Stat4 = "\xC2\xE0\xF1\xFF";  // Вася
  for (int i = 1; i <= 12; ++i) stat.StatX[static_cast<size_t>(i)] = 100 + i;
  const TWorldStatRows rows = WorldStatRows(stat, true);
  EXPECT_EQ(rows[0].first, "Number of starts:");
  EXPECT_EQ(rows[8].first, "Games played Net:");
  const char* values[] = {"5", "6", "41", "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F", "101", "102", "103", "104", "105"};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].second, values[i]) << i;

  LangIndex = 2;
  const TWorldStatRows missing = WorldStatRows(stat, false);
  EXPECT_EQ(missing[2].first, "Likes:");
  EXPECT_EQ(missing[0].second, "Keine Verbindung");
  for (size_t i = 1; i < missing.size(); ++i) EXPECT_EQ(missing[i].second, "") << i;
  LangIndex = 0;
}

TEST(StatReplies, RaisedLikesNeverOverflow) {
  EXPECT_EQ(RaiseLikes("41"), "42");
  EXPECT_EQ(RaiseLikes("-1"), "0");
  EXPECT_EQ(RaiseLikes(""), "");
  EXPECT_EQ(RaiseLikes("No Connect"), "No Connect");
  EXPECT_EQ(RaiseLikes("2147483647"), "2147483647");
  EXPECT_EQ(RaiseLikes("2147483646"), "2147483647");
}

TEST(WorldStat, TheTextFieldsAreCutToWhatCanBeShown) {
  const std::string nick(1 << 20, 'V'), tail(1 << 20, 'z');
  TZorStat stat;
  ASSERT_TRUE(ParseWorldStat("$101 22 41 " + nick + " 1 2 3 4 5 6 7 8 9 10 11 12 77 " + tail + "*", stat));
  EXPECT_TRUE(stat.Stat4 == std::string(12, 'V')) << stat.Stat4.size();
  EXPECT_TRUE(stat.StatZ == std::string(WorldStatTextMax, 'z')) << stat.StatZ.size();
  EXPECT_EQ(stat.Stat3, 41);
  EXPECT_EQ(stat.StatY, 77);
}

}  // namespace

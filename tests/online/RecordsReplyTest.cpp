/*
 * Tests the records protocol's pure functions with no network: ParseRecordsReply reads "$"-opened,
 * blank-separated, "*"-closed records into entries 1 to 10; ParseNumberReply takes the number
 * after the last "$"; NextRecordNumber stops at overflow; the form bodies replace separators; and
 * text fields are cut to their display limits. Each test passes in strings and compares the result
 * with records built by Filled or EmptyRecordList, which gives the untouched entries.
 */
#include "online/RecordsReply.h"

#include <gtest/gtest.h>
#include <string>

#include "base/PassportText.h"
#include <limits>
#include <optional>
#include <vector>

namespace {

// The record that a full line with these values parses into. The fixed fields match the text the
// tests write for each record, and GID is 31 because the tests pass 31.
TZorRecord Filled(int32_t place, int32_t score, const char* nick, const char* r09 = "#", const char* r10 = "#") {
  TZorRecord r;
  r.GID = 31;
  r.Place = place;
  r.Score = score;
  r.Nick = nick;
  r.Country = "1-001";
  r.City = "Moscow";
  r.R07 = "M";
  r.R08 = "5.2";
  r.R09 = r09;
  r.R10 = r10;
  return r;
}

// Entries 1.. of the list as expected; the rest must be the defaults.
void ExpectList(const TZorRecordList& list, const std::vector<TZorRecord>& filled, const char* what) {
  // Entries run from 1 to 10 and index 0 is never checked. An entry past the filled ones must
  // equal the default from EmptyRecordList(31).
  const TZorRecordList empty = EmptyRecordList(31);
  for (size_t i = 1; i <= 10; ++i) {
    const TZorRecord& want = i <= filled.size() ? filled[i - 1] : empty[i];
    EXPECT_EQ(list[i], want) << what << ", entry " << i << " nick " << list[i].Nick;
  }
}

TEST(RecordsReply, EmptyEntriesHoldTheDefaults) {
  // The GID of every default entry is the one passed; the texts are "#", except R10, which is
  // "#*".
  const TZorRecordList list = EmptyRecordList(100);
  for (size_t i = 1; i <= 10; ++i) {
    EXPECT_EQ(list[i].RID, 0);
    EXPECT_EQ(list[i].GID, 100);
    EXPECT_EQ(list[i].Score, 0);
    EXPECT_EQ(list[i].Place, 0);
    EXPECT_EQ(list[i].Nick, "#");
    EXPECT_EQ(list[i].Country, "#");
    EXPECT_EQ(list[i].City, "#");
    EXPECT_EQ(list[i].R07, "#");
    EXPECT_EQ(list[i].R08, "#");
    EXPECT_EQ(list[i].R09, "#");
    EXPECT_EQ(list[i].R10, "#*");
  }
}

// One case: the reply, the ok it must give, and the records expected in entries 1 onward, in
// order.
struct ListCase {
  const char* what;
  std::string reply;
  bool ok;
  std::vector<TZorRecord> filled;
};

TEST(RecordsReply, ReadsTheRecordsOfAReply) {
  const std::string two = "$1 9 5000 Ann 1-001 Moscow M 5.2 # #*$2 8 4000 Bob 1-001 Moscow M 5.2 # #*";
  std::string eleven;
  std::vector<TZorRecord> firstTen;
  // Eleven records with place i, score 1000-i and nick Ni; only the first ten are expected back.
  for (int i = 1; i <= 11; ++i) {
    eleven += "$" + std::to_string(i) + " 0 " + std::to_string(1000 - i) + " N" + std::to_string(i) +
              " 1-001 Moscow M 5.2 # #*";
    if (i <= 10) firstTen.push_back(Filled(i, 1000 - i, ("N" + std::to_string(i)).c_str()));
  }
  // A record with only place and score parses to a default-constructed record, not to the "#"
  // defaults of an empty entry.
  TZorRecord threeFields;
  threeFields.GID = 31;
  threeFields.Place = 7;
  threeFields.Score = 120;
  // The parser drops the reply's last byte as if it were the closing star. So "# #" with no star
  // leaves R10 empty, and a trailing "\n" costs nothing.
  const ListCase cases[] = {
      {"two records and one more character", two + "\n", true, {Filled(1, 5000, "Ann"), Filled(2, 4000, "Bob")}},
      {"two records, the last star ends the reply", two, true, {Filled(1, 5000, "Ann"), Filled(2, 4000, "Bob")}},
      {"the last record without its star loses the last character",
       "$1 9 5000 Ann 1-001 Moscow M 5.2 # #",
       true,
       {Filled(1, 5000, "Ann", "#", "")}},
      {"three fields keep the nick empty", "$7 1 120*", true, {threeFields}},
      {"a letter in the place fails", "$A 1 120 Ann 1-001 Moscow M 5.2 # #*", false, {}},
      {"a letter in the score fails", "$1 1 12x Ann 1-001 Moscow M 5.2 # #*", false, {}},
      {"an empty record fails", "$*x", false, {}},
      {"a negative score", "$3 1 -250 Ann 1-001 Moscow M 5.2 # #*", true, {Filled(3, -250, "Ann")}},
      {"a score beyond 32 bits fails", "$3 1 2147483648 Ann 1-001 Moscow M 5.2 # #*", false, {}},
      {"no dollar: ten empty entries", "nothing here", true, {}},
      {"a dollar as the last character is ignored", "abc$", true, {}},
      {"an empty reply", "", true, {}},
      {"eleven records: only ten are read", eleven, true, firstTen},
  };
  for (const ListCase& c : cases) {
    // ok starts opposite to the expected value, so each case shows the parser setting it.
    bool ok = !c.ok;
    const TZorRecordList list = ParseRecordsReply(c.reply, 31, ok);
    EXPECT_EQ(ok, c.ok) << c.what;
    // A failed parse's list is not checked.
    if (c.ok) ExpectList(list, c.filled, c.what);
  }
}

TEST(RecordsReply, FieldsPastTheTenthAndADollarInsideARecord) {
  bool ok = false;
  // Two blanks make an empty field; fields past the tenth are dropped; a
  // "$" inside a record's text opens a record of its own.
  TZorRecordList list = ParseRecordsReply("$1 0 10 Ann  Moscow M 5.2 a b extra more*", 31, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(list[1].Country, "");
  EXPECT_EQ(list[1].City, "Moscow");
  EXPECT_EQ(list[1].R10, "b");
  EXPECT_EQ(list[2].Nick, "#");

  // The "$" does not close record 1, which reads "A$2" as nick, 0 and 20 as country and city, and
  // B as R07. Record 2 also starts at that "$", so both records use the same text.
  list = ParseRecordsReply("$1 0 10 A$2 0 20 B*", 100, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(list[1].Nick, "A$2");
  EXPECT_EQ(list[1].R07, "B");
  EXPECT_EQ(list[1].R08, "#");
  EXPECT_EQ(list[2].Place, 2);
  EXPECT_EQ(list[2].Score, 20);
  EXPECT_EQ(list[2].Nick, "B");
  EXPECT_EQ(list[2].GID, 100);
}

TEST(RecordsReply, ReadsTheNumberAfterTheLastDollar) {
  struct Case {
    const char* what;
    std::string reply;
    std::optional<int32_t> number;
  };
  // "ok$17" gives 1 because the last byte is dropped. "$9$#" has no digit after its last "$", and
  // a "$" in the last byte is passed over, so "$42#$" gives 42.
  const Case cases[] = {
      {"digits then a mark", "ok$17#", 17},
      {"the last character is no part of the number", "ok$17", 1},
      {"only the last dollar counts", "$9$5#", 5},
      {"a dollar before the last character", "$9$#", std::nullopt},
      {"a dollar as the last character is passed over", "$42#$", 42},
      {"no dollar", "place 7", std::nullopt},
      {"empty", "", std::nullopt},
      {"a letter after the dollar", "$x12#", std::nullopt},
      {"the largest 32-bit number", "$2147483647#", 2147483647},
      {"beyond 32 bits", "$2147483648#", std::nullopt},
      {"digits stop at another character", "$12a34#", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumberReply(c.reply), c.number) << c.what;
}

TEST(RecordsReply, NextNumberStopsBeforeOverflow) {
  // Adds one, and gives nullopt rather than wrapping at the int32 maximum.
  EXPECT_EQ(NextRecordNumber(0), 1);
  EXPECT_EQ(NextRecordNumber(-1), 0);
  EXPECT_EQ(NextRecordNumber(2147483646), 2147483647);
  EXPECT_EQ(NextRecordNumber(std::numeric_limits<int32_t>::max()), std::nullopt);
}

TEST(RecordsReply, BodiesCarryValidValuesUnchangedAndFilterTheRest) {
  const AnsiText cyrNick = "\xC8\xE2\xE0\xED";  // Cyrillic letters pass as they are
  EXPECT_EQ(OwnRecordsBody(cyrNick, "Moscow"), "gid=31&nick=" + cyrNick + "&city=Moscow");
  // Blanks, "&" and "=" become underscores, so nothing the user types can add or change a field.
  EXPECT_EQ(OwnRecordsBody("a b&c=d", "x&gid=1"), "gid=31&nick=a_b_c_d&city=x_gid_1");
  EXPECT_EQ(WorldRecordBody("Incognito", "Moscow", "1-001", "M", 5000, 31, "#", "#"),
            "gid=31&nick=Incognito&city=Moscow&country=1-001&score=5000&R7=M&R8=5.2&R9=#&R10=#*");
  EXPECT_EQ(WorldRecordBody("Ann", "Rome", "1-024", "W", -120, 31, "#", "#"),
            "gid=31&nick=Ann&city=Rome&country=1-024&score=-120&R7=W&R8=5.2&R9=#&R10=#*");
  // Colons, dots and "!" pass as they are; only R10 gets the closing star.
  EXPECT_EQ(WorldRecordBody("Ann", "Rome", "1-024", "W", 8, 100, "12:30:45_01.02.2018_Morvastel", "Hi_all!"),
            "gid=100&nick=Ann&city=Rome&country=1-024&score=8&R7=W&R8=5.2&R9=12:30:45_01.02.2018_Morvastel"
            "&R10=Hi_all!*");
  // Separators in any field cannot start another field.
  EXPECT_EQ(WorldRecordBody("A&score=1", "R m", "1&x", "M=", 1, 31, "a b", "c&d=e"),
            "gid=31&nick=A_score_1&city=R_m&country=1_x&score=1&R7=M_&R8=5.2&R9=a_b&R10=c_d_e*");
}

TEST(RecordsReply, EveryTextFieldIsCutToWhatItsFormCanShow) {
  // A field each far too long, in a reply that fills the server's limits.
  struct {
    // Index into values below; values[0] is unused, so values[i] is field i.
    size_t Field;  // 4..10: nick, country, city, sex, version, stamp, message
    size_t Longest;
    AnsiText TZorRecord::*Text;
  } const fields[] = {
      {4, 12, &TZorRecord::Nick},  {5, 5, &TZorRecord::Country}, {6, 15, &TZorRecord::City},
      {7, 1, &TZorRecord::R07},    {8, 8, &TZorRecord::R08},     {9, 40, &TZorRecord::R09},
      {10, 80, &TZorRecord::R10},
  };
  for (const auto& f : fields) {
    // One below, at and one above the limit, and a megabyte. The zero check skips the length 0
    // that R07's limit of 1 gives, since an empty field would shift the blanks.
    for (const size_t length : {f.Longest - 1, f.Longest, f.Longest + 1, size_t{1} << 20}) {
      if (length == 0) continue;
      // Field 1 is the place 3 and field 3 is the score 700; the checks below read them back.
      std::vector<std::string> values = {"", "3", "0", "700", "Ivan", "1-001", "Moscow", "M", "5.2", "#", "#"};
      AnsiText text;
      for (size_t k = 0; k < length; ++k) text += static_cast<char>('a' + k % 26);
      values[f.Field] = text;
      std::string record = "$";
      for (size_t i = 1; i <= 10; ++i) record += values[i] + (i < 10 ? " " : "*");
      bool ok = false;
      // The record is given twice, so the second entry shows that a long field does not spill into
      // the record after it.
      const TZorRecordList list = ParseRecordsReply(record + record, 31, ok);
      ASSERT_TRUE(ok) << f.Field << " " << length;
      for (size_t entry : {size_t{1}, size_t{2}}) {
        // Compared, not printed: an uncut field would be a megabyte.
        EXPECT_TRUE(list[entry].*f.Text == text.substr(0, f.Longest))
            << f.Field << " " << length << ": " << (list[entry].*f.Text).size() << " bytes";
        EXPECT_EQ(list[entry].Place, 3);
        EXPECT_EQ(list[entry].Score, 700);
      }
    }
  }
  // The limits are the passport's and the chat line's.
  EXPECT_EQ(PassportNickMax, 12u);
  EXPECT_EQ(PassportCityMax, 15u);
  EXPECT_EQ(ChatMessageMax, 80u);
}

TEST(RecordsReply, ASevenMegabyteReplyKeepsOnlyWhatCanBeShown) {
  std::string reply;
  // Seven records, each with a half-megabyte nick and city, make a reply of more than 7 MiB.
  for (int place = 1; place <= 7; ++place)
    reply += "$" + std::to_string(place) + " 0 " + std::to_string(9000 - place) + " " + std::string(1 << 19, 'N') +
             " 1-001 " + std::string(1 << 19, 'C') + " M 5.2 # #*";
  ASSERT_GT(reply.size(), 7u << 20);
  bool ok = false;
  const TZorRecordList list = ParseRecordsReply(reply, 31, ok);
  ASSERT_TRUE(ok);
  for (size_t i = 1; i <= 7; ++i) {
    EXPECT_EQ(list[i].Place, static_cast<int32_t>(i));
    EXPECT_TRUE(list[i].Nick == std::string(12, 'N')) << list[i].Nick.size();
    EXPECT_TRUE(list[i].City == std::string(15, 'C')) << list[i].City.size();
    // The star still closes each record after the long fields, so R10 loses only it.
    EXPECT_EQ(list[i].R10, "#");
  }
  // Entry 8 keeps the default, since only seven records were sent.
  EXPECT_EQ(list[8].Nick, "#");
}

}  // namespace

// The calendar's date rules and today's holiday lines, for any day.
#include "base/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TDayMonth {
  int Day, Month;
};

// Converts a 1-based day of the year to a day and month for the year's leap addend. Both fields
// start at -1, so a failed conversion shows up as -1 in the caller's comparisons as well as in the
// EXPECT_TRUE.
TDayMonth DateOfDay(int dayOfYear, int year) {
  TDayMonth d{-1, -1};
  EXPECT_TRUE(DayOfYearToDate(dayOfYear, LeapAddend(year), d.Day, d.Month));
  return d;
}

// LeapAddend is 1 for a leap year: years divisible by 4 are leap, except century years not
// divisible by 400. That is why 1900 and 2100 give 0 and 2000 gives 1.
TEST(Calendar, LeapYears) {
  EXPECT_EQ(LeapAddend(1900), 0);
  EXPECT_EQ(LeapAddend(2000), 1);
  EXPECT_EQ(LeapAddend(2100), 0);
  EXPECT_EQ(LeapAddend(2016), 1);
  EXPECT_EQ(LeapAddend(2018), 0);
  EXPECT_EQ(DaysInMonth(2, 2000), 29);
  EXPECT_EQ(DaysInMonth(2, 1900), 28);
}

TEST(Calendar, DayOfYearToDateKeepsToTheYear) {
  int day = 7, month = 7;
  // Day 60 is 29 February when the addend is 1 (31 + 29) and 1 March when it is 0 (31 + 28 + 1).
  // Day 366 exists only in a leap year.
  EXPECT_TRUE(DayOfYearToDate(60, 1, day, month));
  EXPECT_EQ(day, 29);
  EXPECT_EQ(month, 2);
  EXPECT_TRUE(DayOfYearToDate(60, 0, day, month));
  EXPECT_EQ(day, 1);
  EXPECT_EQ(month, 3);
  EXPECT_TRUE(DayOfYearToDate(366, 1, day, month));
  EXPECT_EQ(day, 31);
  EXPECT_EQ(month, 12);
  // Outside the year nothing is set.
  for (const auto& [n, leap] : {std::pair{0, 0}, {-3, 1}, {366, 0}, {367, 1}}) {
    // Resetting to 7 before each call lets the checks below show that a refused day leaves both
    // outputs untouched.
    day = month = 7;
    EXPECT_FALSE(DayOfYearToDate(n, leap, day, month)) << n;
    EXPECT_EQ(day, 7);
    EXPECT_EQ(month, 7);
  }
}

TEST(Calendar, BothEasters) {
  const struct {
    int Year;
    TDayMonth Western, Orthodox;
  } cases[] = {{2010, {4, 4}, {4, 4}},  {2016, {27, 3}, {1, 5}}, {2018, {1, 4}, {8, 4}},
               {2024, {31, 3}, {5, 5}}, {2025, {20, 4}, {20, 4}}, {2000, {23, 4}, {30, 4}},
               {2100, {28, 3}, {2, 5}}, {1899, {2, 4}, {30, 4}}};
  for (const auto& c : cases) {
    // Both Easter functions return a day of the year, which DateOfDay turns into a day and month.
    const TDayMonth w = DateOfDay(WesternEasterDay(c.Year), c.Year);
    const TDayMonth o = DateOfDay(OrthodoxEasterDay(c.Year), c.Year);
    EXPECT_EQ(w.Day, c.Western.Day) << c.Year;
    EXPECT_EQ(w.Month, c.Western.Month) << c.Year;
    EXPECT_EQ(o.Day, c.Orthodox.Day) << c.Year;
    EXPECT_EQ(o.Month, c.Orthodox.Month) << c.Year;
  }
}

TEST(Calendar, Weekdays) {
  // A TCalDate is given as year, month, day. CalWeekday counts from Sunday as 1 to Saturday as 7.
  EXPECT_EQ(CalWeekday({2018, 5, 13}), 1);  // Sunday
  EXPECT_EQ(CalWeekday({2018, 5, 28}), 2);  // Monday
  EXPECT_EQ(CalWeekday({2000, 2, 29}), 3);  // Tuesday
  EXPECT_EQ(CalWeekday({2025, 12, 20}), 7); // Saturday
}

TEST(Calendar, ZodiacBoundaries) {
  const struct {
    int Day, Month;
    const char* Picture;
    const char* English;
  } cases[] = {{20, 3, "R_12", "Pisces"},     {21, 3, "R_01", "Aries"},     {20, 4, "R_01", "Aries"},
               {21, 4, "R_02", "Taurus"},     {21, 6, "R_03", "Gemini"},    {22, 6, "R_04", "Cancer"},
               {23, 8, "R_05", "Leo"},        {24, 8, "R_06", "Virgo"},     {23, 10, "R_07", "Libra"},
               {22, 11, "R_08", "Scorpio"},   {21, 12, "R_09", "Sagittarius"}, {22, 12, "R_10", "Capricorn"},
               {20, 1, "R_10", "Capricorn"},  {21, 1, "R_11", "Aquarius"},  {20, 2, "R_11", "Aquarius"},
               {21, 2, "R_12", "Pisces"}};
  for (const auto& c : cases) {
    // PlanCalendar takes the holiday lines (none here), the date and a language index. Index 0
    // gives English hints.
    const TCalendarPlan plan = PlanCalendar({}, {2018, c.Month, c.Day}, 0);
    EXPECT_EQ(plan.ZodiacPicture, c.Picture) << c.Day << "." << c.Month;
    EXPECT_EQ(plan.ZodiacHint, c.English) << c.Day << "." << c.Month;
  }
  // Language index 2 gives the German sign names.
  EXPECT_EQ(PlanCalendar({}, {2018, 8, 1}, 2).ZodiacHint, "Löwe");
  EXPECT_EQ(PlanCalendar({}, {2018, 12, 1}, 2).ZodiacHint, "Schütze");
}

TEST(Calendar, YearAnimals) {
  // The animal follows a twelve-year cycle, so 2016 and 2028 share a picture. Index 1 gives the
  // Russian hint.
  EXPECT_EQ(PlanCalendar({}, {2016, 1, 1}, 0).AnimalPicture, "R_VOSMONK");
  EXPECT_EQ(PlanCalendar({}, {2028, 1, 1}, 0).AnimalPicture, "R_VOSMONK");
  EXPECT_EQ(PlanCalendar({}, {2020, 1, 1}, 0).AnimalPicture, "R_VOSKRIS");
  EXPECT_EQ(PlanCalendar({}, {2020, 1, 1}, 1).AnimalHint, "Год Крысы");
  EXPECT_EQ(PlanCalendar({}, {2018, 1, 1}, 0).AnimalHint, "Year Of The Dog");
}

TEST(Calendar, TheDatePicture) {
  const TCalendarPlan sunday = PlanCalendar({}, {2018, 5, 13}, 1);
  EXPECT_EQ(sunday.Day, 13);
  EXPECT_EQ(sunday.MonthName, "Мая");
  EXPECT_TRUE(sunday.Sunday);
  EXPECT_FALSE(PlanCalendar({}, {2018, 5, 14}, 0).Sunday);
  EXPECT_EQ(PlanCalendar({}, {2018, 3, 1}, 2).MonthName, "März");
  EXPECT_TRUE(PlanCalendar({}, {2018, 3, 1}, 0).Holidays.empty());  // a day without lines: two pictures
}

// A line of the library with its fields at their places.
std::string Line(const std::string& key, const std::string& who, const std::string& res, const std::string& texts) {
  // Fields are joined by single spaces: date key, country code, resource name, then the texts,
  // each ended by '#'.
  return key + " " + who + " " + res + " " + texts;
}

// Gives the resource names of the lines TodaysHolidays picks, in the order it returns them.
std::vector<std::string> Selected(const std::vector<UText>& lines, const TCalDate& today) {
  std::vector<std::string> out;
  for (const TInfoX& x : TodaysHolidays(lines, today)) out.push_back(x.Res);
  return out;
}

TEST(Calendar, MovableDaysComeOnTheirDayOnly) {
  const std::vector<UText> lines = {
      Line("pasha.p000", "PRA", "H_ORTHODX", "a#b#c#"),   Line("pasha.p-07", "PRA", "H_ORTHPRE", "a#b#c#"),
      Line("pasha.p+49", "PRA", "H_TRINITY", "a#b#c#"),   Line("pasha.k000", "KAT", "H_WESTERN", "a#b#c#"),
      Line("pasha.k-02", "KAT", "H_GOODFRI", "a#b#c#"),   Line("****l.2.05", "ENG", "H_LASTMON", "a#b#c#"),
      Line("****2.1.05", "USA", "H_MOTHERS", "a#b#c#"),
  };
  const struct {
    TCalDate Day;
    std::vector<std::string> Expected;
  } cases[] = {
      {{2018, 4, 8}, {"H_ORTHODX"}},          {{2018, 4, 1}, {"H_ORTHPRE", "H_WESTERN"}},
      {{2018, 5, 27}, {"H_TRINITY"}},         {{2018, 3, 30}, {"H_GOODFRI"}},
      {{2018, 5, 28}, {"H_LASTMON"}},         {{2018, 5, 21}, {}},
      {{2018, 5, 13}, {"H_MOTHERS"}},         {{2018, 5, 6}, {}},
      {{2025, 4, 20}, {"H_ORTHODX", "H_WESTERN"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Selected(lines, c.Day), c.Expected) << c.Day.Day << "." << c.Day.Month << "." << c.Day.Year;
}

TEST(Calendar, LinesWhoseDateCannotBeWorkedOutAreNeverToday) {
  const std::vector<UText> lines = {
      // An offset before its Easter line: no Easter is known yet.
      Line("pasha.k+01", "KAT", "H_EARLY00", "a#b#c#"),
      Line("pasha.k000", "KAT", "H_WESTERN", "a#b#c#"),
      // Offsets out of the year.
      Line("pasha.k-99", "KAT", "H_OUTLOW0", "a#b#c#"), Line("pasha.k300", "KAT", "H_OUTHIGH", "a#b#c#"),
      // Malformed keys.
      Line("pasha.kx01", "KAT", "H_BADOFFS", "a#b#c#"), Line("****x.2.05", "ENG", "H_BADWEEK", "a#b#c#"),
      Line("****1.y.04", "ENG", "H_BADWDAY", "a#b#c#"), Line("0a.04.0000", "ENG", "H_BADDAY0", "a#b#c#"),
      Line("02.0b.0000", "ENG", "H_BADMON0", "a#b#c#"), "", "short",
  };
  // Western Easter 2018 is 1 April: 2 April would be the early line's day.
  EXPECT_EQ(Selected(lines, {2018, 4, 2}), std::vector<std::string>{});
  EXPECT_EQ(Selected(lines, {2018, 4, 1}), std::vector<std::string>{"H_WESTERN"});
  // The year's first and last days are checked so that an offset landing outside the year is shown
  // not to be pulled onto an edge.
  EXPECT_EQ(Selected(lines, {2018, 1, 1}), std::vector<std::string>{});
  EXPECT_EQ(Selected(lines, {2018, 12, 31}), std::vector<std::string>{});
  EXPECT_EQ(Selected(lines, {2018, 4, 6}), std::vector<std::string>{});
}

TEST(Calendar, AtMostSixLinesAreTakenInListOrder) {
  std::vector<UText> lines;
  // Eight lines all for 1 January. The year "0000" stands for a line without a year.
  for (int i = 1; i <= 8; ++i) lines.push_back(Line("01.01.0000", "ENG", "H_LINE00" + std::to_string(i), "a#b#c#"));
  EXPECT_EQ(Selected(lines, {2019, 1, 1}),
            (std::vector<std::string>{"H_LINE001", "H_LINE002", "H_LINE003", "H_LINE004", "H_LINE005", "H_LINE006"}));
}

TEST(Calendar, TheProgrammersDayIsTheTwoHundredFiftySixthDay) {
  const std::vector<UText> lines = {Line("13.09.0000", "RUS", "H_PROGRAM", "День программиста#Programmer's Day#x#")};
  // Day 256 is 12 September in a leap year (244 + 12) and 13 September otherwise (243 + 13). So
  // the 13.09 line moves to the 12th in 2016.
  EXPECT_EQ(Selected(lines, {2016, 9, 12}), std::vector<std::string>{"H_PROGRAM"});
  EXPECT_EQ(Selected(lines, {2016, 9, 13}), std::vector<std::string>{});
  EXPECT_EQ(Selected(lines, {2018, 9, 13}), std::vector<std::string>{"H_PROGRAM"});
  EXPECT_EQ(Selected(lines, {2018, 9, 12}), std::vector<std::string>{});
}

TEST(Calendar, TheLineIsTakenApartByCharacter) {
  // The key is day.month.year, and the year is kept as text. The first '#' text lands in Str[1]
  // and the second in Str[0], and the rest keep their places.
  const std::vector<UText> lines = {Line("09.05.1945", "RUS", "H_VICTORY", "А#B#C#D#E#after")};
  const std::vector<TInfoX> x = TodaysHolidays(lines, {2018, 5, 9});
  ASSERT_EQ(x.size(), 1u);
  EXPECT_EQ(x[0].Year, "1945");
  EXPECT_EQ(x[0].Who, "RUS");
  EXPECT_EQ(x[0].Res, "H_VICTORY");
  EXPECT_EQ(x[0].Str[1], "А");
  EXPECT_EQ(x[0].Str[0], "B");
  EXPECT_EQ(x[0].Str[2], "C");
  EXPECT_EQ(x[0].Str[3], "D");
  EXPECT_EQ(x[0].Str[4], "E");
}

TEST(Calendar, HintsWithAgesAndCountries) {
  // Builds one 9 May line with the given year and country and returns its hint in language lang.
  // The text at Str[lang] begins the hint.
  const auto hint = [](const std::string& year, const std::string& who, Byte lang, int now = 2018) {
    const std::vector<UText> lines = {Line("09.05." + year, who, "H_VICTORY", "Текст#Text#Wort#")};
    const std::vector<TInfoX> x = TodaysHolidays(lines, {now, 5, 9});
    EXPECT_EQ(x.size(), 1u);
    return x.empty() ? UText() : HolidayHint(x[0], now, lang);
  };
  // The age is now minus the line's year: 2018 - 1945 gives 73. A known country code adds its
  // festival name in the same language, "XXX" adds nothing, and the year "0000" gives no age.
  EXPECT_EQ(hint("1945", "RUS", 0), "Text (73-th anniversary, Russian Festival)");
  EXPECT_EQ(hint("1945", "RUS", 1), "Текст (73-я годовщина, Российский праздник)");
  EXPECT_EQ(hint("1945", "DEU", 2), "Wort (73-Jahr-Jubiläum, Deutsche Urlaub)");
  EXPECT_EQ(hint("1945", "XXX", 0), "Text (73-th anniversary)");
  EXPECT_EQ(hint("0000", "XXX", 0), "Text");
  EXPECT_EQ(hint("0000", "FRA", 2), "Wort (Französische Urlaub)");
  // No age for a year to come, this year, or no number.
  EXPECT_EQ(hint("2030", "USA", 0), "Text (Holiday United States)");
  EXPECT_EQ(hint("2018", "XXX", 0), "Text");
  EXPECT_EQ(hint("19x5", "XXX", 0), "Text");
}

TEST(Calendar, TheStringTable) {
  // The table's first line is the count of lines to take, and line endings of both kinds are
  // dropped. A count larger than the lines present takes what is there, and a first line that is
  // not a number gives nothing.
  EXPECT_EQ(HolidayLinesOfTable("2\nfirst\r\nsecond\nthird\n"), (std::vector<UText>{"first", "second"}));
  EXPECT_EQ(HolidayLinesOfTable("5\nonly\n"), std::vector<UText>{"only"});
  EXPECT_TRUE(HolidayLinesOfTable("many\nfirst\n").empty());
  EXPECT_TRUE(HolidayLinesOfTable("").empty());
  const std::vector<UText> cut = HolidayLinesOfTable("1\n" + std::string(1000, 'x') + std::string(100, 'y'));
  ASSERT_EQ(cut.size(), 1u);
  // Each line is cut to 1024 bytes: 1000 'x' plus 24 'y'.
  EXPECT_EQ(cut[0], std::string(1000, 'x') + std::string(24, 'y'));
}

TEST(Calendar, TodayCanBeSet) {
  // A set hook replaces the date CalendarToday reports. Clearing it returns to SystemToday, and
  // the reset keeps the hook from leaking into later tests.
  CalendarTodayHook = [] { return TCalDate{2016, 9, 12}; };
  EXPECT_EQ(CalendarToday(), (TCalDate{2016, 9, 12}));
  CalendarTodayHook = nullptr;
  EXPECT_EQ(CalendarToday(), SystemToday());
}

}  // namespace

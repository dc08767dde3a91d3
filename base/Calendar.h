// The calendar's date rules and what today's calendar pictures show, without
// a window: the leap years, day numbers of the year, both Easters, the n-th
// and last weekdays of a month, the programmer's day, the sign of the zodiac
// and the animal of the year, and today's holiday lines of the calendar
// library with their hints.
//
// The holiday lines come from the library's string table (string 0 the
// number of lines N, strings 1..N the lines). A line, by character position
// (1-based, characters not bytes):
//   1-10   date key: "dd.mm.yyyy" (yyyy the year of origin, or "0000"),
//          "pasha.p000" Orthodox Easter, "pasha.pNNN" a signed day offset
//          from it, "pasha.k000" and "pasha.kNNN" the same for Western
//          Easter, "****W.D.MM" the W-th weekday D (1 Sunday .. 7 Saturday)
//          of month MM, "****l.D.MM" the last weekday D of month MM
//   12-14  country or church code (CalCountryCodes)
//   16-24  the name of the line's picture in the library
//   26-    the texts, each closed by "#": Russian, English, German, French,
//          Spanish
// "Today" comes from CalendarToday, which tests set to any day.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/State.h"
#include "base/Text1251.h"

// The calendar library: "ZorCalendar01.rcc" beside the program or in the
// folder above it, registered under ":/ZorCalendar01".
inline constexpr const char* CalendarLibrary = "ZorCalendar01";
// The library's string table: a text resource, UTF-8, one string a line,
// the line number from 0 its identifier.
inline constexpr const char* CalendarStringTable = "StringTable";
// The picture every calendar picture starts from.
inline constexpr const char* CalendarBasePicture = "R_BASE";
// Longest string read from the table, in characters.
inline constexpr size_t CalendarLineLimit = 1024;
// Pictures 3..8 hold today's holidays: at most six.
inline constexpr size_t CalendarHolidaySlots = 6;

// The codes of the holiday lines, in the order of CalCountryName.
inline constexpr std::array<const char*, 8> CalCountryCodes = {"ENG", "RUS", "DEU", "FRA", "ISP", "USA", "PRA", "KAT"};

struct TCalDate {
  int Year = 0, Month = 0, Day = 0;
  bool operator==(const TCalDate&) const = default;
};

// Today's local date from the system clock.
TCalDate SystemToday();
// What the calendar takes as today: the system's date, or what tests set.
inline std::function<TCalDate()> CalendarTodayHook;
TCalDate CalendarToday();

// 1 in a leap year, 0 otherwise.
int LeapAddend(int year);
// The days of a month (1..12) in a year.
int DaysInMonth(int month, int year);
// The weekday as the holiday keys count it: 1 Sunday .. 7 Saturday.
int CalWeekday(const TCalDate& date);

// Day number dayOfYear (1 is 1 January) to day and month; leap is 1 in a
// leap year. False, day and month untouched, for a day number outside the
// year.
bool DayOfYearToDate(int dayOfYear, int leap, int& day, int& month);

// The day number of the year of Orthodox and of Western Easter Sunday.
int OrthodoxEasterDay(int year);
int WesternEasterDay(int year);

// The sign of the zodiac (0 Aries .. 11 Pisces) of a day and month, and its
// picture "R_01".."R_12".
int ZodiacSign(int day, int month);
std::string ZodiacPicture(int sign);
// The animal (0 rat .. 11 pig) of a year, and its picture.
int YearAnimal(int year);
std::string AnimalPicture(int animal);

// One of today's holiday lines taken apart.
struct TInfoX {
  std::string Year;  // year of origin, "0000" for none
  std::string Who;   // country or church code
  std::string Res;   // the picture's name in the library
  std::array<UText, 5> Str;  // texts: 0 English, 1 Russian, 2 German, 3 French, 4 Spanish
};

// The holiday lines of a string table's text: strings 1..N, N read from
// string 0 (no lines when it is no number), each cut to CalendarLineLimit
// characters; strings the table lacks read as empty lines.
std::vector<UText> HolidayLinesOfTable(std::string_view table);

// Today's lines in list order, taken apart; at most CalendarHolidaySlots. A
// line whose date cannot be worked out (a malformed key, an offset before
// its Easter line or leading out of the year) is never today's.
std::vector<TInfoX> TodaysHolidays(const std::vector<UText>& lines, const TCalDate& today);

// The hint of a holiday in language lang (0..2) in year: its text, then in
// brackets the age of an anniversary (a year of origin before this one) and
// the country or church.
UText HolidayHint(const TInfoX& line, int year, Byte lang);

// Everything today's pictures show.
struct THolidayPicture {
  std::string Res;
  UText Hint;
};
struct TCalendarPlan {
  int Day = 0;
  UText MonthName;
  bool Sunday = false;
  std::string ZodiacPicture;
  UText ZodiacHint;  // hint 1
  std::string AnimalPicture;
  UText AnimalHint;  // hint 2
  std::vector<THolidayPicture> Holidays;  // pictures 3.. in order
};
TCalendarPlan PlanCalendar(const std::vector<UText>& lines, const TCalDate& today, Byte lang);

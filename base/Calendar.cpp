/*
 * Computes dates and the list of today's holidays for a calendar view. HolidayLinesOfTable splits
 * a table into lines. TodaysHolidays first rewrites the movable keys (Easter-relative and
 * week-of-month lines) into fixed "dd.mm.0000" keys for today's year, then keeps the lines dated
 * today and splits out their fields. PlanCalendar combines these with the month name, a Sunday
 * flag, the zodiac sign and the year animal, and builds hints in the chosen language. Easter dates
 * are worked out as day-of-year numbers and turned into dates by DayOfYearToDate.
 */
#include "base/Calendar.h"

#include <ctime>
#include <optional>

#include "base/FileIO.h"
#include "base/WordsAll.h"

namespace {

// A language index above 2 falls back to entry 0.
const char* Pick(const TWordEntry& entry, Byte lang) { return entry[lang <= 2 ? lang : 0]; }

// Characters from..to (1-based, inclusive) of a line, as far as it reaches.
std::u32string Chars(const std::u32string& line, size_t from, size_t to) {
  // A start outside the line or an inverted range gives an empty result. A range past the end is
  // cut short, so Chars("abc", 2, 9) is "bc".
  if (from < 1 || from > line.size() || to < from) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

// Widens each byte to one code point, so it only suits ASCII.
std::u32string U32(std::string_view ascii) { return std::u32string(ascii.begin(), ascii.end()); }

// A field of decimal digits, optionally signed; nothing for anything else.
std::optional<int> Number(const std::u32string& field, bool signedField = false) {
  size_t i = 0;
  bool negative = false;
  if (signedField && !field.empty() && (field[0] == U'+' || field[0] == U'-')) {
    negative = field[0] == U'-';
    i = 1;
  }
  // A bare sign, an empty field or more than six digits fails; six digits keep the value within
  // int.
  if (i >= field.size() || field.size() - i > 6) return std::nullopt;
  int value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < U'0' || field[i] > U'9') return std::nullopt;
    value = value * 10 + static_cast<int>(field[i] - U'0');
  }
  return negative ? -value : value;
}

// Expects v in 0..99; 5 gives "05".
std::u32string TwoDigits(int v) { return U32(std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10)); }

// The key of a resolved line: "dd.mm.0000"; "00.00.0000" matches no day.
std::u32string DateKey(int day, int month) { return TwoDigits(day) + U'.' + TwoDigits(month) + U".0000"; }
const std::u32string kNoDay = U"00.00.0000";

// Pads shorter lines with spaces first, so the replace always covers ten code points.
void SetKey(std::u32string& line, const std::u32string& key) {
  if (line.size() < 10) line.resize(10, U' ');
  line.replace(0, 10, key);
}

bool StartsWith(const std::u32string& line, std::u32string_view prefix) {
  return line.size() >= prefix.size() && std::u32string_view(line).substr(0, prefix.size()) == prefix;
}

// The key of day dayOfYear (plus offset) when it lies in the year.
std::u32string KeyOfDay(std::optional<int> dayOfYear, int leap) {
  int day = 0, month = 0;
  // A missing Easter, or a day outside the year such as an offset before 1 January, gives kNoDay.
  if (dayOfYear && DayOfYearToDate(*dayOfYear, leap, day, month)) return DateKey(day, month);
  return kNoDay;
}

// The movable keys of one line worked out for today, each test on the key as
// the one before left it.
void ResolveMovableKey(std::u32string& line, const TCalDate& today, std::optional<int>& orthodoxDay,
                       std::optional<int>& westernDay) {
  const int leap = LeapAddend(today.Year);
  // The offset is read signed from characters 8 to 10, so "pasha.p+49" adds 49 days to Easter.
  const auto offsetDay = [&](const std::optional<int>& easter) -> std::optional<int> {
    const std::optional<int> offset = Number(Chars(line, 8, 10), true);
    if (!easter || !offset) return std::nullopt;
    return *easter + *offset;
  };
  // Only the "000" line computes Easter. It fills the shared day used by any offset line after it,
  // so an offset line that comes before it gets kNoDay. Once rewritten, the line no longer starts
  // with "pasha", so the offset test below skips it.
  if (StartsWith(line, U"pasha.p000")) {
    orthodoxDay = OrthodoxEasterDay(today.Year);
    SetKey(line, KeyOfDay(orthodoxDay, leap));
  }
  if (StartsWith(line, U"pasha.p") && line.size() >= 8 && line[7] != U'0') SetKey(line, KeyOfDay(offsetDay(orthodoxDay), leap));
  if (StartsWith(line, U"pasha.k000")) {
    westernDay = WesternEasterDay(today.Year);
    SetKey(line, KeyOfDay(westernDay, leap));
  }
  if (StartsWith(line, U"pasha.k") && line.size() >= 8 && line[7] != U'0') SetKey(line, KeyOfDay(offsetDay(westernDay), leap));
  // Character 5 holds the week of the month, or 'l' for the last seven days; character 7 holds the
  // weekday (1 is Sunday) and characters 9 and 10 the month. Day 15 falls in week (15-1)/7+1 = 3.
  // Only a match with today gets a real key.
  if (StartsWith(line, U"****")) {
    const bool last = line.size() >= 5 && line[4] == U'l';
    const std::optional<int> week = Number(Chars(line, 5, 5)), weekday = Number(Chars(line, 7, 7)),
                             month = Number(Chars(line, 9, 10));
    const bool inWeek = last ? today.Day > DaysInMonth(today.Month, today.Year) - 7
                             : week && (today.Day - 1) / 7 + 1 == *week;
    const bool isToday = inWeek && weekday && *weekday == CalWeekday(today) && month && *month == today.Month;
    SetKey(line, isToday ? DateKey(today.Day, today.Month) : kNoDay);
  }
}

}  // namespace

TCalDate SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // localtime_r comes from POSIX; tm_year counts from 1900 and tm_mon from 0.
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// When the hook is set, it replaces the system clock.
TCalDate CalendarToday() { return CalendarTodayHook ? CalendarTodayHook() : SystemToday(); }

// Gregorian rule: 2024 and 2000 give 1, 1900 gives 0.
int LeapAddend(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 ? LeapAddend(year) : 0);
}

int CalWeekday(const TCalDate& date) {
  static constexpr int kMonthShift[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (date.Month < 1 || date.Month > 12) return 0;
  // January and February count as months of the previous year, so the leap day falls at that
  // year's end. The sum is 0 for Sunday. For 31 March 2024 it is 2548, which is divisible by 7, so
  // the result is 1.
  const int y = date.Year - (date.Month < 3 ? 1 : 0);
  const int sunday0 = (y + y / 4 - y / 100 + y / 400 + kMonthShift[date.Month - 1] + date.Day) % 7;
  return (sunday0 + 7) % 7 + 1;
}

bool DayOfYearToDate(int dayOfYear, int leap, int& day, int& month) {
  // The valid range is 1..365+leap. Day 60 is 29 February when leap is 1 and 1 March otherwise.
  // The other month lengths come from the common year 2001, since leap is passed separately.
  if (dayOfYear < 1 || dayOfYear > 365 + leap) return false;
  int rest = dayOfYear;
  for (int m = 1; m <= 12; ++m) {
    const int length = m == 2 ? 28 + leap : DaysInMonth(m, 2001);
    if (rest <= length) {
      day = rest;
      month = m;
      return true;
    }
    rest -= length;
  }
  return false;
}

int OrthodoxEasterDay(int year) {
  // Julian Easter is 22 March + d + e of the Julian calendar. The Julian
  // calendar lags the Gregorian one by 13 days from 1900 to 2099 only; outside
  // those years the lag is worked out (12 in the 1800s, 14 from 2100).
  const int a = year % 19;
  const int d = (19 * a + 15) % 30;
  const int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
  const int lag = year >= 1900 && year <= 2099 ? 13 : year / 100 - year / 400 - 2;
  // 81 is the day of the year of 22 March in a common year (31+28+22). For 2024: a=10, d=25 and
  // e=6, giving 81+1+25+6+13 = 126, which is 5 May.
  return 81 + LeapAddend(year) + d + e + lag;
}

// n ends as a day of March, and values over 31 run into April; 59 counts January and February of a
// common year. For 2024: e=19 and n=31, giving 91, which is 31 March.
int WesternEasterDay(int year) {
  const int g = year % 19 + 1;
  const int c = year / 100 + 1;
  const int x = 3 * c / 4 - 12;
  const int z = (8 * c + 5) / 25 - 5;
  const int d = 5 * year / 4 - x - 10;
  int e = ((11 * g + 20 + z - x) % 30 + 30) % 30;
  if (e == 24 || (e == 25 && g > 11)) ++e;
  int n = 44 - e;
  if (n < 21) n += 30;
  n = n + 7 - (d + n) % 7;
  return 59 + LeapAddend(year) + n;
}

int ZodiacSign(int day, int month) {
  // The first day of the sign that begins in each month, January first.
  static constexpr int kStart[12] = {21, 21, 21, 21, 21, 22, 23, 24, 24, 24, 23, 22};
  if (month < 1 || month > 12) return 0;
  // Sign 0 begins on 21 March, since month 3 gives (3+9)%12 = 0. Before the month's start day, the
  // previous sign applies, so 20 January gives 9 and 21 January gives 10.
  const int sign = (month + 9) % 12;
  return day >= kStart[month - 1] ? sign : (sign + 11) % 12;
}

std::string ZodiacPicture(int sign) {
  // Wraps negative numbers first, so -1 gives R_12 and 0 gives R_01.
  const int k = (sign % 12 + 12) % 12 + 1;
  return std::string("R_") + static_cast<char>('0' + k / 10) + static_cast<char>('0' + k % 10);
}

// 2024 gives 2032 % 12 = 4, which AnimalPicture maps to R_VOSDRAG.
int YearAnimal(int year) { return ((year + 8) % 12 + 12) % 12; }

std::string AnimalPicture(int animal) {
  static constexpr const char* kNames[12] = {"R_VOSKRIS", "R_VOSBULL", "R_VOSTIGR", "R_VOSRABB",
                                             "R_VOSDRAG", "R_VOSSNAK", "R_VOSHORS", "R_VOSKOZA",
                                             "R_VOSMONK", "R_VOSPETU", "R_VOSDOG0", "R_VOSPIG0"};
  return kNames[(animal % 12 + 12) % 12];
}

std::vector<UText> HolidayLinesOfTable(std::string_view table) {
  const std::vector<std::string> strings = SplitLines(table);
  if (strings.empty()) return {};
  std::u32string first = Utf8ToCodePoints(strings[0]);
  while (!first.empty() && first.back() == U' ') first.pop_back();
  // The first line holds the count of lines after it. A non-number there yields no lines, and a
  // count larger than the table is cut to the lines present. Each line is cut to CalendarLineLimit
  // code points.
  const std::optional<int> count = Number(first);
  std::vector<UText> lines;
  if (!count) return lines;
  for (size_t id = 1; id <= static_cast<size_t>(*count) && id < strings.size(); ++id) {
    const std::u32string line = Utf8ToCodePoints(strings[id]);
    lines.push_back(CodePointsToUtf8(std::u32string_view(line).substr(0, CalendarLineLimit)));
  }
  return lines;
}

std::vector<TInfoX> TodaysHolidays(const std::vector<UText>& lines, const TCalDate& today) {
  std::vector<std::u32string> keyed;
  keyed.reserve(lines.size());
  for (const UText& line : lines) keyed.push_back(Utf8ToCodePoints(line));

  std::optional<int> orthodoxDay, westernDay;
  // Only lines that do not start with a day digit 0 to 3 can carry a movable key. The Easter days
  // found are shared across the loop.
  for (std::u32string& line : keyed)
    if (line.empty() || line[0] < U'0' || line[0] > U'3') ResolveMovableKey(line, today, orthodoxDay, westernDay);

  // The 256th day of the year: 13 September, and 12 September in a leap year.
  if (LeapAddend(today.Year) == 1) {
    // The name is compared from character 26 onward, where the first text of a line begins.
    const std::u32string programmers = Utf8ToCodePoints("День программиста");
    for (std::u32string& line : keyed)
      if (Chars(line, 26, 25 + programmers.size()) == programmers) SetKey(line, U"12.09.0000");
  }

  std::vector<TInfoX> today_;
  for (const std::u32string& line : keyed) {
    // At most CalendarHolidaySlots entries are returned, in table order.
    if (today_.size() >= CalendarHolidaySlots) break;
    // Fixed and rewritten lines alike hold the day in characters 1-2 and the month in 4-5, so
    // kNoDay lines never match.
    const std::optional<int> day = Number(Chars(line, 1, 2)), month = Number(Chars(line, 4, 5));
    if (!day || !month || *day != today.Day || *month != today.Month) continue;
    TInfoX x;
    x.Year = CodePointsToUtf8(Chars(line, 7, 10));
    x.Who = CodePointsToUtf8(Chars(line, 12, 14));
    x.Res = CodePointsToUtf8(Chars(line, 16, 24));
    while (!x.Res.empty() && x.Res.back() == ' ') x.Res.pop_back();
    static constexpr size_t kOrder[5] = {1, 0, 2, 3, 4};  // Russian first in the line
    // Texts start at character 26, and each one ends at a '#'. Text after the last '#' is not
    // kept, and at most five texts are read.
    size_t text = 0, start = 25;
    for (size_t i = 25; i < line.size() && text < 5; ++i) {
      if (line[i] != U'#') continue;
      x.Str[kOrder[text++]] = CodePointsToUtf8(std::u32string_view(line).substr(start, i - start));
      start = i + 1;
    }
    today_.push_back(std::move(x));
  }
  return today_;
}

UText HolidayHint(const TInfoX& line, int year, Byte lang) {
  UText hint = line.Str[lang <= 2 ? lang : 0];
  UText age, country;
  // "0000" means no origin year, and an age below 1 is left out. For 2024 and 1961, the age reads
  // 63 followed by the anniversary word.
  if (line.Year != "0000") {
    const std::optional<int> origin = Number(Utf8ToCodePoints(line.Year));
    if (origin && year - *origin >= 1) age = std::to_string(year - *origin) + Pick(CalAnniversary, lang);
  }
  for (size_t i = 0; i < CalCountryCodes.size(); ++i)
    if (line.Who == CalCountryCodes[i]) country = Pick(CalCountryName[i], lang);
  // When both are present, age and country are joined by ", " inside the brackets; when only one
  // is present, it stands alone.
  if (!age.empty() && !country.empty()) hint += " (" + age + ", " + country + ")";
  else if (!age.empty() || !country.empty()) hint += " (" + age + country + ")";
  return hint;
}

TCalendarPlan PlanCalendar(const std::vector<UText>& lines, const TCalDate& today, Byte lang) {
  TCalendarPlan plan;
  plan.Day = today.Day;
  // A month outside 1..12 leaves the name empty; ZodiacSign then returns sign 0.
  if (today.Month >= 1 && today.Month <= 12) plan.MonthName = Pick(CalMonthName[static_cast<size_t>(today.Month - 1)], lang);
  plan.Sunday = CalWeekday(today) == 1;
  const int sign = ZodiacSign(today.Day, today.Month);
  plan.ZodiacPicture = ZodiacPicture(sign);
  plan.ZodiacHint = Pick(CalZodiacName[static_cast<size_t>(sign)], lang);
  const int animal = YearAnimal(today.Year);
  plan.AnimalPicture = AnimalPicture(animal);
  plan.AnimalHint = Pick(CalYearAnimal[static_cast<size_t>(animal)], lang);
  // Each holiday contributes its short field from characters 16 to 24 and its full hint.
  for (const TInfoX& x : TodaysHolidays(lines, today)) plan.Holidays.push_back({x.Res, HolidayHint(x, today.Year, lang)});
  return plan;
}

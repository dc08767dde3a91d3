/*
 * Checks the six continent tables of country names, their lookup by row, and the country codes
 * built on them. Each table falls back to its row 0, "Unknown", for any row outside it. A code is
 * one continent digit, a dash and a three-digit row. It is read only when exactly that shape, and
 * it is known only when the row lies inside the continent's table.
 */
#include "base/Countries.h"

#include <gtest/gtest.h>

namespace {

// True when row is a row of the country table of continent '1'..'6'.
bool CountryRowExists(char continent, int row) {
  // The continent characters '1' to '6' become table numbers by subtracting '0'. The row is then
  // bounded by that table's row count.
  if (continent < '1' || continent > '6') return false;
  return row >= 0 && row < CountryTableRows(continent - '0');
}

using TTable = TCountryNames (*)(int);

// One table under test: its continent number, its lookup function, its row count with row 0
// included, and the English names of row 1 and the last row.
struct TTableCase {
  int continent;
  TTable table;
  int rows;
  const char* first;
  const char* last;
};

const TTableCase kTables[] = {
    {1, EuropeCountry, 49, "Russia", "United Kingdom"},
    {2, AsiaCountry, 52, "Afghanistan", "Yemen"},
    {3, NorthAmericaCountry, 36, "Anguilla", "Virgin Islands"},
    {4, SouthAmericaCountry, 15, "Argentina", "Venezuela"},
    {5, OceaniaCountry, 24, "American Samoa", "Wallis and Futuna"},
    {6, AfricaCountry, 55, "Algeria", "Zimbabwe"},
};

// "Неизвестная" in code page 1251.
const AnsiText kUnknownRu = "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xE0\xFF";

TEST(Countries, TablesHaveTheirRowsAndEdges) {
  for (const auto& t : kTables) {
    SCOPED_TRACE(t.continent);
    EXPECT_EQ(CountryTableRows(t.continent), t.rows);
    // In every table, row 0 is the same "Unknown" entry with a Russian name and an empty third
    // text.
    EXPECT_EQ(t.table(0), (TCountryNames{"Unknown", kUnknownRu, ""}));
    EXPECT_EQ(t.table(1)[0], t.first);
    EXPECT_EQ(t.table(t.rows - 1)[0], t.last);
    // Beyond the table, and below it: row 0.
    EXPECT_EQ(t.table(t.rows)[0], "Unknown");
    EXPECT_EQ(t.table(-1)[0], "Unknown");
    EXPECT_EQ(ContinentCountry(t.continent, t.rows - 1)[0], t.last);
    // Every row has a Russian name of Cyrillic letters and no third text.
    for (int i = 0; i < t.rows; ++i) {
      const TCountryNames n = t.table(i);
      EXPECT_FALSE(n[1].empty()) << i;
      EXPECT_GE(static_cast<unsigned char>(n[1][0]), 192u) << n[0];
      EXPECT_TRUE(n[2].empty()) << i;
      EXPECT_TRUE(CountryRowExists(static_cast<char>('0' + t.continent), i));
    }
    EXPECT_FALSE(CountryRowExists(static_cast<char>('0' + t.continent), t.rows));
    EXPECT_FALSE(CountryRowExists(static_cast<char>('0' + t.continent), -1));
  }
  // Continent numbers outside 1 to 6 have no rows, and ContinentCountry then gives the "Unknown"
  // row.
  EXPECT_EQ(CountryTableRows(0), 0);
  EXPECT_EQ(CountryTableRows(7), 0);
  EXPECT_FALSE(CountryRowExists('7', 0));
  // Row 52 lies past Europe's 49 rows.
  EXPECT_EQ(EuropeCountry(52)[0], "Unknown");
  EXPECT_EQ(EuropeCountry(1)[1], "\xD0\xEE\xF1\xF1\xE8\xFF");  // Россия
  EXPECT_EQ(ContinentCountry(7, 1)[0], "Unknown");
}

// Rows whose spelling is easy to "mend" by mistake: they are stored and sent
// as they stand.
TEST(Countries, SpellingsStayAsSent) {
  EXPECT_EQ(EuropeCountry(7)[0], "Bosnia & Herzegovina");
  EXPECT_EQ(EuropeCountry(40)[0], "Serbia-Montenegro");
  EXPECT_EQ(AsiaCountry(29)[0], "Maledives");
  EXPECT_EQ(AsiaCountry(41)[0], "Sri-Lanka");
  EXPECT_EQ(SouthAmericaCountry(6)[0], "Equador");
  EXPECT_EQ(SouthAmericaCountry(9)[0], "Paraquay");
  EXPECT_EQ(SouthAmericaCountry(13)[0], "Uruquay");
  EXPECT_EQ(NorthAmericaCountry(34)[0], "USA");
  EXPECT_EQ(AfricaCountry(24)[0], "Ivory Coast (Cote Divoire)");
  EXPECT_EQ(AfricaCountry(32)[0], "Mauretania");
}

TEST(Countries, CodesAreReadOnlyWhenWellFormed) {
  struct Case {
    const char* code;
    bool wellFormed;
    bool known;
    const char* name;
  };
  const Case cases[] = {
      {"1-001", true, true, "Russia"},   {"1-000", true, true, "Unknown"}, {"4-014", true, true, "Venezuela"},
      {"6-054", true, true, "Zimbabwe"}, {"1-049", true, false, ""},       {"7-001", true, false, ""},
      {"0-000", true, false, ""},        {"1-48", false, false, ""},       {"1-0481", false, false, ""},
      {"1+001", false, false, ""},       {"x-001", false, false, ""},      {"1-0a1", false, false, ""},
      {"1- 01", false, false, ""},       {"", false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadCountryCode(c.code).has_value(), c.wellFormed) << c.code;
    EXPECT_EQ(CountryCodeKnown(c.code), c.known) << c.code;
    EXPECT_EQ(CountryOfCode(c.code).value_or(TCountryNames{})[0], c.name) << c.code;
  }
  const auto read = ReadCountryCode("3-027");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Continent, 3);
  EXPECT_EQ(read->Row, 27);
  // MakeCountryCode zero-pads the row to three digits.
  EXPECT_EQ(MakeCountryCode(2, 7), "2-007");
  EXPECT_EQ(MakeCountryCode(6, 54), "6-054");
}

}  // namespace

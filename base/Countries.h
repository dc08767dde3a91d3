// The countries of the passport: one table per continent, whose row numbers
// make the country code "C-NNN" (continent digit 1 to 6, "-", the row in
// three digits). The English names and the row order are stored in the
// settings file and sent to the servers: they never change. Row 0 of every
// table is "Unknown".
#pragma once

#include <array>
#include <optional>

#include "base/Text1251.h"

// English, Russian (code page 1251) and a third text every table leaves
// empty.
using TCountryNames = std::array<AnsiText, 3>;

inline constexpr int ContinentCount = 6;

// The row of that index, or row 0's texts for an index beyond the table.
TCountryNames EuropeCountry(int index);
TCountryNames AsiaCountry(int index);
TCountryNames NorthAmericaCountry(int index);
TCountryNames SouthAmericaCountry(int index);
TCountryNames OceaniaCountry(int index);
TCountryNames AfricaCountry(int index);

// Rows of continent 1 to 6 (49, 52, 36, 15, 24, 55); 0 for any other.
int CountryTableRows(int continent);

// The row of continent 1 to 6; row 0's texts for an index beyond the table
// or a continent outside 1 to 6.
TCountryNames ContinentCountry(int continent, int index);

struct TCountryCode {
  int Continent;  // the digit, 0 to 9
  int Row;        // 0 to 999
};

// A code of exactly five characters: a digit, "-", three digits. Whether
// the continent and row exist is not asked (CountryCodeKnown).
std::optional<TCountryCode> ReadCountryCode(const AnsiText& code);

// A well-formed code of an existing continent and row.
bool CountryCodeKnown(const AnsiText& code);

// The names of a country code's row, or nothing for a code that is not
// CountryCodeKnown.
std::optional<TCountryNames> CountryOfCode(const AnsiText& code);

// "C-NNN" for continent 1 to 6 and row 0 to 999.
AnsiText MakeCountryCode(int continent, int row);

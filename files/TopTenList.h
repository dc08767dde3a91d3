// What the club top ten form draws: lines 6 to 15 of the players file in
// use are ranks 1 to 10, characters 1-20 the name and 21-26 the score, each
// shown as it stands in the file (blanks kept; a short line shows what it
// has). Pure, so the places and colours are tested without a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/State.h"

struct TTopTenRow {
  UText Rank;   // "1." .. "10."
  UText Name;
  UText Score;
  TRgb Colour;  // red for ranks 1 to 3, navy below
  int Y = 0;    // the top of the row's texts
};

// Places on the scroll picture, in its pixels: the heading and the score
// title centred between their two x at TopTenHeadingY; each row's rank at
// TopTenRankX, name at TopTenNameX, score ending at TopTenScoreRight.
inline constexpr int TopTenHeadingY = 100;
inline constexpr int TopTenTitleX1 = 70, TopTenTitleX2 = 230;
inline constexpr int TopTenScoreX1 = 250, TopTenScoreX2 = 400;
inline constexpr int TopTenRankX = 70, TopTenNameX = 95, TopTenScoreRight = 380;
inline constexpr TRgb TopTenHeadingColour{128, 0, 0};

// Ranks 1..10 (place 0 unused) from the file's lines (line 1 first).
std::array<TTopTenRow, 11> TopTenRows(const std::vector<AnsiText>& fileLines);

// The lines of the players file at path; nothing when it cannot be read.
std::optional<std::vector<AnsiText>> ReadTopTenLines(const std::string& path);

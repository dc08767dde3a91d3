// The two small pictures that stand for a passport in lists: the flag of a
// country code (14 by 12 pixels, from the continent's flag strip, picture i
// being row i of the continent's country table) and the sex icon (16 by 16).
#pragma once

#include <QImage>

#include "base/Text1251.h"
#include "platform/Canvas.h"

inline constexpr int CountryFlagWidth = 14, CountryFlagHeight = 12;

// The flag of row of continent 1 to 6; a null picture for any other
// continent, a row beyond the strip or a strip not found.
QImage CountryFlag(int continent, int row);

// Draws the flag of a country code "C-NNN" with its top-left corner at
// (x, y). A code of another form (a server's reply may hold anything), a
// continent outside 1 to 6 or a row the strip lacks draws nothing.
void DrawCountryFlag(const AnsiText& code, int x, int y, TCanvas& canvas);

// Draws "FaceMan16" for a sex of exactly "M", otherwise "FaceWoman16", with
// the picture's own transparency.
void DrawSexIcon(const AnsiText& sex, int x, int y, TCanvas& canvas);

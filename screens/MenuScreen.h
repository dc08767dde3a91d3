// The menu screen between the title and the table: five player slots and
// the new-player button, the club's top three under a heading, the buttons
// for the top ten, options, history, list mode and exit, two animated
// pictures at the bottom corners, two side pictures with a small animation
// of figures, and the decorations (caption, banner, calendar, corner icons).
//
// The slot texts are fixed-width lines of the players file; a name too long
// for its button loses its last characters and ends in "...".
#pragma once

#include <QColor>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "base/State.h"
#include "base/Text1251.h"
#include "platform/Turns.h"

// Mode 0 lays the menu screen out for the window size and shows it (the
// first time it is entered it also asks for news and chat); mode 1 draws one
// step of the side pictures' animation.
void ShowMainMenu(Byte mode);
// Mode 0 as steps (added to steps, to be run at once or in turns): the
// controls placed, the sides drawn, the slots filled, the menu entered.
void MenuSteps(TSteps& steps);

// Reads lines 1..9 of the players file into ClubLines and ClubMenuLines and
// fills the five slot buttons, the top-three panels and the heading for list
// mode 1 (deals and score) or 2 (deals and rating). False, the buttons left
// as they were, when the file cannot be read (tried twice).
bool LoadMenuScores(Byte mode, const std::string& fileName);

// The players file the menu and the login read: the network players file in
// network play, else the club file.
std::string PlayersFileInUse();

// ---- The slot texts, without a window ---------------------------------------------------

// The width of a text (1251) in pixels, as the button font measures it.
using TTextWidth = std::function<int(const AnsiText&)>;

// The pixel widths a slot line and a top-ten line must fit.
inline constexpr int MenuSlotWidthLimit = 360;
inline constexpr int MenuTopTenWidthLimit = 250;

// The text of a slot button for player line (80 columns, the password
// columns already removed or not: only columns 1..44 are read).
AnsiText MenuSlotText(const AnsiText& line, Byte mode);
// The text of a top-ten panel for a top-ten line.
AnsiText MenuTopTenText(const AnsiText& line);

// Cuts the name (columns 5..20) from its end until text fits limit; when a
// character other than a blank or "#" was cut, the three characters before
// the last cut place become "...".
AnsiText FitMenuText(const AnsiText& text, int limit, const TTextWidth& width);

// How the buttons measure: FontSpecial1 at 11 pixels.
int MenuTextWidth(const AnsiText& text);

// The figure in each of the six cells of the side pictures at animation
// step 0..5 (cells 1..6, place 0 unused).
std::array<int, 7> MenuFigures(int step);

// The six small figures of the side pictures' animation (ImageList2) and
// their background colour.
struct TFigureList {
  std::vector<QImage> Figures;
  QColor BackgroundColor{0, 128, 0};
};
inline TFigureList ImageList2;
void LoadMenuFigures(TFigureList& list);

// The extra height of the menu buttons above 30 for the uniform factor.
int MenuButtonExtraHeight(double scaleFactor);

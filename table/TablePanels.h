// The panels of the table that the deal keeps up to date: the table image
// restored from the background, the deal panel above it (deal number and
// contract), the three seat panels (turn, stars, tricks, deal value, running
// score), the place of the two table buttons, and the fonts of three dialogs.
#pragma once

#include <QChar>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "rules/Cards.h"

class TImageControl;

// Parts of a seat panel that a call leaves alone or only erases.
inline constexpr double TabloKeepValue = -2000000;
inline constexpr double TabloEraseValue = -1000000;

// 0 the whole table; 1..3 the trick place of seat 1..3; 11, 12 talon place
// 1, 2: painted again from the background. The places overlap (the trick
// places lie over the talon's), so a place painted alone gets back the parts
// of the other places' cards that lie in it, as they were drawn.
void RestoreTable(Byte place);

// A card face up, or its back, at a trick place (1..3) or a talon place (11,
// 12) of the table image. The table keeps what each place shows until the
// place is restored.
void DrawTableCard(Byte place, TStr2 card, bool faceUp);

// The table image laid out anew (LayoutTable) holds no cards to draw back.
void ForgetTableCards();

// Computes TableLayout for the window size in force and places every table
// image, the chat line and its button; hides the menu screen's controls.
void LayoutTable();

// Left and top of a trick place (1..3) or a talon place (11, 12) on the
// table image; (0, 0) for any other number.
QPoint TablePlacePixels(Byte place);

// The deal panel: its frame and the deal of the series; with full, the
// contract below it.
void DrawKonPanel(bool full);

// Where the deal panel's search marks begin (design pixels from its top):
// the contract's texts end above them.
inline constexpr int KonSearchTop = 95;

// A seat panel. turnMark 1 draws the hand that shows whose turn it is, 2
// erases it, 0 leaves it. score and value: a number written, -1000000
// erased, -2000000 left. tricks likewise. redraw: the whole panel picture
// first. kind 1 the first hand's star, 2 erased, 0 left. mark 1..26 the
// contract star (misère 16 its own), 31 the whister's star, 30 erased, 0
// left.
void DrawPlayerTablo(Byte seat, TImageControl& image, Byte turnMark, double score, double value, int32_t tricks,
                     bool redraw, Byte kind, Byte mark);

// A running score or deal value as a seat panel writes it: one decimal,
// halves to even, the shortest text, the given decimal separator, "+" before
// a positive number.
QString FormatTabloNumber(double value, QChar decimalPoint);


// Left edge, width, tops and height of the two table buttons.
void PlaceTableButtons();

// Fonts of the game-information, statistics and conventions dialogs: each
// registers its setter here when it is created (the rows of its fonts, read
// from the font settings through ScaleFontSize).
inline std::vector<std::function<void()>> DialogFontHooks;
void ApplyDialogFonts();

// How the table talks to the player: the four coloured lines of the message
// panel, the seats' speech bubbles and renaming the player during a local
// game.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "base/Text1251.h"
#include "rules/Cards.h"

class TCanvas;
class QLineEdit;
class QWidget;

// ---- Message panel --------------------------------------------------------------------

// The colour of a message line by its source 1..4 (maroon, navy, green,
// olive); false for another source, whose line keeps its colour.
bool MessageSourceColor(Byte source, QColor& color);

// Text without its first character (the chat marker) becomes the newest of
// the four lines: the first free one, or line 4 after the others move up.
// A line wider than 85 design pixels loses up to 12 characters from its end
// and then ends in "...". The panel is redrawn over its frame.
void AddMessageLine(Byte source, const UText& text);

// Redraws the message panel's frame and its four lines: in one family that
// has the letters of all four and in one size, the largest in which each
// fits its line (FitCanvasGroup), a line too long to read at that size cut.
// Nothing is drawn while the panel has no picture yet (the table not laid
// out): the lines are drawn when the table shows the panel.
void DrawMessagePanel();


// Where line 1..4 of the message panel is written: from its left margin to
// the frame, one line of the panel's four (18 design pixels high, one under
// the other from 9 down).
QRect MessageLinePlace(int line);

// The message panel's frame alone over the table background (the small
// frame as it is in the smallest window, the large one stretched otherwise).
void DrawMemoFrame();

// ---- Speech bubbles ---------------------------------------------------------------------

// Yellow text in FontLarge on the table, no background, Size design pixels.
void SetBubbleFont(TCanvas& canvas, int size);

// Draws seat's (1..4) bubble with text in the colour of the letter: 'b'
// blue, 'g' green, 'r' red, 'y' yellow, 'o' violet. An empty text leaves the
// bare table background. The text is never cut: it steps down from 18 to 16
// to 14 design pixels when it is wider than the bubble, and further where
// it still does not fit its place (FitFont).
void ShowSayBubble(Byte seat, const UText& text, char colour);

// The bubble's text place: the middle 150 design pixels of the bubble,
// its whole height.
QRect BubbleTextPlace(int bubbleHeight);

// The bubble picture's resource name for a colour letter and the window
// size in force; empty for an unknown letter.
QString BubblePictureName(char colour);

// ---- Renaming the player ------------------------------------------------------------------

// The login dialog in its rename mode: the name and password fields
// enabled and emptied, the current name offered, shown modally. It sets
// LoginDone, PlayerName and PlayerPasswordCode when the player confirms.
// The login dialog installs it.
inline std::function<void()> ShowRenameDialog;

// The rename command of a local game: the login dialog, then the player's
// line in the club players file rewritten under the new name and password,
// a message, and the new name in the player's bubble.
void ChangePlayerName();

// The animated title screen: two framed panels on black with the release
// date, the credit line, the version and two logos; the product title in
// ten colours that run along the word; four small pictures travelling
// clockwise around a rectangle. Preparing it also checks the layout of the
// club players file (and a Russian file starts the program in Russian).
//
// The picture is kept in SplashBitmap and copied to the whole-window image
// Image1 at every step; nothing is erased between steps, so the letters and
// pictures are drawn over what earlier steps left.
#pragma once

#include <QFont>
#include <QImage>
#include <array>
#include <vector>

#include "base/State.h"
#include "base/Text1251.h"
#include "base/WordsAll.h"

class TForm1;

// The title picture, the size of the main window; made by mode 0, freed when
// the title screen is left.
inline QImage SplashBitmap;

// The four pictures that travel around the title (the main window's
// ImageList1), drawn over its background colour.
struct TTitlePictures {
  std::vector<QImage> Pictures;
  QColor BackgroundColor{192, 192, 192};
};
inline TTitlePictures ImageList1;

// The version text under the title.
inline constexpr const char* ProgramVersionText = "V 5.2";

// Places of TitleAnim: the points P0..P3 (x, y each), the colours C0..C9
// (0xRRGGBB), the spare place used while the colours turn, the step counter.
inline constexpr int TitlePointX(int k) { return 2 * k; }
inline constexpr int TitlePointY(int k) { return 2 * k + 1; }
inline constexpr int TitleColour(int k) { return 8 + k; }
inline constexpr int TitleSpare = 18;
inline constexpr int TitleStepCounter = 19;

// Mode 0 (start-up, once, right after the settings were read): checks the
// club players file's layout, makes SplashBitmap and sets the animation's
// start values. Mode 1 (a tick of the title screen): one step, shown in
// form's Image1. title is the product title in capitals, code page 1251,
// of which at most the first ten letters are drawn.
void TitleScreen(Byte mode, const AnsiText& title, const TWordEntry& date, const UText& version,
                 const TWordEntry& credit, TForm1& form, TTitlePictures& pictures);

// TitleScreen with the program's own title, date, version and credit in the
// current language.
void TitleScreenStep(Byte mode, TForm1& form);

// The left edges of the title's letters 1..n (place 0 unused; n at most 10):
// they start at 381 - 13 n, 26 apart; a "W", "M" or Cyrillic "М" widens the
// letters after it by 8 and moves the start 5 left, a "Q" by 6 and 4, an "I"
// narrows them by 6 and moves the start 4 right.
std::array<int, 11> TitleLetterPositions(const AnsiText& title);

// The font of the title's letters: font, or the largest smaller size of it
// in which each letter keeps within its room of the pitch.
QFont TitleLetterFont(const AnsiText& title, const QFont& font);

// The colour place (0..9) of letter i (1..10): C((9 - i) mod 10).
int TitleLetterColourIndex(int i);

// One step of the four points clockwise around the rectangle from (155, 68)
// to (550, 362).
void MoveTitlePoints(std::array<int32_t, 20>& anim);

// The animation's start values.
void ResetTitleAnim(std::array<int32_t, 20>& anim);

// The four pictures of the title from the program's resources.
void LoadTitlePictures(TTitlePictures& pictures);

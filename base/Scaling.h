// Window sizes and the scaling of every table position and length.
//
// The table is laid out for 760 by 500 pixels. The chosen window size gives
// the table size, three scale factors and the card size; Scale, ScaleX and
// ScaleY turn a design length or position into window pixels.
//
// The products are taken with a 64-bit significand (long double) from the
// double factors and rounded halves to even. The double 1.3 lies just above
// 1.3 and the double 1.7 just below 1.7, so Scale(5) is 7 at 1.3 and 8 at
// 1.7; plain double products would round 6.5 to 6. Qt-free.
#pragma once

#include <cstdint>

// Window size 1..5: the table size and the three factors. Size 2 fills the
// screen, so its table is the client size the window then has.
void ApplyWindowSize(int32_t fullScreenClientWidth, int32_t fullScreenClientHeight);

// Card size and picture mode for ScaleFactor and FaceSet (faces 28 and up are
// narrower): classic 71 by 96 bitmaps below 1.3, scaled pictures up to 2,
// large pictures from 2 on.
void ApplyCardSize();

// The scale factor of a window size: 0 for size 2, whose factor the screen
// gives. The cards are drawn as classic bitmaps below a factor of 1.3.
double WindowSizeFactor(int windowSize);
inline bool ClassicCardsAt(long double factor) { return factor < 1.3L; }

// Extra card spacing: 5 for the narrow faces (28 and up) in any window size
// but the smallest, else 0.
void ApplyCardGap();

// True when a screen of this size can show window size 1..5.
bool WindowSizeOffered(int windowSize, int screenWidth, int screenHeight);

// The largest window size such a screen offers (2 at least: the full screen
// fits any screen). The limits grow together, so the sizes a screen lacks are
// always the largest ones.
int LargestWindowSizeOffered(int screenWidth, int screenHeight);

// v scaled by the uniform factor.
int32_t Scale(int32_t v);

// A position scaled by the horizontal (vertical) factor, moved so that a thing
// of the given size, which itself grows by the uniform factor, keeps its
// centre where the axis factor puts it.
int32_t ScaleX(int32_t pos, int32_t size);
int32_t ScaleY(int32_t pos, int32_t size);

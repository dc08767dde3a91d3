// The picture objects of the program-wide state: card faces, backs and suit
// symbols in both picture modes, and the table background. The loaders of
// CardDeck.h fill them; the drawing routines of CardDraw.h read them.
//
// Every picture is a QImage with an alpha channel where it has transparent
// parts (suit symbols, rounded PNG cards); nothing uses a colour key.
#pragma once

#include <QImage>
#include <array>

// Faces by picture index 1..40 (1..36 used; classic bitmaps 69 by 94).
inline std::array<QImage, 41> CardFaceBmp;
inline std::array<QImage, 41> CardFacePng;
// Backs 1..10.
inline std::array<QImage, 11> CardBackBmp;
inline std::array<QImage, 11> CardBackPng;
// Suit symbols 1..4: hearts, diamonds, clubs, spades (20 by 20 and 40 by 40).
inline std::array<QImage, 5> SuitBmp;
inline std::array<QImage, 5> SuitPng;
// The table background, fitted to the table.
inline QImage BackgroundJpeg;

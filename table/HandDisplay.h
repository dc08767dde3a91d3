// The three hands on the table: the cards spread over the width of the
// seat's hand image, drawn face up or down over the table background, their
// x positions kept in HandCardX for hit tests, highlighting and card
// flights, and the card under a mouse x.
#pragma once

#include <array>
#include <cstdint>

#include "rules/Cards.h"

// x positions of card places 1..36 (place 0 unused).
using THandXList = std::array<int32_t, 37>;

// Positions of n cards (0..36) in the span X1..X2, a card every
// CardWidth + 3 pixels: centred when they fit, else overlapping from X1 so
// that the last one ends about 3 pixels before X2. Places after n become 0;
// with n = 0 the list is left as it was.
void SpreadCards(int32_t X1, int32_t X2, int n, THandXList& positions);

// Draws seat's hand (1..3) as it stands in GameState.Hands[seat] places
// 1..CardsLeft[seat]: the background under the image, then the cards left
// to right. Seat 3, and every seat while HandsRevealed is set, shows faces;
// seats 1 and 2 show faces only with showFaces, else backs. Records the
// positions in HandCardX[seat] and shows the image at once.
void DrawHandCards(Byte seat, bool showFaces);

// Puts seat's hand into display order (which also sets CardsLeft[seat]) and
// draws it.
void DrawHand(Byte seat, bool showFaces);

// The hand place 1..n of the card under x (pixels inside the seat's hand
// image): the visible strip of an overlapped card, or a card with the gap
// behind it; 0 for none.
Byte CardAtX(Byte seat, int32_t x);

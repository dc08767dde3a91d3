// Drawing cards on an image control: a face, a back, the resampled drawing
// of a PNG picture, and the inversion that marks a picked card in a hand.
//
// Classic mode (ClassicCards = 1): a 69 by 94 bitmap inside a drawn 71 by 96
// frame with open corners. The PNG modes: the picture resampled to CardWidth
// by CardHeight with a cubic spline and rounded corners, its transparency
// kept in the alpha channel.
#pragma once

#include <QImage>

#include "rules/Cards.h"

class TImageControl;

// Whether a code is the two bytes a, b.
constexpr bool IsCode(TStr2 code, char a, char b) { return code.Ch[0] == a && code.Ch[1] == b; }

// Whether a code is drawn without a face: "No", "--", "##" (an empty place)
// and the empty code ("\0\0", cut from no text).
bool NoFace(TStr2 code);

// Special codes: "##" nothing, "No" a frame with four corner dots, "--" and
// the empty code a frame without a face (classic mode only).
void DrawCard(int x, int y, TStr2 code, TImageControl& image);
void DrawCardBack(int x, int y, TImageControl& image);

// Draws picture at (x, y) in width by height: unchanged when it already has
// that size, else resampled; rounded cuts the corners (ellipses of Scale(8)).
void DrawPngScaled(int x, int y, const QImage& picture, TImageControl& image, int width, int height, bool rounded);

// The picture DrawPngScaled draws: resampled to width by height (unchanged
// when it has that size), with cut corners when rounded.
QImage ScaledPicture(const QImage& picture, int width, int height, bool rounded);

// Resamples a picture to width by height with a cubic-spline filter of
// radius 2, widened when the picture shrinks; colour and alpha are filtered
// premultiplied, so transparent parts leave no dark fringe.
QImage ResampleCubic(const QImage& picture, int width, int height);

// Inverts the visible part of card index (1-based) of the seat's hand
// image, count cards in the hand. Twice restores the picture (in classic
// mode the last card's six corner pixels end in the table green).
void HighlightCard(int seat, int index, TImageControl& image, int count);

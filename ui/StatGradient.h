// The cells of the statistics tables (the player's statistics and the
// world statistics): a vertical colour ramp from a row colour at the top to
// another at the bottom, drawn one pixel row at a time, and a text centred
// in a cell.
#pragma once

#include <QColor>
#include <QString>

#include "platform/Canvas.h"

// The colour of pixel row i (0 .. h - 1) of a ramp h rows high: each
// channel Round(from - (from - to) / (h - 1) * i), halves to even, so row 0
// has from and row h - 1 has to. A ramp one row high is from alone.
QColor StatGradientColour(const QColor& from, const QColor& to, int h, int i);

// Fills left..right-1 by top..bottom-1 with the ramp, row by row; nothing
// when bottom <= top. The canvas's brush is as it was afterwards.
void StatGradientRect(const QColor& from, const QColor& to, int left, int top, int right, int bottom,
                      TCanvas& canvas);

// Text with its top at y, its left edge at x1 + (x2 - x1 - width) / 2 cut
// toward zero.
void StatTextCentered(const QString& text, int x1, int x2, int y, TCanvas& canvas);

// A bilinear resize of pictures in 32-bit float arithmetic, kept with the
// test that checks it: the program itself never calls it.
#pragma once

#include <QImage>

// Replaces an RGB or RGB-with-alpha picture by a bilinear resample of the new
// size, with 32-bit float arithmetic throughout; the result has alpha (opaque
// for a source without). Any other kind of picture throws std::runtime_error
// "Only COLOR_RGBALPHA and COLOR_RGB formats are supported".
void ResizePngBilinear(QImage& png, int newWidth, int newHeight);

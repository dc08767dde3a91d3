// The recolouring of a picture by channel swaps: the caption picture's
// colour styles.
#pragma once

#include <QImage>
#include <cstdint>

// Recolours every pixel of an RGB picture in place by mode 1..3 and kind
// 1..8 (kind 8 greys every mode; mode 1 with kind 1 changes nothing). Alpha,
// where the picture has it, is kept.
void RecolorPng(QImage& picture, uint8_t mode, uint8_t kind);

// One pixel of RecolorPng, exposed for its tests.
QRgb RecolorPngPixel(QRgb pixel, uint8_t mode, uint8_t kind);

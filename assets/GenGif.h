// A small animated-GIF writer: a fixed palette of 252 colours (a 6 by 7 by 6
// colour cube) plus a transparent entry, LZW-compressed frames, endless loop.
#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// Frames must share one size; pixels with alpha below 128 become transparent.
QByteArray EncodeGif(const std::vector<QImage>& frames, int delayMs, bool loop = true);

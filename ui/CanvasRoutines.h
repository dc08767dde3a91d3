// Small routines the whole program draws, loads pictures and plays sounds
// with: frames, lines and a bevelled panel with exact end pixels, text
// centred, right-aligned or with a shadow, JPEG loading of pictures, the
// program's sounds, and the program's folder.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "base/Text1251.h"
#include "platform/Canvas.h"

struct TRgb;

// One-pixel outline through both corners, all four edges including every
// corner pixel, in the canvas's pen.
void DrawFrame(int x1, int y1, int x2, int y2, TCanvas& canvas);

// A line with both end pixels, in the canvas's pen.
void DrawLine(int x1, int y1, int x2, int y2, TCanvas& canvas);

// A silver panel covering x1..x2 by y1..y2: raised by a two-pixel border
// (white top and left, black bottom and right) with a sunken groove five
// pixels inside. Leaves the pen white and the brush silver.
void DrawPanel3D(int x1, int y1, int x2, int y2, TCanvas& canvas);

// Text at the top y, its left edge at x1 + (x2 - x1 - width) / 2 cut toward
// zero: a text wider than the span starts left of x1.
void DrawTextCentered(const QString& text, int x1, int x2, int y, TCanvas& canvas);

// Text ending at x.
void DrawTextRight(const QString& text, int x, int y, TCanvas& canvas);

// Text in colour over its shadow one pixel right and down, in the colour's
// channels halved (rounded halves to even). alignment 'l' writes at x1, 'c'
// centres between x1 and x2, 'r' ends at x2; any other draws nothing. The
// canvas's font keeps the colour.
void DrawTextShadow(const QString& text, int x1, int x2, int y, TCanvas& canvas, const QColor& color,
                    char alignment);

// One of the program's colours (TRgb, base/State.h) as Qt's.
QColor ToQColor(const TRgb& c);

// Loads the JPEG resource name of a module (ProgramResources or a loaded
// picture library) into picture. False, the picture unchanged, when the
// resource is missing or no JPEG.
bool LoadJpegResource(const QString& module, const QString& name, QImage& picture);

// Plays the program's sound resource name (ProgramResources, "sounds/<name>
// .wav") when soundOn; synchronously (returns when it has ended) or not (a
// new sound replaces it). Off, missing or without an audio device: nothing.
void PlaySoundResource(const QString& name, bool synchronous, bool soundOn);

// "WOpenFo", which every command that opens a window or a web page plays
// first, when sounds are on (SoundOn).
void PlayOpenSound();

// The folder of the program file with a trailing '/'; also stored in ExeDir.
UText GetExeDir();

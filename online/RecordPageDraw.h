// Drawing the record pages' items (online/RecordPages.h) on a picture, and
// the pieces the online forms share: the title, the red bar under it, the
// picture controls and the small picture buttons.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

#include "online/RecordPages.h"

class QFrame;
class QLabel;
class QWidget;
class TCanvas;
class TImageControl;

// A plain-text label at place, its text centred along the top in colour.
QLabel* MakeTitleLabel(QWidget* parent, const char* name, const QRect& place, const QColor& colour);
// The red bar under a form's title.
QFrame* MakeRedBar(QWidget* parent, const QRect& place);
// A picture control at place.
TImageControl* MakeImage(QWidget* parent, const char* name, const QRect& place);

// Each item on the canvas: a text in the canvas's font (bold, the font's
// height as the design height), stepped down where it does not fit its
// place, with a clear brush; a flag or a sex icon at its corner. The texts
// of a list (asList) are drawn as one group: in one family that has the
// letters of them all and in one size, the largest in which each fits its
// place (a text too long to read in it cut).
void DrawPageItems(TCanvas& canvas, const std::vector<TPageItem>& items, bool asList = false);

// The whole picture in the colour of button faces, the PNG name on it at
// 0,0, or at 1,1 when pressed; PaintImageButton leaves the showing to the
// caller, who may draw more on it first.
void PaintImageButton(TImageControl& image, const QString& name, bool pressed);
void DrawImageButton(TImageControl& image, const QString& name, bool pressed);

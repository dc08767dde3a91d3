// Small drawing helpers shared by the table's routines: the table background
// under an image and pictures drawn stretched, with the program's pictures
// and colours (TablePictures.h).
#pragma once

#include <QRect>

#include "table/TablePictures.h"

class TImageControl;

// Fills the image with the window colour and draws the table background
// picture (when one is chosen) at minus the image's left and top, so the
// image shows what lies under it. Only the part inside clip (image pixels)
// changes; a null clip means the whole image.
void PaintTableBackground(TImageControl& image, const QRect& clip = QRect());

// The picture scaled smoothly to dest (its own size: drawn as it is),
// blended over what is there.
void DrawStretched(TImageControl& image, const QRect& dest, const QImage& picture);

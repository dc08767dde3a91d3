// Small drawing helpers shared by the table's routines: the program's PNG
// pictures by name, the table background under an image, pictures drawn
// stretched, and the colours the table speaks of.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class TImageControl;

// A PNG picture of the program's resources (ProgramResources); a null
// picture when there is none. Read once per module and name.
const QImage& TablePicture(const QString& name);

// Fills the image with the window colour and draws the table background
// picture (when one is chosen) at minus the image's left and top, so the
// image shows what lies under it. Only the part inside clip (image pixels)
// changes; a null clip means the whole image.
void PaintTableBackground(TImageControl& image, const QRect& clip = QRect());

// The picture scaled smoothly to dest (its own size: drawn as it is),
// blended over what is there.
void DrawStretched(TImageControl& image, const QRect& dest, const QImage& picture);

// Colours by name, as the table's texts and lines use them.
inline const QColor ClMaroon(128, 0, 0), ClNavy(0, 0, 128), ClGreen(0, 128, 0), ClOlive(128, 128, 0),
    ClTeal(0, 128, 128), ClPurple(128, 0, 128), ClRed(255, 0, 0), ClBlue(0, 0, 255), ClYellow(255, 255, 0),
    ClWhite(255, 255, 255), ClBlack(0, 0, 0), ClBrown(128, 64, 0), ClSilver(192, 192, 192);

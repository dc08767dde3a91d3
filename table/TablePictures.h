// The program's PNG pictures by name and the colours the table speaks of:
// what the main window itself needs of the table's drawing.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// A PNG picture of the program's resources (ProgramResources); a null
// picture when there is none. Read once per module and name.
const QImage& TablePicture(const QString& name);

// Starts decoding the named pictures beside the window, for TablePicture to
// take when it first reads them (platform/PreparedPictures.h).
void PrepareTablePictures(const QStringList& names);

// Colours by name, as the table's texts and lines use them.
inline const QColor ClMaroon(128, 0, 0), ClNavy(0, 0, 128), ClGreen(0, 128, 0), ClOlive(128, 128, 0),
    ClTeal(0, 128, 128), ClPurple(128, 0, 128), ClRed(255, 0, 0), ClBlue(0, 0, 255), ClYellow(255, 255, 0),
    ClWhite(255, 255, 255), ClBlack(0, 0, 0), ClBrown(128, 64, 0), ClSilver(192, 192, 192);

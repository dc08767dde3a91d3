// Today's calendar pictures, drawn from the calendar library: the date with
// its sign of the zodiac, the animal of the year, and today's holidays, each
// 60 by 100 with its hint. What they show is worked out without a window
// (base/Calendar.h); this draws it. The library is registered for one build
// and released at its end.
#pragma once

#include <QString>

#include "base/State.h"
#include "table/TableDecor.h"

class TCanvas;

// Writes text with its left edge at x1 + Trunc((x2 - x1 - its width) / 2)
// and its top at y, in the canvas's font and brush.
void TextOutCentered(const QString& text, int x1, int x2, int y, TCanvas& canvas);

// The calendar's BuildCalendarPictures: picture 1 the date in fontName (the
// day at dayFontSize, the month at monthFontSize points, 0 for 12 and 8), red
// on Sundays; picture 2 the year's animal; pictures 3.. today's holidays;
// count 2 + the holidays. Each is drawn over what its picture holds (the
// menu hands them in transparent).
// False, pictures and count untouched, when the library cannot be found.
bool BuildCalendarFromLibrary(const QString& fontName, int dayFontSize, int monthFontSize, Byte& count,
                              TInfoCal& pictures, Byte lang);

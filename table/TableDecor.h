// The fixed decorations of the main window and of two dialogs: the menu
// screen's title picture and club banner, the two calendar pictures beside
// the menu, the six corner icons, the "Please, wait..." banner over the
// table, the scroll behind the club top ten and the end of a game; and the
// counters of the game-information form.
//
// Pictures that lie on the table are drawn over the background: the image is
// first filled with the part of the table background under it, then the
// picture goes on top, so its transparent parts show the table.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <functional>

#include "base/Calendar.h"
#include "base/State.h"
#include "base/Text1251.h"

class TImageControl;

// The calendar pictures of today, each 60 by 100 with its hint: place 1 the
// date with its sign of the zodiac, place 2 the animal of the year, places
// 3..8 today's holidays. The menu shows them scaled with the window over the
// table under their places.
struct TInfoCal {
  std::array<QImage, 9> TB;
  std::array<UText, 9> Hint;
};
inline TInfoCal InfoCal;

// Draws today's calendar pictures into the given pictures (60 by 100,
// transparent) and sets count (2..8); false, drawing nothing and
// count untouched, when the calendar library is missing. The calendar
// installs it; without one the menu shows no calendar.
inline std::function<bool(const QString& fontName, int dayFontSize, int monthFontSize, Byte& count,
                          TInfoCal& pictures, Byte language)>
    BuildCalendarPictures;

// The whole image in the dialog face colour with the scroll picture at 0,0.
void DrawScrollBackground(TImageControl& image);

// The menu's title picture of the current language, recoloured by
// CaptionStyle, into ImCaption.
void DrawCaptionImage();

// Starts decoding, beside the window, the pictures of the menu drawn here:
// the title and banner pictures of the current language and the corner
// icons.
void PrepareMenuPictures();

// The club banner, or with network the network-game banner, into ImElite.
void DrawEliteBanner(bool network);

// A click on the caption: the next of the seven caption colours (after the
// seventh the first), both the caption and the banner drawn in it.
void NextCaptionStyle();

// Places and fills the two calendar pictures and starts their timer; false
// (both hidden, the timer stopped) when no calendar can be built.
bool ShowCalendar();

// The date of the calendar pictures on the screen (set by ShowCalendar when
// it built them): the calendar timer builds them again once the date moves on.
inline TCalDate CalendarShownDate;

// ImCalR shows calendar picture CalendarIndex; the index steps on, back to 2
// after CalendarCount.
void ShowNextCalendarPicture();

// The "Please, wait..." banner over the middle of the table (it borrows
// ImageStol), or with on false its removal.
void ShowTableBanner(bool on);

// The six corner icons of the menu screen with their hints and cursors.
void ShowSideIcons();

// The seven counters of the game-information form.
void FormatStatRow(int32_t dealNumber, int32_t cycleLength, int32_t scoreBefore, int32_t score, double rating,
                   TCount& row);

// The picture of a table decoration recoloured by CaptionStyle (1: as it is).
QImage CaptionStylePicture(const QString& name);

// The settings file Morvastel.ini in the program folder: 31 lines of code
// page 1251 text under nine fixed headers, read once at start and written
// back at the end of start-up, after the like vote and at exit.
//
// The reader takes values line by line as a chain: the first line that
// fails its test ends the reading, and every value taken before it stays.
// Whatever the program writes passes: a port, font name or last name that
// is empty is written as its default, a family name of one letter is read
// back, and an empty port line (as earlier versions wrote it) is the
// default port. A font family's name with characters the code page lacks
// is written with each of them as "&#x" + hexadecimal + ";" and read back
// whole.
#pragma once

#include <array>
#include <optional>

#include "base/Text1251.h"

inline constexpr int SettingsLineCount = 31;

// The settings lines, 1-based (place 0 unused).
using TSettingsLines = std::array<AnsiText, SettingsLineCount + 1>;

// Sets every option to its default, reads ExeDir + SettingsFileName over
// them, then takes the records and statistics servers the player names in
// the service addresses (UseServerAddresses) and, when the whole file was
// read and a records server is known, the site page's records and
// statistics server addresses and the TopTenOn and ChatOn switches, as
// soon as the page is there (TakeSitePage). A file that cannot be read
// whole (one that cannot be opened, fewer than 31 lines, a flags line of
// fewer than 8 characters, a line where a value should be, a value the
// options do not offer) is set aside as ".bad" (".bad2", ...) before the
// file written next could replace it, and said; what could be read of it
// is kept. Only the very file judged goes aside, as a copy of its own (the
// file stays in its place until the save replaces it, and nothing written
// into it meanwhile changes the copy): a good file another copy saved
// meanwhile stays. A folder, a FIFO or the like in its place is left
// alone, and the next save says it cannot save.
void LoadOptions();

// The site page, asked once at start beside the window: its text, or
// nothing when it could not be fetched (or no site is named). What LoadOptions
// takes of it is taken when both the page and the settings are there,
// whichever comes last; until then the online top ten and chat stay off.
void TakeSitePage(const std::optional<UText>& text);
// A start that asks the site page anew: what came before is forgotten.
void ForgetSitePage();

// Deletes the temporary song file; then, unless the start-up check found a
// players file missing, damaged or malformed, writes the settings file
// (atomically: a failed write leaves the old file whole and shows
// "Cann`t save options!", once until a save works again).
void SaveOptions();

// The 31 lines SaveOptions writes for the options as they stand.
TSettingsLines SettingsFileLines();

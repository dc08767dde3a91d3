// The players files (Morvastel.clb for local play, Morvastel.net for network
// play): five player slots, the club top ten, a marker line and a line of
// check sums, 17 fixed-width lines of code page 1251 text. Here are the
// start-up checks, the password coding, the check sums and the two writers.
//
// Every rewrite replaces the whole file atomically, so a crash or a full disk
// leaves the previous file whole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/State.h"
#include "base/Text1251.h"

inline constexpr int PlayersFileLineCount = 17;
inline constexpr size_t PlayerLineLength = 80;   // lines 1..5
inline constexpr size_t TopTenLineLength = 26;   // lines 6..15
inline constexpr size_t MarkerLineLength = 28;   // lines 16 and 17
inline constexpr size_t ChecksumSpan = 5 * PlayerLineLength + 10 * TopTenLineLength + MarkerLineLength;  // 688

// An empty player slot: 37 "#", a blank, 21 "#", a blank, 20 "#".
inline const AnsiText EmptySlotLine =
    AnsiText(37, '#') + " " + AnsiText(21, '#') + " " + AnsiText(20, '#');

// Added to each password character's code to give three decimal digits.
// The shipped files and every peer's files are coded with it.
inline constexpr int PasswordCodeOffset = 357;

// The lines of a players file (1-based: place 0 unused, places 1..17).
using TPlayersLines = std::array<AnsiText, PlayersFileLineCount + 1>;

// The 17 lines of the file at path, or nothing when it cannot be read or
// does not hold exactly 17 lines of the required lengths.
std::optional<TPlayersLines> ReadPlayersFile(const std::string& path);

// True when the lines are exactly 17 of the lengths 80 (1..5), 26 (6..15)
// and 28 (16, 17).
bool PlayersFileLayoutOk(const std::vector<AnsiText>& lines);

// The start-up layout check of the club players file, run once right after
// the settings were read. An existing file of the wrong layout sets
// PlayersFileBadLayout; a right one whose line 17 begins with "1" switches
// the language to Russian. A missing file is left to CheckPlayersFile.
void CheckClubFileLayout(const std::string& path);

// Sum of all bytes, of those at even positions and of those at positions
// divisible by three, over lines 1..16 joined (688 bytes).
std::array<int32_t, 3> PlayersFileSums(const TPlayersLines& lines);

// Writes the three sums into columns 11..28 of line 17, six digits each.
void StampChecksum(TPlayersLines& lines);

// True when the lines' sums agree with line 17 and line 16 carries the
// program's marker; PlayersFileValid reads the file first (layout included).
bool PlayersLinesValid(const TPlayersLines& lines);
bool PlayersFileValid(const std::string& path);

// The start-up check of one players file (ExeDir + file name). A missing or
// damaged file shows its message, closes the main window and gives false.
// A passing file sets FileLabel; a read-only one sets its bad-attribute flag
// (PlayersFileBadAttr for the club file, NetPlayersFileBadAttr for the
// network file) and shows a warning, and the start-up goes on.
bool CheckPlayersFile(const std::string& path);

// The bad-attribute flag of the players file at path (chosen by file name).
Flag& BadAttrFlagFor(const std::string& path);
// The warning that the players file at path is marked not to be rewritten.
void ReportMarkedReadOnly(const std::string& path);

// Password coding: five characters (padded with blanks, cut after five),
// each written as its code plus PasswordCodeOffset in three digits.
AnsiText EncodePassword(std::string_view password);
// The password of slot 1..5; empty when the file, the slot or its digits
// cannot be read (an empty result matches no typed password).
AnsiText DecodePassword(Byte slot, const std::string& path);
AnsiText DecodePasswordCode(std::string_view code15);

// A player line of 80 columns: name (20), rating (10, FormatReal6), deals (7),
// blank, cycle score (6), coded password (15), blank, conventions text (20).
// Numbers too wide for their column are limited to the widest that fits;
// name, code and conventions are blank-filled or cut to their columns.
AnsiText MakePlayerLine(std::string_view name, double rating, int32_t deals, int32_t score,
                        std::string_view passwordCode, std::string_view convText);

// Removes the line of the player who (his name and password code, as in
// his line) who stood in slot 1..5 when the caller read the file: the lines
// below move up, line 5 becomes empty. Another copy of the program sharing
// the file may have moved him since: his line goes wherever he stands now
// (PlayerSlotNow); nothing when he is no longer among the five. Slot 6 (a
// new player) does nothing. True when the file was rewritten.
bool DeletePlayer(const std::string& path, Byte slot, const AnsiText& who);

// Stores a player line, in the slot its rating earns (best rating first);
// the former fifth line leaves the file. When CycleComplete is set the
// line's cycle score first goes into the club top ten (setting ClubPlace and
// CycleScore) and the stored line's score becomes 0. Returns the slot 1..5
// where the line now stands, 0 when the file was not changed.
Byte SavePlayer(const AnsiText& line, const std::string& path);

// A player's line stored anew in place of his old one (DeletePlayer of slot,
// then SavePlayer of line) as one replacement of the file: a crash leaves
// the old file or the new one, never a file without the player. The file
// comes out byte for byte as the two writers would leave it. Returns the
// slot 1..5 where the line now stands, 0 when the file was not changed.
// The slot is where the player stood when the caller read the file; was is
// his line then (empty: the player of line, same name and password code).
// Another copy of the program sharing the file may have moved him since: the
// line that goes is his wherever he stands now (PlayerSlotNow), none when he
// has left the five. DeletePlayer and ReplacePlayer re-read the file under
// TUpdateLock, so no copy's change to it is lost; when another copy holds
// that lock too long they change nothing and say the file could not be
// written.
Byte ReplacePlayer(const std::string& path, Byte slot, const AnsiText& line, const AnsiText& was = {});

// The slot 1..5 where the player of who (his name and password code) stands
// in lines: slot itself when he is there, else the first that holds him, 0
// when none does. Slots outside 1..5 are given back as they are.
Byte PlayerSlotNow(const TPlayersLines& lines, Byte slot, const AnsiText& who);

// What the writers do to the lines, on lines in memory (no check sums).
// RemovePlayerLine: slot 1..5 leaves, the lines below move up and line 5
// becomes empty; any other slot leaves the lines as they are.
// PlacePlayerLine: SavePlayer's change; returns the slot the line took.
void RemovePlayerLine(TPlayersLines& lines, Byte slot);
Byte PlacePlayerLine(TPlayersLines& lines, const AnsiText& line);

// The tolerant number reader of the rating fields: blanks, "-" and digits
// are passed over, the first other character counts as the decimal point.
// Empty text, or text that is then no number, gives def.
double StrToFloatLoose(std::string_view text, double def);

// The lines of a new players file: five empty slots, an empty top ten, the
// marker line, the given language mark and label, and fresh sums. The
// shipped files are made with it.
TPlayersLines MakeNewPlayersFile(char langMark, std::string_view label);

// The file's lines joined with CR LF, as written to disk.
std::string PlayersFileText(const TPlayersLines& lines);

// The history of finished series: numbered files Morvastel_I0001.hst to
// Morvastel_I9999.hst in the folder "History" of the program folder. Each
// result line of 75 characters closes with three check sums of its first 60;
// a "$" line and a totals line close the file. A file whose sums disagree
// with its totals counts as absent.
//
// A file that fails its check is never overwritten: it is set aside under
// another name and a new file is started at its number.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

#include "base/Text1251.h"

// One player's row of a finished series.
struct HisStr {
  AnsiText HName;     // the player (network play: the three names joined by "/")
  int32_t HKon = 0;   // deals of the series
  int32_t HRes = 0;   // result of the series
  double HRei = 0;    // rating after the series
};

inline constexpr int HistoryMaxFiles = 9999;
inline constexpr int HistoryMaxLines = 840;   // a file is extended while it holds fewer
inline constexpr size_t HistoryLineLength = 75;
inline constexpr size_t HistoryTotalsLength = 30;

inline UText HistoryDir;   // ExeDir + "History"
inline UText HistoryStem;  // HistoryDir + "/Morvastel_I"

// The local time a history line is stamped with; tests fix it.
inline std::function<std::tm()> HistoryClock;

void SetHistoryPaths();

// Path of history file number (1..9999): HistoryStem + 4 digits + ".hst".
UText HistoryFileName(int32_t number);

// Sum A (all bytes), E (even positions) and T (positions divisible by 3) of
// characters 1..60, each as five digits: 15 characters.
AnsiText LineChecksum(std::string_view line);

struct THistoryFile {
  bool Valid = false;
  int32_t Lines = 0;             // result lines
  UText FileDate;                // last change, "dd.mm.yyyy"
  std::vector<AnsiText> Result;  // the result lines (filled for a valid file)
};

// Reads and tests history file number; a missing or unreadable file is not
// valid.
THistoryFile ReadHistoryFile(int32_t number);

// The time and date fields of a result line from the texts the clock gives
// (" 9:05:33" gives " 9:05"; "1.2.2018" gives "  1.2.2018").
AnsiText HistoryTimeField(std::string_view timeText);
AnsiText HistoryDateField(std::string_view dateText);

// ---- The history dialog ------------------------------------------------------
// Its state, kept from one showing to the next.
inline bool HistoryRefresh = false;  // reload list and grid at the next showing
inline uint8_t HistoryKind = 1;      // the kind of history asked for; the main window sets 1
inline int32_t HistoryGridRow = 1;   // the grid row selected (1 = the first result line)
inline int32_t HistoryFileNo = 0;    // the file shown; 0 none chosen yet (the last), -1 no valid file
inline bool HistoryNet = false;      // the set of files shown; false the local one

// One item of the dialog's list: a valid file and its text
// ("File I0001 12.02.2018" in English).
struct THistoryListItem {
  int32_t Number = 0;
  UText Text;
};

struct THistoryListing {
  // Files 1, 2, ... up to the first number that is missing or invalid: a
  // valid file behind such a gap is not listed.
  std::vector<THistoryListItem> Items;
  // The file to show: fileNo when it is listed, else the last listed; -1
  // when nothing is listed.
  int32_t FileNo = -1;
  // Width of the list and of its "Ok" button, by the number of the file shown.
  int Width = 180;
};

// What the dialog's list shows, with fileNo the file shown before (0 none),
// from the files under the paths SetHistoryPaths set.
THistoryListing ListHistory(int32_t fileNo);

// "File " + "I" + the number in four digits + " " + the date.
UText HistoryItemText(int32_t number, const UText& date);

// 180 pixels while the file shown is number 16 or lower, 193 above.
int HistoryListWidth(int32_t fileNo);

// The six cells of a result line: time 1-5, date 6-15, player 16-35, deals
// 36-38, result 39-44, rating 45-50, as they stand (blanks kept); a short
// line gives what it has.
std::array<UText, 6> HistoryGridCells(std::string_view line);

// Appends count (1..4) rows, rows[1..count], stamped with the current time,
// to the first history file that is not valid and full. A damaged file
// there is set aside (".bad") and said ("The incorrect file" and its path);
// a folder, a FIFO or the like in its place is left alone. Shows
// "Cann`t save history!" when nothing could be written.
void AppendHistory(int count, const std::array<HisStr, 5>& rows);

/*
 * Reads, checks, lists and appends numbered history files whose lines each end in three sums of
 * their first 60 characters. ReadHistoryFile adds up every line's sums through the "$" line and
 * compares them with the totals line after it. AppendHistory finds the first number that is not a
 * valid, full file and carries that file's result lines over with fresh sums. It then adds the
 * stamped new rows, a "$" line and new totals, and writes the file under a lock. AppendHistory
 * calls SetHistoryPaths itself; ListHistory relies on the paths already being set.
 */
#include "files/HistoryFiles.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/FileIO.h"
#include "base/NumText.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "files/SaveFailures.h"

namespace {

namespace fs = std::filesystem;

struct TSums {
  int64_t A = 0, E = 0, T = 0;
};

TSums SumsOf(std::string_view line) {
  TSums s;
  // Positions are 1-based and stop at 60 or the line's end, so "ab" gives A=195, E=98, T=0.
  for (size_t pos = 1; pos <= 60 && pos <= line.size(); ++pos) {
    const int64_t b = static_cast<unsigned char>(line[pos - 1]);
    s.A += b;
    if (pos % 2 == 0) s.E += b;
    if (pos % 3 == 0) s.T += b;
  }
  return s;
}

std::optional<int64_t> Digits(std::string_view s) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Accepts only a whole run of digits: an empty field, "12a", "-5" or an overflow all give
  // nullopt.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || s[0] == '-') return std::nullopt;
  return v;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

UText DateText(const std::tm& tm) {
  char buf[32];
  std::strftime(buf, sizeof buf, "%d.%m.%Y", &tm);
  return buf;
}

UText FileDateText(const UText& path) {
  std::error_code ec;
  const auto when = fs::last_write_time(path, ec);
  if (ec) return {};
  const auto sys = std::chrono::file_clock::to_sys(when);
  const std::time_t t = std::chrono::system_clock::to_time_t(sys);
  std::tm tm{};
  localtime_r(&t, &tm);
  return DateText(tm);
}

// The "$" line: "$", the program's marker byte, "x", 57 "#", its sums.
AnsiText DollarLine() {
  // This is 1+1+1+57 = 60 characters, so the sums cover the whole head and the line comes to 75.
  const AnsiText head = AnsiText("$") + static_cast<char>(GameId + 100) + "x" + AnsiText(57, '#');
  return head + LineChecksum(head);
}

// Names may come from network peers: no control character reaches a line.
AnsiText NameField(const AnsiText& name) {
  AnsiText out;
  for (const char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  // Pads with blanks or cuts, always to 20 characters.
  out.resize(20, ' ');
  return out;
}

}  // namespace

void SetHistoryPaths() {
  HistoryDir = ExeDir + "History";
  // Drops the last four characters of the club file name.
  HistoryStem = HistoryDir + "/" + ClubFileName.substr(0, ClubFileName.size() - 4) + "_I";
}

UText HistoryFileName(int32_t number) { return HistoryStem + IntToStrPad(number, 4, '0') + ".hst"; }

AnsiText LineChecksum(std::string_view line) {
  const TSums s = SumsOf(line);
  // Each sum is at most 60*255 = 15300, so five digits always hold it.
  return IntToStrPad(static_cast<int32_t>(s.A), 5, '0') + IntToStrPad(static_cast<int32_t>(s.E), 5, '0') +
         IntToStrPad(static_cast<int32_t>(s.T), 5, '0');
}

THistoryFile ReadHistoryFile(int32_t number) {
  THistoryFile f;
  const UText path = HistoryFileName(number);
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return f;
  f.FileDate = FileDateText(path);
  const auto lines = SplitLines(*bytes);
  TSums total;
  size_t i = 0;
  for (;; ++i) {
    // A short line, or running out of lines before a "$" line, leaves the file invalid.
    if (i >= lines.size() || lines[i].size() < HistoryLineLength) return f;
    const TSums s = SumsOf(lines[i]);
    total.A += s.A, total.E += s.E, total.T += s.T;
    // The "$" line's own sums count in the total, but the line is not a result line.
    if (lines[i][0] == '$') break;
    ++f.Lines;
  }
  ++i;
  if (i >= lines.size() || lines[i].size() < HistoryTotalsLength) return f;
  const std::string_view totals = lines[i];
  // Each ten-character field must parse as digits and match; a field that fails to parse never
  // matches.
  f.Valid = Digits(totals.substr(0, 10)) == total.A && Digits(totals.substr(10, 10)) == total.E &&
            Digits(totals.substr(20, 10)) == total.T;
  if (f.Valid) f.Result.assign(lines.begin(), lines.begin() + f.Lines);
  return f;
}

AnsiText HistoryTimeField(std::string_view timeText) {
  // The clock gives an unpadded hour, so "9:05:33" gets one leading blank and, cut to five,
  // becomes " 9:05".
  size_t lead = timeText.size() >= 2 && timeText[1] == ':' ? 1 : 0;
  const size_t length = timeText.size() + lead;
  if (length == 3) lead += 2;
  else if (length == 4) lead += 1;
  AnsiText t(lead, ' ');
  t.append(timeText);
  if (t.size() >= 6) t.resize(5);
  return t;
}

AnsiText HistoryDateField(std::string_view dateText) {
  AnsiText d(dateText);
  // Right-aligns to ten, so "1.2.2018" gets two leading blanks.
  if (d.size() >= 5 && d.size() <= 9) d.insert(0, 10 - d.size(), ' ');
  if (d.size() > 10) d.resize(10);
  return d;
}

namespace {

// AppendHistory's work on the files; false when nothing could be written.
// setAside names a damaged file moved out of the way.
bool AddHistoryRows(int count, const std::array<HisStr, 5>& rows, UText& setAside) {
  int target = 0;
  std::vector<AnsiText> buffer;
  // Stops at the first number not holding a valid, full file; target stays 0 only when all 9999
  // are full.
  for (int number = 1; number <= HistoryMaxFiles && target == 0; ++number) {
    THistoryFile f = ReadHistoryFile(number);
    if (f.Valid && f.Lines >= HistoryMaxLines) continue;
    target = number;
    if (f.Valid) {
      // Only the result lines go on, each with its sums made afresh from
      // its text: sums edited by hand cannot spoil the new totals.
      for (const AnsiText& line : f.Result) buffer.push_back(line.substr(0, 60) + LineChecksum(line));
    } else {
      // A damaged file goes aside; anything but a file in its place (a
      // folder, a FIFO) is left alone, and nothing is saved.
      const UText path = HistoryFileName(number);
      std::error_code ec;
      if (fs::exists(path, ec)) {
        // If the damaged file cannot be moved, nothing is written.
        if (!SetFileAside(path)) return false;
        setAside = path;
      }
    }
  }
  if (target == 0) return false;  // every number holds a full file

  // A set HistoryClock replaces the real local time.
  const std::tm now = HistoryClock ? HistoryClock() : LocalNow();
  char timeBuf[16];
  std::snprintf(timeBuf, sizeof timeBuf, "%d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  const AnsiText stamp = HistoryTimeField(timeBuf) + HistoryDateField(DateText(now));
  for (int r = 1; r <= count; ++r) {
    // Rows start at index 1, and the caller's limit of 4 keeps the index inside the array.
    const HisStr& row = rows[static_cast<size_t>(r)];
    const AnsiText line = stamp + NameField(row.HName) + IntToStrFit(row.HKon, 3, ' ') +
                          IntToStrFit(row.HRes, 6, ' ') + FormatReal2(row.HRei) + AnsiText(10, '#');
    buffer.push_back(line + LineChecksum(line));
  }
  buffer.push_back(DollarLine());

  TSums total;
  for (const AnsiText& line : buffer) {
    // Totals are read back from each line's last 15 characters, so carried lines and new lines are
    // summed the same way; a field that does not parse counts as zero.
    const std::string_view sums = std::string_view(line).substr(60, 15);
    total.A += Digits(sums.substr(0, 5)).value_or(0);
    total.E += Digits(sums.substr(5, 5)).value_or(0);
    total.T += Digits(sums.substr(10, 5)).value_or(0);
  }
  // Three ten-digit fields give the 30 characters ReadHistoryFile requires.
  buffer.push_back(IntToStrPad(static_cast<int32_t>(total.A), 10, '0') +
                   IntToStrPad(static_cast<int32_t>(total.E), 10, '0') +
                   IntToStrPad(static_cast<int32_t>(total.T), 10, '0'));

  return WriteFileAtomic(HistoryFileName(target), JoinLinesCrLf(buffer));
}

}  // namespace

void AppendHistory(int count, const std::array<HisStr, 5>& rows) {
  if (count < 1) return;
  // Only slots 1..4 of rows exist.
  if (count > 4) count = 4;
  SetHistoryPaths();
  bool saved = false;
  UText setAside;
  {
    // Two copies of the program finishing a series at once each add their
    // rows: the files are read and written with no other copy writing. The
    // lock is let go before any message waits for the player.
    std::error_code made;
    fs::create_directory(HistoryDir, made);
    // Every file number shares the lock on file 1's path; if the lock times out, nothing is saved.
    const TUpdateLock lock(HistoryFileName(1));
    saved = !lock.TimedOut() && AddHistoryRows(count, rows, setAside);
  }
  // These messages run after the lock's scope has ended.
  if (!setAside.empty()) TellSetAside(setAside);
  if (!saved) ShowMessageBox(TMsgIcon::Error, LangText(TxtCannotSaveHistory));
}

UText HistoryItemText(int32_t number, const UText& date) {
  return LangText(TxtHistoryFileItem) + "I" + IntToStrPad(number, 4, '0') + " " + date;
}

int HistoryListWidth(int32_t fileNo) { return fileNo > 16 ? 193 : 180; }

THistoryListing ListHistory(int32_t fileNo) {
  THistoryListing listing;
  for (int32_t number = 1; number <= HistoryMaxFiles; ++number) {
    const THistoryFile f = ReadHistoryFile(number);
    // The first invalid or missing number ends the list, hiding any valid files after it.
    if (!f.Valid) break;
    listing.Items.push_back({number, HistoryItemText(number, f.FileDate)});
  }
  if (!listing.Items.empty()) {
    const int32_t last = listing.Items.back().Number;
    // With fileNo 0, a negative value or a number past the last listed file, the last one is
    // shown; an empty list keeps -1 and width 180.
    listing.FileNo = fileNo <= 0 || fileNo > last ? last : fileNo;
  }
  listing.Width = HistoryListWidth(listing.FileNo);
  return listing;
}

std::array<UText, 6> HistoryGridCells(std::string_view line) {
  // Starts are zero-based; substr clips a short line, and cells past its end stay empty.
  static constexpr size_t kStart[6] = {0, 5, 15, 35, 38, 44};
  static constexpr size_t kWidth[6] = {5, 10, 20, 3, 6, 6};
  std::array<UText, 6> cells;
  for (size_t c = 0; c < 6; ++c)
    if (kStart[c] < line.size()) cells[c] = AnsiToUtf8(line.substr(kStart[c], kWidth[c]));
  return cells;
}

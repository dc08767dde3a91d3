#include "files/PlayersFile.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "base/FileIO.h"
#include "base/NumText.h"
#include "base/UiHooks.h"
#include "base/Words.h"

namespace {

// Marks the program's own players files in line 16, column 1.
char MarkerByte() { return static_cast<char>(GameId + 100); }

// A whole number in a fixed field, leading and trailing blanks allowed.
std::optional<int32_t> FieldNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty()) return std::nullopt;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return v;
}

UText QuotedPath(const std::string& path) { return " \"" + path + "\"!"; }

void ReportDamaged(const std::string& path) {
  ShowMessageBox(TMsgIcon::Error, LangText(TxtIncorrectFile) + QuotedPath(path));
}

// Read-only is what marks a file as not to be rewritten here; the mode bits
// are asked rather than access(), which says yes to root for any file.
bool MarkedReadOnly(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

// What an update of the file came to. Its message is shown only once the
// update's lock is let go, so no other copy waits while the player reads it.
enum class TRewrite { Done, Damaged, Unwritten, MarkedReadOnly };

// Rewrites the whole file unless it is marked not to be rewritten. A failed
// write leaves the old file whole.
TRewrite RewritePlayersFile(const std::string& path, TPlayersLines& lines) {
  StampChecksum(lines);
  if (BadAttrFlagFor(path)) return TRewrite::MarkedReadOnly;
  return WriteFileAtomic(path, PlayersFileText(lines)) ? TRewrite::Done : TRewrite::Unwritten;
}

// Shows what went wrong, if anything; true when the file was rewritten.
bool ReportRewrite(const std::string& path, TRewrite outcome) {
  if (outcome == TRewrite::Damaged) ReportDamaged(path);
  if (outcome == TRewrite::Unwritten) ShowMessageBox(TMsgIcon::Error, LangText(TxtDiskWriteError));
  return outcome == TRewrite::Done;
}

// The line as it may stand in the file: 80 columns, no control characters
// (a line break inside would break every line below it).
AnsiText FitPlayerLine(const AnsiText& line) {
  AnsiText out = line.substr(0, PlayerLineLength);
  out.resize(PlayerLineLength, ' ');
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

AnsiText FitText(std::string_view text, size_t width) {
  AnsiText out(text.substr(0, width));
  out.resize(width, ' ');
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

double SlotRating(const AnsiText& line) {
  if (line[20] == '#') return 0;
  return StrToFloatLoose(std::string_view(line).substr(20, 10), 0);
}

}  // namespace

bool PlayersFileLayoutOk(const std::vector<AnsiText>& lines) {
  if (lines.size() != PlayersFileLineCount) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t want = i < 5 ? PlayerLineLength : i < 15 ? TopTenLineLength : MarkerLineLength;
    if (lines[i].size() != want) return false;
  }
  return true;
}

std::optional<TPlayersLines> ReadPlayersFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  const auto lines = SplitLines(*bytes);
  if (!PlayersFileLayoutOk(lines)) return std::nullopt;
  TPlayersLines out;
  for (int i = 1; i <= PlayersFileLineCount; ++i) out[i] = lines[i - 1];
  return out;
}

void CheckClubFileLayout(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return;
  PlayersFileBadLayout = 0;
  const auto lines = SplitLines(*bytes);
  if (!PlayersFileLayoutOk(lines)) {
    PlayersFileBadLayout = 1;
    return;
  }
  if (lines[16][0] == '1') LangIndex = 1;
}

std::array<int32_t, 3> PlayersFileSums(const TPlayersLines& lines) {
  std::array<int32_t, 3> sums{};
  size_t pos = 0;  // 1-based position of the byte in lines 1..16 joined
  for (int i = 1; i <= 16; ++i) {
    for (const char c : lines[i]) {
      if (++pos > ChecksumSpan) return sums;
      const int32_t b = static_cast<unsigned char>(c);
      sums[0] += b;
      if (pos % 2 == 0) sums[1] += b;
      if (pos % 3 == 0) sums[2] += b;
    }
  }
  return sums;
}

void StampChecksum(TPlayersLines& lines) {
  const auto sums = PlayersFileSums(lines);
  AnsiText& last = lines[17];
  last.resize(MarkerLineLength, '#');
  last.replace(10, 18, IntToStrFit(sums[0], 6, '0') + IntToStrFit(sums[1], 6, '0') + IntToStrFit(sums[2], 6, '0'));
}

std::string PlayersFileText(const TPlayersLines& lines) {
  return JoinLinesCrLf(std::vector<AnsiText>(lines.begin() + 1, lines.end()));
}

Flag& BadAttrFlagFor(const std::string& path) {
  return std::filesystem::path(path).filename() == NetPlayersFileName ? NetPlayersFileBadAttr
                                                                       : PlayersFileBadAttr;
}

bool PlayersLinesValid(const TPlayersLines& lines) {
  const auto sums = PlayersFileSums(lines);
  const std::string_view last = lines[17];
  for (int k = 0; k < 3; ++k) {
    const auto stored = FieldNumber(last.substr(10 + 6 * k, 6));
    if (!stored || *stored != sums[k]) return false;
  }
  return lines[16][0] == MarkerByte() && lines[16][1] == 'x';
}

bool PlayersFileValid(const std::string& path) {
  const auto lines = ReadPlayersFile(path);
  return lines && PlayersLinesValid(*lines);
}

bool CheckPlayersFile(const std::string& path) {
  PlayersFileMissing = 0;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    PlayersFileMissing = 1;
    ShowMessageBox(TMsgIcon::Error, LangText(TxtCannotFindFile) + QuotedPath(path));
    CloseMainWindow();
    return false;
  }

  // Every file must have the layout, not only the club file: the writers
  // rely on the fixed columns of the file they rewrite.
  std::optional<TPlayersLines> lines;
  if (!PlayersFileBadLayout) lines = ReadPlayersFile(path);
  if (!lines || !PlayersLinesValid(*lines)) {
    PlayersFileCorrupt = 1;
    ReportDamaged(path);
    CloseMainWindow();
    return false;
  }

  FileLabel = (*lines)[17].substr(6, 3);
  Flag& badAttr = BadAttrFlagFor(path);
  badAttr = MarkedReadOnly(path) ? 1 : 0;
  if (badAttr) ReportMarkedReadOnly(path);
  return true;
}

void ReportMarkedReadOnly(const std::string& path) {
  ShowMessageBox(TMsgIcon::Error, LangText(TxtTheFile) + path + LangText(TxtBadAttributes));
}

AnsiText EncodePassword(std::string_view password) {
  AnsiText padded(password.substr(0, 5));
  padded.resize(5, ' ');
  AnsiText code;
  for (const char c : padded) code += IntToStrPad(static_cast<unsigned char>(c) + PasswordCodeOffset, 3, '0');
  return code;
}

AnsiText DecodePasswordCode(std::string_view code15) {
  if (code15.size() != 15) return {};
  AnsiText password;
  for (size_t i = 0; i < 15; i += 3) {
    const std::string_view group = code15.substr(i, 3);
    for (const char c : group)
      if (!std::isdigit(static_cast<unsigned char>(c))) return {};
    const int v = (group[0] - '0') * 100 + (group[1] - '0') * 10 + (group[2] - '0') - PasswordCodeOffset;
    if (v < 0 || v > 255) return {};
    password += static_cast<char>(v);
  }
  return password;
}

AnsiText DecodePassword(Byte slot, const std::string& path) {
  if (slot < 1 || slot > 5) return {};
  const auto lines = ReadPlayersFile(path);
  if (!lines) return {};
  return DecodePasswordCode(std::string_view((*lines)[slot]).substr(44, 15));
}

AnsiText MakePlayerLine(std::string_view name, double rating, int32_t deals, int32_t score,
                        std::string_view passwordCode, std::string_view convText) {
  AnsiText ratingText = FormatReal6(rating);
  if (ratingText.size() != 10) ratingText = FormatReal6(rating < 0 ? -99.99 : 99.99);
  return FitText(name, 20) + ratingText + IntToStrFit(deals, 7, ' ') + " " + IntToStrFit(score, 6, ' ') +
         FitText(passwordCode, 15) + " " + FitText(convText, 20);
}

void RemovePlayerLine(TPlayersLines& lines, Byte slot) {
  if (slot < 1 || slot > 5) return;
  for (int i = slot; i < 5; ++i) lines[i] = lines[i + 1];
  lines[5] = EmptySlotLine;
}

Byte PlacePlayerLine(TPlayersLines& lines, const AnsiText& line) {
  AnsiText entry = FitPlayerLine(line);

  if (CycleComplete) {
    const int32_t score = FieldNumber(std::string_view(entry).substr(38, 6)).value_or(0);
    ClubPlace = 0;
    for (int p = 1; p <= 10; ++p) {
      const int32_t held = FieldNumber(std::string_view(lines[5 + p]).substr(20, 6)).value_or(INT32_MIN);
      if (held <= score) {
        for (int i = 15; i > 5 + p; --i) lines[i] = lines[i - 1];
        lines[5 + p] = entry.substr(0, 20) + entry.substr(38, 6);
        ClubPlace = static_cast<Byte>(p);
        break;
      }
    }
    CycleScore = score;
    entry.replace(38, 6, "     0");
  }

  // The former fifth player leaves; a player who was in the file was
  // already removed from his slot by the caller.
  lines[5] = EmptySlotLine;
  const double rating = StrToFloatLoose(std::string_view(entry).substr(20, 10), 0);
  int k = 5;
  for (int s = 1; s <= 4; ++s) {
    if (lines[s][36] == '#' || SlotRating(lines[s]) <= rating) {
      k = s;
      break;
    }
  }
  for (int i = 4; i >= k; --i) lines[i + 1] = lines[i];
  lines[k] = entry;
  return static_cast<Byte>(k);
}

bool DeletePlayer(const std::string& path, Byte slot, const AnsiText& who) {
  if (slot < 1 || slot > 5) return false;
  TRewrite outcome = TRewrite::Damaged;
  {
    // Another copy of the program may have moved the player since this one
    // read the file: he is looked up again, with no other copy writing
    // meanwhile, and only his line goes.
    const TUpdateLock lock(path);
    if (lock.TimedOut()) {
      outcome = TRewrite::Unwritten;
    } else if (auto lines = ReadPlayersFile(path)) {
      const Byte now = PlayerSlotNow(*lines, slot, who);
      if (now < 1 || now > 5) return false;  // he has left the five already
      RemovePlayerLine(*lines, now);
      outcome = RewritePlayersFile(path, *lines);
    }
  }
  return ReportRewrite(path, outcome);
}

Byte SavePlayer(const AnsiText& line, const std::string& path) {
  return ReplacePlayer(path, 0, line);
}

Byte ReplacePlayer(const std::string& path, Byte slot, const AnsiText& line, const AnsiText& was) {
  TRewrite outcome = TRewrite::Damaged;
  Byte k = 0;
  {
    // Another copy of the program may have saved its player since this one
    // last read the file: the change is made to the file as it is now, with
    // no other copy writing meanwhile, and the player is looked up again.
    const TUpdateLock lock(path);
    if (lock.TimedOut()) {
      outcome = TRewrite::Unwritten;
    } else if (auto lines = ReadPlayersFile(path)) {
      RemovePlayerLine(*lines, PlayerSlotNow(*lines, slot, was.empty() ? line : was));
      k = PlacePlayerLine(*lines, line);
      outcome = RewritePlayersFile(path, *lines);
    }
  }
  return ReportRewrite(path, outcome) ? k : 0;
}

Byte PlayerSlotNow(const TPlayersLines& lines, Byte slot, const AnsiText& who) {
  if (slot < 1 || slot > 5) return slot;
  const AnsiText w = FitPlayerLine(who);
  const auto samePlayer = [&](Byte s) {
    return lines[s].compare(0, 20, w, 0, 20) == 0 && lines[s].compare(44, 15, w, 44, 15) == 0;
  };
  if (samePlayer(slot)) return slot;
  for (Byte s = 1; s <= 5; ++s)
    if (samePlayer(s)) return s;
  return 0;
}

double StrToFloatLoose(std::string_view text, double def) {
  if (text.empty()) return def;
  std::string s(text);
  for (char& c : s) {
    if (c == ' ' || c == '-' || std::isdigit(static_cast<unsigned char>(c))) continue;
    c = '.';
    break;
  }
  std::string_view v(s);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  double x = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return def;
  return x;
}

TPlayersLines MakeNewPlayersFile(char langMark, std::string_view label) {
  TPlayersLines lines;
  for (int i = 1; i <= 5; ++i) lines[i] = EmptySlotLine;
  for (int i = 6; i <= 15; ++i) lines[i] = AnsiText(20, ' ') + "     0";
  lines[16] = AnsiText(1, MarkerByte()) + "x" + AnsiText(26, '#');
  AnsiText labelText(label.substr(0, 3));
  labelText.resize(3, '#');
  lines[17] = AnsiText(1, langMark) + "#####" + labelText + "#" + AnsiText(18, '0');
  StampChecksum(lines);
  return lines;
}

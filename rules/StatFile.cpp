#include "rules/StatFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "base/FileIO.h"
#include "files/PlayersFile.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"

namespace {

// Line 16 as a signed decimal integer; nothing for any other text.
std::optional<int32_t> ReadChecksumLine(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (ec != std::errc() || end != line.data() + line.size() || line.empty()) return std::nullopt;
  return value;
}

}  // namespace

int32_t StatChecksum(std::string_view text) {
  uint32_t x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const uint32_t b = static_cast<unsigned char>(text[i]);
    const unsigned r = static_cast<unsigned>(i % 32);
    x ^= r == 0 ? b : (b << r) | (b >> (32 - r));
  }
  return static_cast<int32_t>(x);
}

AnsiText StatNumberText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value == 0 ? 0.0 : value);  // no "-0"
  return buf;
}

AnsiText StatFileText(const TStatValues& values) {
  std::vector<std::string> lines;
  AnsiText joined;
  for (int i = 1; i <= 15; ++i) {
    lines.push_back(StatNumberText(values[i]));
    joined += lines.back();
  }
  lines.push_back(std::to_string(StatChecksum(joined)));
  return JoinLinesCrLf(lines);
}

std::string StatFilePath() { return ExeDir + StatFileName; }

bool StatFileTextValid(std::string_view text) {
  const auto lines = SplitLines(text);
  if (lines.size() < 16) return false;
  AnsiText joined;
  for (int i = 0; i < 15; ++i) joined += lines[i];
  const auto sum = ReadChecksumLine(lines[15]);
  return sum && *sum == StatChecksum(joined);
}

TStatValues StatValuesOf(std::string_view text) {
  const auto lines = SplitLines(text);
  TStatValues values{};
  for (int i = 1; i <= 15; ++i)
    values[i] = i <= static_cast<int>(lines.size()) ? StrToFloatLoose(lines[i - 1], 0) : 0;
  return values;
}

std::optional<TStatValues> ReadStatFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return StatValuesOf(*bytes);
}

void CheckStatFile() {
  const auto bytes = ReadFileBytes(StatFilePath());
  if (!bytes || !StatFileTextValid(*bytes))
    ShowMessageBox(TMsgIcon::Error, LangText(TxtStatFileInvalid));
}

namespace {

// AddDealToStatFile's work on the file; set aside tells that a damaged file
// was moved out of the way.
bool AddDealToFile(const std::string& path, uint8_t contract, bool playerDeclares, double balance,
                   bool& setAside) {
  TStatValues values{};
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::status(path, ec))) {
    // Only a missing file is started from zeros; anything else there that
    // cannot be read as a file is left alone.
    const auto bytes = std::filesystem::is_regular_file(path, ec) ? ReadFileBytes(path) : std::nullopt;
    if (!bytes) return false;
    if (StatFileTextValid(*bytes)) {
      values = StatValuesOf(*bytes);
    } else {
      // A damaged file is kept for the player, never overwritten with a
      // fresh check sum: it goes aside and the counts start again.
      if (!SetFileAside(path)) return false;
      setAside = true;
    }
  }
  int group = StatAllPass;
  if (contract == 16) group = playerDeclares ? StatMisereOwn : StatMisereOther;
  else if (contract != 0) group = playerDeclares ? StatContractOwn : StatContractOther;
  if (balance > 0) values[group] += balance;
  if (balance < 0) values[group + 1] += -balance;
  values[group + 2] += 1;
  return WriteFileAtomic(path, StatFileText(values));
}

}  // namespace

bool AddDealToStatFile(uint8_t contract, bool playerDeclares, double balance) {
  const std::string path = StatFilePath();
  bool setAside = false, saved = false;
  {
    // Another copy of the program sharing the folder adds its deals too: the
    // count is read and written back with no other copy writing meanwhile.
    // The lock is let go before any message waits for the player.
    // A copy that holds the lock too long keeps this deal out: counting it
    // without the lock could undo that copy's deals.
    const TUpdateLock lock(path);
    saved = !lock.TimedOut() && AddDealToFile(path, contract, playerDeclares, balance, setAside);
  }
  if (setAside) ShowMessageBox(TMsgIcon::Error, LangText(TxtStatFileInvalid));
  return saved;
}

/*
 * Reads and writes the news and chat state files as CR LF text lines. StatePath puts a name in the
 * folder above the program folder and gives an empty path when that folder is unknown. Every read
 * goes through ReadLines and every write through WriteLines, so an empty path means nothing is
 * read or written. Each number is read by PaddedDecimal, and a number that cannot be read becomes
 * 0 through value_or. The two save functions pass the write result on to TellUnsaved.
 */
#include "files/NewsChatFiles.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "base/FileIO.h"
#include "files/SaveFailures.h"

namespace {

// A decimal number filling the text after any leading blanks, or nothing.
std::optional<int32_t> PaddedDecimal(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // A "+" after the blanks is dropped here because from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Anything after the digits fails the whole text: "12 " and "12a" both give nothing.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string StatePath(const UText& name) {
  const UText folder = ParentOfExeDir();
  return folder.empty() ? std::string() : folder + name;
}

std::optional<std::vector<std::string>> ReadLines(const UText& name) {
  const std::string path = StatePath(name);
  if (path.empty()) return std::nullopt;
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

bool WriteLines(const UText& name, const std::vector<std::string>& lines) {
  const std::string path = StatePath(name);
  return !path.empty() && WriteFileAtomic(path, JoinLinesCrLf(lines));
}

}  // namespace

int32_t NewsNumberInPage(std::string_view text) {
  const size_t at = text.find(NewsNumberMarker);
  if (at == std::string_view::npos) return 0;
  // The text after the marker may be shorter than five characters at the end of the text: "ZorNews
  // 42" gives 42.
  return PaddedDecimal(text.substr(at + NewsNumberMarker.size(), 5)).value_or(0);
}

int32_t ReadStoredNewsNumber() {
  const auto lines = ReadLines(NewsIniName);
  if (!lines || lines->empty()) return 0;
  return PaddedDecimal((*lines)[0]).value_or(0);
}

bool SaveNewsIni() {
  const std::string path = StatePath(NewsIniName);
  return !path.empty() && TellUnsaved(path, WriteLines(NewsIniName, {std::to_string(NewsNumber)}));
}

TChatIni ReadChatIni() {
  const std::string path = StatePath(ChatIniName);
  std::error_code error;
  // The file is created only when exists says no without an error, so an existing file is never
  // overwritten here. The result of this write is not checked.
  if (!path.empty() && !std::filesystem::exists(path, error) && !error) WriteLines(ChatIniName, {"1", "0", "0"});
  TChatIni ini;
  const auto lines = ReadLines(ChatIniName);
  if (!lines) return ini;
  if (!lines->empty()) ini.TopNumber = PaddedDecimal((*lines)[0]).value_or(0);
  // Only the exact text "1" turns an option on, so " 1" reads as off.
  ini.NewestAtBottom = lines->size() >= 2 && (*lines)[1] == "1";
  ini.AutoOpen = lines->size() >= 3 && (*lines)[2] == "1";
  return ini;
}

bool SaveChatIni() {
  const std::string path = StatePath(ChatIniName);
  const std::vector<std::string> lines = {std::to_string(ChatTopNumber), ChatNewestAtBottom != 0 ? "1" : "0",
                                          AutoChat != 0 ? "1" : "0"};
  return !path.empty() && TellUnsaved(path, WriteLines(ChatIniName, lines));
}

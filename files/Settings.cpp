#include "files/Settings.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Countries.h"
#include "base/Descramble.h"
#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "files/SaveFailures.h"
#include "files/ServiceAddresses.h"

namespace {

const char* const kHeaders[] = {"<# General>", "<# Cards>", "<# Decks>", "<# Individual>", "<# Fonts>",
                                "<# IP & Port>", "<# Background>", "<# Name Of Player>", "<# Redoz Ivu Vod>"};

// A decimal number filling the whole text, or nothing.
std::optional<int32_t> Decimal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Set while a file is read when some value in it could not be taken: the
// file is then set aside before the next save replaces it.
bool ValueUnread = false;

// A number that is no number, or lies outside what the options offer,
// leaves the default: later code indexes tables with these values.
template <typename T>
void TakeInRange(T& target, std::string_view text, int32_t low, int32_t high) {
  const auto v = Decimal(text);
  if (v && *v >= low && *v <= high) target = static_cast<T>(*v);
  else ValueUnread = true;
}

char At(const AnsiText& line, size_t i) { return i < line.size() ? line[i] : '\0'; }

// A font family's name as the file holds it: byte for byte where code page
// 1251 holds it; a character the code page lacks as "&#x" + its number in
// hexadecimal + ";", as is an "&#x" of the name itself, so that the name
// read back is the one chosen. An older copy takes such a line for a
// family it does not know, and draws in its stand-in.
AnsiText FontNameLine(const UText& name) {
  const std::u32string points = Utf8ToCodePoints(name);
  AnsiText line;
  for (size_t i = 0; i < points.size(); ++i) {
    const char32_t c = points[i];
    const int b = UnicodeToAnsiByte(c);
    const bool reference = c == U'&' && i + 2 < points.size() && points[i + 1] == U'#' && points[i + 2] == U'x';
    if (b < 0 || reference) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "&#x%X;", static_cast<unsigned>(c));
      line += hex;
    } else {
      line += static_cast<char>(b);
    }
  }
  return line;
}

// The name a font line holds: its references made characters again.
UText FontNameOfLine(const AnsiText& line) {
  std::u32string name;
  const std::u32string points = Utf8ToCodePoints(AnsiToUtf8(line));
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i] == U'&' && i + 3 < points.size() && points[i + 1] == U'#' && points[i + 2] == U'x') {
      char32_t value = 0;
      size_t j = i + 3;
      for (; j < points.size() && j < i + 3 + 6; ++j) {
        const char32_t h = points[j];
        const int digit = h >= U'0' && h <= U'9' ? static_cast<int>(h - U'0')
                          : h >= U'A' && h <= U'F' ? static_cast<int>(h - U'A' + 10)
                          : h >= U'a' && h <= U'f' ? static_cast<int>(h - U'a' + 10)
                                                   : -1;
        if (digit < 0) break;
        value = value * 16 + static_cast<char32_t>(digit);
      }
      const bool whole = j > i + 3 && j < points.size() && points[j] == U';' && value <= 0x10FFFF &&
                         (value < 0xD800 || value > 0xDFFF) && value != 0;
      if (whole) {
        name += value;
        i = j;
        continue;
      }
    }
    name += points[i];
  }
  return CodePointsToUtf8(name);
}

// A stored address is used only when it reveals a web address; the scrambled
// text itself is kept as it stands and written back.
AnsiText RevealAddress(const UText& code) {
  const AnsiText plain = DescrambleText(Utf8ToAnsi(code), SiteScrambleKey);
  return IsWebAddress(plain) ? plain : AnsiText();
}

void ReadGeneralFlags(const AnsiText& line) {
  LangIndex = At(line, 0) == '1' ? 1 : At(line, 0) == '2' ? 2 : 0;
  switch (At(line, 1)) {
    case '0': SoundOn = 0, MusicOn = 0; break;
    case '2': SoundOn = 1, MusicOn = 0; break;
    case '3': SoundOn = 0, MusicOn = 1; break;
    default: SoundOn = 1, MusicOn = 1; break;
  }
  GifOn = At(line, 2) == '0' ? 0 : 1;
  FlyCards = At(line, 3) == '0' ? 0 : 1;
  ClubListMode = At(line, 4) == '2' ? 2 : 1;
  NetGame = At(line, 5) == '1' ? 1 : 0;
  OwnCursor = At(line, 6) == '0' ? 0 : 1;
  const char speed = At(line, 7);
  CardSpeed = speed >= '1' && speed <= '6' ? static_cast<Byte>(speed - '0') : 4;
  const char size = At(line, 8);
  WindowSize = size >= '1' && size <= '5' ? static_cast<Byte>(size - '0') : 1;
  InstallReported = At(line, 9) == 'R' ? 1 : 0;
  LikeSent = At(line, 10) == 'L' ? 1 : 0;
}

// Background 10 is written as "10" followed by the colour digit, a line of
// three characters; every other background is one digit.
void ReadBackgrounds(const AnsiText& line) {
  if (line.size() == 3 && line.compare(0, 2, "10") == 0) {
    Background1 = 10;
    TakeInRange(Background2, line.substr(2, 1), 0, 6);
    return;
  }
  TakeInRange(Background1, line.substr(0, 1), 0, 10);
  if (line.size() >= 2) TakeInRange(Background2, line.substr(1, 1), 0, 6);
}

// Lines 6 to 30 as a chain; false when a test ended the reading.
bool ReadChain(const TSettingsLines& l) {
  if (l[6].size() < 3) return false;
  TakeInRange(BackSet, l[6].substr(0, 2), 0, 12);
  FixedBack = l[6][2] == '1' ? 1 : 0;

  const char help = At(l[8], 0);
  MisereTenHelp = help == '0' ? 0 : help == '1' ? 1 : 2;

  // A family's name may be one letter: the options list every installed
  // family, and the name the program wrote is read back.
  UText* const fonts[] = {&FontLarge, &FontSmall, &FontSpecial1, &FontSpecial2};
  for (int i = 0; i < 4; ++i) {
    if (l[10 + i].empty()) return false;
    *fonts[i] = FontNameOfLine(l[10 + i]);
  }
  int32_t* const scales[] = {&FontLargeScale, &FontSmallScale, &FontSpecial1Scale, &FontSpecial2Scale};
  for (int i = 0; i < 4; ++i) {
    if (l[14 + i].empty()) return false;
    TakeInRange(*scales[i], l[14 + i], 50, 150);
  }

  if (l[18].empty()) return false;
  ServerIP = AnsiToUtf8(l[19]);
  // The login's port field may be left empty, and this program's earlier
  // versions wrote it so: an empty port is the default port, not the end of
  // the file.
  if (!l[20].empty()) ServerPort = AnsiToUtf8(l[20]);
  if (l[21].empty() || l[22].empty()) return false;
  ReadBackgrounds(l[22]);
  if (l[23].empty() || l[24].empty()) return false;
  LastPlayerName = AnsiToUtf8(l[24]);

  // The passport and address defaults are already in place: they are set
  // before reading, so a short file keeps them too. With no records server
  // (none is built in) line 26 is empty, and the passport after it must
  // still come back. A file that ended its values before line 26 has lines
  // 26 to 31 all empty, so the empty line 27 ends the reading for it.
  if (!l[26].empty()) {
    TopTenAddrCode = AnsiToUtf8(l[26]);
    TopTenAddr = RevealAddress(TopTenAddrCode);
  }

  if (l[27].empty()) return false;
  Nick = l[27].substr(0, 12);

  if (l[28].size() != 5) return false;
  if (CountryCodeKnown(l[28])) CountryCode = l[28];
  else ValueUnread = true;

  if (l[29].empty()) return false;
  City = l[29].substr(0, 15);
  if (l[30].empty()) return false;
  Sex = l[30][0] == 'M' || l[30][0] == 'W' ? l[30].substr(0, 1) : "M";
  return true;
}

// The site page of this start: not come yet, or what came (nothing when it
// could not be fetched).
std::optional<std::optional<UText>> SitePage;
// The settings file was read whole and names a records server: the site
// page is taken, whenever it comes.
bool SitePageWanted = false;

// A server address the site page names in scrambled form, taken into the
// address and its code only where a request asks exactly the address it
// names, as the service addresses file's are; any other replaces nothing.
// An address the request asks in another form (beyond ASCII) is kept so.
void TakePageServer(const UText& code, AnsiText& address, UText& addressCode) {
  const AnsiText plain = DescrambleText(Utf8ToAnsi(code), SiteScrambleKey);
  const std::optional<AnsiText> asked = AddressAskedAsWritten(AnsiToUtf8(plain));
  if (!asked) return;
  addressCode = *asked == plain ? code : UText(ScrambleText(*asked, SiteScrambleKey));
  address = *asked;
}

// The site page may name new server addresses and pause the online
// services; one that could not be fetched leaves the addresses and has both
// services on.
void TakeSitePageValues(const std::optional<UText>& text) {
  const UText topTen = text ? ReadTopTenPath(*text, 2, ChatOn) : UText(TopTenPathOld);
  if (!text) ChatOn = 1;
  if (topTen == TopTenPathPause) {
    TopTenOn = 0;
  } else {
    TopTenOn = 1;
    if (topTen != TopTenPathOld) TakePageServer(topTen, TopTenAddr, TopTenAddrCode);
  }
  const UText stat = text ? ReadStatPath(*text) : UText();
  if (!stat.empty()) TakePageServer(stat, StatAddr, StatAddrCode);
}

// The defaults and the file over them; true when the file was read whole.
bool ReadSettingsFile() {
  SetDefaultOptions();
  TopTenAddr.clear();
  StatAddr.clear();
  const std::string path = ExeDir + SettingsFileName;
  THeldFile read;
  auto bytes = ReadFileBytes(path, read);
  if (!bytes) bytes = ReadFileBytes(path, read);
  // A file that cannot be read (a folder or the like in its place is left
  // alone, and its save says so) is kept aside, as a damaged one.
  if (!bytes) {
    if (!IsOtherThanFile(path)) SetAsideAndTell(path, bytes, read);
    return false;
  }
  const std::vector<AnsiText> all = SplitLines(*bytes);
  // Nothing is taken from a short file or one whose flags line is cut, and
  // the next save writes the defaults: the old file is kept aside first.
  if (all.size() < SettingsLineCount || all[1].size() < 8) {
    SetAsideAndTell(path, bytes, read);
    return false;
  }
  TSettingsLines l;
  for (int i = 1; i <= SettingsLineCount; ++i) l[i] = all[i - 1];
  ValueUnread = false;
  ReadGeneralFlags(l[2]);
  TakeInRange(FaceSet, l[4], 0, 39);
  // What was read stays; a file read only in part (a line where a value
  // should be, or a value the options do not offer) is kept aside, since
  // the next save writes the rest of it anew.
  const bool whole = ReadChain(l) && !ValueUnread;
  if (!whole) {
    SetAsideAndTell(path, bytes, read);
    return false;
  }
  StatAddrCode = AnsiToUtf8(l[31]);
  StatAddr = RevealAddress(StatAddrCode);
  return true;
}

}  // namespace

void LoadOptions() {
  const bool whole = ReadSettingsFile();
  // The servers the player names himself count over the stored ones.
  UseServerAddresses();
  // The site page names the servers of an installation that has a records
  // server; without one the online top ten and chat stay unavailable.
  SitePageWanted = whole && !TopTenAddrCode.empty();
  if (SitePageWanted && SitePage) TakeSitePageValues(*SitePage);
}

void ForgetSitePage() {
  SitePage.reset();
  SitePageWanted = false;
}

void TakeSitePage(const std::optional<UText>& text) {
  SitePage = text;
  if (SitePageWanted) TakeSitePageValues(text);
}

TSettingsLines SettingsFileLines() {
  TSettingsLines l;
  const int headerLines[] = {1, 3, 5, 7, 9, 18, 21, 23, 25};
  for (int i = 0; i < 9; ++i) l[headerLines[i]] = kHeaders[i];

  AnsiText flags(11, '#');
  if (LangIndex <= 2) flags[0] = static_cast<char>('0' + LangIndex);
  flags[1] = SoundOn && MusicOn ? '1' : SoundOn ? '2' : MusicOn ? '3' : '0';
  flags[2] = GifOn ? '1' : '0';
  flags[3] = FlyCards ? '1' : '0';
  if (ClubListMode == 1 || ClubListMode == 2) flags[4] = static_cast<char>('0' + ClubListMode);
  flags[5] = NetGame ? '1' : '0';
  flags[6] = OwnCursor ? '1' : '0';
  flags[7] = CardSpeed >= 1 && CardSpeed <= 6 ? static_cast<char>('0' + CardSpeed) : '4';
  if (WindowSize >= 1 && WindowSize <= 5) flags[8] = static_cast<char>('0' + WindowSize);
  if (InstallReported) flags[9] = 'R';
  if (LikeSent) flags[10] = 'L';
  l[2] = flags;

  l[4] = std::to_string(FaceSet);
  l[6] = std::to_string(BackSet);
  if (BackSet < 10) l[6].insert(l[6].begin(), '0');
  l[6] += FixedBack ? '1' : '0';
  l[8] = "######";
  if (MisereTenHelp <= 2) l[8][0] = static_cast<char>('0' + MisereTenHelp);
  // What every copy's reader takes as a value: a port, a font name or a
  // last name that is empty is written as its default, never as an empty
  // line.
  const TOptions defaults;
  const auto orDefault = [](const UText& value, const UText& fallback) {
    return Utf8ToAnsi(value.empty() ? fallback : value);
  };
  const auto fontLine = [](const UText& value, const UText& fallback) {
    return FontNameLine(value.empty() ? fallback : value);
  };
  l[10] = fontLine(FontLarge, defaults.FontLarge);
  l[11] = fontLine(FontSmall, defaults.FontSmall);
  l[12] = fontLine(FontSpecial1, defaults.FontSpecial1);
  l[13] = fontLine(FontSpecial2, defaults.FontSpecial2);
  l[14] = std::to_string(FontLargeScale);
  l[15] = std::to_string(FontSmallScale);
  l[16] = std::to_string(FontSpecial1Scale);
  l[17] = std::to_string(FontSpecial2Scale);
  l[19] = Utf8ToAnsi(ServerIP);
  l[20] = orDefault(ServerPort, defaults.ServerPort);
  l[22] = std::to_string(Background1) + std::to_string(Background2);
  l[24] = orDefault(LastPlayerName, defaults.LastPlayerName);
  l[26] = Utf8ToAnsi(TopTenAddrCode);
  l[27] = Nick;
  l[28] = CountryCode;
  l[29] = City;
  l[30] = Sex;
  l[31] = Utf8ToAnsi(StatAddrCode);

  // A line break inside a value would shift every line after it.
  for (auto& line : l)
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
  return l;
}

void SaveOptions() {
  if (PlayersFileBadLayout || PlayersFileMissing || PlayersFileCorrupt) return;
  const TSettingsLines l = SettingsFileLines();
  const std::vector<AnsiText> lines(l.begin() + 1, l.end());
  // Said once, not at every save, until a save works again.
  const std::string path = ExeDir + SettingsFileName;
  TellUnsaved(path, WriteFileAtomicLocked(path, JoinLinesCrLf(lines)), LangText(TxtCannotSaveOptions));
}

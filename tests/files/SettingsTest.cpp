#include "files/Settings.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/Descramble.h"
#include "base/FileIO.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "platform/Http.h"
#include "tests/support/CodePageBytes.h"

namespace {

namespace fs = std::filesystem;

// A records server address as line 26 holds it.
const std::string kTopTenCode = ScrambleText("http://records.example/top", SiteScrambleKey);

// The file a start without settings writes (every option at its default).
const std::vector<std::string> kDefaultLines = {
    "<# General>", "011110141RL", "<# Cards>", "0", "<# Decks>", "000", "<# Individual>", "2#####",
    "<# Fonts>", "Comic Sans MS", "Comic Sans MS", "FixedSys", "Courier New", "100", "100", "100", "100",
    "<# IP & Port>", "127.0.0.1", "25666", "<# Background>", "20", "<# Name Of Player>", "Mr.X",
    "<# Redoz Ivu Vod>", "", "Incognito", "1-001", "Moscow", "M", ""};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("morv_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ExeDir = dir.string() + "/";
    path = ExeDir + SettingsFileName;
    PlayersFileMissing = PlayersFileCorrupt = PlayersFileBadLayout = 0;
    TopTenOn = ChatOn = 0;
    SitePageCode.clear();
    // An address is read as the requests read it, as the program installs.
    WebTargetOf = WebTarget;
    MessageBoxHook = [this](TMsgIcon, const UText& text) { boxes.push_back(text); };
    SetDefaultOptions();
  }
  void TearDown() override {
    MessageBoxHook = nullptr;
    PageFetcher = nullptr;
    WebTargetOf = nullptr;
    SitePageCode.clear();
    TempDir.clear();
    MidiFileName.clear();
    fs::remove_all(dir);
  }

  // A file of the default lines with some replaced (1-based line numbers).
  void WriteLines(std::vector<std::pair<int, std::string>> changes, size_t count = 31) {
    std::vector<std::string> lines = kDefaultLines;
    lines.resize(count, "extra");
    for (const auto& [n, text] : changes) lines[static_cast<size_t>(n - 1)] = text;
    ASSERT_TRUE(WriteFileAtomic(path, JoinLinesCrLf(lines)));
  }
  // Options away from their defaults: the reader must set them all back.
  static void Disturb() {
    FaceSet = 9;
    BackSet = 9;
    MisereTenHelp = 0;
    FontLarge = "X";
    ServerIP = "X";
    ServerPort = "X";
    Background1 = 9;
    LastPlayerName = "X";
    Nick = "X";
    City = "X";
  }

  fs::path dir;
  std::string path;
  std::vector<UText> boxes;
};

TEST_F(SettingsTest, DefaultsAreWrittenByteForByte) {
  LoadOptions();  // no file: the defaults
  SaveOptions();
  EXPECT_EQ(ReadFileBytes(path), JoinLinesCrLf(kDefaultLines));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsTest, EveryValueSurvivesASaveAndARead) {
  LangIndex = 2, SoundOn = 1, MusicOn = 0, GifOn = 0, FlyCards = 1, ClubListMode = 2, NetGame = 1;
  OwnCursor = 0, CardSpeed = 6, WindowSize = 3, InstallReported = 1, LikeSent = 0;
  FaceSet = 39, BackSet = 12, FixedBack = 1, MisereTenHelp = 1;
  FontLarge = "Arial", FontSmall = "Times", FontSpecial1 = "Mono", FontSpecial2 = "Курсив";
  FontLargeScale = 150, FontSmallScale = 50, FontSpecial1Scale = 75, FontSpecial2Scale = 125;
  ServerIP = "10.0.0.7", ServerPort = "4000", Background1 = 10, Background2 = 6, LastPlayerName = "Анна";
  TopTenAddrCode = ScrambleText("http://records.example/top.php", SiteScrambleKey);
  StatAddrCode = ScrambleText("https://stat.example/s.php", SiteScrambleKey);
  Nick = "Nicky", CountryCode = "6-054", City = "\xCA\xE8\xE5\xE2", Sex = "W";
  SaveOptions();
  const auto lines = SplitLines(*ReadFileBytes(path));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[1], "220121063R#");
  EXPECT_EQ(lines[5], "121");
  EXPECT_EQ(lines[7], "1#####");
  EXPECT_EQ(lines[12], "\xCA\xF3\xF0\xF1\xE8\xE2");  // 1251 in the file
  EXPECT_EQ(lines[21], "106");

  SetDefaultOptions();
  LoadOptions();
  EXPECT_EQ(LangIndex, 2);
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(GifOn, 0);
  EXPECT_EQ(ClubListMode, 2);
  EXPECT_EQ(NetGame, 1);
  EXPECT_EQ(OwnCursor, 0);
  EXPECT_EQ(CardSpeed, 6);
  EXPECT_EQ(WindowSize, 3);
  EXPECT_EQ(InstallReported, 1);
  EXPECT_EQ(LikeSent, 0);
  EXPECT_EQ(FaceSet, 39);
  EXPECT_EQ(BackSet, 12);
  EXPECT_EQ(FixedBack, 1);
  EXPECT_EQ(MisereTenHelp, 1);
  EXPECT_EQ(FontSpecial2, "Курсив");
  EXPECT_EQ(FontSmallScale, 50);
  EXPECT_EQ(FontSpecial2Scale, 125);
  EXPECT_EQ(ServerIP, "10.0.0.7");
  EXPECT_EQ(ServerPort, "4000");
  EXPECT_EQ(Background1, 10);
  EXPECT_EQ(Background2, 6);
  EXPECT_EQ(LastPlayerName, "Анна");
  EXPECT_EQ(TopTenAddr, "http://records.example/top.php");
  EXPECT_EQ(StatAddr, "https://stat.example/s.php");
  EXPECT_EQ(Nick, "Nicky");
  EXPECT_EQ(CountryCode, "6-054");
  EXPECT_EQ(City, "\xCA\xE8\xE5\xE2");
  EXPECT_EQ(Sex, "W");
}

// With no server address set (the default), a passport changed in the
// program comes back at the next start.
TEST_F(SettingsTest, PassportSurvivesWithoutServerAddresses) {
  Nick = "\xCD\xE8\xEA", CountryCode = "4-014", City = "Lima", Sex = "W";
  SaveOptions();
  const auto lines = SplitLines(*ReadFileBytes(path));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[26], "\xCD\xE8\xEA");
  EXPECT_EQ(lines[30], "");
  SetDefaultOptions();
  LoadOptions();
  EXPECT_EQ(Nick, "\xCD\xE8\xEA");
  EXPECT_EQ(CountryCode, "4-014");
  EXPECT_EQ(City, "Lima");
  EXPECT_EQ(Sex, "W");
  EXPECT_EQ(TopTenAddr, "");
  EXPECT_EQ(StatAddr, "");
  // And it is written back the same.
  SaveOptions();
  EXPECT_EQ(SplitLines(*ReadFileBytes(path)), lines);
}

TEST_F(SettingsTest, FlagCharactersAsWritten) {
  struct Case {
    Byte speed, size;
    Flag sound, music;
    char speedChar, sizeChar, soundChar;
  };
  const Case cases[] = {{0, 0, 0, 0, '4', '#', '0'}, {7, 6, 0, 1, '4', '#', '3'}, {1, 5, 1, 1, '1', '5', '1'}};
  for (const auto& c : cases) {
    CardSpeed = c.speed, WindowSize = c.size, SoundOn = c.sound, MusicOn = c.music;
    const AnsiText flags = SettingsFileLines()[2];
    EXPECT_EQ(flags[7], c.speedChar);
    EXPECT_EQ(flags[8], c.sizeChar);
    EXPECT_EQ(flags[1], c.soundChar);
  }
  BackSet = 5, FixedBack = 1;
  EXPECT_EQ(SettingsFileLines()[6], "051");
  BackSet = 12, FixedBack = 0;
  EXPECT_EQ(SettingsFileLines()[6], "120");
  // Window size "#" reads back as 1.
  WindowSize = 0;
  SaveOptions();
  WindowSize = 4;
  LoadOptions();
  EXPECT_EQ(WindowSize, 1);
}

TEST_F(SettingsTest, ShortLinesAndFilesKeepTheDefaults) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    size_t count;
  };
  const Case cases[] = {
      {"30 lines", {{4, "7"}, {2, "211110141RL"}}, 30},
      {"line 2 of 7 characters", {{4, "7"}, {2, "2111101"}}, 31},
  };
  for (const auto& c : cases) {
    WriteLines(c.changes, c.count);
    Disturb();
    LoadOptions();
    EXPECT_EQ(FaceSet, 0) << c.what;
    EXPECT_EQ(LangIndex, 0) << c.what;
    EXPECT_EQ(Nick, "Incognito") << c.what;
  }
  // A line 2 of 8 characters is read; the missing ones do not match.
  WriteLines({{2, "21111014"}});
  LoadOptions();
  EXPECT_EQ(LangIndex, 2);
  EXPECT_EQ(WindowSize, 1);
  EXPECT_EQ(InstallReported, 0);
  EXPECT_EQ(LikeSent, 0);
}

// A file that cannot be read whole is kept aside before the next save
// replaces it; one that is read whole stays where it is.
TEST_F(SettingsTest, UnreadableFilesAreSetAsideBeforeTheDefaults) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    size_t count;
  };
  const Case cases[] = {
      {"30 lines", {{2, "211110141RL"}}, 30},
      {"line 2 of 7 characters", {{2, "2111101"}}, 31},
      {"no lines", {}, 0},
  };
  std::string aside = path + ".bad";
  int n = 1;
  const std::vector<UText> said = {LangText(TxtIncorrectFile) + " \"" + path + "\"!"};
  for (const auto& c : cases) {
    WriteLines(c.changes, c.count);
    const auto old = ReadFileBytes(path);
    boxes.clear();
    LoadOptions();
    EXPECT_EQ(boxes, said) << c.what;
    EXPECT_EQ(ReadFileBytes(aside), old) << c.what;
    // The file is aside as a copy of its own and keeps its place until the
    // save: read again meanwhile, it is not set aside or said twice.
    std::error_code ec;
    EXPECT_FALSE(fs::equivalent(path, aside, ec)) << c.what;
    EXPECT_FALSE(ec) << c.what;
    boxes.clear();
    LoadOptions();
    EXPECT_TRUE(boxes.empty()) << c.what;
    EXPECT_FALSE(fs::exists(path + ".bad" + std::to_string(n + 1))) << c.what;
    EXPECT_EQ(LangIndex, 0) << c.what;
    SaveOptions();
    EXPECT_EQ(ReadFileBytes(path), JoinLinesCrLf(kDefaultLines)) << c.what;
    EXPECT_EQ(ReadFileBytes(aside), old) << c.what;
    aside = path + ".bad" + std::to_string(++n);
  }
  // Read in part: a line where a value should be ends the reading, or a
  // value the options do not offer is passed over; what was read before it
  // is taken, and the file goes aside whole.
  const Case partly[] = {
      {"the chain ends at line 6", {{4, "7"}, {6, "07"}}, 31},
      {"no number of a scale", {{4, "7"}, {15, "big"}}, 31},
      {"a deck the options do not offer", {{4, "7"}, {6, "991"}}, 31},
      {"an unknown country", {{4, "7"}, {28, "9-999"}}, 31},
  };
  for (const auto& c : partly) {
    WriteLines(c.changes, c.count);
    const auto old = ReadFileBytes(path);
    Disturb();
    boxes.clear();
    LoadOptions();
    EXPECT_EQ(boxes, said) << c.what;
    EXPECT_EQ(FaceSet, 7) << c.what;
    std::error_code ec;
    EXPECT_FALSE(fs::equivalent(path, aside, ec)) << c.what;
    EXPECT_FALSE(ec) << c.what;
    EXPECT_EQ(ReadFileBytes(aside), old) << c.what;
    aside = path + ".bad" + std::to_string(++n);
  }
  // Read whole: nothing is moved or said.
  WriteLines({{26, kTopTenCode}});
  boxes.clear();
  LoadOptions();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(aside));
}

// Every value the dialogs may leave, cleared or at its limit, goes to a file
// that the next start reads whole: nothing is set aside, nothing said, and
// each value comes back (an empty port or font name as its default).
// A font family's name is written byte for byte where code page 1251 holds
// it; a character the code page lacks (and an "&#x" of the name itself) as a
// reference, so that the name read back is the name chosen, never "?". A
// line an older copy wrote is read as it stands.
TEST_F(SettingsTest, AFontNameIsReadBackAsChosen) {
  const std::pair<const char*, const char*> written[] = {
      {"Comic Sans MS", "Comic Sans MS"},
      {"\u0428\u0440\u0438\u0444\u0442", "\xD8\xF0\xE8\xF4\xF2"},  // Шрифт
      {"\u5B8B\u4F53", "&#x5B8B;&#x4F53;"},
      {"Noto \U0001F600 J\u00F6rg", "Noto &#x1F600; J&#xF6;rg"},
      {"A&#x41;", "A&#x26;#x41;"},
      {"Fish & Chips &#", "Fish & Chips &#"},
  };
  for (const auto& [name, line] : written) {
    SetDefaultOptions();
    FontSpecial1 = name;
    SaveOptions();
    EXPECT_EQ(SplitLines(*ReadFileBytes(path))[11], line) << name;
    FontSpecial1.clear();
    LoadOptions();
    EXPECT_EQ(FontSpecial1, name);
    EXPECT_TRUE(boxes.empty()) << name;
  }
  const std::pair<const char*, const char*> read[] = {
      {"&#xZZ;", "&#xZZ;"}, {"&#x110000;", "&#x110000;"}, {"&#xD800;x", "&#xD800;x"}, {"&#x41", "&#x41"},
      {"&#x42;&#x41;", "BA"},
  };
  for (const auto& [line, name] : read) {
    WriteLines({{12, line}});
    LoadOptions();
    EXPECT_EQ(FontSpecial1, name) << line;
  }
}

TEST_F(SettingsTest, WhatTheDialogsMayLeaveIsReadBackWhole) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<bool()> readBack;
  };
  const Case cases[] = {
      {"port cleared", [] { ServerPort = ""; }, [] { return ServerPort == "25666"; }},
      {"port of five", [] { ServerPort = "65535"; }, [] { return ServerPort == "65535"; }},
      {"address cleared", [] { ServerIP = ""; }, [] { return ServerIP.empty(); }},
      {"address of twenty", [] { ServerIP = "12345678901234567890"; },
       [] { return ServerIP == "12345678901234567890"; }},
      {"fonts of one letter",
       [] { FontLarge = FontSmall = FontSpecial1 = FontSpecial2 = "D"; },
       [] { return FontLarge == "D" && FontSmall == "D" && FontSpecial1 == "D" && FontSpecial2 == "D"; }},
      {"fonts empty", [] { FontLarge = FontSmall = FontSpecial1 = FontSpecial2 = ""; },
       [] {
         const TOptions d;
         return FontLarge == d.FontLarge && FontSmall == d.FontSmall && FontSpecial1 == d.FontSpecial1 &&
                FontSpecial2 == d.FontSpecial2;
       }},
      {"scales at 50 and 150",
       [] {
         FontLargeScale = FontSpecial1Scale = 50;
         FontSmallScale = FontSpecial2Scale = 150;
       },
       [] { return FontLargeScale == 50 && FontSpecial1Scale == 50 && FontSmallScale == 150 && FontSpecial2Scale == 150; }},
      {"last name of twenty", [] { LastPlayerName = "Bartholomew Longname"; },
       [] { return LastPlayerName == "Bartholomew Longname"; }},
      {"last name of blanks", [] { LastPlayerName = "   "; }, [] { return LastPlayerName == "   "; }},
      {"last name empty", [] { LastPlayerName = ""; }, [] { return LastPlayerName == TOptions().LastPlayerName; }},
      {"nick and city at their limits",
       [] {
         Nick = "ABCDEFGHIJKL";
         City = "Sankt-Peterburg";
       },
       [] { return Nick == "ABCDEFGHIJKL" && City == "Sankt-Peterburg"; }},
      {"nick and city of two", [] { Nick = City = "Ab"; }, [] { return Nick == "Ab" && City == "Ab"; }},
      {"the last country and a woman",
       [] {
         CountryCode = "6-054";
         Sex = "W";
       },
       [] { return CountryCode == "6-054" && Sex == "W"; }},
      {"the last sets and background",
       [] {
         FaceSet = 39;
         BackSet = 12;
         FixedBack = 1;
         Background1 = 10;
         Background2 = 6;
       },
       [] { return FaceSet == 39 && BackSet == 12 && FixedBack == 1 && Background1 == 10 && Background2 == 6; }},
      {"no background", [] { Background1 = 0; }, [] { return Background1 == 0; }},
  };
  for (const auto& c : cases) {
    fs::remove(path + ".bad");
    SetDefaultOptions();
    c.set();
    boxes.clear();
    SaveOptions();
    SetDefaultOptions();
    Disturb();
    LoadOptions();
    EXPECT_TRUE(c.readBack()) << c.what;
    EXPECT_TRUE(boxes.empty()) << c.what;
    EXPECT_FALSE(fs::exists(path + ".bad")) << c.what;
  }
}

// Every text the player or a server can put in the file, with the
// characters that try a line of it: control characters, the line's own
// ending (CR, LF: written as blanks, or every line after it would move), a
// header's text, every letter and sign of code page 1251's upper half, and
// in a font's name the letters the code page lacks. The next start reads
// the file whole, nothing set aside or said, and each text is what the file
// holds. (The login's and the passport's fields refuse a letter the code
// page lacks with their word; what they may leave is here.)
TEST_F(SettingsTest, EveryTextIsReadBackWithTheCharactersThatTryALine) {
  const std::string upper = CodePageUpperHalf();
  const UText upperText = AnsiToUtf8(upper);
  struct Text {
    const char* what;
    UText* variable;
  };
  const Text texts[] = {{"last name", &LastPlayerName}, {"address", &ServerIP},     {"port", &ServerPort},
                        {"large font", &FontLarge},     {"small font", &FontSmall}, {"special font 1", &FontSpecial1},
                        {"special font 2", &FontSpecial2}};
  const std::pair<UText, UText> values[] = {
      {"Jazz\tFM\x7F\x01", "Jazz\tFM\x7F\x01"},
      {"A\rB\nC\r\n", "A B C  "},
      {"<# General>", "<# General>"},
      {"\x01", "\x01"},
      {upperText, upperText},
  };
  const auto readBackWhole = [this](const std::string& what) {
    boxes.clear();
    SaveOptions();
    SetDefaultOptions();
    Disturb();
    LoadOptions();
    EXPECT_TRUE(boxes.empty()) << what;
    EXPECT_FALSE(fs::exists(path + ".bad")) << what;
    fs::remove(path + ".bad");
  };
  for (const Text& t : texts) {
    for (const auto& [value, stored] : values) {
      SetDefaultOptions();
      *t.variable = value;
      readBackWhole(t.what);
      EXPECT_EQ(*t.variable, stored) << t.what;
    }
  }
  // A font's name is kept whole, letters the code page lacks included.
  for (const UText name : {"J\u00FCrgen Sans", "\u5B8B\u4F53 \u00FC\u0401"}) {
    SetDefaultOptions();
    FontSpecial2 = name;
    readBackWhole(name);
    EXPECT_EQ(FontSpecial2, name);
  }
  // The passport as its fields leave it: the code page's letters in the
  // nick and the city, byte for byte.
  const std::pair<AnsiText, AnsiText> passports[] = {
      {"\xA8\xB8\xC0\xDF\xE0\xFF_-.,!?", "\xC0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE"},
      {"(Nick)", "\xA8\xB8 Sankt"},
  };
  for (const auto& [nick, city] : passports) {
    SetDefaultOptions();
    Nick = nick;
    City = city;
    readBackWhole(nick);
    EXPECT_EQ(Nick, nick);
    EXPECT_EQ(City, city);
  }
}

// The records and statistics servers a site page names, in a scrambled form
// that holds what the scrambler does not use (a control character, a letter
// the code page lacks, a byte of its upper half: each reads as the
// scrambler's first letter): written, they are read back whole at the next
// start and name the same servers.
TEST_F(SettingsTest, AServersAddressAsASitePageGivesItIsReadBackWhole) {
  TopTenAddrCode = kTopTenCode;
  SaveOptions();
  LoadOptions();
  ASSERT_EQ(TopTenAddr, "http://records.example/top");
  const std::string stand[] = {"\t", "\x01", "\x7F", "\u00FC", "\u5B8B", "\u0416"};
  int tried = 0;
  for (const std::string& odd : stand) {
    for (int n = 0;; ++n) {
      // A server whose scrambled form has the first letter, which the odd
      // character takes the place of.
      const AnsiText top = "http://top" + std::to_string(n) + ".example/t.php";
      const AnsiText stat = "http://stat" + std::to_string(n) + ".example/s.php";
      UText topCode = ScrambleText(top, SiteScrambleKey), statCode = ScrambleText(stat, SiteScrambleKey);
      const size_t a = topCode.find('K'), b = statCode.find('K');
      if (a == UText::npos || b == UText::npos) continue;
      topCode.replace(a, 1, odd);
      statCode.replace(b, 1, odd);
      SCOPED_TRACE(top);
      ForgetSitePage();
      SetDefaultOptions();
      LoadOptions();
      TakeSitePage(UText(TopTenPathMarker2) + "=" + topCode + "#" + UText(StatPathMarker) + "=" + statCode + "#");
      ASSERT_EQ(TopTenAddr, top);
      ASSERT_EQ(StatAddr, stat);
      boxes.clear();
      SaveOptions();
      ForgetSitePage();
      SetDefaultOptions();
      LoadOptions();
      EXPECT_TRUE(boxes.empty());
      EXPECT_FALSE(fs::exists(path + ".bad"));
      EXPECT_EQ(TopTenAddr, top);
      EXPECT_EQ(StatAddr, stat);
      ++tried;
      break;
    }
  }
  EXPECT_EQ(tried, 6);
  ForgetSitePage();
}

TEST_F(SettingsTest, FortyLinesReadAsThirtyOne) {
  WriteLines({{26, kTopTenCode}, {27, "Forty"}}, 40);
  LoadOptions();
  EXPECT_EQ(Nick, "Forty");
}

TEST_F(SettingsTest, ChainOfStoppingRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    Byte faceSet, backSet, misere;
    const char* font;
    const char* serverIP;
    int32_t background;
    const char* name;
    const char* nick;
    const char* country;
    const char* city;
    const char* sex;
  };
  const std::vector<std::pair<int, std::string>> base = {
      {4, "7"},   {6, "051"},         {8, "1#####"}, {10, "Arial"}, {19, "10.0.0.1"}, {22, "31"},
      {24, "Ann"}, {26, kTopTenCode}, {27, "Nicky"}, {28, "2-051"}, {29, "Paris"},    {30, "W"}};
  auto with = [&](std::vector<std::pair<int, std::string>> more) {
    auto all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const char* const cs = "Comic Sans MS";
  const char* const lh = "127.0.0.1";
  const Case cases[] = {
      {"whole", with({}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Paris", "W"},
      {"line 6 of two", with({{6, "07"}}), 7, 0, 2, cs, lh, 2, "Mr.X", "Incognito", "1-001", "Moscow", "M"},
      {"line 11 empty", with({{11, ""}}), 7, 5, 1, "Arial", lh, 2, "Mr.X", "Incognito", "1-001", "Moscow", "M"},
      // A family of one letter is a name the options may write.
      {"line 11 of one", with({{11, "A"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Paris", "W"},
      // An empty port is the default port, and the reading goes on.
      {"line 20 empty", with({{20, ""}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Paris", "W"},
      {"line 19 empty", with({{19, ""}}), 7, 5, 1, "Arial", "", 3, "Ann", "Nicky", "2-051", "Paris", "W"},
      {"line 22 empty", with({{22, ""}}), 7, 5, 1, "Arial", "10.0.0.1", 2, "Mr.X", "Incognito", "1-001", "Moscow", "M"},
      {"line 24 empty", with({{24, ""}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Mr.X", "Incognito", "1-001", "Moscow", "M"},
      {"line 26 empty", with({{26, ""}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Paris", "W"},
      {"lines 26 to 31 empty", with({{26, ""}, {27, ""}, {28, ""}, {29, ""}, {30, ""}, {31, ""}}), 7, 5, 1, "Arial",
       "10.0.0.1", 3, "Ann", "Incognito", "1-001", "Moscow", "M"},
      {"country 1-0a1", with({{28, "1-0a1"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-001", "Paris", "W"},
      {"country 6-054", with({{28, "6-054"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "6-054", "Paris", "W"},
      {"country 6-055", with({{28, "6-055"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-001", "Paris", "W"},
      {"country 1+001", with({{28, "1+001"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-001", "Paris", "W"},
      {"country 1-049", with({{28, "1-049"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-001", "Paris", "W"},
      {"country 1-48", with({{28, "1-48"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-001", "Moscow", "M"},
      {"country 1-000", with({{28, "1-000"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-000", "Paris", "W"},
      {"country 7-001", with({{28, "7-001"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "1-001", "Paris", "W"},
      {"long nick", with({{27, "ABCDEFGHIJKLMNOPQRST"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "ABCDEFGHIJKL", "2-051", "Paris", "W"},
      {"sex Woman", with({{30, "Woman"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Paris", "W"},
      {"sex F", with({{30, "F"}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Paris", "M"},
      {"line 29 empty", with({{29, ""}}), 7, 5, 1, "Arial", "10.0.0.1", 3, "Ann", "Nicky", "2-051", "Moscow", "M"},
  };
  for (const auto& c : cases) {
    WriteLines(c.changes);
    Disturb();
    LoadOptions();
    EXPECT_EQ(FaceSet, c.faceSet) << c.what;
    EXPECT_EQ(BackSet, c.backSet) << c.what;
    EXPECT_EQ(MisereTenHelp, c.misere) << c.what;
    EXPECT_EQ(FontLarge, c.font) << c.what;
    EXPECT_EQ(ServerIP, c.serverIP) << c.what;
    EXPECT_EQ(Background1, c.background) << c.what;
    EXPECT_EQ(LastPlayerName, c.name) << c.what;
    EXPECT_EQ(Nick, c.nick) << c.what;
    EXPECT_EQ(CountryCode, c.country) << c.what;
    EXPECT_EQ(City, c.city) << c.what;
    EXPECT_EQ(Sex, c.sex) << c.what;
    EXPECT_EQ(ServerPort, "25666") << c.what;
  }
}

TEST_F(SettingsTest, ValuesOutsideTheirListsKeepTheDefaults) {
  WriteLines({{4, "40"}, {6, "131"}, {14, "20"}, {15, "abc"}, {22, "97"}});
  LoadOptions();
  EXPECT_EQ(FaceSet, 0);
  EXPECT_EQ(BackSet, 0);
  EXPECT_EQ(FixedBack, 1);
  EXPECT_EQ(FontLargeScale, 100);
  EXPECT_EQ(FontSmallScale, 100);
  EXPECT_EQ(Background1, 9);
  EXPECT_EQ(Background2, 0);
  EXPECT_EQ(Nick, "Incognito");  // the reading went on
  WriteLines({{22, "5"}});
  LoadOptions();
  EXPECT_EQ(Background1, 5);
  EXPECT_EQ(Background2, 0);
}

TEST_F(SettingsTest, LineFeedEndingsReadAlike) {
  std::string text;
  for (const auto& line : kDefaultLines) text += (line == "Incognito" ? "LfNick" : line.empty() ? kTopTenCode : line) + "\n";
  ASSERT_TRUE(WriteFileAtomic(path, text));
  LoadOptions();
  EXPECT_EQ(Nick, "LfNick");
}

// The song plays from memory: the settings writer leaves the temporary folder
// alone, whatever lies there under the old song file's name.
TEST_F(SettingsTest, BadPlayersFileLeavesTheFileAndTheTemporaryFolderAlone) {
  TempDir = ExeDir;
  MidiFileName = "temp31_20.mid";
  for (Flag* flag : {&PlayersFileMissing, &PlayersFileCorrupt, &PlayersFileBadLayout}) {
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    ASSERT_TRUE(WriteFileAtomic(TempDir + MidiFileName, "MThd"));
    *flag = 1;
    SaveOptions();
    *flag = 0;
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_TRUE(fs::exists(TempDir + MidiFileName));
  }
  SaveOptions();
  EXPECT_EQ(ReadFileBytes(path), JoinLinesCrLf(kDefaultLines));
}

TEST_F(SettingsTest, FailedWriteShowsItsMessageAndKeepsTheOldFile) {
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  WriteFaultHook = [&](const std::string& p, TWriteStep step) { return p == path && step == TWriteStep::Create; };
  SaveOptions();
  WriteFaultHook = nullptr;
  EXPECT_EQ(ReadFileBytes(path), "old");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cann`t save options!");
}

// The site page, asked once by the start beside the window: what it brings
// is taken whether it comes before the settings are read or after; reading
// the settings asks nothing.
class SettingsSiteTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    SitePageCode = ScrambleText("http://site.example/info.txt", SiteScrambleKey);
    PageFetcher = [this](const AnsiText& url) -> std::optional<std::string> {
      urls.push_back(url);
      return std::nullopt;
    };
    WriteLines({{26, ScrambleText("http://old.example/top", SiteScrambleKey)},
                {31, ScrambleText("http://old.example/stat", SiteScrambleKey)}});
  }
  void TearDown() override {
    EXPECT_TRUE(urls.empty());
    ForgetSitePage();
    SettingsTest::TearDown();
  }
  // A start: the settings are read, and the page (nothing: it could not be
  // fetched) comes before or after.
  void Start(bool pageFirst) {
    ForgetSitePage();
    TopTenOn = ChatOn = 0;
    if (pageFirst) TakeSitePage(page);
    LoadOptions();
    if (!pageFirst) TakeSitePage(page);
  }
  std::optional<std::string> page;
  std::vector<AnsiText> urls;
};

TEST_F(SettingsSiteTest, SiteNamesNewAddresses) {
  const AnsiText top = ScrambleText("https://top.example/t.php", SiteScrambleKey);
  const AnsiText stat = ScrambleText("https://stat.example/s.php", SiteScrambleKey);
  page = "DUZuvadPatt=" + top + "#StatPath=" + stat + "#";
  for (const bool pageFirst : {true, false}) {
    Start(pageFirst);
    EXPECT_EQ(TopTenOn, 1) << pageFirst;
    EXPECT_EQ(ChatOn, 1) << pageFirst;
    EXPECT_EQ(TopTenAddr, "https://top.example/t.php") << pageFirst;
    EXPECT_EQ(TopTenAddrCode, top) << pageFirst;
    EXPECT_EQ(StatAddr, "https://stat.example/s.php") << pageFirst;
  }
  SaveOptions();
  const auto lines = SplitLines(*ReadFileBytes(path));
  EXPECT_EQ(lines[25], top);
  EXPECT_EQ(lines[30], stat);
}

TEST_F(SettingsSiteTest, PauseOldAndAddressesThatAreNoWebAddresses) {
  for (const bool pageFirst : {true, false}) {
    WriteLines({{26, ScrambleText("http://old.example/top", SiteScrambleKey)},
                {31, ScrambleText("http://old.example/stat", SiteScrambleKey)}});
    page = "DUZuvadPause CTGamesPause";
    Start(pageFirst);
    EXPECT_EQ(TopTenOn, 0) << pageFirst;
    EXPECT_EQ(ChatOn, 0) << pageFirst;
    EXPECT_EQ(TopTenAddr, "http://old.example/top") << pageFirst;

    page.reset();  // no answer: the old addresses stay, both services on
    Start(pageFirst);
    EXPECT_EQ(TopTenOn, 1) << pageFirst;
    EXPECT_EQ(ChatOn, 1) << pageFirst;
    EXPECT_EQ(TopTenAddr, "http://old.example/top") << pageFirst;
    EXPECT_EQ(StatAddr, "http://old.example/stat") << pageFirst;

    page = "CTGamesPause";  // an answer naming no address is "old" as well
    Start(pageFirst);
    EXPECT_EQ(TopTenOn, 1) << pageFirst;
    EXPECT_EQ(ChatOn, 0) << pageFirst;
    EXPECT_EQ(TopTenAddr, "http://old.example/top") << pageFirst;

    page = "DUZuvadPatt=" + ScrambleText("file:///etc/passwd", SiteScrambleKey) + "#StatPath=" +
           ScrambleText("ftp://x/", SiteScrambleKey) + "#";
    Start(pageFirst);
    EXPECT_EQ(TopTenAddr, "http://old.example/top") << pageFirst;
    EXPECT_EQ(StatAddr, "http://old.example/stat") << pageFirst;
  }
}

// A server the page names is taken only where a request asks exactly the
// address it names, as the service addresses file's are: one whose port is
// no number or past the last, or whose host no request reads as written,
// replaces neither stored server and is not saved. A host with a letter
// beyond ASCII (a Cyrillic one, as the page's code page holds it) is taken
// in the form the request asks, its IDNA form.
TEST_F(SettingsSiteTest, OnlyAddressesARequestAsksAsWrittenReplaceTheServers) {
  const AnsiText refused[] = {"http://127.0.0.1:c85/new", "http://127.0.0.1:99999/new", "http://127.0.0.1:80x/new",
                              "http://exa(mple.test/new", "http://[127.0.0.1/new", "http://a b.test/new"};
  for (const AnsiText& address : refused) {
    for (const bool pageFirst : {true, false}) {
      WriteLines({{26, ScrambleText("http://old.example/top", SiteScrambleKey)},
                  {31, ScrambleText("http://old.example/stat", SiteScrambleKey)}});
      page = "DUZuvadPatt=" + ScrambleText(address, SiteScrambleKey) + "#StatPath=" +
             ScrambleText(address, SiteScrambleKey) + "#";
      Start(pageFirst);
      EXPECT_EQ(TopTenOn, 1) << address;
      EXPECT_EQ(TopTenAddr, "http://old.example/top") << address;
      EXPECT_EQ(StatAddr, "http://old.example/stat") << address;
      SaveOptions();
      const auto lines = SplitLines(*ReadFileBytes(path));
      EXPECT_EQ(DescrambleText(lines[25], SiteScrambleKey), "http://old.example/top") << address;
      EXPECT_EQ(DescrambleText(lines[30], SiteScrambleKey), "http://old.example/stat") << address;
    }
  }
  InstallHttpPageFetcher();  // the hosts' IDNA form, as the program has it
  page = "StatPath=" + ScrambleText("http://st\xE0t.example:8080/s", SiteScrambleKey) + "#";
  Start(false);
  EXPECT_EQ(StatAddr, "http://xn--stt-7cd.example:8080/s");
  EXPECT_EQ(DescrambleText(StatAddrCode, SiteScrambleKey), StatAddr);
  HostAceForm = nullptr;
}

TEST_F(SettingsSiteTest, NothingIsTakenWhenTheChainEndsEarlyOrNoRecordsServerIsKnown) {
  page = "DUZuvadPatt=" + ScrambleText("https://top.example/t.php", SiteScrambleKey) + "#";
  for (const bool pageFirst : {true, false}) {
    WriteLines({{28, "1-48"}});
    Start(pageFirst);
    EXPECT_EQ(TopTenOn, 0) << pageFirst;
    EXPECT_EQ(ChatOn, 0) << pageFirst;
    // No records server: nothing of the page is taken, but the passport and
    // the statistics address after line 26 are read.
    WriteLines({{26, ""}, {27, "Nicky"}, {31, ScrambleText("http://old.example/stat", SiteScrambleKey)}});
    Start(pageFirst);
    EXPECT_EQ(TopTenOn, 0) << pageFirst;
    EXPECT_EQ(ChatOn, 0) << pageFirst;
    EXPECT_EQ(Nick, "Nicky") << pageFirst;
    EXPECT_EQ(TopTenAddr, "") << pageFirst;
    EXPECT_EQ(StatAddr, "http://old.example/stat") << pageFirst;
  }
}

TEST_F(SettingsSiteTest, StoredAddressesThatAreNoWebAddressesAreNotUsed) {
  WriteLines({{26, "garbage!"}, {31, ScrambleText("mailto:x@y", SiteScrambleKey)}});
  page.reset();
  Start(false);
  EXPECT_EQ(TopTenAddrCode, "garbage!");
  EXPECT_EQ(TopTenAddr, "");
  EXPECT_EQ(StatAddr, "");
  SaveOptions();
  EXPECT_EQ(SplitLines(*ReadFileBytes(path))[25], "garbage!");
}

}  // namespace

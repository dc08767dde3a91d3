// The radio's files: the folder above the program folder, the settings file
// (its damaged forms, read line by line and set aside, and the volume rule), and the station list (filtering
// by country, comments, duplicate names, the identifier lookup).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/FileIO.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "files/RadioFiles.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/CodePageBytes.h"

namespace {

TEST(ParentOfExeDir, TakesTheFolderThatHoldsTheProgramFolder) {
  const UText saved = ExeDir;
  const std::pair<const char*, const char*> cases[] = {
      {"/home/anna/games/Morvastel/", "/home/anna/games/"},
      {"/home/anna/games/Morvastel", "/home/anna/games/"},
      {"/bin/", "/"},
      {"/", "/"},  // the root has nothing above it
      {"", ""},
  };
  for (const auto& [exe, above] : cases) {
    ExeDir = exe;
    EXPECT_EQ(ParentOfExeDir(), above) << exe;
  }
  ExeDir = saved;
}

std::string Ini(const char* enabled, const char* volume, const char* country) {
  return JoinLinesCrLf({Utf8ToAnsi("Волна"), "http://radio.test:8000/a", "Russian Federation", "RRADIO_LOGO_A", enabled,
                        volume, country});
}

TEST(RadioIni, ReadsTheSevenLinesWithTheVolumeModulo256ThenAtMost100) {
  struct {
    const char *Enabled, *Volume, *Country;
    bool On;
    int WantVolume, WantCountry;
    bool Whole;  // an on/off line that is neither "1" nor "0" is damaged
  } const cases[] = {
      {"1", "70", "12", true, 70, 12, true},
      {"1", "300", "0", true, 44, 0, true},    // 300 mod 256
      {"0", "200", "256", false, 100, 0, true},  // above 100 after the modulo
      {"1 ", "30", "27", false, 30, 27, false},  // only "1" switches the radio on
      {"yes", "30", "300", false, 30, 27, false},  // 44, past the last of the 28 countries
  };
  for (const auto& c : cases) {
    TRadio radio;
    EXPECT_EQ(ReadRadioIni(Ini(c.Enabled, c.Volume, c.Country), radio), c.Whole) << c.Enabled;
    EXPECT_EQ(radio.Name, "Волна");
    EXPECT_EQ(radio.URL, "http://radio.test:8000/a");
    EXPECT_EQ(radio.Resurs, "RRADIO_LOGO_A");
    EXPECT_EQ(radio.Enabled, c.On) << c.Enabled;
    EXPECT_EQ(radio.Volume, c.WantVolume) << c.Volume;
    EXPECT_EQ(radio.KakStations, c.WantCountry) << c.Country;
  }
}

// A bad line takes its default; every other line keeps what the file says.
TEST(RadioIni, ABadLineTakesItsDefaultAndTheRestIsKept) {
  struct {
    const char* What;
    std::string Text;
    bool Station, On;  // the file's station, and the radio switched on
    int Volume, Country;
  } const cases[] = {
      {"a volume that is no number", Ini("1", "fifty", "12"), true, true, 30, 12},
      {"an empty volume", Ini("1", "", "12"), true, true, 30, 12},
      {"a negative country", Ini("1", "50", "-1"), true, true, 50, 0},
      {"a country with a blank", Ini("1", "50", "3 "), true, true, 50, 0},
      {"six lines", JoinLinesCrLf({Utf8ToAnsi("Волна"), "http://radio.test:8000/a", "Russian Federation",
                                   "RRADIO_LOGO_A", "1", "50"}),
       true, true, 50, 0},
      {"cut within the station", JoinLinesCrLf({Utf8ToAnsi("Волна"), "http://radio.test:8000/a"}), false, false, 30,
       0},
      {"the last number cut short", Ini("1", "50", "12").substr(0, Ini("1", "50", "12").size() - 3), true, true, 50, 0},
      {"the last line without its ending", Ini("1", "50", "12").substr(0, Ini("1", "50", "12").size() - 2), true, true,
       50, 0},
      {"an empty name", JoinLinesCrLf({"", "http://radio.test:8000/a", "Russian Federation", "RRADIO_LOGO_A", "1", "50", "12"}),
       false, true, 50, 12},
      {"an address without the default station",
       JoinLinesCrLf({Utf8ToAnsi("Волна"), "", "Russian Federation", "RRADIO_LOGO_A", "1", "50", "12"}), false, true, 50,
       12},
      {"a station line with a tab", JoinLinesCrLf({Utf8ToAnsi("Вол\tна"), "http://radio.test:8000/a",
                                                   "Russian Federation", "RRADIO_LOGO_A", "1", "50", "12"}),
       false, true, 50, 12},
      {"empty", "", false, false, 30, 0},
  };
  for (const auto& c : cases) {
    TRadio radio;
    radio.Name = "old";
    EXPECT_FALSE(ReadRadioIni(c.Text, radio)) << c.What;
    EXPECT_EQ(radio.Name, c.Station ? "Волна" : DefaultRadioName) << c.What;
    EXPECT_EQ(radio.URL, c.Station ? "http://radio.test:8000/a" : DefaultRadioURL) << c.What;
    EXPECT_EQ(radio.Country, c.Station ? "Russian Federation" : DefaultRadioCountry) << c.What;
    EXPECT_EQ(radio.Resurs, c.Station ? "RRADIO_LOGO_A" : DefaultRadioResurs) << c.What;
    EXPECT_EQ(radio.Enabled, c.On) << c.What;
    EXPECT_EQ(radio.Volume, c.Volume) << c.What;
    EXPECT_EQ(radio.KakStations, c.Country) << c.What;
  }
}

class RadioFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("morv-radio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "bin");
    saved = ExeDir;
    savedRadio = Radio;
    ExeDir = (root / "bin").string() + "/";
  }
  void TearDown() override {
    ExeDir = saved;
    Radio = savedRadio;
    std::filesystem::remove_all(root);
  }
  std::string Above(const std::string& name) const { return (root / name).string(); }
  std::filesystem::path root;
  UText saved;
  TRadio savedRadio;
};

TEST_F(RadioFolder, SettingsMakeTheRoundTripThroughTheFolderAbove) {
  Radio.CanUse = true;
  Radio.Name = "Джаз у камина";
  Radio.URL = "https://radio.test/jazz";
  Radio.Country = "USA";
  Radio.Resurs = "RRADIO_LOGO_JAZZ";
  Radio.Enabled = true;
  Radio.Volume = 60;
  Radio.KakStations = 12;
  ASSERT_TRUE(SaveRadioIni());
  const auto bytes = ReadFileBytes(Above(RadioIniName));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Utf8ToAnsi("Джаз у камина") + "\r\nhttps://radio.test/jazz\r\nUSA\r\nRRADIO_LOGO_JAZZ\r\n1\r\n60\r\n12\r\n");
  TRadio back;
  LoadRadioIni(back);
  EXPECT_EQ(back.Name, Radio.Name);
  EXPECT_EQ(back.URL, Radio.URL);
  EXPECT_EQ(back.Country, Radio.Country);
  EXPECT_EQ(back.Resurs, Radio.Resurs);
  EXPECT_TRUE(back.Enabled);
  EXPECT_EQ(back.Volume, 60);
  EXPECT_EQ(back.KakStations, 12);
}

TEST_F(RadioFolder, ASaveBrokenAtAnyStepLeavesTheOldSettingsWhole) {
  Radio.Name = "Old";
  Radio.URL = "http://radio.test/old";
  Radio.Country = "USA";
  Radio.Resurs = "LOGO";
  ASSERT_TRUE(SaveRadioIni());
  const auto before = ReadFileBytes(Above(RadioIniName));
  Radio.Name = "New";
  for (const TWriteStep step : AllWriteSteps) {
    TWriteFault fault(Above(RadioIniName), 1, step);
    EXPECT_FALSE(SaveRadioIni());
    EXPECT_TRUE(fault.Broke);
    EXPECT_EQ(ReadFileBytes(Above(RadioIniName)), before);
  }
}

TEST_F(RadioFolder, AStationWithATextMissingIsSavedAsTheDefaultStationKeepingThePlayersSettings) {
  // The shipped default station has no address; a station line may lack a
  // field. Either way what the player set is written back as it was.
  struct {
    UText Name;
    AnsiText URL;
    UText Country, Resurs;
  } const cases[] = {
      {DefaultRadioName, DefaultRadioURL, DefaultRadioCountry, DefaultRadioResurs},
      {"Jazz", "", "USA", "RRADIO_LOGO_JAZZ"},
      {"", "http://radio.test/j", "USA", "RRADIO_LOGO_JAZZ"},
      {"Jazz", "http://radio.test/j", "", "RRADIO_LOGO_JAZZ"},
      {"Jazz", "http://radio.test/j", "USA", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    Radio = TRadio{};
    Radio.CanUse = true;
    Radio.Name = c.Name;
    Radio.URL = c.URL;
    Radio.Country = c.Country;
    Radio.Resurs = c.Resurs;
    Radio.Enabled = true;
    Radio.Volume = 80;
    Radio.KakStations = 5;
    ASSERT_TRUE(SaveRadioIni());
    TRadio back;
    LoadRadioIni(back);
    EXPECT_EQ(back.Name, DefaultRadioName) << c.Name;
    EXPECT_EQ(back.URL, DefaultRadioURL) << c.Name;
    EXPECT_EQ(back.Country, DefaultRadioCountry) << c.Name;
    EXPECT_EQ(back.Resurs, DefaultRadioResurs) << c.Name;
    EXPECT_TRUE(back.Enabled) << c.Name;
    EXPECT_EQ(back.Volume, 80) << c.Name;
    EXPECT_EQ(back.KakStations, 5) << c.Name;
  }
}

// The radio settings as the program meets them at start: a file with a bad
// line keeps the player's station, is set aside whole and said, and the next
// save writes what was read; that file, read again, is read whole without a
// word. A second damaged file goes aside beside the first.
TEST_F(RadioFolder, AFileNotReadWholeIsSetAsideAndSaidAndThePlayersStationStays) {
  std::vector<UText> said;
  MessageBoxHook = [&said](TMsgIcon, const UText& text) { said.push_back(text); };
  const std::string path = Above(RadioIniName);
  const std::string damaged[] = {Ini("1", "loud", "12"), Ini("1", "70", "")};
  const std::string aside[] = {path + ".bad", path + ".bad2"};
  for (size_t k = 0; k < 2; ++k) {
    ASSERT_TRUE(WriteFileAtomic(path, damaged[k]));
    said.clear();
    Radio = TRadio{};
    Radio.CanUse = true;
    LoadRadioIni(Radio);
    EXPECT_EQ(said, std::vector<UText>{LangText(TxtIncorrectFile) + " \"" + path + "\"!"}) << k;
    EXPECT_EQ(ReadFileBytes(aside[k]), damaged[k]) << k;
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::equivalent(path, aside[k], ec)) << k;  // a copy of its own
    EXPECT_FALSE(ec) << k;
    EXPECT_EQ(Radio.Name, "Волна") << k;
    EXPECT_EQ(Radio.URL, "http://radio.test:8000/a") << k;
    EXPECT_TRUE(Radio.Enabled) << k;
    EXPECT_EQ(Radio.Volume, k == 0 ? 30 : 70) << k;
    EXPECT_EQ(Radio.KakStations, k == 0 ? 12 : 0) << k;

    ASSERT_TRUE(SaveRadioIni());
    EXPECT_EQ(ReadFileBytes(aside[k]), damaged[k]) << k;
    said.clear();
    TRadio back;
    LoadRadioIni(back);
    EXPECT_TRUE(said.empty()) << k;
    EXPECT_TRUE(std::filesystem::exists(path)) << k;
    EXPECT_EQ(back.Name, "Волна") << k;
    EXPECT_EQ(back.Volume, Radio.Volume) << k;
    EXPECT_EQ(back.KakStations, Radio.KakStations) << k;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".bad3"));
  // No file is no damage: nothing is said or set aside.
  std::filesystem::remove(path);
  said.clear();
  LoadRadioIni(Radio);
  EXPECT_TRUE(said.empty());
  EXPECT_FALSE(std::filesystem::exists(path + ".bad3"));
  MessageBoxHook = nullptr;
}

// Every text a station line can bring, taken from the list as the dialog
// takes it, saved and read as a fresh start reads it: a control character
// (which the settings' reader refuses) in the name, country, address or
// logo, each byte of code page 1251's upper half, and the one byte it lacks.
// What comes back is what the list gave and the file holds, nothing is set
// aside or said, and the list finds the station again by its name.
TEST_F(RadioFolder, EveryTextOfAListedStationIsReadBackAsTheListGaveIt) {
  std::vector<UText> said;
  MessageBoxHook = [&said](TMsgIcon, const UText& text) { said.push_back(text); };
  const std::string upper = CodePageUpperHalf();
  const std::string fields[4] = {"Jazz", "Russian Federation", "http://radio.example.org/jazz", "RRADIO_LOGO_JAZZ"};
  struct Case {
    const char* what;
    std::string text;     // the bytes of the field in the list
    std::string stored;   // the bytes the file keeps of a name, country or logo
    std::string address;  // the bytes it keeps of an address
  };
  const Case cases[] = {
      {"a tab", "Jazz\tFM", "Jazz FM", "Jazz FM"},
      {"a DEL", "Jazz\x7F" "FM", "Jazz FM", "Jazz FM"},
      {"a 0x01", "\x01Jazz", " Jazz", " Jazz"},
      {"a lone CR", "Jazz\rFM", "Jazz FM", "Jazz FM"},
      {"only control characters", "\t\x01\x7F", "   ", "   "},
      {"the code page's upper half", upper, upper, upper},
      // An address is handed on as its bytes; a text has no letter for it.
      {"the byte the code page lacks", "Jazz\x98", "Jazz?", "Jazz\x98"},
  };
  const std::string path = Above(RadioIniName);
  for (size_t field = 0; field < 4; ++field) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in field " + std::to_string(field + 3));
      std::string line = "RUS#RU00009";
      for (size_t f = 0; f < 4; ++f) line += "#" + (f == field ? c.text : fields[f]);
      ASSERT_TRUE(WriteFileAtomic(Above(StationFileName), JoinLinesCrLf({"RUS#RU00001#First#Russia#http://a.test/1#L", line})));
      const auto lines = ReadStationFile();
      ASSERT_TRUE(lines);
      const auto items = ListStations(*lines, 1);
      ASSERT_EQ(items.size(), 2u);
      const auto station = FindStation(*lines, "RU00009");
      ASSERT_TRUE(station);
      Radio = TRadio{};
      Radio.CanUse = true;
      Radio.Name = station->Name;
      Radio.URL = station->URL;
      Radio.Country = station->Country;
      Radio.Resurs = station->Resurs;
      Radio.Volume = 40;
      ASSERT_TRUE(SaveRadioIni());

      said.clear();
      TRadio back;
      LoadRadioIni(back);
      EXPECT_TRUE(said.empty());
      EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
      std::string want[4] = {fields[0], fields[1], fields[2], fields[3]};
      want[field] = field == 2 ? c.address : c.stored;
      EXPECT_EQ(ReadFileBytes(path), JoinLinesCrLf({want[0], want[2], want[1], want[3], "0", "40", "0"}));
      EXPECT_EQ(back.Name, AnsiToUtf8(want[0]));
      EXPECT_EQ(back.Country, AnsiToUtf8(want[1]));
      EXPECT_EQ(back.URL, want[2]);
      EXPECT_EQ(back.Resurs, AnsiToUtf8(want[3]));
      EXPECT_EQ(back.Volume, 40);
      // As the list gave it: the dialog shows and selects it again.
      EXPECT_EQ(back.Name, items[1].Name);
      EXPECT_EQ(back.Country, station->Country);
      EXPECT_EQ(back.URL, station->URL);
      EXPECT_EQ(back.Resurs, station->Resurs);
      EXPECT_EQ(StationIndexOfName(items, back.Name), 1);

      // The file as a program that writes the list's bytes as they stand
      // leaves it, where the reader takes them: the same station.
      if (std::none_of(c.text.begin(), c.text.end(), IsControlChar)) {
        std::string raw[4] = {fields[0], fields[1], fields[2], fields[3]};
        raw[field] = c.text;
        ASSERT_TRUE(WriteFileAtomic(path, JoinLinesCrLf({raw[0], raw[2], raw[1], raw[3], "0", "40", "0"})));
        TRadio other;
        LoadRadioIni(other);
        EXPECT_TRUE(said.empty());
        EXPECT_EQ(other.Name, station->Name);
        EXPECT_EQ(other.Country, station->Country);
        EXPECT_EQ(other.URL, station->URL);
        EXPECT_EQ(other.Resurs, station->Resurs);
      }
      std::filesystem::remove(path + ".bad");
    }
  }
  MessageBoxHook = nullptr;
}

// The writer never writes what its reader refuses, wherever the station's
// texts came from: a control character is written as a blank.
TEST_F(RadioFolder, TheWriterBlanksWhatTheReaderRefuses) {
  Radio = TRadio{};
  Radio.CanUse = true;
  Radio.Name = "Jazz\tFM";
  Radio.URL = "http://radio.example.org/\x01jazz";
  Radio.Country = "Russian\x7F" "Federation";
  Radio.Resurs = "RRADIO_LOGO_JAZZ\r";
  Radio.Enabled = true;
  ASSERT_TRUE(SaveRadioIni());
  const auto bytes = ReadFileBytes(Above(RadioIniName));
  ASSERT_TRUE(bytes);
  TRadio back;
  EXPECT_TRUE(ReadRadioIni(*bytes, back));
  EXPECT_EQ(back.Name, "Jazz FM");
  EXPECT_EQ(back.URL, "http://radio.example.org/ jazz");
  EXPECT_EQ(back.Country, "Russian Federation");
  EXPECT_EQ(back.Resurs, "RRADIO_LOGO_JAZZ ");
  EXPECT_TRUE(back.Enabled);
}

TEST_F(RadioFolder, AMissingFileGivesTheDefaults) {
  TRadio radio;
  LoadRadioIni(radio);
  EXPECT_EQ(radio.Name, DefaultRadioName);
  EXPECT_EQ(radio.Volume, 30);
}

std::vector<AnsiText> Lines() {
  return SplitLines(Utf8ToAnsi(
      "# a comment line\r\n"
      "RUS#RU00001#Волна#Russian Federation#http://a.test/1#LOGO_A\r\n"
      "USA#US00001#Jazz#USA#http://a.test/2#LOGO_B#ignored after a sixth #\r\n"
      "\r\n"
      "RUS#RU00002#Волна#Russian Federation#http://a.test/3#LOGO_C\r\n"
      "XXX#XX00001#Nowhere#Atlantis#http://a.test/4#LOGO_D\r\n"
      "#RUS#RU00009#Commented#Russian Federation#http://a.test/9#LOGO_E\r\n"));
}

TEST(StationList, FiltersByCountryAndSkipsComments) {
  const auto russian = ListStations(Lines(), 1);
  ASSERT_EQ(russian.size(), 2u);
  EXPECT_EQ(russian[0].Id, "RU00001");
  EXPECT_EQ(russian[1].Id, "RU00002");
  EXPECT_EQ(russian[0].Country, 1);
  const auto usa = ListStations(Lines(), RadioCountryOfCode("USA"));
  ASSERT_EQ(usa.size(), 1u);
  EXPECT_EQ(usa[0].Name, "Jazz");
  EXPECT_TRUE(ListStations(Lines(), RadioCountryOfCode("JAP")).empty());
  // Every station line for 0, an unknown code with no country.
  const auto all = ListStations(Lines(), 0);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3].Name, "Nowhere");
  EXPECT_EQ(all[3].Country, 0);
}

TEST(StationList, TheLaterOfTwoEqualNamesIsSelectedAndFound) {
  const auto russian = ListStations(Lines(), 1);
  EXPECT_EQ(StationIndexOfName(russian, "Волна"), 1);
  EXPECT_EQ(StationIndexOfName(russian, "Jazz"), -1);
  const auto jazz = FindStation(Lines(), "US00001");
  ASSERT_TRUE(jazz);
  EXPECT_EQ(jazz->URL, "http://a.test/2");
  EXPECT_EQ(jazz->Resurs, "LOGO_B");  // what follows a sixth "#" is not read
  EXPECT_EQ(jazz->Country, "USA");
  EXPECT_FALSE(FindStation(Lines(), "RU00009"));  // only in a comment
}

TEST(StationList, TheShippedExampleIsWellFormed) {
  const std::vector<AnsiText> lines = SplitLines(ExampleStationFile());
  const auto all = ListStations(lines, 0);
  ASSERT_GE(all.size(), 5u);
  std::set<AnsiText> ids;
  for (const TStationItem& item : all) {
    EXPECT_GT(item.Country, 0) << item.Name;
    EXPECT_TRUE(ids.insert(item.Id).second) << item.Id;
    const auto line = FindStation(lines, item.Id);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->URL.rfind("http://", 0), 0u) << line->URL;
    EXPECT_EQ(item.Id.size(), 7u);
  }
}

TEST(RadioVolumeStep, RoundsUpToTensOfPercent) {
  EXPECT_EQ(RadioVolumeStep(0), 0);
  EXPECT_EQ(RadioVolumeStep(1), 1);
  EXPECT_EQ(RadioVolumeStep(10), 1);
  EXPECT_EQ(RadioVolumeStep(11), 2);
  EXPECT_EQ(RadioVolumeStep(100), 10);
}

}  // namespace

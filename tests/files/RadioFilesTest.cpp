// The radio's files: the folder above the program folder, the settings file
// (its damaged forms and the volume rule), and the station list (filtering
// by country, comments, duplicate names, the identifier lookup).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "base/FileIO.h"
#include "files/RadioFiles.h"
#include "tests/support/WriteFaults.h"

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
  } const cases[] = {
      {"1", "70", "12", true, 70, 12},
      {"1", "300", "0", true, 44, 0},    // 300 mod 256
      {"0", "200", "256", false, 100, 0},  // above 100 after the modulo
      {"1 ", "30", "27", false, 30, 27},  // only "1" switches the radio on
      {"yes", "30", "300", false, 30, 27},  // 44, past the last of the 28 countries
  };
  for (const auto& c : cases) {
    TRadio radio;
    EXPECT_TRUE(ReadRadioIni(Ini(c.Enabled, c.Volume, c.Country), radio));
    EXPECT_EQ(radio.Name, "Волна");
    EXPECT_EQ(radio.URL, "http://radio.test:8000/a");
    EXPECT_EQ(radio.Resurs, "RRADIO_LOGO_A");
    EXPECT_EQ(radio.Enabled, c.On) << c.Enabled;
    EXPECT_EQ(radio.Volume, c.WantVolume) << c.Volume;
    EXPECT_EQ(radio.KakStations, c.WantCountry) << c.Country;
  }
}

TEST(RadioIni, AShortOrDamagedFileGivesTheDefaults) {
  const std::string damaged[] = {
      "",
      JoinLinesCrLf({"Name", "http://a.test/", "Country", "Logo", "1", "50"}),  // six lines
      Ini("1", "fifty", "0"),
      Ini("1", "50", "-1"),
      Ini("1", "", "0"),
  };
  for (const std::string& text : damaged) {
    TRadio radio;
    radio.Name = "old";
    EXPECT_FALSE(ReadRadioIni(text, radio)) << text;
    EXPECT_EQ(radio.Name, DefaultRadioName);
    EXPECT_EQ(radio.URL, DefaultRadioURL);
    EXPECT_EQ(radio.Resurs, DefaultRadioResurs);
    EXPECT_FALSE(radio.Enabled);
    EXPECT_EQ(radio.Volume, 30);
    EXPECT_EQ(radio.KakStations, 0);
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

// The end of a series and the players file: the player's old line goes and
// the new one comes in one replacement of the file, so a crash or a failed
// write at any point leaves either the old file whole or the new one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include "ScreensFixture.h"
#include "files/HistoryFiles.h"
#include "files/Settings.h"
#include "screens/FormPassword.h"
#include "base/NumText.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "shell/MainLoop.h"
#include "tests/support/WriteFaults.h"

namespace {

class SeriesEnd : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseWindowSize(1);
    AddPlayer(1, "Anna", "a", 40, 2.0, 5);
    AddPlayer(2, "Boris", "b", 30, 1.0, 7);
    AddPlayer(3, "Carla", "c", 20, 0.5, 9);
    NetGame = 0;
    NetRole() = 0;
    MusicOn = 0;
    SoundOn = 0;
    ApplyDefaultConventions(Conv());
  }
  void TearDown() override {
    GameState() = TGameState{};
    ScreensTest::TearDown();
  }
  // Boris at the table: 12 deals of this series after his 30, 24 won.
  void SeatBoris(const std::string& path) {
    PlayerSlot() = 2;
    PlayerLine() = (*ReadPlayersFile(path))[2];
    PlayerName() = PlayerLine().substr(0, 20);
    PlayerDealsText() = PlayerLine().substr(30, 7);
    PlayerRating() = 1.0;
    PlayerPasswordCode() = PlayerLine().substr(44, 15);
    AtTheTable(42, 12, 24, 7);
  }
  // A series at the table whose last deal is over: deal number dealNumber,
  // deals of this series, won this series, and the score before it.
  static void AtTheTable(int32_t dealNumber, int32_t deals, int32_t won, int32_t before) {
    GameState() = TGameState{};
    GameState().DealNumber = dealNumber;
    GameState().SessionDeals = deals;
    GameState().SessionScore = won;
    GameState().ScoreBefore = before;
    GameState().ScoreTotal = before + won;
    GameState().GameOn = true;
    MenuMode = 0;
  }
};

TEST_F(SeriesEnd, ThePlayersLineIsReplacedInOneWrite) {
  // What removing the old line and storing the new one make of the file.
  const std::string copy = WritePlayersFile("copy.clb");
  SeatBoris(copy);
  const AnsiText line = MakePlayerLine(PlayerName(), CalcRating(42, 24, 1.0, PlayerDealsText()), 42,
                                       31, PlayerPasswordCode(), ConvToStr(Conv()));
  DeletePlayer(copy, 2, line);
  ASSERT_EQ(SavePlayer(line, copy), 2);
  const auto expected = ReadFileBytes(copy);

  for (const TWriteStep step : AllWriteSteps) {
    for (const int breakAt : {1, 2}) {
      const std::string path = WritePlayersFile();
      const auto before = ReadFileBytes(path);
      SeatBoris(path);
      Messages.clear();
      {
        TWriteFault fault(path, breakAt, step);
        EndSeries();
        EXPECT_EQ(fault.Begun, 1) << int(step) << " " << breakAt;
        EXPECT_EQ(fault.Broke, breakAt == 1);
        EXPECT_EQ(ReadFileBytes(path), fault.Broke ? before : expected) << int(step) << " " << breakAt;
      }
      EXPECT_EQ(Messages.size(), breakAt == 1 ? 1u : 0u);
      EXPECT_EQ(MenuMode, 1);
    }
  }
}

// A new player's name pasted into the login as the player pastes it, with a
// tab, a letter the code page lacks (refused with the field's word) and
// letters and signs of the code page's upper half: after his hundredth deal
// the players file, the club top ten, the history and the settings hold it,
// and the next start reads each of them whole, nothing set aside or said,
// the name as each file holds it (in the players file the tab a blank, in
// the history none).
TEST_F(SeriesEnd, APastedNameIsReadBackFromEveryFileItIsWrittenTo) {
  players.clear();
  WritePlayersFile();
  CreateFormPassword();
  TFormPassword& p = *FormPassword;
  PlayerSlot() = 6;
  LoginDone = 0;
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  p.Edit1->setFocus();
  p.Edit1->clear();
  QApplication::clipboard()->setText(QString::fromUtf8("J\u00FCzz\tFM \u0401\u0451\u2116\u20AC\u2030\u00AB\u00BB"));
  QTest::keyClick(p.Edit1, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(p.Edit1->text().toStdString(), "Jzz\tFM \u0401\u0451\u2116\u20AC\u2030\u00AB\u00BB");
  for (QLineEdit* field : {p.Edit2, p.Edit3}) {
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("pw#1"));
  }
  QTest::keyClick(p.Edit1, Qt::Key_Return);
  ASSERT_TRUE(LoginDone);
  const AnsiText name = "Jzz\tFM \xA8\xB8\xB9\x88\x89\xAB\xBB";

  AtTheTable(100, 100, 80, 0);
  Messages.clear();
  EndSeries();
  SaveOptions();
  EXPECT_EQ(Messages, std::vector<UText>{});

  // The next start.
  const std::string club = ExeDir + ClubFileName;
  EXPECT_TRUE(CheckPlayersFile(club));
  const auto lines = ReadPlayersFile(club);
  ASSERT_TRUE(lines);
  const AnsiText stored = "Jzz FM \xA8\xB8\xB9\x88\x89\xAB\xBB      ";
  EXPECT_EQ((*lines)[1].substr(0, 20), stored);
  EXPECT_EQ((*lines)[6], stored + "    80");
  EXPECT_EQ(DecodePassword(1, club), "pw#1 ");
  const THistoryFile history = ReadHistoryFile(1);
  ASSERT_TRUE(history.Valid);
  ASSERT_EQ(history.Lines, 1);
  EXPECT_EQ(HistoryGridCells(history.Result[0])[2], AnsiToUtf8("JzzFM \xA8\xB8\xB9\x88\x89\xAB\xBB       "));
  SetDefaultOptions();
  LoadOptions();
  EXPECT_EQ(LastPlayerName, AnsiToUtf8(name));
  EXPECT_EQ(Messages, std::vector<UText>{});
  for (const std::string& file : {club, ExeDir + SettingsFileName, HistoryFileName(1)})
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".bad"))) << file;
  // The menu shows his slot under the name the file holds.
  p.hide();
  ShowMainMenu(0);
  EXPECT_EQ(ClubMenuLines[1].substr(0, 20), stored);
  CycleComplete = 0;
  ClubPlace = 0;
}

}  // namespace

// The end of a series and the players file: the player's old line goes and
// the new one comes in one replacement of the file, so a crash or a failed
// write at any point leaves either the old file whole or the new one.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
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
    NetRole = 0;
    MusicOn = 0;
    SoundOn = 0;
    ApplyDefaultConventions(Conv);
  }
  void TearDown() override {
    GameState = TGameState{};
    ScreensTest::TearDown();
  }
  // Boris at the table: 12 deals of this series after his 30, 24 won.
  void SeatBoris(const std::string& path) {
    PlayerSlot = 2;
    PlayerLine = (*ReadPlayersFile(path))[2];
    PlayerName = PlayerLine.substr(0, 20);
    PlayerDealsText = PlayerLine.substr(30, 7);
    PlayerRating = 1.0;
    PlayerPasswordCode = PlayerLine.substr(44, 15);
    GameState = TGameState{};
    GameState.DealNumber = 42;
    GameState.SessionDeals = 12;
    GameState.SessionScore = 24;
    GameState.ScoreBefore = 7;
    GameState.ScoreTotal = 31;
    GameState.GameOn = true;
    MenuMode = 0;
  }
};

TEST_F(SeriesEnd, ThePlayersLineIsReplacedInOneWrite) {
  // What removing the old line and storing the new one make of the file.
  const std::string copy = WritePlayersFile("copy.clb");
  SeatBoris(copy);
  const AnsiText line = MakePlayerLine(PlayerName, CalcRating(42, 24, 1.0, PlayerDealsText), 42, 31, PlayerPasswordCode,
                                       ConvToStr(Conv));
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

}  // namespace

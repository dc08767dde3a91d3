// The main window's commands: the close query and the exit to the menu with
// what they do to the players file, the seat panels' hints, the info mode,
// the calendar timer's polling, and the commands whose windows are missing.
#include <gtest/gtest.h>

#include <QAction>

#include "ScreensFixture.h"
#include "base/Scaling.h"
#include "base/Words.h"
#include "deal/CardSearchJob.h"
#include "deal/PhaseMachine.h"
#include "players/ComputerMove.h"
#include "rules/Conventions.h"
#include "screens/MenuScreen.h"
#include "table/TableDecor.h"
#include "shell/WindowCommands.h"
#include "tests/deal/MisereOnLead.h"

namespace {

class WindowCommandsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseWindowSize(1);
    AddPlayer(1, "Anna", "a", 10);
    AddPlayer(2, "Boris", "b", 20);
    path = WritePlayersFile();
    NetGame = 0;
  }
  int Players() {
    const auto lines = ReadPlayersFile(path);
    EXPECT_TRUE(lines);
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += (*lines)[i][0] != '#' ? 1 : 0;
    return n;
  }
  // The player of slot at the table, as the series' start reads him.
  void Seat(Byte slot) {
    PlayerSlot() = slot;
    PlayerLine() = (*ReadPlayersFile(path))[slot];
  }
  std::string path;
};

TEST_F(WindowCommandsTest, ClosingOnTheMenuAsksNothingAndKeepsThePlayers) {
  MenuMode = 1;
  Seat(1);
  bool canClose = true;
  FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(Questions.empty());
  EXPECT_EQ(Players(), 2);
}

TEST_F(WindowCommandsTest, ClosingAtTheTableAsksAndOnYesDropsTheUnfinishedSeries) {
  MenuMode = 0;
  TitleMode = 0;
  Seat(1);
  bool canClose = true;
  Answer = false;
  FormCloseQuery(canClose);
  EXPECT_FALSE(canClose);
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], LangText(TxtLeaveGameQuestion) + " " + LangText(TxtDataWillBeLost));
  EXPECT_EQ(Players(), 2);

  canClose = true;
  Answer = true;
  FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(Players(), 1);
}

TEST_F(WindowCommandsTest, ExitToMenuOnNoChangesNothingOnYesShowsTheMenu) {
  MenuMode = 0;
  TitleMode = 0;
  Seat(2);
  GameState().GameOn = true;
  Answer = false;
  QuitClick();
  EXPECT_EQ(MenuMode, 0);
  EXPECT_TRUE(GameState().GameOn);
  EXPECT_EQ(Players(), 2);

  Answer = true;
  form->MConv->setEnabled(true);
  QuitClick();
  EXPECT_EQ(MenuMode, 1);
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_EQ(Players(), 1);
  EXPECT_FALSE(form->MConv->isEnabled());
  EXPECT_EQ(form->HelpTopic, 1);
  EXPECT_TRUE(form->Button1->isVisibleTo(form.get()));
}

// Another copy of the program sharing the folder saved a newcomer with the
// best rating while Boris played: his line moved down a slot. Leaving his
// unfinished series takes his line, wherever it stands, and no other.
TEST_F(WindowCommandsTest, LeavingTheSeriesTakesThePlayersOwnLineWhereverItMoved) {
  MenuMode = 0;
  TitleMode = 0;
  Seat(2);
  GameState().GameOn = true;
  ASSERT_EQ(SavePlayer(MakePlayerLine("Dan", 50, 10, 0, EncodePassword("d"), AnsiText(20, '0')), path), 1);
  Answer = true;
  QuitClick();
  EXPECT_EQ(MenuMode, 1);
  const auto lines = ReadPlayersFile(path);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ((*lines)[1].substr(0, 5), "Dan  ");
  EXPECT_EQ((*lines)[2].substr(0, 5), "Anna ");
  EXPECT_EQ((*lines)[3], EmptySlotLine);
  EXPECT_TRUE(PlayersLinesValid(*lines));
}

TEST_F(WindowCommandsTest, ExitToMenuEndsAComputerCardSearch) {
  TCardSearchJob job;
  CardSearchJob = &job;
  MisereOnLead();
  MenuMode = 0;
  TitleMode = 0;
  job.Start(MoveArgsFromGameState(1));
  ASSERT_TRUE(TableInputClosed());
  Answer = true;
  QuitClick();
  EXPECT_FALSE(job.Busy());
  // The next series' "To Begin" is not held up by the old deal's search.
  EXPECT_FALSE(TableInputClosed());
  CardSearchJob = nullptr;
}

TEST_F(WindowCommandsTest, SeatHintsNameTheFirstHandAndTheRoles) {
  GameState().DealNumber = 4;  // seat 1 leads
  GameState().Declarer = 2;
  GameState().Contract = 6;
  GameState().WhistFlags = {0, 1, 0, 1};
  EXPECT_EQ(SeatTabHint(1, 20, 20), LangText(TxtFirstHand));
  EXPECT_EQ(SeatTabHint(1, 17, 20), "");  // the bounds are exclusive
  EXPECT_EQ(SeatTabHint(2, 20, 20), "");
  EXPECT_EQ(SeatTabHint(2, 120, 30), LangText(TxtDeclarer));
  EXPECT_EQ(SeatTabHint(3, 120, 30), LangText(TxtWhister));
  EXPECT_EQ(SeatTabHint(3, 120, 44), "");
  EXPECT_EQ(SeatTabHint(3, 60, 30), "");
  // A ten played without whist has no whisters.
  GameState().Contract = 22;
  Conv().TenChecked = 1;
  EXPECT_EQ(SeatTabHint(3, 120, 30), "");
  // In network play the first hand follows the host's deal number and the role.
  NetGame = 1;
  NetRole() = 2;
  GameState().NetDealNumber = 1;
  EXPECT_EQ(SeatTabHint(3, 20, 20), LangText(TxtFirstHand));
  NetGame = 0;
  NetRole() = 0;
  Conv() = TConv{};
}

TEST_F(WindowCommandsTest, F10TogglesTheInfoModeOutsideNetworkGames) {
  InfoMode = 0;
  Button7KeyDown(121);
  EXPECT_EQ(InfoMode, 1);
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" Инфо")));
  Button7KeyDown(121);
  EXPECT_EQ(InfoMode, 0);
  NetGame = 1;
  Button7KeyDown(121);
  EXPECT_EQ(InfoMode, 0);
  NetGame = 0;
}

TEST_F(WindowCommandsTest, TheCalendarIsRebuiltOnTheMenuWheneverTheDateMovesOn) {
  int builds = 0;
  BuildCalendarPictures = [&](const QString&, int, int, Byte& count, TInfoCal&, Byte) {
    ++builds;
    count = 2;
    return true;
  };
  TCalDate today{2018, 5, 13};
  CalendarTodayHook = [&] { return today; };
  MenuMode = 1;
  ASSERT_TRUE(ShowCalendar());
  EXPECT_EQ(builds, 1);
  TimerCalTimer();
  EXPECT_EQ(builds, 1);  // the same day: the pictures only turn
  // A tick held up well past midnight still brings the new day.
  today = {2018, 5, 14};
  TimerCalTimer();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(CalendarShownDate, today);
  TimerCalTimer();
  EXPECT_EQ(builds, 2);
  // Away from the menu the pictures hide and wait for the menu.
  MenuMode = 0;
  today = {2018, 5, 15};
  TimerCalTimer();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(form->ImCalL->isVisibleTo(form.get()));
  MenuMode = 1;
  TimerCalTimer();
  EXPECT_EQ(builds, 3);
  BuildCalendarPictures = nullptr;
  CalendarTodayHook = nullptr;
  CalendarShownDate = {};
}

TEST_F(WindowCommandsTest, NewsIsAskedEveryThirdTickOnTheMenuChatEveryNinetieth) {
  int news = 0, chat = 0;
  CheckNewsHook = [&](const TCheckDone& done) {
    ++news;
    done(false);
  };
  CheckChatHook = [&](const TCheckDone& done) {
    ++chat;
    done(false);
  };
  NewsTicks = 0;
  ChatTicks = 0;
  NewsPending = ChatPending = 0;
  MenuMode = 0;
  for (int i = 0; i < 10; ++i) TimerCalTimer();
  EXPECT_EQ(news, 0);  // not during a game
  MenuMode = 1;
  NewsTicks = 0;
  for (int i = 0; i < 9; ++i) TimerCalTimer();
  EXPECT_EQ(news, 2);  // at ticks 4 and 7, then every third
  ChatTicks = 0;
  for (int i = 0; i < 91; ++i) TimerCalTimer();
  EXPECT_EQ(chat, 1);
}

TEST_F(WindowCommandsTest, CommandsWithoutTheirWindowAreDisabled) {
  form->About->setEnabled(true);
  form->Help->setEnabled(true);
  DisableMissingCommands();
  EXPECT_FALSE(form->About->isEnabled());
  EXPECT_TRUE(form->Help->isEnabled());
  EXPECT_FALSE(form->Button10->isEnabled());
  int opened = 0;
  WindowOpeners.About = [&] { ++opened; };
  EXPECT_TRUE(CommandAvailable(form->About));
  AboutClick();
  EXPECT_EQ(opened, 1);
  // A missing window is simply not opened.
  Button10Click();
  GenCountClick();
}

TEST_F(WindowCommandsTest, TheModeButtonSwitchesTheList) {
  ClubListMode = 1;
  MenuMode = 1;
  ShowMainMenu(0);
  BModeClick();
  EXPECT_EQ(ClubListMode, 2);
  EXPECT_EQ(form->Panel4->text().toStdString(), ClubHeaderText(2));
  BModeClick();
  EXPECT_EQ(ClubListMode, 1);
}

}  // namespace

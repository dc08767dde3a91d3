// The menu screen: the slot and top-ten texts and how a long name is cut to
// fit, the side pictures' animation, and the layout at the design size.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "base/NumText.h"
#include "base/Words.h"
#include "screens/MenuScreen.h"
#include "table/TableDecor.h"

namespace {

// Every character 10 pixels wide: a text fits 360 with 36 characters.
int TenEach(const AnsiText& text) { return static_cast<int>(text.size()) * 10; }

AnsiText B(size_t blanks) { return AnsiText(blanks, ' '); }

AnsiText Line(const AnsiText& name, double rating, int32_t deals, int32_t score) {
  return MakePlayerLine(name, rating, deals, score, EncodePassword("abc"), AnsiText(20, '0'));
}

TEST(MenuSlotText, ShowsDealsOfTheHundredAndScoreOrTheWholeCounterAndRating) {
  const AnsiText line = Line("Anna", 1.5, 1234, -56);
  EXPECT_EQ(MenuSlotText(line, 1), "Anna" + B(16) + B(4) + " 34" + B(4) + "   -56");
  EXPECT_EQ(MenuSlotText(line, 2), "Anna" + B(16) + B(2) + "   1234" + B(2) + "  1,50");
  // An empty slot shows its "#" fields.
  EXPECT_EQ(MenuSlotText(EmptySlotLine, 1), AnsiText(20, '#') + "    ###    ######");
  EXPECT_EQ(MenuSlotText(EmptySlotLine, 2), AnsiText(20, '#') + "  #######  ######");
  EXPECT_EQ(MenuTopTenText("Boris" + B(15) + "   120"), "Boris" + B(15) + B(2) + "   120");
}

TEST(MenuSlotText, AShortLineReadsAsBlanks) {
  EXPECT_EQ(MenuSlotText("Anna", 1), "Anna" + B(16) + B(4) + "  0" + B(4) + B(6));
}

TEST(FitMenuText, CutsALongNameAndEndsItInDots) {
  const AnsiText text = MenuSlotText(Line("Alexander the Great", 0, 7, 10), 1);  // 37 wide
  ASSERT_EQ(TenEach(text), 370);
  // Dropping the blank at column 20 is enough for 360.
  EXPECT_EQ(FitMenuText(text, MenuSlotWidthLimit, TenEach), "Alexander the Great" + B(4) + "  7" + B(4) + "    10");
  // For 350 the "t" at 19 goes too, and the name ends in dots.
  const AnsiText fitted = FitMenuText(text, 350, TenEach);
  EXPECT_EQ(fitted.substr(0, 18), "Alexander the G...");
  EXPECT_LE(TenEach(fitted), 350);
}

TEST(FitMenuText, BlanksAndHashesGoWithoutDots) {
  const AnsiText slot = MenuSlotText(EmptySlotLine, 1);
  const AnsiText fitted = FitMenuText(slot, 340, TenEach);
  EXPECT_EQ(fitted, AnsiText(20 - (static_cast<int>(slot.size()) - 34), '#') + "    ###    ######");
  EXPECT_EQ(fitted.find("..."), AnsiText::npos);
  // A text that fits stays as it is.
  EXPECT_EQ(FitMenuText(slot, 1000, TenEach), slot);
}

TEST(FitMenuText, NeverCutsBelowColumnFive) {
  const AnsiText text = MenuSlotText(Line("ABCDEFGHIJKLMNOPQRST", 0, 1, 1), 1);
  const AnsiText fitted = FitMenuText(text, 10, TenEach);  // cannot fit
  EXPECT_EQ(fitted.substr(0, 4), "A...");
  EXPECT_EQ(fitted.size(), text.size() - 16);
}

TEST(MenuAnimation, SixStepsThenAgain) {
  EXPECT_EQ(MenuFigures(0), (std::array<int, 7>{0, 0, 1, 2, 2, 0, 3}));
  EXPECT_EQ(MenuFigures(5), (std::array<int, 7>{0, 5, 0, 1, 3, 3, 2}));
  EXPECT_EQ(MenuFigures(6), MenuFigures(0));
}

TEST(MenuLayout, ButtonsGrowOnLargeWindows) {
  EXPECT_EQ(MenuButtonExtraHeight(1.0), 0);
  EXPECT_EQ(MenuButtonExtraHeight(1.59), 0);
  EXPECT_EQ(MenuButtonExtraHeight(1.6), 15);
  EXPECT_EQ(MenuButtonExtraHeight(1.99), 15);
  EXPECT_EQ(MenuButtonExtraHeight(2.0), 30);
}

using MenuScreenTest = ScreensTest;

TEST_F(MenuScreenTest, DesignSizeTakesTheDesignValuesAndFillsTheSlots) {
  UseWindowSize(1);
  AddPlayer(1, "Anna", "abc", 17, 2.25, 40);
  WritePlayersFile();
  bool asked = false;
  CheckNewsHook = [&](const TCheckDone& done) {
    asked = true;
    done(true);
  };
  ShowMainMenu(0);
  EXPECT_TRUE(asked);
  EXPECT_EQ(NewsPending, 1);
  EXPECT_EQ(MenuMode, 1);
  EXPECT_EQ(form->Button1->geometry(), QRect(180, 265, 400, 30));
  EXPECT_EQ(form->Button5->geometry(), QRect(180, 385, 400, 30));
  EXPECT_EQ(form->Button6->geometry(), QRect(280, 425, 200, 30));
  EXPECT_EQ(form->Panel4->geometry(), QRect(180, 225, 400, 30));
  EXPECT_EQ(form->Button11->geometry(), QRect(330, 465, 100, 30));
  EXPECT_EQ(form->RxGIFAn2->geometry(), QRect(592, 290, 160, 200));
  EXPECT_EQ(form->ImCaption->geometry(), QRect(180, 12, 400, 70));
  EXPECT_EQ(form->ImElite->geometry(), QRect(205, 183, 350, 40));
  EXPECT_TRUE(form->Button1->isVisibleTo(form.get()));
  EXPECT_EQ(form->Button1->text().toStdString(), "Anna" + B(16) + B(4) + " 17" + B(4) + "    40");
  EXPECT_EQ(form->Button2->text().toStdString(), AnsiText(20, '#') + "    ###    ######");
  EXPECT_EQ(form->Panel4->text().toStdString(), ClubHeaderText(1));
  EXPECT_EQ(ClubMenuLines[1].size(), 65u);  // the password columns are not for the buttons

  // Laid out again (after the options) the menu asks for no news.
  asked = false;
  ShowMainMenu(0);
  EXPECT_FALSE(asked);
}

TEST_F(MenuScreenTest, LargeWindowsMakeTallerButtons) {
  UseWindowSize(5, false);
  WritePlayersFile();
  ShowMainMenu(0);
  EXPECT_EQ(form->Button1->height(), 60);
  EXPECT_EQ(form->Button1->geometry().topLeft(), QPoint(360, 530));
}

TEST_F(MenuScreenTest, TheModeButtonSwitchesToRatings) {
  UseWindowSize(1);
  AddPlayer(1, "Anna", "abc", 17, 2.25, 40);
  const std::string path = WritePlayersFile();
  ASSERT_TRUE(LoadMenuScores(2, path));
  EXPECT_EQ(form->Button1->text().toStdString(), "Anna" + B(16) + B(2) + "     17" + B(2) + "  2,25");
  EXPECT_EQ(form->Panel4->text().toStdString(), ClubHeaderText(2));
  EXPECT_FALSE(LoadMenuScores(1, ExeDir + "missing.clb"));
}

TEST_F(MenuScreenTest, TheSideAnimationReturnsToItsFirstStep) {
  UseWindowSize(1);
  WritePlayersFile();
  ShowMainMenu(0);
  MenuAnimStep = 0;
  for (int i = 0; i < 5; ++i) ShowMainMenu(1);
  EXPECT_EQ(MenuAnimStep, 5);
  ShowMainMenu(1);
  EXPECT_EQ(MenuAnimStep, 0);
}

}  // namespace

// The menu is entered in steps, each in a turn of its own when the title
// ends, and the site page may answer between them: the corner icons show
// the links it brought once the menu is entered, whichever turn it came in.
TEST_F(MenuScreenTest, LinksThatCameWhileTheMenuWasLaidOutShowWhenItIsEntered) {
  UseWindowSize(1);
  WritePlayersFile();
  DownloadLink.clear();
  StoreLink.clear();
  MenuMode = 0;
  TSteps steps;
  MenuSteps(steps);
  ASSERT_GE(steps.size(), 2u);
  for (size_t k = 0; k + 1 < steps.size(); ++k) steps[k]();
  // The page answers here; with the menu not yet entered, it stores the
  // links and leaves the drawing to the menu.
  DownloadLink = "https://example.org/app.apk";
  StoreLink = "https://example.org/store";
  steps.back()();
  EXPECT_EQ(MenuMode, 1);
  EXPECT_TRUE(form->ImageAdvL2->isVisibleTo(form.get()));
  EXPECT_TRUE(form->ImageAdvL3->isVisibleTo(form.get()));
  DownloadLink.clear();
  StoreLink.clear();
}

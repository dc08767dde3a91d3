// The table's decorations: the game-information counters, the calendar's
// place and its absence, the corner icons, the banners and the wait banner.
#include <gtest/gtest.h>

#include <QPainter>

#include "ScreensFixture.h"
#include "base/Scaling.h"
#include "table/TableDecor.h"
#include "table/TableDraw.h"
#include "table/TablePanels.h"

namespace {

// The first two arguments act as a count within a cycle of the second's length: 100 of 100 shows
// 100 rather than 0, and 250 of 100 shows 50.
TEST(FormatStatRow, CountsTheCycleFromOneToItsLength) {
  PlayerDealsText() = "      0";
  TCount row;
  FormatStatRow(100, 100, 250, -30, 1.5, row);
  EXPECT_EQ(row.Count_KonAll, "100");
  EXPECT_EQ(row.Count_KonCur, "100");
  EXPECT_EQ(row.Count_ScoBeg, "250");
  EXPECT_EQ(row.Count_ScoCur, "-30");
  // The total adds the start and the current score: 250 + (−30) = 220.
  EXPECT_EQ(row.Count_ScoAll, "220");
  // Rates print with two decimals, a decimal comma and padding to six characters.
  EXPECT_EQ(row.Count_ReiBeg, "  1,50");
  FormatStatRow(250, 100, 0, 0, 0, row);
  EXPECT_EQ(row.Count_KonCur, "50");
  EXPECT_EQ(row.Count_ReiCur, "  0,00");
}

using TableDecorTest = ScreensTest;

// The timer is started and the picture shown first, so the test proves that a null builder makes
// ShowCalendar hide the pictures, stop the timer and return false.
TEST_F(TableDecorTest, WithoutACalendarBothPicturesHideAndTheTimerStops) {
  UseWindowSize(1);
  BuildCalendarPictures = nullptr;
  form->TimerCal->start();
  form->ImCalL->show();
  EXPECT_FALSE(ShowCalendar());
  EXPECT_FALSE(form->ImCalL->isVisibleTo(form.get()));
  EXPECT_FALSE(form->TimerCal->isActive());
}

TEST_F(TableDecorTest, TheCalendarStandsBesideTheMenuAndTurns) {
  UseWindowSize(1);
  int calls = 0;
  // The stub checks that the builder is asked for Comic Sans MS with day and month 0, then returns
  // three pictures whose hints name them.
  BuildCalendarPictures = [&](const QString& font, int day, int month, Byte& count, TInfoCal& pictures, Byte) {
    ++calls;
    EXPECT_EQ(font, QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(day, 0);
    EXPECT_EQ(month, 0);
    count = 3;
    for (int i = 1; i <= 3; ++i) pictures.Hint[static_cast<size_t>(i)] = "day " + std::to_string(i);
    return true;
  };
  EXPECT_TRUE(ShowCalendar());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(form->ImCalL->geometry(), QRect(150, 95, 60, 100));
  EXPECT_EQ(form->ImCalR->geometry(), QRect(550, 95, 60, 100));
  EXPECT_TRUE(form->TimerCal->isActive());
  EXPECT_EQ(form->ImCalL->toolTip(), QStringLiteral("day 1"));
  EXPECT_EQ(form->ImCalR->toolTip(), QStringLiteral("day 2"));
  // After pictures 1 and 2 are shown, the index already points at 3, the picture that the next
  // turn puts on the right.
  EXPECT_EQ(CalendarIndex, 3);
  ShowNextCalendarPicture();
  EXPECT_EQ(form->ImCalR->toolTip(), QStringLiteral("day 3"));
  EXPECT_EQ(CalendarIndex, 2);  // picture 1 is not in the turn

  // 330 matches the centre, 150 + 30, doubled to 360, less half of the 60 width.
  ScaleXFactor = 2.0;
  EXPECT_TRUE(ShowCalendar());
  EXPECT_EQ(form->ImCalL->x(), 330);
  // The builder is a global, so it is reset for the tests that follow.
  BuildCalendarPictures = nullptr;
}

// The calendar draws at 60 by 100 pixels; the menu shows its pictures as
// large as the window has grown, over the table under their places.
TEST_F(TableDecorTest, TheCalendarGrowsWithTheWindow) {
  const QRect drawn(3, 27, 54, 60);  // where the calendar puts ink
  // Each buffer must arrive at 60 by 100 whatever the window size. The red fill marks the ink so
  // that its scaled copy can be found.
  BuildCalendarPictures = [&](const QString&, int, int, Byte& count, TInfoCal& pictures, Byte) {
    count = 2;
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(pictures.TB[static_cast<size_t>(i)].size(), QSize(60, 100));
      QPainter(&pictures.TB[static_cast<size_t>(i)]).fillRect(drawn, Qt::red);
    }
    return true;
  };
  for (int size : {1, 3, 5}) {
    UseWindowSize(size);
    ASSERT_TRUE(ShowCalendar());
    // Both places scale from 150 and 550 at 95, given the picture's own width and height.
    EXPECT_EQ(form->ImCalL->geometry(), QRect(ScaleX(150, 60), ScaleY(95, 100), Scale(60), Scale(100))) << size;
    EXPECT_EQ(form->ImCalR->geometry(), QRect(ScaleX(550, 60), ScaleY(95, 100), Scale(60), Scale(100))) << size;
    for (TImageControl* image : {form->ImCalL, form->ImCalR}) {
      const QImage& shown = image->Picture;
      int red = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) red += shown.pixel(x, y) == qRgb(255, 0, 0);
      // The ink covers its place scaled, but for the blended rim.
      const int scaled = Scale(drawn.width()) * Scale(drawn.height());
      // The bound forgives one rim pixel per edge: at size 1 the 54 × 60 = 3240 red pixels may
      // fall to 3240 − 2 × 114 = 3012.
      EXPECT_GE(red, scaled - 2 * (Scale(drawn.width()) + Scale(drawn.height()))) << size;
      EXPECT_LE(red, scaled) << size;
      // The point 30, 57 lies inside the ink's x 3..56 and y 27..86, so its scaled point must stay
      // pure red.
      EXPECT_EQ(shown.pixel(Scale(30), Scale(57)), qRgb(255, 0, 0)) << size;
      // Around the ink, the table under the picture.
      EXPECT_EQ(shown.pixel(1, 1), BackgroundJpeg.pixel(image->x() + 1, image->y() + 1)) << size;
      EXPECT_EQ(shown.pixel(shown.width() - 2, shown.height() - 2),
                BackgroundJpeg.pixel(image->x() + shown.width() - 2, image->y() + shown.height() - 2))
          << size;
    }
  }
  BuildCalendarPictures = nullptr;
}

// The seat panel's stars grow with the window as the panel does.
TEST_F(TableDecorTest, TheSeatPanelStarsGrowWithTheWindow) {
  for (int size : {1, 4, 5}) {
    UseWindowSize(size);
    TImageControl& tab = *form->ImageTab1;
    DrawPlayerTablo(1, tab, 2, TabloEraseValue, TabloKeepValue, 0, true, 2, 30);
    // The copy keeps the bare panel before the second call draws over the same Picture.
    const QImage bare = tab.Picture.copy();
    DrawPlayerTablo(1, tab, 0, TabloKeepValue, TabloKeepValue, static_cast<int32_t>(TabloKeepValue), false, 1, 31);
    // The ink of each star: where the panel now differs from the bare one.
    const auto ink = [&](const QRect& part) {
      // Each differing pixel widens the box. With no difference the box stays empty and the size
      // checks below fail.
      QRect box;
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
          if (tab.Picture.pixel(x, y) != bare.pixel(x, y)) box |= QRect(x, y, 1, 1);
      return box;
    };
    // The stars are sought in 30 by 31 areas at 15 and 110 from the left, 15 down, all scaled.
    const QRect first = ink(QRect(Scale(15), Scale(15), Scale(30), Scale(31)));
    const QRect contract = ink(QRect(Scale(110), Scale(15), Scale(30), Scale(31)));
    for (const QRect& star : {first, contract}) {
      // A star measures 25 at design size, scaled, and may come up to 3 pixels short.
      EXPECT_GE(star.width(), Scale(25) - 3) << size;
      EXPECT_LE(star.width(), Scale(25)) << size;
      EXPECT_GE(star.height(), Scale(25) - 3) << size;
      EXPECT_LE(star.height(), Scale(25)) << size;
      EXPECT_GE(star.top(), Scale(17)) << size;
    }
    // The stars keep a scaled margin of 17 from the top, from the panel's left and from its right
    // edge.
    EXPECT_GE(first.left(), Scale(17)) << size;
    EXPECT_LE(contract.right(), tab.Picture.width() - Scale(17) - 1) << size;
  }
}

// With both links empty, only the first left icon shows on that side.
TEST_F(TableDecorTest, WithoutLinksOnlyFourCornerIconsShow) {
  UseWindowSize(1);
  DownloadLink.clear();
  StoreLink.clear();
  ShowSideIcons();
  EXPECT_TRUE(form->ImageAdvL1->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ImageAdvL2->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ImageAdvL3->isVisibleTo(form.get()));
  EXPECT_EQ(form->ImageAdvR1->geometry(), QRect(760 - 53, 5, 48, 48));
  EXPECT_EQ(form->ImageAdvR2->toolTip(), QStringLiteral("World Top 10"));
  // A store web address brings back the third left icon with its hint.
  StoreLink = "https://example.org/store";
  ShowSideIcons();
  EXPECT_TRUE(form->ImageAdvL3->isVisibleTo(form.get()));
  EXPECT_EQ(form->ImageAdvL3->toolTip().toStdString(), "\"Morvastel\" in the mobile app store");
  // A link that is no web address is as good as none.
  StoreLink = "file:///etc/passwd";
  DownloadLink = "javascript:alert(1)";
  ShowSideIcons();
  EXPECT_FALSE(form->ImageAdvL2->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ImageAdvL3->isVisibleTo(form.get()));
  StoreLink.clear();
  DownloadLink.clear();
}

// The world top ten's icon says "World Top 10" in every language, beside
// hints that speak the language.
TEST_F(TableDecorTest, TheWorldTopTenHintIsTheSameInEveryLanguage) {
  UseWindowSize(1);
  // Languages 0 to 2 are tried and the saved one is restored, since LangIndex is shared.
  const Byte savedLanguage = LangIndex;
  const char* const statistics[3] = {"Statistics", "Статистика", "Statistiken"};
  for (Byte language = 0; language <= 2; ++language) {
    LangIndex = language;
    ShowSideIcons();
    EXPECT_EQ(form->ImageAdvR2->toolTip(), QStringLiteral("World Top 10")) << int(language);
    EXPECT_EQ(form->ImageAdvR3->toolTip(), QString::fromUtf8(statistics[language])) << int(language);
  }
  LangIndex = savedLanguage;
}

// Style 7 steps to 1, and the picture equals the one first drawn for 1, so each style redraws the
// same way.
TEST_F(TableDecorTest, TheCaptionClickStepsThroughSevenColours) {
  UseWindowSize(1);
  CaptionStyle = 1;
  DrawCaptionImage();
  const QImage first = form->ImCaption->Picture;
  NextCaptionStyle();
  EXPECT_EQ(CaptionStyle, 2);
  EXPECT_NE(form->ImCaption->Picture, first);
  CaptionStyle = 7;
  NextCaptionStyle();
  EXPECT_EQ(CaptionStyle, 1);
  EXPECT_EQ(form->ImCaption->Picture, first);
}

TEST_F(TableDecorTest, TheNetworkBannerInGermanIsItsOwnPicture) {
  UseWindowSize(1);
  LangIndex = 2;
  // The expected picture is the table ground under the banner's place, with the Net__Deu picture
  // stretched over 350 by 40.
  DrawEliteBanner(true);
  TImageControl expected;
  expected.setParent(form.get());
  expected.SetBounds(form->ImElite->x(), form->ImElite->y(), 350, 40);
  PaintTableBackground(expected);
  DrawStretched(expected, expected.Picture.rect(), TablePicture(QStringLiteral("Net__Deu")));
  EXPECT_EQ(form->ImElite->Picture, expected.Picture);
  DrawEliteBanner(false);
  EXPECT_NE(form->ImElite->Picture, expected.Picture);
}

TEST_F(TableDecorTest, TheWaitBannerLiesInTheMiddleOfTheTable) {
  UseWindowSize(1);
  ShowTableBanner(true);
  // At size 1 the 350 by 80 banner is centred on 380, 250: 380 − 175 = 205 and 250 − 40 = 210.
  EXPECT_EQ(form->ImageStol->geometry(), QRect(380 - 175, 250 - 40, 350, 80));
  EXPECT_TRUE(form->ImageStol->isVisibleTo(form.get()));
  ShowTableBanner(false);
  EXPECT_FALSE(form->ImageStol->isVisibleTo(form.get()));
}

}  // namespace

// The card-speed dialog: it opens on the speed in force, the thumb writes
// CardSpeed the moment it moves and cannot leave 1..6, the close box keeps
// the choice, and the options dialog's speed button shows it afterwards.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "OptionsFixture.h"
#include "ui/ZorCardsButton.h"

namespace {

TEST_F(OptionsTest, TheThumbSetsTheSpeedAtOnce) {
  CreateFormSpeed();
  CardSpeed = 4;
  FormSpeed->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FormSpeed));
  QSlider* bar = FormSpeed->TrackBar1;
  EXPECT_EQ(bar->value(), 4);
  EXPECT_EQ(FormSpeed->windowTitle(), QStringLiteral("Choice of speed"));
  EXPECT_EQ(FormSpeed->Label0->text(), QStringLiteral("Select a flight speed of cards:"));

  struct TStep {
    Qt::Key Key;
    int Speed;
  };
  const TStep steps[] = {{Qt::Key_Right, 5}, {Qt::Key_Right, 6}, {Qt::Key_Right, 6},
                         {Qt::Key_Home, 1},  {Qt::Key_Left, 1},  {Qt::Key_End, 6}};
  for (const TStep& s : steps) {
    QTest::keyClick(bar, s.Key);
    EXPECT_EQ(CardSpeed, s.Speed) << "after key " << s.Key;
  }
  // The close box keeps the choice: there is nothing to confirm.
  FormSpeed->close();
  EXPECT_EQ(CardSpeed, 6);
}

TEST_F(OptionsTest, TheSpeedDialogSpeaksTheLanguageAsItOpens) {
  CreateFormSpeed();
  LangIndex = 1;
  CardSpeed = 2;
  FormSpeed->show();
  EXPECT_EQ(FormSpeed->windowTitle(), QString::fromUtf8("Выбор скорости"));
  EXPECT_EQ(FormSpeed->Label0->text(), QString::fromUtf8("Выберите скорость полёта карт:"));
  EXPECT_EQ(FormSpeed->TrackBar1->value(), 2);
  EXPECT_EQ(FormSpeed->Label6->text(), QStringLiteral("6"));
}

TEST_F(OptionsTest, TheOptionsSpeedButtonShowsTheSpeedChosen) {
  CardSpeed = 4;
  FillOptionsForm();
  EXPECT_EQ(FormOptions->Button3->text(), QStringLiteral("Speed = 4"));
  ShowDialog();
  bool moved = false;
  QTimer::singleShot(0, [&moved] {
    ASSERT_NE(FormSpeed, nullptr);
    ASSERT_TRUE(FormSpeed->isVisible());
    QTest::keyClick(FormSpeed->TrackBar1, Qt::Key_End);
    moved = CardSpeed == 6;
    QTest::mouseClick(FormSpeed->Button1, Qt::LeftButton);
  });
  QTest::mouseClick(FormOptions->Button3, Qt::LeftButton);
  EXPECT_TRUE(moved);
  EXPECT_FALSE(FormSpeed->isVisible());
  EXPECT_EQ(CardSpeed, 6);
  EXPECT_EQ(FormOptions->Button3->text(), QStringLiteral("Speed = 6"));
}

TEST_F(OptionsTest, TheSpeedDialogsFontsFollowTheFontSettings) {
  CreateFormSpeed();
  FontLargeScale = 150;
  FormSpeed->ApplyFonts();
  EXPECT_EQ(FormSpeed->Button1->font().pixelSize(), 30);
  EXPECT_TRUE(FormSpeed->Button1->font().bold());
  EXPECT_EQ(FormSpeed->Label3->font().pixelSize(), 16);  // the small font's scale, which is 100
  FontSmallScale = 50;
  FormSpeed->ApplyFonts();
  EXPECT_EQ(FormSpeed->Label0->font().pixelSize(), 8);
}

}  // namespace

// The title screen: where its letters stand, how its colours turn and its
// pictures travel, and the club file check that preparing it makes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ScreensFixture.h"
#include "base/Words.h"
#include "platform/Canvas.h"
#include "platform/TextFit.h"
#include "screens/TitleScreen.h"
#include "shell/MenuHandlers.h"
#include "shell/WindowCommands.h"
#include "support/WaitFor.h"

namespace {

std::array<int, 11> Expected(std::initializer_list<int> xs) {
  std::array<int, 11> a{};
  int i = 1;
  for (int x : xs) a[static_cast<size_t>(i++)] = x;
  return a;
}

TEST(TitleLetters, FollowTheRuleOfWideAndNarrowLetters) {
  EXPECT_EQ(TitleLetterPositions("WIQ"), Expected({337, 371, 391}));
  // Ten plain letters start at 381 - 130 and stand 26 apart.
  EXPECT_EQ(TitleLetterPositions("ABCDEFGHJK"), Expected({251, 277, 303, 329, 355, 381, 407, 433, 459, 485}));
  // The Russian capital "М" (byte 204) widens what follows like "M".
  const std::array<int, 11> latin = TitleLetterPositions("MORVASTEL");
  EXPECT_EQ(latin, Expected({259, 293, 319, 345, 371, 397, 423, 449, 475}));
  EXPECT_EQ(TitleLetterPositions(AnsiText("\xCC") + "ORVASTEL"), latin);
  // Letters past the tenth are not drawn.
  EXPECT_EQ(TitleLetterPositions("ABCDEFGHJKLMN"), TitleLetterPositions("ABCDEFGHJK"));
}

TEST(TitleLetters, ColoursRunBackwardsAlongTheWord) {
  EXPECT_EQ(TitleLetterColourIndex(1), 8);
  EXPECT_EQ(TitleLetterColourIndex(2), 7);
  EXPECT_EQ(TitleLetterColourIndex(9), 0);
  EXPECT_EQ(TitleLetterColourIndex(10), 9);
}

TEST(TitlePoints, RunClockwiseWithoutEverStandingStill) {
  std::array<int32_t, 20> a{};
  ResetTitleAnim(a);
  for (int i = 0; i < 10; ++i) MoveTitlePoints(a);
  EXPECT_EQ(a[TitlePointX(0)], 165);
  EXPECT_EQ(a[TitlePointY(0)], 68);
  EXPECT_EQ(a[TitlePointX(3)], 540);
  EXPECT_EQ(a[TitlePointY(3)], 362);

  a[TitlePointX(0)] = 549;
  a[TitlePointY(0)] = 68;
  a[TitlePointX(2)] = 155;
  a[TitlePointY(2)] = 69;
  MoveTitlePoints(a);
  EXPECT_EQ(std::pair(a[TitlePointX(0)], a[TitlePointY(0)]), std::pair(550, 69));
  EXPECT_EQ(std::pair(a[TitlePointX(2)], a[TitlePointY(2)]), std::pair(156, 68));

  ResetTitleAnim(a);
  for (int step = 0; step < 3000; ++step) {
    const std::array<int32_t, 20> before = a;
    MoveTitlePoints(a);
    for (int k = 0; k < 4; ++k) {
      const int x = a[TitlePointX(k)], y = a[TitlePointY(k)];
      ASSERT_TRUE(x != before[TitlePointX(k)] || y != before[TitlePointY(k)]) << "point " << k << " step " << step;
      ASSERT_TRUE(x >= 155 && x <= 550 && y >= 68 && y <= 362) << "point " << k << " left the path";
      ASSERT_TRUE(x == 155 || x == 550 || y == 68 || y == 362) << "point " << k << " left the edges";
    }
  }
}

using TitleScreenTest = ScreensTest;

TEST_F(TitleScreenTest, ColoursMoveEveryTenStepsFirstAtTheEleventh) {
  WritePlayersFile();
  TitleScreenStep(0, *form);
  ASSERT_FALSE(SplashBitmap.isNull());
  LoadTitlePictures(ImageList1);
  const std::array<int32_t, 20> start = TitleAnim;
  for (int i = 0; i < 10; ++i) TitleScreenStep(1, *form);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(TitleAnim[TitleColour(k)], start[TitleColour(k)]);
  TitleScreenStep(1, *form);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(TitleAnim[TitleColour(k)], start[TitleColour((k + 1) % 10)]);
  // What the step drew is on the window's title image.
  EXPECT_EQ(form->Image1->Picture.size(), form->size());
  EXPECT_EQ(form->Image1->Picture.pixelColor(0, 0), QColor(Qt::black));
}

TEST_F(TitleScreenTest, PreparingChecksTheClubFileLayoutAndItsLanguage) {
  // A right file with the Russian mark starts the program in Russian.
  LangIndex = 0;
  WritePlayersFile(ClubFileName, '1');
  TitleScreenStep(0, *form);
  EXPECT_EQ(PlayersFileBadLayout, 0);
  EXPECT_EQ(LangIndex, 1);

  // One line too many is a bad layout; the language stays.
  LangIndex = 2;
  const std::string path = ExeDir + ClubFileName;
  auto text = ReadFileBytes(path);
  ASSERT_TRUE(text);
  ASSERT_TRUE(WriteFileAtomic(path, *text + "one more line\r\n"));
  TitleScreenStep(0, *form);
  EXPECT_EQ(PlayersFileBadLayout, 1);
  EXPECT_EQ(LangIndex, 2);
}

// Each letter of the title, in every language, keeps clear of the next one
// and is drawn in a font that has it.
TEST_F(TitleScreenTest, TheTitlesLettersStandApartInEveryLanguage) {
  WritePlayersFile();
  struct TLetter {
    QRect Box;
    QString Text;
    QFont Font;
  };
  std::vector<TLetter> letters;
  CanvasTextObserver = [&letters](const QImage* picture, const QRect& cell, const QString& text, const QFont& font) {
    if (picture == &SplashBitmap) letters.push_back({QRect(cell.topLeft(), TextExtent(font, text)), text, font});
  };
  for (const Byte language : {0, 1, 2}) {
    LangIndex = language;
    TitleScreenStep(0, *form);
    LangIndex = language;  // the club file's mark may have set it
    letters.clear();
    TitleScreenStep(1, *form);
    ASSERT_EQ(letters.size(), std::min<size_t>(Utf8ToAnsi(LangText(ProductTitleCaps)).size(), 10))
        << "language " << int(language);
    for (size_t i = 0; i < letters.size(); ++i) {
      EXPECT_TRUE(QRawFont::fromFont(letters[i].Font).supportsCharacter(letters[i].Text.toUcs4().front()))
          << "language " << int(language) << " letter " << letters[i].Text.toStdString() << " in "
          << letters[i].Font.family().toStdString();
      if (i + 1 < letters.size())
        EXPECT_LT(letters[i].Box.right(), letters[i + 1].Box.left())
            << "language " << int(language) << ": " << letters[i].Text.toStdString() << " runs into "
            << letters[i + 1].Text.toStdString() << " at " << letters[i].Font.pixelSize() << "px";
    }
  }
  CanvasTextObserver = nullptr;
  LangIndex = 0;
}

// Every paint that reaches a window or one of its controls.
class TPaintCount : public QObject {
 public:
  explicit TPaintCount(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  int Count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == window_) ++Count;
    return false;
  }

 private:
  QWidget* window_;
};

// A click on the title: the menu is made in turns of the event loop, which
// serves what comes between them; the window shows the title (nothing of it
// is painted) and takes no click until the menu stands whole, laid out once.
TEST_F(TitleScreenTest, TheTitleGivesWayToTheWholeMenuInTurnsOfTheEventLoop) {
  WritePlayersFile();
  int layouts = 0;
  DrawRadioButtonHook = [&layouts] { ++layouts; };
  ConnectWindowCommands();
  int clicks = 0;
  QObject::connect(form->Button6, &QPushButton::clicked, [&clicks] { ++clicks; });
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TitleScreenStep(0, *form);
  TitleMode = 1;

  TPaintCount paints(form.get());
  // Between the turns a timer of the window's thread ticks: before the
  // menu's buttons are placed it counts, after them it clicks one.
  int paintsBefore = -1, turns = 0, clicksTried = 0;
  QObject::connect(form.get(), &TForm1::MenuReady, [&] { paintsBefore = paints.Count; });
  QTimer between;
  between.setInterval(0);
  QObject::connect(&between, &QTimer::timeout, [&] {
    if (paintsBefore >= 0) return;
    if (!form->Button6->isVisible()) {
      ++turns;
      return;
    }
    ++clicksTried;
    QTest::mouseClick(form->Button6, Qt::LeftButton);
  });
  paints.Count = 0;
  QTest::mouseClick(form->Image1, Qt::LeftButton);
  between.start();
  EXPECT_EQ(TitleMode, 0);
  EXPECT_EQ(MenuMode, 0);
  EXPECT_TRUE(TitleEnding());
  ASSERT_TRUE(WaitFor([&paintsBefore] { return paintsBefore >= 0; }));
  between.stop();
  EXPECT_EQ(paintsBefore, 0);
  EXPECT_GE(turns, 3);
  EXPECT_GT(clicksTried, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(layouts, 1);

  // The menu, whole: painted next, its timer running, its buttons answering.
  EXPECT_FALSE(TitleEnding());
  EXPECT_EQ(MenuMode, 1);
  EXPECT_TRUE(form->Timer1->Enabled());
  EXPECT_FALSE(form->Image1->isVisible());
  EXPECT_TRUE(form->Button6->isVisible());
  EXPECT_EQ(form->Button6->text(), QStringLiteral("New Player"));
  EXPECT_TRUE(WaitFor([&paints] { return paints.Count > 0; }));
  QTest::mouseClick(form->Button6, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // The title is left once.
  QTest::mouseClick(form->Image1, Qt::LeftButton);
  EXPECT_FALSE(TitleEnding());
  EXPECT_EQ(layouts, 1);
}

}  // namespace

// The statistics dialog, the game-information form and the club top ten,
// opened through the main window's commands and closed with their own
// button or Esc.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QMovie>
#include <QTableWidget>
#include <QTest>

#include "FormsFixture.h"
#include "files/TopTenList.h"
#include "platform/ImageControl.h"
#include "platform/TextFit.h"
#include "rules/GameState.h"
#include "rules/StatFile.h"
#include "table/MainForm.h"
#include "table/TableDecor.h"
#include "shell/WindowCommands.h"
#include "ui/ZorCardsButton.h"

namespace {

class RecordForms : public FormsTest {};

// ---- Statistics ------------------------------------------------------------------------

// The grid as the player sees it: texts of column 0 and 1, row by row.
std::vector<std::string> Column(int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < StatGridRows; ++row) texts.push_back(FormStat->SG->item(row, column)->text().toStdString());
  return texts;
}

TEST_F(RecordForms, StatisticsReadTheFileAtEveryShowing) {
  WindowOpeners.Statistics = [] { ShowStatDialog(); };
  TStatValues values{};
  values[1] = 30;    // all-pass won
  values[3] = 4;
  values[5] = 10.5;  // misère lost by the player: 10
  values[6] = 2;
  values[9] = 7;
  ASSERT_TRUE(WriteFileAtomic(StatFilePath(), StatFileText(values)));

  std::vector<std::string> shown;
  WhenUp(FormStat, [&] {
    shown = Column(1);
    EXPECT_EQ(FormStat->windowTitle(), "Statistics");
    EXPECT_EQ(FormStat->SG->item(16, 0)->text(), "Total score:");
    QTest::mouseClick(FormStat->Button1, Qt::LeftButton);
  });
  MStatClick();
  EXPECT_FALSE(FormStat->isVisible());
  ASSERT_EQ(shown.size(), 20u);
  EXPECT_EQ(shown[0], "30");
  EXPECT_EQ(shown[4], "10");
  EXPECT_EQ(shown[15], "13");
  EXPECT_EQ(shown[16], "20");
  EXPECT_EQ(shown[17], "75% +");
  EXPECT_EQ(shown[18], "25% -");
  EXPECT_EQ(shown[19], "0%");

  // The next showing reads the file again: now it is gone, so zeros, in
  // Russian; Esc closes.
  ASSERT_TRUE(std::filesystem::remove(StatFilePath()));
  LangIndex = 1;
  WhenUp(FormStat, [&] {
    shown = Column(1);
    EXPECT_EQ(FormStat->windowTitle(), "Статистика");
    EXPECT_EQ(FormStat->SG->item(0, 0)->text(), "Распасы: выигрыш");
    QTest::keyClick(FormStat, Qt::Key_Escape);
  });
  MStatClick();
  EXPECT_FALSE(FormStat->isVisible());
  for (int row = 0; row <= 16; ++row) EXPECT_EQ(shown[static_cast<size_t>(row)], "0") << row;
  for (int row = 17; row <= 19; ++row) EXPECT_EQ(shown[static_cast<size_t>(row)], "0%") << row;
}

TEST_F(RecordForms, StatisticsCellsRampFromTheRowColourToWhite) {
  FormStat->show();
  ASSERT_TRUE(WaitFor([] { return FormStat->isVisible(); }));
  QTableWidget* sg = FormStat->SG;
  const QImage shot = sg->viewport()->grab().toImage();
  struct TRow {
    int Row;
    QColor Colour;
  };
  for (const TRow r : {TRow{0, QColor(200, 255, 200)}, TRow{3, QColor(200, 200, 255)}, TRow{6, QColor(255, 200, 255)},
                       TRow{9, QColor(255, 255, 200)}, TRow{12, QColor(200, 255, 255)}, TRow{17, QColor(255, 200, 200)}}) {
    const QRect cell = sg->visualRect(sg->model()->index(r.Row, 1));
    const int x = cell.right() - 3;  // clear of the centred value
    EXPECT_EQ(shot.pixelColor(x, cell.top()), r.Colour) << r.Row;
    EXPECT_EQ(shot.pixelColor(x, cell.top() + 23), QColor(Qt::white)) << r.Row;
    EXPECT_EQ(shot.pixelColor(x, cell.top() + 24), QColor(128, 128, 128)) << r.Row;  // the frame
    EXPECT_EQ(StatRowColour(r.Row), r.Colour);
  }
  FormStat->close();
}

// ---- Game information ----------------------------------------------------------------------

// The baseline of a label's (last) line of text, in the form's pixels.
int Baseline(const QLabel* label, int lines) {
  const QFontMetrics metrics(label->font());
  return label->y() + label->contentsRect().top() + (lines - 1) * metrics.height() + metrics.ascent();
}

TEST_F(RecordForms, GameInfoTitlesShareOneSizeAndEachValueStandsOnItsTitlesLine) {
  CreateFormCount();
  PlayerName() = "WWWWWWWWWWWWWWWWWWWW";
  FormatStatRow(100, 100, -12345, -99999, -123.45, Count);
  for (const Byte language : {0, 1, 2}) {
    LangIndex = language;
    FormCount->show();
    const std::string where = "language " + std::to_string(language);
    const int titleSize = FormCount->LabelA[1]->font().pixelSize();
    const int valueSize = FormCount->LabelB[1]->font().pixelSize();
    EXPECT_GE(titleSize, LegiblePixels) << where;
    int below = 0;
    for (size_t i = 1; i <= 7; ++i) {
      const QLabel* title = FormCount->LabelA[i];
      const QLabel* value = FormCount->LabelB[i];
      EXPECT_EQ(title->font().pixelSize(), titleSize) << where << " title " << i;
      EXPECT_EQ(value->font().pixelSize(), valueSize) << where << " value " << i;
      EXPECT_EQ(Baseline(value, 1), Baseline(title, i == 2 ? 2 : 1)) << where << " row " << i;
      // Each row below the one above.
      EXPECT_GE(std::min(title->y(), value->y()), below) << where << " row " << i;
      below = std::max(title->geometry().bottom(), value->geometry().bottom()) + 1;
    }
    FormCount->hide();
  }
  LangIndex = 0;
}

TEST_F(RecordForms, GameInfoShowsTheCountersOfTheMainWindow) {
  WindowOpeners.GameInfo = [] { ShowGameInfoForm(); };
  GameState().DealNumber = 200;
  GameState().ScoreBefore = 812;
  GameState().Score[3] = 45.5;  // rounds to the even 46
  PlayerRating() = 3.5;
  PlayerDealsText() = "    150";
  PlayerName() = "Anna                ";
  GifOn = 0;
  std::vector<QString> values;
  WhenUp(FormCount, [&] {
    for (int i = 1; i <= 7; ++i) values.push_back(FormCount->LabelB[static_cast<size_t>(i)]->text());
    EXPECT_EQ(FormCount->windowTitle(), "Player:  Anna                ");
    EXPECT_EQ(FormCount->Label1->text(), "Information about game");
    EXPECT_EQ(FormCount->LabelA[7]->text(), "The current rating:");
    // Animations off: the picture stands on frame 14.
    QMovie* movie = FormCount->RxGIFAn1->movie();
    EXPECT_TRUE(FormCount->RxGIFAn1->isVisible());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->currentFrameNumber(), 14);
    EXPECT_NE(movie->state(), QMovie::Running);
    QTest::mouseClick(FormCount->Button1, Qt::LeftButton);
  });
  GenCountClick();
  EXPECT_EQ(Played, std::vector<std::string>{"WOpenFo"});
  const std::vector<QString> expected = {"200", "100", "812", "46", "858", QString::fromStdString(Count.Count_ReiBeg),
                                         QString::fromStdString(Count.Count_ReiCur)};
  EXPECT_EQ(values, expected);
  EXPECT_EQ(Count.Count_ReiBeg, "  3,50");
  // "Ok" took the picture away and hid it.
  EXPECT_EQ(FormCount->RxGIFAn1->movie(), nullptr);
  EXPECT_FALSE(FormCount->RxGIFAn1->isVisible());

  // With animations on the next showing loads it again and plays it.
  GifOn = 1;
  bool running = false;
  WhenUp(FormCount, [&] {
    running = FormCount->RxGIFAn1->movie() && FormCount->RxGIFAn1->movie()->state() == QMovie::Running;
    FormCount->close();
  });
  GenCountClick();
  EXPECT_TRUE(running);
}

// ---- Club top ten ----------------------------------------------------------------------------

// Pixels of exactly this colour in a band of the picture.
int CountColour(const QImage& picture, const QRect& band, const QColor& colour) {
  int n = 0;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x) n += picture.pixelColor(x, y) == colour ? 1 : 0;
  return n;
}

class TopTen : public RecordForms {
 protected:
  // A players file whose top ten holds names from rank 1 to last.
  void WriteTopTen(const UText& file, int last) {
    TPlayersLines lines = MakeNewPlayersFile('0', "abc");
    for (int k = 1; k <= last; ++k) {
      AnsiText name = "Player" + std::to_string(k);
      name.resize(20, ' ');
      lines[static_cast<size_t>(5 + k)] = name + "  " + std::to_string(1000 - k);
    }
    StampChecksum(lines);
    ASSERT_TRUE(WriteFileAtomic(ExeDir + file, PlayersFileText(lines)));
  }
  QImage Shown() {
    QImage picture;
    WhenUp(FormTopTen, [&] {
      picture = FormTopTen->Image1->Picture.copy();
      title = FormTopTen->windowTitle();
      QTest::keyClick(FormTopTen, Qt::Key_Escape);
    }, true);
    Button9Click();
    EXPECT_FALSE(FormTopTen->isVisible());
    return picture;
  }
  // The band of rank k's texts, and of the line below the ten.
  static QRect Band(int k) { return QRect(TopTenRankX - 2, 135 + 35 * (k - 1), 320, 30); }
  QString title;
};

const QColor kRed(255, 0, 0), kNavy(0, 0, 128), kMaroon(128, 0, 0);

TEST_F(TopTen, RanksOneToThreeRedTheRestNavy) {
  WindowOpeners.TopTen = [] { ShowTopTenForm(); };
  WriteTopTen(ClubFileName, 10);
  const QImage picture = Shown();
  EXPECT_EQ(title, "Top Ten");
  EXPECT_EQ(Played, (std::vector<std::string>{"WOpenFo"}));
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const QColor mine = k <= 3 ? kRed : kNavy;
    const QColor other = k <= 3 ? kNavy : kRed;
    EXPECT_GT(CountColour(picture, Band(k), mine), 0);
    EXPECT_EQ(CountColour(picture, Band(k), other), 0);
    // Nothing before the rank's place, nothing beyond the score's end.
    EXPECT_EQ(CountColour(picture, QRect(0, Band(k).top(), TopTenRankX, 30), mine), 0);
    EXPECT_EQ(CountColour(picture, QRect(TopTenScoreRight + 1, Band(k).top(), 60, 30), mine), 0);
  }
  // The headings in maroon above; no line below the ten.
  EXPECT_GT(CountColour(picture, QRect(TopTenTitleX1, TopTenHeadingY, 330, 30), kMaroon), 0);
  EXPECT_EQ(CountColour(picture, Band(11), kMaroon), 0);
}

TEST_F(TopTen, NetworkPlayReadsTheNetworkFileAndAnUnreadableFileSaysSo) {
  WindowOpeners.TopTen = [] { ShowTopTenForm(); };
  WriteTopTen(ClubFileName, 0);        // an empty top ten
  WriteTopTen(NetPlayersFileName, 1);  // one name at rank 1
  NetGame = 0;
  // The rank "1." alone: red only left of the name's place.
  QImage picture = Shown();
  EXPECT_EQ(CountColour(picture, QRect(TopTenNameX + 5, Band(1).top(), 200, 30), kRed), 0);
  NetGame = 1;
  picture = Shown();
  EXPECT_GT(CountColour(picture, QRect(TopTenNameX + 5, Band(1).top(), 200, 30), kRed), 0);

  // A players file that cannot be read: the ranks without names and a
  // line saying so, in every language's text.
  ASSERT_TRUE(std::filesystem::remove(ExeDir + NetPlayersFileName));
  LangIndex = 2;
  picture = Shown();
  EXPECT_EQ(title, "Die Meister");
  EXPECT_GT(CountColour(picture, Band(11), kMaroon), 0);
  EXPECT_GT(CountColour(picture, Band(1), kRed), 0);  // "1."
  EXPECT_EQ(CountColour(picture, QRect(TopTenNameX + 5, Band(1).top(), 300, 30), kRed), 0);
  NetGame = 0;
}

}  // namespace

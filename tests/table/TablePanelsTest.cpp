/*
 * Tests the drawing of the table's panels: the number format of the seat panels, restoring parts
 * of the table picture, the deal panel with its contract and all-pass factor, and the seat panels'
 * parts and scaling. Each Panels test draws into a form's picture at window size 1, copies it, and
 * compares the copies, whole or inside a rectangle with Differ. Language and conventions are
 * globals, so tests that change them set them back.
 */
#include "table/TablePanels.h"

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "table/TableDraw.h"
#include "ui/CardDraw.h"

namespace {

// One decimal, half to even: 12.25 gives +12,2 but 12.75 gives +12,8. Whole results drop the
// decimal (99.96 rounds to +100), and anything that rounds to zero, -0.04 included, shows a bare
// "0" with no sign.
TEST(FormatTabloNumber, OneDecimalHalvesToEvenSignedWhenPositive) {
  struct TCase {
    double Value;
    const char* Text;
  };
  for (const TCase& c : {TCase{12.25, "+12,2"}, {12.75, "+12,8"}, {0, "0"}, {-3.5, "-3,5"}, {7, "+7"}, {-20, "-20"},
                         {0.04, "0"}, {-0.04, "0"}, {99.96, "+100"}, {-0.75, "-0,8"}})
    EXPECT_EQ(FormatTabloNumber(c.Value, QLatin1Char(',')), QString::fromLatin1(c.Text)) << c.Value;
  EXPECT_EQ(FormatTabloNumber(1.5, QLatin1Char('.')), "+1.5");
}

class Panels : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    UseWindowSize(1);
  }
  // How many pixels of a picture differ from another inside a rectangle.
  static int Differ(const QImage& a, const QImage& b, const QRect& r) {
    // QRect's right() and bottom() are inclusive, so the loops use <= to cover every pixel of r.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
};

TEST_F(Panels, RestoringATalonPlaceLeavesTheTrick) {
  TImageControl& stol = *form->ImageStol;
  // RestoreTable(0) gives the reference picture of the bare table.
  RestoreTable(0);
  const QImage bare = stol.Picture.copy();
  const TStr2 card = CardsFromAscii("Jc")[0];
  const QRect talon1(TableLayout.TalonX[1], TableLayout.TalonY[1], CardWidth, CardHeight);
  const QRect trick2(TableLayout.TrickX[2], TableLayout.TrickY[2], CardWidth, CardHeight);
  DrawCard(talon1.x(), talon1.y(), card, stol);
  DrawCard(trick2.x(), trick2.y(), card, stol);
  const QImage withCards = stol.Picture.copy();
  // After RestoreTable(11) the first talon place matches the bare table, while the second trick
  // place still holds its card.
  RestoreTable(11);
  EXPECT_EQ(Differ(stol.Picture, bare, talon1), 0);
  EXPECT_EQ(Differ(stol.Picture, withCards, trick2), 0);
  // More than 1000 differing pixels shows that a card really lies there, so the equality two lines
  // above means something.
  EXPECT_GT(Differ(stol.Picture, bare, trick2), 1000);
  // RestoreTable(2) brings the whole picture back to the bare table.
  RestoreTable(2);
  EXPECT_EQ(stol.Picture, bare);
  // The table shows the background under it.
  EXPECT_EQ(stol.Picture.pixel(5, 5), BackgroundJpeg.pixel(TableLayout.StolLeft + 5, TableLayout.StolTop + 5));
}

// The panel text counts the session's deals (3), while the tooltip shows the deal number (57) out
// of 100.
TEST_F(Panels, DealPanelTextsAndContract) {
  GameState().DealNumber = 57;
  GameState().SessionDeals = 3;
  DrawKonPanel(false);
  EXPECT_EQ(GameState().PanelText, "Game 3");
  EXPECT_EQ(form->ImageKon->toolTip(), "Game: 57  /  100");
  const QImage plain = form->ImageKon->Picture.copy();
  GameState().Contract = BidCode(7, StrainHearts);
  DrawKonPanel(true);
  const QImage hearts = form->ImageKon->Picture.copy();
  EXPECT_GT(Differ(hearts, plain, QRect(0, 45, 120, 50)), 50);
  // The suit symbol at (50, 70).
  EXPECT_GT(Differ(hearts, plain, QRect(50, 70, 20, 20)), 20);
  // With LangIndex 1 the same panel reads in Russian; it is reset because the index is global.
  LangIndex = 1;
  DrawKonPanel(false);
  EXPECT_EQ(GameState().PanelText, "Кон 3");
  LangIndex = 0;
}

TEST_F(Panels, AllPassStreakShowsItsFactor) {
  GameState().Contract = BidPass;
  Conv().RaspProgression = 2;
  std::vector<QImage> shown;
  // With progression 2, streaks 0, 1 and 2 draw three different panels, but 2 and 5 draw the same
  // one, so the factor stops growing at two.
  for (int streak : {0, 1, 2, 5}) {
    Conv().RaspStreak = static_cast<uint8_t>(streak);
    DrawKonPanel(true);
    shown.push_back(form->ImageKon->Picture.copy());
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_EQ(shown[2], shown[3]);  // 3 for two and more
  // Under progression 1 a streak of 5 still draws differently from streak 0 under progression 2.
  Conv().RaspProgression = 1;
  DrawKonPanel(true);
  EXPECT_NE(form->ImageKon->Picture, shown[0]);
}

TEST_F(Panels, SeatPanelPartsAreWrittenErasedOrLeft) {
  TImageControl& tab = *form->ImageTab3;
  DrawPlayerTablo(3, tab, 2, TabloEraseValue, TabloEraseValue, static_cast<int32_t>(TabloEraseValue), true, 2, 30);
  const QImage bare = tab.Picture.copy();
  // The six rectangles are the panel's parts: score, value, tricks, turn, first hand and contract.
  const QRect score(45, 15, 65, 31), value(55, 50, 45, 31), tricks(105, 50, 35, 31), turn(15, 50, 35, 31),
      first(15, 15, 30, 31), contract(110, 15, 30, 31);

  DrawPlayerTablo(3, tab, 1, 12.25, -4, 3, false, 1, 16);
  const QImage full = tab.Picture.copy();
  for (const QRect& r : {score, value, tricks, turn, first, contract}) EXPECT_GT(Differ(full, bare, r), 10) << r.x();

  // -2000000 and 0 leave every part as it is.
  DrawPlayerTablo(3, tab, 0, TabloKeepValue, TabloKeepValue, static_cast<int32_t>(TabloKeepValue), false, 0, 0);
  EXPECT_EQ(tab.Picture, full);

  // -1000000, 2 and 30 erase.
  DrawPlayerTablo(3, tab, 2, TabloEraseValue, TabloEraseValue, static_cast<int32_t>(TabloEraseValue), false, 2, 30);
  EXPECT_EQ(tab.Picture, bare);
}

TEST_F(Panels, SeatPanelsScaleWithTheWindow) {
  UseWindowSize(4);
  TImageControl& tab = *form->ImageTab1;
  DrawPlayerTablo(1, tab, 1, 0, TabloKeepValue, 0, true, 1, 31);
  // Window size 4 grows the seat panel to 263 by 161 pixels.
  EXPECT_EQ(tab.Picture.size(), QSize(263, 161));
  // The whister's star at the right, grown as the panel has.
  const int side = Scale(25);
  const QImage star = TablePicture(QStringLiteral("ZvezdaYSm")).scaled(side, side, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation);
  // The star sits Scale(17) in from the right and top edges, so only its centre pixel is compared
  // with the smoothly scaled picture.
  const QPoint at(263 - Scale(17) - side, Scale(17));
  EXPECT_EQ(QColor(tab.Picture.pixel(at + QPoint(side / 2, side / 2))).rgb(),
            QColor(star.pixel(side / 2, side / 2)).rgb());
}

}  // namespace

// A dealt table drawn offscreen at window sizes 1 and 3 and saved beside the
// build (table-size1.png, table-size3.png), to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include "TableFixture.h"
#include "base/Words.h"
#include "table/BiddingDialog.h"
#include "table/CardFlight.h"
#include "table/HandDisplay.h"
#include "table/TableMessages.h"
#include "table/TablePanels.h"
#include "ui/CardDraw.h"
#include "tests/support/CardText.h"

namespace {

// Fixture parameterised by the window size that each test instance applies.
class TableScreenshot : public TableTest, public ::testing::WithParamInterface<int> {
 protected:
  // Replaces one seat's hand and recomputes its values and clears its marks, so the drawing code
  // sees a consistent hand.
  void Deal(int seat, const char* cards) {
    GameState().Hands[seat] = CardListFromAscii(cards);
    GameState().HandValues[seat] = ValuesOf(GameState().Hands[seat]);
    GameState().HandMarks[seat] = {};
  }
};

TEST_P(TableScreenshot, DealtTable) {
  const int size = GetParam();
  // The size parameter selects the window size and also names the saved files, so size 3 writes
  // table-size3.png.
  UseWindowSize(size);
  ShowTableImages();
  ApplyFormFonts();
  GameState().DealNumber = 57;
  GameState().SessionDeals = 7;
  // Contract and trump are both hearts, matching the "7 hearts" bubble for seat 3.
  GameState().Contract = BidCode(7, StrainHearts);
  GameState().TrumpSuit = SuitHearts;
  Deal(1, "As Ks Qs Js 7h 8h 9c Tc Jd");
  Deal(2, "Ah Kh 8s 9s Ac Kc Qc 7d 8d");
  Deal(3, "Qh Jh Th 9h Ts 7s Jc 8c Ad Kd");
  DrawHand(1, false);
  DrawHand(2, true);
  DrawHand(3, true);
  RestoreTable(0);
  // Trick positions come from the layout and pass through Scale before drawing, so they follow the
  // window size.
  DrawCard(Scale(TableLayout.TrickX[1]), Scale(TableLayout.TrickY[1]), CardsFromAscii("Qd")[0], *form->ImageStol);
  DrawCard(Scale(TableLayout.TrickX[2]), Scale(TableLayout.TrickY[2]), CardsFromAscii("9d")[0], *form->ImageStol);
  DrawKonPanel(true);
  DrawPlayerTablo(1, *form->ImageTab1, 2, -12.5, TabloKeepValue, 1, true, 1, 0);
  DrawPlayerTablo(2, *form->ImageTab2, 2, 3, TabloKeepValue, 2, true, 2, 0);
  DrawPlayerTablo(3, *form->ImageTab3, 1, 9.5, -4, 3, true, 2, GameState().Contract);
  ShowSayBubble(1, LangText(TxtPass), 'g');
  ShowSayBubble(2, "Anna", 'y');
  ShowSayBubble(3, LangText(TxtIPlay) + "7 " + LangText(TxtSuitHearts), 'b');
  // The first character of each line is not stored in ChatLog, as the check of "A rath" below
  // shows for seat 3.
  AddMessageLine(1, "sHello from the host");
  AddMessageLine(2, "sGood luck!");
  AddMessageLine(3, "sA rather long line that will not fit");
  form->Button7->setText(QStringLiteral("Ok"));
  form->Button8->setText(QString::fromStdString(LangText(TxtPass)));
  // Button8 is disabled before rendering so that its disabled look appears in the image.
  form->Button8->setEnabled(false);
  PlaceTableButtons();
  form->Button7->show();
  form->Button8->show();
  form->Edit1->show();
  form->BitBtn1->show();

  // The whole form is rendered into an image of the table's size and saved before the pixel checks
  // run.
  QImage shot(TableWidth, TableHeight, QImage::Format_RGB32);
  form->render(&shot);
  const QString file = QStringLiteral(MORV_SCREENSHOT_DIR "/table-size%1.png").arg(size);
  ASSERT_TRUE(shot.save(file));
  // The player's hand shows faces over the table, the message panel its lines.
  EXPECT_NE(shot.pixelColor(form->ImageCards3->x() + 10, form->ImageCards3->y() + 40), form->Color);
  EXPECT_EQ(ChatLog[3].substr(0, 6), "A rath");

  // A card in the middle of its flight, on the layer above everything.
  CardSpeed = 5;
  // A no-op FlySleep lets the animation run without waiting; it is cleared again once the move is
  // done.
  FlySleep = [](int) {};
  const QPoint from(TableLayout.HandLeft[3] + HandCardX[3][2], TableLayout.HandTop[3]);
  const QPoint to(TableLayout.StolLeft + Scale(TableLayout.TrickX[3]), TableLayout.StolTop + Scale(TableLayout.TrickY[3]));
  // The move stops at the midpoint, so a start x of 100 and a target x of 300 leave the card at
  // 200. The card is seat 3's third card, Th.
  AnimateCardMove(from.x(), from.y(), (from.x() + to.x()) / 2, (from.y() + to.y()) / 2,
                  GameState().Hands[3][2], false);
  FlySleep = nullptr;
  // FlyLayer is shown only for this render and then hidden again.
  form->FlyLayer->show();
  QImage flying(TableWidth, TableHeight, QImage::Format_RGB32);
  form->render(&flying);
  form->FlyLayer->hide();
  ASSERT_TRUE(flying.save(QStringLiteral(MORV_SCREENSHOT_DIR "/table-size%1-flight.png").arg(size)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableScreenshot, ::testing::Values(1, 3));

// Runs outside the fixture, so it loads resources and options and resets the game state itself.
TEST(BiddingDialogScreenshot, Bidding) {
  ASSERT_TRUE(UseGeneratedResources());
  SetDefaultOptions();
  ApplyWindowSize(0, 0);
  ApplyCardSize();
  ASSERT_TRUE(LoadCardDeck());
  GameState() = TGameState{};
  Conv() = TConv{};
  GameState().Contract = 8;
  TorgMode() = TorgModeBidding;
  TorgNumberBid() = false;
  TFormTorg dialog;
  dialog.show();
  QImage shot(dialog.size(), QImage::Format_RGB32);
  dialog.render(&shot);
  ASSERT_TRUE(shot.save(QStringLiteral(MORV_SCREENSHOT_DIR "/bidding-dialog.png")));
  // TorgCanClose is set before close() is called on the dialog.
  TorgCanClose() = true;
  dialog.close();
}

}  // namespace

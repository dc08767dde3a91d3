#include "table/WindowTablePort.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "TableFixture.h"
#include "base/Random.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "deal/AutoPlay.h"
#include "deal/NewDeal.h"
#include "table/CardFlight.h"
#include "table/TableDraw.h"
#include "table/TablePanels.h"
#include "ui/CardDraw.h"
#include "ui/ZorCardsButton.h"

namespace {

class WindowPort : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    savedExeDir = ExeDir;
    port.Sleep = [this](int ms) { waited += ms; };
    SetTablePort(&port);
  }
  void TearDown() override {
    SetTablePort(nullptr);
    FlySleep = nullptr;
    MessageBoxHook = nullptr;
    ExeDir = savedExeDir;
    TableTest::TearDown();
  }
  TWindowTablePort port;
  QTemporaryDir dir;
  UText savedExeDir;
  int waited = 0;
};

TEST_F(WindowPort, FlightPointsInWindowPixels) {
  UseWindowSize(1, false);
  EXPECT_EQ(FlightPointPixels({TFlightPoint::TrickPlace, 3}), QPoint(343, 260));
  EXPECT_EQ(FlightPointPixels({TFlightPoint::TalonPlace, 1}), QPoint(304, 210));
  EXPECT_EQ(FlightPointPixels({TFlightPoint::HandMiddle, 2}), QPoint(560, 10));  // 559.5
  EXPECT_EQ(FlightPointPixels({TFlightPoint::HandCard, 3, 42}), QPoint(192, 395));
  EXPECT_EQ(FlightPointPixels({TFlightPoint::LeftOfTalon, 2}), QPoint(-71, 210));
  EXPECT_EQ(FlightPointPixels({TFlightPoint::LeftOfTable}), QPoint(-71, 200));
  EXPECT_EQ(FlightPointPixels({TFlightPoint::BeyondHand, 3}), QPoint(344, 500));  // 344.5
  EXPECT_EQ(FlightPointPixels({TFlightPoint::BeyondHand, 1}), QPoint(130, -96));  // 129.5
}

TEST_F(WindowPort, ScoreSheetPlace) {
  UseWindowSize(1, false);
  EXPECT_EQ(ScoreSheetOrigin(), QPoint(11, 0));
  UseWindowSize(3, false);
  EXPECT_EQ(ScoreSheetOrigin(), QPoint(44, 30));
  UseWindowSize(5, false);
  EXPECT_EQ(ScoreSheetOrigin(), QPoint(122, 100));
}

TEST_F(WindowPort, PrepareTheTableForADeal) {
  UseWindowSize(1);
  form->ImageCards4->show();
  form->Button1->show();
  NetGame = 1;
  port.PrepareTable();
  for (int s = 1; s <= 3; ++s) {
    EXPECT_TRUE(form->HandImage(s)->isVisibleTo(form.get()));
    EXPECT_TRUE(form->TabImage(s)->isVisibleTo(form.get()));
    EXPECT_TRUE(form->SayImage(s)->isVisibleTo(form.get()));
  }
  EXPECT_FALSE(form->ImageCards4->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Button1->isVisibleTo(form.get()));
  EXPECT_TRUE(form->ImageStol->isVisibleTo(form.get()));
  EXPECT_TRUE(form->Quit->isEnabled());
  EXPECT_FALSE(form->ChangeName->isEnabled());
  EXPECT_EQ(form->ImageStol->Picture.pixel(3, 3),
            BackgroundJpeg.pixel(TableLayout.StolLeft + 3, TableLayout.StolTop + 3));
  NetGame = 0;
}

TEST_F(WindowPort, ButtonsTimerCaptionAndPause) {
  UseWindowSize(1, false);
  port.ShowTableButtons();
  port.SetButtonCaption(ActionButton, "To Begin");
  port.SetButtonEnabled(SecondButton, false);
  EXPECT_TRUE(form->Button7->isVisibleTo(form.get()));
  EXPECT_EQ(form->Button7->text(), "To Begin");
  EXPECT_FALSE(form->Button8->isEnabled());
  port.SetTimerInterval(200);
  port.SetTimerEnabled(true);
  EXPECT_EQ(form->Timer1->Interval(), 200);
  EXPECT_TRUE(form->Timer1->Enabled());
  port.SetTimerEnabled(false);
  EXPECT_FALSE(form->Timer1->Enabled());
  port.SetCaption("Morvastel");
  port.AppendCaption(" Extreme");
  EXPECT_EQ(form->windowTitle(), "Morvastel Extreme");
  port.SetHelpTopic(5);
  EXPECT_EQ(form->HelpTopic, 5);
  port.Wait(1200);
  EXPECT_EQ(waited, 1200);
}

// The "Ok" the player clicked to collect a trick: disabled under the mouse,
// it shows no hover colour and no focus contour, nor does it when enabled
// again after the mouse has gone to the cards.
TEST_F(WindowPort, ADisabledOkShowsNoHighlight) {
  UseWindowSize(5, false);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  port.ShowTableButtons();
  port.SetButtonCaption(ActionButton, "Ok");
  port.SetButtonEnabled(ActionButton, true);
  port.SetButtonEnabled(SecondButton, false);
  TZorCardsButton* ok = form->Button7;
  ok->setFocus();
  // The click collects the trick: the button is disabled at once.
  QObject::connect(ok, &QPushButton::clicked, ok, [this] { port.SetButtonEnabled(ActionButton, false); });
  QWindow* window = form->windowHandle();
  const QPoint on = ok->mapTo(form.get(), ok->rect().center());
  QTest::mouseMove(window, on);
  QApplication::processEvents();
  ASSERT_TRUE(ok->MouseInControl());
  const auto highlighted = [ok] {
    const QImage face = ok->grab().toImage();
    int yellow = 0, contour = 0;
    const QRgb contourColour = 0xFF000000u | ButtonContourColor(ok->ColorSB());
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) {
        const QRgb p = face.pixel(x, y);
        yellow += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80;
        contour += p == contourColour;
      }
    return std::pair(yellow, contour);
  };
  EXPECT_GT(highlighted().first, 0);  // the hover colour is there to be seen
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, on);
  QApplication::processEvents();
  ASSERT_FALSE(ok->isEnabled());
  EXPECT_EQ(highlighted(), std::pair(0, 0)) << "disabled";
  // The mouse goes to the cards; the next trick enables the button again.
  QTest::mouseMove(window, form->ImageCards3->mapTo(form.get(), QPoint(5, 5)));
  QApplication::processEvents();
  port.SetButtonEnabled(ActionButton, true);
  EXPECT_FALSE(ok->MouseInControl());
  EXPECT_EQ(highlighted().first, 0) << "enabled again away from the mouse";
}

TEST_F(WindowPort, ScoreSheetOverTheTable) {
  UseWindowSize(1);
  port.RestoreTable(TablePlaceWhole);
  const QImage bare = form->ImageStol->Picture.copy();
  TDealScores scores{};
  port.DrawScoreSheet(scores);
  const QImage sheet = form->ImageStol->Picture.copy();
  EXPECT_NE(sheet, bare);
  scores[3].Pool = 20;
  scores[1].WhistsOnNext = 40;
  port.DrawScoreSheet(scores);
  EXPECT_NE(form->ImageStol->Picture, sheet);
}

TEST_F(WindowPort, TheSearchShowsItselfOnTheDealPanel) {
  UseWindowSize(1);
  // A suit contract: nothing of it lies in the progress area.
  GameState().Contract = BidCode(8, StrainHearts);
  port.DrawKonPanel(true);
  const QImage panel = form->ImageKon->Picture.copy();
  const QRect area(20, 95, 80, 35);
  OwnCursor = 0;  // the system's hourglass
  port.MoveStarted(true);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  port.SearchProgress(3, 10);
  port.SearchSeconds(12);
  const QImage& kon = form->ImageKon->Picture;
  EXPECT_EQ(kon.pixel(20, 115), qRgb(128, 0, 0));                 // the bar's frame
  EXPECT_EQ(kon.pixel(22, 128), qRgb(255, 200, 200));             // 3 of 10 done: 24 pixels
  EXPECT_EQ(kon.pixel(90, 128), qRgb(255, 255, 200));             // the rest
  EXPECT_EQ(kon.pixel(30, 97), qRgb(128, 0, 0));                  // the seconds box
  port.SearchTrace("3 4  ; ");
  EXPECT_EQ(port.WorkCaption, "3 4  ; ");
  port.MoveFinished(true);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form->ImageKon->Picture.copy(area), panel.copy(area));
  port.ClearWorkCaption();
  EXPECT_TRUE(port.WorkCaption.empty());
  form->setWindowTitle("Morvastel");
  port.InfoCaption("Mor  Инфо: Прогноз=7");
  EXPECT_EQ(form->windowTitle(), "Morvastel");
  InfoMode = 1;
  port.InfoCaption("Mor  Инфо: Прогноз=7");
  EXPECT_EQ(form->windowTitle(), "Mor  Инфо: Прогноз=7");
  InfoMode = 0;
}

// Whole deals played by the computer for everyone, drawn on the window with
// every card flight: nothing may fail on the way.
class AutoOnWindow : public TWindowTablePort {
 public:
  explicit AutoOnWindow(TAutoPlayerPort& player) : player_(player) {}
  TBidCode ShowBiddingDialog() override { return player_.ShowBiddingDialog(); }

 private:
  TAutoPlayerPort& player_;
};

// A client that has just joined waits for the host's first deal with its
// seat panels drawn as at every deal: the scores and no tricks, without the
// turn or the first hand's star, which the deal brings.
TEST_F(WindowPort, AClientWaitingForTheFirstDealShowsItsSeatPanels) {
  ExeDir = dir.path().toStdString() + "/";
  MessageBoxHook = [](TMsgIcon, const UText&) {};
  SoundOn = 0;
  MusicOn = 0;
  PlayerSlot() = 6;
  NetGame = 1;
  NetRole() = 2;
  for (int size : {1, 5}) {
    UseWindowSize(size);
    for (Byte s = 1; s <= 3; ++s) form->TabImage(s)->Picture.fill(Qt::white);  // as a new window has them
    JoinedAsClient() = 1;
    NewDeal(false);
    EXPECT_EQ(JoinedAsClient(), 0);
    for (Byte s = 1; s <= 3; ++s) {
      TImageControl& tab = *form->TabImage(s);
      EXPECT_TRUE(tab.isVisibleTo(form.get()));
      TImageControl expected(form.get());
      expected.hide();
      expected.SetBounds(tab.x(), tab.y(), tab.width(), tab.height());
      DrawPlayerTablo(s, expected, 2, 0, TabloKeepValue, 0, true, 2, 30);
      EXPECT_TRUE(tab.Picture == expected.Picture) << "seat " << int(s) << ", size " << size;
    }
  }
  NetGame = 0;
  NetRole() = 0;
}

// Deals the computer plays for everyone, cards flying at the speed: a new
// player with the default conventions, without sound.
void PrepareAutoDeals(const QTemporaryDir& dir, Byte speed) {
  ExeDir = dir.path().toStdString() + "/";
  MessageBoxHook = [](TMsgIcon, const UText&) {};
  SoundOn = 0;
  MusicOn = 0;
  FlyCards = 1;
  CardSpeed = speed;
  PlayerSlot() = 6;
  PlayerName() = "Tester";
  ApplyDefaultConventions(Conv());
}

TEST_F(WindowPort, WholeDealsOnTheWindow) {
  PrepareAutoDeals(dir, 5);
  FlySleep = [](int) {};
  TAutoPlayerPort player;
  AutoOnWindow window(player);
  window.Sleep = [](int) {};
  SetTablePort(&window);
  SeedRandom(11);
  for (int size : {1, 3}) {
    UseWindowSize(size);
    for (int deal = 0; deal < 3; ++deal) {
      NewDeal(deal > 0 || size > 1);
      const TAutoDealReport r = PlayDealAutomatically(player);
      EXPECT_TRUE(r.Finished) << size << "/" << deal;
      EXPECT_EQ(r.Illegal, 0);
    }
  }
  EXPECT_FALSE(FlyBufferOn);
  EXPECT_TRUE(form->ImageStol->isVisibleTo(form.get()));
  QImage shot(TableWidth, TableHeight, QImage::Format_RGB32);
  form->render(&shot);
  EXPECT_TRUE(shot.save(QStringLiteral(MORV_SCREENSHOT_DIR "/table-deal-end.png")));
  EXPECT_EQ(form->Button7->text().toStdString(), LangText(TxtNextGame));
}

// The window of an all-pass deal with the open talon while a trick of it is
// collected: the talon cards lie under the trick places, and the table shows
// at every frame of the flights and in the pause after them exactly the
// table background, the talon cards still there and the trick cards not yet
// taken, each whole, drawn in that order.
bool CollectingAnOpenTalonTrick() {
  const TGameState& g = GameState();
  return g.Contract == 0 && Conv().RaspOpenTalon == 1 && g.Phase == PhaseTrickDone &&
         g.TrickNo <= 2;
}

// The places restored since the trick being collected was complete.
class CollectWatch : public AutoOnWindow {
 public:
  using AutoOnWindow::AutoOnWindow;
  void RestoreTable(Byte place) override {
    if (CollectingAnOpenTalonTrick()) {
      if (trick_ != std::pair(DealSerial(), GameState().TrickNo)) Restored.clear();
      trick_ = {DealSerial(), GameState().TrickNo};
      Restored.push_back(place);
    }
    AutoOnWindow::RestoreTable(place);
  }
  std::vector<Byte> RestoredNow() const {
    return trick_ == std::pair(DealSerial(), GameState().TrickNo) ? Restored : std::vector<Byte>{};
  }

 private:
  std::vector<Byte> Restored;
  std::pair<uint32_t, Byte> trick_{};
};

TEST_F(WindowPort, TheOpenTalonStaysWholeWhileATrickIsCollected) {
  PrepareAutoDeals(dir, 4);  // a pause, and so a look at the table, every third step
  Conv().RaspOpenTalon = 1;
  TAutoPlayerPort player;
  CollectWatch window(player);
  SetTablePort(&window);
  TImageControl& stol = *form->ImageStol;
  TImageControl expected(form.get());
  expected.hide();

  // The table as it should be with these places restored.
  const auto expectedTable = [&](const std::vector<Byte>& restored) {
    const TGameState& g = GameState();
    expected.SetBounds(stol.x(), stol.y(), stol.width(), stol.height());
    PaintTableBackground(expected);
    const auto draw = [&](Byte place, TStr2 card, bool faceUp) {
      if (std::find(restored.begin(), restored.end(), place) != restored.end()) return;
      const QPoint at = TablePlacePixels(place);
      if (faceUp)
        DrawCard(at.x(), at.y(), card, expected);
      else
        DrawCardBack(at.x(), at.y(), expected);
    };
    // The talon as dealt, face down; each card turned up over its back for
    // its trick.
    if (g.TrickNo == 1) draw(TablePlaceTalon1, g.Deck[31], false);
    draw(TablePlaceTalon2, g.Deck[32], false);
    draw(g.TrickNo == 1 ? TablePlaceTalon1 : TablePlaceTalon2, g.Deck[30 + g.TrickNo], true);
    // The trick's cards in the order played, each at its seat's place (the
    // trick's leader is the previous one now that the winner leads).
    for (int pos = 1; pos <= 3; ++pos)
      draw(static_cast<Byte>((g.PrevLeader + pos - 2) % 3 + 1), g.Table[pos], true);
    return expected.Picture.copy();
  };
  std::map<std::tuple<uint32_t, Byte, std::vector<Byte>>, QImage> known;
  int checked = 0, paused = 0;
  const auto check = [&] {
    if (!CollectingAnOpenTalonTrick() || HasFailure()) return;
    const std::vector<Byte> restored = window.RestoredNow();
    const auto key = std::tuple(DealSerial(), GameState().TrickNo, restored);
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, expectedTable(restored)).first;
    ++checked;
    EXPECT_TRUE(stol.Picture == found->second) << "trick " << int(GameState().TrickNo) << " with "
                                               << restored.size() << " places restored, size "
                                               << int(WindowSize);
  };
  FlySleep = [&](int) { check(); };
  window.Sleep = [&](int ms) {
    if (ms != 700 || !CollectingAnOpenTalonTrick()) return;
    ++paused;
    // Both talon places were taken with their tricks by now.
    EXPECT_EQ(window.RestoredNow().size(), 4u);
    check();
  };
  // The first deal at each size is an all-pass one with this seed: the
  // check needs no other deals played before it.
  SeedRandom(11);
  for (int size : {1, 5}) {
    UseWindowSize(size);
    const int pausedBefore = paused;
    for (int deal = 0; deal < 60 && paused < pausedBefore + 2 && !HasFailure(); ++deal) {
      NewDeal(deal > 0 || size > 1);
      known.clear();
      ASSERT_TRUE(PlayDealAutomatically(player).Finished);
    }
    EXPECT_EQ(paused, pausedBefore + 2) << "one all-pass deal at size " << size;
  }
  EXPECT_GT(checked, 20);
}

}  // namespace

// Whole local deals on the real window, played by a scripted player with
// the window's own input: it presses the two table buttons, answers the
// bidding dialog with its buttons and clicks the cards of its hand where
// they lie; the main loop's tick is driven directly, and the computer
// seats' searches run on their worker thread. Then the series ends through
// "Exit to menu".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <thread>

#include "TableFixture.h"
#include "base/FileIO.h"
#include "files/HistoryFiles.h"
#include "files/PlayersFile.h"
#include "base/Random.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "deal/AutoPlay.h"
#include "deal/Bidding.h"
#include "tests/support/BidProbes.h"
#include "deal/DealStep.h"
#include "deal/HandInput.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/TableButtons.h"
#include "deal/TrickPlay.h"
#include "platform/Sound.h"
#include "players/ComputerBid.h"
#include "players/ContractChoice.h"
#include "table/BiddingDialog.h"
#include "table/CardFlight.h"
#include "table/HandDisplay.h"
#include "shell/MainLoop.h"
#include "table/TableMessages.h"
#include "shell/WindowCommands.h"
#include "table/WindowTablePort.h"
#include "tests/support/CardText.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WindowInput.h"

namespace {

// Sends a mouse press and release (and the move before them) to a control.
void ClickAt(QWidget* w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF local(x, y);
  const QPointF global = w->mapToGlobal(local);
  QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// A click of the left button at x, y of a control of the main window (in its
// middle without them), as the window system hands it over: queued for the
// window, which takes it (and finds the control under it) when its event
// loop comes to it, and stamped with its time, a click of its own.
void QueueClick(QWidget* control, int x, int y) {
  QWidget* top = control->window();
  QWindow* window = top->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPointF at = control->mapTo(top, QPoint(x, y));
  const QPointF global = top->mapToGlobal(at);
  WindowSystemClock() += 10000;
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    auto* event = new QMouseEvent(type, at, at, global, Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    event->setTimestamp(WindowSystemClock());
    QCoreApplication::postEvent(window, event);
  }
}

void QueueClick(QWidget* control) { QueueClick(control, control->width() / 2, control->height() / 2); }

// A right click on the window's free space, the mouse brought there first,
// queued likewise: the table's menu pops up where the click is taken.
void QueueRightClick(QWidget* top) {
  QWindow* window = top->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPointF at(4, 4);
  const QPointF global = top->mapToGlobal(at);
  QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseMove, at, at, global, Qt::NoButton, Qt::NoButton,
                                                      Qt::NoModifier));
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(window, new QMouseEvent(type, at, at, global, Qt::RightButton,
                                                        type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                                                        Qt::NoModifier));
}

// Counts the left releases a window takes.
class TReleaseCount : public QObject {
 public:
  int Releases = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      ++Releases;
    return false;
  }
};

void MoveTo(QWidget* w, int x, int y) {
  QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// A point on the visible strip of a hand's card.
int CardX(Byte seat, Byte entry) { return HandCardX[seat][entry] + 3; }

// Answers the bidding dialog with its own buttons as soon as it is shown,
// once a showing: the answer runs only while the dialog is still the one
// shown.
class TDialogAnswerer : public QObject {
 public:
  std::function<int()> Choose;  // the code to press
  int Shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && FormTorg && watched == FormTorg) {
      ++Shown;
      QTimer::singleShot(0, FormTorg, [this] {
        if (!FormTorg->isVisible() || QApplication::activeModalWidget() != FormTorg) return;
        const int code = Choose();
        ASSERT_TRUE(FormTorg->BitBtn(code)->isEnabled()) << code;
        FormTorg->BitBtn(code)->click();
      });
    }
    return false;
  }
};

class RecordingSound : public TSoundOutput {
 public:
  explicit RecordingSound(int& plays) : plays_(plays) {}
  void Play(const TWavSound&, bool) override { ++plays_; }
  void Stop() override {}

 private:
  int& plays_;
};

// Calls a hook whenever a sound is played to its end, the program paused
// meanwhile.
class PausingSound : public TSoundOutput {
 public:
  explicit PausingSound(std::function<void()>& whilePaused) : whilePaused_(whilePaused) {}
  void Play(const TWavSound&, bool synchronous) override {
    if (synchronous && whilePaused_) whilePaused_();
  }
  void Stop() override {}

 private:
  std::function<void()>& whilePaused_;
};

class TablePlay : public TableTest {
 protected:
  QTemporaryDir dir;
  TDialogAnswerer answerer;
  std::vector<UText> messages;
  TGameStatValues stat{};
  int statCalls = 0;
  TBidCode playerContract = 0;
  bool misereBid = false;
  int choices = 0;
  int forbiddenTried = 0;
  int searchesWaited = 0;
  std::array<int, 3> kinds{};  // all-pass, misère, contract

  // Six hearts of seat 1 on the shown table, seat 2 to lead, the player to
  // follow with the ten of diamonds; each card's sound plays to its end
  // (a pause), with whilePaused called meanwhile.
  void LayFirstTrickOfSixHearts(std::function<void()>& whilePaused) {
  SetSoundOutput(std::make_unique<PausingSound>(whilePaused));
  SoundOn = 1;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ShowTableImages();
  WindowTablePort().ShowTableButtons();
  WindowTablePort().SetButtonCaption(ActionButton, "Ok");
  GameState().GameOn = true;
  GameState().StartState = 2;
  GameState().Contract = BidCode(6, StrainHearts);
  GameState().TrumpSuit = SuitHearts;
  GameState().Declarer = 1;
  GameState().WhistFlags = {0, 0, 1, 1};
  GameState().Leader = 2;
  const char* hands[4] = {nullptr, "7s 8s 9s", "7d 8d 9d", "Ts Td Th"};
  for (Byte s = 1; s <= 3; ++s) {
    GameState().Hands[s] = CardListFromAscii(hands[s]);
    GameState().HandValues[s] = ValuesOf(GameState().Hands[s]);
    GameState().CardsLeft[s] = 3;
    ShowHand(s, false);
  }
  EnableTableButtons();
  }

  void SetUp() override {
    TableTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    const QString program = GeneratedProgramDir();
    for (const char* file : {"Morvastel.clb", "Morvastel.sta"})
      ASSERT_TRUE(QFile::copy(program + "/" + file, dir.path() + "/" + file));
    MessageBoxHook = [this](TMsgIcon, const UText& text) { messages.push_back(text); };
    SoundOn = 0;
    MusicOn = 0;
    FlyCards = 0;
    CardSpeed = 6;
    FlySleep = [](int) {};
    UseWindowSize(1);
    ExeDir = dir.path().toStdString() + "/";
    InstallTableRuntime();
    WindowTablePort().Sleep = [](int) {};
    // The test ticks the main loop itself.
    form->Timer1->OnTimer = nullptr;
    PlayerSlot() = 6;
    PlayerName() = "Tester";
    PlayerName().resize(20, ' ');
    PlayerPasswordCode() = EncodePassword("12345");
    PlayerRating() = 0;
    ApplyDefaultConventions(Conv());
    OnSendGameStat = [this](const TGameStatValues& r) {
      stat = r;
      ++statCalls;
    };
    answerer.Choose = [this] { return DialogAnswer(); };
    qApp->installEventFilter(&answerer);
    form->show();
  }

  void TearDown() override {
    qApp->removeEventFilter(&answerer);
    OnSendGameStat = nullptr;
    MessageBoxHook = nullptr;
    FlySleep = nullptr;
    ShutDownTableRuntime();
    TableTest::TearDown();
  }

  // The scripted player's bid or contract, as a computer would choose it;
  // the first misère it may bid, it bids.
  int DialogAnswer() {
    const TGameState& g = GameState();
    if (TorgMode() == TorgModeContract) {
      if (FormTorg->BitBtn(playerContract)->isEnabled()) return playerContract;
      for (int code = 1; code <= 26; ++code)
        if (code != BidMisere && FormTorg->BitBtn(code)->isEnabled()) return code;
      return BidPass;
    }
    if (!misereBid && FormTorg->BitBtn(BidMisere)->isEnabled()) {
      misereBid = true;
      return BidMisere;
    }
    bool extreme = false;
    const TBidCode limit = ChooseBid(g.Hands[3], extreme);
    if (!ComputerBids(limit) || g.Contract >= BidHighest) return BidPass;
    const int code = limit == BidMisere ? BidMisere : NextNumberedBid(g.Contract);
    return FormTorg->BitBtn(code)->isEnabled() ? code : BidPass;
  }

  void Press(TZorCardsButton* button) {
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled()) << "phase " << int(GameState().Phase) << " "
                                     << button->text().toStdString();
    button->click();
  }

  void ClickCard(Byte seat, Byte entry) {
    ASSERT_EQ(CardAtX(seat, CardX(seat, entry)), entry);
    ClickAt(form->HandImage(seat), CardX(seat, entry), 10);
  }

  // The scripted player's step when one is due; false while the deal waits
  // for the main loop.
  bool Act(bool lastDeal) {
    TGameState& g = GameState();
    if (g.StartState == 1) {
      EXPECT_EQ(form->Button7->text().toStdString(), LangText(TxtToBegin));
      EXPECT_FALSE(form->Timer1->Enabled());  // the deal waits for "To Begin"
      Press(form->Button7);
      EXPECT_TRUE(form->Timer1->Enabled());
      return true;
    }
    switch (g.Phase) {
      case PhaseTalonClosed:
      case PhaseTalonOpen:
      case PhaseReady:
      case PhaseNoWhist:
      case PhaseTrickDone:
      case PhaseDiscardReady:
        Press(form->Button7);
        return true;
      case PhaseDiscard: {
        if (g.Declarer != 3) {
          Press(form->Button7);
          return true;
        }
        TBidCode contract = g.Contract;
        Byte p1 = 0, p2 = 0;
        const TCardList hand = g.Hands[3];
        const TValueList values = g.HandValues[3];
        ChooseDiscard(hand, values, g.Leader == 3, contract, p1, p2);
        playerContract = g.Contract == BidMisere ? BidMisere : contract;
        EXPECT_FALSE(form->Button7->isEnabled());
        ClickCard(3, p1);
        ClickCard(3, p1);  // changes its mind
        EXPECT_EQ(g.DiscardPick1, 0);
        ClickCard(3, p1);
        ClickCard(3, p2);
        EXPECT_EQ(g.Phase, PhaseDiscardReady);
        EXPECT_TRUE(form->Button7->isEnabled());
        return true;
      }
      case PhaseWhist3:
        Press(AutoWhists() ? form->Button7 : form->Button8);
        return true;
      case PhaseDarkChoice:
        Press(++choices % 2 == 0 ? form->Button8 : form->Button7);
        return true;
      case PhasePlay1:
      case PhasePlay2:
      case PhasePlay3: {
        const Byte seat = static_cast<Byte>(g.Phase - 20);
        if (!PlayerToPlay(seat)) return false;
        const Byte entry = ComputerCardChoice(seat);
        for (Byte e = 1; e <= g.CardsLeft[seat]; ++e)
          if (IsPlayForbidden(ThisCopy(), seat, e)) {
            // A card that may not be played stays in the hand.
            ClickCard(seat, e);
            EXPECT_EQ(g.Phase, PhasePlay(seat));
            ++forbiddenTried;
            break;
          }
        const TStr2 card = g.Hands[seat][entry];
        ClickCard(seat, entry);
        EXPECT_EQ(g.Table[g.TrickPos == 1 ? 3 : g.TrickPos - 1], card);
        return true;
      }
      case PhaseResult:
        EXPECT_EQ(form->Button8->text().toStdString(), LangText(TxtExitToMenu));
        Press(lastDeal ? form->Button8 : form->Button7);
        return true;
      default:
        return false;
    }
  }

  // Plays the deal on the table to its score and the press after it.
  void PlayDeal(bool lastDeal) {
    const uint32_t serial = DealSerial();
    for (int step = 0; step < 3000 && !HasFailure(); ++step) {
      const TGamePhase before = GameState().Phase;
      if (before == PhaseResult) {
        const TBidCode c = GameState().Contract;
        ++kinds[c == 0 ? 0 : c == BidMisere ? 1 : 2];
      }
      if (Act(lastDeal)) {
        if (before == PhaseResult) return;
        continue;
      }
      Timer1Timer(*form);
      if (GameState().Phase >= PhaseWhist1 && GameState().GameOn && DealSerial() == serial) {
        EXPECT_EQ(form->Timer1->Interval(), 300);
      }
      // A computer card searched on the worker: the table takes no input
      // until a later tick plays it.
      if (TableInputClosed()) ++searchesWaited;
      while (TableInputClosed()) {
        EXPECT_FALSE(form->Button7->isEnabled() && GameState().Phase != PhaseTrickDone);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
        Timer1Timer(*form);
      }
    }
    ADD_FAILURE() << "the deal did not end, phase " << int(GameState().Phase);
  }
};

TEST_F(TablePlay, WholeDealsWithTheMouseAndTheButtons) {
  int deals = 0;
  for (uint64_t seed : {3, 8, 12}) {
    SeedRandom(seed);
    FlyCards = seed == 8 ? 1 : 0;  // cards fly in one series
    StartSeries();
    ASSERT_TRUE(GameState().GameOn);
    for (int d = 0; d < 4 && !HasFailure(); ++d) {
      PlayDeal(d == 3);
      ++deals;
    }
    ASSERT_FALSE(HasFailure());
    // "Exit to menu": the series is stored and the menu comes back.
    EXPECT_FALSE(GameState().GameOn);
    EXPECT_EQ(MenuMode, 1);
    EXPECT_TRUE(form->Button6->isVisible());  // the menu screen: "New player"
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 20);
    EXPECT_FALSE(form->ImageCards3->isVisible());
    EXPECT_FALSE(form->Button7->isVisible());
    EXPECT_FALSE(form->Quit->isEnabled());
    EXPECT_EQ(stat[1], 4);
    EXPECT_EQ(stat[3] - stat[4], GameState().SessionScore);
    // The player's line in the club file: name, new rating, deals, score,
    // password and conventions.
    const auto lines = ReadPlayersFile(ExeDir + ClubFileName);
    ASSERT_TRUE(lines);
    const AnsiText expected =
        MakePlayerLine(PlayerName(), NewRating(), GameState().DealNumber, GameState().ScoreTotal,
                       PlayerPasswordCode(), ConvToStr(Conv()));
    bool found = false;
    for (int slot = 1; slot <= 5; ++slot) found = found || (*lines)[slot] == expected;
    EXPECT_TRUE(found) << expected;
    PlayerSlot() = 6;  // the next series starts as a new player again
  }
  // The three series, one history row each.
  const THistoryFile history = ReadHistoryFile(1);
  EXPECT_TRUE(history.Valid);
  EXPECT_EQ(history.Lines, 3);
  EXPECT_EQ(statCalls, 3);
  EXPECT_EQ(deals, 12);
  EXPECT_GT(kinds[0], 0) << "all-pass";
  EXPECT_GT(kinds[1], 0) << "misère";
  EXPECT_GT(kinds[2], 0) << "contract";
  EXPECT_GT(answerer.Shown, 0);
  EXPECT_EQ(kinds[0] + kinds[1] + kinds[2], 12);
  EXPECT_GT(forbiddenTried, 0);
  EXPECT_GT(searchesWaited, 0);
  EXPECT_TRUE(messages.empty());

}

// Two clicks on "Ok" a second apart when the last trick lies complete: the
// first collects it, and the second, made while its cards still fly off and
// the table pauses after them, counts for nothing; the deal's score sheet
// stands with "Next game" and "Exit to menu", and only a third click deals
// the next deal. Neither button is shown lit while the trick is collected.
// The clicks are the window's own mouse events, queued as the window system
// queues them, and the main loop's timer ticks by itself; the table's pauses
// take their time, which the second click is timed by.
TEST_F(TablePlay, ASecondOkWhileTheLastTrickIsCollectedLeavesTheScoreSheet) {
  SeedRandom(3);
  StartSeries();
  ASSERT_TRUE(GameState().GameOn);
  // The deals are played as the other tests play them, up to a last trick
  // that lies complete.
  const auto lastTrickDone = [] {
    const TGameState& g = GameState();
    return g.Phase == PhaseTrickDone && g.CardsLeft[1] + g.CardsLeft[2] + g.CardsLeft[3] == 0;
  };
  for (int step = 0; step < 20000 && !lastTrickDone() && !HasFailure(); ++step) {
    if (Act(false)) continue;
    Timer1Timer(*form);
    while (TableInputClosed()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      QCoreApplication::processEvents();
      Timer1Timer(*form);
    }
  }
  ASSERT_TRUE(lastTrickDone());
  ASSERT_TRUE(form->Button7->isEnabled());
  const int32_t deal = GameState().DealNumber;
  const uint32_t serial = DealSerial();

  // From here the cards fly, the pauses last, and the timer runs the deal.
  FlyCards = 1;
  CardSpeed = 2;  // a millisecond a step
  form->Timer1->OnTimer = [this] { Timer1Timer(*form); };
  ASSERT_TRUE(form->Timer1->Enabled());
  int sinceFirst = -1;  // how long the table has paused since the first click
  bool secondMade = false;
  bool darkMeanwhile = true;
  const auto pause = [&](int ms) {
    if (sinceFirst >= 0) darkMeanwhile = darkMeanwhile && !form->Button7->isEnabled() && !form->Button8->isEnabled();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (sinceFirst >= 0) sinceFirst += ms;
  };
  FlySleep = pause;
  // The second click a second after the first. Made while a card flies, it
  // reaches the window only in the pause after the flights, as the player's
  // does.
  WindowTablePort().Sleep = [&](int ms) {
    const int toSecond = sinceFirst < 0 || secondMade ? ms : std::clamp(1000 - sinceFirst, 0, ms);
    pause(toSecond);
    if (sinceFirst >= 1000 && !secondMade) {
      QueueClick(form->Button7);
      secondMade = true;
    }
    pause(ms - toSecond);
  };
  TReleaseCount taken;
  form->windowHandle()->installEventFilter(&taken);
  // The main loop's tick is due as the first click comes in, as it always
  // is by the time the trick has been collected.
  std::this_thread::sleep_for(std::chrono::milliseconds(form->Timer1->Interval()));
  QueueClick(form->Button7);
  sinceFirst = 0;
  ASSERT_TRUE(WaitFor([&] { return taken.Releases >= 1 && GameState().Phase != PhaseTrickDone; }));
  ASSERT_TRUE(secondMade) << "the last trick was collected in " << sinceFirst << " ms";
  EXPECT_TRUE(darkMeanwhile);
  EXPECT_TRUE(WaitFor([&] {
    return taken.Releases >= 2 && (GameState().Phase == PhaseResult || DealSerial() != serial);
  }));
  // The score sheet stands, with both its buttons.
  EXPECT_EQ(DealSerial(), serial);
  EXPECT_EQ(GameState().DealNumber, deal);
  EXPECT_EQ(GameState().Phase, PhaseResult);
  EXPECT_EQ(GameState().StartState, 2);
  EXPECT_EQ(form->Button7->text().toStdString(), LangText(TxtNextGame));
  EXPECT_EQ(form->Button8->text().toStdString(), LangText(TxtExitToMenu));
  EXPECT_TRUE(form->Button7->isEnabled());
  EXPECT_TRUE(form->Button8->isEnabled());

  // The third click deals the next deal.
  sinceFirst = -1;
  QueueClick(form->Button7);
  EXPECT_TRUE(WaitFor([&] { return taken.Releases >= 3; }));
  EXPECT_NE(DealSerial(), serial);
  EXPECT_EQ(GameState().DealNumber, deal + 1);
  EXPECT_EQ(GameState().StartState, 1);
  EXPECT_EQ(form->Button7->text().toStdString(), LangText(TxtToBegin));
  form->windowHandle()->removeEventFilter(&taken);
  WindowTablePort().Sleep = [](int) {};

  // The same clicks in a copy of this test whose event loop, like the X
  // window system's, takes what is queued for the window after the main
  // timer's tick (Qt's own loop without GLib's): the second click would find
  // "Next game" lit there, were it not let go with the pause it came in.
  if (qEnvironmentVariableIsEmpty("MORV_OWN_EVENT_LOOP")) {
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MORV_OWN_EVENT_LOOP"), QStringLiteral("1"));
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    ASSERT_TRUE(copy.waitForFinished(120000));
    // Its outcome as the copy reports it (a leak checker's own trouble at
    // its exit is the whole-executable runs' to judge).
    const QString output = QString::fromUtf8(copy.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test.")) && !output.contains(QStringLiteral("FAILED")))
        << output.toStdString();
  }
}

// The table as the deal and its buttons leave it, for the tests of the
// buttons' clicks: every state is reached by the deal's own steps (the
// computer seats' bids and decisions chosen here, the player's buttons
// pressed as a program presses them), from the same deal every time.
class TableClicks : public TablePlay {
 protected:
  // A new series, its first deal waiting for "To Begin", under the
  // conventions given.
  void Begin(bool openTalon, bool darkWhist) {
    SeedRandom(5);
    PlayerSlot() = 6;
    ApplyDefaultConventions(Conv());
    Conv().OpenTalon = openTalon ? 1 : 0;
    Conv().DarkWhistAllowed = darkWhist ? 1 : 0;
    StartSeries();
    ASSERT_TRUE(GameState().GameOn);
    ASSERT_EQ(GameState().StartState, 1);
  }
  // The bidding goes to declarer with six spades, the others passing.
  void BidTo(Byte declarer) {
    Press(form->Button7);  // "To Begin"
    TGameState& g = GameState();
    while (g.Phase >= PhaseBid1 && g.Phase <= PhaseBid3 && !HasFatalFailure()) {
      const Byte seat = static_cast<Byte>(g.Phase);
      const TBidCode code = seat == declarer ? NextNumberedBid(g.Contract) : BidPass;
      const TSeatActor taker = OwnTaker(seat == 3 ? TActor::Player : TActor::Computer);
      ASSERT_EQ(TakeDealStep(taker, TBidDealStep{seat, code}), "") << int(seat);
    }
    ASSERT_EQ(g.Declarer, declarer);
  }
  // A computer declarer's talon and discard, by the player's presses.
  void TalonAndDiscard() {
    while ((GameState().Phase == PhaseTalonClosed || GameState().Phase == PhaseTalonOpen ||
            GameState().Phase == PhaseDiscard) && !HasFatalFailure())
      Press(form->Button7);
  }
  // A computer defender's whist decision, as the main timer takes it.
  void ComputerWhist(Byte seat, bool whists) {
    const TSeatActor computer = OwnTaker(TActor::Computer);
    ASSERT_EQ(TakeDealStep(computer, WhistStepOf(ThisCopy(), computer, seat, whists)), "");
  }
  // Declarer 1, seat 2 passing: the player's whist decision.
  void ToPlayersWhist(bool darkWhist) {
    Begin(false, darkWhist);
    BidTo(1);
    TalonAndDiscard();
    ComputerWhist(2, false);
    ASSERT_EQ(GameState().Phase, PhaseWhist3);
  }
  // The first card of every seat, whoever plays it, until the trick lies
  // complete.
  void PlayATrick() {
    TGameState& g = GameState();
    while (g.Phase >= PhasePlay1 && g.Phase <= PhasePlay3 && !HasFatalFailure()) {
      const Byte seat = static_cast<Byte>(g.Phase - PhasePlay1 + 1);
      const TSeatActor taker = WhoPlaysCardOf(seat).First;
      bool played = false;
      for (Byte e = 1; e <= g.CardsLeft[seat] && !played; ++e)
        played = PlayCardFrom(taker, seat, e) == TCardVerdict::Played;
      ASSERT_TRUE(played) << int(seat);
    }
    ASSERT_EQ(g.Phase, PhaseTrickDone);
  }

  // What the table shows and holds after a click: the deal's state (its
  // serial counted from the state reached) and both buttons.
  struct TTableNow {
    uint32_t Serial = 0;
    int32_t DealNumber = 0;
    int StartState = 0;
    int Phase = 0;
    int CardsLeft = 0;
    int MenuMode = 0;
    std::string Action, Second;
    bool ActionLit = false, SecondLit = false, SecondShown = false;
    friend bool operator==(const TTableNow&, const TTableNow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TTableNow& t) {
      return out << "serial " << t.Serial << " deal " << t.DealNumber << " start " << t.StartState << " phase "
                 << t.Phase << " cards " << t.CardsLeft << " menu " << t.MenuMode << " [" << t.Action
                 << (t.ActionLit ? " lit" : " dark") << "] [" << t.Second
                 << (t.SecondShown ? (t.SecondLit ? " lit" : " dark") : " hidden") << "]";
    }
  };
  uint32_t reachedSerial = 0;
  TTableNow TableNow() const {
    const TGameState& g = GameState();
    return {DealSerial() - reachedSerial,
            g.DealNumber,
            g.StartState,
            g.Phase,
            g.CardsLeft[1] + g.CardsLeft[2] + g.CardsLeft[3],
            MenuMode,
            form->Button7->text().toStdString(),
            form->Button8->text().toStdString(),
            form->Button7->isEnabled(),
            form->Button8->isEnabled(),
            form->Button8->isVisible()};
  }
};

// One click, one step, at every button of the table and every step it
// offers: a double click (90 ms between its presses) and a triple click
// made with the mouse on the window take the one step a single click
// takes, and the table then offers the next step, untaken: the score sheet
// after "Total of game" stands with "Next game" and "Exit to menu", "Next
// game" leaves the next deal waiting for "To Begin", the talon turned up
// waits to be taken, and so on. Each case is reached afresh from the same
// deal for each way of clicking.
TEST_F(TableClicks, ADoubleOrTripleClickTakesOneStepAtEveryButton) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 60000));
  // The states, each reached from the one before it.
  const auto talonClosed = [&] {
    Begin(true, false);
    BidTo(3);
    ASSERT_EQ(GameState().Phase, PhaseTalonClosed);
  };
  const auto talonOpen = [&] {
    Begin(false, false);
    BidTo(1);
    ASSERT_EQ(GameState().Phase, PhaseTalonOpen);
  };
  const auto discard = [&] {
    Begin(false, false);
    BidTo(2);
    Press(form->Button7);
    ASSERT_EQ(GameState().Phase, PhaseDiscard);
  };
  const auto whist = [&] { ToPlayersWhist(false); };
  const auto darkChoice = [&] {
    ToPlayersWhist(true);
    Press(form->Button7);
    ASSERT_EQ(GameState().Phase, PhaseDarkChoice);
  };
  const auto ready = [&] {
    whist();
    Press(form->Button7);
    ASSERT_EQ(GameState().Phase, PhaseReady);
  };
  const auto trickDone = [&] {
    ready();
    Press(form->Button7);
    PlayATrick();
  };
  const auto noWhist = [&] {
    whist();
    Press(form->Button8);
    ASSERT_EQ(GameState().Phase, PhaseNoWhist);
  };
  const auto result = [&] {
    noWhist();
    Press(form->Button7);
    ASSERT_EQ(GameState().Phase, PhaseResult);
  };
  struct Case {
    const char* Name;  // the button's caption and the phase
    std::function<void()> Reach;
    int Button;  // 7 the action button, 8 the second one
  };
  const Case cases[] = {
      {"To Begin", [&] { Begin(false, false); }, 7},
      {"To open cards", talonClosed, 7},
      {"Ok, the talon taken for a computer declarer", talonOpen, 7},
      {"Ok, a computer declarer's discard", discard, 7},
      {"Whist", whist, 7},
      {"Pass on whist", whist, 8},
      {"in bright", darkChoice, 7},
      {"in dark", darkChoice, 8},
      {"To play", ready, 7},
      {"Ok, a trick collected", trickDone, 7},
      {"Total of game", noWhist, 7},
      {"Next game", result, 7},
      {"Exit to menu", result, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TTableNow before, once;
    for (int times = 1; times <= 3; ++times) {
      c.Reach();
      ASSERT_FALSE(HasFatalFailure());
      TZorCardsButton* button = form->TableButton(c.Button);
      ASSERT_TRUE(button->isVisible() && button->isEnabled());
      reachedSerial = DealSerial();
      if (times == 1) before = TableNow();
      EXPECT_EQ(TableNow(), before) << "reached afresh";
      ClickTimes(button, times, 90);
      if (times == 1) {
        once = TableNow();
        EXPECT_NE(once, before) << "one click takes the step";
      } else {
        EXPECT_EQ(TableNow(), once) << times << " clicks";
      }
    }
  }
  // The score sheet, reached by a double click on "Total of game", stands
  // until the player answers it: a click made now deals the next deal.
  noWhist();
  const uint32_t serial = DealSerial();
  ClickTimes(form->Button7, 2, 90);
  ASSERT_EQ(GameState().Phase, PhaseResult);
  EXPECT_EQ(form->Button7->text().toStdString(), LangText(TxtNextGame));
  EXPECT_EQ(form->Button8->text().toStdString(), LangText(TxtExitToMenu));
  ClickTimes(form->Button7, 1, 90);
  EXPECT_EQ(DealSerial(), serial + 1);
  EXPECT_EQ(GameState().StartState, 1);
  EXPECT_EQ(form->Button7->text().toStdString(), LangText(TxtToBegin));
}

// Clicks made while the table pauses for a computer seat's card, here for
// its sound played to its end: one on the player's own card is taken once
// that card lies on the table and his turn has come, as it always was; one
// on "Ok" counts for nothing, though the card completes the trick and lights
// "Ok" to collect it. The clicks are queued for the window as the window
// system queues them.
TEST_F(TablePlay, ClicksMadeWhileTheTablePausesForACard) {
  std::function<void()> whilePaused;
  LayFirstTrickOfSixHearts(whilePaused);
  ASSERT_FALSE(HasFatalFailure());
  TReleaseCount taken;
  form->windowHandle()->installEventFilter(&taken);

  // Seat 2 leads a diamond; while its sound plays the player clicks the ten
  // of diamonds he must follow with.
  const TStr2 ten = *CardFromAscii("Td");
  int clicks = 0;  // made while paused
  whilePaused = [&] {
    if (clicks++ == 0)
      QueueClick(form->ImageCards3, CardX(3, CardIndex12(ten, GameState().Hands[3])), 10);
  };
  GameState().Phase = PhasePlay2;
  ASSERT_EQ(PlayCardFrom(TStepSource::Computer, 2, 1), TCardVerdict::Played);
  EXPECT_TRUE(WaitFor([&] { return taken.Releases >= 1 && GameState().Table[2] == ten; }));
  EXPECT_EQ(GameState().Phase, PhasePlay1);
  EXPECT_FALSE(form->Button7->isEnabled());

  // Seat 1 completes the trick; the player clicks "Ok", and right-clicks
  // for the table's menu, while its sound plays: neither counts, and no menu
  // opens in the middle of the card's step.
  whilePaused = [&] {
    if (clicks++ != 0) return;
    QueueClick(form->Button7);
    QueueRightClick(form.get());
  };
  clicks = 0;
  ASSERT_EQ(PlayCardFrom(TStepSource::Computer, 1, 1), TCardVerdict::Played);
  ASSERT_EQ(GameState().Phase, PhaseTrickDone);
  EXPECT_FALSE(form->PopupMenu1->isVisible());
  EXPECT_TRUE(WaitFor([&] { return taken.Releases >= 2; }));
  EXPECT_EQ(GameState().Phase, PhaseTrickDone);
  EXPECT_TRUE(form->Button7->isEnabled());
  EXPECT_FALSE(form->PopupMenu1->isVisible());
  // Made now, the right click opens the menu.
  QueueRightClick(form.get());
  EXPECT_TRUE(WaitFor([&] { return form->PopupMenu1->isVisible(); }));
  form->PopupMenu1->hide();
  // A click now collects the trick.
  clicks = 1;
  QueueClick(form->Button7);
  EXPECT_TRUE(WaitFor([&] { return taken.Releases >= 3; }));
  EXPECT_EQ(GameState().TrickNo, 2);
  EXPECT_EQ(GameState().Phase, PhasePlay(GameState().Leader));
  form->windowHandle()->removeEventFilter(&taken);
  SetSoundOutput(nullptr);
}

// A click on the player's card made while the table pauses is kept for the
// end of the step; a window opened over the table by then takes it away,
// as it takes every click on the table behind it: when the window closes,
// no card is played by a click made before it opened.
TEST_F(TablePlay, AHandClickOfAPauseGoesWithAWindowOpenedOverTheTable) {
  std::function<void()> whilePaused;
  LayFirstTrickOfSixHearts(whilePaused);
  ASSERT_FALSE(HasFatalFailure());
  TReleaseCount taken;
  form->windowHandle()->installEventFilter(&taken);
  const TStr2 ten = *CardFromAscii("Td");
  int clicks = 0;  // made while paused
  whilePaused = [&] {
    if (clicks++ == 0) QueueClick(form->ImageCards3, CardX(3, CardIndex12(ten, GameState().Hands[3])), 10);
  };
  GameState().Phase = PhasePlay2;
  ASSERT_EQ(PlayCardFrom(TStepSource::Computer, 2, 1), TCardVerdict::Played);
  ASSERT_EQ(taken.Releases, 1);  // taken with the pause's input, and kept
  ASSERT_EQ(GameState().Phase, PhasePlay3);
  // A window over the table, opened as the step ends; it closes itself.
  QDialog window(form.get());
  bool shownOver = false;
  QTimer::singleShot(0, &window, [&] {
    shownOver = QApplication::activeModalWidget() == &window;
    window.accept();
  });
  window.exec();
  EXPECT_TRUE(shownOver);
  // A timer of this loop that comes after any look again the kept click
  // could take: the card stays in the hand.
  QTest::qWait(100);
  EXPECT_EQ(GameState().Phase, PhasePlay3);
  EXPECT_EQ(GameState().Table[2], EmptyCard);  // the trick in play order
  EXPECT_EQ(GameState().CardsLeft[3], 3);
  // A click made now plays it.
  QueueClick(form->ImageCards3, CardX(3, CardIndex12(ten, GameState().Hands[3])), 10);
  EXPECT_TRUE(WaitFor([&] { return GameState().Table[2] == ten; }));
  form->windowHandle()->removeEventFilter(&taken);
  SetSoundOutput(nullptr);
}

TEST_F(TablePlay, CursorsPopupAndSpokenCards) {
  ExeDir = GeneratedProgramDir().toStdString() + "/";  // the voice library lies there
  int plays = 0;
  SetSoundOutput(std::make_unique<RecordingSound>(plays));
  SoundOn = 1;
  OwnCursor = 0;
  ShowTableImages();
  GameState().GameOn = true;
  GameState().Contract = BidCode(6, StrainHearts);
  GameState().TrumpSuit = SuitHearts;
  GameState().Declarer = 1;
  GameState().Leader = 2;
  GameState().HandsOpen = false;
  const char* hands[4] = {nullptr, "7s 8s 9s", "7d 8d 9d", "Ts Td Th"};
  for (Byte s = 1; s <= 3; ++s) {
    GameState().Hands[s] = CardListFromAscii(hands[s]);
    GameState().HandValues[s] = ValuesOf(GameState().Hands[s]);
    ShowHand(s, false);
  }
  // Seat 2 led a diamond: the player must follow with the ten.
  GameState().Phase = PhasePlay2;
  ASSERT_EQ(PlayCardFrom(TStepSource::Computer, 2, 1), TCardVerdict::Played);
  ASSERT_EQ(GameState().Phase, PhasePlay3);
  plays = 0;  // the card's sound
  const Byte diamond = CardIndex12(*CardFromAscii("Td"), GameState().Hands[3]);
  const Byte spade = CardIndex12(*CardFromAscii("Ts"), GameState().Hands[3]);
  MoveTo(form->ImageCards3, CardX(3, diamond), 10);
  EXPECT_EQ(form->ImageCards3->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(form->PopupAttached);
  MoveTo(form->ImageCards3, CardX(3, spade), 10);
  EXPECT_EQ(form->ImageCards3->cursor().shape(), Qt::ArrowCursor);
  // Away from the hands and the table the right button opens the menu.
  QPoint away(-1, -1);
  for (int y = 0; y < form->height() && away.x() < 0; y += 7)
    for (int x = 0; x < form->width() && away.x() < 0; x += 7) {
      bool on = false;
      for (QWidget* w : {static_cast<QWidget*>(form->ImageCards1), static_cast<QWidget*>(form->ImageCards2),
                         static_cast<QWidget*>(form->ImageCards3), static_cast<QWidget*>(form->ImageStol)})
        on = on || w->geometry().adjusted(0, 0, 1, 1).contains(x, y);
      if (!on) away = QPoint(x, y);
    }
  ASSERT_GE(away.x(), 0);
  MoveTo(form.get(), away.x(), away.y());
  EXPECT_TRUE(form->PopupAttached);

  // Right clicks: the own card is named, a closed computer hand is not,
  // the card on the table is.
  ClickAt(form->ImageCards3, CardX(3, spade), 10, Qt::RightButton);
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(GameState().Phase, PhasePlay3);  // naming plays nothing
  ClickAt(form->ImageCards1, CardX(1, 1), 10, Qt::RightButton);
  EXPECT_EQ(plays, 1);
  const QPoint trick2(Scale(TableLayout.TrickX[2]) + 5, Scale(TableLayout.TrickY[2]) + 5);
  ClickAt(form->ImageStol, trick2.x(), trick2.y(), Qt::RightButton);
  EXPECT_EQ(plays, 2);
  EXPECT_FALSE(form->PopupAttached);
  // With the hands open the defender's cards are named too.
  GameState().HandsOpen = true;
  ClickAt(form->ImageCards1, CardX(1, 1), 10, Qt::RightButton);
  EXPECT_EQ(plays, 2);  // seat 1 declares: its hand stays closed
  ClickAt(form->ImageCards2, CardX(2, 1), 10, Qt::RightButton);
  EXPECT_EQ(plays, 3);
  SetSoundOutput(nullptr);
}

// The same clicks as the window system delivers them: through the window,
// which also turns a right press into a context-menu request. On a hand or
// the table that request must not open the menu (it would take the release,
// and the card would go unnamed); elsewhere it opens it.
TEST_F(TablePlay, RightButtonThroughTheWindowNamesCardsAndOpensTheMenuElsewhere) {
  ExeDir = GeneratedProgramDir().toStdString() + "/";  // the voice library lies there
  int plays = 0;
  SetSoundOutput(std::make_unique<RecordingSound>(plays));
  SoundOn = 1;
  UseWindowSize(1);
  ShowTableImages();
  GameState().GameOn = true;
  GameState().Contract = BidCode(6, StrainHearts);
  GameState().TrumpSuit = SuitHearts;
  GameState().Declarer = 1;
  GameState().Phase = PhasePlay3;
  GameState().Hands[3] = CardListFromAscii("Ts Td Th");
  GameState().HandValues[3] = ValuesOf(GameState().Hands[3]);
  ShowHand(3, false);
  ConnectWindowCommands();  // the menu as the program attaches it
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QWindow* window = form->windowHandle();
  ASSERT_NE(window, nullptr);
  const auto rightClick = [&](QPoint at) {
    QTest::mouseMove(window, at);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
  };

  const QPoint onCard = form->ImageCards3->mapTo(form.get(), QPoint(CardX(3, 1), 10));
  rightClick(onCard);
  EXPECT_FALSE(form->PopupMenu1->isVisible());
  EXPECT_EQ(plays, 1);  // the card was named

  const QPoint onTable = form->ImageStol->mapTo(form.get(), QPoint(5, 5));
  rightClick(onTable);
  EXPECT_FALSE(form->PopupMenu1->isVisible());

  // Beside the hands and the table the right button opens the menu.
  const QRect hands = form->ImageCards3->geometry().united(form->ImageStol->geometry());
  QPoint away(-1, -1);
  for (int y = 7; y < form->height() && away.x() < 0; y += 7)
    for (int x = 7; x < form->width() && away.x() < 0; x += 7) {
      const QPoint p(x, y);
      if (form->childAt(p) == nullptr || form->childAt(p) == form->Image1) away = p;
    }
  ASSERT_GE(away.x(), 0);
  ASSERT_FALSE(hands.contains(away));
  rightClick(away);
  EXPECT_TRUE(form->PopupMenu1->isVisible());
  form->PopupMenu1->close();
  EXPECT_EQ(plays, 1);
  SetSoundOutput(nullptr);
}

}  // namespace

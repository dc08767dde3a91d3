// Network play at the window: the login dialog's host branch opens the wait
// dialog, a client that joins over 127.0.0.1 enables its Ok, and Ok starts
// the series; the chat line sends with Enter and with its button; the send
// button reveals the other hands only with the set code; a lost client
// breaks the deal off and disables the chat line; the login and wait
// dialogs act only while they are open. With a second copy of the program,
// a process of its own, as the client, the players chat in Latin, Cyrillic
// and mixed letters, and the message panel draws every line whole, in one
// family that has its letters and in one size. A copy that only starts,
// its servers silent, ends at once and leaves nothing running.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QFontInfo>
#include <QLabel>
#include <QTcpServer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "base/Random.h"
#include "base/Scaling.h"
#include "base/Words.h"
#include "deal/NewDeal.h"
#include "netplay/FormWait.h"
#include "netplay/NetGame.h"
#include "netplay/NetWindow.h"
#include "platform/RadioGroup.h"
#include "protocol/DealMessage.h"
#include "protocol/JoinMessages.h"
#include "protocol/PeerSend.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "table/BiddingDialog.h"
#include "table/CardFlight.h"
#include "screens/MenuScreen.h"
#include "shell/MainLoop.h"
#include "table/ScreensFixture.h"
#include "table/WindowTablePort.h"
#include "platform/Canvas.h"
#include "platform/CodePageField.h"
#include "platform/Fonts.h"
#include "platform/TextFit.h"
#include "support/DrawnFamilies.h"
#include "support/FakeWebServer.h"
#include "support/RefusalWord.h"
#include "support/TypeKeys.h"
#include "support/WindowInput.h"
#include "ui/ZorCardsButton.h"

namespace {

class NetWindowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseWindowSize(1);
    NetGame = 1;
    FlyCards = 0;
    SoundOn = 0;
    port.Sleep = [](int) {};
    SetTablePort(&port);
    FlySleep = [](int) {};
    CreateFormPassword();
    StartUpWindowMakers.clear();
    InstallNetworkGame();
    for (auto& make : StartUpWindowMakers) make();
    StartUpWindowMakers.clear();
    NetSockets->MainLoopLevel = 0;
    NetListenAddress = QHostAddress(QHostAddress::LocalHost);
    NetListenOnFreePort = true;
  }
  void TearDown() override {
    CanvasTextObserver = nullptr;
    for (QProcess* p : {peer.get(), hostCopy.get()})
      if (p && p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(60000);
      }
    SetPeerTransport(nullptr);
    delete NetSockets;
    NetSockets = nullptr;
    delete FormWait;
    FormWait = nullptr;
    FormFontHooks.clear();
    client.reset();
    SetTablePort(nullptr);
    FlySleep = nullptr;
    NetGame = 0;
    NetRole() = 0;
    NetPeers() = -1;
    NetAborted() = 0;
    ScreensTest::TearDown();
  }
  // Acts on a modal window as soon as it is up (and ready, when asked).
  void WhenShown(QWidget* window, std::function<void()> act, std::function<bool()> ready = nullptr) {
    auto* timer = new QTimer(form.get());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, window, act, ready] {
      if (!window->isVisible() || (ready && !ready())) return;
      timer->stop();
      act();
    });
    timer->start();
  }
  // What the client has got, once it holds at least least bytes (however
  // slow the machine; the limit only ends a test that would hang), and then
  // a moment more for anything that should not come.
  std::string Received(qsizetype least = 0) {
    QTest::qWaitFor(
        [&] {
          got += client->readAll();
          return got.size() >= least;
        },
        60000);
    QTest::qWait(50);
    got += client->readAll();
    return got.toStdString();
  }
  // Logs the saved player of slot 1 in as the host; a client joins while
  // the wait dialog is up (a plain socket of the test's, or what join
  // starts at the port), and Ok starts the series once join is done and
  // the players are there (the host's and its clients').
  void HostASeries(std::function<void(quint16 port)> join = nullptr, int players = 2) {
    AddPlayer(1, "Anna", "pw");
    WritePlayersFile(NetPlayersFileName);
    ShowMainMenu(0);
    WhenShown(FormPassword, [] {
      FormPassword->Edit2->setText("pw");
      FormPassword->Edit5->setText("4000");
      FormPassword->AcceptLogin();
    });
    WhenShown(FormWait, [this, join] {
      EXPECT_FALSE(FormWait->Button1->isEnabled());
      EXPECT_TRUE(FormWait->Button2->isEnabled());
      if (join) {
        join(NetSockets->ListeningPort());
        joinDone = true;
        return;
      }
      client = std::make_unique<QTcpSocket>();
      client->connectToHost(QHostAddress::LocalHost, NetSockets->ListeningPort());
      joinDone = true;
      ASSERT_TRUE(client->waitForConnected(60000));
      const AnsiText join = JoinRequest(GameId, "Boris");
      client->write(join.data(), static_cast<qint64>(join.size()));
    });
    WhenShown(
        FormWait,
        [this] {
          okWasEnabled = true;
          cancelWasEnabled = FormWait->Button2->isEnabled();
          QTest::mouseClick(FormWait->Button1, Qt::LeftButton);
        },
        [this, players] { return joinDone && FormWait->Button1->isEnabled() && NetPeers() + 2 >= players; });
    PlayerSlotClick(1);
  }

  // The player of slot logs in as a client of a host played by the test,
  // which makes him player 3.
  void JoinAsPlayerThree(int slot) {
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&host, &QTcpServer::newConnection, [this] {
      joined = host.nextPendingConnection();
      QObject::connect(joined, &QTcpSocket::readyRead, [this] {
        request += joined->readAll();
        if (request.size() != 21) return;
        const AnsiText reply = JoinReply({3, "Host", "Anna", "Boris"});
        joined->write(reply.data(), static_cast<qint64>(reply.size()));
      });
    });
    WhenShown(FormPassword, [this] {
      FormPassword->RadioGroup1->SetItemIndex(1);
      FormPassword->Edit4->setText("127.0.0.1");
      FormPassword->Edit2->setText("pw");
      FormPassword->Edit5->setText(QString::number(host.serverPort()));
      FormPassword->AcceptLogin();
    });
    PlayerSlotClick(slot);
  }

  // The player of slot 1 logs in as player 3 of a host played by the test,
  // which deals him first to speak: his table waits for his "To Begin".
  void JoinAsFirstToSpeak() {
    AddPlayer(1, "Carl", "pw");
    WritePlayersFile(NetPlayersFileName);
    ShowMainMenu(0);
    JoinAsPlayerThree(1);
    ASSERT_EQ(NetRole(), 3);
    TDealMessage deal;
    SeedRandom(4);
    ShuffleDeck();
    deal.Deck = GameState().Deck;
    deal.DeckValues = GameState().DeckValues;
    deal.DealNumber = 2;  // player 3 is first hand
    ApplyDefaultConventions(deal.Conventions);
    const AnsiText dealt = BuildDealMessage(deal);
    joined->write(dealt.data(), static_cast<qint64>(dealt.size()));
    ASSERT_TRUE(QTest::qWaitFor([] { return GameState().Phase == PhaseBid(3); }, 60000));
  }

  // A second copy of the program joins the game at port; its player writes
  // lines in turns with this copy's player (MORV_DRIVER_SAY).
  void StartPeer(quint16 port, const QStringList& lines) {
    peer = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("MORV_DRIVER_SAY", lines.join(QLatin1Char('|')));
    peer->setProcessEnvironment(env);
    QObject::connect(peer.get(), &QProcess::readyReadStandardOutput,
                     [this] { peerOutput += peer->readAllStandardOutput(); });
    peer->start(QStringLiteral(MORV_PEER_DRIVER), {"client", QString::number(port), "Kurt"});
    ASSERT_TRUE(peer->waitForStarted(60000));
  }

  // What a copy as a process of its own is started with: no screen, and a
  // folder of its own for the files Qt keeps at run time. Under the
  // sanitizers its leaks are not looked for: what it writes at its end is
  // read here for Qt's messages, and leaks are looked for where a test
  // executable runs whole.
  QProcessEnvironment CopyEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    if (env.contains("ASAN_OPTIONS")) env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    return env;
  }
  // Our own copy of the program with its main window, a process of its own
  // (net_window_driver), creates a game for players; its port once it waits.
  quint16 StartWindowHost(int players) {
    StartCopy(hostCopy, QStringLiteral(MORV_WINDOW_DRIVER), {"host", QString::number(players), "Hanna"}, hostOutput,
              hostErrors);
    const QByteArray line = HostLine("PORT ");
    return static_cast<quint16>(line.mid(5).toUInt());
  }
  // A copy as a process of its own, what it writes gathered in output and
  // errors.
  void StartCopy(std::unique_ptr<QProcess>& copy, const QString& program, const QStringList& args,
                 QByteArray& output, QByteArray& errors) {
    copy = std::make_unique<QProcess>();
    copy->setProcessEnvironment(CopyEnvironment());
    QProcess* p = copy.get();
    QObject::connect(p, &QProcess::readyReadStandardOutput, [p, &output] { output += p->readAllStandardOutput(); });
    QObject::connect(p, &QProcess::readyReadStandardError, [p, &errors] { errors += p->readAllStandardError(); });
    p->start(program, args);
    EXPECT_TRUE(p->waitForStarted(60000));
  }
  // The first line of the host's copy that starts with start, once it is
  // there (the limit only ends a test that would hang).
  QByteArray HostLine(const QByteArray& start) {
    QByteArray found;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (const QByteArray& line : hostOutput.split('\n'))
            if (line.startsWith(start)) {
              found = line;
              return true;
            }
          return false;
        },
        120000))
        << start.toStdString() << "\nThe host wrote:\n" << hostOutput.toStdString();
    return found;
  }
  void TellHost(const QByteArray& command) { hostCopy->write(command + '\n'); }
  // Once the login dialog is up, its player asks to join the game at
  // 127.0.0.1:gamePort with the password "pw".
  void LogInAsClientOf(quint16 gamePort) {
    WhenShown(FormPassword, [gamePort] {
      FormPassword->RadioGroup1->SetItemIndex(1);
      FormPassword->Edit4->setText("127.0.0.1");
      FormPassword->Edit2->setText("pw");
      FormPassword->Edit5->setText(QString::number(gamePort));
      FormPassword->AcceptLogin();
    });
  }
  // The player of slot 1 logs in as a client of the game at port.
  void JoinGameAt(quint16 gamePort) {
    AddPlayer(1, "Carl", "pw");
    WritePlayersFile(NetPlayersFileName);
    ShowMainMenu(0);
    LogInAsClientOf(gamePort);
    PlayerSlotClick(1);
  }

  // The twenty lines a peer writes while this copy's player decides his bid.
  static std::string TalkLine(int k) { return "Line " + std::to_string(100 + k).substr(1); }
  struct TTalkWhileBidding {
    std::vector<std::string> Shown;  // each line, once it stood on the panel
    std::vector<std::string> Panel;  // the panel's four lines after the last
    bool OpenThroughout = true;      // the bidding dialog stayed open meanwhile
  };
  // Once this copy's bidding dialog is open the peer writes its lines, each
  // by say(k), the next as soon as the one before is written (a text is
  // whole once the next one comes, the last after the writer's quiet); then
  // the player passes with the mouse. "To Begin" opens the bidding.
  TTalkWhileBidding TalkWhileBidding(const std::function<void(int)>& say) {
    if (!FormTorg) FormTorg = new TFormTorg(form.get());
    TTalkWhileBidding seen;
    WhenShown(FormTorg, [&] {
      say(1);
      for (int k = 1; k <= 20; ++k) {
        if (k < 20) say(k + 1);
        if (!QTest::qWaitFor(
                [k] { return std::find(ChatLog.begin(), ChatLog.end(), TalkLine(k)) != ChatLog.end(); }, 120000))
          break;
        seen.Shown.push_back(TalkLine(k));
        seen.OpenThroughout = seen.OpenThroughout && FormTorg->isVisible();
      }
      for (int i = 1; i <= 4; ++i) seen.Panel.push_back(ChatLog[static_cast<size_t>(i)]);
      QTest::mouseClick(FormTorg->BitBtn(BidPass), Qt::LeftButton);
    });
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return GameState().BidState[3] == 0; }, 120000));
    return seen;
  }
  // Every line stood on the panel as it came, the dialog open, and the last
  // four stand there in the writer's colour.
  static void ExpectEveryLineShownWhileBidding(const TTalkWhileBidding& seen, TRgb colour) {
    EXPECT_TRUE(seen.OpenThroughout);
    ASSERT_EQ(seen.Shown.size(), 20u);
    for (int k = 1; k <= 20; ++k) EXPECT_EQ(seen.Shown[static_cast<size_t>(k - 1)], TalkLine(k));
    ASSERT_EQ(seen.Panel.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(seen.Panel[static_cast<size_t>(i - 1)], TalkLine(16 + i));
      EXPECT_EQ(ChatLogColor[static_cast<size_t>(i)], colour);
    }
  }

  // Closes the bidding dialog from outside only when it would never close
  // by itself, ms after it was made (far above need); it ends with the
  // test, so it never fires into a later one.
  class TDialogGuard {
   public:
    explicit TDialogGuard(int ms) {
      timer_.setSingleShot(true);
      QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (!FormTorg || !FormTorg->isVisible()) return;
        Forced = true;
        TorgCanClose() = true;
        FormTorg->reject();
      });
      timer_.start(ms);
    }
    bool Forced = false;

   private:
    QTimer timer_;
  };

  TWindowTablePort port;
  TAttentionBoxes attention;
  QTemporaryDir runtimeDir;
  std::unique_ptr<QProcess> hostCopy;  // our copy with its window as the host
  QByteArray hostOutput, hostErrors;
  QByteArray peerErrors;
  bool hostEnded = false;            // the host's message loop has ended
  bool connectedAtHostsEnd = false;  // this copy, when it had
  std::unique_ptr<QProcess> peer;  // the second copy
  QByteArray peerOutput;
  QTcpServer host;  // a host played by the test
  QTcpSocket* joined = nullptr;
  QByteArray request;  // the host's conventions count: told before the login
  std::unique_ptr<QTcpSocket> client;
  QByteArray got;
  bool okWasEnabled = false;
  bool cancelWasEnabled = true;
  bool joinDone = false;  // HostASeries: the clients' joins are made
};

TEST_F(NetWindowTest, TheWaitDialogsOkStartsTheSeriesAndTheChatLineSends) {
  HostASeries();
  EXPECT_TRUE(okWasEnabled);
  EXPECT_FALSE(cancelWasEnabled);
  EXPECT_EQ(LoginDone, 1);
  EXPECT_FALSE(FormPassword->isVisible());
  EXPECT_TRUE(GameState().GameOn);
  EXPECT_EQ(NetStage(), 3);
  EXPECT_EQ(SeatNames()[1], "Boris ");
  const std::string handshake = Received(28 + 125);
  ASSERT_EQ(handshake.size(), 28u + 125u);
  EXPECT_EQ(handshake.substr(0, 28), "connect2+2Anna  Boris PC    ");
  EXPECT_EQ(handshake[28], 'b');
  got.clear();

  // Enter sends; an empty line sends nothing.
  ASSERT_TRUE(form->Edit1->isEnabled());
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  EXPECT_EQ(Received(), "");
  QTest::keyClicks(form->Edit1, "ok");
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  EXPECT_EQ(Received(4), "s1ok");
  EXPECT_EQ(ChatLog[1], "ok");  // the panel was emptied by the series' first deal
  EXPECT_TRUE(form->Edit1->text().isEmpty());
  // The button sends too.
  QTest::keyClicks(form->Edit1, "yo");
  QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(Received(8), "s1oks1yo");
  EXPECT_EQ(ChatLog[2], "yo");
}

// The chat line refuses, as it is typed, a character code page 1251 lacks,
// with a word beside it in the language shown, and the peer gets what the
// line shows: never a "?" for a letter.
TEST_F(NetWindowTest, TheChatLineRefusesWhatTheCodePageLacksWithAWord) {
  HostASeries();
  ASSERT_TRUE(GameState().GameOn);
  ASSERT_EQ(Received(28 + 125).size(), 28u + 125u);  // the handshake
  got.clear();
  struct Case {
    const char* typed;
    const char* sent;  // after "s1", in code page 1251
  };
  const Case cases[] = {
      {"J\u00F6rg", "Jrg"},
      {"\u4F60\u597D!", "!"},
      {"ok\U0001F600", "ok"},
      {"\u0401\u0436 \u00A7", "\xA8\xE6 \xA7"},
  };
  std::string all;
  for (int lang = 0; lang <= 2; ++lang) {
    LangIndex = static_cast<Byte>(lang);
    for (const Case& c : cases) {
      form->Edit1->setFocus();
      TypeKeys(form->Edit1, QString::fromUtf8(c.typed));
      EXPECT_EQ(Utf8ToAnsi(form->Edit1->text().toStdString()), c.sent) << c.typed;
      const QLabel* note = CodePageNote(form->Edit1);
      const bool refused = std::string(c.sent) != Utf8ToAnsi(c.typed);
      ASSERT_EQ(note && note->isVisibleTo(form.get()), refused) << c.typed;
      if (refused) {
        EXPECT_EQ(note->text().toStdString(), LangText(TxtNotInCodePage)) << c.typed;
        EXPECT_TRUE(form->rect().contains(QRect(note->mapTo(form.get(), QPoint(0, 0)), note->size()))) << c.typed;
        // Over none of the hands' cards, the panel's lines or the controls,
        // and beside the line.
        EXPECT_EQ(WhatTheWordHides(form->Edit1), "") << c.typed;
        EXPECT_EQ(WhereTheWordStands(form->Edit1, Scale(LegiblePixels)), "") << c.typed;
      }
      QTest::keyClick(form->Edit1, Qt::Key_Return);
      all += std::string("s1") + c.sent;
      EXPECT_EQ(Received(static_cast<qsizetype>(all.size())), all) << c.typed;
      // The word goes with the line sent, and stays gone as the focus goes.
      EXPECT_FALSE(note && note->isVisibleTo(form.get())) << c.typed;
      QFocusEvent out(QEvent::FocusOut);
      QCoreApplication::sendEvent(form->Edit1, &out);
      EXPECT_FALSE(note && note->isVisibleTo(form.get())) << c.typed;
    }
  }
  // A paste loses what the code page lacks first, with the word, and only
  // then is cut to the line's 15 characters.
  form->Edit1->setFocus();
  QApplication::clipboard()->setText(QString::fromUtf8("J\u00F6rg M\u00FCller \u6587\u4EF6 \U0001F600 \u0401\u0436\u0438\u043A"));
  QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
  const QLabel* note = CodePageNote(form->Edit1);
  EXPECT_TRUE(note && note->isVisibleTo(form.get()));
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  all += "s1Jrg Mller   \xA8\xE6\xE8";
  EXPECT_EQ(Received(static_cast<qsizetype>(all.size())), all);
}

// A port another program holds is said as a port in use, not as a wrong
// one; the login dialog stays for another port.
TEST_F(NetWindowTest, APortInUseIsSaidAsInUse) {
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
  NetListenOnFreePort = false;
  AddPlayer(1, "Anna", "pw");
  WritePlayersFile(NetPlayersFileName);
  ShowMainMenu(0);
  bool stayed = false;
  WhenShown(FormPassword, [&] {
    FormPassword->Edit2->setFocus();
    QTest::keyClicks(FormPassword->Edit2, "pw");
    FormPassword->Edit5->setFocus();
    QTest::keyClick(FormPassword->Edit5, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(FormPassword->Edit5, QString::number(holder.serverPort()));
    QTest::mouseClick(FormPassword->Button1, Qt::LeftButton);
    stayed = FormPassword->isVisible();
    QTest::mouseClick(FormPassword->Button2, Qt::LeftButton);
  });
  PlayerSlotClick(1);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Messages, std::vector<UText>{LangText(TxtPortInUse)});
  EXPECT_EQ(NetStage(), 0);
  EXPECT_FALSE(LoginDone);
}

TEST_F(NetWindowTest, TheSendButtonRevealsHandsOnlyWithTheSetCode) {
  HostASeries();
  ASSERT_TRUE(GameState().GameOn);
  HandRevealCode = 12345;
  auto refocus = [this] {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(form->BitBtn1, &out);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(form->BitBtn1, &in);
  };
  refocus();
  QTest::keyClicks(form->BitBtn1, "70359");  // the old code is not the set one
  EXPECT_EQ(HandsRevealed, 0);
  QTest::keyClicks(form->BitBtn1, "12345");  // typed behind other digits
  EXPECT_EQ(HandsRevealed, 0);
  refocus();
  QTest::keyClicks(form->BitBtn1, "12345");
  EXPECT_EQ(HandsRevealed, 1);
  QTest::keyClicks(form->BitBtn1, "12345");
  EXPECT_EQ(HandsRevealed, 0);
  HandRevealCode = 70359;
}

// The login and wait dialogs act only while they are open: once the series
// has begun, the login dialog's Ok opens no second game (no second wait
// dialog, no new port, the client's connection kept), and the closed wait
// dialog's Cancel closes nothing, whoever calls them.
TEST_F(NetWindowTest, AClosedLoginOrWaitDialogOpensAndClosesNoGame) {
  HostASeries();
  ASSERT_TRUE(GameState().GameOn);
  ASSERT_EQ(Received(28 + 125).size(), 28u + 125u);  // the handshake
  got.clear();
  ASSERT_FALSE(FormPassword->isVisible());
  ASSERT_FALSE(FormWait->isVisible());
  const quint16 port = NetSockets->ListeningPort();
  ASSERT_NE(port, 0);
  // A second wait dialog, should one open, is left with its Cancel.
  bool waitShown = false;
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [&waitShown] {
    if (!FormWait->isVisible()) return;
    waitShown = true;
    QTest::mouseClick(FormWait->Button2, Qt::LeftButton);
  });
  cancel.start(5);
  FormPassword->AcceptLogin();
  FormWait->Button2Click();
  cancel.stop();
  EXPECT_FALSE(waitShown);
  EXPECT_EQ(NetSockets->ListeningPort(), port);
  EXPECT_TRUE(NetSockets->IsOpen());
  EXPECT_EQ(NetStage(), 3);
  EXPECT_TRUE(GameState().GameOn);
  // The client is still there: the chat line reaches it.
  QTest::keyClicks(form->Edit1, "ok");
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  EXPECT_EQ(Received(4), "s1ok");
}

TEST_F(NetWindowTest, ALostClientBreaksTheDealOffAndDisablesTheChatLine) {
  HostASeries();
  ASSERT_TRUE(GameState().GameOn);
  ASSERT_TRUE(form->Edit1->isEnabled());
  client->disconnectFromHost();
  ASSERT_TRUE(QTest::qWaitFor([] { return MenuMode == 1; }, 60000));
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_FALSE(form->Edit1->isEnabled());
  EXPECT_FALSE(form->BitBtn1->isEnabled());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find(LangText(TxtHasInterruptedGame)), std::string::npos);
  EXPECT_EQ(NetAborted(), 1);
  // The main timer's next tick on the menu closes the server.
  Timer1Timer(*form);
  EXPECT_EQ(NetAborted(), 0);
  EXPECT_FALSE(NetSockets->IsOpen());
}

// A client that leaves the wait frees its seat: Ok is off and Cancel on again.
TEST_F(NetWindowTest, AClientLeavingTheWaitTurnsOkOffAgain) {
  AddPlayer(1, "Anna", "pw");
  WritePlayersFile(NetPlayersFileName);
  ShowMainMenu(0);
  WhenShown(FormPassword, [] {
    FormPassword->Edit2->setText("pw");
    FormPassword->AcceptLogin();
  });
  WhenShown(FormWait, [this] {
    client = std::make_unique<QTcpSocket>();
    client->connectToHost(QHostAddress::LocalHost, NetSockets->ListeningPort());
    ASSERT_TRUE(client->waitForConnected(60000));
    const AnsiText join = JoinRequest(GameId, "Boris");
    client->write(join.data(), static_cast<qint64>(join.size()));
  });
  bool left = false;
  WhenShown(
      FormWait, [&] {
        left = true;
        client->disconnectFromHost();
      },
      [] { return FormWait->Button1->isEnabled(); });
  bool okOff = false, cancelOn = false, secondLine = true;
  WhenShown(
      FormWait,
      [&] {
        okOff = !FormWait->Button1->isEnabled();
        cancelOn = FormWait->Button2->isEnabled();
        secondLine = FormWait->Label2->isVisible();
        QTest::mouseClick(FormWait->Button2, Qt::LeftButton);
        FormPassword->Button2Click();
      },
      [&] { return left && NetPeers() == -1; });
  PlayerSlotClick(1);
  EXPECT_TRUE(okOff);
  EXPECT_TRUE(cancelOn);
  EXPECT_FALSE(secondLine);
  EXPECT_EQ(NetStage(), 0);
  EXPECT_EQ(LoginDone, 0);
  EXPECT_FALSE(NetSockets->IsOpen());
}

TEST_F(NetWindowTest, ALostClientClosesTheBiddingDialog) {
  HostASeries();
  ASSERT_TRUE(GameState().GameOn);
  if (!FormTorg) FormTorg = new TFormTorg(form.get());
  WhenShown(FormTorg, [this] { client->disconnectFromHost(); });
  TDialogGuard guard(60000);  // far above what the lost connection needs
  FormTorg->ShowModal();
  EXPECT_FALSE(guard.Forced);
  ASSERT_TRUE(QTest::qWaitFor([] { return MenuMode == 1; }, 60000));
  EXPECT_FALSE(GameState().GameOn);
  delete FormTorg;
  FormTorg = nullptr;
}

// The table's talk while the player decides his bid. A host that speaks
// the protocol as written (a plain socket of the test's) deals with this
// copy's player first to speak, and once his bidding dialog is open passes
// on twenty lines of player 2, each in a write of its own: each line is on
// the panel as it comes, the dialog still open, and the panel stands with
// the last four in player 2's navy. Then the player passes with the mouse
// and his bid goes to the host.
TEST_F(NetWindowTest, APeersLinesShowWhileTheBiddingDialogIsOpen) {
  JoinAsFirstToSpeak();
  ASSERT_FALSE(HasFatalFailure());
  const TTalkWhileBidding seen = TalkWhileBidding([this](int k) {
    const AnsiText text = "s2" + TalkLine(k);
    joined->write(text.data(), static_cast<qint64>(text.size()));
    joined->flush();
  });
  ExpectEveryLineShownWhileBidding(seen, TRgb{0, 0, 128});  // player 2's navy
  ASSERT_TRUE(QTest::qWaitFor([this] { return request.contains("htorg"); }, 60000));
  delete FormTorg;
  FormTorg = nullptr;
}

// The same with our own copy of the program as the host, a process of its
// own with its window: its player types twenty lines into his chat line
// while this copy's player, first to speak, decides his bid. Each is on
// this copy's panel as it comes, the last four in the host's maroon; then
// the player passes, and the host's table goes on to its own player's bid.
TEST_F(NetWindowTest, TheHostsLinesShowWhileTheClientsBiddingDialogIsOpen) {
  const quint16 gamePort = StartWindowHost(2);
  JoinGameAt(gamePort);
  ASSERT_EQ(NetRole(), 2);
  ASSERT_TRUE(QTest::qWaitFor([] { return GameState().Phase == PhaseBid(3); },
                              120000));  // deal 1: player 2
  ASSERT_FALSE(HostLine("TABLE").isEmpty());
  const TTalkWhileBidding seen = TalkWhileBidding([this](int k) { TellHost("say " + QByteArray::fromStdString(TalkLine(k))); });
  ExpectEveryLineShownWhileBidding(seen, TRgb{128, 0, 0});  // the host's maroon
  EXPECT_FALSE(HostLine("BID").isEmpty());
  delete FormTorg;
  FormTorg = nullptr;
}

// Qt's own messages that name no fault of the program: the offscreen
// platform's note that it has no window manager to give a window's size
// hints to.
bool IsPlatformNote(const QByteArray& line) { return line.contains("does not support propagateSizeHints()"); }

// The lines of a copy's standard error that Qt wrote, but for the
// platform's notes (net_window_driver writes every message of Qt's as
// "QT type: text"; any other copy's go out as Qt writes them).
std::vector<std::string> QtLines(const QByteArray& errors) {
  std::vector<std::string> lines;
  for (const QByteArray& line : errors.split('\n'))
    if (!line.trimmed().isEmpty() && !IsPlatformNote(line)) lines.push_back(line.toStdString());
  return lines;
}

// Every message of Qt's this process writes while a test runs.
class TQtMessages {
 public:
  TQtMessages() {
    Lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      if (!IsPlatformNote(text.toUtf8())) Lines().push_back(text.toStdString());
    });
  }
  ~TQtMessages() { qInstallMessageHandler(previous_); }
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

// Our copy of the program hosts three players, this copy (player 2, first
// to speak) and a copy without a window (player 3). While this copy's
// player decides his bid, the host's player closes his window as a player
// does, answering its question: this copy's bidding dialog closes by
// itself and the interruption box is shown, player 3 breaks the deal off
// too, and this copy has heard of it before the host's message loop ends.
// The host's program ends cleanly: no copy writes a message of Qt's, a
// warning of a timer or a socket started after its message loop least of
// all, and no thread of the host's is left once its application object has
// gone.
TEST_F(NetWindowTest, TheHostClosingItsWindowTellsEveryClientAtOnceAndEndsCleanly) {
  const TQtMessages ownMessages;
  const quint16 gamePort = StartWindowHost(3);
  JoinGameAt(gamePort);
  ASSERT_EQ(NetRole(), 2);
  StartCopy(peer, QStringLiteral(MORV_PEER_DRIVER), {"client", QString::number(gamePort), "Boris"}, peerOutput,
            peerErrors);
  ASSERT_TRUE(QTest::qWaitFor([] { return GameState().Phase == PhaseBid(3); },
                              120000));  // deal 1: player 2
  ASSERT_TRUE(QTest::qWaitFor([this] { return peerOutput.contains("PLAYER 3"); }, 60000));

  // This copy's connection when the host's program had left its loop.
  QObject::connect(hostCopy.get(), &QProcess::readyReadStandardOutput, form.get(), [this] {
    if (hostEnded || !hostOutput.contains("\nEND")) return;
    hostEnded = true;
    connectedAtHostsEnd = NetSockets && NetSockets->IsOpen();
  });
  if (!FormTorg) FormTorg = new TFormTorg(form.get());
  WhenShown(FormTorg, [this] { TellHost("close"); });
  TDialogGuard guard(120000);  // far above what the host's end needs
  QTest::mouseClick(form->Button7, Qt::LeftButton);  // "To Begin": the dialog opens at the next tick
  ASSERT_TRUE(QTest::qWaitFor([] { return MenuMode == 1; }, 120000));
  EXPECT_FALSE(guard.Forced);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find(LangText(TxtHasInterruptedGame)), std::string::npos);
  EXPECT_FALSE(GameState().GameOn);

  for (QProcess* copy : {hostCopy.get(), peer.get()})
    ASSERT_TRUE(QTest::qWaitFor([copy] { return copy->state() == QProcess::NotRunning; }, 120000));
  hostOutput += hostCopy->readAllStandardOutput();
  hostErrors += hostCopy->readAllStandardError();
  peerOutput += peer->readAllStandardOutput();
  peerErrors += peer->readAllStandardError();
  EXPECT_EQ(hostCopy->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(hostCopy->exitCode(), 0);
  EXPECT_TRUE(hostOutput.contains("\nASK ")) << hostOutput.toStdString();  // the question was answered
  EXPECT_TRUE(hostOutput.contains("\nEND\n")) << hostOutput.toStdString();
  EXPECT_TRUE(hostOutput.endsWith("\nTHREADS\n")) << hostOutput.toStdString();  // none left running
  EXPECT_TRUE(hostEnded);
  EXPECT_FALSE(connectedAtHostsEnd);
  EXPECT_EQ(peer->exitCode(), 3) << peerOutput.toStdString();  // player 3 broke off
  EXPECT_TRUE(peerOutput.contains("\nBROKEN\n"));
  EXPECT_EQ(QtLines(hostErrors), std::vector<std::string>{}) << "the host";
  EXPECT_EQ(QtLines(peerErrors), std::vector<std::string>{}) << "player 3";
  EXPECT_EQ(TQtMessages::Lines(), std::vector<std::string>{}) << "this copy";
  delete FormTorg;
  FormTorg = nullptr;
}

// The program's end leaves nothing running. A start whose site page, or
// whose statistics server, never answers (each request of the copy waits
// far longer than the test): its window closed once the request is out,
// the program cuts the request at its end and ends at once, with the exit
// code 0, no message of Qt's, and no thread left once its application
// object has gone. Nothing more is asked: the start report waits for the
// page, and the page's failure at the end is dropped.
TEST_F(NetWindowTest, AStartWhoseServersNeverAnswerEndsAtOnceAndCleanly) {
  struct TCase {
    const char* What;
    const char* Addresses;  // the lines of the service addresses file, by "|"
    const char* Asked;      // the one request made
  };
  const TCase cases[] = {
      {"the site page", "site = %1/site.txt|statistics = %1/stat", "GET /site.txt"},
      {"the statistics server", "statistics = %1/stat", "POST /stat"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    FakeWebServer server;
    server.SetNeverAnswer();
    hostOutput.clear();
    hostErrors.clear();
    const QString addresses = QString::fromLatin1(c.Addresses).arg(QString::fromStdString(server.Url("")));
    StartCopy(hostCopy, QStringLiteral(MORV_WINDOW_DRIVER), {"start", addresses, "Hanna"}, hostOutput, hostErrors);
    ASSERT_FALSE(HostLine("STARTED").isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&server] { return !server.Requests().empty(); }, 120000));
    TellHost("close");
    ASSERT_TRUE(QTest::qWaitFor([this] { return hostCopy->state() == QProcess::NotRunning; }, 120000))
        << hostOutput.toStdString();
    hostOutput += hostCopy->readAllStandardOutput();
    hostErrors += hostCopy->readAllStandardError();
    EXPECT_EQ(hostCopy->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hostCopy->exitCode(), 0);
    EXPECT_TRUE(hostOutput.contains("\nEND\n")) << hostOutput.toStdString();
    EXPECT_TRUE(hostOutput.endsWith("\nTHREADS\n")) << hostOutput.toStdString();
    EXPECT_EQ(QtLines(hostErrors), std::vector<std::string>{});
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Method + " " + server.Requests()[0].Path, c.Asked);
  }
}

// What the player types into the chat line stays there, every letter in
// order, when he clicks a table button in between, all with the mouse and
// the keyboard: "cat" typed, the lit "To Begin" clicked, "dog" typed on.
// The button goes dark for its step and gives the focus back to the line,
// which must not select its text: the next letter would replace it. Return
// then sends the line whole.
TEST_F(NetWindowTest, TheChatLineKeepsEveryLetterTypedAroundAClickOnTheTable) {
  JoinAsFirstToSpeak();
  ASSERT_FALSE(HasFatalFailure());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 60000));
  ClickTimes(form->Edit1, 1);
  ASSERT_TRUE(form->Edit1->hasFocus());
  TypeOnKeyboard("cat");
  ASSERT_EQ(form->Edit1->text().toStdString(), "cat");
  ASSERT_TRUE(form->Button7->isEnabled());
  ClickTimes(form->Button7, 1);  // "To Begin"
  EXPECT_EQ(GameState().StartState, 2);
  EXPECT_FALSE(form->Button7->isEnabled());
  TypeOnKeyboard("dog");
  // The bidding that "To Begin" starts at the main timer's next tick is no
  // part of this test.
  form->Timer1->SetEnabled(false);
  EXPECT_EQ(form->Edit1->text().toStdString(), "catdog");
  TypeOnKeyboard("\r");
  EXPECT_EQ(form->Edit1->text(), "");
  ASSERT_TRUE(QTest::qWaitFor([this] { return request.contains("s3"); }, 60000));
  EXPECT_EQ(request.mid(request.indexOf("s3")).left(8), "s3catdog");
  EXPECT_EQ(ChatLog[1], "catdog");
}

// Keys meant for the chat make no bid. The player, first to speak, has
// clicked the chat line; once his bidding dialog is open he clicks the chat
// line behind it and types "hi there" and Return with the keyboard, as one
// who wants to talk before he bids. The dialog keeps the keyboard, and no
// key presses a bid (the space pressed the button that had the focus): the
// dialog stays open with the same bids offered, the chat line shows no
// caret, and the text goes nowhere, neither sent nor left in part in the
// line. The bid is still his: he bids six spades with the mouse, and that
// is what the host gets, with no text before it.
TEST_F(NetWindowTest, KeysTypedForTheChatMakeNoBidWhileTheBiddingDialogIsOpen) {
  JoinAsFirstToSpeak();
  ASSERT_FALSE(HasFatalFailure());
  const qsizetype joinBytes = request.size();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 60000));
  ClickTimes(form->Edit1, 1);
  ASSERT_TRUE(form->Edit1->hasFocus());
  if (!FormTorg) FormTorg = new TFormTorg(form.get());
  bool keyboardOnDialog = false, caretBehind = true, openAfterKeys = false, sameOffer = true;
  TBidCode choiceAfterKeys = BidPass;
  WhenShown(FormTorg, [&] {
    keyboardOnDialog =
        QTest::qWaitFor([] { return QGuiApplication::focusWindow() == FormTorg->windowHandle(); }, 60000);
    std::array<bool, 27> offered{};
    for (int code = 0; code <= 26; ++code) offered[static_cast<size_t>(code)] = FormTorg->BitBtn(code)->isEnabled();
    ClickTimes(form->Edit1, 1);
    caretBehind = form->Edit1->hasFocus();
    TypeOnKeyboard("hi there\r");
    openAfterKeys = FormTorg->isVisible() && GameState().Phase == PhaseHumanBid && GameState().BidState[3] == 1;
    choiceAfterKeys = FormTorg->Choice();
    for (int code = 0; code <= 26; ++code)
      sameOffer = sameOffer && FormTorg->BitBtn(code)->isEnabled() == offered[static_cast<size_t>(code)];
    ClickTimes(FormTorg->BitBtn(BidCode(6, StrainSpades)), 1);
  });
  TDialogGuard guard(120000);  // far above what the test needs
  ClickTimes(form->Button7, 1);  // "To Begin": the dialog opens at the main timer's next tick
  ASSERT_TRUE(QTest::qWaitFor([this] { return request.contains("htorg"); }, 120000));
  EXPECT_FALSE(guard.Forced);
  EXPECT_TRUE(keyboardOnDialog);
  EXPECT_FALSE(caretBehind);
  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(choiceAfterKeys, BidPass);  // nothing chosen yet
  EXPECT_TRUE(sameOffer);
  // Six spades, bid by seat 3, is all this copy sent after its join.
  const QByteArray sent = request.mid(joinBytes);
  EXPECT_TRUE(sent.startsWith(QByteArray("htorg3") + char(0xC8) + "01")) << sent.toStdString();
  EXPECT_FALSE(sent.contains("s3")) << sent.toStdString();
  EXPECT_EQ(GameState().BidState[3], 2);
  EXPECT_EQ(form->Edit1->text(), "");
  delete FormTorg;
  FormTorg = nullptr;
}

// Clients' texts while the host still waits for its players, its table
// not yet laid out: our copy of the program, a process of its own, hosts a
// game for more players than join (its wait dialog stays up), and player 2,
// a socket of the test's that follows the protocol, writes while player 3
// listens. The host passes each text on and shows it in its panel's lines
// without a message of Qt's (its panel has no picture to paint into yet).
// That the first text was shown is known once player 3 has the second:
// the host read it only after its loop had shown the first.
TEST_F(NetWindowTest, ClientsTextsWhileTheHostWaitsBringNoMessageOfQts) {
  const quint16 gamePort = StartWindowHost(4);
  std::array<std::unique_ptr<QTcpSocket>, 2> players;
  for (std::size_t i = 0; i < players.size(); ++i) {
    players[i] = std::make_unique<QTcpSocket>();
    players[i]->connectToHost(QHostAddress::LocalHost, gamePort);
    ASSERT_TRUE(players[i]->waitForConnected(60000));
    const AnsiText join = JoinRequest(GameId, i == 0 ? "Boris" : "Vera");
    players[i]->write(join.data(), static_cast<qint64>(join.size()));
    // Player 3 once the host has answered player 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return players[i]->bytesAvailable() > 0; }, 60000));
  }
  QByteArray atThird;
  for (const char* text : {"s2ciao", "s2again"}) {
    players[0]->write(text);
    players[0]->flush();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          atThird += players[1]->readAll();
          return atThird.contains(text);
        },
        60000))
        << text;
  }
  // Its wait dialog would wait for ever: the test ends it, and takes away
  // the program folder it leaves.
  const qint64 pid = hostCopy->processId();
  hostCopy->kill();
  ASSERT_TRUE(hostCopy->waitForFinished(60000));
  QDir(QDir::temp().filePath(QStringLiteral("morv-window-%1").arg(pid))).removeRecursively();
  hostErrors += hostCopy->readAllStandardError();
  EXPECT_EQ(QtLines(hostErrors), std::vector<std::string>{}) << "the host";
}

// The host's panel shows the texts in the order it passes them on. Two
// clients that follow the protocol (the test's sockets) play with it.
// While a card flies at the host, player 2 writes two lines, which the host
// passes on to player 3 as it reads them (it reads its sockets while the
// card flies); the host's player types a line into his chat line with
// Return meanwhile, which waits with the rest of his input for the flight
// to end. His line goes to player 3 after the two, and his own panel shows
// the two before it, as player 3's does.
TEST_F(NetWindowTest, TheHostsPanelShowsTextsInTheOrderItPassesThemOn) {
  std::unique_ptr<QTcpSocket> third;
  QByteArray atThird;
  HostASeries(
      [&](quint16 port) {
        const auto joinAs = [port](std::unique_ptr<QTcpSocket>& socket, const AnsiText& name) {
          socket = std::make_unique<QTcpSocket>();
          socket->connectToHost(QHostAddress::LocalHost, port);
          ASSERT_TRUE(socket->waitForConnected(60000));
          const AnsiText join = JoinRequest(GameId, name);
          socket->write(join.data(), static_cast<qint64>(join.size()));
        };
        joinAs(client, "Boris");
        ASSERT_TRUE(QTest::qWaitFor([] { return NetPeers() == 0; }, 60000));
        joinAs(third, "Vera");
      },
      3);
  ASSERT_TRUE(GameState().GameOn);
  ASSERT_EQ(NetPeers(), 1);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 60000));
  ClickTimes(form->Edit1, 1);
  ASSERT_TRUE(form->Edit1->hasFocus());

  // A card flies from seat 1's place to seat 2's, a millisecond a step.
  FlyCards = 1;
  CardSpeed = 2;
  const TFlightPoint from{TFlightPoint::TrickPlace, 1}, to{TFlightPoint::TrickPlace, 2};
  const QPoint a = FlightPointPixels(from), b = FlightPointPixels(to);
  uint8_t phase = FlySleepPhase;
  const std::size_t steps = FlightSchedule(a.x(), a.y(), b.x(), b.y(), CardSpeed, phase).size();
  ASSERT_GT(steps, 1u);
  std::size_t step = 0;
  bool passedOnInFlight = false;
  FlySleep = [&](int) {
    ++step;
    if (step == 1) {
      // Player 2 writes; the host reads and passes on while the card
      // flies, as each step of the flight does.
      const AnsiText lines = "s2ones2two";
      client->write(lines.data(), static_cast<qint64>(lines.size()));
      client->flush();
      QElapsedTimer waited;
      waited.start();
      while (!atThird.contains("s2two") && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        NetSockets->FlushHeldChats();
        third->waitForReadyRead(10);
        atThird += third->readAll();
      }
      passedOnInFlight = atThird.contains("s2ones2two") && FlyBufferOn;
    }
    // The host's player types in the last step; the window takes his keys
    // once the card has landed.
    if (step == steps) QueueTyping(form->windowHandle(), "ok\r");
  };
  port.AnimateCardMove(from, to, CardBack, false);
  FlySleep = [](int) {};
  FlyCards = 0;
  EXPECT_TRUE(passedOnInFlight);
  EXPECT_EQ(step, steps);
  EXPECT_EQ(form->Edit1->text(), "");  // sent
  EXPECT_EQ(ChatLog[1], "one");
  EXPECT_EQ(ChatLog[2], "two");
  EXPECT_EQ(ChatLog[3], "ok");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        atThird += third->readAll();
        return atThird.contains("s1ok");
      },
      60000));
  EXPECT_LT(atThird.indexOf("s2ones2two"), atThird.indexOf("s1ok"));
}

// The client branch: the wait dialog closes with the login dialog when the
// host accepts, and the table waits for the first deal.
TEST_F(NetWindowTest, AClientJoinsThroughTheLoginAndTheWaitDialog) {
  AddPlayer(1, "Carl", "pw");
  WritePlayersFile(NetPlayersFileName);
  ShowMainMenu(0);
  JoinAsPlayerThree(1);
  EXPECT_EQ(request.toStdString(), JoinRequest(GameId, "Carl"));
  EXPECT_EQ(LoginDone, 1);
  EXPECT_FALSE(FormWait->isVisible());
  EXPECT_FALSE(FormPassword->isVisible());
  EXPECT_EQ(NetRole(), 3);
  EXPECT_EQ(NetStage(), 2);
  EXPECT_EQ(SeatNames()[1], "Host  ");
  EXPECT_EQ(SeatNames()[2], "Anna  ");
  EXPECT_EQ(MenuMode, 0);
}

// A player who played a series as a client logs in again by his saved row
// while the menu's timer runs, his last series' deal number still set: the
// table waits for the host's deal, with no one's turn and the timer
// stopped, and the host's deal then starts the bidding.
TEST_F(NetWindowTest, ASavedClientLoggingInAgainWaitsForTheHostsDeal) {
  AddPlayer(1, "Carl", "pw", 10);
  WritePlayersFile(NetPlayersFileName);
  ShowMainMenu(0);
  form->Timer1->SetEnabled(true);
  MenuMode = 1;
  GameState().NetDealNumber = 20;  // the last series ended at the host's deal 20
  GameState().StartState = 2;
  JoinAsPlayerThree(1);
  ASSERT_EQ(NetRole(), 3);
  ASSERT_TRUE(GameState().GameOn);
  EXPECT_FALSE(form->Timer1->Enabled());
  ASSERT_EQ(GameState().Phase, PhaseNone);
  EXPECT_FALSE(form->Button7->isEnabled());
  EXPECT_EQ(GameState().DealNumber, 11);
  // Ticks while waiting take no step and send nothing.
  for (int i = 0; i < 5; ++i) Timer1Timer(*form);
  QTest::qWait(50);
  EXPECT_EQ(request.size(), 21);
  EXPECT_EQ(GameState().Phase, PhaseNone);

  TDealMessage deal;
  SeedRandom(4);
  ShuffleDeck();
  deal.Deck = GameState().Deck;
  deal.DeckValues = GameState().DeckValues;
  deal.DealNumber = 22;  // player 2 is first hand: seat 2 at player 3
  ApplyDefaultConventions(deal.Conventions);
  const AnsiText text = BuildDealMessage(deal);
  joined->write(text.data(), static_cast<qint64>(text.size()));
  ASSERT_TRUE(QTest::qWaitFor([] { return GameState().Phase == PhaseBid(2); }, 60000));
  EXPECT_EQ(GameState().DealNumber, 11);
  EXPECT_EQ(GameState().NetDealNumber, 22);
}

// No host at the address: "no games" within a second, and Cancel goes back
// to the login dialog with the stage reset.
TEST_F(NetWindowTest, AClientWithoutAHostSeesNoGamesAndCancels) {
  quint16 nobody = 0;
  {
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    nobody = gone.serverPort();
  }
  AddPlayer(1, "Carl", "pw");
  WritePlayersFile(NetPlayersFileName);
  ShowMainMenu(0);
  bool loginStillOpen = false;
  LogInAsClientOf(nobody);
  QString line;
  WhenShown(
      FormWait,
      [&] {
        line = FormWait->Label1->text();
        QTest::mouseClick(FormWait->Button2, Qt::LeftButton);
        loginStillOpen = FormPassword->isVisible();
        FormPassword->Button2Click();
      },
      [] { return FormWait->Label1->text() == QString::fromStdString(LangText(TxtNoGamesAvailable)); });
  PlayerSlotClick(1);
  EXPECT_EQ(line.toStdString(), LangText(TxtNoGamesAvailable));
  EXPECT_TRUE(loginStillOpen);
  EXPECT_EQ(NetStage(), 0);
  EXPECT_EQ(LoginDone, 0);
  EXPECT_EQ(MenuMode, 1);
  // The closed wait dialog's Ok logs nobody in.
  FormWait->Button1Click();
  EXPECT_EQ(LoginDone, 0);
}

// Two copies chat at one table: the client's player (the second copy)
// writes a Latin, a Cyrillic, a mixed line and one of one letter, this
// copy's player answers each through the chat line, key by key. Every
// drawing of the message panel draws its lines as they were written, in
// one family that draws all their letters (never a letter left to a
// fallback font, never an italic face) and in one size that can be read;
// Latin lines alone keep the language's family.
TEST_F(NetWindowTest, TwoCopiesChatAndThePanelDrawsEveryLineInOneFamilyWithItsLetters) {
  const char* const peerLines[] = {"Привет Kurt", "Good luck", "ДаДа", "Я"};
  // The chat line sends no "h" or "b" as it is typed: none here.
  const char* const ownLines[] = {"Ok, да!", "Kurt", "Good game", "Yes", "Ok", "Go", "Ciao"};
  struct TWrite {
    int Y;
    QString Text;
    QFont Font;
  };
  std::vector<TWrite> drawn;
  CanvasTextObserver = [&](const QImage* picture, const QRect& cell, const QString& text, const QFont& font) {
    if (picture == &form->ImageMemo->Picture) drawn.push_back({cell.top(), text, font});
  };
  // The conventions the host's player takes in the dialog before the login.
  ApplyDefaultConventions(Conv());
  HostASeries([&](quint16 port) {
    QStringList lines;
    for (const char* line : peerLines) lines << QString::fromUtf8(line);
    StartPeer(port, lines);
  });
  ASSERT_TRUE(GameState().GameOn);

  // In turns: the peer's first line comes once it has its deal, each next
  // one once this copy's answer has reached it (the limits only end a test
  // that would hang).
  const auto newestSlot = [] {
    int slot = 4;
    while (slot > 1 && ChatLog[static_cast<size_t>(slot)].empty()) --slot;
    return static_cast<size_t>(slot);
  };
  const auto newest = [&] { return ChatLog[newestSlot()]; };
  const auto answer = [&](size_t i) {
    const QString typed = QString::fromUtf8(ownLines[i]);
    for (const QChar c : typed)
      QTest::sendKeyEvent(QTest::Click, form->Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(form->Edit1->text(), typed);
    // What is typed is drawn in one family that has its letters.
    EXPECT_EQ(DrawnFamilies(form->Edit1->font(), typed).size(), 1) << ownLines[i];
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(newest(), ownLines[i]);
    EXPECT_EQ(ChatLogColor[newestSlot()], (TRgb{128, 0, 0}));  // the host's maroon
    // The peer shows the line as it was written.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peerOutput.contains(QByteArray("\nC 1 s") + ownLines[i] + '\n'); }, 120000))
        << ownLines[i] << "\nThe peer wrote:\n" << peerOutput.toStdString();
  };
  size_t said = 0;
  for (const char* line : peerLines) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return newest() == line; }, 120000))
        << newest() << "\nThe peer wrote:\n" << peerOutput.toStdString();
    EXPECT_EQ(ChatLogColor[newestSlot()], (TRgb{0, 0, 128}));  // player 2's navy
    answer(said++);
  }
  while (said < std::size(ownLines)) answer(said++);

  // Every drawing of the panel since the series began, each written from
  // the top down: the lines one by one, pushing the oldest up and out,
  // until Latin lines alone are left.
  std::vector<std::vector<TWrite>> drawings;
  for (const TWrite& w : drawn) {
    if (drawings.empty() || w.Y <= drawings.back().back().Y) drawings.emplace_back();
    drawings.back().push_back(w);
  }
  ASSERT_GE(drawings.size(), std::size(peerLines) + std::size(ownLines));
  std::set<std::string> written(std::begin(peerLines), std::end(peerLines));
  written.insert(std::begin(ownLines), std::end(ownLines));
  const auto cyrillic = [](const std::vector<TWrite>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const TWrite& w) {
      return std::any_of(w.Text.begin(), w.Text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    });
  };
  for (const auto& lines : drawings) {
    QSet<QString> families;
    for (const TWrite& w : lines) {
      const std::string text = w.Text.toStdString();
      EXPECT_EQ(written.count(text), 1u) << text << " is not a line as it was written";
      EXPECT_EQ(w.Font.pixelSize(), lines.front().Font.pixelSize()) << text;
      EXPECT_GE(w.Font.pixelSize(), Scale(LegiblePixels)) << text;
      EXPECT_FALSE(w.Font.italic()) << text;
      families.unite(DrawnFamilies(w.Font, w.Text));
      const QRawFont face = QRawFont::fromFont(w.Font);
      for (const char32_t c : w.Text.toUcs4())
        EXPECT_TRUE(QChar::isSpace(c) || face.supportsCharacter(c)) << text << ": " << face.familyName().toStdString();
    }
    EXPECT_EQ(families.size(), 1) << QStringList(families.begin(), families.end()).join(',').toStdString();
    // Latin lines alone keep the language's family (which has no Cyrillic
    // letters).
    EXPECT_EQ(families == QSet<QString>{QFontInfo(MakeFont(QString::fromStdString(FontSmall), 14)).family()},
              !cyrillic(lines));
  }
  EXPECT_TRUE(cyrillic(drawings.front()));
  EXPECT_FALSE(cyrillic(drawings.back()));
}

// The wait dialog's buttons read "Ok" and "Cancel" in every language, made
// in that language or opened again after the language changed.
TEST(WaitDialogCaptions, OkAndCancelInEveryLanguage) {
  const Byte savedLanguage = LangIndex;
  for (Byte made = 0; made <= 2; ++made) {
    LangIndex = made;
    TFormWait wait;
    for (Byte shown = 0; shown <= 2; ++shown) {
      LangIndex = shown;
      wait.Prepare(shown == 1);
      EXPECT_EQ(wait.Button1->text(), QStringLiteral("Ok")) << int(made) << int(shown);
      EXPECT_EQ(wait.Button2->text(), QStringLiteral("Cancel")) << int(made) << int(shown);
    }
  }
  LangIndex = savedLanguage;
}

}  // namespace

// Network play at the window: the login dialog's host branch opens the wait
// dialog, a client that joins over 127.0.0.1 enables its Ok, and Ok starts
// the series; the chat line sends with Enter and with its button; the send
// button reveals the other hands only with the set code; a lost client
// breaks the deal off and disables the chat line. With a second copy of
// the program, a process of its own, as the client, the players chat in
// Latin, Cyrillic and mixed letters, and the message panel draws every line
// whole, in one family that has its letters and in one size.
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
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <algorithm>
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
#include "support/RefusalWord.h"
#include "support/TypeKeys.h"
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
    if (peer) {
      peer->kill();
      peer->waitForFinished(60000);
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
    NetRole = 0;
    NetPeers = -1;
    NetAborted = 0;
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
  // starts at the port), and Ok starts the series.
  void HostASeries(std::function<void(quint16 port)> join = nullptr) {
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
        return;
      }
      client = std::make_unique<QTcpSocket>();
      client->connectToHost(QHostAddress::LocalHost, NetSockets->ListeningPort());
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
        [] { return FormWait->Button1->isEnabled(); });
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

  TWindowTablePort port;
  TAttentionBoxes attention;
  std::unique_ptr<QProcess> peer;  // the second copy
  QByteArray peerOutput;
  QTcpServer host;  // a host played by the test
  QTcpSocket* joined = nullptr;
  QByteArray request;  // the host's conventions count: told before the login
  std::unique_ptr<QTcpSocket> client;
  QByteArray got;
  bool okWasEnabled = false;
  bool cancelWasEnabled = true;
};

TEST_F(NetWindowTest, TheWaitDialogsOkStartsTheSeriesAndTheChatLineSends) {
  HostASeries();
  EXPECT_TRUE(okWasEnabled);
  EXPECT_FALSE(cancelWasEnabled);
  EXPECT_EQ(LoginDone, 1);
  EXPECT_FALSE(FormPassword->isVisible());
  EXPECT_TRUE(GameState.GameOn);
  EXPECT_EQ(NetStage, 3);
  EXPECT_EQ(SeatNames[1], "Boris ");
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
  ASSERT_TRUE(GameState.GameOn);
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
  EXPECT_EQ(NetStage, 0);
  EXPECT_FALSE(LoginDone);
}

TEST_F(NetWindowTest, TheSendButtonRevealsHandsOnlyWithTheSetCode) {
  HostASeries();
  ASSERT_TRUE(GameState.GameOn);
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

TEST_F(NetWindowTest, ALostClientBreaksTheDealOffAndDisablesTheChatLine) {
  HostASeries();
  ASSERT_TRUE(GameState.GameOn);
  ASSERT_TRUE(form->Edit1->isEnabled());
  client->disconnectFromHost();
  ASSERT_TRUE(QTest::qWaitFor([] { return MenuMode == 1; }, 60000));
  EXPECT_FALSE(GameState.GameOn);
  EXPECT_FALSE(form->Edit1->isEnabled());
  EXPECT_FALSE(form->BitBtn1->isEnabled());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find(LangText(TxtHasInterruptedGame)), std::string::npos);
  EXPECT_EQ(NetAborted, 1);
  // The main timer's next tick on the menu closes the server.
  Timer1Timer(*form);
  EXPECT_EQ(NetAborted, 0);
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
      [&] { return left && NetPeers == -1; });
  PlayerSlotClick(1);
  EXPECT_TRUE(okOff);
  EXPECT_TRUE(cancelOn);
  EXPECT_FALSE(secondLine);
  EXPECT_EQ(NetStage, 0);
  EXPECT_EQ(LoginDone, 0);
  EXPECT_FALSE(NetSockets->IsOpen());
}

TEST_F(NetWindowTest, ALostClientClosesTheBiddingDialog) {
  HostASeries();
  ASSERT_TRUE(GameState.GameOn);
  if (!FormTorg) FormTorg = new TFormTorg(form.get());
  bool forced = false;
  WhenShown(FormTorg, [this] { client->disconnectFromHost(); });
  // Only a dialog that would never close is closed here, at a time far
  // above what the lost connection needs.
  QTimer guard;  // ends with the test, so it never fires into a later one
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&forced] {
    if (!FormTorg->isVisible()) return;
    forced = true;
    TorgCanClose = true;
    FormTorg->reject();
  });
  guard.start(60000);
  FormTorg->ShowModal();
  EXPECT_FALSE(forced);
  ASSERT_TRUE(QTest::qWaitFor([] { return MenuMode == 1; }, 60000));
  EXPECT_FALSE(GameState.GameOn);
  delete FormTorg;
  FormTorg = nullptr;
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
  EXPECT_EQ(NetRole, 3);
  EXPECT_EQ(NetStage, 2);
  EXPECT_EQ(SeatNames[1], "Host  ");
  EXPECT_EQ(SeatNames[2], "Anna  ");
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
  GameState.NetDealNumber = 20;  // the last series ended at the host's deal 20
  GameState.StartState = 2;
  JoinAsPlayerThree(1);
  ASSERT_EQ(NetRole, 3);
  ASSERT_TRUE(GameState.GameOn);
  EXPECT_FALSE(form->Timer1->Enabled());
  ASSERT_EQ(GameState.Phase, PhaseNone);
  EXPECT_FALSE(form->Button7->isEnabled());
  EXPECT_EQ(GameState.DealNumber, 11);
  // Ticks while waiting take no step and send nothing.
  for (int i = 0; i < 5; ++i) Timer1Timer(*form);
  QTest::qWait(50);
  EXPECT_EQ(request.size(), 21);
  EXPECT_EQ(GameState.Phase, PhaseNone);

  TDealMessage deal;
  SeedRandom(4);
  ShuffleDeck();
  deal.Deck = GameState.Deck;
  deal.DeckValues = GameState.DeckValues;
  deal.DealNumber = 22;  // player 2 is first hand: seat 2 at player 3
  ApplyDefaultConventions(deal.Conventions);
  const AnsiText text = BuildDealMessage(deal);
  joined->write(text.data(), static_cast<qint64>(text.size()));
  ASSERT_TRUE(QTest::qWaitFor([] { return GameState.Phase == PhaseBid(2); }, 60000));
  EXPECT_EQ(GameState.DealNumber, 11);
  EXPECT_EQ(GameState.NetDealNumber, 22);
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
  WhenShown(FormPassword, [nobody] {
    FormPassword->RadioGroup1->SetItemIndex(1);
    FormPassword->Edit4->setText("127.0.0.1");
    FormPassword->Edit2->setText("pw");
    FormPassword->Edit5->setText(QString::number(nobody));
    FormPassword->AcceptLogin();
  });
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
  EXPECT_EQ(NetStage, 0);
  EXPECT_EQ(LoginDone, 0);
  EXPECT_EQ(MenuMode, 1);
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
  ApplyDefaultConventions(Conv);
  HostASeries([&](quint16 port) {
    QStringList lines;
    for (const char* line : peerLines) lines << QString::fromUtf8(line);
    StartPeer(port, lines);
  });
  ASSERT_TRUE(GameState.GameOn);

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

// Network play at the window: the login dialog's host branch opens the wait
// dialog, a client that joins over 127.0.0.1 enables its Ok, and Ok starts
// the series; the chat line sends with Enter and with its button; the send
// button reveals the other hands only with the set code; a lost client
// breaks the deal off and disables the chat line.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "engine/GameState.h"
#include "engine/NetMessages.h"
#include "engine/PeerSend.h"
#include "online/FormWait.h"
#include "online/NetGame.h"
#include "online/NetWindow.h"
#include "table/CardFlight.h"
#include "table/MenuScreen.h"
#include "table/ScreensFixture.h"
#include "table/WindowTablePort.h"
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
  std::string Received() {
    QTest::qWait(50);
    got += client->readAll();
    return got.toStdString();
  }
  // Logs the saved player of slot 1 in as the host; a client joins while
  // the wait dialog is up, and Ok starts the series.
  void HostASeries() {
    AddPlayer(1, "Anna", "pw");
    WritePlayersFile(NetPlayersFileName);
    ShowMainMenu(0);
    WhenShown(FormPassword, [] {
      FormPassword->Edit2->setText("pw");
      FormPassword->Edit5->setText("4000");
      FormPassword->AcceptLogin();
    });
    WhenShown(FormWait, [this] {
      EXPECT_FALSE(FormWait->Button1->isEnabled());
      EXPECT_TRUE(FormWait->Button2->isEnabled());
      client = std::make_unique<QTcpSocket>();
      client->connectToHost(QHostAddress::LocalHost, NetSockets->ListeningPort());
      ASSERT_TRUE(client->waitForConnected(5000));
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

  TWindowTablePort port;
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
  const std::string handshake = Received();
  ASSERT_EQ(handshake.size(), 28u + 125u);
  EXPECT_EQ(handshake.substr(0, 28), "connect2+2Anna  Boris PC    ");
  EXPECT_EQ(handshake[28], 'b');
  got.clear();

  // Enter sends; an empty line sends nothing.
  ASSERT_TRUE(form->Edit1->isEnabled());
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  EXPECT_EQ(Received(), "");
  QTest::keyClicks(form->Edit1, "hi");
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  EXPECT_EQ(Received(), "s1hi");
  EXPECT_EQ(ChatLog[4], "hi");
  EXPECT_TRUE(form->Edit1->text().isEmpty());
  // The button sends too.
  QTest::keyClicks(form->Edit1, "yo");
  QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(Received(), "s1hiyo");
  EXPECT_EQ(ChatLog[3], "hi");
  EXPECT_EQ(ChatLog[4], "yo");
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
  ASSERT_TRUE(QTest::qWaitFor([] { return MenuMode == 1; }, 5000));
  EXPECT_FALSE(GameState.GameOn);
  EXPECT_FALSE(form->Edit1->isEnabled());
  EXPECT_FALSE(form->BitBtn1->isEnabled());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find(LangText(TxtHasInterruptedGame)), std::string::npos);
  EXPECT_EQ(NetAborted, 1);
  // The main timer's next tick on the menu closes the server.
  form->Timer1Timer();
  EXPECT_EQ(NetAborted, 0);
  EXPECT_FALSE(NetSockets->IsOpen());
}

}  // namespace

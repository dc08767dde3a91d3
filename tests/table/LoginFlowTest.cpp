// From the menu to the table through the real dialogs: a new player logs in,
// sees the conventions dialog with the default set and starts with no
// all-pass streak; a saved player keeps his own conventions and streak; an
// empty slot opens nothing; a cancelled login leaves the menu as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include "ScreensFixture.h"
#include "dialogs/ConvDialog.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "table/BiddingDialog.h"
#include "table/CardFlight.h"
#include "shell/MenuHandlers.h"
#include "screens/MenuScreen.h"
#include "table/WindowTablePort.h"
#include "ui/LinkMessage.h"

namespace {

class LoginFlowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UseWindowSize(1);
    NetGame = 0;
    FlyCards = 0;
    SoundOn = 0;
    port.Sleep = [](int) {};
    port.OnShowConventionsDialog = [this] {
      ++convShown;
      convDefaults = ConvSetDefaults;
      ShowConvDialog();
    };
    SetTablePort(&port);
    FlySleep = [](int) {};
    CreateFormPassword();
    CreateFormConv();
    WindowOpeners.Conventions = [] { ShowConvDialog(); };
  }
  void TearDown() override {
    SetTablePort(nullptr);
    FlySleep = nullptr;
    delete FormConv;
    FormConv = nullptr;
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
  void TypeAndAccept(const QString& name, const QString& password, const QString& again) {
    WhenShown(FormPassword, [=] {
      if (FormPassword->Edit1->isEnabled()) FormPassword->Edit1->setText(name);
      FormPassword->Edit2->setText(password);
      FormPassword->Edit3->setText(again);
      FormPassword->AcceptLogin();
    });
  }
  TWindowTablePort port;
  int convShown = 0;
  bool convDefaults = false;
};

TEST_F(LoginFlowTest, ANewPlayerSeesTheDefaultConventionsAndStartsWithoutAStreak) {
  WritePlayersFile();
  ShowMainMenu(0);
  Conv().RaspStreak = 3;  // the last series ended in all-pass deals
  TypeAndAccept("Anna", "pw", "pw");
  // The player sees the dialog (it fills itself when painted) and closes it.
  WhenShown(FormConv, [] { FormConv->close(); }, [] { return !ConvFillForm; });
  NewPlayerClick();
  EXPECT_EQ(LoginDone, 1);
  EXPECT_EQ(convShown, 1);
  EXPECT_TRUE(convDefaults);
  TConv defaults;
  ApplyDefaultConventions(defaults);
  EXPECT_EQ(Conv(), defaults);
  EXPECT_EQ(Conv().RaspStreak, 0);
  EXPECT_EQ(MenuMode, 0);
  EXPECT_TRUE(GameState().GameOn);
  EXPECT_EQ(GameState().DealNumber, 1);
  EXPECT_EQ(SeatNames()[3], "Anna");
  EXPECT_TRUE(form->ImageCards3->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Button1->isVisibleTo(form.get()));
}

TEST_F(LoginFlowTest, ASavedPlayerKeepsHisConventionsAndStreak) {
  TConv own;
  ApplyDefaultConventions(own);
  own.RaspTrickCost = 4;
  own.RaspStreak = 2;
  players.emplace_back(1, MakePlayerLine("Boris", 1.25, 1234, 50, EncodePassword("bb"), ConvToStr(own)));
  WritePlayersFile();
  ShowMainMenu(0);
  Conv() = TConv{};
  TypeAndAccept("", "bb", "");
  PlayerSlotClick(1);
  EXPECT_EQ(LoginDone, 1);
  EXPECT_EQ(convShown, 0);  // a saved player is not asked again
  EXPECT_EQ(Conv(), own);
  EXPECT_EQ(GameState().DealNumber, 1235);
  EXPECT_EQ(PlayerDealsText(), "   1234");
  EXPECT_EQ(MenuMode, 0);
}

TEST_F(LoginFlowTest, AnEmptySlotOpensNothingAndACancelledLoginKeepsTheMenu) {
  WritePlayersFile();
  ShowMainMenu(0);
  bool opened = false;
  WhenShown(FormPassword, [&] {
    opened = true;
    FormPassword->Button2Click();
  });
  PlayerSlotClick(1);
  EXPECT_FALSE(opened);
  NewPlayerClick();
  EXPECT_TRUE(opened);
  EXPECT_EQ(LoginDone, 0);
  EXPECT_EQ(MenuMode, 1);
  EXPECT_FALSE(GameState().GameOn);
  EXPECT_TRUE(form->Button1->isVisibleTo(form.get()));
}

// Every window has the size the program gives it: a window manager offers no
// maximising and no stretching (the main window only changes size through
// the window-size rule).
TEST_F(LoginFlowTest, EveryWindowHasAFixedSizeAndNoMaximiseButton) {
  const auto fixed = [](QWidget& w, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.size(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Without this the window system adds its own buttons, maximise among them.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
  };
  for (int size : {1, 5}) {
    UseWindowSize(size);
    fixed(*form, size == 1 ? "main window, size 1" : "main window, size 5");
    EXPECT_EQ(form->size(), QSize(TableWidth, TableHeight));
  }
  FormPassword->FormShow();  // it takes its size, local or network, as it is shown
  fixed(*FormPassword, "login");
  fixed(*FormConv, "conventions");
  TFormTorg bidding(form.get());
  fixed(bidding, "bidding");
  TFormLink attention(form.get());
  fixed(attention, "Attention");
}

}  // namespace

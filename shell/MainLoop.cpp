// The main loop's tick, the two table buttons, the start and the end of a
// series, and the worker thread of the computer seats' card searches.
#include "shell/MainLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

#include "files/HistoryFiles.h"
#include "base/NumText.h"
#include "files/PlayersFile.h"
#include "base/State.h"
#include "base/Words.h"
#include "deal/CardSearchJob.h"
#include "deal/NewDeal.h"
#include "deal/PhaseMachine.h"
#include "deal/TablePort.h"
#include "rules/Conventions.h"
#include "rules/NetRoles.h"
#include "table/MainForm.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableMouse.h"
#include "table/TablePanels.h"
#include "screens/TitleScreen.h"
#include "table/WindowTablePort.h"
#include "ui/SongAndVoice.h"

namespace {

// The search's side effects, called on the worker thread, carried out on
// the window's thread in the order they were made: each is a queued call
// to the main window.
class TQueuedSearchObserver final : public TSearchObserver {
 public:
  explicit TQueuedSearchObserver(QObject* receiver) : receiver_(receiver) {}

  void SearchProgress(Byte done, Byte total) override {
    Post([done, total] { TablePort().SearchProgress(done, total); });
  }
  void SearchSeconds(int seconds) override {
    Post([seconds] { TablePort().SearchSeconds(seconds); });
  }
  void SearchCount(Byte current, Byte total) override {
    Post([current, total] { TablePort().SearchCount(current, total); });
  }
  void SearchTrace(const AnsiText& text) override {
    Post([text] { TablePort().SearchTrace(text); });
  }
  void MoveStarted(bool waitCursor) override {
    Post([waitCursor] { TablePort().MoveStarted(waitCursor); });
  }
  void MoveFinished(bool waitCursor) override {
    Post([waitCursor] { TablePort().MoveFinished(waitCursor); });
  }
  void InfoCaption(const UText& caption) override {
    Post([caption] { TablePort().InfoCaption(caption); });
  }

 private:
  template <class F>
  void Post(F call) {
    QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
  }
  QObject* receiver_;
};

struct TRuntime {
  TWindowTablePort Port;
  std::unique_ptr<TQueuedSearchObserver> Observer;
  std::unique_ptr<TCardSearchJob> Job;
};

std::unique_ptr<TRuntime> Runtime;

// The one port when no runtime is installed (tests that build the window
// alone).
TWindowTablePort& SparePort() {
  static TWindowTablePort port;
  return port;
}

}  // namespace

// ---- Installing the table ---------------------------------------------------------------

void ConnectMainLoop(TForm1& form) {
  form.Timer1->OnTimer = [&form] { Timer1Timer(form); };
  ConnectTableMouse(form);
  // The buttons' connections live with a child of the window: one child, so
  // one connection each, however often the window is connected.
  const QString name = QStringLiteral("MainLoopConnections");
  if (form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* connections = new QObject(&form);
  connections->setObjectName(name);
  QObject::connect(form.Button7, &QPushButton::clicked, connections, [] { Button7Click(); });
  QObject::connect(form.Button8, &QPushButton::clicked, connections, [] { Button8Click(); });
}

void InstallTableRuntime() {
  if (Runtime || !Form1) return;
  Runtime = std::make_unique<TRuntime>();
  Runtime->Observer = std::make_unique<TQueuedSearchObserver>(Form1);
  Runtime->Job = std::make_unique<TCardSearchJob>(Runtime->Observer.get());
  SetTablePort(&Runtime->Port);
  CardSearchJob = Runtime->Job.get();
  Form1->OnShutDownRuntime = &ShutDownTableRuntime;
}

void ShutDownTableRuntime() {
  if (!Runtime) return;
  CancelCardSearch();
  CardSearchJob = nullptr;
  if (&TablePort() == &Runtime->Port) SetTablePort(nullptr);
  Runtime.reset();
}

TWindowTablePort& WindowTablePort() { return Runtime ? Runtime->Port : SparePort(); }

void CancelCardSearch() {
  if (CardSearchJob) CardSearchJob->Cancel();
}

// ---- The tick and the buttons -------------------------------------------------------------

void Timer1Timer(TForm1& form) {
  // A card in flight lets the sockets be read, not the deal go on.
  if (FlyBufferOn) return;
  if (TitleMode) TitleScreenStep(1, form);
  if (MenuMode) ShowMainMenu(1);
  if (MenuMode && NetAborted()) {
    // A network series was broken off by a leaving player.
    NetAborted() = 0;
    if (CloseNetworkGameHook) CloseNetworkGameHook();
  }
  if (!GameState().GameOn) return;
  // The search's last marks reach the deal panel before its card is played.
  if (CardSearchJob && CardSearchJob->Busy() && CardSearchJob->Finished())
    QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
  DealTimerTick();
}

void Button7Click() {
  if (TableInputClosed()) return;
  ActionButtonClick();
}

void Button8Click() {
  if (TableInputClosed()) return;
  if (SecondButtonClick() == TButtonResult::EndSeries) EndSeries();
}

// ---- A series -----------------------------------------------------------------------------

void StartSeries() {
  MenuMode = 0;
  if (Form1) Form1->Timer1->SetEnabled(false);
  NewDeal(false);
}

TGameStatValues SeriesStatValues() {
  const TGameState& g = GameState();
  TGameStatValues r{};
  if (IsLocalGame()) {
    r[1] = g.SessionDeals;
    r[2] = g.DealNumber % 100 == 0 ? 1 : 0;
    r[3] = g.SessionScore > 0 ? g.SessionScore : 0;
    r[4] = g.SessionScore < 0 ? -g.SessionScore : 0;
  } else if (IsNetHost()) {
    r[5] = NetSessionGames;
  }
  return r;
}

namespace {

// The history row of the series: the player, or in network play the three
// names from the own seat on.
HisStr SeriesHistoryRow() {
  const TGameState& g = GameState();
  HisStr row;
  if (IsLocalGame()) {
    row.HName = PlayerName();
  } else {
    for (Byte s : {3, 2, 1}) {
      if (s != 3) row.HName += "/";
      row.HName += TrimTrailingBlanks(Utf8ToAnsi(SeatNames()[s]));
    }
  }
  row.HKon = g.SessionDeals;
  row.HRes = g.SessionScore;
  row.HRei = NewRating();
  return row;
}

}  // namespace

void EndSeries() {
  TGameState& g = GameState();
  CancelCardSearch();
  // The deal on the table is over for good: nothing started for it goes on.
  const uint32_t serial = ++DealSerial();
  const bool hundredth = g.DealNumber % 100 == 0;

  HideTableControls();
  NewRating() = CalcRating(g.DealNumber, g.SessionScore, PlayerRating(), PlayerDealsText());
  const AnsiText line = MakePlayerLine(PlayerName(), NewRating(), g.DealNumber, g.ScoreTotal,
                                       PlayerPasswordCode(), ConvToStr(Conv()));
  std::array<HisStr, 5> rows{};
  rows[1] = SeriesHistoryRow();
  AppendHistory(1, rows);

  ShowTableBanner(true);
  if (OnSendGameStat) OnSendGameStat(SeriesStatValues());
  ShowTableBanner(false);

  if (hundredth) CycleComplete = 1;
  const std::string path = ExeDir + (IsLocalGame() ? ClubFileName : NetPlayersFileName);
  // The old line goes and the new one comes in one rewrite: a crash between
  // two rewrites would lose the player.
  ReplacePlayer(path, PlayerSlot(), line);

  if (NetGame != 0 && CloseNetworkGameHook) CloseNetworkGameHook();

  if (hundredth) {
    if (OnShowEndGameForm) OnShowEndGameForm();
    if (IsLocalGame() && DealSerial() == serial) {
      WorldScore = g.ScoreTotal;
      WorldPlace = -1;
      if (OnShowServerWriteForm) OnShowServerWriteForm();
    }
    // A form's event loop may have let something else take the window.
    if (DealSerial() != serial) return;
  }

  if (MusicOn && Form1) PlayMusic(true, Form1->MediaPlayer1);
  ShowMainMenu(0);
  if (Form1) {
    Form1->Timer1->SetEnabled(true);
    for (QAction* item : {Form1->Quit, Form1->GenCount, Form1->ChangeName, Form1->MConv})
      item->setEnabled(false);
    Form1->HelpTopic = 1;
    if (InfoMode != 0) Form1->setWindowTitle(QString::fromStdString(LangText(ProductTitle) + LangText(TxtInfoModeCaption)));
  }
  MenuMode = 1;
  g.GameOn = false;
}

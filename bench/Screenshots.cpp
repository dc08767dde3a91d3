// Pictures of the running program, to look at and for the README: the
// title, the menu, the options dialog (each tab) with the card-speed dialog,
// the login dialog, the conventions dialog (each tab), the
// bidding dialog, the table of the first deal and the score and record
// windows (statistics, game info, end of game, top ten, history), in one
// language and one window size. The program starts as it always does (main
// window, start-up windows, the start-up once shown) in a temporary copy of
// its folder whose settings name the language and the window size; a player
// is logged in through the real menu, login dialog and conventions dialog,
// and the first deal is played to its score by the program with the
// player's part taken as simply as the rules allow: pass, pass on whist,
// the first card that may be played.
//
//   morv_screenshots <program folder> <output folder> <en|ru|de> <window size 1..5>
//
// The pictures are <name>-size<N>.png: title, menu, login,
// conventions-other, conventions-raspasi, conventions-whist, bidding, table
// (play about to begin), table-score (the deal scored), table-chat (the
// message panel of a network game with lines in two alphabets), statistics,
// game-info, end-of-game, top-ten, history, wait (the network game's wait
// dialog), options-<tab> (general,
// cards, decks, game, fonts, background) and speed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "FormScreenshots.h"
#include "ProgramCopy.h"
#include "app/Wiring.h"
#include "base/Calendar.h"
#include "base/FileIO.h"
#include "files/RadioFiles.h"
#include "base/Random.h"
#include "files/Settings.h"
#include "base/State.h"
#include "deal/HandInput.h"
#include "deal/PhaseMachine.h"
#include "dialogs/ConvDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/SpeedDialog.h"
#include "platform/Fonts.h"
#include "platform/Resources.h"
#include "rules/GameState.h"
#include "table/BiddingDialog.h"
#include "screens/FormPassword.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "shell/MenuHandlers.h"
#include "screens/MenuScreen.h"
#include "shell/StartUp.h"
#include "screens/TitleScreen.h"
#include "shell/WindowCommands.h"
#include "table/WindowTablePort.h"
#include "ui/SongAndVoice.h"
#include "tests/support/MenuReady.h"

namespace {

QString OutFolder;
QString Suffix;  // "-size<N>.png"

void Pump(int ms) { PumpFor(ms); }

bool Save(QWidget* window, const char* name) {
  const QString path = OutFolder + QLatin1Char('/') + QLatin1String(name) + Suffix;
  if (!window->grab().save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Acts on a modal window as soon as it is up.
void WhenShown(QWidget* window, std::function<void()> act, std::function<bool()> ready = nullptr) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, window, act, ready] {
    if (!window->isVisible() || (ready && !ready())) return;
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start();
}

// The bidding dialog, whenever it opens: pictured the first time; a pass
// in the bidding, as declarer the lowest contract allowed.
void AnswerBidding(bool& ok, bool first) {
  WhenShown(FormTorg, [&ok, first] {
    if (first) ok = Save(FormTorg, "bidding") && ok;
    for (int code = 0; code <= 26; ++code) {
      if (!FormTorg->BitBtn(code)->isEnabled()) continue;
      FormTorg->BitBtn(code)->click();
      break;
    }
    AnswerBidding(ok, false);
  });
}

// The player's part of a deal, as simply as the rules allow, until the deal
// is scored; the table is pictured when play is about to begin (the bids
// in the bubbles, the contract on the button). False when the deal does not
// get to its score.
bool PlayToTheScore(TForm1& form, bool& ok) {
  QElapsedTimer clock;
  clock.start();
  bool pictured = false;
  while (GameState().Phase != PhaseResult && clock.elapsed() < 120000) {
    const TGamePhase phase = GameState().Phase;
    if (phase == PhaseReady && !pictured) {
      Pump(50);
      ok = Save(&form, "table") && ok;
      pictured = true;
    }
    if (phase == PhaseWhist3 && form.Button8->isEnabled()) {
      Button8Click();
    } else if (phase == PhasePlay3 && !TableInputClosed()) {
      for (Byte entry = 1; entry <= GameState().CardsLeft[3] && GameState().Phase == PhasePlay3;
           ++entry)
        PlayerPlaysCard(3, entry);
    } else if (phase == PhaseDiscard && GameState().Declarer == 3) {
      for (Byte entry = 1; entry <= 2; ++entry) DiscardPickClick(entry);
    } else if (phase != PhasePlay3 && form.Button7->isVisible() && form.Button7->isEnabled()) {
      Button7Click();
    }
    Timer1Timer(form);
    Pump(10);
  }
  Pump(100);
  return GameState().Phase == PhaseResult;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: morv_screenshots <program folder> <output folder> <en|ru|de> <window size 1..5>\n");
    return 2;
  }
  const std::string lang = argv[3];
  const int language = lang == "ru" ? 1 : lang == "de" ? 2 : 0;
  const int windowSize = std::atoi(argv[4]);
  if (windowSize < 1 || windowSize > 5) return 2;

  QTemporaryDir folder;
  UseLargeScreen(folder.path() + QStringLiteral("/screen.json"));
  QApplication app(argc, argv);
  const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  OutFolder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  Suffix = QStringLiteral("-size%1.png").arg(windowSize);
  QDir().mkpath(OutFolder);

  // A folder of its own, so the players file written here is not the
  // build's; its settings give the language and the window size.
  // The calendar beside the menu shows the release day.
  CalendarTodayHook = [] { return TCalDate{2018, 2, 14}; };
  if (!StartProgramCopy(program, folder.path(), static_cast<Byte>(language), static_cast<Byte>(windowSize),
                        [] { FlyCards = 0; }))
    return 1;

  TForm1 form;
  FormCreate(form);
  CreateStartUpWindows();
  form.show();
  Pump(200);
  if (FirstPaintPending != 0) return 1;
  MusicOn = 0;
  PlayMusic(false, form.MediaPlayer1);

  for (int i = 0; i < 140; ++i) TitleScreenStep(1, form);
  Pump(50);
  bool ok = Save(&form, "title");

  LeaveTitleForMenu();
  for (int i = 0; i < 3; ++i) ShowMainMenu(1);
  Pump(300);
  ok = Save(&form, "menu") && ok;

  // The options dialog as the menu's button opens it: every tab, then the
  // speed dialog from its button.
  WhenShown(FormOptions, [&ok] {
    static const char* const tabs[6] = {"options-general", "options-cards", "options-decks",
                                        "options-game",    "options-fonts", "options-background"};
    for (int t = 0; t < 6; ++t) {
      FormOptions->PageControl1->setCurrentIndex(t);
      Pump(100);
      ok = Save(FormOptions, tabs[t]) && ok;
    }
    FormOptions->PageControl1->setCurrentIndex(0);
    WhenShown(FormSpeed, [&ok] {
      Pump(100);
      ok = Save(FormSpeed, "speed") && ok;
      FormSpeed->close();
    });
    FormOptions->Button3->click();
    FormOptions->Button1->click();
  });
  Button10Click();
  Pump(100);

  WhenShown(FormPassword, [&ok] {
    ok = Save(FormPassword, "login") && ok;
    FormPassword->Edit1->setText(QStringLiteral("Anna"));
    FormPassword->Edit2->setText(QStringLiteral("abc"));
    FormPassword->Edit3->setText(QStringLiteral("abc"));
    FormPassword->AcceptLogin();
  });
  // The player sees the dialog (it fills itself when painted), looks at
  // every tab and closes it.
  WhenShown(
      FormConv,
      [&ok] {
        const char* const tabs[3] = {"conventions-other", "conventions-raspasi", "conventions-whist"};
        for (int tab = 0; tab < 3; ++tab) {
          FormConv->PageControl1->setCurrentIndex(tab);
          Pump(50);
          ok = Save(FormConv, tabs[tab]) && ok;
        }
        FormConv->PageControl1->setCurrentIndex(0);
        FormConv->close();
      },
      [] { return !ConvFillForm; });
  NewPlayerClick();
  Pump(100);

  // "To Begin": the bidding; the player's turn opens the bidding dialog.
  AnswerBidding(ok, true);
  ActionButtonClick();
  if (!PlayToTheScore(form, ok)) {
    std::fprintf(stderr, "the deal did not reach its score\n");
    ok = false;
  }
  ok = Save(&form, "table-score") && ok;

  // The message panel and the chat line as a network game shows them: the
  // three players' lines in Latin and Cyrillic letters, and a mixed line
  // being typed.
  TWindowTablePort chat;
  chat.ShowChatLine(true, true);
  for (const auto& [player, line] : std::initializer_list<std::pair<Byte, const char*>>{
           {1, "sGood luck"}, {2, "sПривет Kurt"}, {3, "sДаДа"}, {2, "sЯ"}})
    chat.AddMessageLine(player, line);
  form.Edit1->setText(QStringLiteral("Ok, да!"));
  Pump(50);
  ok = Save(&form, "table-chat") && ok;

  ok = SaveFormScreenshots(OutFolder, Suffix) && ok;
  return ok ? 0 : 1;
}

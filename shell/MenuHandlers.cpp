#include "shell/MenuHandlers.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include "base/Scaling.h"
#include "base/SiteInfo.h"
#include "base/State.h"
#include "base/Words.h"
#include "platform/Forms.h"
#include "platform/QtText.h"
#include "platform/Turns.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "screens/FormPassword.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TablePanels.h"
#include "screens/TitleScreen.h"
#include "ui/CanvasRoutines.h"
#include "ui/CardDeck.h"
#include "ui/LinkMessage.h"
#include "ui/SongAndVoice.h"
#include "ui/ZorCardsButton.h"

namespace {

// The window's picture in its new size is prepared in this many turns.
constexpr int kPictureBands = 3;

// The player's clicks and keys on the window while its title ends: he still
// sees the title, which he has left already, and the menu's controls,
// though placed, are not there for him yet.
class TInputHold : public QObject {
 public:
  explicit TInputHold(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ContextMenu: {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == window_;
      }
      default:
        return false;
    }
  }

 private:
  QWidget* window_;
};

// Held while the title ends, until its menu stands whole.
QPointer<TInputHold> ending;

// In network play every player is first told that the host's conventions
// count, and a would-be host chooses them.
void NetworkConventionsPrelude() {
  if (NetGame == 0) return;
  ShowLinkMessage(Q(LangText(TxtServerSetsConventions)), QString(), QString());
  ConvFillForm = true;
  ConvSetDefaults = true;
  if (WindowOpeners.Conventions) WindowOpeners.Conventions();
}

void ShowLogin() {
  PlayOpenSound();
  if (FormPassword) FormPassword->exec();
}

}  // namespace

TScreenAreas CurrentScreenAreas() {
  if (ScreenAreasSource) return ScreenAreasSource();
  const QScreen* screen = Form1 && Form1->screen() ? Form1->screen() : QGuiApplication::primaryScreen();
  if (!screen) return {QRect(0, 0, 760, 540), QRect(0, 0, 760, 540)};
  return {screen->geometry(), screen->availableGeometry()};
}

void WindowSizeSteps(TSteps& steps, bool withMenu) {
  if (!Form1) return;
  steps.push_back([] {
    if (!Form1) return;
    TForm1& f = *Form1;
    const TScreenAreas screen = CurrentScreenAreas();
    const QSize whole = screen.Whole.size();
    if (!WindowSizeOffered(WindowSize, whole.width(), whole.height()))
      WindowSize = static_cast<Byte>(LargestWindowSizeOffered(whole.width(), whole.height()));
    if (WindowSize == 2) {
      // The window fills the work area; its client area is what the frame
      // leaves of it.
      const QSize frame = f.frameGeometry().size() - f.geometry().size();
      ApplyWindowSize(screen.Work.width() - frame.width(), screen.Work.height() - frame.height());
    } else {
      ApplyWindowSize(0, 0);
    }
    LoadBackground();
    f.update();
  });
  // Fitting every text of the windows to its new place is the longest part.
  FormFontSteps(steps);
  steps.push_back([withMenu] {
    if (!Form1) return;
    ApplyDialogFonts();
    if (withMenu) ShowMainMenu(0);
    ApplyCardSize();
    LoadCardDeck();  // falls back to the built-in faces and backs itself
    ApplyCardGap();
  });
}

void ChangeWindowSize() {
  TSteps steps;
  WindowSizeSteps(steps, true);
  RunSteps(steps);
}

void MusicGivesWayToRadio() {
  // A station without an address plays nothing: the music plays on.
  if (MusicOn == 0 || !IsWebAddress(Radio.URL)) return;
  MusicOn = 0;
  if (Form1) PlayMusic(false, Form1->MediaPlayer1);
  if (MusicBoxOffHook) MusicBoxOffHook();
}

bool TitleEnding() { return !ending.isNull(); }

void LeaveTitleScreen() {
  if (!Form1 || TitleMode == 0) return;
  TForm1& f = *Form1;
  SplashBitmap = QImage();
  f.Timer1->SetEnabled(false);
  TitleMode = 0;
  ending = new TInputHold(&f);
  // The window goes on showing the title until the menu stands whole: it is
  // painted once, at its new size, and no half-laid menu is seen.
  f.setUpdatesEnabled(false);
  TSteps steps;
  // The menu is laid out once, after the radio has started: laid out in the
  // size handler too, it would be laid out again at once with the same
  // result.
  if (SelectWindowSizeHook)
    SelectWindowSizeHook(steps);
  else
    WindowSizeSteps(steps, false);
  steps.push_back([] {
    TForm1& f = *Form1;
    f.MRadio->setEnabled(true);
    if (Radio.Enabled && StartRadioHook) {
      MusicGivesWayToRadio();
      StartRadioHook();
    }
    f.MChat->setEnabled(true);
  });
  MenuSteps(steps);
  steps.push_back([] {
    Form1->Timer1->SetEnabled(true);
    MenuMode = 1;
  });
  // What the first paint of the whole window would do besides painting, in
  // turns before it: the window's picture made in its new size, the
  // buttons' captions sized and their letters drawn once.
  for (int band = 0; band < kPictureBands; ++band)
    steps.push_back([band] { PrepareWindowPicture(Form1, band, kPictureBands); });
  steps.push_back([] {
    for (const TZorCardsButton* button : Form1->findChildren<TZorCardsButton*>(Qt::FindDirectChildrenOnly))
      if (button->isVisible()) button->PrepareCaption();
  });
  steps.push_back([] {
    TForm1& f = *Form1;
    f.setUpdatesEnabled(true);
    delete ending;
    emit f.MenuReady();
  });
  RunStepsInTurns(std::move(steps), &f);
}

void PrepareSlotLogin() {
  NetworkConventionsPrelude();
  if (!FormPassword) return;
  TFormPassword& p = *FormPassword;
  p.Edit2->clear();
  p.Edit3->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{p.Edit1, p.Edit3, p.Label1, p.Label3}) w->setEnabled(false);
}

void PlayerSlotClick(int slot) {
  if (slot < 1 || slot > 5 || !FormPassword) return;
  const AnsiText& line = ClubMenuLines[static_cast<size_t>(slot)];
  if (line.size() < 33 || line[32] == '#') return;
  LoginDone = 0;
  FormPassword->Edit1->setText(Q(AnsiToUtf8(line.substr(0, 20))));
  PrepareSlotLogin();
  PlayerSlot() = static_cast<Byte>(slot);
  ShowLogin();
  // As for a new player: the menu's timer stops before the first deal.
  if (LoginDone) StartSeries();
}

QString DefaultNewPlayerName() {
  const QString last = Q(LastPlayerName);
  const int most = NetGame != 0 ? NetNameMax : 20;
  const QString name = last.size() <= most ? last : Q(LangText(TxtDefaultName));
  return name.left(20).trimmed();
}

void NewPlayerClick() {
  if (!FormPassword) return;
  NetworkConventionsPrelude();
  PlayerSlot() = 6;
  LoginDone = 0;
  TFormPassword& p = *FormPassword;
  for (QWidget* w : std::initializer_list<QWidget*>{p.Edit1, p.Edit3, p.Label1, p.Label3}) w->setEnabled(true);
  p.Edit2->clear();
  p.Edit3->clear();
  p.Edit1->setText(DefaultNewPlayerName());
  ShowLogin();
  if (LoginDone) {
    // A new player starts with no all-pass deals behind him, whoever played
    // the series before.
    Conv().RaspStreak = 0;
    StartSeries();
  }
}

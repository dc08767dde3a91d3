/*
 * Connects the main window's buttons, pop-up items, pictures, timers and keys to their handlers,
 * and holds those handlers. ConnectWindowCommands must run once Form1 exists; most handlers return
 * early while it is null. The handlers share the global screen modes (TitleMode, MenuMode,
 * InfoMode, NetGame) and the game state, and commands that open other windows call a WindowOpeners
 * entry, doing nothing when it is empty. Closing the window and going back to the menu both remove
 * the unfinished series' player; only closing frees the pictures. The calendar timer asks for news
 * and chat through hooks whose answers come back to NewsArrived and ChatArrived.
 */
#include "shell/WindowCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

#include "files/HistoryFiles.h"
#include "files/PlayersFile.h"
#include "base/Rounding.h"
#include "base/Scaling.h"
#include "files/Settings.h"
#include "base/UiHooks.h"
#include "base/Words.h"
#include "platform/Forms.h"
#include "platform/QtText.h"
#include "rules/Conventions.h"
#include "rules/GameState.h"
#include "table/MainForm.h"
#include "shell/MainLoop.h"
#include "shell/MenuHandlers.h"
#include "screens/MenuScreen.h"
#include "table/OpenersAndHooks.h"
#include "table/TableDecor.h"
#include "table/TableMessages.h"
#include "ui/CanvasRoutines.h"
#include "ui/HelpKey.h"
#include "ui/Pictures.h"
#include "ui/ProgramCursors.h"
#include "ui/SongAndVoice.h"

namespace {

// An empty opener makes the command do nothing.
void Open(const std::function<void()>& opener) {
  if (opener) opener();
}

// With no opener installed there is no sound either.
void SoundAndOpen(const std::function<void()>& opener) {
  if (!opener) return;
  PlayOpenSound();
  opener();
}

// Removes the unfinished series' player from the players file in use: his
// line as read at the series' start names him, wherever he stands now.
void DeleteCurrentPlayer() { DeletePlayer(PlayersFileInUse(), PlayerSlot(), PlayerLine()); }

// Drops every card, suit, background and menu picture by assigning empty images; runs last when
// the window closes.
void FreePictures() {
  for (QImage& p : CardFaceBmp) p = QImage();
  for (QImage& p : CardFacePng) p = QImage();
  for (QImage& p : CardBackBmp) p = QImage();
  for (QImage& p : CardBackPng) p = QImage();
  for (QImage& p : SuitBmp) p = QImage();
  for (QImage& p : SuitPng) p = QImage();
  Background1 = 0;
  BackgroundJpeg = QImage();
  InfoCal = TInfoCal{};
  if (Form1) {
    Form1->MenuPng1 = QImage();
    Form1->MenuPng2 = QImage();
  }
}

// The key released on the title screen leaves it; F10 on the action button.
class TKeyWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Installed on the whole application, so it first keeps only widgets of the main window. It
  // returns false so the event goes on, except for F10 on Button7.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Form1) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != Form1) return false;
    // Auto-repeated releases are skipped, so a held key leaves the title screen once; the release
    // itself still reaches the widget.
    if (event->type() == QEvent::KeyRelease && TitleMode != 0 && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
      LeaveTitleScreen();
      return false;
    }
    if (event->type() == QEvent::KeyPress && watched == Form1->Button7) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_F10) {
        // 121 is the only value Button7KeyDown acts on; the press is consumed so F10 does nothing
        // else on the button.
        Button7KeyDown(121);
        return true;
      }
    }
    return false;
  }
};

// A click on a label (the animated indicators).
class TLabelClick : public QObject {
 public:
  TLabelClick(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

 protected:
  // Never consumes the release: the label still receives it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && onClick_) onClick_();
    return false;
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

bool TableShown() { return TitleMode == 0 && MenuMode == 0 && !TitleEnding(); }

// ---- Closing ----------------------------------------------------------------------------

void FormCloseQuery(bool& canClose) {
  // Taken before the question: away from the table canClose keeps the caller's value, and the
  // player is removed only if a table was shown here.
  const bool table = TableShown();
  if (table) {
    PlayOpenSound();
    canClose = AskYesNo(LangText(TxtLeaveGameQuestion) + " " + LangText(TxtDataWillBeLost));
  }
  // On No nothing is stopped, saved or freed.
  if (!canClose) return;
  if (Form1) {
    PlayMusic(false, Form1->MediaPlayer1);
    Form1->Timer2->stop();
    Form1->TimerCal->stop();
  }
  SaveOptions();
  if (table) DeleteCurrentPlayer();
  FreePictures();
}

void FormDestroy() {
  if (EndNetworkGameHook) EndNetworkGameHook();
  if (ShutdownAudioHook) ShutdownAudioHook();
}

void QuitClick() {
  PlayOpenSound();
  // Away from the table there is no question.
  if (TableShown() &&
      !AskYesNo(LangText(TxtLeaveToMainMenuQuestion) + "\n" + LangText(TxtDataWillBeLost)))
    return;
  // A computer card still being searched belongs to the deal left behind.
  CancelCardSearch();
  // The series is removed and the menu shown even when Form1 is null; only the steps below need
  // the window.
  DeleteCurrentPlayer();
  HideTableControls();
  ShowMainMenu(0);
  if (!Form1) return;
  TForm1& f = *Form1;
  f.Timer1->SetEnabled(true);
  // With MenuMode set and GameOn cleared, TableShown now reports false.
  MenuMode = 1;
  GameState().GameOn = false;
  if (CloseNetworkGameHook && NetGame != 0) CloseNetworkGameHook();
  if (MusicOn != 0) PlayMusic(true, f.MediaPlayer1);
  f.HelpTopic = 1;
  f.MConv->setEnabled(false);
  // Outside info mode the title is left as it is here.
  if (InfoMode != 0) f.setWindowTitle(Q(LangText(ProductTitle) + LangText(TxtInfoModeCaption)));
}

// ---- Seat panels, info mode ---------------------------------------------------------------

UText SeatTabHint(Byte seat, int x, int y) {
  const TGameState& g = GameState();
  Byte first = 0;
  if (NetGame == 0) {
    static constexpr Byte local[3] = {3, 1, 2};
    // The double modulo keeps the index in 0..2 even for a negative number: deal 4 gives 1, so
    // seat 1 has the first hand; deal -1 gives 2, seat 2.
    first = local[((g.DealNumber % 3) + 3) % 3];
  } else {
    // Rows: deal number mod 3 = 0, 1, 2; columns: host, first client, second client.
    static constexpr Byte net[3][3] = {{3, 2, 1}, {1, 3, 2}, {2, 1, 3}};
    // Any role outside 1..3 uses the host's column.
    const int role = NetRole() >= 1 && NetRole() <= 3 ? NetRole() - 1 : 0;
    first = net[((g.NetDealNumber % 3) + 3) % 3][role];
  }
  UText hint;
  // Hint areas in scaled pixels, bounds excluded: the row spans 18..44, the first-hand mark
  // 17..41, the role mark 113..137.
  const bool inRow = Scale(18) < y && y < Scale(44);
  if (seat == first && inRow && Scale(17) < x && x < Scale(41)) hint = LangText(TxtFirstHand);
  if (inRow && Scale(113) < x && x < Scale(137)) {
    // The whister test comes second, so it overrides the declarer hint; with a contract above 21
    // and TenChecked 1 no whister hint is given.
    if (g.Declarer == seat) hint = LangText(TxtDeclarer);
    const bool tenWithoutWhist = g.Contract > 21 && Conv().TenChecked == 1;
    if (seat >= 1 && seat <= 3 && g.WhistFlags[seat] != 0 && !tenWithoutWhist) hint = LangText(TxtWhister);
  }
  return hint;
}

void Button7KeyDown(int key) {
  if (key != 121 || NetGame != 0 || !Form1) return;
  // Toggles between 0 and 1; any other nonzero value becomes 0.
  InfoMode = InfoMode != 0 ? 0 : 1;
  const UText mode = InfoMode != 0 ? LangText(TxtInfoModeCaption) : "";
  Form1->setWindowTitle(Q(LangText(ProductTitle) + mode));
}

// ---- Timers -------------------------------------------------------------------------------

void NewsArrived(bool found) {
  // Away from the menu the indicators are not redrawn; the flag waits for the menu.
  NewsPending = found ? 1 : 0;
  if (MenuMode != 0 && ShowNewsChatSignalsHook) ShowNewsChatSignalsHook(NewsPending != 0, ChatPending != 0);
}

void ChatArrived(bool found) {
  ChatPending = found ? 1 : 0;
  if (MenuMode != 0 && ShowNewsChatSignalsHook) ShowNewsChatSignalsHook(NewsPending != 0, ChatPending != 0);
  // The sound plays on every positive answer, including repeated ones.
  if (ChatPending != 0) PlaySoundResource(QStringLiteral("WToMenK"), false, SoundOn);
  // Opens the chat automatically only during a game with AutoChat on and while no chat window is
  // open.
  if (GameState().GameOn && AutoChat != 0 && ChatPending != 0 &&
      !IsFormOpen(QStringLiteral("FormChat")))
    Open(WindowOpeners.Chat);
}

void TimerCalTimer() {
  if (!Form1) return;
  TForm1& f = *Form1;
  // A new day gets its pictures at the first tick on the menu, however late
  // that tick comes.
  if (MenuMode != 0 && CalendarToday() != CalendarShownDate) ShowCalendar();
  // Away from the menu the calendar pictures are hidden, but the next picture is still advanced
  // each tick.
  if (MenuMode == 0) {
    f.ImCalL->hide();
    f.ImCalR->hide();
  }
  ShowNextCalendarPicture();

  // The checks answer beside the window; what an answer changes is done
  // when it comes (NewsArrived, ChatArrived).
  if (NewsPending == 0 && MenuMode != 0 && NewsTicks >= 3) {
    if (CheckNewsHook)
      CheckNewsHook(&NewsArrived);
    else
      NewsArrived(false);
    NewsTicks = 0;
  }
  ++NewsTicks;
  // Chat is asked on every screen, every 90 ticks (reset to 0, then counted up to 90), and not
  // while a message is pending.
  if (ChatPending == 0 && ChatTicks >= 90) {
    if (CheckChatHook)
      CheckChatHook(&ChatArrived);
    else
      ChatArrived(false);
    ChatTicks = 0;
  }
  ++ChatTicks;
}

void Timer2Timer() {
  if (!Form1) return;
  TMediaPlayer& player = Form1->MediaPlayer1;
  // At the table an ended song is never restarted; on title or menu only when music is on and the
  // player is open and idle.
  if (MusicOn != 0 && player.IsOpen() && !player.Playing() && (TitleMode != 0 || MenuMode != 0))
    PlayMusic(true, player);
}

// ---- Menu screen buttons -----------------------------------------------------------------

void Button9Click() { SoundAndOpen(WindowOpeners.TopTen); }

void Button10Click() {
  // No opener: neither the sound nor the refresh below.
  if (!WindowOpeners.Options) return;
  PlayOpenSound();
  WindowOpeners.Options();
  if (!Form1) return;
  // The cursor the window shows now, which the own-cursor box may have
  // changed, is the one a wait gives back.
  GameState().SavedCursor = ScreenCursorNumber();
  // The statistics item stays enabled only outside network games and when CommandAvailable allows
  // it.
  Form1->Book->setEnabled(NetGame == 0 && CommandAvailable(Form1->Book));
}

void Button11Click() {
  if (Form1) Form1->close();
}

void BHistoryClick() {
  if (!WindowOpeners.History) return;
  // Set before the history window opens; left set even though the opener is checked again inside
  // SoundAndOpen.
  HistoryRefresh = true;
  HistoryKind = 1;
  SoundAndOpen(WindowOpeners.History);
}

void BModeClick() {
  PlayOpenSound();
  // Toggles between 1 and 2; any other value, such as 0, becomes 1.
  ClubListMode = ClubListMode == 1 ? 2 : 1;
  LoadMenuScores(ClubListMode, PlayersFileInUse());
}

// ---- Pop-up menu ----------------------------------------------------------------------------

void GenCountClick() {
  if (!WindowOpeners.GameInfo) return;
  const TGameState& g = GameState();
  // The row is formatted before the game-info window opens; the score is rounded half to even, so
  // 2.5 gives 2 and 3.5 gives 4.
  FormatStatRow(g.DealNumber, 100, g.ScoreBefore, static_cast<int32_t>(RoundHalfEven(g.Score[3])),
                PlayerRating(), Count);
  PlayOpenSound();
  WindowOpeners.GameInfo();
}

void ChangeNameClick() { ChangePlayerName(); }

void MConvClick() {
  ConvSetDefaults = false;
  ConvFillForm = true;
  if (WindowOpeners.Conventions) WindowOpeners.Conventions();
}

void MSpeedClick() { Open(WindowOpeners.CardSpeed); }
void MStatClick() { Open(WindowOpeners.Statistics); }

void HelpClick() {
  PlayOpenSound();
  ShowHelpContents();
}

void AboutClick() { SoundAndOpen(WindowOpeners.About); }
void MRadioClick() { Open(WindowOpeners.Radio); }
void MChatClick() { Open(WindowOpeners.Chat); }

// ---- Corner icons and indicators ------------------------------------------------------------

void ImageAdvL1Click() { SoundAndOpen(WindowOpeners.Adverts); }
void ImageAdvR1Click() { SoundAndOpen(WindowOpeners.Thanks); }
void ImageAdvL2Click() { Open(WindowOpeners.Download); }
void ImageAdvR2Click() { Open(WindowOpeners.WorldTopTen); }
void ImageAdvL3Click() { Open(WindowOpeners.StorePage); }
void ImageAdvR3Click() { Open(WindowOpeners.WorldStats); }
void ImCaptionClick() { Open(WindowOpeners.NextCaptionStyle); }
void RxGIFAnNewsClick() { Open(WindowOpeners.NewsPage); }
void RxGIFAnChatClick() { Open(WindowOpeners.Chat); }

void ImRadioMouseDown(Qt::MouseButton button) {
  if (WindowOpeners.RadioIcon) WindowOpeners.RadioIcon(button);
}

// ---- Captions and availability ----------------------------------------------------------------

void CaptionPopupMenu() {
  if (!Form1) return;
  TForm1& f = *Form1;
  // All ten pop-up items get their caption again on every call.
  const std::pair<QAction*, const TWordEntry*> items[] = {
      {f.GenCount, &TxtGeneralScore}, {f.Quit, &TxtExitToMenu}, {f.ChangeName, &TxtChangeName},
      {f.MConv, &TxtConvention},      {f.MSpeed, &TxtSpeed},    {f.Help, &TxtHelp},
      {f.About, &TxtAbout},           {f.Book, &TxtStatisticsTitle}, {f.MRadio, &TxtRadio},
      {f.MChat, &TxtChat}};
  for (const auto& [item, text] : items) item->setText(Q(LangText(*text)));
}

void ConnectWindowCommands() {
  if (!Form1) return;
  TForm1& f = *Form1;
  // The button is the connection's context, so the connection ends with the button.
  const auto click = [](TZorCardsButton* button, void (*handler)()) {
    QObject::connect(button, &QPushButton::clicked, button, [handler] { handler(); });
  };
  TZorCardsButton* slotButtons[] = {f.Button1, f.Button2, f.Button3, f.Button4, f.Button5};
  // Buttons 1 to 5 pass slot numbers 1 to 5.
  for (int i = 0; i < 5; ++i)
    QObject::connect(slotButtons[i], &QPushButton::clicked, slotButtons[i], [i] { PlayerSlotClick(i + 1); });
  click(f.Button6, &NewPlayerClick);
  click(f.Button9, &Button9Click);
  click(f.Button10, &Button10Click);
  click(f.Button11, &Button11Click);
  click(f.BHistory, &BHistoryClick);
  click(f.BMode, &BModeClick);

  const auto item = [](QAction* action, void (*handler)()) {
    QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
  };
  item(f.GenCount, &GenCountClick);
  item(f.Quit, &QuitClick);
  item(f.ChangeName, &ChangeNameClick);
  item(f.MConv, &MConvClick);
  item(f.MSpeed, &MSpeedClick);
  item(f.Help, &HelpClick);
  item(f.About, &AboutClick);
  item(f.Book, &MStatClick);
  item(f.MRadio, &MRadioClick);
  item(f.MChat, &MChatClick);
  // Captions and availability are refreshed each time the menu is about to open, so a changed
  // language or a missing opener shows at once.
  QObject::connect(f.PopupMenu1, &QMenu::aboutToShow, f.PopupMenu1, [] {
    CaptionPopupMenu();
    DisableMissingCommands();
  });

  f.Image1->OnClick = [] { LeaveTitleScreen(); };
  f.ImageAdvL1->OnClick = [] { ImageAdvL1Click(); };
  f.ImageAdvR1->OnClick = [] { ImageAdvR1Click(); };
  f.ImageAdvL2->OnClick = [] { ImageAdvL2Click(); };
  f.ImageAdvR2->OnClick = [] { ImageAdvR2Click(); };
  f.ImageAdvL3->OnClick = [] { ImageAdvL3Click(); };
  f.ImageAdvR3->OnClick = [] { ImageAdvR3Click(); };
  f.ImCaption->OnClick = [] { ImCaptionClick(); };
  f.ImRadio->OnMouseDown = [](Qt::MouseButton button, int, int) { ImRadioMouseDown(button); };
  // The icon's right button is its own (it opens the radio dialog): the
  // press does not go on to the window's pop-up menu.
  f.ImRadio->setContextMenuPolicy(Qt::PreventContextMenu);
  // The filter is parented to its label and is destroyed with it.
  f.RxGIFAnNews->installEventFilter(new TLabelClick(f.RxGIFAnNews, [] { RxGIFAnNewsClick(); }));
  f.RxGIFAnChat->installEventFilter(new TLabelClick(f.RxGIFAnChat, [] { RxGIFAnChatClick(); }));
  for (Byte seat = 1; seat <= 3; ++seat) {
    TImageControl* tab = f.TabImage(seat);
    tab->setMouseTracking(true);
    // Mouse tracking delivers moves with no button held, so the hint follows the mark under the
    // pointer.
    tab->OnMouseMove = [tab, seat](int x, int y) { tab->setToolTip(Q(SeatTabHint(seat, x, y))); };
  }

  QObject::connect(f.Timer2, &QTimer::timeout, &f, [] { Timer2Timer(); });
  QObject::connect(f.TimerCal, &QTimer::timeout, &f, [] { TimerCalTimer(); });
  // Parented to the window but filtering every object, so it sees key events before the widgets
  // do.
  qApp->installEventFilter(new TKeyWatcher(&f));

  // F1 opens the help at the topic of what the window shows now.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &f);
  // F1 answers only while the main window is active, not in other windows.
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, &f, [&f] { ShowHelpTopic(f.HelpTopic); });
  // Called once here so the items have captions before the menu first opens.
  CaptionPopupMenu();
}

// The main window: one window on which the title, the menu screen and the
// card table are drawn. It holds the controls as named members and paints
// what lies under them (the table background, the frozen table while a card
// flies, the menu pictures). The routines of the table (layout, hands,
// bubbles, panels, card flights) are free functions that draw into these
// controls through the one instance Form1.
//
// The controls of the title and menu screens are created here, empty and
// hidden, so that the table layout can hide them and the font settings can
// reach them; the screens that fill them are built on top of this class.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "platform/Turns.h"
#include "rules/Cards.h"
#include "ui/SongAndVoice.h"
#include "ui/ZorCardsButton.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // ---- The table ------------------------------------------------------------------
  TImageControl *ImageCards1, *ImageCards2, *ImageCards3, *ImageCards4;  // hands of seats 1..4
  TImageControl *ImageTab1, *ImageTab2, *ImageTab3, *ImageTab4;          // seat panels
  TImageControl *ImageSay1, *ImageSay2, *ImageSay3, *ImageSay4;          // speech bubbles
  TImageControl* ImageStol;    // the table: trick and talon cards, score sheet
  TImageControl* ImageKoloda;  // the deck: never filled in this game
  TImageControl* ImageKon;     // the deal panel
  TImageControl* ImageHelp;    // never filled in this game
  TImageControl* ImageMemo;    // the four-line message panel
  // The two table buttons: a click on one is one step, however often the
  // mouse goes down in it (a double or triple click).
  TZorCardsButton* Button7;    // the action button
  TZorCardsButton* Button8;    // the second button
  // The chat line of network play; the focus that comes back to it leaves
  // its text unselected, so no key replaces what was typed.
  QLineEdit* Edit1;
  QPushButton* BitBtn1;        // its send button
  // The main loop's timer: 20 ms, stopped until the start-up enables it
  // (ticks before the first paint would find nothing to do).
  TTimer* Timer1;

  // Seat 1..4 -> its hand image, seat panel, bubble; null for another seat.
  TImageControl* HandImage(int seat) const;
  TImageControl* TabImage(int seat) const;
  TImageControl* SayImage(int seat) const;
  // Button 7 or 8; null for another number.
  TZorCardsButton* TableButton(int number) const;

  // ---- The title and menu screens (created empty and hidden) ------------------------
  TImageControl* Image1;  // the whole-window title picture
  TZorCardsButton *Button1, *Button2, *Button3, *Button4, *Button5;  // player slots
  TZorCardsButton* Button6;                                         // new player
  TZorCardsButton *Button9, *Button10, *Button11, *BMode, *BHistory;
  QLabel *Panel1, *Panel2, *Panel3, *Panel4;  // club top three and the list heading
  TImageControl *ImCaption, *ImElite, *ImageSvLeft, *ImageSvRight, *ImCalL, *ImCalR;
  TImageControl *ImageAdvL1, *ImageAdvL2, *ImageAdvL3, *ImageAdvR1, *ImageAdvR2, *ImageAdvR3;
  TImageControl *ImRadio, *ImNews;
  // Animated pictures: a label that plays a QMovie when one is set.
  QLabel *RxGIFAn1, *RxGIFAn2, *RxGIFAnNews, *RxGIFAnChat;
  QImage MenuPng1, MenuPng2;  // the menu screen's two pictures

  // ---- Popup menu, music ------------------------------------------------------------
  // The popup menu and its items (captions and handlers come with the
  // window's commands); a running game enables Quit, GenCount, MConv and,
  // in local play, ChangeName.
  QMenu* PopupMenu1;
  QAction *GenCount, *Quit, *ChangeName, *MConv, *MSpeed, *Help, *About, *Book, *MRadio, *MChat;
  TMediaPlayer MediaPlayer1;  // the background music
  int HelpTopic = 0;          // the help file's topic of the window now
  QTimer* Timer2;             // restarts the song on the title and menu screens
  QTimer* TimerCal;           // turns the calendar pictures (started by ShowCalendar)

  // ---- The window -----------------------------------------------------------------
  // The window colour (ApplyTableColor); images fill with it where no
  // background picture lies.
  QColor Color{192, 192, 192};
  void SetColor(const QColor& color);

  // The client area to TableWidth by TableHeight.
  void ApplyClientSize();

  // The layer that shows a card in flight over every control; shown only
  // while a flight runs. Its picture is what the window shows meanwhile.
  TImageControl* FlyLayer;

  // The start-up: queued once from the first showing of the window, so it
  // runs with the window on the screen and outside any paint.
  std::function<void()> OnFirstShow;
  // Asked before the window closes; clearing canClose keeps it open.
  std::function<void(bool& canClose)> OnCloseQuery;
  // The window has closed for good.
  std::function<void()> OnDestroy;
  // The runtime installed on this window (its card search) is shut down as
  // the window goes.
  std::function<void()> OnShutDownRuntime;

  // ---- The window's own mouse ------------------------------------------------------
  // The main loop (Timer1Timer and the two table buttons, shell/MainLoop.h)
  // and the mouse on the hands and the table (table/TableMouse.h) are
  // connected to the controls from outside.
  // The window outside the hands and the table: a right click there opens
  // the popup menu.
  void FormMouseMove(int x, int y);
  // Whether a right click on the window opens PopupMenu1 (off over the
  // hands and the table, where the right button names cards).
  bool PopupAttached = true;

 signals:
  // The title's end has shown the whole menu (shell/MenuHandlers.h): its
  // timer runs, MenuMode is on, and the window paints it next.
  void MenuReady();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool firstShowQueued_ = false;
  TImageControl* NewImage();
  TZorCardsButton* NewButton();
  QLabel* NewLabel();
  // The constructor's steps.
  void MakeScreenControls();
  void MakeTableControls();
  void MakePopupMenu();
  void NameTableControls();
};

// The one main window, set by its constructor; null before.
inline TForm1* Form1 = nullptr;

// ---- Layout and fonts -----------------------------------------------------------------

// Hides every table control when the table is left; the main timer goes
// back to 20 ms.
void HideTableControls();

// The chat line's font: FontSmall at pixelHeight, in the family that has
// the letters of what is typed (the chat line follows every change of its
// text).
void SetChatLineFont(int pixelHeight);
// The chat line's font again for its text now.
void FitChatLineFamily(QLineEdit* edit);

// Every caption a deal gives the table's two buttons, in the language in
// force: the buttons' captions are sized so that each of them fits.
QStringList TableButtonCaptions();

// Fonts of the main window's buttons and panels from the font settings, then
// of every dialog that has registered its own font setter (FormFontHooks).
void ApplyFormFonts();
// The same as two steps (added to steps): the main window's, the dialogs'.
void FormFontSteps(TSteps& steps);

// The font setters of the dialogs that ApplyFormFonts reaches (about box,
// club top ten, options, login, end of game, history, wait, card speed):
// each dialog adds one when it is created. Each sets the fonts its rows of
// the font table give, through MakeFont and ScaleFontSize.
inline std::vector<std::function<void()>> FormFontHooks;

// The window colour from the table colour choice (green whenever no
// background picture is chosen).
void ApplyTableColor();
QColor TableColor(int background1, int background2);

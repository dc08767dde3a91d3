// The main window's remaining commands: closing the window (asked first
// during a game), the pop-up menu, the menu screen's buttons, the seat
// panels' hints, the info mode on F10, the song's loop on the title and menu
// screens, and the calendar timer with its news and chat polling.
//
// Commands that open a window of another part of the program go through
// WindowOpeners (OpenersAndHooks.h); while an opener is missing its button or
// menu item is disabled.
#pragma once

#include <QString>

#include "base/State.h"
#include "base/Text1251.h"
#include "screens/MissingCommands.h"

class QAction;

// A table is on the screen: neither the title nor the menu (nor the one
// giving way to the other).
bool TableShown();

// Closing the main window. During a game the player is asked first; canClose
// is his answer. When the window closes: the song stops, the settings are
// written, a series left unfinished is removed from the players file, and
// the pictures are freed.
void FormCloseQuery(bool& canClose);

// The window is gone: the audio library is freed.
void FormDestroy();

// The pop-up item "Exit to menu": asked first at the table; on Yes the
// player's unfinished series is removed and the menu comes back.
void QuitClick();

// The hint of seat's (1..3) panel at a point of it: "First Hand" on the
// first hand's mark, "Main player" or "Whister" on the role mark; empty
// elsewhere.
UText SeatTabHint(Byte seat, int x, int y);

// F10 on the action button outside network games: the info mode on or off.
void Button7KeyDown(int key);

// The calendar timer (every 10 seconds): on the menu the calendar is built
// again when the date differs from the one shown; the calendar pictures
// turn, and news and chat are looked for now and then.
void TimerCalTimer();

// The answers of the timer's news and chat checks, on the window thread:
// the indicators redrawn on the menu; a new chat message sounds and, during
// a game with the automatic chat on, opens the chat board unless it is open.
void NewsArrived(bool found);
void ChatArrived(bool found);

// The song's timer (every 55 ms): the song starts again on the title and
// menu screens when it has ended.
void Timer2Timer();

// The menu screen's buttons.
void Button9Click();   // club top ten
void Button10Click();  // options
void Button11Click();  // exit
void BHistoryClick();
void BModeClick();     // the list shows scores or ratings

// The pop-up menu's items.
void GenCountClick();
void ChangeNameClick();
void MConvClick();
void MSpeedClick();
void MStatClick();
void HelpClick();
void AboutClick();
void MRadioClick();
void MChatClick();

// The corner icons, the caption and the indicators of the menu screen.
void ImageAdvL1Click();
void ImageAdvR1Click();
void ImageAdvL2Click();
void ImageAdvR2Click();
void ImageAdvL3Click();
void ImageAdvR3Click();
void ImCaptionClick();
void RxGIFAnNewsClick();
void RxGIFAnChatClick();
void ImRadioMouseDown(Qt::MouseButton button);

// The pop-up menu's captions in the current language.
void CaptionPopupMenu();


// Connects the main window's controls to the handlers above.
void ConnectWindowCommands();

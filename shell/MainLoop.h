// The table at run time: what the start-up installs once the main window
// exists, how a series starts and ends, and the hooks through which the
// main loop and the end of a series reach the services that are built
// elsewhere (network sockets, the statistics server, the end-of-game and
// result-sending forms).
//
// The main loop's handlers are here: Timer1Timer, Button7Click and
// Button8Click; the mouse on the table is table/TableMouse.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "rules/Cards.h"

class TForm1;
class TWindowTablePort;

// ---- Installing the table ------------------------------------------------------------

// The main loop on the window: its timer's tick (Timer1Timer), its two
// table buttons (Button7Click, Button8Click) and the mouse on the hands and
// the table (ConnectTableMouse). The window's create handler calls it
// (FormCreate); a second call connects nothing twice.
void ConnectMainLoop(TForm1& form);

// One tick of the window's Timer1: the title and menu animations, then one
// step of the deal on the table (DealTimerTick). A card in flight holds the
// deal back.
void Timer1Timer(TForm1& form);
// The action button and the second button; the second one ends the series
// while it reads "Exit to menu" (EndSeries).
void Button7Click();
void Button8Click();

// Installs the window's table port (SetTablePort) and the worker thread on
// which the computer seats' cards are searched (CardSearchJob). The start-up
// calls it once, after Form1 exists; the main window's destructor undoes it.
void InstallTableRuntime();
// Cancels a search under way and uninstalls the port and the worker.
void ShutDownTableRuntime();

// The port installed by InstallTableRuntime (tests replace its pause).
TWindowTablePort& WindowTablePort();

// Stops a computer card search under way and waits for its thread: the
// table is being left (quit, end of the series) or the window closes.
void CancelCardSearch();

// ---- A series ----------------------------------------------------------------------------

// A new series at the table for the player the login has just set
// (PlayerSlot, PlayerName, PlayerPasswordCode; slot 6 a new player): the menu
// screen is left, the main timer stopped and the first deal dealt; it waits
// for "To Begin".
void StartSeries();

// The end of the series (the second button reading "Exit to menu"): the
// table hidden, the new rating, a history row, the statistics upload, the
// player's line stored in the players file, the sockets closed, after a
// hundredth deal the end-of-game and result-sending forms, the music, and
// back to the menu screen with the main timer running.
void EndSeries();

// ---- Hooks of the parts built elsewhere ------------------------------------------------
// Each is empty until its part installs it; an empty hook is skipped.

// The series' result to the statistics server: R1..R12 (place 0 unused);
// the result of the request is not used.
using TGameStatValues = std::array<int32_t, 13>;
inline std::function<void(const TGameStatValues& r)> OnSendGameStat;
// After a hundredth deal: the end-of-game form, then (local play) the form
// that sends WorldScore to the world top ten. Both modal.
inline std::function<void()> OnShowEndGameForm;
inline std::function<void()> OnShowServerWriteForm;

// The statistics values of a finished series (R1 deals of the series, R2 a
// finished hundred, R3 a gain, R4 a loss in a local game; R5 the series
// length on a network host).
TGameStatValues SeriesStatValues();

// The way from the title screen to the menu and from the menu to the table:
// a click or a key leaves the title; a player slot or the new-player button
// opens the login dialog, and a login that succeeds starts a new series.
// Also the window size in force, applied when the title is left, and the
// music giving way to the radio.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "platform/Turns.h"

// Leaves the title screen (a click on the title picture or a key released);
// nothing when the title is not shown. The window size in force is applied
// through the options dialog's window-size list (SelectWindowSizeHook) when
// there is one, else directly; then the radio starts and the menu is laid
// out. The work is done in steps, each in a turn of the event loop of its
// own (none holds the window longer than a frame); the window shows the
// title until the menu stands whole, and its MenuReady signal says when it
// does (the menu's timer running, MenuMode on).
void LeaveTitleScreen();

// Whether the title is ending: left, and its menu not yet ready.
bool TitleEnding();

// The radio takes over from the background music whenever it is switched
// on (the title left with the radio on, its icon, its dialog): music that is
// on is switched off and stopped, and the options dialog's music box
// unticked (MusicBoxOffHook). Music the player switches on later plays
// beside the radio. A station without a web address, which plays nothing,
// leaves the music as it is.
void MusicGivesWayToRadio();

// The screen the window sizes are judged by: its whole size (which sizes it
// offers) and its work area (what the full-screen window fills).
struct TScreenAreas {
  QRect Whole;
  QRect Work;
};
// The main window's screen, or the one a test puts in its place.
inline std::function<TScreenAreas()> ScreenAreasSource;
TScreenAreas CurrentScreenAreas();

// Applies WindowSize: the table size and scale factors, the background, the
// fonts, the menu laid out anew, the card size and the card pictures. A size
// the screen does not offer (settings from a larger screen) gives way to the
// largest size it offers.
void ChangeWindowSize();
// The same as steps (added to steps, to be run at once or in turns), the
// menu laid out only withMenu.
void WindowSizeSteps(TSteps& steps, bool withMenu);

// Player slot 1..5 of the menu: nothing for an empty slot; otherwise the
// login dialog for that player, and on success a new series.
void PlayerSlotClick(int slot);

// The new-player button: the login dialog for a new name, and on success a
// new series under the default conventions.
void NewPlayerClick();

// What a slot's login needs before the dialog: in network play the notice
// that the host's conventions count and the conventions dialog; then the
// password fields emptied and the name fields locked.
void PrepareSlotLogin();

// The name offered to a new player: the name last typed when it fits
// (20 characters, 6 in network play), else "Mr.X"; blanks trimmed.
QString DefaultNewPlayerName();

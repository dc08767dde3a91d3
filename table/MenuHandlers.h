// The way from the title screen to the menu and from the menu to the table:
// a click or a key leaves the title; a player slot or the new-player button
// opens the login dialog, and a login that succeeds starts a new series.
// Also the window size in force, applied when the title is left.
#pragma once

#include <QString>

// Leaves the title screen (a click on the title picture or a key released);
// nothing when the title is not shown.
void LeaveTitleScreen();

// Applies WindowSize: the table size and scale factors, the background, the
// fonts, the menu laid out anew, the card size and the card pictures. A size
// the screen cannot show falls back to the small window.
void ChangeWindowSize();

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

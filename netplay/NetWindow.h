// Network play at the window: the one network game of the program behind
// the login dialog's open hook and the close hook, its wait dialog, what
// the table shows when a peer leaves, and the chat line with its send
// button (which also takes the hand-reveal code).
#pragma once

#include <QHostAddress>
#include <QString>
#include <cstdint>

#include "base/Text1251.h"

class TNetGame;

// The program's network game (null until InstallNetworkGame).
inline TNetGame* NetSockets = nullptr;

// Makes the network game, installs it as the peers' transport and as
// OpenNetworkGameHook, CloseNetworkGameHook and EndNetworkGameHook, and adds
// the wait dialog and the chat line to the windows made at start.
void InstallNetworkGame();

// The number typed on the chat line's send button that turns the other two
// hands face up (and down again). A setting of its own: the settings file
// keeps its 31 lines.
inline int32_t HandRevealCode = 70359;

// Where the host listens: every address of this machine on the typed port
// (the players come from other machines). Tests listen on 127.0.0.1 on a
// free port instead.
inline QHostAddress NetListenAddress = QHostAddress(QHostAddress::Any);
inline bool NetListenOnFreePort = false;

// What the login dialog's open hook does: the host (address empty) listens
// on the port, a client connects; then the wait dialog is shown modally.
void OpenNetworkGame(const QString& address, int port);
void CloseNetworkGame();
// The program ends with its main window (EndNetworkGameHook): every
// connection closes at once, as a peer that leaves closes it, and is let go
// here, while the message loop still runs; the network game is deleted, so
// that nothing of it is left for the application's end, when there is no
// loop for its sockets and timers.
void EndNetworkGame();

// The chat line's text goes to the peers and into the own message panel.
void SendChatLine();
// A key typed on the focused send button: the hand-reveal code.
void ChatButtonKey(const QString& typed);
// The chat line and its send button disabled: the connection has ended.
void DisableChatLine();
// A deal broken off by a peer: the error box, then the menu.
void BreakOffToMenu();

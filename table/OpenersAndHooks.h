// The places where the main window reaches windows and services that other
// parts of the program provide: each installs its opener or check here when
// it is built. A command whose opener is not installed does nothing and its
// menu item or button stays disabled; a check that is not installed reports
// nothing new.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/Turns.h"

// Windows the main window opens modally (each plays its own opening sound
// where it has one; the main window plays "WOpenFo" before calling).
struct TWindowOpeners {
  std::function<void()> Conventions; // the conventions dialog (ConvFillForm, ConvSetDefaults set by the caller)
  std::function<void()> Options;     // the options dialog (menu button "Options")
  std::function<void()> TopTen;      // the club top ten (menu button "Top Ten")
  std::function<void()> History;     // the history window (menu button history)
  std::function<void()> GameInfo;    // the game-information form (popup "General score")
  std::function<void()> CardSpeed;   // the card-speed dialog (popup "Speed")
  std::function<void()> Statistics;  // the statistics dialog (popup "Statistics")
  std::function<void()> About;       // the about box (popup "About")
  std::function<void()> Radio;       // the radio dialog (popup "Radio")
  std::function<void()> Chat;        // the chat board (popup "Chat", chat indicator)
  std::function<void()> Adverts;     // left corner icon 1
  std::function<void()> Thanks;      // right corner icon 1
  std::function<void()> Download;    // left corner icon 2
  std::function<void()> WorldTopTen; // right corner icon 2
  std::function<void()> StorePage;   // left corner icon 3
  std::function<void()> WorldStats;  // right corner icon 3
  std::function<void()> NewsPage;    // the news indicator
  std::function<void()> NextCaptionStyle;  // a click on the menu's caption
  std::function<void(Qt::MouseButton button)> RadioIcon;  // the radio icon
};
inline TWindowOpeners WindowOpeners;

// The windows made at start after the login and bidding dialogs, in the
// program's order: each maker creates its window once and adds its font
// setter to FormFontHooks or DialogFontHooks, as the window's fonts follow
// the one or the other.
inline std::vector<std::function<void()>> StartUpWindowMakers;

// News and chat polling and the radio icon of the menu screen. A check asks
// its server beside the window and hands its answer (something new was
// found) to done on the window thread, at once when it has nothing to ask.
// A check asked again while the same one is still running starts no second
// request: that call's done is never called, the running check answers its
// own caller.
using TCheckDone = std::function<void(bool found)>;
inline std::function<void(TCheckDone done)> CheckNewsHook;
inline std::function<void(TCheckDone done)> CheckChatHook;
inline std::function<void(bool news, bool chat)> ShowNewsChatSignalsHook;
inline std::function<void()> DrawRadioButtonHook;

// The network game the login dialog opens: the host (address empty)
// listens on the port, a client connects to the address; each then shows
// the wait dialog until the game is formed (LoginDone) or cancelled. It
// returns at once when no network play is installed.
inline std::function<void(const QString& address, int port)> OpenNetworkGameHook;
// Closes the network game's sockets: the host its listening socket and
// client connections, a client its connection (a series ended or broken
// off, or the table left for the menu).
inline std::function<void()> CloseNetworkGameHook;
// The program ends with its main window: the network game closes every
// connection now (its peers hear of it at once), lets each go while the
// message loop still runs, and is gone.
inline std::function<void()> EndNetworkGameHook;

// The start report to the statistics server: gives whether the server
// confirmed it. Called off the window thread.
inline std::function<bool(int stat1, int stat2)> SendStartStatHook;

// The internet radio: starts the chosen station when the title screen is
// left with the radio switched on.
inline std::function<void()> StartRadioHook;
// Frees the audio library and saves the radio settings when the main window
// goes.
inline std::function<void()> ShutdownAudioHook;

// The options dialog filled from the settings at start (its music box
// guarded by MusicClickGuard), its cursors and the main window's set, its
// font boxes showing the large font; and the internet radio looked for.
inline std::function<void()> FillOptionsFormHook;
inline std::function<void()> DetectRadioHook;

// Leaving the title screen: the options dialog's window-size list selects
// the stored WindowSize (the largest size the screen offers when it lacks
// that one), and its change handler's steps, which apply it, are added to
// steps (the title's end lays the menu out itself, after them).
inline std::function<void(TSteps& steps)> SelectWindowSizeHook;

// The radio takes over from the music whenever it is switched on
// (MusicGivesWayToRadio): the options dialog's music box is unticked.
inline std::function<void()> MusicBoxOffHook;

// The passport dialog, opened from the options dialog and the online forms
// (world top ten, chat board, result sending): made for one showing, shown
// modally and freed when it closes. Until it is installed the options
// dialog's passport button stays disabled.
inline std::function<void()> PassportOpener;

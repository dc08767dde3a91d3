// Program start: the main window's creation values, the windows that live
// for the whole run (made in their fixed order), and the start-up that
// finishes once the window is on the screen: settings, title, the check of
// both players files (which can stop the program), background, statistics
// file, music, news, the start report and the settings written back.
#pragma once

#include <functional>

class TForm1;

// The main window's creation: file names and constants, the site page asked
// (never blocking the window), caption and size, every screen control
// hidden but the title picture, the pop-up items of a game disabled, the
// cursors, the menu pictures, the handlers connected.
void FormCreate(TForm1& form);

// The windows after the main window, in the order the program makes them:
// login, bidding, then the StartUpWindowMakers the program installed.
void CreateStartUpWindows();

// The start-up, once, after the window was first shown. False when a players
// file is missing or damaged: its message was shown, the window is closing
// and nothing more was done (the settings are not written).
bool FirstPaintStartUp();

// Message boxes, Yes/No questions and the closing of the main window for the
// code that has no window.
void InstallWindowHooks();

// Runs work on a thread beside the window (a web request, never touching
// the program's state) and then, on the window thread, what it gives back.
// The program ends these threads as it ends (EndBesideWindow).
void RunBesideWindow(std::function<std::function<void()>()> work);

// Waits (at most the web time-out a thread) for a start report or another
// request still on its way (RunBesideWindow); what each gives back still
// comes to the window's loop. Tests wait so before they start again.
void WaitForStartReport();

// The program's end, once its loop has ended: every request still on its
// way beside the window is cut (HttpEndAll) and its thread waited for,
// which takes no request's time-out; what they give back is dropped, and
// nothing more is run beside the window.
void EndBesideWindow();

// How many of the threads RunBesideWindow started still run: tests count
// them to see that no request was begun, and wait for them to end.
int BesideWindowThreadsRunning();

// The program once its application exists and its windows and services are
// installed: the main window, the windows made at start, the message loop.
int RunMainWindow();
// The same once the program folder (ExeDir) and its resources are known:
// what a copy of the program that a test runs in a folder of its own runs.
int RunWindowAndLoop();

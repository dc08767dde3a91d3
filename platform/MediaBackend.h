// Which of Qt Multimedia's backends plays the program's media players (the
// radio's streams), chosen before the first player is made.
//
// Qt 6.4 takes its GStreamer backend first on Linux. That backend dies in
// the player's constructor when GStreamer's base plugins are missing, and
// with them it gave up on a stream from a server that cannot seek, as a
// radio station cannot. The FFmpeg backend comes with Qt Multimedia itself and its
// libraries are Qt Multimedia's own dependencies: the program chooses it,
// and makes no player when it cannot be loaded.
//
// Loading it takes a few hundred milliseconds (its libraries are large):
// PrepareMediaBackend loads it on a thread of its own, so that the window
// never waits for it.
#pragma once

// Starts loading the FFmpeg backend's plugin on a thread of its own, once a
// run; returns at once.
void PrepareMediaBackend();
// Whether the load has ended, found or not (never waits).
bool MediaBackendKnown();
// True when the FFmpeg backend's plugin is found and loads; it is then the
// backend of every media player made afterwards. Waits for the load (and
// starts it when nobody did).
bool MediaBackendReady();

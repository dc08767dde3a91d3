// Which of Qt Multimedia's backends plays the program's media players (the
// radio's streams), chosen before the first player is made.
//
// Qt 6.4 takes its GStreamer backend first on Linux. That backend dies in
// the player's constructor when GStreamer's base plugins are missing, and
// with them it gave up on a stream from a server that cannot seek, as a
// radio station cannot. The FFmpeg backend comes with Qt Multimedia itself and its
// libraries are Qt Multimedia's own dependencies: the program chooses it,
// and makes no player when it cannot be loaded.
#pragma once

// True when the FFmpeg backend's plugin is found and loads; it is then the
// backend of every media player made afterwards. Asked once a run.
bool MediaBackendReady();

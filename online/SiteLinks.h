// The two corner icons that lead to the maker's site: the advertised file
// downloaded to where the player chooses, and the store page opened in the
// browser. Both addresses come from the site page; only web addresses are
// used. A downloaded file is only saved, never run.
#pragma once

#include <QString>
#include <functional>

#include "base/Text1251.h"

// The file name offered for a download address: the last part of its path,
// with every character that could name a folder or trouble a file system,
// and every control of the writing direction, made "_", and no leading dot;
// "download" when nothing is left. A name longer than a file system takes
// (255 bytes) is shortened before its extension.
QString DownloadFileName(const UText& link);

// The extension of a file name (after its last "."), empty when it has none.
QString DownloadExtension(const QString& fileName);

// Asks where to save: the offered name, its one filter ("<ext> (*.<ext>)",
// empty for none) and the starting folder; gives the chosen path or an empty
// text when the player cancels. Tests replace it; empty: the save dialog.
inline std::function<QString(const QString& fileName, const QString& filter, const QString& folder)>
    AskSaveFilePath;

// The left corner icon 2: "WOpenFo"; the player chooses where to save the
// file at DownloadLink; the file is fetched while the window goes on
// (THttpDownload: redirects to web addresses, up to HttpMaxDownloadBytes,
// failing only when nothing arrives for the time-out), written piece by
// piece to a temporary file beside the chosen one, and put in its place
// whole ("WToMenK") or not at all ("WWrongs" and the Attention box: the
// file's name and that it is unavailable for download, or the disk-writing
// error and the chosen path), never runnable. A bar at the bottom of the
// main window ("DownloadProgress") shows how far it has come. Each download
// first removes the temporaries that killed downloads left in the chosen
// folder and in the program folder. Nothing when the link is no web address
// or a download is on its way.
void DownloadAdvertised();

// A download is on its way.
bool DownloadRunning();

// The left corner icon 3: "WOpenFo", then StoreLink opened in the browser
// when it is a web address.
void OpenAdvertisedPage();

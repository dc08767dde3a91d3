// Pictures of the score and record windows (statistics, game information,
// end of game, club top ten and history, filled with a small made-up history
// of play), the passport dialog, the advert banners, the radio dialog, the
// about box, the thanks form, the chat board, the world statistics, the wait
// dialog, and the world top ten and the result sending form with made-up
// answers of the server, in the program's language.
#pragma once

#include <QString>

// Writes <window><suffix>.png into folder; false when one could not be
// written. The program must be running (main window and start-up windows
// made) in a folder of its own, which this fills with its sample files.
bool SaveFormScreenshots(const QString& folder, const QString& suffix);

// The program's own mouse cursors from its resources ("CURARROW", "CURHAND",
// "CURWAIT", "CUREDIT"): each is one PNG with its frames side by side, its hot
// spot and frame time in the PNG's text keys. An animated cursor is played by
// showing its frames in turn, DelayMs apart.
#pragma once

#include <QCursor>
#include <QString>
#include <optional>
#include <vector>

struct TCursorFrames {
  std::vector<QCursor> Frames;  // one for a still cursor
  int DelayMs = 0;              // 0 for a still cursor
};

// The cursor of that name among the program's resources; nothing when it is
// missing or unreadable.
std::optional<TCursorFrames> LoadCursorResource(const QString& name);

// A stored file that could not be saved, or that was set aside as damaged,
// is said where the player sees it. A failed save is said once: a player who keeps changing what goes to a read-only folder (or a
// full disk) is not shown a box at every change. A later save that works
// lets the next failure be said again.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "base/FileIO.h"

// The files whose failed save was said and that have not been saved since.
inline std::set<std::string> UnsavedFilesSaid;

// Says the failed save of the file at path, unless it was said already;
// returns saved. The words are those of every writer's failure with the
// path, or the writer's own.
bool TellUnsaved(const std::string& path, bool saved);
bool TellUnsaved(const std::string& path, bool saved, const std::string& words);

// Says that the damaged file at path was set aside ("The incorrect file" and
// its path): what it held is kept beside it, and its values were not all
// taken.
void TellSetAside(const std::string& path);
// Sets the damaged file at path aside, while the path still stands for the
// file read (held in file) and it holds the bytes judged (SetFileAsideIfUnchanged;
// judged empty: it could not be read), and says so; false, and nothing
// said, when nothing was set aside (no file, no regular file, a file
// another copy saved since it was read, or one set aside already).
bool SetAsideAndTell(const std::string& path, const std::optional<std::string>& judged, const THeldFile& file);

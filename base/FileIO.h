// Whole-file reading and crash-safe writing of the program's data files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes a new file beside the target, flushes it to disk and renames it over
// the target, so a crash mid-write leaves the old file whole. False when any
// step fails; the target is then unchanged and no temporary file is left.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Lines of a text file ending in CR LF or in LF alike; a last line without an
// ending counts, an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Lines joined with CR LF after each, as the program writes its text files.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

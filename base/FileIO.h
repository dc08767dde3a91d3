// Whole-file reading and crash-safe writing of the program's data files.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes a new file beside the target, flushes it to disk and renames it over
// the target, so a crash mid-write leaves the old file whole. False when any
// step fails; the target is then unchanged and no temporary file is left.
// The new file keeps the old one's permissions; a symbolic link is followed,
// so the link stays and its target is replaced.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// The steps of WriteFileAtomic, in their order.
enum class TWriteStep { Create, Write, Flush, Close, Rename };

// Asked before every step of WriteFileAtomic with the path as the caller gave
// it; true makes that step fail as a full disk or a crash would. Tests use it
// to count replacements and to break one at any step; empty otherwise.
inline std::function<bool(const std::string& path, TWriteStep step)> WriteFaultHook;

// Moves a damaged file out of the way before a fresh one is written in its
// place, so what it held is never overwritten: to path + ".bad", or ".bad2",
// ".bad3", ... when that name is taken. A symbolic link is followed: its
// target is moved and the link stays for the new file. False when the file
// could not be moved.
bool SetFileAside(const std::string& path);

// Lines of a text file ending in CR LF or in LF alike; a last line without an
// ending counts, an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Lines joined with CR LF after each, as the program writes its text files.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// TFileReplacer
// A file written piece by piece and put in place whole: the pieces go to a
// fresh temporary file beside the target, which replaces the target only
// when committed, so the target is either the old file or the whole new one.
class TFileReplacer {
 public:
  explicit TFileReplacer(const std::string& target);  // fresh unique temporary beside target
  TFileReplacer(const TFileReplacer&) = delete;
  TFileReplacer& operator=(const TFileReplacer&) = delete;
  bool Ok() const;                                    // the temporary could be made
  bool Write(const char* data, std::size_t size);     // false on a write error
  bool Commit();                                      // flush, then replace target atomically
  void Abort();                                       // remove the temporary
  ~TFileReplacer();                                   // Abort() unless committed

 private:
  std::string target_, temp_;
  int fd_ = -1;
  bool failed_ = false;
};

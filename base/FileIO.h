// Whole-file reading and crash-safe writing of the program's data files.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a file, or nothing when it cannot be read. Only a regular
// file (or a link to one) is read: a folder, a FIFO, a device or a socket
// in its place is nothing, at once, never waited for.
std::optional<std::string> ReadFileBytes(const std::string& path);

// The file a path stood for when it was read, held open while the object
// lives: meanwhile no other file can be taken for it, neither one with the
// same bytes put in its place nor one given its number after it is gone.
class THeldFile {
 public:
  THeldFile() = default;
  ~THeldFile();
  THeldFile(THeldFile&& other) noexcept;
  THeldFile& operator=(THeldFile&& other) noexcept;
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;

 private:
  friend std::optional<std::string> ReadFileBytes(const std::string& path, THeldFile& file);
  friend bool SetFileAsideIfUnchanged(const std::string& path, const std::optional<std::string>& judged,
                                      const THeldFile& file);
  int fd_ = -1;  // open for reading, or only for where it is (O_PATH) when it could not be read
};

// ReadFileBytes that also holds the file it read open in file (or, when it
// could not read it, the regular file that stood at path; nothing held
// where there was none).
std::optional<std::string> ReadFileBytes(const std::string& path, THeldFile& file);

// Whether something other than a regular file (a folder, a FIFO, a device,
// a socket) stands at path, links followed: a writer leaves it alone.
bool IsOtherThanFile(const std::string& path);

// Writes a new file beside the target, flushes it to disk and renames it over
// the target, so a crash mid-write leaves the old file whole. False when any
// step fails; the target is then unchanged and no temporary file is left.
// The new file keeps the old one's permissions (never a run permission); a
// symbolic link is followed, so the link stays and its target is replaced.
// Each write has a temporary of its own, so two copies of the program saving
// one file at once leave exactly one of their versions, whole. Anything
// but a regular file in the target's place (a folder, a FIFO, a device, a
// socket) is never replaced: the write fails and leaves it alone.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// The steps of WriteFileAtomic, in their order.
enum class TWriteStep { Create, Write, Flush, Close, Rename };

// Asked before every step of WriteFileAtomic (and of TFileReplacer: Write
// before each piece) with the path as the caller gave it; true makes that
// step fail as a full disk or a crash would. Tests use it to count
// replacements and to break one at any step; empty otherwise.
inline std::function<bool(const std::string& path, TWriteStep step)> WriteFaultHook;

// The machinery of WriteFileAtomic for a file too large to hold in memory:
// the bytes are streamed to a fresh temporary beside the target (target +
// "." + a unique tag + ".new~", made with exclusive create; of a name too
// long for that, as much as fits the file system's limit) and the target
// is replaced by it in one rename. Making one first removes the temporaries
// of the same target that their writer left behind (killed mid-way): a
// writer holds an advisory lock on its temporary until the rename, so a live
// one is never taken.
class TFileReplacer {
 public:
  explicit TFileReplacer(const std::string& target);  // fresh unique temporary beside target
  bool Ok() const;                                     // the temporary could be made
  bool Write(const char* data, std::size_t size);     // false on a write error
  bool Flush();                                        // the whole temporary on the disk, closed
  bool Commit();                                       // Flush, then replace target atomically
  void Abort();                                        // remove the temporary
  ~TFileReplacer();                                    // Abort() unless committed

  TFileReplacer(const TFileReplacer&) = delete;
  TFileReplacer& operator=(const TFileReplacer&) = delete;

 private:
  bool Fails(TWriteStep step) const;
  std::string path_;    // as the caller gave it (for WriteFaultHook)
  std::string target_;  // the file replaced: links followed
  std::string temp_;
  int fd_ = -1;         // the temporary, open for writing
  int lockFd_ = -1;     // holds the temporary's lock until the rename
  bool failed_ = false;
  bool flushed_ = false;
  bool done_ = false;   // committed or aborted
};

// Moves a damaged file out of the way before a fresh one is written in its
// place, so what it held is never overwritten: to path + ".bad", or ".bad2",
// ... ".bad999" when that name is taken; when every name is taken, over the
// copy that has been aside longest (by the time its move stamped on it), so
// the newest damage is always kept. A name taken meanwhile is never
// replaced: the file takes the next one. A symbolic link is followed: its
// target is moved and the link stays for the new file. False when the file
// could not be moved, and for anything but a regular file, which stays where
// it is. For a caller that holds the folder's update lock, as every other
// writer of the file does.
bool SetFileAside(const std::string& path);

// SetFileAside for a file judged damaged by a reader that holds no lock
// while it reads (judged: the bytes it read, nothing when it could not read
// them; file: the file it read, held). The file goes aside only while the
// path still stands for that very file, holding those bytes (or still
// unreadable): another copy's save that came meanwhile stays where it is,
// and so does another file with the same bytes. It never moves or replaces
// anything: the bytes judged go aside as a copy of their own, a new file
// made whole under a temporary name (written, flushed to the disk) before
// it takes a free aside name, never one that exists (renamed without
// replacing, or, where the file system cannot, linked). So nothing written
// to the file afterwards, in place or by a rename onto its name, changes
// what is aside; and a copy stopped or killed at any step leaves no copy
// cut short (a killed one's temporary goes with the next save of the file).
// The copy carries the handle of the file it was copied from (an extended
// attribute): read again before the next save replaces it, the file is
// found aside already, by the copy made of it with those bytes, never by
// another file's copy of the same bytes, and is not set aside twice, also
// when another copy of the program set it aside while this one was stopped
// before naming its own. Where the file system keeps no such mark, a second
// reading sets it aside again (nothing is lost). A file that cannot be read
// cannot be copied: it gets a second name aside instead, the one way to keep
// it from the save that replaces it. Done under the folder's update lock,
// as before, for older copies; a copy that holds the lock too long does not
// keep it from going on. True when the file was set aside now; false when
// nothing was: the file changed, was aside already, or could not be set
// aside.
bool SetFileAsideIfUnchanged(const std::string& path, const std::optional<std::string>& judged,
                             const THeldFile& file);

// The steps of the set-asides, in their order: the folder's lock asked for
// (Lock), the file looked at again under it (Check), the copy's temporary
// made (Copy) and filled (Fill), the copy named by a rename that replaces
// nothing (Name), a link under an aside name (Link: of the copy where that
// rename is refused, of the file held where it cannot be read), the plain
// set-aside's move (Move), and the end before the lock is let go (Done).
enum class TAsideStep { Lock, Check, Copy, Fill, Name, Link, Move, Done };

// Asked before each step with the path as the caller gave it; true makes a
// step of the file system fail: Copy, Fill and Move as a full or read-only
// folder would, Name as on a file system that cannot rename without
// replacing (the copy is then linked), Link as on one without hard links.
// Tests use it to stop a copy at any step and to break one; empty otherwise.
inline std::function<bool(const std::string& path, TAsideStep step)> SetAsideHook;

// WriteFileAtomic whose last step, the rename that puts the file in place,
// is made under the folder's update lock: for a file a reader may set aside
// (SetFileAsideIfUnchanged). A copy that holds the lock too long does not
// keep the save out: it is made without the lock then.
bool WriteFileAtomicLocked(const std::string& path, std::string_view bytes);

// Removes the temporaries of every file in folder whose writer is gone (a
// save or download killed mid-way); a live writer's stay.
void RemoveStaleTemporariesIn(const std::string& folder);

// How long an update waits for another copy's lock on the same folder before
// it gives up (milliseconds); tests shorten it.
inline constexpr int UpdateLockDefaultWaitMs = 5000;
inline int UpdateLockWaitMs = UpdateLockDefaultWaitMs;

// Serializes the read-change-write of a stored file between copies of the
// program sharing its folder: an advisory lock on the folder of the file the
// path stands for, held for the object's life. While another copy holds it
// the constructor waits, at most UpdateLockWaitMs: a copy that hangs with the
// lock (stopped, or on a slow share) never freezes this one. After that
// TimedOut() is true and the update must not be made, as it could undo the
// other copy's. Where the lock cannot be had at all (a folder that cannot be
// opened or locked) the update goes on unlocked, as a single copy would. Not
// nested: one update holds one lock at a time.
class TUpdateLock {
 public:
  explicit TUpdateLock(const std::string& path);
  ~TUpdateLock();
  TUpdateLock(const TUpdateLock&) = delete;
  TUpdateLock& operator=(const TUpdateLock&) = delete;

  // Another copy held the lock for the whole wait.
  bool TimedOut() const { return timedOut_; }

 private:
  int fd_ = -1;
  bool timedOut_ = false;
};

// Lines of a text file ending in CR LF or in LF alike; a last line without an
// ending counts, an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Lines joined with CR LF after each, as the program writes its text files.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

#include "base/FileIO.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The file a path stands for: symbolic links followed to their end, a
// relative target counted from its link's folder. Nothing for a loop of
// links or one that cannot be read.
std::optional<std::string> FollowLinks(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    fs::path target = fs::read_symlink(p, ec);
    if (ec) return std::nullopt;
    if (target.is_relative()) target = fs::path(p).parent_path() / target;
    p = target.string();
  }
  return std::nullopt;
}

constexpr int MaxAsideCopies = 999;
constexpr std::string_view TempEnding = ".new~";
constexpr std::size_t TempTagLength = 8;

// What makes a temporary's name unique: the process, a count and bits of the
// system's entropy (never the game's generator, so deals stay reproducible).
std::string TempTag() {
  static std::atomic<uint64_t> count{0};
  static const uint64_t seed = [] {
    uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      s ^= (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    } catch (...) {
    }
    return s;
  }();
  uint64_t x = seed ^ (static_cast<uint64_t>(::getpid()) << 40) ^ (++count * 0x9E3779B97F4A7C15ull);
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string tag;
  for (std::size_t i = 0; i < TempTagLength; ++i, x >>= 5) tag += digits[x & 31];
  return tag;
}

// The part of a target's name its temporaries begin with: the whole name,
// or as much of it as leaves room for the tag and the ending within the
// file system's limit on a name, cut where no character is split.
std::string_view TempStem(std::string_view base) {
  constexpr std::size_t room = NAME_MAX - 1 - TempTagLength - TempEnding.size();
  if (base.size() <= room) return base;
  std::size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
  return base.substr(0, cut);
}

bool IsTempTag(std::string_view tag) {
  if (tag.size() != TempTagLength) return false;
  for (const char c : tag)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'z')) return false;
  return true;
}

// A name our writers give the temporaries of some file: stem + "." + tag +
// ".new~".
bool IsTemporaryName(std::string_view name) {
  if (!name.ends_with(TempEnding) || name.size() < 1 + TempTagLength + TempEnding.size() + 1) return false;
  const std::string_view rest = name.substr(0, name.size() - TempEnding.size());
  return rest[rest.size() - TempTagLength - 1] == '.' && IsTempTag(rest.substr(rest.size() - TempTagLength));
}

// A name our writers give the temporaries of the file called base: its stem
// + "." + tag + ".new~", or the single base + ".new~" of earlier versions.
bool IsTemporaryOf(std::string_view name, std::string_view base) {
  if (name.size() == base.size() + TempEnding.size() && name.starts_with(base) && name.ends_with(TempEnding))
    return true;
  const std::string_view stem = TempStem(base);
  return name.size() == stem.size() + 1 + TempTagLength + TempEnding.size() && name.starts_with(stem) &&
         IsTemporaryName(name);
}

// Whether the open file fd is the one the path names now.
bool SameFile(int fd, const std::string& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary at path when its writer is gone: a live writer
// holds its temporary's lock until it renames it, a killed one let go.
void RemoveIfStale(const std::string& temp) {
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && SameFile(fd, temp))
    ::unlink(temp.c_str());
  ::close(fd);
}

// Removes the temporaries in folder whose writer is gone, of the file
// called base, or of any file when base is empty.
void RemoveStaleIn(const fs::path& folder, const std::string& base) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (base.empty() ? IsTemporaryName(name) : IsTemporaryOf(name, base)) RemoveIfStale(it->path().string());
  }
}

void RemoveStaleTemporaries(const std::string& target) {
  const fs::path t(target);
  RemoveStaleIn(t.has_parent_path() ? t.parent_path() : fs::path("."), t.filename().string());
}

}  // namespace

bool IsOtherThanFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  // A FIFO, a device or a socket in a file's place would block the read
  // (or the open) for good, holding whatever lock the reader holds: it is
  // refused unopened, and, as it may be put there between the look and the
  // open, the open never waits and what was opened is looked at again.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    char buf[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        bytes.append(buf, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  TFileReplacer file(path);
  return file.Ok() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

TFileReplacer::TFileReplacer(const std::string& target) : path_(target) {
  // Renaming onto a link would put a plain file in its place: the new file
  // goes beside the link's target and replaces that.
  const auto followed = FollowLinks(target);
  failed_ = !followed || Fails(TWriteStep::Create);
  if (failed_) return;
  target_ = *followed;
  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  // A folder, a FIFO, a device or a socket in the file's place is not ours
  // to replace: it is left alone, and the write fails.
  failed_ = replacing && !S_ISREG(old.st_mode);
  if (failed_) return;
  RemoveStaleTemporaries(target_);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    const fs::path t(target_);
    const std::string stem(TempStem(t.filename().string()));
    const std::string temp = (t.parent_path() / stem).string() + "." + TempTag() + std::string(TempEnding);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Between the create and the lock a cleaner may have taken the file for
    // a dead writer's and removed it, or hold it still (never waited for: a
    // cleaner may be a copy stopped with it): then start again under a new
    // name.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (locked && SameFile(fd, temp)) {
      fd_ = fd;
      temp_ = temp;
    } else {
      if (!locked && SameFile(fd, temp)) ::unlink(temp.c_str());
      ::close(fd);
    }
  }
  // The lock goes with a second descriptor that stays open until the rename.
  if (fd_ >= 0) lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  // A file the user made private (or read-only) stays so after the update;
  // no stored file is ever a program.
  failed_ = fd_ < 0 || lockFd_ < 0 || (replacing && ::fchmod(fd_, old.st_mode & 0666) != 0);
  if (failed_) Abort();
}

TFileReplacer::~TFileReplacer() { Abort(); }

bool TFileReplacer::Fails(TWriteStep step) const { return WriteFaultHook && WriteFaultHook(path_, step); }

bool TFileReplacer::Ok() const { return !failed_ && !done_ && fd_ >= 0; }

bool TFileReplacer::Write(const char* data, std::size_t size) {
  if (!Ok()) return false;
  failed_ = Fails(TWriteStep::Write);
  std::size_t done = 0;
  while (!failed_ && done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n >= 0) done += static_cast<std::size_t>(n);
    else failed_ = errno != EINTR;
  }
  return !failed_;
}

bool TFileReplacer::Flush() {
  if (flushed_) return !failed_ && !done_;
  bool ok = Ok() && !Fails(TWriteStep::Flush) && ::fsync(fd_) == 0;
  if (fd_ >= 0) {
    ok = ok && !Fails(TWriteStep::Close);
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
  }
  flushed_ = true;
  if (!ok) {
    failed_ = true;
    Abort();
  }
  return ok;
}

bool TFileReplacer::Commit() {
  bool ok = Flush();
  ok = ok && !Fails(TWriteStep::Rename) && std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    failed_ = true;
    Abort();
    return false;
  }
  ::close(lockFd_);
  lockFd_ = -1;
  done_ = true;
  return true;
}

void TFileReplacer::Abort() {
  if (done_) return;
  done_ = true;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Removed while still locked, so no cleaner can take the name meanwhile.
  if (!temp_.empty()) ::unlink(temp_.c_str());
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void RemoveStaleTemporariesIn(const std::string& folder) { RemoveStaleIn(fs::path(folder), std::string()); }

bool SetFileAside(const std::string& path) {
  const auto target = FollowLinks(path);
  if (!target) return false;
  std::error_code ec;
  // Only a file is damaged: anything else in its place is left alone.
  if (!fs::is_regular_file(fs::symlink_status(*target, ec))) return false;
  // Every name taken: the copy that has been aside longest gives way, so
  // the newest damage is kept and the writer can go on. The rename that set
  // a copy aside stamped its change time; its modification time is still
  // the damaged file's own, which says nothing of when it went aside.
  // Copies set aside within one tick of the clock go in their numbers' order.
  std::string oldest;
  struct timespec oldestTime {};
  for (int k = 1; k <= MaxAsideCopies; ++k) {
    const std::string aside = *target + ".bad" + (k == 1 ? "" : std::to_string(k));
    struct stat st {};
    if (::lstat(aside.c_str(), &st) != 0) {
      fs::rename(*target, aside, ec);
      return !ec;
    }
    const bool older = st.st_ctim.tv_sec < oldestTime.tv_sec ||
                       (st.st_ctim.tv_sec == oldestTime.tv_sec && st.st_ctim.tv_nsec < oldestTime.tv_nsec);
    if (oldest.empty() || older) {
      oldest = aside;
      oldestTime = st.st_ctim;
    }
  }
  if (fs::is_directory(fs::symlink_status(oldest, ec))) return false;
  fs::rename(*target, oldest, ec);
  return !ec;
}

namespace {

// A blocking wait for a folder's lock, on a thread of its own so that the
// caller can stop waiting. Whoever is left with the descriptor closes it:
// the caller when the lock came in time, the thread when it came too late
// (letting it go at once) or not at all.
struct TLockWait {
  std::mutex Mutex;
  std::condition_variable Ended;
  int Fd = -1;
  bool Got = false, Failed = false, Abandoned = false;
};

void WaitForLock(const std::shared_ptr<TLockWait>& wait) {
  int rc = 0;
  while ((rc = ::flock(wait->Fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  const std::lock_guard<std::mutex> hold(wait->Mutex);
  if (rc == 0 && !wait->Abandoned) {
    wait->Got = true;
  } else {
    wait->Failed = rc != 0;
    ::close(wait->Fd);
  }
  wait->Ended.notify_all();
}

}  // namespace

TUpdateLock::TUpdateLock(const std::string& path) {
  const fs::path file(FollowLinks(path).value_or(path));
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    fd_ = fd;
    return;
  }
  if (errno != EWOULDBLOCK) {
    ::close(fd);
    return;
  }
  // Another copy holds it. It may be stopped, or on a slow share: the
  // caller waits a while, never for good.
  auto wait = std::make_shared<TLockWait>();
  wait->Fd = fd;
  try {
    std::thread([wait] { WaitForLock(wait); }).detach();
  } catch (...) {
    ::close(fd);
    timedOut_ = true;
    return;
  }
  std::unique_lock<std::mutex> hold(wait->Mutex);
  wait->Ended.wait_for(hold, std::chrono::milliseconds(std::max(0, UpdateLockWaitMs)),
                       [&] { return wait->Got || wait->Failed; });
  if (wait->Got) {
    fd_ = fd;
  } else if (!wait->Failed) {
    wait->Abandoned = true;
    timedOut_ = true;
  }
}

TUpdateLock::~TUpdateLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool SetFileAsideIfUnchanged(const std::string& path, const std::optional<std::string>& judged) {
  // A copy that holds the lock past the wait does not keep the damaged file
  // in place: its save goes on unlocked then (WriteFileAtomicLocked), and
  // would replace the file unread, so the set-aside goes on unlocked too.
  const TUpdateLock lock(path);
  if (ReadFileBytes(path) != judged) return false;
  return SetFileAside(path);
}

bool WriteFileAtomicLocked(const std::string& path, std::string_view bytes) {
  TFileReplacer file(path);
  if (!file.Ok() || !file.Write(bytes.data(), bytes.size()) || !file.Flush()) return false;
  const TUpdateLock lock(path);
  return file.Commit();
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}
